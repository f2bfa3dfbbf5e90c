#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

// Hands every key press to `take` before the control it is for sees it; a key taken goes
// no further. It listens once installed as an event filter.
class KeyPressTap final : public QObject {
public:
    KeyPressTap(QObject* owner, std::function<bool(QObject*, const QKeyEvent&)> take);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QObject*, const QKeyEvent&)> m_take;
};

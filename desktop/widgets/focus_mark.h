#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;

// A clear frame around whichever control has the keyboard's focus, the panel included,
// drawn over everything else in the window. As browsers show :focus-visible, it shows
// once the keyboard is used, and a click hides it until the keyboard is used again.
class FocusMark final : public QWidget {
public:
    explicit FocusMark(QWidget* window);

    // The frame as wide as the design's 3 pixels at `scale`, around its control as it
    // now stands.
    void setScale(double scale);
    // Hides the frame until the keyboard is used again, as a click does: for the focus
    // that the window moves itself.
    void hideUntilKeyboardUsed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    // A key that works a control, not a modifier alone or a shortcut held with Ctrl, Alt
    // or Meta. The window's own keys, F11, Esc, F5 and the remote's, never reach it.
    static bool movesOrTypes(const QKeyEvent& key);
    void follow(QWidget* target);

    QPointer<QWidget> m_target;
    int m_width = 3;
    bool m_keyboardUsed = false;
};

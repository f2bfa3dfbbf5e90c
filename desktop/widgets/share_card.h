#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace qrcodegen {
class QrCode;
}

// The link that shares the drill to the pupils' tablets, over the whole window: on a
// white card over the window dimmed, its QR code as large as the window's height allows
// with the link in one line below it, so that a tablet at the back of a classroom reads
// it. Esc, S (the key that opened it) or a click outside the card closes it.
class ShareCard final : public QWidget {
public:
    // `closed` is called each time the card closes.
    ShareCard(QWidget* window, std::function<void()> closed);
    ~ShareCard() override;

    // Shows `link` over the window, taking the focus until it closes.
    void open(const QString& link);
    void close();
    const QString& link() const { return m_link; }
    // The design's scale in the window, for the card's padding and type.
    void setScale(double scale);
    // Where the card, and in it the code's modules, stand in the window.
    QRect cardRect() const;
    QRect codeRect() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    int modulePixels() const;
    int belowCode() const;
    QFont linkFont() const;
    QRect linkRect() const;

    QString m_link;
    std::unique_ptr<qrcodegen::QrCode> m_code;
    double m_scale = 1;
    QWidget* m_focusBefore = nullptr;
    std::function<void()> m_closed;
};

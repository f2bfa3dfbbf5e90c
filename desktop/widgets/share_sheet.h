#pragma once

#include <QWidget>

#include <memory>

namespace qrcodegen {
class QrCode;
}

// The link that shares the drill to the pupils' tablets, over the whole window: on a
// white card over the window dimmed, its QR code three quarters of the design's height,
// to be read from the back of a classroom, and the link as text below it. Esc, S (the
// key that opened it) or a click outside the card closes it.
class ShareSheet final : public QWidget {
public:
    explicit ShareSheet(QWidget* window);
    ~ShareSheet() override;

    // Shows `link` over the window, taking the focus until it closes.
    void open(const QString& link);
    void close();
    const QString& link() const { return m_link; }
    // Places the card over the design, which stands at `design` in the window at `scale`.
    void place(const QRect& design, double scale);
    // Where the card, and in it the code, stand in the window.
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
    QFont linkFont() const;
    QRect linkRect() const;

    QString m_link;
    std::unique_ptr<qrcodegen::QrCode> m_code;
    QRect m_design;
    double m_scale = 1;
    QWidget* m_focusBefore = nullptr;
};

#include "desktop/widgets/share_card.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <qrcodegen.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Light modules around the code: four at its sides, as QR readers want them; above and
// below, what the window's height leaves, two at least, so that the code itself takes
// nearly all of the height.
constexpr int quietModules = 4;
constexpr int leastQuietModules = 2;
// The most of the window's height that the code's modules take, and of its width that the
// card takes, leaving the dimmed window at its sides to click, to close it.
constexpr double codeShare = 0.88;
constexpr double cardWidthShare = 0.9;
// The card's padding below the link and the link's largest type, in design pixels of a
// window 598 high.
constexpr double padding = 4;
constexpr double linkPixels = 14;

bool closes(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Escape || (key->key() == Qt::Key_S && key->modifiers() == Qt::NoModifier);
}

} // namespace

ShareCard::ShareCard(QWidget* window, std::function<void()> closed)
    : QWidget(window)
    , m_closed(std::move(closed))
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("共有"));
    hide();
}

ShareCard::~ShareCard() = default;

void ShareCard::open(const QString& link)
{
    m_link = link;
    m_code = std::make_unique<qrcodegen::QrCode>(
        qrcodegen::QrCode::encodeText(link.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM));
    setAccessibleDescription(link);
    m_focusBefore = QApplication::focusWidget();
    show();
    raise();
    setFocus();
    update();
}

void ShareCard::close()
{
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus();
    m_focusBefore = nullptr;
    m_closed();
}

void ShareCard::setScale(double scale)
{
    m_scale = scale;
    update();
}

// The link's type: the largest up to linkPixels that keeps it on one line across the
// widest card.
QFont ShareCard::linkFont() const
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    const int widest = std::max(1, int(cardWidthShare * width()) - 2 * int(std::lround(padding * m_scale)));
    int pixels = std::max(1, int(std::lround(linkPixels * m_scale)));
    font.setPixelSize(pixels);
    const int advance = QFontMetrics(font).horizontalAdvance(m_link);
    if (advance > widest) {
        font.setPixelSize(std::max(1, pixels * widest / advance));
        while (font.pixelSize() > 1 && QFontMetrics(font).horizontalAdvance(m_link) > widest)
            font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

QRect ShareCard::linkRect() const
{
    return QFontMetrics(linkFont()).boundingRect(m_link);
}

// The link's line and the padding below it.
int ShareCard::belowCode() const
{
    return linkRect().height() + int(std::lround(padding * m_scale));
}

// Whole pixels a module, so that every module is as sharp as a reader wants it: the most
// that leaves the light rows and the link's line room in the window's height.
int ShareCard::modulePixels() const
{
    const int modules = m_code->getSize();
    int module = std::max(1, int(codeShare * height()) / modules);
    const int widest = int(cardWidthShare * width());
    while (module > 1
           && ((modules + 2 * leastQuietModules) * module + belowCode() > height()
               || (modules + 2 * leastQuietModules) * module > widest))
        --module;
    return module;
}

QRect ShareCard::codeRect() const
{
    if (!m_code)
        return {};
    const int side = m_code->getSize() * modulePixels();
    const QRect card = cardRect();
    const int above = (card.height() - side - belowCode()) / 2;
    return QRect(card.left() + (card.width() - side) / 2, card.top() + above, side, side);
}

QRect ShareCard::cardRect() const
{
    if (!m_code)
        return {};
    const int module = modulePixels();
    const int side = m_code->getSize() * module;
    const int pad = int(std::lround(padding * m_scale));
    const QSize card(std::min(int(cardWidthShare * width()),
                              std::max(side + 2 * quietModules * module, linkRect().width() + 2 * pad)),
                     std::max(height(), side + 2 * leastQuietModules * module + belowCode()));
    return QRect(QPoint((width() - card.width()) / 2, (height() - card.height()) / 2), card);
}

bool ShareCard::event(QEvent* event)
{
    // The window's own Esc (leaving full screen) and S wait while the card is open.
    if (event->type() == QEvent::ShortcutOverride && closes(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ShareCard::keyPressEvent(QKeyEvent* event)
{
    if (closes(event))
        close();
    event->accept();
}

void ShareCard::mousePressEvent(QMouseEvent* event)
{
    if (!cardRect().contains(event->position().toPoint()))
        close();
    event->accept();
}

bool ShareCard::focusNextPrevChild(bool)
{
    return true; // the focus stays on the card while it is open
}

void ShareCard::paintEvent(QPaintEvent*)
{
    if (!m_code)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 153));
    painter.fillRect(cardRect(), Qt::white);
    const QRect code = codeRect();
    const int modules = m_code->getSize();
    const int module = modulePixels();
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (m_code->getModule(x, y))
                painter.fillRect(code.left() + x * module, code.top() + y * module, module, module, Qt::black);
        }
    }
    const QRect card = cardRect();
    const QRect place(card.left(), card.bottom() + 1 - belowCode(), card.width(), linkRect().height());
    painter.setFont(linkFont());
    painter.setPen(Qt::black);
    painter.drawText(place, Qt::AlignHCenter | Qt::TextSingleLine, m_link);
}

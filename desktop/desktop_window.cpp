#include "desktop/desktop_window.h"

#include "desktop/design_font.h"
#include "desktop/design_units.h"
#include "desktop/mode_tooltips.h"
#include "desktop/widgets/panel_label.h"
#include "desktop/widgets/scaled_combo_box.h"
#include "desktop/screen_reader.h"
#include "desktop/widgets/share_sheet.h"
#include "engine/share_link.h"
#include "desktop/sheet_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Colours set in full, so that no style or desktop theme puts its own in their place.
void paint(QWidget* widget, const ui::Design& design)
{
    QPalette colours = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Button})
        colours.setColor(role, toQColor(design.back));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
        colours.setColor(role, toQColor(design.text));
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

// A push button of one colour, raised by a bevel two pixels wide that is lit at its top and
// left and, while the button is held down, at its bottom and right; the caption in black.
class BevelButton final : public QPushButton {
public:
    BevelButton(const QString& caption, QColor face, QWidget* window)
        : QPushButton(caption, window)
        , m_face(face)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.fillRect(rect(), m_face);
        drawBevel(painter, option.state & QStyle::State_Sunken);

        const QRect inside = rect().adjusted(Bevel, Bevel, -Bevel, -Bevel);
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        QPalette colours = option.palette;
        colours.setColor(QPalette::ButtonText, Qt::black);
        style()->drawItemText(&painter, inside, flags, colours, option.state & QStyle::State_Enabled, option.text,
                              QPalette::ButtonText);

        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = inside;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    static constexpr int Bevel = 2;

    // Each side a trapezoid, mitred into its neighbours at the corners, drawn bottom,
    // right, left, top, so that the top and left ones lie over the others.
    void drawBevel(QPainter& painter, bool sunk) const
    {
        const QColor lit = m_face.lighter();
        const qreal w = width(), h = height(), b = Bevel;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const auto side = [&painter](const QColor& colour, const QPolygonF& quad) {
            painter.setBrush(colour);
            painter.drawConvexPolygon(quad);
        };
        side(sunk ? lit : m_face, QPolygonF({{b, h - b}, {0, h}, {w, h}, {w - b, h - b}}));
        side(sunk ? lit : m_face, QPolygonF({{w - b, b}, {w - b, h - b}, {w, h}, {w, 0}}));
        side(sunk ? m_face : lit, QPolygonF({{0, 0}, {0, h}, {b, h - b}, {b, b}}));
        side(sunk ? m_face : lit, QPolygonF({{0, 0}, {b, b}, {w - b, b}, {w, 0}}));
        painter.restore();
    }

    QColor m_face;
};

QWidget* pushButton(QWidget* window, ui::Button& control)
{
    auto* button = new BevelButton(text(control.caption()), toQColor(control.design().back), window);
    QObject::connect(button, &QPushButton::clicked, button, [&control] { control.click(); });
    return button;
}

// A rectangle of one colour inside a line one pixel wide of its border's colour.
class Rectangle final : public QWidget {
public:
    Rectangle(const ui::Design& design, QWidget* window)
        : QWidget(window)
        , m_back(toQColor(design.back))
        , m_line(toQColor(design.border))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_back);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_line);
        const qreal w = width(), h = height();
        for (const QRectF& side : {QRectF(0, h - 1, w, 1), QRectF(w - 1, 0, 1, h), QRectF(0, 0, 1, h), QRectF(0, 0, w, 1)})
            painter.drawRect(side);
    }

private:
    QColor m_back;
    QColor m_line;
};

QWidget* panel(QWidget* window, const ui::Design& design)
{
    auto* panel = new QWidget(window);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, toQColor(design.back));
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
    panel->setFocusPolicy(Qt::StrongFocus);
    return panel;
}

QWidget* windowLabel(QWidget* window, const ui::Label& control)
{
    const ui::Design& design = control.design();
    auto* label = new QLabel(text(control.caption()), window);
    paint(label, design);
    return label;
}

QWidget* optionButton(QWidget* window, ui::OptionButton& control)
{
    auto* button = new QRadioButton(text(control.caption()), window);
    paint(button, control.design());
    // The group of mode buttons is one tab stop, entered at its checked button.
    button->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(button, &QRadioButton::toggled, button, [button, &control](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            control.select();
    });
    return button;
}

QWidget* checkBox(QWidget* window, ui::CheckBox& control)
{
    auto* box = new QCheckBox(text(control.caption()), window);
    paint(box, control.design());
    QObject::connect(box, &QCheckBox::toggled, box, [&control](bool ticked) { control.setValue(ticked ? 1 : 0); });
    return box;
}

QWidget* comboBox(QWidget* window, ui::ComboBox& control)
{
    QStringList items;
    for (const std::string& item : control.items())
        items.append(text(item));
    auto* box = new ScaledComboBox(window, designFont(control.design().points, control.design().bold), items);
    // A typed text stays as typed: no completion from the list, no growing list.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditText(text(control.text()));
    QObject::connect(box, &QComboBox::editTextChanged, box,
                     [&control](const QString& typed) { control.setText(typed.toStdString()); });
    return box;
}

} // namespace

// A clear frame around whichever control has the keyboard's focus, the panel included,
// drawn over everything else in the window. As browsers show :focus-visible, it shows
// once the keyboard is used, and a click hides it until the keyboard is used again.
class FocusMark final : public QWidget {
public:
    explicit FocusMark(QWidget* window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
        qApp->installEventFilter(this);
    }

    // The frame as wide as the design's 3 pixels at `scale`, around its control as it
    // now stands.
    void setScale(double scale)
    {
        m_width = std::max(1, scaled(3, scale));
        follow(m_target);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != parentWidget())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (movesOrTypes(*static_cast<QKeyEvent*>(event))) {
                m_keyboardUsed = true;
                follow(QApplication::focusWidget());
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_keyboardUsed = false;
            hide();
            break;
        default: break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0x00, 0x00, 0xFF), m_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(rect().adjusted(m_width / 2, m_width / 2, -(m_width + 1) / 2, -(m_width + 1) / 2));
    }

private:
    // A key that works a control, not a modifier alone or a shortcut held with Ctrl, Alt
    // or Meta. The window's own shortcuts, F11 and Esc, never come as key presses.
    static bool movesOrTypes(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock: return false;
        default: return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        }
    }

    void follow(QWidget* target)
    {
        QWidget* window = parentWidget();
        // The line edit of a pace or count box stands for its box.
        while (target && target->parentWidget() && target->parentWidget() != window
               && qobject_cast<QComboBox*>(target->parentWidget()))
            target = target->parentWidget();
        if (!target || target->window() != window || target == window)
            target = nullptr;
        m_target = target;
        if (!m_target || !m_keyboardUsed) {
            hide();
            return;
        }
        const QRect around(target->mapTo(window, QPoint(0, 0)), target->size());
        setGeometry(around.adjusted(-m_width, -m_width, m_width, m_width));
        raise();
        show();
        update();
    }

    QPointer<QWidget> m_target;
    int m_width = 3;
    bool m_keyboardUsed = false;
};

// Hands every key press to `take` before the control it is for sees it; a key taken goes
// no further.
class KeyPressTap final : public QObject {
public:
    KeyPressTap(QObject* owner, std::function<bool(QObject*, const QKeyEvent&)> take)
        : QObject(owner)
        , m_take(std::move(take))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && m_take(watched, *static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QObject*, const QKeyEvent&)> m_take;
};

// The application's style, with the round and square marks of the option buttons and
// check boxes grown with their captions: the mark at the left, centred on the button's
// middle line, the caption after it and its spacing, the focus frame of an option button
// around the whole button.
class MarkStyle final : public QProxyStyle {
public:
    explicit MarkStyle(QObject* owner)
        : QProxyStyle(QApplication::style()->name())
    {
        setParent(owner);
    }

    double scale = 1;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            // A square of the check box's designed side, at the scale.
            return scaled(QProxyStyle::pixelMetric(PM_IndicatorWidth, nullptr, nullptr), scale);
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (element) {
        case SE_RadioButtonIndicator:
        case SE_CheckBoxIndicator: {
            const int side = pixelMetric(PM_IndicatorWidth, option, widget);
            return alignedRect(option->direction, Qt::AlignLeft | Qt::AlignVCenter, QSize(side, side), option->rect);
        }
        case SE_RadioButtonContents:
        case SE_CheckBoxContents: {
            const bool round = element == SE_RadioButtonContents;
            const QRect mark = subElementRect(round ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, option, widget);
            const int spacing = pixelMetric(round ? PM_RadioButtonLabelSpacing : PM_CheckBoxLabelSpacing, option, widget);
            const QRect& whole = option->rect;
            return visualRect(option->direction, whole,
                              QRect(mark.right() + 1 + spacing, whole.y(), whole.width() - mark.width() - spacing,
                                    whole.height()));
        }
        case SE_RadioButtonFocusRect: return option->rect;
        case SE_CheckBoxFocusRect: {
            // Around the caption's text, within the button.
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            const QRect caption = visualRect(option->direction, option->rect,
                                             subElementRect(SE_CheckBoxContents, option, widget));
            const QRect text = itemTextRect(option->fontMetrics, caption,
                                            Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                            option->state & State_Enabled, button ? button->text : QString());
            return visualRect(option->direction, option->rect, text.adjusted(-3, -2, 3, 2).intersected(option->rect));
        }
        default: return QProxyStyle::subElementRect(element, option, widget);
        }
    }

    // The mark, the caption and the focus frame in the places above.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if ((element != CE_RadioButton && element != CE_CheckBox) || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const bool round = element == CE_RadioButton;
        QStyleOptionButton part(*button);
        part.rect = subElementRect(round ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
        drawPrimitive(round ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
        part.rect = subElementRect(round ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
        drawControl(round ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*button);
            focus.rect = subElementRect(round ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, button, widget);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

DesktopWindow::DesktopWindow(Form1& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_markStyle(new MarkStyle(this))
{
    setWindowTitle(QString::fromUtf8(Form1::Window.caption));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(Form1::Window.back));
    setPalette(colours);
    setAutoFillBackground(true);

    // Made back to front, as the engine lists them, so that they stack as designed.
    QWidget* picture = nullptr;
    for (ui::Control* control : m_form.controls()) {
        QWidget* widget = createWidget(*control, picture);
        widget->setObjectName(text(control->name()));
        if (control->kind() == ui::Kind::Panel)
            picture = widget;
        if (control->kind() == ui::Kind::Button)
            widget->installEventFilter(this);
        m_widgets.emplace(control, widget);
        controlChanged(*control);
    }
    m_pausedSign = new QLabel(QString::fromUtf8(Form1::PausedSign.caption), this);
    m_pausedSign->setAlignment(Qt::AlignCenter);
    m_pausedSign->setAttribute(Qt::WA_TransparentForMouseEvents);
    paint(m_pausedSign, ui::Design{ui::Kind::Label, "", {}, Form1::PausedSign.back, Form1::PausedSign.text});
    m_pausedSign->hide();
    resize(Form1::Window.width, Form1::Window.height);
    layOut(); // a hidden window hears of its size only when it is shown
    setTabOrder();
    addShortcuts();
    applyModeTooltips(*this);
    describeForScreenReaders();
    m_focusMark = new FocusMark(this);
    m_focusMark->setScale(m_scale);
    // After the focus mark's filter, so that it sees a remote's key first and the key is
    // not taken for the keyboard's use.
    qApp->installEventFilter(
        new KeyPressTap(this, [this](QObject* watched, const QKeyEvent& key) { return remoteKey(watched, key); }));
    m_form.addObserver(*this);
}

DesktopWindow::~DesktopWindow()
{
    m_form.removeObserver(*this);
}

void DesktopWindow::describeForScreenReaders()
{
    std::vector<screen_reader::ModeGroup> groups;
    for (const ModeGroup group : ModeGroups) {
        screen_reader::ModeGroup widgets{widgetOf(m_form.groupFrame(group)), text(m_form.groupHeading(group).caption()), {}};
        for (const DrillMode& mode : DrillModes) {
            if (mode.group == group)
                widgets.buttons.push_back(widgetOf(m_form.modeButton(mode.index)));
        }
        groups.push_back(widgets);
    }
    std::vector<screen_reader::NamedBox> boxes;
    for (const auto& [caption, box] : m_form.boxCaptions()) {
        auto* label = widgetOf<QLabel>(*caption);
        auto* combo = widgetOf<QComboBox>(*box);
        label->setBuddy(combo);
        combo->lineEdit()->setAccessibleName(label->text());
        boxes.push_back({combo, label->text()});
    }
    screen_reader::describeWindow(this, widgetOf(m_form.panel()), groups, boxes);
    screen_reader::nameAndSay(widgetOf(m_form.panel()), text(panelName(m_heard)), {});
}

void DesktopWindow::pauseStarting(int)
{
    const QuestionSpeech now = speechOf(m_form.question());
    if (now == m_heard)
        return;
    screen_reader::nameAndSay(widgetOf(m_form.panel()), text(panelName(now)), text(announcement(m_heard, now)));
    m_heard = now;
}

const QWidget* DesktopWindow::pausedSign() const
{
    return m_pausedSign;
}

void DesktopWindow::pausedChanged()
{
    m_pausedSign->setVisible(m_form.paused());
    m_pausedSign->raise();
}

QMargins DesktopWindow::frame() const
{
    const QRect outside = frameGeometry();
    const QRect inside = geometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
            outside.bottom() - inside.bottom()};
}

void DesktopWindow::fitToScreen()
{
    // The room in the screen's whole device pixels: Qt rounds the screen's size in its own
    // pixels, which at a scale of 1.5 can be half a device pixel more than there is.
    const QMargins around = frame();
    const QRect screenRoom = screen()->availableGeometry();
    const QSize room = screenRoom.marginsRemoved(around).size();
    const double ratio = screen()->devicePixelRatio();
    const double width = std::floor(room.width() * ratio) / ratio;
    const double height = std::floor(room.height() * ratio) / ratio;
    const double fit = std::min({1.0, width / Form1::Window.width, height / Form1::Window.height});
    resize(static_cast<int>(Form1::Window.width * fit), static_cast<int>(Form1::Window.height * fit));
    m_fitAwaitsFrame = around.isNull();
    if (m_fitAwaitsFrame)
        return;
    // The frame's corner, moved as little as brings the whole frame onto the screen.
    const QSize outside = size().grownBy(around);
    const QPoint corner(std::clamp(x(), screenRoom.left(), std::max(screenRoom.left(), screenRoom.right() + 1 - outside.width())),
                        std::clamp(y(), screenRoom.top(), std::max(screenRoom.top(), screenRoom.bottom() + 1 - outside.height())));
    if (corner != pos())
        move(corner);
}

void DesktopWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager has framed the window that was fitted without its frame.
    if (m_fitAwaitsFrame && windowState() == Qt::WindowNoState && !frame().isNull())
        fitToScreen();
}

QWidget* DesktopWindow::createWidget(ui::Control& control, QWidget* picture)
{
    switch (control.kind()) {
    case ui::Kind::Label:
        if (control.design().inPanel)
            return new PanelLabel(picture, control.design());
        return windowLabel(this, static_cast<ui::Label&>(control));
    case ui::Kind::Panel: return panel(this, control.design());
    case ui::Kind::Rectangle: return new Rectangle(control.design(), this);
    case ui::Kind::Button: return pushButton(this, static_cast<ui::Button&>(control));
    case ui::Kind::OptionButton:
    case ui::Kind::CheckBox: {
        QWidget* button = control.kind() == ui::Kind::OptionButton
                              ? optionButton(this, static_cast<ui::OptionButton&>(control))
                              : checkBox(this, static_cast<ui::CheckBox&>(control));
        button->setStyle(m_markStyle);
        return button;
    }
    case ui::Kind::ComboBox: return comboBox(this, static_cast<ui::ComboBox&>(control));
    }
    return nullptr;
}

void DesktopWindow::place(const ui::Control& control, QWidget* widget) const
{
    const ui::Design& design = control.design();
    if (control.kind() == ui::Kind::Label && design.inPanel) {
        static_cast<PanelLabel*>(widget)->showState(ui::stateOf(control), m_scale);
        return;
    }
    if (design.points > 0)
        widget->setFont(designFont(design.points, design.bold, m_scale));
    if (control.kind() == ui::Kind::ComboBox)
        static_cast<ScaledComboBox*>(widget)->setScale(m_scale);
    const QPoint corner = m_origin + QPoint(scaled(design.place.left, m_scale), scaled(design.place.top, m_scale));
    if (design.sizing == ui::Sizing::AutoSize)
        widget->setGeometry({corner, widget->sizeHint()});
    else
        widget->setGeometry({corner, QSize(scaled(design.place.width, m_scale), scaled(design.place.height, m_scale))});
}

void DesktopWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Showing the window tells it the size it was laid out at in the constructor.
    if (size() != m_laidOutSize)
        layOut();
}

void DesktopWindow::layOut()
{
    m_scale = std::min(double(width()) / Form1::Window.width, double(height()) / Form1::Window.height);
    m_origin = QPoint((width() - scaled(Form1::Window.width, m_scale)) / 2,
                      (height() - scaled(Form1::Window.height, m_scale)) / 2);
    m_markStyle->scale = m_scale;
    for (const ui::Control* control : m_form.controls())
        place(*control, m_widgets.at(control));
    m_laidOutSize = size();
    if (m_focusMark)
        m_focusMark->setScale(m_scale);
    const ui::Rect& sign = Form1::PausedSign.place;
    m_pausedSign->setFont(designFont(Form1::PausedSign.points, true, m_scale));
    m_pausedSign->setGeometry({m_origin + QPoint(scaled(sign.left, m_scale), scaled(sign.top, m_scale)),
                               QSize(scaled(sign.width, m_scale), scaled(sign.height, m_scale))});
    placeShareSheet();
}

void DesktopWindow::placeShareSheet()
{
    if (!m_shareSheet)
        return;
    m_shareSheet->setGeometry(rect());
    m_shareSheet->place(QRect(m_origin, QSize(scaled(Form1::Window.width, m_scale), scaled(Form1::Window.height, m_scale))),
                        m_scale);
}

void DesktopWindow::offerSharing(const std::string& site)
{
    // The card takes S itself while it is open, to close.
    auto* share = new QShortcut(QKeySequence(Qt::Key_S), this);
    connect(share, &QShortcut::activated, this, [this, site] {
        if (!m_shareSheet) {
            m_shareSheet = new ShareSheet(this);
            placeShareSheet();
        }
        m_shareSheet->open(text(linkTo(site, shareQuery(m_form))));
    });
}

void DesktopWindow::setTabOrder()
{
    const auto& order = m_form.tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(m_widgets.at(order[i - 1]), m_widgets.at(order[i]));
    m_widgets.at(order.front())->setFocus();
}

void DesktopWindow::addShortcuts()
{
    // F11 toggles full screen, for the projector; Esc leaves it.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, [this] { setFullScreen(!isFullScreen()); });
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] {
        if (isFullScreen())
            setFullScreen(false);
    });
    // R and Ctrl+R run the last drill again between drills; in the pace and count boxes
    // R is typed, so neither acts there.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        auto* repeat = new QShortcut(keys, this);
        connect(repeat, &QShortcut::activated, this, [this] {
            if (!inSettingBox())
                m_form.repeatDrill();
        });
    }
    // Ctrl+P prints the next drill as a sheet, from the print dialog's preview.
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, [this] { previewSheet(*this); });
}

bool DesktopWindow::inSettingBox() const
{
    const QWidget* focus = QApplication::focusWidget();
    for (const ui::ComboBox* box : {&m_form.paceBox(), &m_form.countBox()}) {
        const QWidget* widget = m_widgets.at(box);
        if (focus && (focus == widget || widget->isAncestorOf(focus)))
            return true;
    }
    return false;
}

void DesktopWindow::setFullScreen(bool full)
{
    // The window manager places the window, and puts it back where it stood. It may keep a
    // size from before the window was fitted to the screen with its frame, so the size
    // the window stood at is asked for again.
    if (full) {
        showFullScreen();
    } else {
        const QSize normal = normalGeometry().size();
        showNormal();
        resize(normal);
    }
}

bool DesktopWindow::remoteKey(QObject* watched, const QKeyEvent& key)
{
    if (m_form.drillDepth() == 0 || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // In a pace or count box, the keys that type or move the caret keep doing so.
    const bool inBox = inSettingBox();
    switch (key.key()) {
    case Qt::Key_Right:
        if (inBox)
            return false;
        [[fallthrough]];
    case Qt::Key_PageDown: m_form.stepDrill(); return true;
    case Qt::Key_B:
    case Qt::Key_Period:
        if (inBox)
            return false;
        [[fallthrough]];
    case Qt::Key_Pause:
        if (!key.isAutoRepeat())
            m_form.togglePause();
        return true;
    default: return false;
    }
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and the keypad's Enter press a focused button, as Space does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesktopWindow::controlChanged(const ui::Control& control)
{
    QWidget* widget = m_widgets.at(&control);
    const ui::State state = ui::stateOf(control);
    switch (control.kind()) {
    case ui::Kind::Label:
        if (control.design().inPanel)
            place(control, widget);
        break;
    case ui::Kind::OptionButton: {
        auto* button = static_cast<QRadioButton*>(widget);
        if (button->isChecked() != (state.value != 0)) {
            // An exclusive button can only be cleared by checking another; the engine
            // may clear them all.
            button->setAutoExclusive(false);
            button->setChecked(state.value != 0);
            button->setAutoExclusive(true);
        }
        break;
    }
    case ui::Kind::CheckBox: static_cast<QCheckBox*>(widget)->setChecked(state.value != 0); break;
    case ui::Kind::ComboBox: {
        auto* box = static_cast<QComboBox*>(widget);
        const QString wanted = text(state.text);
        if (box->currentText() != wanted)
            box->setEditText(wanted);
        break;
    }
    case ui::Kind::Panel:
    case ui::Kind::Rectangle:
    case ui::Kind::Button: break;
    }
}

void DesktopWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_form.closeWindow();
}

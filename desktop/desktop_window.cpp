#include "desktop/desktop_window.h"

#include "desktop/design/design_font.h"
#include "desktop/design/design_units.h"
#include "desktop/design/engine_text.h"
#include "desktop/mode_tooltips.h"
#include "desktop/screen_reader.h"
#include "desktop/sheet_printer.h"
#include "desktop/widgets/control_widget.h"
#include "desktop/design/design_colours.h"
#include "desktop/widgets/focus_mark.h"
#include "desktop/widgets/key_press_tap.h"
#include "desktop/widgets/mark_style.h"
#include "desktop/widgets/panel_label.h"
#include "desktop/widgets/scaled_combo_box.h"
#include "desktop/widgets/share_sheet.h"
#include "engine/share_link.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>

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
        QWidget* widget = createControlWidget(*control, this, picture, m_markStyle);
        widget->setObjectName(qText(control->name()));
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
    setDesignColours(m_pausedSign, ui::Design{ui::Kind::Label, "", {}, Form1::PausedSign.back, Form1::PausedSign.text});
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
        screen_reader::ModeGroup widgets{
            widgetOf(m_form.groupFrame(group)), qText(m_form.groupHeading(group).caption()), {}};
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
    screen_reader::nameAndSay(widgetOf(m_form.panel()), qText(panelName(m_heard)), {});
}

void DesktopWindow::pauseStarting(int)
{
    const QuestionSpeech now = speechOf(m_form.question());
    if (now == m_heard)
        return;
    screen_reader::nameAndSay(widgetOf(m_form.panel()), qText(panelName(now)), qText(announcement(m_heard, now)));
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
    screen_reader::say(widgetOf(m_form.panel()), qText(pauseAnnouncement(m_form.paused())));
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
        m_shareSheet->open(qText(linkTo(site, shareQuery(m_form))));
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
        const QString wanted = qText(state.text);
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

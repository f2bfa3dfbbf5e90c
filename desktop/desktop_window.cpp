#include "desktop/desktop_window.h"

#include "desktop/design/design_colours.h"
#include "desktop/design/design_font.h"
#include "desktop/design/design_units.h"
#include "desktop/design/engine_text.h"
#include "desktop/mode_tooltips.h"
#include "desktop/screen_reader.h"
#include "desktop/sheet_printer.h"
#include "desktop/widgets/control_widget.h"
#include "desktop/widgets/focus_mark.h"
#include "desktop/widgets/key_press_tap.h"
#include "desktop/widgets/mark_style.h"
#include "desktop/widgets/panel_label.h"
#include "desktop/widgets/scaled_combo_box.h"
#include "desktop/widgets/share_card.h"
#include "engine/share_link.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// The atom that names the window manager's frame extents, asked of the X server once.
xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        constexpr std::string_view name = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr);
        const xcb_atom_t named = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return named;
    }();
    return atom;
}

} // namespace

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
        // Released right before each click, by the mouse, Space or Enter.
        if (control == &m_form.startButton())
            connect(static_cast<QPushButton*>(widget), &QPushButton::released, this,
                    [this] { m_startTakesFocus = true; });
        m_widgets.emplace(control, widget);
        controlChanged(*control);
    }
    m_heldSign = new QLabel(QString::fromUtf8(Form1::HeldSign.caption), this);
    m_heldSign->setAlignment(Qt::AlignCenter);
    m_heldSign->setAttribute(Qt::WA_TransparentForMouseEvents);
    setDesignColours(m_heldSign, ui::Design{ui::Kind::Label, "", {}, Form1::HeldSign.back, Form1::HeldSign.text});
    m_heldSign->hide();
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
    qApp->installEventFilter(new KeyPressTap(
        this, [this](QObject* watched, const QKeyEvent& key) { return presentationKey(watched, key); }));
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

void DesktopWindow::waitStarting(int)
{
    // As a slideshow takes the focus, so that Space or Enter, a slideshow's "next", steps
    // the drill and does not start it again on スタート.
    // The screen reader reads the panel that takes the focus by its name, the first
    // question: it is named first and not said again.
    const bool takesFocus = std::exchange(m_startTakesFocus, false) && !widgetOf(m_form.panel())->hasFocus();
    speakPanel(!takesFocus);
    if (takesFocus)
        takeFocusToPanel();
}

void DesktopWindow::speakPanel(bool say)
{
    const QuestionSpeech now = speechOf(m_form.question());
    if (now == m_heard)
        return;
    screen_reader::nameAndSay(widgetOf(m_form.panel()), qText(panelName(now)),
                              say ? qText(announcement(m_heard, now)) : QString());
    m_heard = now;
}

const QWidget* DesktopWindow::heldSign() const
{
    return m_heldSign;
}

void DesktopWindow::heldChanged()
{
    m_heldSign->setVisible(m_form.held());
    m_heldSign->raise();
    // Looking back and returning are heard as the question they show; the wait that
    // goes with them is not said.
    if (std::exchange(m_lookingBack, m_form.lookingBack()) != m_form.lookingBack())
        speakPanel();
    else if (std::exchange(m_saidHeld, m_form.held()) != m_form.held())
        screen_reader::say(widgetOf(m_form.panel()), qText(holdAnnouncement(m_form.held())));
}

QMargins DesktopWindow::frame() const
{
    // The window's own margins, read again once the manager has changed them: the widget's
    // frame geometry keeps those it knew at its last move or resize.
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

QSize DesktopWindow::fittedSize(const QMargins& around) const
{
    // The room in the screen's whole device pixels: Qt rounds the screen's size in its own
    // pixels, which at a scale of 1.5 can be half a device pixel more than there is.
    const QSize room = screen()->availableGeometry().marginsRemoved(around).size();
    const double ratio = screen()->devicePixelRatio();
    const double width = std::floor(room.width() * ratio) / ratio;
    const double height = std::floor(room.height() * ratio) / ratio;
    const double fit = std::min({1.0, width / Form1::Window.width, height / Form1::Window.height});
    return {static_cast<int>(Form1::Window.width * fit), static_cast<int>(Form1::Window.height * fit)};
}

void DesktopWindow::fitToScreen()
{
    const QMargins around = frame();
    const QSize fitted = fittedSize(around);
    m_fitAwaitsFrame = around.isNull();
    // The frame's corner where it stands, and moved as little as brings the whole frame onto
    // the screen. It is worked out from the window's own place and the margins just read,
    // which pos() may count in as they were before the frame came.
    const QRect screenRoom = screen()->availableGeometry();
    const QPoint inset(around.left(), around.top());
    const QPoint corner = geometry().topLeft() - inset;
    const QSize outside = fitted.grownBy(around);
    const QPoint onScreen(
        std::clamp(corner.x(), screenRoom.left(), std::max(screenRoom.left(), screenRoom.right() + 1 - outside.width())),
        std::clamp(corner.y(), screenRoom.top(), std::max(screenRoom.top(), screenRoom.bottom() + 1 - outside.height())));
    if (m_fitAwaitsFrame || onScreen == corner)
        resize(fitted);
    else
        setGeometry({onScreen + inset, fitted});
}

bool DesktopWindow::framedSinceFit() const
{
    // On its way to full screen the window may pass through the normal state as the manager
    // sees it: it is not fitted there.
    return m_fitAwaitsFrame && !m_fullScreenAsked && windowState() == Qt::WindowNoState && !frame().isNull();
}

void DesktopWindow::fitOnceFramed()
{
    if (framedSinceFit())
        fitToScreen();
}

void DesktopWindow::sizeToFrame()
{
    // The frame's extents may come before the manager has placed the window, where the
    // window's place is not yet known: only the size is fitted, and the move or resize that
    // follows fits the place.
    if (framedSinceFit())
        resize(fittedSize(frame()));
}

void DesktopWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Only the window system's own moves tell where the window stands.
    if (event->spontaneous())
        fitOnceFramed();
}

bool DesktopWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // An X window manager may set the frame's extents after it has placed the window in the
    // frame, and no move or resize follows them: the change of the property itself is heard.
    // Qt reads the margins again once it has handled this event.
    if (m_fitAwaitsFrame && eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == frameExtentsAtom())
            QMetaObject::invokeMethod(this, &DesktopWindow::sizeToFrame, Qt::QueuedConnection);
    }
    return QWidget::nativeEvent(eventType, message, result);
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
    if (event->spontaneous())
        fitOnceFramed();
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
    const ui::Rect& sign = Form1::HeldSign.place;
    m_heldSign->setFont(designFont(Form1::HeldSign.points, true, m_scale));
    m_heldSign->setGeometry({m_origin + QPoint(scaled(sign.left, m_scale), scaled(sign.top, m_scale)),
                             QSize(scaled(sign.width, m_scale), scaled(sign.height, m_scale))});
    placeShareCard();
}

void DesktopWindow::placeShareCard()
{
    if (!m_shareCard)
        return;
    m_shareCard->setGeometry(rect());
    m_shareCard->setScale(m_scale);
}

void DesktopWindow::offerSharing(const std::string& site)
{
    // The card takes S itself while it is open, to close.
    auto* share = new QShortcut(QKeySequence(Qt::Key_S), this);
    connect(share, &QShortcut::activated, this, [this, site] { openShareCard(site); });
}

void DesktopWindow::openShareCard(const std::string& site)
{
    if (!m_shareCard) {
        m_shareCard = new ShareCard(this, [this] { shareCardClosed(); });
        placeShareCard();
    }
    // The class scans while the drill waits.
    m_resumeAfterShare = m_form.drillDepth() > 0 && !m_form.held();
    if (m_resumeAfterShare)
        m_form.toggleHold();
    m_shareCard->open(qText(linkTo(site, shareQuery(m_form))));
}

void DesktopWindow::shareCardClosed()
{
    if (std::exchange(m_resumeAfterShare, false) && m_form.held() && !m_form.lookingBack())
        m_form.toggleHold();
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
    // F11 toggles full screen, for the projector; Esc leaves it (presentationKey).
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, [this] { setFullScreen(!isFullScreen()); });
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

QLineEdit* DesktopWindow::settingBoxEditor() const
{
    const QWidget* focus = QApplication::focusWidget();
    for (const ui::ComboBox* box : {&m_form.paceBox(), &m_form.countBox()}) {
        auto* widget = static_cast<QComboBox*>(m_widgets.at(box));
        if (focus && (focus == widget || widget->isAncestorOf(focus)))
            return widget->lineEdit();
    }
    return nullptr;
}

void DesktopWindow::takeFocusToPanel()
{
    m_focusMark->hideUntilKeyboardUsed();
    widgetOf(m_form.panel())->setFocus(Qt::OtherFocusReason);
}

void DesktopWindow::escape()
{
    for (QPrintPreviewDialog* preview : findChildren<QPrintPreviewDialog*>()) {
        if (preview->isVisible()) {
            preview->close();
            return;
        }
    }
    if (isFullScreen())
        setFullScreen(false);
}

void DesktopWindow::setFullScreen(bool full)
{
    // The window manager places the window, and puts it back where it stood. It may keep a
    // size from before the window was fitted to the screen with its frame, so the size
    // the window stood at is asked for again.
    m_fullScreenAsked = full;
    if (full) {
        showFullScreen();
    } else {
        const QSize normal = normalGeometry().size();
        showNormal();
        resize(normal);
    }
}

bool DesktopWindow::presentationKey(QObject* watched, const QKeyEvent& key)
{
    // Only the window's own keys; a list that is open is a window of its own and takes
    // its keys, Esc included. The share card takes every key while it is open.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        || (m_shareCard && m_shareCard->isVisible()))
        return false;
    if (key.key() == Qt::Key_Escape) {
        escape();
        return true;
    }
    // F5 and Shift+F5, a remote's "start the show"; F5 also starts a drill between drills.
    const bool inDrill = m_form.drillDepth() > 0;
    if (key.key() == Qt::Key_F5) {
        if (key.isAutoRepeat())
            return true;
        setFullScreen(true);
        if (!inDrill && !(key.modifiers() & Qt::ShiftModifier)) {
            takeFocusToPanel();
            m_form.startButton().click();
        }
        return true;
    }
    enum class Act { Step, Back, Hold, None } act = Act::None;
    QLineEdit* box = settingBoxEditor();
    const bool onPanel = QApplication::focusWidget() == widgetOf(m_form.panel());
    switch (key.key()) {
    case Qt::Key_PageDown: act = Act::Step; break;
    case Qt::Key_PageUp: act = Act::Back; break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        // In a box they move the caret.
        if (!box)
            act = key.key() == Qt::Key_Right ? Act::Step : Act::Back;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A slideshow's "next" on the panel; elsewhere they work the control.
        if (onPanel)
            act = Act::Step;
        break;
    case Qt::Key_Period: {
        // A decimal point after a digit in a box: typing 1.5.
        const bool decimalPoint = box && !box->hasSelectedText() && box->cursorPosition() > 0
            && box->text().at(box->cursorPosition() - 1).isDigit();
        if (!decimalPoint)
            act = Act::Hold;
        break;
    }
    case Qt::Key_B:
    case Qt::Key_Pause: act = Act::Hold; break;
    default: break;
    }
    if (act == Act::None)
        return false;
    if (!inDrill)
        return onPanel;
    switch (act) {
    case Act::Step: m_form.stepDrill(); break;
    case Act::Back: m_form.stepBack(); break;
    case Act::Hold:
        if (!key.isAutoRepeat())
            m_form.toggleHold();
        break;
    case Act::None: break;
    }
    return true;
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

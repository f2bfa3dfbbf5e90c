/*
 * Follows the focus within one window and frames the focused control. The application's
 * focusChanged signal tells where the focus is, and an application-wide event filter tells whether
 * keyboard or mouse was used last; follow() joins the two and places, shows or hides the frame.
 * The filter only watches and lets every event pass on.
 */
#include "desktop/widgets/focus_mark.h"

#include "desktop/design/design_units.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

FocusMark::FocusMark(QWidget* window)
    : QWidget(window)
{
    // The frame's widget covers its whole control, so clicks must fall through to what lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    qApp->installEventFilter(this);
}

void FocusMark::setScale(double scale)
{
    // With a width of 0 the frame would have no room around its control.
    m_width = std::max(1, scaled(3, scale));
    follow(m_target);
}

void FocusMark::hideUntilKeyboardUsed()
{
    m_keyboardUsed = false;
    hide();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application; only widgets whose top-level window is
    // this mark's parent count, so that parent must itself be a window.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != parentWidget())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (movesOrTypes(*static_cast<QKeyEvent*>(event))) {
            m_keyboardUsed = true;
            // The key may leave the focus where it is, and then no focusChanged would bring the
            // frame up.
            follow(QApplication::focusWidget());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: hideUntilKeyboardUsed(); break;
    default: break;
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x00, 0x00, 0xFF), m_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is centred on the outline, so the rectangle is drawn in to keep the line inside the
    // widget: a width of 3 takes 1 off the left and top and 2 off the right and bottom.
    painter.drawRect(rect().adjusted(m_width / 2, m_width / 2, -(m_width + 1) / 2, -(m_width + 1) / 2));
}

bool FocusMark::movesOrTypes(const QKeyEvent& key)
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
    // Shift is not in this list, so Shift+Tab and capital letters count as use of the keyboard.
    default: return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
}

void FocusMark::follow(QWidget* target)
{
    QWidget* window = parentWidget();
    // The line edit of a pace or count box stands for its box.
    while (target && target->parentWidget() && target->parentWidget() != window
           && qobject_cast<QComboBox*>(target->parentWidget()))
        target = target->parentWidget();
    if (!target || target->window() != window || target == window)
        target = nullptr;
    // Kept even while the frame is hidden, so that setScale can call follow() with it again.
    m_target = target;
    if (!m_target || !m_keyboardUsed) {
        hide();
        return;
    }
    // Mapped to the window because the target may sit deeper, as a child of another widget.
    const QRect around(target->mapTo(window, QPoint(0, 0)), target->size());
    setGeometry(around.adjusted(-m_width, -m_width, m_width, m_width));
    raise();
    show();
    update();
}

#include "desktop/screen_reader.h"

#include "desktop/design/engine_text.h"
#include "engine/question_speech.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLineEdit>
#include <QHash>
#include <QWidget>

namespace screen_reader {
namespace {

// What each described widget is, and the group it belongs to.
enum class Part { Window, Frame, ModeButton, Panel, Box };
struct Described {
    Part part;
    QWidget* frame = nullptr;      // of a mode button
    QString heading;               // of a frame; of a box, its caption
    QList<QWidget*> buttons;       // of a frame; of a window, the buttons it leaves to them
    QString name;                  // of the panel
};
QHash<const QObject*, Described>& described()
{
    static QHash<const QObject*, Described> parts;
    return parts;
}

QAccessibleInterface* interfaceOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A tooltip as a description, its letters said as the sentences say them.
QString spokenTooltip(const QWidget* widget)
{
    return qText(spokenLetters(widget->toolTip().toStdString()));
}

// A list of children of our own, in place of the widget's child widgets.
class WithChildren : public QAccessibleWidget {
public:
    WithChildren(QWidget* widget, QAccessible::Role role, QList<QWidget*> children)
        : QAccessibleWidget(widget, role)
        , m_children(std::move(children))
    {
    }
    int childCount() const override { return int(m_children.size()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < m_children.size() ? interfaceOf(m_children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(m_children.indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> m_children;
};

// The window holds what it holds, but the mode buttons, which stand in their frames.
QList<QWidget*> windowChildren(QWidget* window, const QList<QWidget*>& modeButtons)
{
    QList<QWidget*> children;
    for (QObject* child : window->children()) {
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow() && !modeButtons.contains(child))
            children.push_back(static_cast<QWidget*>(child));
    }
    return children;
}

class FrameInterface final : public WithChildren {
public:
    FrameInterface(QWidget* frame, const Described& group)
        : WithChildren(frame, QAccessible::Grouping, group.buttons)
        , m_heading(group.heading)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return m_heading;
        if (t == QAccessible::Description)
            return spokenTooltip(widget());
        return WithChildren::text(t);
    }

private:
    QString m_heading;
};

// A mode button as Qt shows a radio button, within its frame.
class ModeButtonInterface final : public QAccessibleWidget {
public:
    ModeButtonInterface(QWidget* button, QWidget* frame)
        : QAccessibleWidget(button, QAccessible::RadioButton)
        , m_frame(frame)
    {
    }
    QAccessibleInterface* parent() const override { return interfaceOf(m_frame); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button()->text();
        if (t == QAccessible::Description)
            return spokenTooltip(widget());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QWidget* m_frame;
};

// A pace or count box: named by its caption, its text its value. Qt names an editable
// box on Linux by its text, for screen readers to take the name from the caption's
// relation; a name of its own is heard everywhere. The text is also its "valuetext",
// where Qt has attributes (6.8): Orca 48 reads a box's value there first, and else from
// its list's chosen item, which stays as it was while another number is typed or given.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class BoxInterface final : public QAccessibleWidget, public QAccessibleAttributesInterface {
#else
class BoxInterface final : public QAccessibleWidget {
#endif
public:
    BoxInterface(QWidget* box, QString caption)
        : QAccessibleWidget(box, QAccessible::ComboBox)
        , m_caption(std::move(caption))
    {
    }
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? interfaceOf(box()->view()) : index == 1 ? interfaceOf(box()->lineEdit()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return child->object() == box()->view() ? 0 : child->object() == box()->lineEdit() ? 1 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return m_caption;
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.editable = true;
        return state;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            box()->showPopup();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), box()->currentText()}});
    }
#endif

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString m_caption;
};

// What the question panel is to a screen reader. Where Qt announces, a canvas, drawn on and
// taking the drill's keys: Orca 48 never says the role of a focused panel (Qt's grouping),
// and says nothing at all for one that the focus reaches from a mode button, out of its
// frame, a panel too. Before, the panel's name changes are what is heard, and Orca 43
// ignores those of a canvas: there it stays a panel, read with its role.
#ifdef HIREI_QT_ANNOUNCES
constexpr QAccessible::Role panelRole = QAccessible::Canvas;
#else
constexpr QAccessible::Role panelRole = QAccessible::Grouping;
#endif

// The question panel, named by what it asks. The name is kept here, not set on the widget,
// for Qt to send no name change of its own: the screen reader hears what nameAndSay sends.
class PanelInterface final : public WithChildren {
public:
    explicit PanelInterface(QWidget* panel)
        : WithChildren(panel, panelRole, {})
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return described().value(object()).name;
        return WithChildren::text(t);
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    const auto found = described().constFind(object);
    if (found == described().constEnd())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    switch (found->part) {
    case Part::Window:
        return new WithChildren(widget, QAccessible::Client, windowChildren(widget, found->buttons));
    case Part::Frame: return new FrameInterface(widget, *found);
    case Part::ModeButton: return new ModeButtonInterface(widget, found->frame);
    case Part::Panel: return new PanelInterface(widget);
    case Part::Box: return new BoxInterface(widget, found->heading);
    }
    return nullptr;
}

void describe(QWidget* widget, Described part)
{
    described().insert(widget, std::move(part));
    QObject::connect(widget, &QObject::destroyed, [widget] { described().remove(widget); });
    // Qt makes a widget's interface at its first change, accessibility on or not; the one
    // made while the widget was being made gives way to ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Sends a change of `object`'s name on the accessibility bus, through Qt's own connection
// there, so that it comes from the object the screen reader knows. `name` is what a
// screen reader takes for the new name: a string it speaks if the object has the focus,
// or 0, which it does not speak and for which it forgets the name it kept.
void sendNameChange(QObject* object, const QVariant& name)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!QAccessible::isActive() || !interface || !bus.isConnected())
        return;
    QDBusMessage change = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(interface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-name") << 0 << 0 << QVariant::fromValue(QDBusVariant(name)) << QVariantMap();
    bus.send(change);
}

} // namespace

void describeWindow(QWidget* window, QWidget* panel, const std::vector<ModeGroup>& groups,
                    const std::vector<NamedBox>& boxes)
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
    QList<QWidget*> modeButtons;
    for (const ModeGroup& group : groups) {
        describe(group.frame, {Part::Frame, nullptr, group.heading, group.buttons, {}});
        for (QWidget* button : group.buttons)
            describe(button, {Part::ModeButton, group.frame, {}, {}, {}});
        modeButtons += group.buttons;
    }
    describe(panel, {Part::Panel, nullptr, {}, {}, {}});
    // Its labels are no objects of their own: named, a label tells no one of its captions.
    for (QObject* label : panel->children()) {
        if (label->isWidgetType())
            static_cast<QWidget*>(label)->setAccessibleName(QStringLiteral(" "));
    }
    for (const NamedBox& box : boxes)
        describe(box.box, {Part::Box, nullptr, box.caption, {}, {}});
    describe(window, {Part::Window, nullptr, {}, modeButtons, {}});
}

void nameAndSay(QWidget* panel, const QString& name, const QString& heard)
{
    const auto found = described().find(panel);
    if (found != described().end())
        found->name = name;
    say(panel, heard);
}

void say(QWidget* panel, const QString& heard)
{
#ifdef HIREI_QT_ANNOUNCES
    if (!heard.isEmpty()) {
        QAccessibleAnnouncementEvent announcement(panel, heard);
        QAccessible::updateAccessibility(&announcement);
    }
#else
    // Qt before 6.8 cannot announce. A screen reader such as Orca 43 speaks a change of the
    // focused object's name; the panel has the focus during a drill.
    if (!heard.isEmpty())
        sendNameChange(panel, heard);
#endif
    // Then 0 in the name's place, which is not spoken: the readers of the bus forget the
    // name they kept and ask the panel for it.
    sendNameChange(panel, 0);
}

} // namespace screen_reader

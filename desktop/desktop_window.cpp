#include "desktop/desktop_window.h"

#include "desktop/panel_label.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect place(const ui::Design& design)
{
    return {design.place.left, design.place.top, design.place.width, design.place.height};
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

QWidget* pushButton(QWidget* window, ui::Button& control)
{
    auto* button = new QPushButton(text(control.caption()), window);
    button->setGeometry(place(control.design()));
    button->setFont(designFont(control.design().points));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 2px outset %1; }"
                                         " QPushButton:pressed { border-style: inset; }")
                              .arg(toQColor(control.design().back).name()));
    QObject::connect(button, &QPushButton::clicked, button, [&control] { control.click(); });
    return button;
}

QWidget* rectangle(QWidget* window, const ui::Design& design)
{
    auto* shape = new QFrame(window);
    shape->setGeometry(place(design));
    shape->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid %2; }")
                             .arg(toQColor(design.back).name(), toQColor(design.border).name()));
    return shape;
}

QWidget* panel(QWidget* window, const ui::Design& design)
{
    auto* panel = new QWidget(window);
    panel->setGeometry(place(design));
    panel->setFont(designFont(design.points));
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
    label->setFont(designFont(design.points, design.bold));
    paint(label, design);
    if (design.sizing == ui::Sizing::AutoSize) {
        label->move(design.place.left, design.place.top);
        label->resize(label->sizeHint());
    } else {
        label->setGeometry(place(design));
    }
    return label;
}

QWidget* optionButton(QWidget* window, ui::OptionButton& control)
{
    auto* button = new QRadioButton(text(control.caption()), window);
    button->setGeometry(place(control.design()));
    button->setFont(designFont(control.design().points));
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
    box->setGeometry(place(control.design()));
    box->setFont(designFont(control.design().points));
    paint(box, control.design());
    QObject::connect(box, &QCheckBox::toggled, box, [&control](bool ticked) { control.setValue(ticked ? 1 : 0); });
    return box;
}

QWidget* comboBox(QWidget* window, ui::ComboBox& control)
{
    auto* box = new QComboBox(window);
    box->setGeometry(place(control.design()));
    for (const std::string& item : control.items())
        box->addItem(text(item));
    box->setFont(designFont(control.design().points));
    box->setEditable(true);
    // A typed text stays as typed: no completion from the list, no growing list.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditText(text(control.text()));
    QObject::connect(box, &QComboBox::editTextChanged, box,
                     [&control](const QString& typed) { control.setText(typed.toStdString()); });
    return box;
}

} // namespace

DesktopWindow::DesktopWindow(Form1& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    setWindowTitle(QString::fromUtf8(Form1::Window.caption));
    resize(Form1::Window.width, Form1::Window.height);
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
        m_widgets.emplace(control, widget);
        controlChanged(*control);
    }
    setTabOrder();
    m_form.addObserver(*this);
}

DesktopWindow::~DesktopWindow()
{
    m_form.removeObserver(*this);
}

QWidget* DesktopWindow::createWidget(ui::Control& control, QWidget* picture)
{
    switch (control.kind()) {
    case ui::Kind::Label:
        if (control.design().inPanel)
            return new PanelLabel(picture, control.design());
        return windowLabel(this, static_cast<ui::Label&>(control));
    case ui::Kind::Panel: return panel(this, control.design());
    case ui::Kind::Rectangle: return rectangle(this, control.design());
    case ui::Kind::Button: return pushButton(this, static_cast<ui::Button&>(control));
    case ui::Kind::OptionButton: return optionButton(this, static_cast<ui::OptionButton&>(control));
    case ui::Kind::CheckBox: return checkBox(this, static_cast<ui::CheckBox&>(control));
    case ui::Kind::ComboBox: return comboBox(this, static_cast<ui::ComboBox&>(control));
    }
    return nullptr;
}

void DesktopWindow::setTabOrder()
{
    const auto& order = m_form.tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(m_widgets.at(order[i - 1]), m_widgets.at(order[i]));
    m_widgets.at(order.front())->setFocus();
}

void DesktopWindow::controlChanged(const ui::Control& control)
{
    QWidget* widget = m_widgets.at(&control);
    switch (control.kind()) {
    case ui::Kind::Label:
        if (control.design().inPanel) {
            const auto& label = static_cast<const ui::Label&>(control);
            auto* shown = static_cast<PanelLabel*>(widget);
            shown->setFontSize(label.fontSize());
            shown->setCaption(text(label.caption()));
            shown->move(label.left(), label.top());
            shown->setVisible(label.visible());
        }
        break;
    case ui::Kind::OptionButton: {
        auto* button = static_cast<QRadioButton*>(widget);
        const bool checked = static_cast<const ui::OptionButton&>(control).checked();
        if (button->isChecked() != checked) {
            // An exclusive button can only be cleared by checking another; the engine
            // may clear them all.
            button->setAutoExclusive(false);
            button->setChecked(checked);
            button->setAutoExclusive(true);
        }
        break;
    }
    case ui::Kind::CheckBox:
        static_cast<QCheckBox*>(widget)->setChecked(static_cast<const ui::CheckBox&>(control).value() != 0);
        break;
    case ui::Kind::ComboBox: {
        auto* box = static_cast<QComboBox*>(widget);
        const QString wanted = text(static_cast<const ui::ComboBox&>(control).text());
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

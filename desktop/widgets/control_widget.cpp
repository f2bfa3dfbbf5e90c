/*
 * Builds the Qt widget for an engine control, chosen by its kind, and wires the widget's signals
 * back to that control. Captions, colours and list items are read once, at creation; nothing here
 * follows later changes of the control. The signal handlers hold the control by reference, so it
 * must outlive its widget.
 */
#include "desktop/widgets/control_widget.h"

#include "desktop/design/design_font.h"
#include "desktop/design/design_units.h"
#include "desktop/design/engine_text.h"
#include "desktop/widgets/bevel_button.h"
#include "desktop/design/design_colours.h"
#include "desktop/widgets/panel_label.h"
#include "desktop/widgets/rectangle.h"
#include "desktop/widgets/scaled_combo_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

QWidget* pushButton(QWidget* window, ui::Button& control)
{
    auto* button = new BevelButton(qText(control.caption()), toQColor(control.design().back), window);
    // The button is also the connection's context, so the handler goes when the button does.
    QObject::connect(button, &QPushButton::clicked, button, [&control] { control.click(); });
    return button;
}

QWidget* panel(QWidget* window, const ui::Design& design)
{
    auto* panel = new QWidget(window);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, toQColor(design.back));
    panel->setPalette(colours);
    // A plain QWidget paints no background of its own from the palette unless this is set.
    panel->setAutoFillBackground(true);
    // A plain QWidget takes no focus by default; this lets both Tab and a click give it focus.
    panel->setFocusPolicy(Qt::StrongFocus);
    return panel;
}

QWidget* windowLabel(QWidget* window, const ui::Label& control)
{
    const ui::Design& design = control.design();
    auto* label = new QLabel(qText(control.caption()), window);
    setDesignColours(label, design);
    return label;
}

QWidget* optionButton(QWidget* window, ui::OptionButton& control)
{
    auto* button = new QRadioButton(qText(control.caption()), window);
    setDesignColours(button, control.design());
    // The group of mode buttons is one tab stop, entered at its checked button.
    button->setFocusPolicy(Qt::ClickFocus);
    // toggled comes from the button that loses the check as well as from the one that gains it, so
    // the tab stop moves along with the check, while only the gaining button calls select(). A
    // check set by code arrives here too.
    QObject::connect(button, &QRadioButton::toggled, button, [button, &control](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            control.select();
    });
    return button;
}

QWidget* checkBox(QWidget* window, ui::CheckBox& control)
{
    auto* box = new QCheckBox(qText(control.caption()), window);
    setDesignColours(box, control.design());
    // toggled also reports a tick changed by code, not just the user's clicks, so setValue hears
    // of both.
    QObject::connect(box, &QCheckBox::toggled, box, [&control](bool ticked) { control.setValue(ticked ? 1 : 0); });
    return box;
}

QWidget* comboBox(QWidget* window, ui::ComboBox& control)
{
    QStringList items;
    for (const std::string& item : control.items())
        items.append(qText(item));
    auto* box = new ScaledComboBox(window, designFont(control.design().points, control.design().bold), items);
    // A typed text stays as typed: no completion from the list, no growing list.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Set before the connection below is made, so that the engine's own text is not sent back to
    // it as an edit.
    box->setEditText(qText(control.text()));
    // This signal covers a choice from the list as well as typing, since both change the edit
    // text.
    QObject::connect(box, &QComboBox::editTextChanged, box,
                     [&control](const QString& typed) { control.setText(typed.toStdString()); });
    return box;
}

} // namespace

QWidget* createControlWidget(ui::Control& control, QWidget* window, QWidget* questionPanel, QStyle* markStyle)
{
    switch (control.kind()) {
    case ui::Kind::Label:
        // A panel label gets only its design here; its caption, place and visibility come with
        // PanelLabel::showState.
        if (control.design().inPanel)
            return new PanelLabel(questionPanel, control.design());
        // The casts here and below rest on kind() naming the control's real class; a mismatch
        // would be undefined behaviour.
        return windowLabel(window, static_cast<ui::Label&>(control));
    case ui::Kind::Panel: return panel(window, control.design());
    case ui::Kind::Rectangle: return new Rectangle(control.design(), window);
    case ui::Kind::Button: return pushButton(window, static_cast<ui::Button&>(control));
    case ui::Kind::OptionButton:
    case ui::Kind::CheckBox: {
        QWidget* button = control.kind() == ui::Kind::OptionButton
                              ? optionButton(window, static_cast<ui::OptionButton&>(control))
                              : checkBox(window, static_cast<ui::CheckBox&>(control));
        // setStyle takes no ownership, so markStyle must live as long as the buttons that use it.
        button->setStyle(markStyle);
        return button;
    }
    case ui::Kind::ComboBox: return comboBox(window, static_cast<ui::ComboBox&>(control));
    }
    // Reached only by a kind that no case above names; the caller then gets a null pointer.
    return nullptr;
}

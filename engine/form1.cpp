#include "engine/form1.h"

#include "engine/display/full_width.h"
#include "engine/display/panel_writers.h"
#include "engine/number_text.h"

#include <algorithm>
#include <cstdlib>

namespace {

using ui::Alignment;
using ui::Background;
using ui::Design;
using ui::Kind;
using ui::Sizing;

constexpr ui::Colour panelColour = 0xFFFF80;
constexpr ui::Colour modeColour = 0x80FFFF;
constexpr ui::Colour windowColour = Form1::Window.back;

Design shape(const char* name, ui::Rect place, ui::Colour fill, ui::Colour border)
{
    Design design{Kind::Rectangle, name, place};
    design.back = fill;
    design.border = border;
    return design;
}

Design plainDesign(Kind kind, const char* name, ui::Rect place, ui::Colour back, ui::Colour text, double points)
{
    Design design{kind, name, place, back, text};
    design.points = points;
    return design;
}

Design windowLabel(const char* name, ui::Rect place, ui::Colour back, ui::Colour text, double points,
                   Sizing sizing, bool bold = false)
{
    Design design = plainDesign(Kind::Label, name, place, back, text, points);
    design.bold = bold;
    design.sizing = sizing;
    return design;
}

Design panelLabel(const char* name, ui::Rect place, Sizing sizing, Background background, ui::Colour text,
                  double points, Alignment alignment = Alignment::Left)
{
    Design design = plainDesign(Kind::Label, name, place, panelColour, text, points);
    design.inPanel = true;
    design.sizing = sizing;
    design.background = background;
    design.alignment = alignment;
    return design;
}

Design modeButton(const char* name, ui::Rect place)
{
    return plainDesign(Kind::OptionButton, name, place, modeColour, 0x000000, 12);
}

Design panel()
{
    return plainDesign(Kind::Panel, "Picture1", {16, 80, 1073, 385}, panelColour, ui::DefaultColour, 150);
}

} // namespace

struct Form1::Side {
    void (*setUp)(Form1&); // the panel set-up for this side's turn, if any
    void (Form1::*ask)();
};

struct Form1::Mode {
    int button;
    void (*setUp)(Form1&); // applied once, before the first turn
    Side first;
    Side second; // mixed modes only: a draw r < 0.5 takes the first side, any other the second
};

Form1::Form1(Platform& platform)
    : m_platform(platform)
    , Shape2(*this, shape("Shape2", {24, 488, 209, 97}, modeColour, 0xC0FFFF))
    , Shape3(*this, shape("Shape3", {248, 488, 209, 97}, modeColour, 0xC0FFFF))
    , Shape1(*this, shape("Shape1", {480, 488, 201, 97}, modeColour, 0x00FFFF))
    , Label1(*this, windowLabel("Label1", {16, 16, 225, 48}, 0x00FF00, 0x004000, 36, Sizing::AutoSize), "ソラミナ")
    , Command2(*this, plainDesign(Kind::Button, "Command2", {1008, 16, 73, 49}, modeColour, ui::DefaultColour, 12),
               "終了", [this] { Command2_Click(); })
    , Picture1(*this, panel())
    , Label7{{
          {*this, windowLabel("Label7(0)", {488, 496, 129, 33}, modeColour, 0x0000FF, 14.25, Sizing::FixedBox, true),
           "比例と反比例"},
          {*this, windowLabel("Label7(1)", {32, 496, 65, 25}, modeColour, 0x0000FF, 14.25, Sizing::FixedBox, true),
           "比例"},
          {*this, windowLabel("Label7(2)", {256, 496, 65, 25}, modeColour, 0x0000FF, 14.25, Sizing::FixedBox, true),
           "反比例"},
      }}
    , Option1{{
          {*this, modeButton("Option1(0)", {48, 520, 97, 33}), "比例定数"},
          {*this, modeButton("Option1(1)", {144, 520, 49, 33}), "式"},
          {*this, modeButton("Option1(2)", {144, 552, 73, 33}), "ｙの値R"},
          {*this, modeButton("Option1(3)", {272, 520, 97, 33}), "比例定数"},
          {*this, modeButton("Option1(4)", {368, 520, 41, 33}), "式"},
          {*this, modeButton("Option1(5)", {368, 552, 73, 33}), "ｙの値R"},
          {*this, modeButton("Option1(6)", {488, 520, 97, 33}), "比例定数"},
          {*this, modeButton("Option1(7)", {592, 520, 73, 33}), "式"},
          {*this, modeButton("Option1(8)", {592, 552, 73, 33}), "ｙの値R"},
          {*this, modeButton("Option1(9)", {48, 552, 89, 33}), "ｙの値f"},
          {*this, modeButton("Option1(10)", {272, 552, 89, 33}), "ｙの値f"},
      }}
    , Command1(*this, plainDesign(Kind::Button, "Command1", {728, 488, 121, 97}, 0xFF8000, ui::DefaultColour, 18),
               "スタート", [this] { Command1_Click(); })
    , Check1(*this, plainDesign(Kind::CheckBox, "Check1", {864, 520, 89, 17}, windowColour, 0xFFFFFF, 12), "答えあり")
    , Check2(*this, plainDesign(Kind::CheckBox, "Check2", {864, 552, 81, 15}, windowColour, 0xFFFFFF, 12), "音なし")
    , Label5(*this, windowLabel("Label5", {968, 488, 106, 16}, windowColour, 0xFFFFFF, 12, Sizing::AutoSize),
             "問題が出る速さ")
    , Label6(*this, windowLabel("Label6", {968, 552, 48, 16}, windowColour, 0xFFFFFF, 12, Sizing::AutoSize), "出題数")
    , Combo1(*this, plainDesign(Kind::ComboBox, "Combo1", {1024, 512, 65, 27}, ui::DefaultColour, ui::DefaultColour, 14.25),
             {"0.2", "0.5", "0.7", "1.0", "1.5", "2.0", "2.5", "5.0", "10."}, "1")
    , Combo2(*this, plainDesign(Kind::ComboBox, "Combo2", {1024, 552, 65, 27}, ui::DefaultColour, ui::DefaultColour, 14.25),
             {"10", "15", "20", "50", "100"}, "10")
    , Label3(*this, panelLabel("Label3", {32, 248, 573, 80}, Sizing::AutoSize, Background::Opaque, 0x000000, 60),
             "比例定数は　・・・")
    , Label2{{
          {*this, panelLabel("Label2(0)", {192, 48, 423, 97}, Sizing::AutoSize, Background::Opaque, 0x000000, 72),
           "ｙ = -－χ "},
          {*this,
           panelLabel("Label2(1)", {360, 0, 161, 97}, Sizing::FixedBox, Background::Transparent, 0x000000, 72,
                      Alignment::Centre),
           "１"},
          {*this, panelLabel("Label2(2)", {408, 96, 66, 97}, Sizing::AutoSize, Background::Transparent, 0x000000, 72),
           "３"},
      }}
    , Label8(*this, panelLabel("Label8", {616, 72, 299, 80}, Sizing::AutoSize, Background::Opaque, 0x000000, 60),
             "について")
    // The question number's box grows to the right for 第１００問 and longer numbers.
    , Label9(*this, panelLabel("Label9", {8, 8, 169, 57}, Sizing::GrowToFit, Background::Opaque, 0x0000FF, 36),
             "第１０問")
    , Label4{{
          {*this, panelLabel("Label4(0)", {688, 232, 365, 97}, Sizing::AutoSize, Background::Opaque, 0xFF0000, 72),
           "ｙ =-－χ"},
          {*this,
           panelLabel("Label4(1)", {832, 184, 161, 97}, Sizing::FixedBox, Background::Transparent, 0xFF0000, 72,
                      Alignment::Centre),
           "１"},
          {*this, panelLabel("Label4(2)", {880, 280, 66, 97}, Sizing::AutoSize, Background::Transparent, 0xFF0000, 72),
           "２"},
      }}
{
    m_controls = {&Shape2, &Shape3, &Shape1, &Label1, &Command2, &Picture1, &Label7[1], &Label7[2], &Label7[0]};
    // The mode buttons in the design's order: row by row through the three groups.
    for (const int i : {0, 1, 9, 2, 3, 4, 10, 5, 6, 7, 8})
        m_controls.push_back(&Option1[i]);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Command1, &Check1, &Check2, &Label5, &Label6, &Combo1,
                                                               &Combo2, &Label3, &Label2[0], &Label2[2], &Label2[1],
                                                               &Label8, &Label9, &Label4[0], &Label4[1], &Label4[2]})
        m_controls.push_back(c);

    std::vector<ui::OptionButton*> group;
    for (ui::OptionButton& button : Option1)
        group.push_back(&button);
    for (ui::OptionButton& button : Option1)
        button.joinGroup(group);
    Option1[0].setChecked(true);
    setTabOrder();
}

void Form1::setTabOrder()
{
    m_tabOrder = {&Picture1,   &Command1,   &Command2,   &Combo1,     &Combo2,     &Option1[0],
                  &Option1[1], &Option1[2], &Option1[3], &Option1[4], &Check1,     &Check2,
                  &Option1[5], &Option1[6], &Option1[7], &Option1[8], &Option1[9], &Option1[10]};
}

ui::Control* Form1::control(std::string_view name) const
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [name](const ui::Control* c) { return c->name() == name; });
    return found == m_controls.end() ? nullptr : *found;
}

namespace {

template<typename T>
T& ofKind(ui::Control* control, Kind kind)
{
    if (!control || control->kind() != kind)
        std::abort(); // a caller's slip, never the user's doing
    return static_cast<T&>(*control);
}

} // namespace

ui::Label& Form1::label(std::string_view name) const { return ofKind<ui::Label>(control(name), Kind::Label); }
ui::Button& Form1::button(std::string_view name) const { return ofKind<ui::Button>(control(name), Kind::Button); }
ui::OptionButton& Form1::optionButton(std::string_view name) const
{
    return ofKind<ui::OptionButton>(control(name), Kind::OptionButton);
}
ui::CheckBox& Form1::checkBox(std::string_view name) const
{
    return ofKind<ui::CheckBox>(control(name), Kind::CheckBox);
}
ui::ComboBox& Form1::comboBox(std::string_view name) const
{
    return ofKind<ui::ComboBox>(control(name), Kind::ComboBox);
}

void Form1::removeObserver(FormObserver& observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), &observer), m_observers.end());
}

void Form1::controlChanged(const ui::Control& control)
{
    for (FormObserver* observer : m_observers)
        observer->controlChanged(control);
}

void Form1::closeWindow()
{
    m_platform.endProgram();
}

const std::array<Form1::Mode, 11>& Form1::modes()
{
    // Set-ups shared by several modes.
    static constexpr auto showAbout = [](Form1& f) {
        f.Label8.show();
        f.Label8.setCaption("について");
    };
    static constexpr auto inverseDenominatorTop = [](Form1& f) { f.Label2[2].setTop(81); };
    static constexpr auto inverseDenominatorTopThenAbout = [](Form1& f) {
        inverseDenominatorTop(f);
        showAbout(f);
    };
    static constexpr auto equationPanel = [](Form1& f) {
        f.Label8.hide();
        f.Label2[0].setFontSize(60);
        f.Label2[1].hide();
        f.Label2[2].hide();
    };

    // In the order Start looks for the selected button.
    static const std::array<Mode, 11> table{{
        {0, showAbout, {nullptr, &Form1::AskProportionConstant}, {}},
        {3, inverseDenominatorTopThenAbout, {nullptr, &Form1::AskInverseConstant}, {}},
        {6, showAbout, {nullptr, &Form1::AskProportionConstant}, {inverseDenominatorTop, &Form1::AskInverseConstant}},
        {1,
         [](Form1& f) {
             f.Label3.setCaption("【比例】");
             equationPanel(f);
         },
         {nullptr, &Form1::AskProportionEquation},
         {}},
        {4,
         [](Form1& f) {
             f.Label3.setCaption("【反比例】");
             equationPanel(f);
             f.Label4[2].setTop(265);
             inverseDenominatorTop(f);
         },
         {nullptr, &Form1::AskInverseEquation},
         {}},
        {7,
         equationPanel,
         {[](Form1& f) {
              f.Label3.setCaption("【比例】");
              f.Label4[2].setTop(280);
          },
          &Form1::AskProportionEquation},
         {[](Form1& f) {
              f.Label3.setCaption("【反比例】");
              f.Label4[2].setTop(265);
              inverseDenominatorTop(f);
          },
          &Form1::AskInverseEquation}},
        {2, showAbout, {nullptr, &Form1::AskProportionValueR}, {}},
        {9, showAbout, {nullptr, &Form1::AskProportionValueF}, {}},
        {5, inverseDenominatorTopThenAbout, {nullptr, &Form1::AskInverseValueR}, {}},
        {10, inverseDenominatorTopThenAbout, {nullptr, &Form1::AskInverseValueF}, {}},
        {8, showAbout, {nullptr, &Form1::AskProportionValueR}, {inverseDenominatorTop, &Form1::AskInverseValueR}},
    }};
    return table;
}

void Form1::Command1_Click()
{
    if (m_drillDepth >= MaxDrillDepth)
        return;
    ++m_drillDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_drillDepth};

    Label2[0].setFontSize(72);
    Label4[2].setTop(280);
    Label2[2].setTop(96);

    const auto& table = modes();
    const auto selected = std::find_if(table.begin(), table.end(),
                                       [this](const Mode& mode) { return Option1[mode.button].checked(); });
    if (selected == table.end())
        return;
    selected->setUp(*this);

    const double count = questionCount(Combo2.text());
    for (QuestionNo = 1; QuestionNo <= count; QuestionNo = QuestionNo + 1) {
        Label9.setCaption("第" + ToFullWidth(QuestionNo) + "問");
        runTurn(*selected);
    }
}

void Form1::runTurn(const Mode& mode)
{
    const bool mixed = mode.second.ask != nullptr;
    const Side& side = mixed && !(drawR() < 0.5f) ? mode.second : mode.first;
    if (side.setUp)
        side.setUp(*this);
    (this->*side.ask)();
}

void Form1::Command2_Click()
{
    m_platform.endProgram();
}

void Form1::Wait(std::int32_t ms)
{
    // A pause of no length still handles what is pending, so that Quit, closing the
    // window, Start and the check boxes act during a drill that never waits.
    if (ms <= 0) {
        m_platform.processEvents();
        return;
    }
    const std::uint32_t t0 = m_platform.tickCount();
    std::uint32_t t = t0;
    while (ticksSince(t0, t) < ms) {
        t = m_platform.tickCount();
        m_platform.processEvents();
        m_platform.waitForEvents(t0 + static_cast<std::uint32_t>(ms));
    }
}

void Form1::cue()
{
    if (Check2.value() == 0)
        m_platform.beep();
}

void Form1::pause()
{
    const std::int32_t ms = paceMilliseconds(Combo1.text());
    for (FormObserver* observer : m_observers)
        observer->pauseStarting(ms);
    Wait(ms);
}

bool Form1::answerStep() const
{
    return Check1.value() != 0;
}

void Form1::drawWholeFormula(int largest)
{
    Label2[0].setCaption("ｙ =");
    Label2[1].hide();
    Label2[2].hide();
    Coefficient = drawInt(largest, 1);
    Coefficient = signedByDraw(Coefficient, 0.4f);
    Label2[0].append(wholeConstantTerm(Coefficient));
}

void Form1::drawUnitFractionFormula()
{
    Coefficient = 0;
    Label2[0].setCaption("ｙ = ");
    Label2[1].show();
    Label2[2].show();
    FractionSign = signedByDraw(1, 0.4f);
    writeUnitFractionFormula(Label2, FractionSign < 0);
    Denominator = drawInt(4, 2);
    Label2[2].setCaption(ToFullWidth(Denominator));
}

void Form1::drawInverseTableFormula()
{
    Label2[0].setCaption("ｙ = ");
    Label2[1].show();
    Label2[2].show();
    Label2[2].setCaption("χ");
    TableRow = drawInt(7);
    Coefficient = XTable[int(TableRow)][0];
    Coefficient = signedByDraw(Coefficient, 0.4f);
    writeInverseFormula(Label2, Coefficient, {319, 354}, {353, 388});
}

void Form1::signXAndWritePrompt()
{
    XValue = signedByDraw(XValue, 0.4f);
    writeValuePrompt(Label3, XValue);
}

void Form1::countDownWithPrompts(const std::array<const char*, 3>& prompts)
{
    for (const char* prompt : prompts) {
        cue();
        Label3.setCaption(prompt);
        pause();
    }
}

void Form1::countDownWithDots(ui::Label& line)
{
    cue();
    pause();
    countDownLastTwoDots(line);
}

void Form1::countDownLastTwoDots(ui::Label& line)
{
    line.append("・");
    cue();
    pause();
    line.append("・");
    cue();
    pause();
}

/*
 * Builds the drill window's controls and runs whole drills on one call stack. Command1_Click takes
 * the checked mode's family and calls its ask procedure for each question, which draws numbers,
 * writes the labels and m_question, and pauses in Wait. Wait lets the platform deliver events, so
 * Start, the remote and the check boxes act from inside a running drill, through m_held,
 * m_stepAsked and m_lookBack or by nesting another drill. The draws follow one sequence, so the
 * order and number of drawR calls decide what a seed shows. The drawn values are members that
 * later steps read.
 */
#include "engine/form1.h"

#include "engine/display/fraction_places.h"
#include "engine/display/full_width.h"
#include "engine/display/panel_writers.h"
#include "engine/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using ui::Alignment;
using ui::Background;
using ui::Design;
using ui::Kind;
using ui::Sizing;

constexpr ui::Colour panelColour = 0xFFFF80;
constexpr ui::Colour modeColour = 0x80FFFF;
// Taken from the window's own back colour, so that the check boxes and captions that use it blend
// into the window.
constexpr ui::Colour windowColour = Form1::Window.back;

Design rectangle(const char* name, ui::Rect place, ui::Colour fill, ui::Colour border)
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

// The place is counted from the panel's corner, not the window's: Label9 stands at 8, 8 while the
// panel itself begins at 16, 80.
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

// The heading of a mode group.
Design groupHeadingDesign(ModeGroup group, ui::Rect place)
{
    return windowLabel(groupText(group).headingName, place, modeColour, 0x0000FF, 14.25, Sizing::FixedBox, true);
}

// The mode buttons Option1(0) to Option1(ModeCount − 1), each at its catalogue place and
// captioned with its family's name.
template<std::size_t... Index>
std::array<ui::OptionButton, ModeCount> modeButtons(ui::ChangeListener& listener, std::index_sequence<Index...>)
{
    const auto button = [&listener](int index) -> ui::OptionButton {
        const DrillMode& mode = drillMode(index);
        return {listener,
                plainDesign(Kind::OptionButton, modeButtonName(index).c_str(), mode.place, modeColour, 0x000000, 12),
                questionFamily(mode.family).name};
    };
    // The pack expands to button(0), button(1) and so on, so a button's position in the array is
    // its mode's index. Option1[mode.index] relies on this throughout the form.
    return {{button(int(Index))...}};
}

Design panelDesign()
{
    return plainDesign(Kind::Panel, "Picture1", {16, 80, 1073, 385}, panelColour, ui::DefaultColour, 150);
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here. The
// observer list is declared before the controls, so it already exists when they are built with
// this form as their listener.
Form1::Form1(Platform& platform)
    : m_platform(platform)
    , Shape2(*this, rectangle(groupText(ModeGroup::Direct).frameName, {24, 488, 209, 97}, modeColour, 0xC0FFFF))
    , Shape3(*this, rectangle(groupText(ModeGroup::Inverse).frameName, {248, 488, 209, 97}, modeColour, 0xC0FFFF))
    , Shape1(*this, rectangle(groupText(ModeGroup::Mixed).frameName, {480, 488, 201, 97}, modeColour, 0x00FFFF))
    , Label1(*this, windowLabel("Label1", {16, 16, 225, 48}, 0x00FF00, 0x004000, 36, Sizing::AutoSize), "ソラミナ")
    , Command2(*this, plainDesign(Kind::Button, "Command2", {1008, 16, 73, 49}, modeColour, ui::DefaultColour, 12),
               "終了", [this] { Command2_Click(); })
    , Picture1(*this, panelDesign())
    , Label7{{
          {*this, groupHeadingDesign(ModeGroup::Mixed, {488, 496, 129, 33}), groupText(ModeGroup::Mixed).name},
          {*this, groupHeadingDesign(ModeGroup::Direct, {32, 496, 65, 25}), groupText(ModeGroup::Direct).name},
          {*this, groupHeadingDesign(ModeGroup::Inverse, {256, 496, 65, 25}), groupText(ModeGroup::Inverse).name},
      }}
    , Option1(modeButtons(*this, std::make_index_sequence<ModeCount>{}))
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
    // The list runs back to front: the frames come before the headings and buttons that lie on
    // them.
    m_controls = {&Shape2, &Shape3, &Shape1, &Label1, &Command2, &Picture1, &Label7[1], &Label7[2], &Label7[0]};
    const std::size_t firstModeButton = m_controls.size();
    // Makes null slots that the loop fills by stacking place rather than by index. The stacking
    // numbers must therefore cover 0 to ModeCount − 1 once each; a repeated number would leave a
    // null that control() then dereferences.
    m_controls.resize(firstModeButton + ModeCount);
    for (const DrillMode& mode : DrillModes)
        m_controls[firstModeButton + std::size_t(mode.stacking)] = &Option1[mode.index];
    // Label2's numerator comes after its denominator here and so lies in front of it, while
    // Label4's parts go in index order.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Command1, &Check1, &Check2, &Label5, &Label6, &Combo1,
                                                               &Combo2, &Label3, &Label2[0], &Label2[2], &Label2[1],
                                                               &Label8, &Label9, &Label4[0], &Label4[1], &Label4[2]})
        m_controls.push_back(c);

    // The group is collected in full before a button joins, so that each one is given the whole
    // set. The pointers stay valid because Option1 is an array inside the form and its buttons do
    // not move.
    std::vector<ui::OptionButton*> group;
    for (ui::OptionButton& button : Option1)
        group.push_back(&button);
    for (ui::OptionButton& button : Option1)
        button.joinGroup(group);
    // Checked only once the group is joined. It gives Start a mode to run from the outset, since
    // Command1_Click asks nothing when no button is checked.
    Option1[0].setChecked(true);
    setTabOrder();
}

void Form1::setTabOrder()
{
    // The mode buttons take their catalogue's places; the other controls fill the rest, in this order.
    const std::array<ui::Control*, 7> others{&Picture1, &Command1, &Command2, &Combo1, &Combo2, &Check1, &Check2};
    // Distinct positions within the total leave exactly as many gaps as there are other controls,
    // so the iterator below cannot run past the end of the array. A new control in the array
    // widens the range by itself.
    static_assert(eachModeApart(&DrillMode::tabPosition, ModeCount + int(std::tuple_size_v<decltype(others)>)),
                  "each mode button has a place of its own in the tab order");
    m_tabOrder.assign(ModeCount + others.size(), nullptr);
    for (const DrillMode& mode : DrillModes)
        m_tabOrder[std::size_t(mode.tabPosition)] = &Option1[mode.index];
    auto other = others.begin();
    for (ui::Control*& place : m_tabOrder) {
        if (!place)
            place = *other++;
    }
}

ui::Control* Form1::control(std::string_view name) const
{
    // A linear search over the names; the first match wins, and an unknown name gives nullptr,
    // which the caller must check.
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [name](const ui::Control* c) { return c->name() == name; });
    return found == m_controls.end() ? nullptr : *found;
}

const ui::Label& Form1::groupHeading(ModeGroup group) const
{
    // Label7 keeps its own numbering, 0 mixed, 1 direct and 2 inverse. The switch has no default,
    // so a compiler can warn when a new group lacks a case; the abort is reached only by a value
    // outside the three.
    switch (group) {
    case ModeGroup::Direct: return Label7[1];
    case ModeGroup::Inverse: return Label7[2];
    case ModeGroup::Mixed: return Label7[0];
    }
    std::abort();
}

const ui::Shape& Form1::groupFrame(ModeGroup group) const
{
    switch (group) {
    case ModeGroup::Direct: return Shape2;
    case ModeGroup::Inverse: return Shape3;
    case ModeGroup::Mixed: return Shape1;
    }
    std::abort();
}

// A cell is column, row, columns wide and rows high. The top row shares the 12 columns as 4 + 5 +
// 3, and the lowest row listed here is 8, which leaves row 9 of the 10 free. Each heading overlaps
// the first row of its frame and follows it in the list.
std::vector<Form1::TouchPlace> Form1::touchPlaces() const
{
    // Title, Start and Quit over the frames; the direct and inverse groups side by side,
    // the mixed group under them, each heading on its frame's first row; then the check
    // boxes, and each text box beside its caption.
    std::vector<TouchPlace> places{
        {&Label1, {0, 0, 4, 1}},
        {&Command1, {4, 0, 5, 1}},
        {&Command2, {9, 0, 3, 1}},
        {&groupFrame(ModeGroup::Direct), {0, 1, 6, 3}},
        {&groupHeading(ModeGroup::Direct), {0, 1, 6, 1}},
        {&groupFrame(ModeGroup::Inverse), {6, 1, 6, 3}},
        {&groupHeading(ModeGroup::Inverse), {6, 1, 6, 1}},
        {&groupFrame(ModeGroup::Mixed), {0, 4, 12, 2}},
        {&groupHeading(ModeGroup::Mixed), {0, 4, 12, 1}},
        {&Check1, {0, 6, 6, 1}},
        {&Check2, {6, 6, 6, 1}},
        {&Label5, {0, 7, 8, 1}},
        {&Combo1, {8, 7, 4, 1}},
        {&Label6, {0, 8, 8, 1}},
        {&Combo2, {8, 8, 4, 1}},
    };
    for (const DrillMode& mode : DrillModes)
        places.push_back({&Option1.at(std::size_t(mode.index)), mode.touchCell});
    return places;
}

std::vector<Form1::ModeTooltip> Form1::modeTooltips() const
{
    std::vector<ModeTooltip> tooltips;
    for (const ModeGroup group : ModeGroups) {
        const char* meaning = groupText(group).meaning;
        tooltips.push_back({&groupHeading(group), meaning});
        tooltips.push_back({&groupFrame(group), meaning});
    }
    for (const DrillMode& mode : DrillModes)
        tooltips.push_back({&Option1[std::size_t(mode.index)], questionFamily(mode.family).meaning});
    return tooltips;
}

void Form1::removeObserver(FormObserver& observer)
{
    // Drops every registration of the observer and does nothing for one that is not registered.
    // The notifying loops iterate over this same vector, so an observer must not be added or
    // removed from inside a callback.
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

// The whole drill runs inside this call. Start pressed during a wait enters it again from the
// platform's event handling, and the outer drill goes on only when the inner call returns.
void Form1::Command1_Click()
{
    if (m_drillDepth >= MaxDrillDepth)
        return;
    // Start pressed while the drill looks back starts from where that drill stood.
    if (m_lookBack)
        returnFromLookBack();
    // Raised before the guard below exists, because the guard's destructor lowers it; no return
    // may come between the two.
    ++m_drillDepth;
    // A wait held when the last drill ends ends with it. A nested drill looks back over
    // its own questions only; the drill it interrupts then looks back over its own again.
    struct Leave {
        Form1& form;
        std::optional<PanelState> outerPrevious;
        ~Leave()
        {
            // Runs on every way out, including the return when no mode is checked, so the depth
            // and the outer drill's previous question are restored each time.
            form.m_previousQuestion = std::move(outerPrevious);
            if (--form.m_drillDepth == 0)
                form.setHeld(false);
        }
    } leave{*this, std::exchange(m_previousQuestion, std::nullopt)};
    // A drill of its own starts from a seed, so that it can be run again; a nested drill
    // draws on from the drill it interrupts.
    if (m_drillDepth == 1) {
        // A drill from a given seed (a link's, --seed, R, a printed sheet's) is the same
        // whatever ran before it: its first x is not kept from the last drill's.
        if (m_nextDrillSeed)
            PreviousX = 0;
        // A given seed wins over a fresh one. The platform may have none to give; then nothing is
        // seeded, and repeatDrill has no drill to repeat.
        m_lastDrillSeed = m_nextDrillSeed ? m_nextDrillSeed : m_platform.freshDrillSeed();
        // A given seed serves one drill only; without this the next Start would run the same
        // questions again.
        m_nextDrillSeed.reset();
        if (m_lastDrillSeed)
            m_platform.seedDraws(*m_lastDrillSeed);
    }

    // The labels keep what the last drill left on them, so these three go back to their design
    // first. This must precede the set-ups, which may change them again.
    Label2[0].setFontSize(Label2[0].design().points);
    Label4[2].setTop(Label4[2].design().place.top);
    Label2[2].setTop(Label2[2].design().place.top);

    // The mode and, below, the count are read once, so changing them during a drill affects only
    // the next one. The pace, the mute box and the answers box are read again at each use.
    const DrillMode* mode = selectedMode();
    if (!mode)
        return;
    const QuestionFamily& family = questionFamily(mode->family);
    family.setUp(*this);
    const bool mixed = mode->group == ModeGroup::Mixed;
    const QuestionSide& onlySide = mode->group == ModeGroup::Inverse ? family.inverse : family.direct;
    // A one-sided drill sets its side up once. A mixed drill does so before each question, because
    // the question before may have been of the other side.
    if (!mixed && onlySide.setUp)
        onlySide.setUp(*this);

    // A fraction of a count counts its whole part: the loop compares against it as it stands.
    const double count = leadingNumber(Combo2.text());
    // A count of 2.5 asks questions 1 and 2, since 3 is greater than 2.5, and a count below 1 asks
    // none. QuestionNo belongs to the window and is shared with nested drills: one of 10 questions
    // leaves it at 11, and the outer loop counts on from there to 12.
    for (QuestionNo = 1; QuestionNo <= count; QuestionNo = QuestionNo + 1) {
        Label9.setCaption("第" + ToFullWidth(QuestionNo) + "問");
        m_question.number = int(QuestionNo);
        // Only a mixed drill spends a draw here, r below 0.5 giving the direct side. An extra draw
        // would shift the later questions of a seeded drill.
        const QuestionSide& side = !mixed ? onlySide : drawR() < 0.5f ? family.direct : family.inverse;
        m_question.family = mode->family;
        // The side is told by its address, so side must stay a reference into the family; a copy
        // would match neither.
        m_question.proportion = &side == &family.inverse ? Proportion::Inverse : Proportion::Direct;
        if (mixed && side.setUp)
            side.setUp(*this);
        (this->*side.ask)();
        // Taken once ask has returned, so it holds the question's last step, which is what the
        // back key shows during the next question.
        m_previousQuestion = panelState();
    }
}

void Form1::repeatDrill()
{
    if (m_drillDepth > 0 || !m_lastDrillSeed)
        return;
    // Passing the seed on as a given one also makes Command1_Click reset PreviousX, so that the
    // first question comes out as before.
    seedNextDrill(*m_lastDrillSeed);
    Command1_Click();
}

std::optional<std::uint32_t> Form1::seedToHandOut()
{
    // The seed is stored as the next drill's, so repeated calls hand out the same one until a
    // drill starts and uses it up.
    if (!m_nextDrillSeed)
        m_nextDrillSeed = m_lastDrillSeed ? m_lastDrillSeed : m_platform.freshDrillSeed();
    return m_nextDrillSeed;
}

const DrillMode* Form1::selectedMode() const
{
    const auto mode = std::find_if(DrillModes.begin(), DrillModes.end(),
                                   [this](const DrillMode& m) { return Option1[m.index].checked(); });
    return mode == DrillModes.end() ? nullptr : &*mode;
}

void Form1::Command2_Click()
{
    m_platform.endProgram();
}

void Form1::Wait(std::int32_t ms)
{
    // A wait of no length still handles what is pending, so that Quit, closing the
    // window, Start and the check boxes act during a drill that never waits.
    if (ms <= 0 && !m_held) {
        // A plain hold pressed during these events does not stop the drill here; m_held stays set,
        // and the next Wait starts out held.
        m_platform.processEvents();
        // A look back asked for meanwhile holds the drill here, as a held wait does.
        if (!m_lookBack) {
            m_stepAsked = false;
            return;
        }
    }
    // The clock counts `left` from t0; a wait held stops it, and going on restarts it
    // with what was left. A held wait looks again every so often, and at every event.
    constexpr std::int32_t heldLookMs = 60000;
    std::int32_t left = std::max(ms, 0);
    bool held = m_held;
    std::uint32_t t0 = m_platform.tickCount();
    std::uint32_t t = t0;
    // The test uses the time read before the events were handled, so events get another turn after
    // the time has run out. Time spent in a nested drill counts against the wait, because t0 does
    // not move.
    while (held || ticksSince(t0, t) < left) {
        t = m_platform.tickCount();
        m_platform.processEvents();
        // The flag is cleared as it is read, so one step ends one wait. m_held is left alone, and
        // a held drill stops again at its next wait.
        if (std::exchange(m_stepAsked, false))
            return;
        // For a wait of 1000 ms begun at tick 5000 and held at 5300, left becomes 700; going on at
        // 9000 sets t0 to 9000, and the wait ends at 9700. The clock is read again because
        // handling the events may itself have taken time.
        if (held != m_held) {
            held = m_held;
            t = m_platform.tickCount();
            if (held)
                left -= ticksSince(t0, t);
            else
                t0 = t;
        }
        m_platform.waitForEvents(held ? t + heldLookMs : t0 + static_cast<std::uint32_t>(left));
    }
    // Events may also arrive in waitForEvents just as the time runs out; a step asked for then
    // must not cut the next wait short.
    m_stepAsked = false;
}

void Form1::stepDrill()
{
    if (m_lookBack)
        returnFromLookBack();
    else if (m_drillDepth > 0)
        m_stepAsked = true;
}

void Form1::toggleHold()
{
    if (m_lookBack)
        returnFromLookBack();
    else if (m_drillDepth > 0)
        setHeld(!m_held);
}

void Form1::stepBack()
{
    if (m_drillDepth == 0 || m_lookBack || !m_previousQuestion)
        return;
    // Saves the panel and m_held before either is overwritten below; returnFromLookBack puts both
    // back.
    m_lookBack = LookBack{panelState(), m_held};
    // A step asked for before the back key is overtaken by it.
    m_stepAsked = false;
    // Set directly rather than through setHeld, which stays silent when the drill is already held;
    // observers must hear of the look back in that case too.
    m_held = true;
    showPanelState(*m_previousQuestion);
    tellHeldChanged();
}

void Form1::returnFromLookBack()
{
    // Every caller checks m_lookBack first. The optional stays engaged after the move, so it needs
    // the reset, which comes before the panel is rewritten so that observers told of a label
    // already find lookingBack() false.
    const LookBack back = std::move(*m_lookBack);
    m_lookBack.reset();
    showPanelState(back.stood);
    m_held = back.held;
    tellHeldChanged();
}

std::array<ui::Label*, 9> Form1::panelLabels()
{
    // panelState and showPanelState both walk this order, and saved labels are matched by position
    // alone, so both must go on using this one list.
    return {&Label9, &Label2[0], &Label2[1], &Label2[2], &Label8, &Label3, &Label4[0], &Label4[1], &Label4[2]};
}

Form1::PanelState Form1::panelState()
{
    PanelState state{{}, m_question};
    for (const ui::Label* label : panelLabels())
        state.labels.push_back({label->caption(), label->left(), label->top(), label->visible(), label->fontSize()});
    return state;
}

void Form1::showPanelState(const PanelState& state)
{
    // The record first, so that an observer told of a label reads what the panel asks.
    m_question = state.question;
    auto shown = state.labels.begin();
    for (ui::Label* label : panelLabels()) {
        label->setCaption(shown->caption);
        label->setLeft(shown->left);
        label->setTop(shown->top);
        label->setVisible(shown->visible);
        label->setFontSize(shown->points);
        ++shown;
    }
}

void Form1::setHeld(bool held)
{
    // The end of an outermost drill calls this whether or not it was held; observers hear only of
    // a real change.
    if (held == m_held)
        return;
    m_held = held;
    tellHeldChanged();
}

void Form1::tellHeldChanged()
{
    for (FormObserver* observer : m_observers)
        observer->heldChanged();
}

void Form1::cue()
{
    if (Check2.value() == 0)
        m_platform.beep();
}

void Form1::waitPace()
{
    // Read afresh at each wait, so a new pace takes effect from the next step. Observers get the
    // length before the wait begins.
    const std::int32_t ms = paceMilliseconds(Combo1.text());
    for (FormObserver* observer : m_observers)
        observer->waitStarting(ms);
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
    // With largest 5, a draw of 0.5 gives 0.5 × 5 + 1 = 3.5, cut to 3; a second draw of 0.3 is
    // below 0.4 and makes it −3.
    Coefficient = drawInt(largest, 1);
    Coefficient = signedByDraw(Coefficient, 0.4f);
    Label2[0].append(wholeConstantTerm(Coefficient));
    m_question.showFormula(Formula{Proportion::Direct, ShownNumber::whole(Coefficient)});
}

void Form1::drawUnitFractionFormula()
{
    // This constant is kept in FractionSign and Denominator, so no whole constant from an earlier
    // question may linger here.
    Coefficient = 0;
    Label2[0].setCaption("ｙ = ");
    Label2[1].show();
    Label2[2].show();
    // The sign is drawn before the denominator, the reverse of drawWholeFormula; swapping the two
    // would change what a seed shows.
    FractionSign = signedByDraw(1, 0.4f);
    writeUnitFractionFormula(Label2, FractionSign < 0, FractionPlaces.questionUnitFraction);
    // Gives 2 to 5: a draw of 0.9 makes 0.9 × 4 + 2 = 5.6, cut to 5.
    Denominator = drawInt(4, 2);
    Label2[2].setCaption(ToFullWidth(Denominator));
    m_question.showFormula(Formula{Proportion::Direct, {FractionSign < 0, 1, Denominator}});
}

void Form1::drawInverseTableFormula()
{
    TableRow = drawInt(7);
    // Column 0 of a row serves as the size of its constant, and the row drawn runs from 0 to 6.
    // TableRow is kept for drawTableX and writeInverseValueAnswer.
    Coefficient = XTable[int(TableRow)][0];
    Coefficient = signedByDraw(Coefficient, 0.4f);
    writeInverseQuestionFormula();
}

void Form1::writeInverseQuestionFormula()
{
    Label2[0].setCaption("ｙ = ");
    Label2[1].show();
    Label2[2].show();
    Label2[2].setCaption("χ");
    m_question.showFormula(writeInverseFormula(Label2, Coefficient, FractionPlaces.questionInverse));
}

void Form1::drawTableX()
{
    // Starting at 1 skips column 0, which holds the constant. The row must have been drawn
    // already, as the next line reads it.
    TableColumn = static_cast<std::int16_t>(drawInt(6, 1));
    XValue = XTable[int(TableRow)][TableColumn];
}

void Form1::writeInverseValueAnswer()
{
    // The product gives only the sign: x = −2 with a constant of 6 makes −12, so the answer is
    // negative, while two negatives make it positive. XValue must already have the sign the prompt
    // showed.
    m_question.showAnswer(writeTableValueAnswer(Label4, YTable[int(TableRow)][TableColumn], XValue * Coefficient < 0));
}

void Form1::signXAndWritePrompt()
{
    // A draw is spent even when x is 0. Times −1 that gives −0.0, which does not compare below 0
    // and so counts as unsigned.
    XValue = signedByDraw(XValue, 0.4f);
    writeGivenPrompt(Label3, Prompt::Value, XValue);
    m_question.ask(Prompt::Value, ShownNumber::whole(XValue));
}

void Form1::eraseAnswer()
{
    // The panel and the record are cleared together, so that question() does not report an answer
    // the panel no longer shows.
    clearAnswer(Label4);
    m_question.clearAnswer();
}


void Form1::writePrompt(Prompt prompt)
{
    Label3.setCaption(promptWords(prompt).panel);
    m_question.ask(prompt);
}

void Form1::countDownWithPrompts(Prompt prompt, const std::array<const char*, 3>& dots)
{
    for (const char* dot : dots) {
        cue();
        // The whole caption is rewritten for each entry, so the entries replace one another rather
        // than pile up, unlike the appended dots of countDownWithDots.
        Label3.setCaption(promptWords(prompt).panel + std::string(dot));
        m_question.ask(prompt);
        waitPace();
    }
}

void Form1::countDownWithDots(ui::Label& line)
{
    // The first cue and wait belong to the line as the caller left it, so with the two dots that
    // follow there are three of each.
    cue();
    waitPace();
    countDownLastTwoDots(line);
}

void Form1::countDownLastTwoDots(ui::Label& line)
{
    // Here the dot appears before its cue, whereas countDownWithPrompts sounds the cue first.
    line.append("・");
    cue();
    waitPace();
    line.append("・");
    cue();
    waitPace();
}

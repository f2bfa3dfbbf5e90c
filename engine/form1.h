#pragma once

#include "engine/controls.h"
#include "engine/inverse_tables.h"
#include "engine/modes.h"
#include "engine/platform.h"
#include "engine/question_families.h"
#include "engine/question_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a toolkit or a tool hears from the window.
class FormObserver {
public:
    // A control's caption, place, visibility, font size, check or text has changed.
    virtual void controlChanged(const ui::Control&) {}
    // A wait of `ms` milliseconds (the pace just read) begins.
    virtual void waitStarting(int /*ms*/) {}
    // The running drill was held or goes on again (Form1::held()), or looks back at
    // the question before or returns from it (Form1::lookingBack()).
    virtual void heldChanged() {}

protected:
    ~FormObserver() = default;
};

// The drill window: the question panel, the mode buttons, pace and count, and the
// drill that Start runs in it. Controls keep their designer names; arrays of controls
// are indexed from 0. A toolkit shows the controls and hands the user's actions to
// them (a click, a tick, an edited text, a closed window); while a drill runs, it does
// so only from inside the platform's processEvents or waitForEvents.
//
// The designer names, and the PascalCase members (controls, the question procedures'
// shared state and steps), are the design's own. The controls:
//   Command1  Start                      Command2  Quit
//   Combo1    pace, seconds per wait    Combo2    count of questions
//   Check1    show the answers           Check2    mute the cue
//   Option1   the mode buttons (engine/modes.h), in Label7's headings and Shape1..3's frames
//   Picture1  the question panel, holding Label2 (question), Label3 (prompt),
//             Label4 (answer), Label8 (について) and Label9 (question number)
class Form1 final : private ui::ChangeListener {
public:
    explicit Form1(Platform& platform);

    struct WindowDesign {
        const char* caption;
        int width;
        int height;
        ui::Colour back;
    };
    static constexpr WindowDesign Window{"比例と反比例　by Tarvelo", 1108, 598, 0x008000};

    // Every control, back to front: window controls first, then the panel's labels.
    const std::vector<ui::Control*>& controls() const { return m_controls; }
    // The control of a designer name ("Label2(0)", "Combo1"), or nullptr.
    ui::Control* control(std::string_view name) const;
    // The controls by what they are.
    ui::Button& startButton() { return Command1; }
    ui::Button& quitButton() { return Command2; }
    ui::ComboBox& paceBox() { return Combo1; }
    ui::ComboBox& countBox() { return Combo2; }
    ui::CheckBox& answersBox() { return Check1; }
    ui::CheckBox& muteBox() { return Check2; }
    ui::OptionButton& modeButton(int index) { return Option1.at(std::size_t(index)); } // 0 to ModeCount − 1
    const ui::Label& groupHeading(ModeGroup group) const;
    const ui::Shape& groupFrame(ModeGroup group) const;
    const ui::Shape& panel() const { return Picture1; }
    // The panel's labels. A question's and an answer's parts: 0 the formula line, 1 the
    // numerator and 2 the denominator of its fraction.
    ui::Label& questionPart(int part) { return Label2.at(std::size_t(part)); }
    ui::Label& answerPart(int part) { return Label4.at(std::size_t(part)); }
    ui::Label& promptLabel() { return Label3; }
    ui::Label& aboutLabel() { return Label8; } // について
    ui::Label& questionNumberLabel() { return Label9; }
    // A tooltip of the mode catalogue's, on one of the window's controls.
    struct ModeTooltip {
        const ui::Control* control;
        const char* text;
    };
    // What the pointer shows on each group's heading and frame (the group's meaning) and
    // on each mode button (its family's), as both toolkits show it.
    std::vector<ModeTooltip> modeTooltips() const;
    // The keyboard's order through the controls; the first has the focus at start.
    const std::vector<ui::Control*>& tabOrder() const { return m_tabOrder; }
    // The visible caption that names each text box: the pace box's and the count box's.
    struct BoxCaption {
        const ui::Label* caption;
        const ui::ComboBox* box;
    };
    std::array<BoxCaption, 2> boxCaptions() const { return {{{&Label5, &Combo1}, {&Label6, &Combo2}}}; }

    void addObserver(FormObserver& observer) { m_observers.push_back(&observer); }
    void removeObserver(FormObserver& observer);

    // The user closes the window: the program ends, a running drill included.
    void closeWindow();

    // The seed of the next drill that Start runs (not one nested in a wait): its draws
    // come from the engine's generator seeded so.
    void seedNextDrill(std::uint32_t seed) { m_nextDrillSeed = seed; }
    // The seed the next drill will start from, when set, or else the one the last drill
    // started from: what names a drill so that it can be shown again.
    std::optional<std::uint32_t> drillSeed() const { return m_nextDrillSeed ? m_nextDrillSeed : m_lastDrillSeed; }
    // Runs the last drill again from its seed, with the window's settings as they stand;
    // only between drills, and only when the last drill's seed is known.
    void repeatDrill();
    // The seed of the drill that a shared link or a printed sheet hands out: the next
    // drill's, or else the last drill's, or else one drawn now; the next drill here starts
    // from it too, so the class and what it was handed run the same drill. None where the
    // draws are scripted.
    std::optional<std::uint32_t> seedToHandOut();
    // The mode whose button is checked, in the order Start looks for it; null when none is.
    const DrillMode* selectedMode() const;

    // What the question panel asks now, as the question procedures wrote it.
    const QuestionRecord& question() const { return m_question; }

    // The drill loop's counter, for tools that report where a drill stands.
    double questionNo() const { return QuestionNo; }
    // How many drills are running: 0 when idle, more than 1 while Start pressed in a
    // wait runs a drill nested inside it.
    int drillDepth() const { return m_drillDepth; }

    // The teacher's remote, for the drill that runs (the innermost of nested ones); outside
    // a drill both do nothing. stepDrill ends the current wait at once, so that the next
    // step shows; a held drill stays held there. toggleHold stops the wait's clock
    // and holds the panel as it stands, or lets the clock go on with what was left.
    void stepDrill();
    void toggleHold();
    bool held() const { return m_held; }
    // The remote's back key: shows the drill's question before the one that runs as the
    // panel showed it at its last step (with its answer, when answers show), and holds,
    // so that it stays up. While the drill looks back, stepDrill and toggleHold only
    // return to where it stood, the panel, the question record and the wait as they were:
    // a running wait goes on with what was left, a held one stays held. At a drill's first
    // question, while looking back already, and outside a drill it does nothing. Observers
    // hear heldChanged when it looks back and when it returns.
    void stepBack();
    bool lookingBack() const { return m_lookBack.has_value(); }
    // The sign that the front ends show while a drill is held: over the window's
    // banner, outside the panel, so that the panel shows what it showed.
    struct SignDesign {
        const char* caption;
        ui::Rect place;
        ui::Colour back;
        ui::Colour text;
        double points;
        ui::Rect touchCell; // laid out for touch: over the title's cell
    };
    static constexpr SignDesign HeldSign{"一時停止", {456, 20, 196, 48}, 0xFFFFFF, 0xFF0000, 24, {0, 0, 4, 1}};

    // The window laid out again for touch, where the designed window would leave taps
    // and type too small (a viewport taller than wide, a phone held sideways): the panel
    // as designed across the top, `margin` design pixels from the window's edges, and
    // below it a grid of `columns` across the window and `rows` that share the height
    // left. Each of the window's controls has a cell of it, in columns and rows; the last
    // row is left to the page's own buttons (the web edition's full screen, share, print).
    struct TouchGrid {
        int columns;
        int rows;
        int margin;
    };
    static constexpr TouchGrid Touch{12, 10, 16};
    struct TouchPlace {
        const ui::Control* control;
        ui::Rect cell;
    };
    // Every control's cell but the panel's and its labels'; the mode buttons' are the
    // catalogue's (engine/modes.h).
    std::vector<TouchPlace> touchPlaces() const;

    // Start pressed while this many drills run does nothing. Every nested drill keeps
    // the frames of a whole drill and of the toolkit's event delivery on the stack; the
    // bound keeps a learner who mashes Start well inside a 1 MiB stack.
    static constexpr int MaxDrillDepth = 16;

private:
    // The families' set-ups and procedures are the window's own.
    friend const QuestionFamily& questionFamily(ModeFamily family);

    void controlChanged(const ui::Control& control) override;
    void setTabOrder();

    void Command1_Click();
    void Command2_Click();
    void Wait(std::int32_t ms);
    void setHeld(bool held);
    void tellHeldChanged();

    // What the panel shows: its labels as they stand and the record of what they ask.
    struct PanelState {
        struct LabelState {
            std::string caption;
            int left;
            int top;
            bool visible;
            double points;
        };
        std::vector<LabelState> labels; // in the order of panelLabels()
        QuestionRecord question;
    };
    std::array<ui::Label*, 9> panelLabels();
    PanelState panelState();
    void showPanelState(const PanelState& state);
    // Where the drill stood when it looked back.
    struct LookBack {
        PanelState stood;
        bool held;
    };
    void returnFromLookBack();

    // The recurring steps of every question.
    void cue();
    void waitPace();
    bool answerStep() const;
    // Writes the words of `prompt` into Label3 and records it as asked.
    void writePrompt(Prompt prompt);
    // The words of `prompt` on Label3 with each of `dots` in turn, each with its cue before
    // and its wait after.
    void countDownWithPrompts(Prompt prompt, const std::array<const char*, 3>& dots);
    // cue, wait, then two more dots on `line`, each with its cue and wait.
    void countDownWithDots(ui::Label& line);
    // The last two dots of a countdown on `line`, each with its cue and wait.
    void countDownLastTwoDots(ui::Label& line);
    // Writes the formula of a whole constant from ±1 to ±largest, drawn into Coefficient
    // (magnitude, then sign: negative for r < 0.4), with no fraction labels.
    void drawWholeFormula(int largest);
    // Draws the unit fraction ±1/n of a value question, n from 2 to 5, into
    // FractionSign and Denominator, and writes its formula.
    void drawUnitFractionFormula();
    // Draws the row of an inverse value question into TableRow and its signed constant
    // into Coefficient, and writes its formula.
    void drawInverseTableFormula();
    // Writes the inverse formula of Coefficient on the question line: |a| over χ.
    void writeInverseQuestionFormula();
    // Draws TableColumn, from 1 to 6, and takes XValue from the table at TableRow.
    void drawTableX();
    // Writes the y of the table at TableRow and TableColumn as the answer, negative when
    // XValue and Coefficient differ in sign.
    void writeInverseValueAnswer();
    // Makes XValue negative for a draw r < 0.4 (a 0 stays unsigned) and writes the value
    // question's prompt for it into Label3.
    void signXAndWritePrompt();
    // Empties the answer line and hides its fraction (clearAnswer), and the record's answer.
    void eraseAnswer();
    // Writes the pair (x, y) of an equation question on its line.
    void writePairQuestion(double x, double y);
    // A new draw r in [0, 1).
    float drawR() { return m_platform.randomDraw(); }
    // Int(r·k + m) of a new draw, computed in double so that it always lies in m to m+k−1.
    double drawInt(int k, int m = 0) { return static_cast<double>(static_cast<long long>(double(drawR()) * k + m)); }
    // v × −1 for a draw r < limit, else v.
    double signedByDraw(double v, float limit) { return drawR() < limit ? v * -1 : v; }

    // Constant questions.
    void AskProportionConstant();
    void AskInverseConstant();
    // Equation questions.
    void AskProportionEquation();
    void AskInverseEquation();
    // Value questions, a new formula each time.
    void AskProportionValueR();
    void AskInverseValueR();
    // Value questions over the formula of the drill's first question.
    void AskProportionValueF();
    void AskInverseValueF();

    Platform& m_platform;
    std::vector<FormObserver*> m_observers;
    std::vector<ui::Control*> m_controls;
    std::vector<ui::Control*> m_tabOrder;
    int m_drillDepth = 0;
    bool m_held = false;
    bool m_stepAsked = false; // stepDrill since the running wait last looked
    QuestionRecord m_question;
    // The innermost drill's question before the one that runs, as it stood at its last step.
    std::optional<PanelState> m_previousQuestion;
    std::optional<LookBack> m_lookBack;
    std::optional<std::uint32_t> m_nextDrillSeed;
    std::optional<std::uint32_t> m_lastDrillSeed;

    // The window's controls, created back to front.
    ui::Shape Shape2;
    ui::Shape Shape3;
    ui::Shape Shape1;
    ui::Label Label1;
    ui::Button Command2;
    ui::Shape Picture1;
    std::array<ui::Label, 3> Label7;
    std::array<ui::OptionButton, ModeCount> Option1;
    ui::Button Command1;
    ui::CheckBox Check1;
    ui::CheckBox Check2;
    ui::Label Label5;
    ui::Label Label6;
    ui::ComboBox Combo1;
    ui::ComboBox Combo2;
    // The question panel's labels, back to front, so that each numerator and
    // denominator lies in front of the line whose bar it stands over.
    ui::Label Label3;
    std::array<ui::Label, 3> Label2; // question: formula line, numerator, denominator
    ui::Label Label8;
    ui::Label Label9;
    std::array<ui::Label, 3> Label4; // answer: formula line, numerator, denominator

    // State shared by the question procedures; it lasts as long as the window.
    double Coefficient = 0;
    double FractionSign = 0;
    double Denominator = 0;
    double QuestionNo = 0;
    double XValue = 0;
    std::int16_t PreviousX = 0;
    double TableRow = 0;
    std::int16_t TableColumn = 0;
};

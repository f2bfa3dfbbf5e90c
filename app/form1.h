#pragma once

#include "display/panel_writers.h"
#include "inverse_tables.h"
#include "platform.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The drill window: the question panel, the mode buttons, pace and count, and the
// drill that Start runs in it. Controls keep their designer names; arrays of
// controls are indexed from 0.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Platform& platform, QWidget* parent = nullptr);

    // The drill loop's counter, for tools that report where a drill stands.
    double questionNo() const { return QuestionNo; }
    // How many drills are running: 0 when idle, more than 1 while Start pressed in a
    // pause runs a drill nested inside it.
    int drillDepth() const { return m_drillDepth; }

    // Start pressed while this many drills run does nothing. Every nested drill keeps
    // the frames of a whole drill and of Qt's event delivery on the stack; the bound
    // keeps a learner who mashes Start well inside a 1 MiB stack.
    static constexpr int MaxDrillDepth = 16;

    QLabel* Label1 = nullptr;
    QPushButton* Command2 = nullptr;
    QWidget* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    std::array<QLabel*, 3> Label7{};
    std::array<QRadioButton*, 11> Option1{};
    QPushButton* Command1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo2 = nullptr;

    // The question panel's labels.
    PanelLabel* Label9 = nullptr;
    LabelTriple Label2{}; // question: formula line, numerator, denominator
    PanelLabel* Label8 = nullptr;
    PanelLabel* Label3 = nullptr;
    LabelTriple Label4{}; // answer: formula line, numerator, denominator

signals:
    // A pause is about to wait `ms` milliseconds (the pace just read).
    void pauseStarting(int ms);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Side;
    struct Mode;
    static const std::array<Mode, 11>& modes();

    void createControls();
    void createPanelLabels();
    // Gives every control its designer name as its object name: "Label2(0)", "Command1".
    void nameControls();
    void setTabOrder();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void runTurn(const Mode& mode);
    void Wait(std::int32_t ms);

    // The recurring steps of every question.
    void cue();
    void pause();
    bool answerStep() const;
    // Each prompt in turn on Label3, each with its cue before and its pause after.
    void countDownWithPrompts(const std::array<QString, 3>& prompts);
    // cue, pause, then two more dots on `line`, each with its cue and pause.
    void countDownWithDots(PanelLabel* line);
    // The last two dots of a countdown on `line`, each with its cue and pause.
    void countDownLastTwoDots(PanelLabel* line);
    // Completes "ｙ =" into the formula of a whole constant from ±1 to ±largest, drawn
    // into Coefficient (magnitude, then sign: negative for r < 0.4).
    void drawWholeFormula(int largest);
    // Makes XValue negative for a draw r < 0.4 (a 0 stays unsigned) and writes the value
    // question's prompt for it into Label3.
    void signXAndWritePrompt();
    // A new draw r in [0, 1).
    float drawR() { return m_platform.randomDraw(); }
    // Int(r·k + m) of a new draw, computed in double so that it always lies in m to m+k−1.
    double drawInt(int k, int m = 0) { return static_cast<double>(static_cast<long long>(double(drawR()) * k + m)); }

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
    int m_drillDepth = 0;

    // State shared by the question procedures; it lasts as long as the window.
    double Coefficient = 0;
    double FractionSign = 0;
    double Denominator = 0;
    double QuestionNo = 0;
    double XValue = 0;
    std::int16_t PreviousX = 0;
    double XTable[InverseTableSize][InverseTableSize] = {};
    double YTable[InverseTableSize][InverseTableSize] = {};
    double TableRow = 0;
    std::int16_t TableColumn = 0;
};

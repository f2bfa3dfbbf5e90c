/*
 * Builds the drill window and runs its drills. The constructor creates the controls and the
 * panel's labels, names them, orders their tab stops and fills the member tables. Start looks up
 * the checked mode button in the table of modes, applies that mode's set-up, then takes one turn
 * per question, and each turn calls a question procedure that paces itself with cue and pause.
 * Pauses deliver events through the platform, so clicks are handled in the middle of a drill, and
 * Start pressed then runs another drill inside the first on the same labels and members.
 */
#include "form1.h"

#include "display/full_width.h"
#include "number_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <algorithm>

namespace {

using Sizing = PanelLabel::Sizing;
using Background = PanelLabel::Background;

const QColor panelColour(0xFF, 0xFF, 0x80);
const QColor black(0x00, 0x00, 0x00);
const QColor red(0xFF, 0x00, 0x00);
const QColor blue(0x00, 0x00, 0xFF);

// Colours set in full, so that no style or desktop theme puts its own in their place.
void paint(QWidget* widget, const char* back, const char* text)
{
    QPalette colours = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Button})
        colours.setColor(role, QColor::fromString(QLatin1String(back)));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
        colours.setColor(role, QColor::fromString(QLatin1String(text)));
    // Base and Text are the roles styles commonly use for a check box's or radio button's
    // indicator and its mark, so they are fixed as well.
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

void paintButton(QPushButton* button, const char* back)
{
    // arg replaces every %1, so the face and the outset border share one colour and the style
    // shades the border from it.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 2px outset %1; }"
                                         " QPushButton:pressed { border-style: inset; }")
                              .arg(QLatin1String(back)));
}

QFrame* filledRectangle(QWidget* parent, const QRect& place, const char* fill, const char* border)
{
    auto* shape = new QFrame(parent);
    shape->setGeometry(place);
    shape->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid %2; }")
                             .arg(QLatin1String(fill), QLatin1String(border)));
    return shape;
}

// A label that grows from its corner to fit its text.
void placeAutoSized(QLabel* label, QPoint corner)
{
    // The size hint depends on the font and text of this moment, so both must be set before the
    // call; a later change of text does not resize the label.
    label->move(corner);
    label->resize(label->sizeHint());
}

} // namespace

// A side whose ask is null does not exist: modes of one kind leave their second side as {}, and
// runTurn tests for that.
struct Form1::Side {
    void (*setUp)(Form1&); // the panel set-up for this side's turn, if any
    void (Form1::*ask)();
};

// button is an index into Option1. The first side always needs its ask, since runTurn calls it
// without a test.
struct Form1::Mode {
    int button;
    void (*setUp)(Form1&); // applied once, before the first turn
    Side first;
    Side second; // mixed modes only: a draw r < 0.5 takes the first side, any other the second
};

Form1::Form1(Platform& platform, QWidget* parent)
    : QWidget(parent)
    , m_platform(platform)
{
    // The order matters: the panel labels are children of Picture1, and naming and tab order use
    // the pointers that the two create steps fill.
    createControls();
    createPanelLabels();
    nameControls();
    setTabOrder();
    Form_Load();
}

void Form1::createControls()
{
    setWindowTitle(QStringLiteral("比例と反比例　by Tarvelo"));
    resize(1108, 598);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
    setPalette(colours);
    setAutoFillBackground(true);

    // Created back to front: the rectangles lie behind everything else.
    Shape2 = filledRectangle(this, {24, 488, 209, 97}, "#80FFFF", "#C0FFFF");
    Shape3 = filledRectangle(this, {248, 488, 209, 97}, "#80FFFF", "#C0FFFF");
    Shape1 = filledRectangle(this, {480, 488, 201, 97}, "#80FFFF", "#00FFFF");

    Label1 = new QLabel(QStringLiteral("ソラミナ"), this);
    Label1->setFont(designFont(36));
    paint(Label1, "#00FF00", "#004000");
    placeAutoSized(Label1, {16, 16});

    Command2 = new QPushButton(QStringLiteral("終了"), this);
    Command2->setGeometry(1008, 16, 73, 49);
    Command2->setFont(designFont(12));
    paintButton(Command2, "#80FFFF");
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(16, 80, 1073, 385);
    Picture1->setFont(designFont(150));
    QPalette panel = Picture1->palette();
    panel.setColor(QPalette::Window, panelColour);
    Picture1->setPalette(panel);
    Picture1->setAutoFillBackground(true);
    // A plain QWidget takes no keyboard focus by default; the panel needs a policy to be the first
    // tab stop and to hold the opening focus.
    Picture1->setFocusPolicy(Qt::StrongFocus);

    const struct {
        int index;
        const char* caption;
        QRect place;
    } headings[] = {
        {1, "比例", {32, 496, 65, 25}},
        {2, "反比例", {256, 496, 65, 25}},
        {0, "比例と反比例", {488, 496, 129, 33}},
    };
    for (const auto& heading : headings) {
        auto* label = new QLabel(QString::fromUtf8(heading.caption), this);
        label->setGeometry(heading.place);
        label->setFont(designFont(14.25, true));
        paint(label, "#80FFFF", "#0000FF");
        Label7[heading.index] = label;
    }

    // Rows follow the places on screen, while index is the position in Option1 that modes() refers
    // to. The button at the left of the second row is therefore 9, not 2.
    const struct {
        int index;
        const char* caption;
        QRect place;
    } modeButtons[] = {
        {0, "比例定数", {48, 520, 97, 33}},   {1, "式", {144, 520, 49, 33}},
        {9, "ｙの値f", {48, 552, 89, 33}},    {2, "ｙの値R", {144, 552, 73, 33}},
        {3, "比例定数", {272, 520, 97, 33}},  {4, "式", {368, 520, 41, 33}},
        {10, "ｙの値f", {272, 552, 89, 33}},  {5, "ｙの値R", {368, 552, 73, 33}},
        {6, "比例定数", {488, 520, 97, 33}},  {7, "式", {592, 520, 73, 33}},
        {8, "ｙの値R", {592, 552, 73, 33}},
    };
    for (const auto& mode : modeButtons) {
        auto* button = new QRadioButton(QString::fromUtf8(mode.caption), this);
        button->setGeometry(mode.place);
        button->setFont(designFont(12));
        paint(button, "#80FFFF", "black");
        Option1[mode.index] = button;
    }
    // The group of mode buttons is one tab stop, entered at its checked button.
    for (QRadioButton* button : Option1) {
        button->setFocusPolicy(Qt::ClickFocus);
        // Exactly the checked button keeps Tab focus: the one switched off falls back to
        // ClickFocus as the new one gains StrongFocus.
        connect(button, &QRadioButton::toggled, button,
                [button](bool checked) { button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
    }
    // Checked only after the handlers are connected, so that toggled also gives this first button
    // its tab stop.
    Option1[0]->setChecked(true);

    Command1 = new QPushButton(QStringLiteral("スタート"), this);
    Command1->setGeometry(728, 488, 121, 97);
    Command1->setFont(designFont(18));
    paintButton(Command1, "#FF8000");
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    Check1 = new QCheckBox(QStringLiteral("答えあり"), this);
    Check1->setGeometry(864, 520, 89, 17);
    Check2 = new QCheckBox(QStringLiteral("音なし"), this);
    Check2->setGeometry(864, 552, 81, 15);
    for (QCheckBox* box : {Check1, Check2}) {
        box->setFont(designFont(12));
        paint(box, "#008000", "#FFFFFF");
    }

    Label5 = new QLabel(QStringLiteral("問題が出る速さ"), this);
    Label6 = new QLabel(QStringLiteral("出題数"), this);
    for (QLabel* label : {Label5, Label6}) {
        label->setFont(designFont(12));
        paint(label, "#008000", "#FFFFFF");
    }
    placeAutoSized(Label5, {968, 488});
    placeAutoSized(Label6, {968, 552});

    Combo1 = new QComboBox(this);
    Combo1->setGeometry(1024, 512, 65, 27);
    Combo1->addItems({"0.2", "0.5", "0.7", "1.0", "1.5", "2.0", "2.5", "5.0", "10."});
    Combo2 = new QComboBox(this);
    Combo2->setGeometry(1024, 552, 65, 27);
    Combo2->addItems({"10", "15", "20", "50", "100"});
    for (QComboBox* box : {Combo1, Combo2}) {
        box->setFont(designFont(14.25));
        box->setEditable(true);
        // A typed text stays as typed: no completion from the list, no growing list.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // The edit text can be set only once the boxes are editable. It replaces the list's first
    // entry, which would otherwise stand there: the drill opens at 1 second, not 0.2, and with 10
    // questions.
    Combo1->setEditText(QStringLiteral("1"));
    Combo2->setEditText(QStringLiteral("10"));
}

void Form1::createPanelLabels()
{
    // Created back to front, so that each numerator and denominator lies in front of
    // the line whose bar it stands over.
    Label3 = new PanelLabel(Picture1, {32, 248, 573, 80}, Sizing::AutoSize, Background::Opaque, black, 60);
    Label2[0] = new PanelLabel(Picture1, {192, 48, 423, 97}, Sizing::AutoSize, Background::Opaque, black, 72);
    Label2[2] = new PanelLabel(Picture1, {408, 96, 66, 97}, Sizing::AutoSize, Background::Transparent, black, 72);
    // The numerator's fixed box is centred over the denominator: 360 + 161/2 = 440.5 against 408 +
    // 66/2 = 441. Both are transparent because their boxes overlap the formula line, whose bar
    // would be hidden by an opaque one. The answer's labels follow the same scheme at 912.5 and
    // 913.
    Label2[1] = new PanelLabel(Picture1, {360, 0, 161, 97}, Sizing::FixedBox, Background::Transparent, black, 72,
                               Qt::AlignHCenter);
    Label8 = new PanelLabel(Picture1, {616, 72, 299, 80}, Sizing::AutoSize, Background::Opaque, black, 60);
    Label9 = new PanelLabel(Picture1, {8, 8, 169, 57}, Sizing::FixedBox, Background::Opaque, blue, 36);
    Label4[0] = new PanelLabel(Picture1, {688, 232, 365, 97}, Sizing::AutoSize, Background::Opaque, red, 72);
    Label4[1] = new PanelLabel(Picture1, {832, 184, 161, 97}, Sizing::FixedBox, Background::Transparent, red, 72,
                               Qt::AlignHCenter);
    Label4[2] = new PanelLabel(Picture1, {880, 280, 66, 97}, Sizing::AutoSize, Background::Transparent, red, 72);

    // A sample question and answer for the window to open with. The question number is rewritten
    // at the start of each turn.
    Label9->setCaption(QStringLiteral("第１０問"));
    Label2[0]->setCaption(QStringLiteral("ｙ = -－χ "));
    Label2[1]->setCaption(QStringLiteral("１"));
    Label2[2]->setCaption(QStringLiteral("３"));
    Label8->setCaption(QStringLiteral("について"));
    Label3->setCaption(QStringLiteral("比例定数は　・・・"));
    Label4[0]->setCaption(QStringLiteral("ｙ =-－χ"));
    Label4[1]->setCaption(QStringLiteral("１"));
    Label4[2]->setCaption(QStringLiteral("２"));
}

void Form1::nameControls()
{
    const auto nameArray = [](const auto& controls, const char* name) {
        for (std::size_t i = 0; i < controls.size(); ++i)
            controls[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    };
    // Each entry is dereferenced below, so a control listed here must already exist.
    const std::pair<QWidget*, const char*> single[] = {
        {Label1, "Label1"}, {Command2, "Command2"}, {Picture1, "Picture1"}, {Shape1, "Shape1"},
        {Shape2, "Shape2"}, {Shape3, "Shape3"},     {Command1, "Command1"}, {Check1, "Check1"},
        {Check2, "Check2"}, {Label5, "Label5"},     {Combo1, "Combo1"},     {Label6, "Label6"},
        {Combo2, "Combo2"}, {Label9, "Label9"},     {Label8, "Label8"},     {Label3, "Label3"},
    };
    for (const auto& [control, name] : single)
        control->setObjectName(QLatin1String(name));
    nameArray(Label7, "Label7");
    nameArray(Option1, "Option1");
    nameArray(Label2, "Label2");
    nameArray(Label4, "Label4");
}

void Form1::setTabOrder()
{
    // Unchecked mode buttons are passed over by Tab, so the place of the group's stop depends on
    // the mode: with Option1[0] checked it comes before Check1, with Option1[7] checked it comes
    // after Check2.
    const QWidget* order[] = {
        Picture1,   Command1,   Command2,   Combo1,     Combo2,     Option1[0], Option1[1], Option1[2], Option1[3],
        Option1[4], Check1,     Check2,     Option1[5], Option1[6], Option1[7], Option1[8], Option1[9], Option1[10],
    };
    // Each call puts one widget directly after its predecessor, so the pairs must be linked from
    // front to back. The QWidget:: is needed because this class's own setTabOrder hides the static
    // one.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    Picture1->setFocus();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Accepted first, because endProgram does not return. Ending the program here also stops a
    // drill in progress, whose loop would otherwise keep app.exec() from returning until it had
    // finished.
    event->accept();
    m_platform.endProgram();
}

void Form1::Form_Load()
{
    // The platform seeded its generator from the time of day when it was made.
    std::copy(&InverseXValues[0][0], &InverseXValues[0][0] + InverseTableSize * InverseTableSize, &XTable[0][0]);
    // Both tables are copied as one run of InverseTableSize² values, row after row. This happens
    // once per window; Start does not refill them.
    std::copy(&InverseYValues[0][0], &InverseYValues[0][0] + InverseTableSize * InverseTableSize, &YTable[0][0]);
}

namespace {

// Set-ups shared by several modes.
void showAbout(Form1& f)
{
    // Shown again explicitly, since an equation mode run earlier may have left Label8 hidden.
    f.Label8->show();
    f.Label8->setCaption(QStringLiteral("について"));
}

void inverseDenominatorTop(Form1& f)
{
    // 15 above the top of 96 that Start restores before each drill.
    f.Label2[2]->setTop(81);
}

void inverseDenominatorTopThenAbout(Form1& f)
{
    inverseDenominatorTop(f);
    showAbout(f);
}

} // namespace

// The table is built on the first call and then shared. It lives in a member function because the
// question procedures it points to are private.
const std::array<Form1::Mode, 11>& Form1::modes()
{
    // In the order Start looks for the selected button.
    static const std::array<Mode, 11> table{{
        {0, showAbout, {nullptr, &Form1::AskProportionConstant}, {}},
        {3,
         [](Form1& f) {
             f.Label8->show();
             inverseDenominatorTop(f);
             f.Label8->setCaption(QStringLiteral("について"));
         },
         {nullptr, &Form1::AskInverseConstant},
         {}},
        {6, showAbout, {nullptr, &Form1::AskProportionConstant}, {inverseDenominatorTop, &Form1::AskInverseConstant}},
        {1,
         [](Form1& f) {
             f.Label3->setCaption(QStringLiteral("【比例】"));
             f.Label8->hide();
             f.Label2[0]->setFontSize(60);
             f.Label2[1]->hide();
             f.Label2[2]->hide();
         },
         {nullptr, &Form1::AskProportionEquation},
         {}},
        {4,
         [](Form1& f) {
             f.Label3->setCaption(QStringLiteral("【反比例】"));
             f.Label8->hide();
             f.Label2[0]->setFontSize(60);
             // The answer's denominator moves up by the same 15 as the question's: 280 to 265
             // here, 96 to 81 there.
             f.Label4[2]->setTop(265);
             f.Label2[1]->hide();
             f.Label2[2]->hide();
             inverseDenominatorTop(f);
         },
         {nullptr, &Form1::AskInverseEquation},
         {}},
        {7,
         [](Form1& f) {
             // Only what both kinds share is set once; the heading and the answer's denominator
             // belong to the sides.
             f.Label8->hide();
             f.Label2[0]->setFontSize(60);
             f.Label2[1]->hide();
             f.Label2[2]->hide();
         },
         {[](Form1& f) {
              f.Label3->setCaption(QStringLiteral("【比例】"));
              // Each side sets this top itself, since the turn before may have been of the other
              // kind and left its own value.
              f.Label4[2]->setTop(280);
          },
          &Form1::AskProportionEquation},
         {[](Form1& f) {
              f.Label3->setCaption(QStringLiteral("【反比例】"));
              f.Label4[2]->setTop(265);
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
    // Start can arrive here from inside a pause of a running drill, so this is a bound on
    // recursion.
    if (m_drillDepth >= MaxDrillDepth)
        return;
    ++m_drillDepth;
    // Lowers the depth on every way out, including the return when no mode is selected.
    const auto leave = qScopeGuard([this] { --m_drillDepth; });

    // Undoes what an earlier mode's set-up changed, so it must come before this mode's own set-up.
    Label2[0]->setFontSize(72);
    Label4[2]->setTop(280);
    Label2[2]->setTop(96);

    const auto& table = modes();
    const auto selected = std::find_if(table.begin(), table.end(),
                                       [this](const Mode& mode) { return Option1[mode.button]->isChecked(); });
    if (selected == table.end())
        return;
    // Called without a null test: every row of the table must supply a set-up, unlike a side,
    // which may leave it null.
    selected->setUp(*this);

    // Read once, so editing the box affects the next drill only. Zero, a negative number or text
    // without a number asks nothing; 2.5 asks two questions.
    const double count = questionCount(Combo2->currentText());
    // The counter is a member shared with nested drills. If two drills of 10 overlap, the inner
    // one leaves it at 11, the outer one finishes its current turn, steps to 12 and ends; an outer
    // drill of 20 would go on with question 12.
    for (QuestionNo = 1; QuestionNo <= count; QuestionNo = QuestionNo + 1) {
        Label9->setCaption(u'第' + ToFullWidth(QuestionNo) + u'問');
        runTurn(*selected);
    }
}

void Form1::runTurn(const Mode& mode)
{
    const bool mixed = mode.second.ask != nullptr;
    // The draw is made only in mixed modes, so the others use up no random number here.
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
    // The deadline is unsigned and may wrap: from tick 4294967290, a pause of 20 ms ends at tick
    // 14. Time is therefore compared through ticksSince, not by comparing ticks directly.
    const std::uint32_t t0 = m_platform.tickCount();
    std::uint32_t t = t0;
    // Waiting can end early when an event arrives, hence the loop. The tick is read before events
    // are handled, so the pass that first sees the deadline still delivers pending input. A nested
    // drill runs entirely inside processEvents, and this pause resumes after it.
    while (ticksSince(t0, t) < ms) {
        t = m_platform.tickCount();
        m_platform.processEvents();
        m_platform.waitForEvents(t0 + static_cast<std::uint32_t>(ms));
    }
}

void Form1::cue()
{
    // The box means "no sound", so the cue plays while it is unchecked. It is read at each cue and
    // can be switched during a drill.
    if (Check2->checkState() == Qt::Unchecked)
        m_platform.beep();
}

void Form1::pause()
{
    // Read anew for each pause, so a changed pace takes effect at the next one. The signal goes
    // out before the first tick is read, and also for a pause of zero or negative length.
    const std::int32_t ms = paceMilliseconds(Combo1->currentText());
    emit pauseStarting(ms);
    Wait(ms);
}

bool Form1::answerStep() const
{
    return Check1->checkState() != Qt::Unchecked;
}

void Form1::drawWholeFormula(int largest)
{
    // With largest 9, a draw of 0.5 gives Int(0.5 × 9 + 1) = 5, and a second draw of 0.3 turns it
    // into -5. Starting from 1 keeps the constant from being 0.
    Coefficient = drawInt(largest, 1);
    if (drawR() < 0.4f)
        Coefficient = Coefficient * -1;
    Label2[0]->append(wholeConstantTerm(Coefficient));
}

void Form1::signXAndWritePrompt()
{
    // The caller must have put the magnitude in XValue first; the draw is used up even when that
    // is 0.
    if (drawR() < 0.4f)
        XValue = XValue * -1;
    writeValuePrompt(Label3, XValue);
}

void Form1::countDownWithPrompts(const std::array<QString, 3>& prompts)
{
    for (const QString& prompt : prompts) {
        cue();
        Label3->setCaption(prompt);
        pause();
    }
}

void Form1::countDownWithDots(PanelLabel* line)
{
    // This first beat belongs to what the caller has already written on the line. With the two
    // dots it makes three cues and three pauses, as many as countDownWithPrompts gives.
    cue();
    pause();
    countDownLastTwoDots(line);
}

void Form1::countDownLastTwoDots(PanelLabel* line)
{
    // Here the dot is written before its cue, whereas a prompt is written after its cue.
    line->append(QStringLiteral("・"));
    cue();
    pause();
    line->append(QStringLiteral("・"));
    cue();
    pause();
}

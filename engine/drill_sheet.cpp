#include "engine/drill_sheet.h"

#include "engine/display/full_width.h"
#include "engine/display/panel_writers.h"
#include "engine/form1.h"
#include "engine/json_text.h"
#include "engine/question_families.h"
#include "engine/random_draws.h"
#include "engine/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The drill's surroundings on a sheet: no events, no sound, time that jumps to each
// deadline, and the engine's draws from the seed that the drill starts from.
class SheetPlatform final : public Platform {
public:
    std::uint32_t tickCount() override { return m_now; }
    void processEvents() override {}
    void waitForEvents(std::uint32_t deadline) override
    {
        if (ticksSince(m_now, deadline) > 0)
            m_now = deadline;
    }
    void beep() override {}
    [[noreturn]] void endProgram() override { std::abort(); } // nothing on a sheet ends the program
    float randomDraw() override { return m_draws.next(); }
    void seedDraws(std::uint32_t seed) override { m_draws = RandomDraws(seed); }

private:
    std::uint32_t m_now = 0;
    RandomDraws m_draws{0};
};

// Keeps each question's record as it last stood: with its answer, which shows before
// the question's last wait.
class QuestionCollector final : public FormObserver {
public:
    explicit QuestionCollector(const Form1& form)
        : m_form(form)
    {
    }
    std::vector<QuestionRecord> questions;

private:
    void waitStarting(int) override
    {
        const QuestionRecord& now = m_form.question();
        if (questions.empty() || questions.back().number != now.number)
            questions.push_back(now);
        else
            questions.back() = now;
    }
    const Form1& m_form;
};

double valueOf(const ShownNumber& n)
{
    return (n.negative ? -n.numerator : n.numerator) / n.denominator;
}

// A true minus, not the panel's hyphen: before a fraction with a space of its own, so that
// it never reads as part of the bar.
std::string minus(bool negative, bool beforeFraction)
{
    if (!negative)
        return "";
    return beforeFraction ? sheetMinus + std::string(" ") : sheetMinus;
}

// The panel's text with each of its hyphens, the signs of its numbers, a true minus.
std::string withTrueMinus(std::string text)
{
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at))
        text.replace(at, 1, sheetMinus);
    return text;
}

// A formula as the panel writes it after `lead` (ｙ = on a question, ｙ= on an equation's
// answer): a whole constant's ｙ = ３χ, a unit fraction's 1 over n before χ, and an
// inverse formula's |a| over χ.
SheetLine formulaLine(const Formula& f, const std::string& lead)
{
    const ShownNumber& a = f.constant;
    if (f.proportion == Proportion::Inverse)
        return {lead + minus(a.negative, true), ToFullWidth(a.numerator), "χ", ""};
    if (a.denominator != 1)
        return {lead + minus(a.negative, true), "1", ToFullWidth(a.denominator), "χ"};
    return {"ｙ =" + withTrueMinus(wholeConstantTerm(valueOf(a))), std::nullopt, "", ""};
}

// A constant or a value as the answer line writes it, after its prompt's lead (ｙ = for a
// value); a constant's unit fraction with the narrow 1 that the question shows.
SheetLine numberLine(const ShownNumber& n, Prompt prompt)
{
    const PromptWords& words = promptWords(prompt);
    const std::string lead = words.answerLead + minus(n.negative && n.numerator != 0, n.denominator != 1);
    if (n.denominator == 1)
        return {lead + ToFullWidth(n.numerator), std::nullopt, "", ""};
    return {lead, words.wholeNumerators ? ToFullWidth(n.numerator) : "1", ToFullWidth(n.denominator), ""};
}

std::string promptText(const QuestionRecord& r)
{
    const PromptWords& words = promptWords(r.prompt);
    if (!*words.given)
        return words.panel;
    return r.given ? withTrueMinus(givenPromptText(r.prompt, valueOf(*r.given))) : "";
}

const std::string& settingName(const char* name)
{
    return findSetting(name)->presets.japanese;
}

// A JSON array of `texts`.
template<typename Texts>
JsonArray textsJson(const Texts& texts)
{
    JsonArray array;
    for (const auto& text : texts)
        array.add(text);
    return array;
}

JsonObject lineJson(const SheetLine& line)
{
    JsonObject json;
    json.add("before", line.before)
        .add("numerator", line.numerator)
        .add("denominator", line.denominator)
        .add("after", line.after);
    return json;
}

} // namespace

SheetQuestion sheetQuestion(const QuestionRecord& r)
{
    SheetQuestion q;
    q.number = "第" + ToFullWidth(r.number) + "問";
    if (r.formula) {
        q.question = formulaLine(*r.formula, "ｙ = ");
        q.question.after += " について";
    } else if (r.pairX && r.pairY) {
        q.question.before = withTrueMinus(pairQuestionText(valueOf(*r.pairX), valueOf(*r.pairY)));
    }
    q.prompt = promptText(r);
    if (r.answerNumber)
        q.answer = numberLine(*r.answerNumber, r.prompt);
    else if (r.answerFormula)
        q.answer = formulaLine(*r.answerFormula, "ｙ= ");
    return q;
}

DrillSheet drillSheet(int mode, const std::string& count, std::uint32_t seed)
{
    SheetPlatform platform;
    Form1 form(platform);
    form.modeButton(mode).select();
    form.countBox().setText(count);
    form.answersBox().setValue(1);
    form.muteBox().setValue(1);
    form.seedNextDrill(seed);
    QuestionCollector collector(form);
    form.addObserver(collector);
    form.startButton().click();
    form.removeObserver(collector);

    DrillSheet sheet;
    sheet.count = int(collector.questions.size());
    const DrillMode& drill = drillMode(mode);
    const std::string counted = std::to_string(sheet.count);
    const std::string seeded = std::to_string(seed);
    sheet.title = settingName("mode") + ": " + groupText(drill.group).name + "・" + questionFamily(drill.family).name
        + "　" + settingName("count") + ": " + counted + "　" + settingName("seed") + ": " + seeded;
    sheet.linkQuery = "?mode=" + std::to_string(mode) + "&count=" + counted + "&seed=" + seeded;
    sheet.desktopOptions = "hirei --mode " + std::to_string(mode) + " --count " + counted + " --seed " + seeded;
    for (const QuestionRecord& record : collector.questions)
        sheet.questions.push_back(sheetQuestion(record));
    return sheet;
}

DrillSheet sheetToPrint(Form1& form)
{
    std::optional<std::uint32_t> seed = form.seedToHandOut();
    // Scripted draws have no seed to give: the sheet's comes from the time of day, as the
    // program's platforms draw theirs.
    if (!seed) {
        seed = RandomDraws(std::nullopt).nextSeed();
        form.seedNextDrill(*seed);
    }
    const DrillMode* mode = form.selectedMode();
    return drillSheet(mode ? mode->index : 0, form.countBox().text(), *seed);
}

std::vector<std::string> sameDrillPieces(const DrillSheet& sheet, const std::string& site)
{
    std::vector<std::string> pieces{"同じドリルを画面に出すには　", "ウェブ版: ", site + sheet.linkQuery,
                                    "　デスクトップ版: "};
    // The program's name, then each option with its value.
    std::size_t start = 0;
    while (start < sheet.desktopOptions.size()) {
        std::size_t end = sheet.desktopOptions.find(" --", start);
        end = end == std::string::npos ? sheet.desktopOptions.size() : end + 1;
        pieces.push_back(sheet.desktopOptions.substr(start, end - start));
        start = end;
    }
    return pieces;
}

std::string sameDrillText(const DrillSheet& sheet, const std::string& site)
{
    std::string text;
    for (const std::string& piece : sameDrillPieces(sheet, site))
        text += piece;
    return text;
}

std::string sheetJson(const DrillSheet& sheet, const std::string& site)
{
    JsonArray questions;
    for (const SheetQuestion& q : sheet.questions) {
        JsonObject question;
        question.add("number", q.number)
            .add("question", lineJson(q.question))
            .add("prompt", q.prompt)
            .add("answer", lineJson(q.answer));
        questions.add(question);
    }
    JsonObject json;
    json.add("title", sheet.title)
        .add("sameDrill", sameDrillText(sheet, site))
        .add("sameDrillPieces", textsJson(sameDrillPieces(sheet, site)))
        .add("pupilFields", textsJson(sheetPupilFields))
        .add("questionsHeading", sheetQuestionsHeading)
        .add("answersHeading", sheetAnswersHeading)
        .add("questions", questions);
    return json.text();
}

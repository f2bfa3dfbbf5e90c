#include "engine/question_speech.h"

#include "engine/display/full_width.h"
#include "engine/form1.h"
#include "engine/question_families.h"

namespace {

// マイナス before a number, マイナス and a blank before a letter.
std::string sign(bool negative, const std::string& before)
{
    if (!negative)
        return "";
    return before.front() == 'x' ? "マイナス " : "マイナス";
}

// 4, 5分の4, マイナス 5分の4; zero is never signed.
std::string number(const ShownNumber& n)
{
    const std::string magnitude = n.denominator == 1
                                      ? plainDecimal(n.numerator)
                                      : plainDecimal(n.denominator) + "分の" + plainDecimal(n.numerator);
    return sign(n.negative && n.numerator != 0, magnitude) + magnitude;
}

// y イコール 3x, y イコール マイナス x, y イコール 3分の1 x, y イコール マイナス x分の4.
std::string formula(const Formula& f)
{
    const ShownNumber& a = f.constant;
    std::string term;
    if (f.proportion == Proportion::Inverse)
        term = "x分の" + plainDecimal(a.numerator);
    else if (a.denominator != 1)
        term = plainDecimal(a.denominator) + "分の" + plainDecimal(a.numerator) + " x";
    else
        term = (a.numerator == 1 ? "" : plainDecimal(a.numerator)) + "x";
    return "y イコール " + sign(a.negative, term) + term;
}

void add(std::string& text, const std::string& part)
{
    if (!text.empty())
        text += "、";
    text += part;
}

} // namespace

std::string QuestionSpeech::sentence() const
{
    return answer.empty() ? question : question + "。" + answer;
}

QuestionSpeech speechOf(const QuestionRecord& r)
{
    QuestionSpeech speech;
    if (r.number == 0)
        return speech;
    std::string& q = speech.question;
    q = "第" + ToFullWidth(r.number) + "問";
    const PromptWords& words = promptWords(r.prompt);
    if (*words.spokenBefore)
        add(q, words.spokenBefore);
    if (r.formula)
        add(q, formula(*r.formula) + " について");
    if (r.pairX && r.pairY)
        add(q, "x イコール " + number(*r.pairX) + " のとき、y イコール " + number(*r.pairY));
    if (!*words.given) {
        if (*words.spoken)
            add(q, words.spoken);
    } else if (r.given) {
        add(q, words.spokenGiven + number(*r.given) + " のとき、" + words.spoken);
    }

    if (r.answerNumber)
        speech.answer = "答え、" + number(*r.answerNumber);
    else if (r.answerFormula)
        speech.answer = "答え、" + formula(*r.answerFormula);
    return speech;
}

std::string panelName(const QuestionSpeech& speech)
{
    if (speech.question.empty())
        return "問題";
    // A screen reader reads an object's name with its punctuation said (テン, マル), which
    // it leaves unsaid in what it is told: the name pauses at blanks instead.
    std::string name = speech.sentence();
    for (const std::string mark : {"、", "。"}) {
        for (std::size_t at = name.find(mark); at != std::string::npos; at = name.find(mark, at))
            name.replace(at, mark.size(), " ");
    }
    return name;
}

std::string spokenLetters(std::string text)
{
    static const std::string chi = "χ";
    for (std::size_t at = text.find(chi); at != std::string::npos; at = text.find(chi, at + 1))
        text.replace(at, chi.size(), "x");
    return text;
}

std::string holdAnnouncement(bool held)
{
    return held ? Form1::HeldSign.caption : "再開";
}

std::string announcement(const QuestionSpeech& before, const QuestionSpeech& now)
{
    if (now.question != before.question)
        return now.sentence();
    if (now.answer != before.answer)
        return now.answer;
    return {};
}

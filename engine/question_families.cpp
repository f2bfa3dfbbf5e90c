/*
 * Maps each mode family to its row of texts, panel set-up and question procedures, and each prompt
 * to its words. A family row holds one set-up for the whole panel, then two pairs, direct before
 * inverse, of a layout step and the Form1 method that asks the question. The rows are static
 * constants, so the returned references stay valid; a value outside the enumeration aborts.
 */
#include "engine/question_families.h"

#include "engine/display/fraction_places.h"
#include "engine/form1.h"

#include <cstdlib>

namespace {

// The line of an equation question, a pair of numbers, is set smaller than a formula.
constexpr double equationLinePoints = 60;

} // namespace

const QuestionFamily& questionFamily(ModeFamily family)
{
    // Shows Label8 again after equationPanel has hidden it.
    static constexpr auto showAbout = [](Form1& f) {
        f.Label8.show();
        f.Label8.setCaption("について");
    };
    static constexpr auto inverseDenominatorTop = [](Form1& f) {
        f.Label2[2].setTop(FractionPlaces.questionInverseDenominatorTop);
    };

    static constexpr auto equationPanel = [](Form1& f) {
        f.Label8.hide();
        f.Label2[0].setFontSize(equationLinePoints);
        f.Label2[1].hide();
        f.Label2[2].hide();
    };
    static constexpr auto directEquation = [](Form1& f) {
        f.writePrompt(Prompt::DirectEquation);
        // Back to the designed position, because inverseEquation moves this label and a direct
        // question can follow an inverse one in a mixed drill.
        f.Label4[2].setTop(f.Label4[2].design().place.top);
    };
    // Can call inverseDenominatorTop without capturing it because that lambda is static; a capture
    // would stop this one from converting to a plain function pointer.
    static constexpr auto inverseEquation = [](Form1& f) {
        f.writePrompt(Prompt::InverseEquation);
        f.Label4[2].setTop(FractionPlaces.equationInverseDenominatorTop);
        inverseDenominatorTop(f);
    };

    // clang-format off
    switch (family) {
    case ModeFamily::Constant: {
        // The null means that the direct formula has no layout step, so it must be tested before a
        // call.
        static constexpr QuestionFamily constant{
            "比例定数", "式を見て、その比例定数を答えます。",
            showAbout, {nullptr, &Form1::AskProportionConstant}, {inverseDenominatorTop, &Form1::AskInverseConstant}};
        return constant;
    }
    case ModeFamily::Equation: {
        static constexpr QuestionFamily equation{
            "式", "χとｙの値の組を見て、その組を通る式を答えます。",
            equationPanel, {directEquation, &Form1::AskProportionEquation}, {inverseEquation, &Form1::AskInverseEquation}};
        return equation;
    }
    case ModeFamily::ValueNewFormula: {
        static constexpr QuestionFamily valueNewFormula{
            "ｙの値R", "χの値を見て、ｙの値を答えます。式は毎問新しくなります。",
            showAbout, {nullptr, &Form1::AskProportionValueR}, {inverseDenominatorTop, &Form1::AskInverseValueR}};
        return valueNewFormula;
    }
    case ModeFamily::ValueFixedFormula: {
        static constexpr QuestionFamily valueFixedFormula{
            "ｙの値f", "χの値を見て、ｙの値を答えます。1回のドリルの間は同じ式で、χだけが毎問変わります。",
            showAbout, {nullptr, &Form1::AskProportionValueF}, {inverseDenominatorTop, &Form1::AskInverseValueF}};
        return valueFixedFormula;
    }
    }
    // clang-format on
    std::abort();
}

// The rows are filled by position: reordering the members of PromptWords means reordering all five
// rows, and two swapped texts would still compile.
const PromptWords& promptWords(Prompt prompt)
{
    // clang-format off
    switch (prompt) {
    // A row of empty texts, so that having no prompt still yields a valid reference.
    case Prompt::None: {
        static constexpr PromptWords none{"", "", "", "", "", "", false};
        return none;
    }
    case Prompt::Constant: {
        static constexpr PromptWords constant{"比例定数は", "", "", "", "比例定数は", "", false};
        return constant;
    }
    case Prompt::Value: {
        static constexpr PromptWords value{"", "χ = ", "", "x イコール ", "y は", "ｙ = ", true};
        return value;
    }
    case Prompt::DirectEquation: {
        static constexpr PromptWords directEquation{"【比例】", "", "比例", "", "式は", "", false};
        return directEquation;
    }
    case Prompt::InverseEquation: {
        static constexpr PromptWords inverseEquation{"【反比例】", "", "反比例", "", "式は", "", false};
        return inverseEquation;
    }
    }
    // clang-format on
    std::abort();
}

#pragma once

#include "engine/modes.h"

#include <cmath>
#include <optional>

// What the question panel asks, as numbers rather than captions: the question procedures
// write it beside the labels, part by part, so that it always means what the panel shows,
// also after a nested drill has written over part of the panel. Speech, print and share
// read it; nothing reads the labels' captions for their meaning.

enum class Proportion { Direct, Inverse };

// A number as the panel shows it: a whole number, or numerator over denominator, and a sign.
struct ShownNumber {
    bool negative = false;
    double numerator = 0;   // the magnitude of a whole number
    double denominator = 1; // 1 for a whole number

    // A whole number; −0, which a drawn 0 given a minus sign is, shows as 0.
    static ShownNumber whole(double value) { return {value < 0, std::fabs(value), 1}; }
    friend bool operator==(const ShownNumber&, const ShownNumber&) = default;
};

// ｙ = a·χ (direct) or ｙ = a/χ (inverse), a a whole number or, in direct proportion, ±1/n.
struct Formula {
    Proportion proportion = Proportion::Direct;
    ShownNumber constant;
    friend bool operator==(const Formula&, const Formula&) = default;
};

// What the prompt below the question line asks for; its words are in engine/question_families.cpp.
enum class Prompt {
    None,           // nothing asked yet: the design's sample
    Constant,       // the formula's constant: 比例定数は
    Value,          // y at the given x: χ = ３ のとき
    DirectEquation, // the formula through the pair: 【比例】
    InverseEquation // 【反比例】
};

struct QuestionRecord {
    int number = 0; // 第N問; 0 before the first question
    // The mode family and the proportion of the procedure that asked last.
    ModeFamily family = ModeFamily::Constant;
    Proportion proportion = Proportion::Direct;
    // The question line: a formula, or the pair (x, y) of an equation question.
    std::optional<Formula> formula;
    std::optional<ShownNumber> pairX;
    std::optional<ShownNumber> pairY;
    Prompt prompt = Prompt::None;
    std::optional<ShownNumber> given; // the number its prompt gives: a value question's x
    // The answer once it shows: a number (a constant or a value) or a formula.
    std::optional<ShownNumber> answerNumber;
    std::optional<Formula> answerFormula;

    // A line or an answer that writes nothing leaves what stands, here as on the panel.
    void showFormula(std::optional<Formula> shown)
    {
        if (!shown)
            return;
        formula = shown;
        pairX.reset();
        pairY.reset();
    }
    void showPair(double x, double y)
    {
        formula.reset();
        pairX = ShownNumber::whole(x);
        pairY = ShownNumber::whole(y);
    }
    void ask(Prompt asked, std::optional<ShownNumber> number = std::nullopt)
    {
        prompt = asked;
        given = number;
    }
    void showAnswer(ShownNumber answer)
    {
        answerNumber = answer;
        answerFormula.reset();
    }
    void showAnswer(std::optional<ShownNumber> answer)
    {
        if (answer)
            showAnswer(*answer);
    }
    void showAnswer(Formula answer)
    {
        answerNumber.reset();
        answerFormula = answer;
    }
    void showAnswer(std::optional<Formula> answer)
    {
        if (answer)
            showAnswer(*answer);
    }
    void clearAnswer()
    {
        answerNumber.reset();
        answerFormula.reset();
    }

    friend bool operator==(const QuestionRecord&, const QuestionRecord&) = default;
};

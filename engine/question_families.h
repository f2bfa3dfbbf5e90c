#pragma once

#include "engine/question_record.h"

class Form1;

// The question families, one row each, and the words of what their questions ask: the
// window, the speech, the sheet and the panel writers read them here. A family or a
// prompt without its row fails the build: each row is a case of a switch over the enum,
// which the engine builds with -Werror=switch.

// The questions of one proportion in a family.
struct QuestionSide {
    void (*setUp)(Form1&); // the panel set-up for its questions, if any
    void (Form1::*ask)();  // its question procedure, in engine/questions/
};

// A direct or inverse mode sets up once and asks its side's questions; a mixed mode draws
// r each turn: r < 0.5 takes the direct side, any other the inverse side, each set up
// before its question.
struct QuestionFamily {
    const char* name;      // the caption of its buttons: 比例定数, 式, ｙの値R, ｙの値f
    const char* meaning;   // what its questions ask, in the learner's words: its buttons' tooltip
    void (*setUp)(Form1&); // applied once, before the first turn
    QuestionSide direct;
    QuestionSide inverse;
};

const QuestionFamily& questionFamily(ModeFamily family);

// What a prompt asks, on the panel (Label3), aloud and on the sheet.
struct PromptWords {
    const char* panel;        // its words before the countdown's dots: 比例定数は, 【比例】
    const char* given;        // before the number it gives, which のとき follows: χ =
    const char* spokenBefore; // said before the question line: 比例 for 【比例】
    const char* spokenGiven;  // its given number's lead, aloud: x イコール
    const char* spoken;       // said after the question line (and the given number's のとき): 式は
    const char* answerLead;   // before a number answer: ｙ = ; a constant stands alone
    bool wholeNumerators;     // a fraction answer's numerator is its own, not the question's narrow 1
};

const PromptWords& promptWords(Prompt prompt);

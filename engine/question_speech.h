#pragma once

#include "engine/question_record.h"

#include <string>

// The panel's question as a teacher reads it aloud, in Japanese reading order: a fraction
// as "5分の4" (denominator first), a sign as マイナス, the letters as x and y, which a screen
// reader says as エックス and ワイ; the countdown's dots are not read.
//   question  第１問、y イコール マイナス x分の4 について、x イコール 1 のとき、y は
//   answer    答え、マイナス4
// Both are empty before the first question.
struct QuestionSpeech {
    std::string question;
    std::string answer; // empty until the answer shows

    // The two read one after the other.
    std::string sentence() const;
    friend bool operator==(const QuestionSpeech&, const QuestionSpeech&) = default;
};

QuestionSpeech speechOf(const QuestionRecord& record);

// The panel's name for a screen reader: its sentence, or 問題 before the first question,
// with blanks for its punctuation, which a screen reader says when it reads a name.
std::string panelName(const QuestionSpeech& speech);

// What a screen reader is to hear when the panel goes from `before` to `now`: the whole
// sentence when the question changed, the answer alone when only it appeared, and
// nothing when neither changed.
std::string announcement(const QuestionSpeech& before, const QuestionSpeech& now);

// What a screen reader is to hear when the drill is held (一時停止, the sign's caption)
// or goes on (再開).
std::string holdAnnouncement(bool held);

// A text of the window read aloud with its letters as the sentences say them: the χ that
// the window draws for x is said x, not カイ (the mode tooltips as a screen reader's
// descriptions).
std::string spokenLetters(std::string text);

#pragma once

#include "engine/question_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Form1;

// A drill printed as a sheet for the class: its questions as the panel shows them, with
// room to write, and the answers on a page of their own. The questions come from the
// engine: the drill runs on a window and a platform of the sheet's own, in virtual time,
// from the seed, and each question's record is kept once its answer shows.

// One line in the panel's notation: a text, a stacked fraction whose bar stands where the
// panel's "－" does, and the text after it; the texts are the panel's own, without the
// countdown's dots.
struct SheetLine {
    std::string before;
    std::optional<std::string> numerator; // with the denominator, a fraction
    std::string denominator;
    std::string after;
};

struct SheetQuestion {
    std::string number; // 第１問
    SheetLine question; // a formula, with について, or the pair of an equation question
    std::string prompt; // 比例定数は, χ = ３ のとき, 【比例】
    SheetLine answer;
};

// The headings of the sheet's two parts.
inline constexpr const char* sheetQuestionsHeading = "問題";
inline constexpr const char* sheetAnswersHeading = "答え";
// What the pupil writes at the top of the questions, each label followed by room to write.
inline constexpr std::array<const char*, 3> sheetPupilFields{"組", "番号", "名前"};
// The sheet's minus sign (U+2212), where the panel writes a hyphen: on paper a hyphen
// touching a fraction's bar is lost. Before a fraction it has a space of its own.
inline constexpr const char* sheetMinus = "\u2212";

struct DrillSheet {
    int count = 0;              // the questions the drill asks
    std::string title;          // the mode's group and family, the count and the seed
    std::string linkQuery;      // ?mode=…&count=…&seed=…, for the web edition's link
    std::string desktopOptions; // hirei --mode … --count … --seed …
    std::vector<SheetQuestion> questions;
};

// The sheet of the drill of mode button `mode` with the count box's text `count`, from `seed`.
DrillSheet drillSheet(int mode, const std::string& count, std::uint32_t seed);

// The sheet of the drill that `form` runs next as its settings stand: its checked mode,
// its count, and the seed it hands out (Form1::seedToHandOut), which the next drill on
// screen starts from, so that the class is given what was printed.
DrillSheet sheetToPrint(Form1& form);

// The lines of one question, from its record.
SheetQuestion sheetQuestion(const QuestionRecord& record);

// The sheet's line that tells how to show the same drill on screen: the web edition's link
// (the site's address `site`, which may be empty, and the query) and the desktop's options.
std::string sameDrillText(const DrillSheet& sheet, const std::string& site);
// The same line in the pieces that it never breaks inside: a lead, a label, the link, a
// label, the program's name and each option with its value, each piece with the blank
// that follows it; sameDrillText is their concatenation, and a line may break only
// between two pieces.
std::vector<std::string> sameDrillPieces(const DrillSheet& sheet, const std::string& site);

// The sheet as one JSON object, for the web page (contract.js: Sheet; sheet.js lays it
// out): its title, sameDrill (its sameDrillText at `site`) and sameDrillPieces
// (sameDrillPieces, an array of texts),
// pupilFields (sheetPupilFields), questionsHeading, answersHeading and questions, each
// with its number, prompt and lines by the names above, a line as {"before", "numerator",
// "denominator", "after"} (numerator null without a fraction).
std::string sheetJson(const DrillSheet& sheet, const std::string& site);

#pragma once

#include <string>
#include <string_view>

class Form1;

// The query of a link that opens another window set as `form` shows now: its mode, pace,
// count, answers and mute, and the seed of the drill it shares (Form1::seedToHandOut), by
// the settings table's names, each value that the table takes. "mode=2&pace=1.5&...&seed=7".
std::string shareQuery(Form1& form);

// `site`, a page's address, with `query` on it.
std::string linkTo(std::string_view site, std::string_view query);

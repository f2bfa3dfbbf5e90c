#pragma once

#include <string>

// `text` as a JSON string, quoted and escaped, appended to `out`: the form in which the
// tools and the web binding hand the window's texts on.
void appendJsonString(std::string& out, const std::string& text);

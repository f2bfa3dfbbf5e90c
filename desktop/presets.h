#pragma once

#include "engine/settings.h"

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class DesktopWindow;
class Form1;

// What the command line sets before the window shows, as the web edition's links do:
// the mode, pace, count and check boxes, full screen, and the seed of a replayable drill.
using Presets = SettingValues;

// What the program prints for --help (or -h) or --version among `arguments` (the program's
// name first), help first; nothing when neither is there. It needs no display, so the
// program asks before it connects to one.
std::optional<std::string> helpOrVersion(const QStringList& arguments, const char* version);

// Reads the program's arguments (the program's name first, Qt's own options already
// taken out), as the system gives them (bytes, UTF-8 but for a file's name), by the
// settings' table. A value that does not fit is left out, as is an unknown option or a
// stray word, with one line on standard error for each. A setting given twice takes the
// later value that fits.
Presets readPresets(const std::vector<std::string>& arguments);
// The same of arguments as Qt's texts.
Presets readPresets(const QStringList& arguments);

// Sets the presets on the window's controls as the user would: mode, pace, count, the
// check boxes and the next drill's seed.
void applyPresets(Form1& form, const Presets& presets);

// Sets the presets on the window's controls, then shows the window, sized to the screen,
// full screen if asked.
void showPreset(DesktopWindow& window, const Presets& presets);

// Whether `arguments` (the program's name first) ask for --print, which needs no display.
bool asksToPrint(const QStringList& arguments);

// Writes the sheet of the drill the presets set up into their print file, whole or not at
// all, saying on standard error in Japanese and English why when it cannot; the program's
// exit status: 0 when the sheet is written, else 1 (2 when the file's name is refused).
int printPresetSheet(const Presets& presets);

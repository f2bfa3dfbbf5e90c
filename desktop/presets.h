#pragma once

#include "engine/settings.h"

#include <QStringList>

#include <optional>
#include <string>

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
// taken out) by the settings' table. A value that does not fit is left out, as is an
// unknown option or a stray word, with one line on standard error for each.
Presets readPresets(const QStringList& arguments);

// Sets the presets on the window's controls as the user would: mode, pace, count, the
// check boxes and the next drill's seed.
void applyPresets(Form1& form, const Presets& presets);

// Sets the presets on the window's controls, then shows the window, sized to the screen,
// full screen if asked.
void showPreset(DesktopWindow& window, const Presets& presets);

// Whether `arguments` (the program's name first) ask for --print, which needs no display.
bool asksToPrint(const QStringList& arguments);

// Writes the sheet of the drill the presets set up into their print file, saying on
// standard error when it cannot; the program's exit status.
int printPresetSheet(const Presets& presets);

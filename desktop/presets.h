#pragma once

#include "engine/settings.h"

#include <QStringList>

#include <optional>
#include <string>

class DesktopWindow;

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

// Sets the presets on the window's controls as the user would, then shows the window,
// sized to the screen, full screen if asked.
void showPreset(DesktopWindow& window, const Presets& presets);

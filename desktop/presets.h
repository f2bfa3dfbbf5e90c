#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

class DesktopWindow;

// What the command line sets before the window shows, as the web edition's links do:
// the mode, pace, count and check boxes, full screen, and the seed of a replayable drill.
struct Presets {
    std::optional<int> mode;         // the index of the mode button, 0 to 10
    std::optional<std::string> pace; // the pace box's text
    std::optional<std::string> count; // the count box's text
    bool answers = false;
    bool mute = false;
    bool fullScreen = false;
    std::optional<std::uint32_t> seed;
};

// Reads the program's arguments (the program's name first, Qt's own options already
// taken out). A value that does not fit is left out, with one line on standard error;
// --help and --version print and end the program with status 0.
Presets readPresets(const QStringList& arguments);

// Sets the presets on the window's controls as the user would, then shows the window,
// sized to the screen, full screen if asked.
void showPreset(DesktopWindow& window, const Presets& presets);

/*
 * Turns the command line into a set of optional values and carries them to the engine's form, for
 * a window or a printed sheet. Help, version and the wish to print are found from the words alone,
 * so they can be asked before Qt starts. readPresets then gathers the values and warns of what it
 * leaves out; applyPresets sets them on the form for both the window and the sheet.
 */
#include "desktop/presets.h"

#include "desktop/desktop_platform.h"
#include "desktop/desktop_window.h"
#include "desktop/sheet_printer.h"
#include "desktop/whole_file.h"
#include "engine/modes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void warn(const std::string& japanese, const std::string& english)
{
    std::fprintf(stderr, "hirei: %s / %s\n", japanese.c_str(), english.c_str());
}

std::vector<std::string> utf8Words(const QStringList& arguments)
{
    // toStdString yields UTF-8, so bytes of a file's name that are not UTF-8 do not survive this
    // way; printing reads the raw words instead.
    std::vector<std::string> words;
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    return words;
}

} // namespace

std::optional<std::string> helpOrVersion(const QStringList& arguments, const char* version)
{
    // A bare -- ends the options: `hirei -- --help` prints no help, and the word is left to
    // readPresets.
    const auto given = [&](std::initializer_list<const char*> names) {
        for (const QString& argument : arguments.mid(1)) {
            if (argument == u"--")
                return false;
            for (const char* name : names) {
                if (argument == QLatin1String(name))
                    return true;
            }
        }
        return false;
    };
    if (given({"-h", "--help"}))
        return commandLineHelp();
    if (given({"--version"}))
        return std::string("hirei ") + version + '\n';
    return std::nullopt;
}

Presets readPresets(const QStringList& arguments)
{
    return readPresets(utf8Words(arguments));
}

Presets readPresets(const std::vector<std::string>& words)
{
    Presets presets;
    // The values that do not fit, told after the words that are no setting, in the
    // table's order.
    std::vector<std::pair<const Setting*, std::string>> unfit;
    bool optionsEnded = false;
    for (std::size_t at = 1; at < words.size();) {
        const std::string& word = words[at];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            ++at;
            continue;
        }
        const auto argument = optionsEnded ? std::nullopt : settingArgument(words, at);
        if (argument) {
            // A value left out at the end of the line reads as an empty one.
            const std::string text = argument->text.value_or("");
            if (!argument->setting.read(text, presets))
                unfit.emplace_back(&argument->setting, text);
            // Steps over a value given as a word of its own too, so that it is not read again as a
            // stray word.
            at += argument->argumentsUsed;
            continue;
        }
        // A lone - counts as a stray word, while an unknown --foo=3 is reported as --foo.
        if (!optionsEnded && word.size() > 1 && word[0] == '-') {
            const std::string name = visibleText(word.substr(0, word.find('=')));
            warn(name + " というオプションはないので無視します", name + " is no option and is ignored");
        } else {
            const std::string shown = visibleText(word);
            warn("「" + shown + "」は使えないので無視します", "\"" + shown + "\" is ignored");
        }
        ++at;
    }
    // Comparing addresses gives the table's order because the settings are its elements; the
    // stable sort keeps two refusals of one setting as they were typed.
    std::stable_sort(unfit.begin(), unfit.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [setting, text] : unfit)
        warn(refusal(*setting, text, Language::Japanese) + "。無視し、初めの値のままにします",
             refusal(*setting, text, Language::English) + "; it is ignored and the default stays");
    return presets;
}

void applyPresets(Form1& form, const Presets& presets)
{
    if (presets.mode)
        form.modeButton(*presets.mode).select();
    if (presets.pace)
        form.paceBox().setText(*presets.pace);
    if (presets.count)
        form.countBox().setText(*presets.count);
    if (presets.answers)
        form.answersBox().setValue(1);
    if (presets.mute)
        form.muteBox().setValue(1);
    if (presets.seed)
        form.seedNextDrill(*presets.seed);
}

void showPreset(DesktopWindow& window, const Presets& presets)
{
    applyPresets(window.form(), presets);
    if (presets.site)
        window.offerSharing(*presets.site);
    // Fitted before it shows, so that it opens at its size; full screen comes last, so that there
    // is a shown window to go back to.
    window.fitToScreen();
    window.show();
    if (presets.fullScreen)
        window.setFullScreen(true);
}

bool asksToPrint(const QStringList& arguments)
{
    const std::vector<std::string> words = utf8Words(arguments);
    for (std::size_t at = 1; at < words.size() && words[at] != "--"; ++at) {
        if (const auto argument = settingArgument(words, at); argument && argument->setting.name == "print")
            return true;
    }
    return false;
}

int printPresetSheet(const Presets& presets)
{
    // Asking for --print does not ensure a name: readPresets leaves printFile empty when the value
    // does not fit.
    if (!presets.printFile)
        return 2; // the refusal is told already
    DesktopPlatform platform;
    Form1 form(platform);
    applyPresets(form, presets);
    // Zero means written; any other value is the error that writeFailure words in both languages.
    if (const int error = writeSheetPdf(*presets.printFile, sheetToPrint(form))) {
        const Bilingual failure = writeFailure(*presets.printFile, error);
        warn(failure.japanese, failure.english);
        return 1;
    }
    return 0;
}

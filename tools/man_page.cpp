// man-page en|ja VERSION OUT: writes the program's manual page in roff, in English or in
// Japanese, from the settings table that --help is written from, so that the two list
// the same options with the same values and defaults.

#include "engine/settings.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// `text` as roff reads it word for word: a backslash printed, and no line taken for a request.
std::string roffText(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += c == '\\' ? std::string("\\e") : std::string(1, c);
    return !out.empty() && (out[0] == '.' || out[0] == '\'') ? "\\&" + out : out;
}

// Japanese `text` with a break point (\\:) after each of its characters but where a line
// may not break: before a closing mark or a long vowel, or after an opening mark. Lines of Japanese text
// have no blanks to break at.
std::string withBreaks(std::string_view text)
{
    const auto startsWith = [&](std::size_t at, std::initializer_list<std::string_view> marks) {
        for (const std::string_view mark : marks) {
            if (text.substr(at, mark.size()) == mark)
                return true;
        }
        return false;
    };
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const bool opens = startsWith(at, {"（", "「"});
        out += text.substr(at, length);
        at += length;
        if (length > 1 && !opens && at < text.size() && !startsWith(at, {"、", "。", "）", "」", "ー"}))
            out += "\\:";
    }
    return out;
}

// An option's spelling in bold, with its minus signs as minus signs, not hyphens.
std::string bold(std::string_view option)
{
    std::string out = "\\fB";
    for (const char c : option)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out + "\\fR";
}

struct Texts {
    const char* manual; // the title over the page; without it, groff 1.23 finds no Japanese one
    const char* name;
    const char* synopsis;
    const char* description;
    const char* options;
    const char* example;
    const char* seeAlso;
    const char* whatIs;
    const char* optionsWord;
    const char* body;
    const char* givenAlone;
    const char* byDefault;
    const char* exampleText;
};

const Texts english{
    "User Commands", "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXAMPLE", "SEE ALSO",
    "paced flash-card drill of direct and inverse proportion", "options",
    "shows a numbered series of random questions on direct proportion (y = ax) and inverse proportion (y = a/x) "
    "in very large type, each with a tone and a countdown, at the pace the learner picks, and the answer in red "
    "when asked; nothing is typed. All text in the window is Japanese.\n"
    ".PP\n"
    "The options preset the window; the web edition's links take the same values. A value may follow as "
    "\\fB\\-\\-pace 2\\fR or \\fB\\-\\-pace=2\\fR. A value that does not fit is ignored with one line on "
    "standard error, and the default kept. \\fB\\-\\-help\\fR and \\fB\\-\\-version\\fR need no display.",
    "1 given alone.", "Default:",
    "Inverse-proportion constants, 2 seconds a step, ten questions, answers shown, full screen, always the "
    "same set:"};

const Texts japanese{
    "ユーザーコマンド", "名前", "書式", "説明", "オプション", "例", "関連項目",
    "比例と反比例のフラッシュカード式ドリル", "オプション",
    "は、比例（ｙ = ａχ）と反比例（ｙ = ａ／χ）の番号つきの問題を大きな文字で次々に出します。"
    "1問ごとに合図の音が鳴り、選んだ速さで数えてから、「答えあり」なら答えを赤で示します。"
    "入力は何もありません。\n"
    ".PP\n"
    "オプションを付けると、その設定で開きます（ウェブ版のリンクのパラメーターと同じ値を受け付けます）。"
    "値は \\fB\\-\\-pace 2\\fR とも \\fB\\-\\-pace=2\\fR とも書けます。合わない値は無視され、"
    "標準エラーに1行ずつそう書いて、初めの値のままになります。\\fB\\-\\-help\\fR と "
    "\\fB\\-\\-version\\fR は画面がなくても使えます。",
    "オプションだけなら 1。", "初めの値:",
    "反比例の比例定数を2秒ごとに10問、答えあり、全画面、いつも同じ組:"};

// `sentence` ended by a full stop of its language, unless it has one.
std::string ended(const std::string& sentence, Language language)
{
    const std::string stop = language == Language::Japanese ? "。" : ".";
    return sentence.ends_with(stop) ? sentence : sentence + stop;
}

std::string manPage(Language language, const std::string& version)
{
    const bool inJapanese = language == Language::Japanese;
    const Texts& texts = inJapanese ? japanese : english;
    // Roff text that lines may break in; Japanese lines are not stretched to the margin,
    // for they would be stretched at their few blanks.
    const auto breakable = [&](const std::string& roff) { return inJapanese ? withBreaks(roff) : roff; };
    const auto prose = [&](const std::string& text) { return breakable(roffText(text)); };
    std::string page = ".TH HIREI 1 \"\" \"hirei " + version + "\" \"" + texts.manual + "\"\n"
        + (inJapanese ? ".ad l\n" : "");
    page += std::string(".SH ") + texts.name + "\nhirei \\- " + texts.whatIs + "\n";
    page += std::string(".SH ") + texts.synopsis + "\n.B hirei\n[\\fI" + texts.optionsWord + "\\fR]\n";
    page += std::string(".SH ") + texts.description + "\n.B hirei\n" + breakable(texts.body) + "\n.PP\n"
        + prose(givenTwiceRule().in(language)) + "\n";
    page += std::string(".SH ") + texts.options + "\n";
    for (const Setting& setting : settings()) {
        const std::string value = setting.isSwitch ? "[=0|1]" : " \\fI" + roffText(setting.valueName.in(language)) + "\\fR";
        page += ".TP\n" + bold(optionName(setting)) + value + "\n";
        const std::string presets = setting.presets.in(language);
        page += prose(ended(presets + (inJapanese ? "。" : ": ") + setting.accepts.in(language), language))
            + "\n";
        if (setting.isSwitch)
            page += breakable(texts.givenAlone) + "\n";
        page += prose(ended(std::string(texts.byDefault) + " " + setting.byDefault.in(language), language)) + "\n";
    }
    for (const CommandOption& option : commandOptions())
        page += ".TP\n" + bold(option.spellings) + "\n" + prose(ended(option.does.in(language), language)) + "\n";
    page += std::string(".SH ") + texts.example + "\n" + breakable(texts.exampleText) + "\n.PP\n.nf\n"
        + "hirei " + bold("--mode") + " 3 " + bold("--pace") + " 2 " + bold("--count") + " 10 " + bold("--answers") + " "
        + bold("--full-screen") + " " + bold("--seed") + " 2024\n.fi\n";
    page += std::string(".SH ") + texts.seeAlso + "\nhttps://github.com/tarvelo/hirei\n";
    return page;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view language = argc == 4 ? argv[1] : "";
    if (language != "en" && language != "ja") {
        std::fputs("usage: man-page en|ja VERSION OUT\n", stderr);
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << manPage(language == "ja" ? Language::Japanese : Language::English, argv[2]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "man-page: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

"""Makes the site's font: the design font cut down to the characters the program can
show, as WOFF2, under a name of its own (the IPA Font License forbids a derived font
the original's name).

The characters are those of the engine's string and character literals (the latter
hold the full-width signs, point and ideographic space that the number reading takes
in the pace and count boxes), the full-width digits that ToFullWidth builds byte by
byte and the number reading takes as a range, and printable ASCII, which a learner may
type into the boxes.

usage: make_font.py FONT OUT.woff2 OUT-characters.txt ENGINE-SOURCE...
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Hirei Drill Gothic"


def literals(source):
    """The contents of the C++ string and character literals in `source`, comments
    skipped, with their universal character names (\\uXXXX, \\UXXXXXXXX) read."""
    literals, i = [], 0
    while i < len(source):
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = len(source) if i < 0 else i
        elif source.startswith("/*", i):
            i = source.index("*/", i) + 2
        elif source[i] in "\"'":
            quote, j, text = source[i], i + 1, []
            while source[j] != quote:
                if source.startswith(("\\u", "\\U"), j):
                    digits = 4 if source[j + 1] == "u" else 8
                    text.append(chr(int(source[j + 2 : j + 2 + digits], 16)))
                    j += 2 + digits
                    continue
                if source[j] == "\\":
                    j += 1
                text.append(source[j])
                j += 1
            literals.append("".join(text))
            i = j + 1
        else:
            i += 1
    return literals


def shown_characters(sources):
    characters = {chr(c) for c in range(0x20, 0x7F)}
    characters.update(chr(0xFF10 + d) for d in range(10))
    for path in sources:
        with open(path, encoding="utf-8") as file:
            for literal in literals(file.read()):
                characters.update(literal)
    return "".join(sorted(c for c in characters if c >= " " and c != "\x7f"))


def main(font_path, woff2_path, characters_path, *sources):
    characters = shown_characters(sources)
    font = TTFont(font_path)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(FAMILY + " subset", 3, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(FAMILY.replace(" ", ""), 6, record.platformID, record.platEncID, record.langID)
    subset.save_font(font, woff2_path, options)
    with open(characters_path, "w", encoding="utf-8") as file:
        file.write(characters + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])

"""Makes a test's font whose family is the design's own, ＭＳ Ｐゴシック: IPA P Gothic cut
down to a few characters and renamed, so that a test can show the window where the
design's family is installed.

usage: make_design_family_font.py FONT OUT.ttf
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "ＭＳ Ｐゴシック"
CHARACTERS = "比例と反比例0123456789"


def main(font_path, out_path):
    font = TTFont(font_path)
    subsetter = subset.Subsetter()
    subsetter.populate(text=CHARACTERS)
    subsetter.subset(font)
    # The family, full and unique names in every language the font has, and a PostScript
    # name of its own.
    for record in font["name"].names:
        if record.nameID in (1, 3, 4):
            record.string = FAMILY
        elif record.nameID == 6:
            record.string = "DesignFamilyTest"
    font.save(out_path)


if __name__ == "__main__":
    main(*sys.argv[1:])

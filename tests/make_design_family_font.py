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
    options = subset.Options()
    options.name_IDs = [1, 2, 3, 4, 6]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=CHARACTERS)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName("DesignFamilyTest", 6, record.platformID, record.platEncID, record.langID)
    font.save(out_path)


if __name__ == "__main__":
    main(*sys.argv[1:])

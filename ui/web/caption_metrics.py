"""Measures a caption's text in a TrueType face as the browsers' canvas measures it, for the window's
first view drawn at build time: the advance widths with the face's pair kerning, and the ascent and
descent each rounded to a whole pixel, from the typographic metrics where the face asks for them.

usage: caption_metrics.py FONT PIXELS TEXT
prints: width ascent descent
"""

import math
import sys

from fontTools.ttLib import TTFont

USE_TYPO_METRICS = 1 << 7


def pair_kerning(font, glyphs):
    """The x-advance adjustments of the face's kern feature between neighbouring glyphs."""
    if "GPOS" not in font:
        return 0
    table = font["GPOS"].table
    lookups = {
        index
        for record in table.FeatureList.FeatureRecord
        if record.FeatureTag == "kern"
        for index in record.Feature.LookupListIndex
    }
    total = 0
    for first, second in zip(glyphs, glyphs[1:]):
        for index in sorted(lookups):
            adjustment = pair_adjustment(table.LookupList.Lookup[index], first, second)
            if adjustment is not None:
                total += adjustment
                break
    return total


def pair_adjustment(lookup, first, second):
    for subtable in lookup.SubTable:
        if lookup.LookupType == 9:
            subtable = subtable.ExtSubTable
        if subtable.LookupType != 2 or first not in subtable.Coverage.glyphs:
            continue
        if subtable.Format == 1:
            pairs = subtable.PairSet[subtable.Coverage.glyphs.index(first)].PairValueRecord
            for pair in pairs:
                if pair.SecondGlyph == second:
                    return getattr(pair.Value1, "XAdvance", 0) or 0
        else:
            row = subtable.ClassDef1.classDefs.get(first, 0)
            column = subtable.ClassDef2.classDefs.get(second, 0)
            value = subtable.Class1Record[row].Class2Record[column].Value1
            return getattr(value, "XAdvance", 0) or 0
    return None


def main():
    path, pixels, text = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    font = TTFont(path, lazy=True)
    units = font["head"].unitsPerEm
    glyph_of = font.getBestCmap()
    glyphs = [glyph_of.get(ord(character), ".notdef") for character in text]
    advance = sum(font["hmtx"][glyph][0] for glyph in glyphs) + pair_kerning(font, glyphs)
    os2 = font["OS/2"]
    if os2.fsSelection & USE_TYPO_METRICS:
        ascent, descent = os2.sTypoAscender, -os2.sTypoDescender
    else:
        ascent, descent = font["hhea"].ascent, -font["hhea"].descent
    scale = pixels / units
    print(advance * scale, math.floor(ascent * scale + 0.5), math.floor(descent * scale + 0.5))


if __name__ == "__main__":
    main()

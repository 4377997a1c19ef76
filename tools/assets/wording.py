"""Fonts, text tables and the particle file: what the game loads just as it is written.

The fonts come from Debian's packages, each with its licence beside it as NAME.licence.txt.
"""

import shutil
from pathlib import Path
from xml.etree import ElementTree

from jobs import SOURCES, BrokenSource, Job

SHARE = Path("/usr/share")

# The game's name for a font: its package and its file.
FONTS = {
    "myfont": ("fonts-nanum", "truetype/nanum/NanumSquareRoundB.ttf"),
    "myfont1": ("fonts-dosis", "opentype/dosis/Dosis-ExtraBold.otf"),
    "yasa": ("fonts-mplus", "opentype/mplus/Mplus2-Bold.otf"),
}


def _copy(source, target):
    shutil.copyfile(source, target)


def _copy_table(source, target):
    """The game pairs keys and texts by position, so one stray element would shift all after it."""
    table = ElementTree.parse(source).getroot()
    if table.tag != "dict" or [entry.tag for entry in table] != ["key", "string"] * (len(table) // 2):
        raise BrokenSource("a table is a <dict> of <key> and <string> by turns")
    keys = [key.text for key in table.findall("key")]
    for key, text in zip(keys, table.findall("string")):
        if keys.count(key) > 1:
            raise BrokenSource(f'the key "{key}" is there twice')
        if not text.text or len(text):
            raise BrokenSource(f'the key "{key}" needs a plain text')
    _copy(source, target)


def stages(out, work):
    copies = [(_copy_table, table, table.name) for table in sorted((SOURCES / "text").glob("*.xml"))]
    copies += [(_copy, particles, particles.name) for particles in sorted((SOURCES / "art").glob("*.plist"))]
    for name, (package, file) in FONTS.items():
        copies.append((_copy, SHARE / "fonts" / file, f"{name}.ttf"))
        copies.append((_copy, SHARE / "doc" / package / "copyright", f"{name}.licence.txt"))
    yield [Job([source], [out / name], copy, (source, out / name)) for copy, source, name in copies]

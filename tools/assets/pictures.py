"""Pictures and sprite sheets.

assets/art/files/**/NAME.svg becomes NAME.png, and NAME.jpg.svg becomes NAME.jpg.
assets/art/sheets/SHEET/NAME.svg becomes the frame "NAME.png" of SHEET.plist and SHEET.png.
"""

import plistlib

from PIL import Image, ImageDraw

import packing
import svg
from jobs import SOURCES, Job

ART = SOURCES / "art"


def _draw(source, target):
    picture = svg.draw(source)
    if target.suffix == ".jpg":
        picture.convert("RGB").save(target, quality=93, subsampling=0)
    else:
        picture.save(target)


def _pack(frames, picture, plist):
    sheet, places = packing.pack({frame.name: Image.open(frame) for frame in frames})
    sheet.save(picture)
    described = {name: dict(zip(("x", "y", "width", "height"), place)) for name, place in places.items()}
    plist.write_bytes(plistlib.dumps({"frames": described, "picture": picture.name}))


def _files(out):
    for source in sorted((ART / "files").rglob("*.svg")):
        yield source, out / (source.stem if source.stem.endswith(".jpg") else source.stem + ".png")


def _sheets(work):
    for folder in sorted((ART / "sheets").iterdir()):
        sources = sorted(folder.glob("*.svg"))
        if sources:
            yield folder, {source: work / folder.name / f"{source.stem}.png" for source in sources}


def stages(out, work):
    drawings = dict(_files(out))
    packings = []
    for folder, frames in _sheets(work):
        drawings.update(frames)
        targets = [out / f"{folder.name}.png", out / f"{folder.name}.plist"]
        packings.append(Job([folder, *frames.values()], targets, _pack, (list(frames.values()), *targets)))
    yield [Job(svg.sources_of(source), [target], _draw, (source, target))
           for source, target in drawings.items()]
    yield packings


def _contact_sheet(paths, target):
    cards = {}
    for path in paths:
        picture = Image.open(path).convert("RGBA")
        card = Image.new("RGBA", (max(picture.width, 6 * len(path.stem)) + 12, picture.height + 26), "#8a97a0")
        card.alpha_composite(picture, (6, 6))
        ImageDraw.Draw(card).text((6, picture.height + 11), path.stem, fill="black")
        cards[path.name] = card
    packing.pack(cards)[0].save(target)


def contact_sheets(out, work, folder):
    groups = {sheet.name: list(frames.values()) for sheet, frames in _sheets(work)}
    for source, target in _files(out):
        groups.setdefault(source.parent.name, []).append(target)
    for name, paths in groups.items():
        _contact_sheet(paths, folder / f"{name}.png")

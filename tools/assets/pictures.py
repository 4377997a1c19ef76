"""Pictures and sprite sheets, in two sets: one pixel a point, and in 2x/ two pixels a point.

assets/art/files/**/NAME.svg becomes NAME.png, and NAME.jpg.svg becomes NAME.jpg.
assets/art/sheets/SHEET/NAME.svg becomes the frame "NAME.png" of SHEET.plist and SHEET.png.
2x/densities.json names the pictures of the 2x set that are drawn at more than two pixels a point.
"""

import json
import plistlib
from pathlib import Path

from PIL import Image, ImageDraw

import packing
import svg
from jobs import SCALES, SOURCES, Job, set_of

ART = SOURCES / "art"

# Pixels a point in the 2x set, where 2 is not enough: RUN shows the pile's sheep at up to 150 points.
SHARPER = {"sheep_back.png": 3}


def _draw(source, target, density):
    picture = svg.draw(source, density)
    if target.suffix == ".jpg":
        picture.convert("RGB").save(target, quality=93, subsampling=0)
    else:
        picture.save(target)


def _pack(frames, picture, plist, largest):
    sheet, places = packing.pack({frame.name: Image.open(frame) for frame in frames}, largest)
    sheet.save(picture)
    described = {name: dict(zip(("x", "y", "width", "height"), place)) for name, place in places.items()}
    plist.write_bytes(plistlib.dumps({"frames": described, "picture": picture.name}))


def _write_densities(target):
    target.write_text(json.dumps(SHARPER))


def _files(out):
    for source in sorted((ART / "files").rglob("*.svg")):
        yield source, out / (source.stem if source.stem.endswith(".jpg") else source.stem + ".png")


def _sheets(work):
    for folder in sorted((ART / "sheets").iterdir()):
        sources = sorted(folder.glob("*.svg"))
        if sources:
            yield folder, {source: work / folder.name / f"{source.stem}.png" for source in sources}


def stages(out, work):
    drawings, packings = [], []
    for scale in SCALES:
        # By source, where it goes and at how many pixels a point.
        targets = {source: (target, SHARPER.get(target.name, scale) if scale > 1 else 1)
                   for source, target in _files(set_of(out, scale))}
        for folder, frames in _sheets(set_of(work, scale)):
            targets.update({source: (frame, scale) for source, frame in frames.items()})
            sheet = [set_of(out, scale) / f"{folder.name}.{suffix}" for suffix in ("png", "plist")]
            largest = packing.LARGEST * scale
            packings.append(Job([folder, *frames.values()], sheet, _pack, (list(frames.values()), *sheet, largest)))
        drawings += [Job(svg.sources_of(source), [target], _draw, (source, target, density))
                     for source, (target, density) in targets.items()]
    densities = set_of(out, SCALES[-1]) / "densities.json"
    yield [*drawings, Job([Path(__file__)], [densities], _write_densities, (densities,))]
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

"""Hero skeletons: assets/heroes/NAME.svg and NAME.toml become sheepN.json, .atlas and .png, and
2x/sheepN.atlas and .png with the same parts at twice the density.

assets/heroes/README.md describes the sources, and docs/skeletons.md what is written.
"""

import copy
import json
import tomllib
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, replace
from pathlib import Path

from PIL import Image

import filmstrips
import keyframes
import packing
import svg
from jobs import SCALES, SOURCES, BrokenSource, Job, set_of

HEROES = SOURCES / "heroes"
RIG = HEROES / "rig.toml"
# In the order of the game's hero kinds.
NAMES = ["shield", "ninja", "mechanic", "balloon", "medic", "hulk",
         "joker", "bomber", "angel", "brain", "wizard", "painter"]

_GROUP = "{http://www.w3.org/2000/svg}g"
_DEFS = "{http://www.w3.org/2000/svg}defs"


@dataclass
class Part:
    name: str
    bone: str
    opacity: float
    # By the set's scale, the part drawn at that many times the costume's density.
    pictures: dict[int, Image.Image]
    middle: tuple[float, float]


def _marked(element, shapes, ancestors=()):
    """Each element that is a part, in drawing order, after the groups and <use>s that lead to it."""
    chain = (*ancestors, element)
    if element.get("data-part"):
        yield chain
    elif element.tag != _DEFS:
        for child in [shapes[element.get("href")[1:]]] if element.get("href") else element:
            yield from _marked(child, shapes, chain)


def _cut_out(document, chain, density):
    """Draws the last element of `chain` alone, with all that it inherits, and crops it. Each sharper
    set then draws just that crop, so that its picture is exactly its scale times as large."""
    *ancestors, element = chain
    alone = parent = ElementTree.Element(document.tag, document.attrib)
    ElementTree.SubElement(alone, _DEFS).extend(document)
    for ancestor in ancestors[1:]:
        inherited = {key: value for key, value in ancestor.items() if key not in ("id", "href")}
        parent = ElementTree.SubElement(parent, _GROUP, inherited)
    parent.append(copy.deepcopy(element))
    parent[-1].set("opacity", "1")

    name = element.get("data-part")
    picture = svg.rasterise(alone, density)
    box = picture.getchannel("A").getbbox()
    if not box or 0 in box[:2] or box[2] == picture.width or box[3] == picture.height:
        raise BrokenSource(f"the part {name} is empty or leaves the canvas")
    left, top = map(float, document.get("viewBox").split()[:2])
    middle = (left + (box[0] + box[2]) / 2 / density, -top - (box[1] + box[3]) / 2 / density)
    # A clear pixel all round keeps the edge smooth when the part is turned.
    crop = (box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1)
    pictures = {1: picture.crop(crop)}
    width, height = crop[2] - crop[0], crop[3] - crop[1]
    alone.set("viewBox", " ".join(map(str, (left + crop[0] / density, top + crop[1] / density,
                                            width / density, height / density))))
    for scale in SCALES[1:]:
        alone.set("width", str(width * scale))
        alone.set("height", str(height * scale))
        pictures[scale] = svg.rasterise(alone)
    return Part(name, element.get("data-bone", name), float(element.get("opacity", 1)), pictures, middle)


def _parts(drawing, density):
    document = svg.standalone(drawing)
    shapes = {element.get("id"): element for element in document.iter()}
    return [_cut_out(document, chain, density) for chain in _marked(document, shapes)]


def _scripts(rig, costume):
    """By name, the lines of each animation: the rig's, overlaid with the costume's."""
    return {name: costume.get("always", {}) | rig["animations"].get(name, {}) | costume["animations"].get(name, {})
            for name in rig["animations"] | costume["animations"]}


def _spell_out_throws(scripts, parts):
    """Replaces each throw with lines that move a copy of the effect, which joins `parts`."""
    for script in scripts.values():
        for effect, throws in script.pop("throws", {}).items():
            for number, throw in enumerate(throws, 1):
                name, names = f"{effect}{number}", [part.name for part in parts]
                if effect not in names:
                    raise BrokenSource(f"there is no {effect} to throw")
                if name not in names:
                    place = names.index(effect)
                    parts.insert(place, replace(parts[place], name=name, bone=name))
                script.update(keyframes.throw(name, *throw))


def _animation(name, script, bones, parts):
    duration, tracks = script.pop("duration"), []
    for target, text in script.items():
        try:
            tracks += keyframes.tracks(target, text, duration, bones, [part.name for part in parts])
        except (BrokenSource, ValueError, TypeError, IndexError) as error:
            raise BrokenSource(f"{name}, {target}: {error}") from error
    return {"duration": duration, "tracks": tracks}


def _offset(point, origin):
    return {"x": round(point[0] - origin[0], 2), "y": round(point[1] - origin[1], 2)}


def _build(drawing, data, skeleton_file, *atlases):
    """`atlases` are an atlas file and its picture for each set, in the order of SCALES."""
    rig, costume = (tomllib.loads(path.read_text()) for path in (RIG, data))
    density = costume.get("density", 2)
    parts = _parts(drawing, density)
    scripts = _scripts(rig, costume)
    _spell_out_throws(scripts, parts)

    bones = rig["bones"] | costume.get("bones", {})
    for part in parts:
        if part.bone == part.name:
            bones.setdefault(part.bone, {"parent": "root", "at": [0, 0]})
    pivots = {"root": [0, 0]} | {name: bone["at"] for name, bone in bones.items()}

    # Parts that look the same, such as legs and thrown effects, share one region in every set.
    images, pictures = {}, {}
    for part in parts:
        images[part.name] = next((name for name, known in pictures.items() if known[1] == part.pictures[1]),
                                 part.name)
        pictures.setdefault(images[part.name], part.pictures)
    for scale, atlas_file, picture_file in zip(SCALES, atlases[::2], atlases[1::2]):
        sheet, regions = packing.pack({name: drawn[scale] for name, drawn in pictures.items()},
                                      packing.LARGEST * scale)
        sheet.save(picture_file)
        atlas_file.write_text(json.dumps({"picture": picture_file.name, "density": density * scale,
                                          "regions": regions}))
    skeleton_file.write_text(json.dumps({
        "bones": [{"name": "root"}] + [
            {"name": name, "parent": bone["parent"], **_offset(bone["at"], pivots[bone["parent"]]),
             "scaleX": bone.get("scale", 1), "scaleY": bone.get("scale", 1)}
            for name, bone in bones.items()],
        "parts": [{"name": part.name, "bone": part.bone, "image": images[part.name],
                   **_offset(part.middle, pivots[part.bone]), "opacity": part.opacity} for part in parts],
        "animations": {name: _animation(name, script, bones, parts) for name, script in scripts.items()},
    }, separators=(",", ":")))


def stages(out, work):
    jobs = []
    for kind, name in enumerate(NAMES):
        drawing, data = HEROES / f"{name}.svg", HEROES / f"{name}.toml"
        inputs = [data, RIG, Path(keyframes.__file__), *svg.sources_of(drawing)]
        outputs = [out / f"sheep{kind}.json"]
        outputs += [set_of(out, scale) / f"sheep{kind}.{suffix}" for scale in SCALES for suffix in ("atlas", "png")]
        jobs.append(Job(inputs, outputs, _build, (drawing, data, *outputs)))
    yield jobs


def contact_sheets(out, work, folder):
    skeletons = [filmstrips.Skeleton(out / f"sheep{kind}.json") for kind in range(len(NAMES))]
    filmstrips.line_up(skeletons).save(folder / "heroes.png")
    for name, skeleton in zip(NAMES, skeletons):
        placed_at = tomllib.loads((HEROES / f"{name}.toml").read_text())["placed_at"]
        filmstrips.strips(skeleton, placed_at).save(folder / f"hero_{name}.png")

"""Plays built skeletons into overview pictures."""

import json
import math

import numpy
from PIL import Image, ImageDraw

import keyframes

FRAMES = 8
CELL = (230, 260)
HALF = (614, 467)
MEADOW = "#a9d98a"


def _placement(x=0, y=0, rotation=0, scaleX=1, scaleY=1):
    cos, sin = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return numpy.array([[cos * scaleX, sin * scaleY, x], [-sin * scaleX, cos * scaleY, y], [0, 0, 1]])


class Skeleton:
    def __init__(self, path):
        self.data = json.loads(path.read_text())
        atlas = json.loads(path.with_suffix(".atlas").read_text())
        sheet = Image.open(path.with_name(atlas["picture"]))
        self.density = atlas["density"]
        self.pictures = {name: sheet.crop((x, y, x + width, y + height))
                         for name, (x, y, width, height) in atlas["regions"].items()}

    def _pose(self, animation, time):
        """Each bone's place in the skeleton's space, and each part's opacity."""
        bones = {bone["name"]: {key: bone.get(key, 0) for key in ("x", "y", "rotation")}
                 for bone in self.data["bones"]}
        opacities = {part["name"]: part["opacity"] for part in self.data["parts"]}
        for track in self.data["animations"][animation]["tracks"]:
            value = keyframes.value_at(track["keys"], time)
            if "part" in track:
                opacities[track["part"]] = value
            else:
                bone = bones[track["bone"]]
                bone[track["property"]] = bone.get(track["property"], 0) + value
        places = {None: _placement()}
        for bone in self.data["bones"]:
            places[bone["name"]] = places[bone.get("parent")] @ _placement(**bones[bone["name"]])
        return places, opacities

    def draw(self, canvas, animation, time, x, y, scale=1):
        """Draws one pose with its origin `x`, `y` from the canvas's bottom left."""
        places, opacities = self._pose(animation, time)
        view = _placement(x, canvas.height - y, 0, scale, -scale)
        for part in self.data["parts"]:
            picture, opacity = self.pictures[part["image"]], opacities[part["name"]]
            matrix = (view @ places[part["bone"]]
                      @ _placement(part["x"], part["y"], 0, 1 / self.density, -1 / self.density)
                      @ _placement(-picture.width / 2, -picture.height / 2))
            if opacity > 0 and abs(numpy.linalg.det(matrix)) > 1e-6:
                layer = picture.transform(canvas.size, Image.AFFINE, numpy.linalg.inv(matrix)[:2].flatten(),
                                          Image.BILINEAR)
                canvas.paste(layer.convert("RGB"), mask=layer.getchannel("A").point(lambda a: round(a * opacity)))


def _grid(cells, columns):
    width, height = cells[0].size
    sheet = Image.new("RGB", (columns * width, math.ceil(len(cells) / columns) * height))
    for index, cell in enumerate(cells):
        sheet.paste(cell, (index % columns * width, index // columns * height))
    return sheet


def _half():
    """A player's half in outline, below the HP boxes: the pipe, the slot bar and the three slots."""
    canvas = Image.new("RGB", (HALF[0], HALF[1] + 200), "#3a2a22")
    pen = ImageDraw.Draw(canvas)
    boxes = [(0, 0, *HALF, "#7a5540"), (0, 0, HALF[0], 125, "#b9793f"), (0, 340, 100, 460, "#8fa6b5"),
             (15, 480, 270, 505, "#58c322"), *((x, 6, x + 106, 114, "#ffefc9") for x in (266, 379, 492))]
    for left, bottom, right, top, colour in boxes:
        pen.rectangle((left, canvas.height - top, right, canvas.height - bottom), colour, "black")
    return canvas


def line_up(skeletons):
    cells = [Image.new("RGB", (460, 440), MEADOW) for _ in skeletons]
    for cell, skeleton in zip(cells, skeletons):
        skeleton.draw(cell, "stand", 0, 215, 20, scale=2)
    return _grid(cells, 4)


def strips(skeleton, placed_at):
    """A row of frames for each animation. An attack is shown on a half, starting from `placed_at`."""
    cells = []
    for name, animation in skeleton.data["animations"].items():
        for frame in range(FRAMES):
            time = animation["duration"] * (frame + 0.5) / FRAMES
            if name.startswith("attack"):
                half = _half()
                skeleton.draw(half, name, time, *placed_at)
                cell = Image.new("RGB", CELL)
                cell.paste(half.resize((CELL[0] - 2, CELL[1] - 12), Image.LANCZOS), (1, 10))
            else:
                cell = Image.new("RGB", CELL, MEADOW)
                skeleton.draw(cell, name, time, 108, 15, scale=0.9)
            ImageDraw.Draw(cell).text((4, 4), f"{name} {time:.2f}", fill="white")
            cells.append(cell)
    return _grid(cells, FRAMES)

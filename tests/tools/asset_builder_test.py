"""Runs a copy of the asset builder on a few tiny sources, and holds the built sets to each other.

The second part checks the assets given as `--assets FOLDER` (build/assets when left out)."""

import argparse
import json
import plistlib
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6">{}</svg>'
BORROWER = SVG.format('<use href="../../parts/paint.svg#patch"/>')


class AssetBuilder(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shutil.copytree(Path(__file__).parents[2] / "tools/assets", self.root / "tools/assets")
        self.paint("red")
        self.write("sheets/things/patch.svg", BORROWER)
        self.write("sheets/things/blank.svg", SVG.format(""))
        self.write("files/misc/plain.svg", SVG.format(""))

    def write(self, name, text):
        path = self.root / "assets/art" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def paint(self, colour):
        self.write("parts/paint.svg", SVG.format(f'<rect id="patch" width="8" height="6" fill="{colour}"/>'))

    def build(self):
        command = [sys.executable, "-B", "tools/assets/build.py", "out", "--only", "pictures"]
        return subprocess.run(command, cwd=self.root, capture_output=True, text=True)

    def test_only_what_a_change_reaches_is_rebuilt(self):
        # Three pictures and a sheet in each set, and the 2x set's densities.
        self.assertIn("9 rebuilt", self.build().stdout)
        self.assertIn("0 rebuilt", self.build().stdout)
        self.paint("blue")
        self.assertIn("4 rebuilt", self.build().stdout)

        for folder, scale in (("out", 1), ("out/2x", 2)):
            with self.subTest(folder):
                frame = plistlib.loads((self.root / folder / "things.plist").read_bytes())["frames"]["patch.png"]
                self.assertEqual((frame["width"], frame["height"]), (8 * scale, 6 * scale))
                with Image.open(self.root / folder / "things.png") as sheet:
                    self.assertEqual(sheet.getpixel((frame["x"] - 1, frame["y"] - 1)), (0, 0, 255, 255))
                    self.assertEqual(sheet.getpixel((frame["x"] + frame["width"], frame["y"])), (0, 0, 255, 255))

    def test_a_broken_source_stops_the_build_with_its_name(self):
        # The last is a size that no set could draw at exactly its density.
        for text in ("<svg", BORROWER.replace("#patch", "#nothing"), BORROWER.replace('"8"', '"8.5"')):
            self.write("sheets/things/patch.svg", text)
            result = self.build()
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("patch.svg", result.stderr)


def _size(path):
    with Image.open(path) as picture:
        return picture.size


def _times(size, factor):
    return tuple(side * factor for side in size)


class BuiltSets(unittest.TestCase):
    """The game divides each size in pixels by the density to get points, so every picture and
    frame of the 2x set must be exactly density times its 1x one."""

    def setUp(self):
        self.one, self.two = ASSETS, ASSETS / "2x"
        self.assertTrue(self.two.is_dir(), f"{self.two} is missing: build the assets first")
        self.densities = json.loads((self.two / "densities.json").read_text())
        self.sheets = {path: plistlib.loads(path.read_bytes()) for path in self.one.glob("*.plist")}
        self.sheets = {path: sheet for path, sheet in self.sheets.items() if "frames" in sheet}
        self.atlases = {path: json.loads(path.read_text()) for path in self.one.glob("*.atlas")}

    def test_the_2x_set_has_every_picture_sheet_and_atlas_and_nothing_else(self):
        pictures = {path.name for pattern in ("*.png", "*.jpg") for path in self.one.glob(pattern)}
        expected = pictures | {path.name for path in [*self.sheets, *self.atlases]} | {"densities.json"}
        self.assertEqual({path.name for path in self.two.iterdir()}, expected)

    def test_each_picture_is_its_density_times_the_1x_one(self):
        packed = {data["picture"] for data in [*self.sheets.values(), *self.atlases.values()]}
        for path in self.one.iterdir():
            if path.suffix in (".png", ".jpg") and path.name not in packed:
                with self.subTest(path.name):
                    density = self.densities.get(path.name, 2)
                    self.assertEqual(_size(self.two / path.name), _times(_size(path), density))
        # RUN shows the pile's sheep at up to 150 points.
        self.assertGreaterEqual(_size(self.two / "sheep_back.png")[0], 300)

    def test_each_frame_and_region_is_twice_the_1x_one_and_in_its_sheet(self):
        for path, sheet in self.sheets.items():
            sharp = plistlib.loads((self.two / path.name).read_bytes())
            frames = {name: [frame[key] for key in ("x", "y", "width", "height")]
                      for name, frame in sheet["frames"].items()}
            sharp_frames = {name: [frame[key] for key in ("x", "y", "width", "height")]
                            for name, frame in sharp["frames"].items()}
            self.check_places(path.name, frames, sharp_frames, self.two / sharp["picture"])
        for path, atlas in self.atlases.items():
            sharp = json.loads((self.two / path.name).read_text())
            with self.subTest(path.name):
                self.assertEqual(sharp["density"], 2 * atlas["density"])
            self.check_places(path.name, atlas["regions"], sharp["regions"], self.two / sharp["picture"])

    def check_places(self, file, places, sharp_places, sharp_picture):
        with self.subTest(file):
            self.assertEqual(sharp_places.keys(), places.keys())
        width, height = _size(sharp_picture)
        for name, (x, y, w, h) in sharp_places.items():
            with self.subTest(file, frame=name):
                self.assertEqual((w, h), _times(places[name][2:], 2))
                self.assertTrue(0 <= x and 0 <= y and x + w <= width and y + h <= height)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parents[2] / "build/assets")
    options, rest = parser.parse_known_args()
    ASSETS = options.assets
    unittest.main(argv=[sys.argv[0], *rest])

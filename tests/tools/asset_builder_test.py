"""Runs a copy of the asset builder on a few tiny sources."""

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


if __name__ == "__main__":
    unittest.main()

"""Runs tools/setup/install-packages on a machine made of shims, on which nothing is installed, and
holds what each make target asks it for to what the target needs."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).parents[2]
SCRIPT = ROOT / "tools/setup/install-packages"

# Stand-ins that record what they are asked. Only the packages in $INSTALLED are installed.
SHIMS = {
    "dpkg-query": 'for p in $INSTALLED; do [ "$p" = "$4" ] && echo installed && exit 0; done; exit 1',
    "id": "echo $FAKE_UID",
    "apt-get": 'echo "$@" >> "$LOG"',
    "sudo": '[ "$1" = -v ] && exit 0; echo sudo >> "$LOG"; exec "$@"',
}
# A sudo that this user may not use, whatever it is asked.
REFUSING_SUDO = 'echo "$USER is not in the sudoers file." >&2; exit 1'

# The real programs that the script may use besides.
TOOLS = ("sh", "dirname", "sed", "awk", "grep", "env", "cat")


def all_packages():
    text = re.sub(r"#.*|\[.*\]", "", (ROOT / "tools/setup/packages.txt").read_text())
    return set(text.split())


def sections_of(*targets):
    """The sections that `make TARGETS` asks install-packages for, in its recipes and theirs, or None
    unless it asks once, before anything else."""
    # Free of the flags of any make that runs this test.
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
    commands = subprocess.run(["make", "-n", "-C", ROOT, *targets], env=environment, capture_output=True,
                              text=True, check=True)
    lines = [line for line in commands.stdout.splitlines() if not line.startswith("make")]
    asked = [line.split()[1:] for line in lines if "install-packages" in line]
    return asked[0] if len(asked) == 1 and "install-packages" in lines[0] else None


class InstallPackages(unittest.TestCase):
    def setUp(self):
        self.bin = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.log = self.bin / "log"
        for tool in TOOLS:
            (self.bin / tool).symlink_to(shutil.which(tool))

    def install(self, *sections, uid=0, sudo=None, installed=()):
        """Runs the script as user `uid`, with a sudo that "allows", "refuses" or is None; gives its result
        and the packages that apt-get installed."""
        shims = dict(SHIMS, sudo=REFUSING_SUDO if sudo == "refuses" else SHIMS["sudo"])
        for name, body in shims.items():
            shim = self.bin / name
            if name != "sudo" or sudo:
                shim.write_text("#!/bin/sh\n" + body + "\n")
                shim.chmod(0o755)
        self.log.write_text("")
        environment = {"PATH": str(self.bin), "FAKE_UID": str(uid), "LOG": str(self.log),
                       "INSTALLED": " ".join(installed)}
        result = subprocess.run([SCRIPT, *sections], env=environment, capture_output=True, text=True)
        asked = [line.split() for line in self.log.read_text().splitlines()]
        installs = [words for words in asked if "install" in words]
        packages = {word for words in installs for word in words if not word.startswith("-")} - {"install"}
        return result, asked, packages

    def test_each_target_asks_for_what_it_needs(self):
        build = self.install("build")[2]
        test = self.install("test")[2]
        check = self.install("check")[2]
        self.assertIn("g++", build)
        self.assertIn("xvfb", test)
        self.assertEqual(check, {"clang-format", "clang-tidy"})
        # Building and playing take no test or check tools.
        self.assertFalse(build & (test | check))
        # Each asks once, before it builds, for all that it will need.
        targets = {("all",): ["build"], ("run",): ["build"], ("test",): ["build", "test"], ("bench",): ["build"],
                   ("test-sanitized",): ["build", "test"], ("soak",): ["build"], ("contact-sheets",): ["build"],
                   ("format",): ["check"], ("format-check",): ["check"], ("tidy",): ["build", "check"],
                   ("packages",): ["build"], ("format", "test"): ["build", "check", "test"]}
        for target, sections in targets.items():
            with self.subTest(target):
                self.assertEqual(sections_of(*target), sections)

    def test_ci_on_a_new_machine_installs_every_package(self):
        targets = re.findall(r"^make (\S+)", (ROOT / ".ci/run").read_text(), re.MULTILINE)
        sections = {section for target in targets for section in sections_of(target)}
        self.assertEqual(self.install(*sections)[2], all_packages())
        self.assertEqual(self.install()[2], all_packages())

    def test_who_may_install(self):
        # uid, the sudo there is, and whether apt-get runs through sudo, or nothing runs at all and the
        # advice ends so
        cases = ((0, None, False), (1000, "allows", True), (1000, None, "install sudo"),
                 (1000, "refuses", "sudo did not let you"))
        for uid, sudo, through_sudo in cases:
            with self.subTest(uid=uid, sudo=sudo):
                (self.bin / "sudo").unlink(missing_ok=True)
                result, asked, packages = self.install("check", uid=uid, sudo=sudo, installed=["clang-tidy"])
                if isinstance(through_sudo, str):
                    self.assertNotEqual(result.returncode, 0)
                    self.assertEqual(asked, [])
                    self.assertIn("missing: clang-format\n", result.stderr)
                    self.assertIn("as root", result.stderr)
                    self.assertIn(through_sudo, result.stderr)
                    # A new machine has no package lists yet: the commands are those the script runs as root.
                    commands = [line.split() for line in result.stderr.splitlines() if line.startswith("    ")]
                    self.assertEqual(commands, [["apt-get", "update"],
                                                ["apt-get", "install", "--no-install-recommends", "clang-format"]])
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(packages, {"clang-format"})
                    self.assertEqual(["sudo"] in asked, through_sudo)

    def test_nothing_missing_runs_nothing(self):
        result, asked, _ = self.install("check", uid=1000, installed=["clang-format", "clang-tidy"])
        self.assertEqual((result.returncode, asked), (0, []))

    def test_an_unknown_section_is_refused(self):
        result, asked, _ = self.install("builds")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("[builds]", result.stderr)
        self.assertEqual(asked, [])


if __name__ == "__main__":
    unittest.main()

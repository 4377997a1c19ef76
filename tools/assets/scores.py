"""Plays ABC scores on sampled instruments."""

import re
import tempfile
from pathlib import Path

import numpy as np

from jobs import BrokenSource, run_tool
from synth import RATE

SOUNDFONT = Path("/usr/share/sounds/sf3/MuseScore_General_Lite.sf3")

# Loading only the instruments that a score asks for is ten times as fast as loading them all.
PLAYER_SETTINGS = ["synth.default-soundfont=", "synth.dynamic-sample-loading=1", "player.reset-synth=0",
                   "synth.lock-memory=0", "synth.chorus.active=0", "synth.reverb.room-size=0.45",
                   "synth.reverb.damp=0.4", "synth.reverb.width=0.9", "synth.reverb.level=0.7"]

# General MIDI programs of the instruments that effects may name.
INSTRUMENTS = {"celesta": 8, "glockenspiel": 9, "marimba": 12, "xylophone": 13, "pizzicato": 45, "harp": 46,
               "timpani": 47, "trumpet": 56, "tuba": 58, "muted trumpet": 59, "brass": 61, "bassoon": 70,
               "kalimba": 108, "woodblock": 115}


def play(score):
    """The sound of an ABC score as stereo samples, the ring of its last notes included."""
    with tempfile.TemporaryDirectory() as name:
        abc, midi, commands, raw = (Path(name) / file for file in ("in.abc", "in.mid", "commands", "out.raw"))
        abc.write_text(score)
        report = run_tool("abc2midi", abc, "-o", midi).decode()
        # A bar of the wrong length is only a warning to abc2midi, but it puts the voices out of step.
        complaints = re.findall(r"^(?:Error|Warning).*", report, re.MULTILINE)
        if complaints:
            raise BrokenSource("; ".join(complaints))
        commands.write_text(f"load {SOUNDFONT} 0\nprog 9 0\n")  # The drums' channel gets the standard kit.
        settings = [word for setting in PLAYER_SETTINGS for word in ("-o", setting)]
        run_tool("fluidsynth", "-niq", "-f", commands, *settings, "-r", RATE,
                 "-T", "raw", "-O", "float", "-F", raw, midi)
        samples = np.fromfile(raw, np.float32).reshape(-1, 2).astype(float)
    if np.abs(samples).max() < 1e-4:
        raise BrokenSource(f"the score is silent; is {SOUNDFONT} installed?")
    return samples


def phrase(instrument, notes, step):
    """ABC `notes` on one instrument as mono samples. A plain note lasts `step` seconds."""
    voice = "channel 10" if instrument == "drums" else f"program {INSTRUMENTS[instrument]}"
    lines = ["X:1", "M:none", "L:1/4", f"Q:1/4={round(60 / step)}", "K:C", f"%%MIDI {voice}",
             "%%MIDI control 91 35", "%%MIDI beat 105 105 105 1", "%%MIDI chordattack 0", notes, ""]
    return play("\n".join(lines)).mean(axis=1)

"""Music and effects.

assets/sound/tunes/NAME.abc becomes the loop snd_NAME.mp3. Its line "%%loop bars=32 rms=-22" says how
long it is and how loud, in dBFS. Each table [NAME] of assets/sound/effects.toml becomes snd_NAME.mp3;
that file says how a recipe is written.
"""

import re
import tomllib
from fractions import Fraction
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageOps

import scores
import synth
from jobs import SOURCES, BrokenSource, Job, run_tool
from synth import RATE, count, gain

TUNES = SOURCES / "sound" / "tunes"
EFFECTS = SOURCES / "sound" / "effects.toml"
CODE = [Path(scores.__file__), Path(synth.__file__)]

VOICES = {"tone": synth.tone, "noise": synth.noise, "bleat": synth.bleat}
TUNE_CEILING = gain(-3)


def _encode(samples, target):
    """LAME notes its padding in a header, so a decoder gives back exactly these samples."""
    mode = "m" if samples.ndim == 1 else "j"
    pcm = np.round(samples * 32767).astype("<i2").tobytes()
    run_tool("lame", "--quiet", "-r", "-s", RATE / 1000, "--resample", RATE / 1000, "-m", mode, "-V", 2,
             "--noreplaygain", "-", target, stdin=pcm)


def _peak_at(samples, decibels):
    return samples * gain(decibels) / np.abs(samples).max()


def _from_onset(samples):
    """Drops the silence before a sound, but for a millisecond."""
    level = np.abs(samples).reshape(len(samples), -1).max(axis=1)
    return samples[max(0, np.argmax(level > level.max() * gain(-50)) - count(0.001)):]


def _fold(samples, length):
    """Cuts a loop. What rings on past its end is laid over its start, where it would be heard."""
    loop = np.zeros((length, *samples.shape[1:]))
    for start in range(0, len(samples), length):
        lap = samples[start:start + length]
        loop[:len(lap)] += lap
    return loop


def _round_off_peaks(samples):
    knee = TUNE_CEILING * 0.7
    room = TUNE_CEILING - knee
    below = np.clip(samples, -knee, knee)
    return below + room * np.tanh((samples - below) / room)


def _header(score, pattern, example):
    found = re.search(f"^{pattern}", score, re.MULTILINE)
    if not found:
        raise BrokenSource(f'a tune needs a line like "{example}"')
    return [Fraction(value) for value in found.groups()]


def _make_tune(source, target):
    score = source.read_text()
    bars, rms = _header(score, r"%%loop bars=(\d+) rms=(-\d+)", "%%loop bars=32 rms=-22")
    [bar] = _header(score, r"M:(\d+/\d+)", "M:4/4")
    beat, tempo = _header(score, r"Q:(\d+/\d+)=(\d+)", "Q:1/4=120")
    loop = _fold(_from_onset(scores.play(score)), count(bars * bar / beat * 60 / tempo))
    _encode(_round_off_peaks(loop * gain(float(rms)) / np.sqrt(np.mean(loop ** 2))), target)


def _layer(voice, at=0, db=0, **settings):
    if voice in VOICES:
        samples = VOICES[voice](**settings)
    else:
        samples = _from_onset(scores.phrase(voice, **settings))
    for start in np.atleast_1d(at):
        yield np.concatenate([np.zeros(count(start)), _peak_at(samples, db)])


def _effect(seconds, peak, layers, loop=False):
    sounds = [sound for layer in layers for sound in _layer(**layer)]
    mix = np.zeros(max(count(seconds), *map(len, sounds)))
    for sound in sounds:
        mix[:len(sound)] += sound
    cut = _fold(mix, count(seconds)) if loop else synth.fade(mix[:count(seconds)], 0.0005, seconds / 4)
    return _peak_at(cut, peak)


def _make_effect(name, recipe, target):
    try:
        _encode(_effect(**recipe), target)
    except (BrokenSource, KeyError, TypeError) as error:
        raise BrokenSource(f"[{name}]: {error!r}") from error


def _tune_jobs(out):
    for source in sorted(TUNES.glob("*.abc")):
        target = out / f"snd_{source.stem}.mp3"
        yield Job([source, *CODE], [target], _make_tune, (source, target))


def _effect_jobs(out):
    for name, recipe in tomllib.loads(EFFECTS.read_text()).items():
        target = out / f"snd_{name}.mp3"
        yield Job([EFFECTS, *CODE], [target], _make_effect, (name, recipe, target))


def stages(out, work):
    yield [*_tune_jobs(out), *_effect_jobs(out)]


def _chart(path, width):
    """A sound's figures, its waveform, and its spectrogram from 50 Hz to 12.8 kHz, 20 pixels an octave."""
    wave = run_tool("lame", "--quiet", "--decode", path, "-")
    channels, header = wave[22], 44
    samples = np.frombuffer(wave[header:], "<i2").reshape(-1, channels) / 32768
    peak, rms = 20 * np.log10([np.abs(samples).max(), np.sqrt(np.mean(samples ** 2))])
    chart = Image.new("RGB", (width, 240), "#202830")
    pen = ImageDraw.Draw(chart)
    pen.text((2, 2), f"{path.stem}  {len(samples) / RATE:.2f} s  peak {peak:.1f}  rms {rms:.1f}")
    for x, column in enumerate(np.array_split(samples, width)):
        pen.line([x, 47 - 32 * column.max(), x, 47 - 32 * column.min()], "#8fd694")

    window = np.hanning(2048)
    padded = np.pad(samples.mean(axis=1), len(window) // 2)
    starts = np.linspace(0, len(samples), width).astype(int)
    spectra = np.abs(np.fft.rfft([padded[start:start + len(window)] * window for start in starts]))
    rows = np.round(np.geomspace(12800, 50, 160) * len(window) / RATE).astype(int)
    decibels = 20 * np.log10(spectra[:, rows].T / spectra.max() + 1e-9)
    shades = Image.fromarray(np.interp(decibels, [-60, 0], [0, 255]).astype(np.uint8))
    chart.paste(ImageOps.colorize(shades, "black", "#fff4c0", "#b0306a"), (0, 80))
    return chart


def contact_sheets(out, work, folder):
    for name, jobs, columns in [("tunes", _tune_jobs(out), 1), ("effects", _effect_jobs(out), 6)]:
        width = 1800 // columns
        charts = [_chart(job.outputs[0], width - 6) for job in jobs]
        sheet = Image.new("RGB", (1800, 246 * -(-len(charts) // columns)), "#8a97a0")
        for index, chart in enumerate(charts):
            sheet.paste(chart, (index % columns * width + 3, index // columns * 246 + 3))
        sheet.save(folder / f"{name}.png")

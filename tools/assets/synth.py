"""The voices that effects are made of. Each returns mono samples.

A curve (`hz`, `loudness`) is one number, or a list of numbers spread evenly over the sound's time.
"""

import numpy as np

RATE = 44100


def count(seconds):
    return round(seconds * RATE)


def gain(decibels):
    return 10 ** (decibels / 20)


def _curve(points, length):
    points = np.atleast_1d(points)
    return np.interp(np.linspace(0, len(points) - 1, length), np.arange(len(points)), points)


def _glide(hz, length):
    return np.exp(_curve(np.log(hz), length))


def _cycle(hz, length):
    return np.sin(2 * np.pi * hz * np.arange(length) / RATE)


def _phase(pitch):
    return 2 * np.pi * np.cumsum(pitch) / RATE


def fade(samples, rise, fall):
    """Eases the first `rise` and the last `fall` seconds, so that neither end clicks."""
    ahead = np.arange(len(samples))
    return samples * np.minimum(1, ahead / count(rise)) * np.minimum(1, ahead[::-1] / count(fall))


def _shape(samples, loudness=1, decay=0, flutter=(0, 0)):
    """`decay` is the decibels lost by the end; `flutter` is a trembling's rate and depth (0 to 1)."""
    length = len(samples)
    rate, depth = flutter
    trembling = 1 - depth * (1 - _cycle(rate, length)) / 2
    return fade(samples * _curve(loudness, length) * gain(_curve([0, -decay], length)) * trembling, 0.001, 0.008)


def tone(hz, seconds, partials=(1,), vibrato=(0, 0), **shape):
    """`partials` are the strengths of the harmonics; `vibrato` is a rate and a depth in semitones."""
    length = count(seconds)
    rate, depth = vibrato
    phase = _phase(_glide(hz, length) * 2 ** (depth / 12 * _cycle(rate, length)))
    return _shape(sum(strength * np.sin(n * phase) for n, strength in enumerate(partials, 1)), **shape)


def noise(hz, seconds, focus=1, **shape):
    """Noise in a band around `hz`. A `focus` of 1 is a hiss, one of 20 nearly a whistle."""
    length = count(seconds)
    white = np.random.RandomState(length).uniform(-1, 1, length)
    tunings = np.tan(np.pi * _glide(hz, length) / RATE)
    samples, first, second = [], 0.0, 0.0
    for value, tuning in zip(white.tolist(), tunings.tolist()):  # A state-variable band-pass filter.
        band = (first + tuning * (value - second)) / (1 + tuning * (tuning + 1 / focus))
        first, second = 2 * band - first, second + 2 * tuning * band
        samples.append(band)
    return _shape(np.array(samples), **shape)


def bleat(hz, seconds, quaver=11):
    """A sheep: a buzz that quavers `quaver` times a second, through a mouth that opens from "b" to "aa"."""
    length = count(seconds)
    opening = np.minimum(1, np.arange(length) / count(0.045))
    quavering = _cycle(quaver, length) * _curve([0.3, 1, 1], length)
    roughness = _curve(np.random.RandomState(length).uniform(-1, 1, round(seconds * 300)), length)
    pitch = _glide(hz, length) * (1 + 0.045 * quavering + 0.02 * roughness)
    phase = _phase(pitch)
    # The resonances of the mouth: centre and width in Hz, and strength.
    formants = [(350 + 500 * opening, 170, 1), (1200 + 600 * opening, 220, 0.9), (2800, 300, 0.5), (3900, 400, 0.2)]
    voice = np.zeros(length)
    for n in range(1, int(6000 / np.max(hz))):
        strength = sum(peak / (1 + ((n * pitch - centre) / width) ** 2) for centre, width, peak in formants)
        voice += strength * np.sin(n * phase + n * n) / np.sqrt(n)
    voice *= (1 + 0.55 * quavering) * (1 + 0.25 * roughness) * (0.4 + 0.6 * opening)
    return _shape(voice, loudness=[1, 1, 0.85, 0.6, 0])

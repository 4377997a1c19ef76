"""Turns the short notation of assets/heroes/*.toml into a skeleton's tracks (see the README there)."""

from jobs import BrokenSource

EASINGS = {
    "linear": lambda t: t,
    "hold": lambda t: 0,
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) ** 2,
    "smooth": lambda t: t * t * (3 - 2 * t),
    "back": lambda t: 1 + 2.70158 * (t - 1) ** 3 + 1.70158 * (t - 1) ** 2,
}

# What a key's numbers do to a bone, by the property's name in the notation.
_BONE_PROPERTIES = {
    "x": lambda x: {"x": x},
    "y": lambda y: {"y": y},
    "xy": lambda x, y: {"x": x, "y": y},
    "rotation": lambda angle: {"rotation": angle},
    "scaleX": lambda x: {"scaleX": x},
    "scaleY": lambda y: {"scaleY": y},
    "scale": lambda size: {"scaleX": size, "scaleY": size},
    "squash": lambda height: {"scaleX": round(1 + 0.55 * (1 - height), 3), "scaleY": height},
}


def _keys(text, duration):
    """Each key as (time, words, easing). A cycle is stretched to fit `duration` a whole number of times."""
    keys = []
    for key in text.removeprefix("cycle").split(","):
        time, *words = key.split()
        easing = words.pop() if words[-1] in EASINGS else "smooth"
        keys.append((float(time), words, easing))
    if text.startswith("cycle"):
        period = keys[-1][0]
        count = max(1, round(duration / period))
        keys = [(round((turn + time / period) * duration / count, 3), words, easing)
                for turn in range(count) for time, words, easing in keys]
    times = [key[0] for key in keys]
    if times != sorted(times) or times[-1] > duration:
        raise BrokenSource("its times are out of order or pass the end")
    return [key for key, following in zip(keys, times[1:] + [None]) if key[0] != following]


def _track(kind, name, property_name, keys):
    return {kind: name, "property": property_name, "keys": keys}


def _switch(group, keys, parts):
    choices = [part for part in parts if part.startswith(group + "-")]
    chosen = [(time, f"{group}-{word}") for time, (word,), _ in keys]
    for _, part in chosen:
        if part not in choices:
            raise BrokenSource(f"there is no part {part}")
    return [_track("part", choice, "opacity", [[time, int(part == choice), "hold"] for time, part in chosen])
            for choice in choices]


def tracks(target, text, duration, bones, parts):
    """The tracks that the line `target = text` stands for."""
    keys = _keys(text, duration)
    name, _, property_name = target.partition(".")
    if not property_name:
        return _switch(name, keys, parts)
    if property_name == "opacity" and name in parts:
        return [_track("part", name, "opacity", [[time, float(word), easing] for time, (word,), easing in keys])]
    if property_name not in _BONE_PROPERTIES or name not in bones:
        raise BrokenSource("there is no such bone, part or property")
    expanded = {}
    for time, words, easing in keys:
        for changed, value in _BONE_PROPERTIES[property_name](*map(float, words)).items():
            expanded.setdefault(changed, []).append([time, value, easing])
    return [_track("bone", name, changed, values) for changed, values in expanded.items()]


def throw(name, start, life, from_x, from_y, to_x, to_y, turn=0, size=1):
    """The lines that make the effect `name` pop up, fly, turn and fade."""
    grown, fading, end = (round(start + life * share, 3) for share in (0.3, 0.65, 1))
    return {
        f"{name}.xy": f"{start} {from_x} {from_y} out, {end} {to_x} {to_y}",
        f"{name}.rotation": f"{start} 0 linear, {end} {turn}",
        f"{name}.scale": f"{start} {size / 4} back, {grown} {size}",
        f"{name}.opacity": f"0 0 hold, {start} 1, {fading} 1, {end} 0",
    }


def value_at(keys, time):
    for (start, value, easing), (end, following, _) in zip(keys, keys[1:]):
        if time < end:
            return value + (following - value) * EASINGS[easing](max(0, time - start) / (end - start))
    return keys[-1][1]

"""Draws SVG sources. A source borrows a shape with <use href="other.svg#id"/>, relative to itself."""

import functools
import io
import re
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

from jobs import BrokenSource, run_tool

_BORROWED = re.compile(r'href="([^"#]+\.svg)#')
_SVG = "http://www.w3.org/2000/svg"
ElementTree.register_namespace("", _SVG)


@functools.cache
def _lenders(source):
    """The files that `source` borrows from itself."""
    text = source.read_text(errors="replace") if source.exists() else ""
    return [(source.parent / name).resolve() for name in dict.fromkeys(_BORROWED.findall(text))]


def sources_of(path):
    """`path` and every file that it borrows from, however indirectly."""
    found = [Path(path).resolve()]
    for source in found:
        found += [lender for lender in _lenders(source) if lender not in found]
    return found


def _parse(path):
    try:
        return ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError) as error:
        raise BrokenSource(f"{path.name}: {error}") from error


def standalone(path):
    """The source as one document: borrowed files join its <defs>, their ids made unique."""
    sources = sources_of(path)
    prefixes = {source: f"f{index}-" if index else "" for index, source in enumerate(sources)}
    roots = {source: _parse(source) for source in sources}
    known = {prefixes[source] + element.get("id")
             for source, root in roots.items() for element in root.iter() if element.get("id")}

    for source, root in roots.items():
        prefix = prefixes[source]
        for element in root.iter():
            for name, value in element.attrib.items():
                if name == "id":
                    element.set(name, prefix + value)
                elif name.endswith("href") and "#" in value:
                    file, shape = value.split("#")
                    target = prefixes[(source.parent / file).resolve() if file else source] + shape
                    if target not in known:
                        raise BrokenSource(f"{source.name}: there is no {value}")
                    element.set(name, "#" + target)
                else:
                    element.set(name, value.replace("url(#", "url(#" + prefix))

    document = roots[sources[0]]
    borrowed = ElementTree.SubElement(document, f"{{{_SVG}}}defs")
    for source in sources[1:]:
        borrowed.extend(roots[source])
    return document


def rasterise(document, density=1):
    """An RGBA picture of a parsed document, at `density` pixels a point."""
    png = run_tool("rsvg-convert", "--zoom", density, stdin=ElementTree.tostring(document))
    return Image.open(io.BytesIO(png)).convert("RGBA")


def draw(path, density=1):
    """A picture of the source at `density` pixels a point. Its size must be whole points, so that each
    set's picture is exactly density times it."""
    document = standalone(path)
    size = (document.get("width", ""), document.get("height", ""))
    if not all(side.isdigit() for side in size):
        raise BrokenSource(f'{Path(path).name}: its width and height must be whole points, as width="8" height="6"')
    return rasterise(document, density)

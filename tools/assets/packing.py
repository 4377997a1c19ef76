"""Packs pictures into one sheet."""

from PIL import Image

# Each picture's edge is repeated into its padding, so that filtering never reaches a neighbour
# and pictures that tile or stretch show no seam.
PADDING = 2
# The longest side of a sheet of the 1x set; the 2x set's may be twice as long.
LARGEST = 2048


def _shelve(pictures, width):
    places, x, y, shelf = {}, 0, 0, 0
    for name, picture in sorted(pictures.items(), key=lambda item: (-item[1].height, item[0])):
        w, h = picture.width + 2 * PADDING, picture.height + 2 * PADDING
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + PADDING, y + PADDING, picture.width, picture.height)
        x, shelf = x + w, max(shelf, h)
    return places, (width, y + shelf)


def pack(pictures, largest=LARGEST):
    """Returns the sheet and, by name, each picture's (x, y, width, height) from its top left."""
    widest = max(picture.width for picture in pictures.values()) + 2 * PADDING
    layouts = [_shelve(pictures, width) for width in range(widest, largest + 1, 16)]
    places, size = min(layouts, key=lambda layout: (layout[1][1] > largest, layout[1][0] * layout[1][1]))

    sheet = Image.new("RGBA", size)
    for name, (x, y, _, _) in places.items():
        for reach in range(PADDING, 0, -1):
            for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1)):
                sheet.paste(pictures[name], (x + dx * reach, y + dy * reach))
        sheet.paste(pictures[name], (x, y))
    return sheet, places

"""Packs pictures into one sheet."""

from PIL import Image

# Each picture's edge is repeated into its padding, so that filtering never reaches a neighbour
# and pictures that tile or stretch show no seam.
PADDING = 2


def _shelve(pictures, width):
    places, x, y, shelf = {}, 0, 0, 0
    for name, picture in sorted(pictures.items(), key=lambda item: (-item[1].height, item[0])):
        w, h = picture.width + 2 * PADDING, picture.height + 2 * PADDING
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + PADDING, y + PADDING, picture.width, picture.height)
        x, shelf = x + w, max(shelf, h)
    return places, (width, y + shelf)


def pack(pictures):
    """Returns the sheet and, by name, each picture's (x, y, width, height) from its top left."""
    widest = max(picture.width for picture in pictures.values()) + 2 * PADDING
    layouts = [_shelve(pictures, width) for width in range(widest, 2049, 16)]
    places, size = min(layouts, key=lambda layout: (layout[1][1] > 2048, layout[1][0] * layout[1][1]))

    sheet = Image.new("RGBA", size)
    for name, (x, y, _, _) in places.items():
        for reach in range(PADDING, 0, -1):
            for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1)):
                sheet.paste(pictures[name], (x + dx * reach, y + dy * reach))
        sheet.paste(pictures[name], (x, y))
    return sheet, places

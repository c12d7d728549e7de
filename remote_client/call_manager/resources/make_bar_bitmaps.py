#!/usr/bin/env python3
"""Writes the Vimble Bar's button images: 4-bit BMPs, one image per button
in a row, light grey (the button face) around a simple coloured glyph.
Run it from this folder; the bitmaps are kept in the repository."""
import struct

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
FACE = 7


def glyph(pixels, x0, size, kind):
    """One button image: a shape per kind, scaled to the image size."""
    colour = [12, 9, 2, 4, 5, 6, 1, 3, 10, 13, 14, 11][kind % 12]
    m = size // 8
    for y in range(size):
        for x in range(size):
            inside = False
            shape = kind % 4
            if shape == 0:      # framed square
                inside = m <= x < size - m and m <= y < size - m and (x < 2 * m or x >= size - 2 * m or y < 2 * m or y >= size - 2 * m)
            elif shape == 1:    # disc
                cx = cy = (size - 1) / 2
                inside = (x - cx) ** 2 + (y - cy) ** 2 <= (size / 2 - m) ** 2
            elif shape == 2:    # triangle
                inside = y >= m and y < size - m and abs(x - size / 2) <= (y - m) / 2
            else:               # cross
                inside = (abs(x - size / 2) < m or abs(y - size / 2) < m) and m <= x < size - m and m <= y < size - m
            if inside:
                pixels[y][x0 + x] = colour
    # A mark of the button's number, so that neighbours differ even in shape.
    for i in range(kind // 4 + 1):
        pixels[size - 1 - m // 2][x0 + m + i * 2] = 0


def write(path, count, size):
    width = count * size
    pixels = [[FACE] * width for _ in range(size)]
    for i in range(count):
        glyph(pixels, i * size, size, i)
    row_bytes = ((width * 4 + 31) // 32) * 4
    image = bytearray()
    for row in reversed(pixels):       # bottom row first
        line = bytearray(row_bytes)
        for x, value in enumerate(row):
            line[x // 2] |= value << (0 if x % 2 else 4)
        image += line
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, size, 1, 4, 0, len(image), 3780, 3780, 16, 16)
    with open(path, "wb") as out:
        out.write(header + info + palette + image)


for name, count, size in [("mainbar32.bmp", 6, 32), ("mainbar16.bmp", 6, 16),
                          ("sessionbar32.bmp", 12, 32), ("sessionbar16.bmp", 12, 16),
                          ("fullscreenbar32.bmp", 1, 32), ("fullscreenbar16.bmp", 1, 16)]:
    write(name, count, size)

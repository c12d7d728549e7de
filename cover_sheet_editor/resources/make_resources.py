#!/usr/bin/env python3
"""Builds the editor's binary resources: the Vimble Bar description (a
toolbar file with three button icons), the program icon and the MOVE
cursor. Every picture is drawn here on a 32 x 32 grid.

usage: make_resources.py OUTDIR"""
import os
import struct
import sys

# The 16 colours of the standard VGA palette (blue, green, red, 0).
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARK_YELLOW, GREY, YELLOW, BLUE, WHITE, DARK_BLUE = 0, 3, 7, 11, 12, 15, 4
N = 32


def canvas():
    return [[None] * N for _ in range(N)]   # None is transparent


def fill(c, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            c[y][x] = colour


def frame(c, x0, y0, x1, y1, colour):
    for x in range(x0, x1):
        c[y0][x] = c[y1 - 1][x] = colour
    for y in range(y0, y1):
        c[y][x0] = c[y][x1 - 1] = colour


def page_picture():
    c = canvas()
    fill(c, 7, 3, 25, 29, WHITE)
    frame(c, 7, 3, 25, 29, BLACK)
    for y in (9, 13, 17, 21):
        fill(c, 10, y, 22, y + 1, DARK_BLUE)
    return c


def folder_picture():
    c = canvas()
    fill(c, 3, 8, 13, 11, DARK_YELLOW)
    fill(c, 3, 11, 29, 26, YELLOW)
    frame(c, 3, 11, 29, 26, BLACK)
    frame(c, 3, 8, 13, 12, BLACK)
    return c


def disk_picture():
    c = canvas()
    fill(c, 4, 4, 28, 28, DARK_BLUE)
    frame(c, 4, 4, 28, 28, BLACK)
    fill(c, 9, 4, 23, 13, WHITE)
    fill(c, 18, 6, 21, 11, BLACK)
    fill(c, 8, 18, 24, 28, GREY)
    return c


def editor_picture():
    c = page_picture()
    frame(c, 10, 8, 22, 14, BLUE)
    fill(c, 11, 19, 21, 25, YELLOW)
    return c


def colour_image(c):
    """40-byte header, 16 colours, 4-bit colour rows and the mask, bottom row first."""
    header = struct.pack('<IiiHHIIiiII', 40, N, 2 * N, 1, 4, 0, N * N // 2 + N * 4, 0, 0, 0, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in VGA)
    pixels = bytearray()
    for row in reversed(c):
        for x in range(0, N, 2):
            hi, lo = row[x] or 0, row[x + 1] or 0
            pixels.append(hi << 4 | lo)
    return header + palette + bytes(pixels) + mask(c)


def mono_image(c, black_is_set=True):
    """40-byte header, black and white, 1-bit rows (set where drawn dark) and the mask."""
    header = struct.pack('<IiiHHIIiiII', 40, N, 2 * N, 1, 1, 0, N * N // 4, 0, 0, 0, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    bits = bytearray()
    for row in reversed(c):
        for x in range(0, N, 8):
            byte = 0
            for i in range(8):
                colour = row[x + i]
                light = colour is not None and colour in (WHITE, YELLOW, GREY)
                if light:
                    byte |= 0x80 >> i
            bits.append(byte)
    return header + palette + bytes(bits) + mask(c)


def mask(c):
    out = bytearray()
    for row in reversed(c):
        for x in range(0, N, 8):
            byte = 0
            for i in range(8):
                if row[x + i] is None:
                    byte |= 0x80 >> i
            out.append(byte)
    return bytes(out)


def icon_file(c):
    """An icon file holding a 16-colour and a monochrome image: 1086 bytes."""
    images = [colour_image(c), mono_image(c)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for image, colours, bits in zip(images, (16, 2), (4, 1)):
        out += struct.pack('<BBBBHHII', N, N, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
    return out + b''.join(images)


def cursor_file():
    """The four-way arrow shown while an object is moved, hot spot in the middle."""
    c = canvas()
    for i in range(4, 28):
        c[15][i] = c[16][i] = BLACK
        c[i][15] = c[i][16] = BLACK
    for d in range(5):
        for x in range(15 - d, 17 + d):
            c[4 + d][x] = c[27 - d][x] = BLACK
        for y in range(15 - d, 17 + d):
            c[y][4 + d] = c[y][27 - d] = BLACK
    # A cursor's colour bits are 0 for black and the mask 0 where drawn.
    header = struct.pack('<IiiHHIIiiII', 40, N, 2 * N, 1, 1, 0, 0, 0, 0, 0, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + bytes(N * 4) + mask(c)
    return struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', N, N, 0, 0, 16, 16, len(image), 22) + image


# The bar's items: kind, command, label, icon.
BAR_ITEMS = [
    (6, 198, 'Quick Dial', None),
    (7, 199, 'Run Script', None),
    (0, 200, 'New Cover Sheet', page_picture),
    (0, 201, 'Open Cover Sheet', folder_picture),
    (0, 202, 'Save Cover Sheet', disk_picture),
    (0, 206, 'Exit Cover Sheet Editor', None),
    (0, 207, 'Cut Object', None),
    (0, 208, 'Copy Object', None),
    (0, 209, 'Paste Object', None),
    (0, 210, 'Delete Object', None),
    (0, 232, 'Help', None),
]


def bar_description():
    command_items = sum(1 for kind, *_ in BAR_ITEMS if kind == 0)
    header = struct.pack('<IHhHBB', 0xE2109F67, 0, len(BAR_ITEMS), command_items, 0, 0) + bytes(36)
    assert len(header) == 48
    body = b''
    text_offset = icon_offset = 0
    for kind, command, label, picture in BAR_ITEMS:
        icon = icon_file(picture()) if picture else b''
        block_a = label.encode('ascii') + b'\0'
        block_b = b'\0' if kind == 0 else b''
        record = struct.pack('<BBBBHHhhhhHHIHHHH', kind, 0, 0, 0, command, 0, 0, 0, 0, 0,
                             text_offset + len(block_a), text_offset, 0, len(block_b), len(block_a),
                             icon_offset if icon else 0, len(icon))
        assert len(record) == 32
        body += record + icon + block_a + block_b
        text_offset += len(block_a) + len(block_b)
        icon_offset += len(icon)
    return header + body


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'pembrake_bar.bin'), 'wb') as f:
        f.write(bar_description())
    with open(os.path.join(out, 'pembrake.ico'), 'wb') as f:
        f.write(icon_file(editor_picture()))
    with open(os.path.join(out, 'move.cur'), 'wb') as f:
        f.write(cursor_file())


if __name__ == '__main__':
    main()

#!/usr/bin/python3
"""Draws the viewer's toolbar images and busy cursor (run by hand; the
outputs are kept in the repository so the build needs no Python)."""
import struct
from PIL import Image, ImageDraw

# The 16 colours of a 4-bit toolbar bitmap; 8 (light grey) is the button face.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DRED, DGREEN, OLIVE, NAVY, PURPLE, TEAL, GREY, FACE, RED, GREEN, YELLOW, BLUE, \
    MAGENTA, CYAN, WHITE = range(16)


def page(d, s, x0=6, y0=3, x1=24, y1=28):
    d.rectangle([s(x0), s(y0), s(x1), s(y1)], fill=WHITE, outline=BLACK)
    for y in range(y0 + 5, y1 - 2, 4):
        d.line([s(x0 + 3), s(y), s(x1 - 3), s(y)], fill=GREY)


def open_(d, s):
    d.polygon([(s(2), s(10)), (s(12), s(10)), (s(14), s(13)), (s(28), s(13)), (s(28), s(27)), (s(2), s(27))],
              fill=YELLOW, outline=OLIVE)
    d.polygon([(s(6), s(17)), (s(31), s(17)), (s(27), s(27)), (s(2), s(27))], fill=OLIVE, outline=BLACK)


def save(d, s):
    d.rectangle([s(4), s(4), s(27), s(27)], fill=NAVY, outline=BLACK)
    d.rectangle([s(8), s(4), s(23), s(13)], fill=WHITE)
    d.rectangle([s(9), s(18), s(22), s(27)], fill=GREY)


def print_(d, s):
    d.rectangle([s(9), s(3), s(22), s(13)], fill=WHITE, outline=BLACK)
    d.rectangle([s(3), s(13), s(28), s(24)], fill=GREY, outline=BLACK)
    d.rectangle([s(8), s(21), s(23), s(29)], fill=WHITE, outline=BLACK)
    d.point([(s(24), s(16))], fill=GREEN)


def cut(d, s):
    d.line([(s(10), s(3)), (s(19), s(20))], fill=BLACK, width=max(1, s(2)))
    d.line([(s(21), s(3)), (s(12), s(20))], fill=BLACK, width=max(1, s(2)))
    d.ellipse([s(5), s(19), s(13), s(28)], outline=NAVY, width=max(1, s(2)))
    d.ellipse([s(18), s(19), s(26), s(28)], outline=NAVY, width=max(1, s(2)))


def copy(d, s):
    page(d, s, 3, 3, 18, 22)
    page(d, s, 13, 9, 28, 29)


def paste(d, s):
    d.rectangle([s(4), s(5), s(22), s(28)], fill=OLIVE, outline=BLACK)
    d.rectangle([s(9), s(2), s(17), s(7)], fill=GREY, outline=BLACK)
    page(d, s, 13, 12, 28, 29)


def arc_arrow(d, s, start, end, head):
    d.arc([s(6), s(6), s(26), s(26)], start, end, fill=BLUE, width=max(1, s(3)))
    d.polygon([(s(x), s(y)) for x, y in head], fill=BLUE)


def rotate_left(d, s):
    page(d, s, 10, 10, 22, 26)
    arc_arrow(d, s, 200, 360, [(2, 14), (10, 14), (6, 21)])


def rotate_180(d, s):
    page(d, s, 10, 10, 22, 26)
    arc_arrow(d, s, 180, 360, [(22, 14), (30, 14), (26, 21)])
    arc_arrow(d, s, 0, 180, [(2, 18), (10, 18), (6, 11)])


def rotate_right(d, s):
    page(d, s, 10, 10, 22, 26)
    arc_arrow(d, s, 180, 340, [(22, 14), (30, 14), (26, 21)])


def lens(d, s, sign):
    d.ellipse([s(3), s(3), s(21), s(21)], fill=WHITE, outline=BLACK, width=max(1, s(2)))
    d.line([(s(19), s(19)), (s(29), s(29))], fill=BLACK, width=max(1, s(4)))
    d.line([(s(7), s(12)), (s(17), s(12))], fill=BLACK, width=max(1, s(2)))
    if sign == '+':
        d.line([(s(12), s(7)), (s(12), s(17))], fill=BLACK, width=max(1, s(2)))


def fit_width(d, s):
    page(d, s, 8, 4, 24, 28)
    d.line([(s(2), s(16)), (s(30), s(16))], fill=RED, width=max(1, s(2)))
    d.polygon([(s(2), s(16)), (s(7), s(11)), (s(7), s(21))], fill=RED)
    d.polygon([(s(30), s(16)), (s(25), s(11)), (s(25), s(21))], fill=RED)


def fit_height(d, s):
    page(d, s, 8, 4, 24, 28)
    d.line([(s(16), s(2)), (s(16), s(30))], fill=RED, width=max(1, s(2)))
    d.polygon([(s(16), s(2)), (s(11), s(7)), (s(21), s(7))], fill=RED)
    d.polygon([(s(16), s(30)), (s(11), s(25)), (s(21), s(25))], fill=RED)


def show_annotation(d, s):
    page(d, s)
    d.rectangle([s(10), s(9), s(21), s(19)], outline=RED, width=max(1, s(2)))


def anti_alias(d, s):
    for i, c in enumerate([BLACK, GREY, FACE, WHITE]):
        d.rectangle([s(4 + 6 * i), s(6), s(9 + 6 * i), s(26)], fill=c, outline=BLACK)


def clean(d, s):
    page(d, s)
    d.line([(s(14), s(30)), (s(28), s(6))], fill=OLIVE, width=max(1, s(3)))
    d.polygon([(s(10), s(30)), (s(18), s(30)), (s(16), s(22))], fill=YELLOW, outline=BLACK)


def ocr(d, s):
    page(d, s)
    d.text((s(9), s(9)), "A", fill=NAVY)


def help_(d, s):
    d.ellipse([s(4), s(4), s(28), s(28)], fill=YELLOW, outline=BLACK)
    d.text((s(13), s(10)), "?", fill=BLACK)


def select(d, s):
    d.polygon([(s(8), s(3)), (s(8), s(26)), (s(13), s(21)), (s(17), s(29)), (s(21), s(27)),
               (s(17), s(19)), (s(24), s(19))], fill=WHITE, outline=BLACK)


def highlight(d, s):
    d.rectangle([s(3), s(12), s(29), s(20)], fill=YELLOW)
    d.line([(s(3), s(16)), (s(29), s(16))], fill=BLACK)


def text(d, s):
    d.line([(s(6), s(5)), (s(26), s(5))], fill=BLACK, width=max(1, s(4)))
    d.line([(s(16), s(5)), (s(16), s(28))], fill=BLACK, width=max(1, s(4)))


def line(d, s):
    d.line([(s(4), s(27)), (s(27), s(4))], fill=BLACK, width=max(1, s(2)))


def arrow(d, s):
    line(d, s)
    d.polygon([(s(28), s(3)), (s(16), s(7)), (s(24), s(15))], fill=BLACK)


def freehand(d, s):
    pts = [(4, 24), (8, 12), (12, 20), (16, 8), (20, 22), (24, 10), (28, 18)]
    d.line([(s(x), s(y)) for x, y in pts], fill=BLACK, width=max(1, s(2)))


def rectangle(d, s):
    d.rectangle([s(4), s(7), s(27), s(24)], outline=BLACK, width=max(1, s(2)))


def round_rect(d, s):
    d.rounded_rectangle([s(4), s(7), s(27), s(24)], radius=s(6), outline=BLACK, width=max(1, s(2)))


def circle(d, s):
    d.ellipse([s(4), s(6), s(27), s(25)], outline=BLACK, width=max(1, s(2)))


def polygon(d, s):
    d.polygon([(s(4), s(20)), (s(12), s(4)), (s(27), s(9)), (s(22), s(27)), (s(10), s(26))],
              outline=BLACK)


def front(d, s):
    d.rectangle([s(3), s(3), s(18), s(18)], fill=GREY, outline=BLACK)
    d.rectangle([s(12), s(12), s(28), s(28)], fill=BLUE, outline=BLACK)


def back(d, s):
    d.rectangle([s(12), s(12), s(28), s(28)], fill=BLUE, outline=BLACK)
    d.rectangle([s(3), s(3), s(18), s(18)], fill=GREY, outline=BLACK)


VIMBLE = [open_, save, print_, cut, copy, paste, rotate_left, rotate_180, rotate_right,
          lambda d, s: lens(d, s, '+'), lambda d, s: lens(d, s, '-'), fit_width, fit_height,
          show_annotation, anti_alias, clean, ocr, help_]
ANNOTATION = [select, highlight, text, line, arrow, freehand, rectangle, round_rect, circle,
              polygon, front, back]


def strip(icons, size):
    img = Image.new('P', (size * len(icons), size), FACE)
    img.putpalette([c for rgb in PALETTE for c in rgb])
    for i, draw_icon in enumerate(icons):
        tile = Image.new('P', (size, size), FACE)
        tile.putpalette(img.getpalette())
        draw_icon(ImageDraw.Draw(tile), lambda v: int(round(v * size / 32)))
        img.paste(tile, (i * size, 0))
    return img


def write_bmp4(img, path):
    w, h = img.size
    row = ((w + 7) // 8) * 4
    px = img.load()
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(0, w, 2):
            hi = px[x, y]
            lo = px[x + 1, y] if x + 1 < w else 0
            line.append((hi << 4) | lo)
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    off = 14 + len(header) + len(pal)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', off + len(data), 0, 0, off) + header + pal + data)


def write_busy_cursor(path):
    # 32 x 32 monochrome: an hourglass, hot spot in the middle.
    size = 32
    img = Image.new('1', (size, size), 0)
    d = ImageDraw.Draw(img)
    d.polygon([(8, 2), (24, 2), (17, 16), (24, 30), (8, 30), (15, 16)], fill=1)
    mask = Image.new('1', (size, size), 1)
    dm = ImageDraw.Draw(mask)
    dm.polygon([(7, 1), (25, 1), (18, 16), (25, 31), (7, 31), (14, 16)], fill=0)
    inner = Image.new('1', (size, size), 0)
    di = ImageDraw.Draw(inner)
    di.polygon([(10, 4), (22, 4), (16, 14)], fill=1)
    di.polygon([(10, 28), (22, 28), (16, 20)], fill=1)

    def rows(bits_of):
        out = bytearray()
        for y in range(size - 1, -1, -1):
            v = 0
            for x in range(size):
                v = (v << 1) | bits_of(x, y)
            out += v.to_bytes(4, 'big')
        return out
    # XOR bits: 1 = white where the AND mask is 0; black outline, white sand.
    xor = rows(lambda x, y: 1 if (img.getpixel((x, y)) and inner.getpixel((x, y))) else 0)
    andm = rows(lambda x, y: 1 if mask.getpixel((x, y)) else 0)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    pal = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + pal + xor + andm
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 2, 1))
        f.write(struct.pack('<BBBBHHII', size, size, 0, 0, 16, 16, len(image), 6 + 16))
        f.write(image)


if __name__ == '__main__':
    write_bmp4(strip(VIMBLE, 32), 'vimble_large.bmp')
    write_bmp4(strip(VIMBLE, 16), 'vimble_small.bmp')
    write_bmp4(strip(ANNOTATION, 32), 'annotation_large.bmp')
    write_bmp4(strip(ANNOTATION, 16), 'annotation_small.bmp')
    write_busy_cursor('busy.cur')

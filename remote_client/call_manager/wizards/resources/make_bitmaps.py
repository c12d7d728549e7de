# Writes the wizards' 16-colour pictures (100 x 170) and the device list's
# images (two 16 x 16 images side by side, blue where transparent). Run once; the .bmp files are kept.
import struct

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def write_bmp(path, width, height, pixel):
    row = ((width + 1) // 2 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray(row)
        for x in range(width):
            c = pixel(x, y) & 15
            line[x // 2] |= c << 4 if x % 2 == 0 else c
        data += line
    header = 14 + 40 + 64
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', header + len(data), 0, 0, header))
        f.write(struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 16))
        for r, g, b in PALETTE:
            f.write(bytes((b, g, r, 0)))
        f.write(data)


def in_rect(x, y, l, t, r, b):
    return l <= x < r and t <= y < b


def computer(x, y, ox, oy):
    # a monitor with a screen and a foot
    if in_rect(x, y, ox, oy, ox + 40, oy + 30):
        return 6 if in_rect(x, y, ox + 4, oy + 4, ox + 36, oy + 26) else 8
    if in_rect(x, y, ox + 15, oy + 30, ox + 25, oy + 36) or in_rect(x, y, ox + 8, oy + 36, ox + 32, oy + 40):
        return 8
    return None


def wizard(accent, two):
    def pixel(x, y):
        c = computer(x, y, 30, 20)
        if c is not None:
            return c
        if two:
            c = computer(x, y, 30, 110)
            if c is not None:
                return c
            if in_rect(x, y, 48, 62, 52, 108) and (y // 6) % 2 == 0:
                return accent
        elif in_rect(x, y, 20, 80, 80, 150):
            # a sheet of settings with lines
            if in_rect(x, y, 26, 88, 74, 142) and (y - 88) % 10 < 3:
                return accent
            return 15
        return 4 if y < 5 or y >= 165 else 7
    return pixel


def devices(x, y):
    chosen = x >= 16
    x %= 16
    if in_rect(x, y, 2, 2, 14, 11):
        return 6 if in_rect(x, y, 3, 3, 13, 10) else 0
    if in_rect(x, y, 5, 11, 11, 14):
        return 0
    if chosen and in_rect(x, y, 0, 14, 16, 16):
        return 9
    return 12   # blue: transparent


write_bmp('ConfigWizard.bmp', 100, 170, wizard(12, False))
write_bmp('AddressWizard.bmp', 100, 170, wizard(9, True))
write_bmp('DeviceImages.bmp', 32, 16, devices)

#!/usr/bin/env python3
"""Draws the editor's bitmaps and icon (run once; the results are committed).

Writes toolbar.bmp (normal images), toolbar_hot.bmp (hot images),
about.bmp (the product picture) and TarvixCSV.ico next to this script.
Pure Python: no imaging library needed.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MASK = (192, 192, 192)  # the toolbar's transparent colour


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.set(ox + x, oy + y, other.px[y][x])


def bmp24(canvas):
    row = (canvas.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        line = bytearray()
        for r, g, b in canvas.px[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54) + header + data


def ico(canvases):
    """An icon file of 32-bit images; pixels equal to MASK become transparent."""
    images = []
    for c in canvases:
        xor = bytearray()
        for y in range(c.h - 1, -1, -1):
            for p in c.px[y]:
                a = 0 if p == MASK else 255
                xor += bytes((p[2], p[1], p[0], a))
        mask_row = ((c.w + 31) // 32) * 4
        andm = bytearray()
        for y in range(c.h - 1, -1, -1):
            bits = bytearray(mask_row)
            for x, p in enumerate(c.px[y]):
                if p == MASK:
                    bits[x // 8] |= 0x80 >> (x % 8)
            andm += bits
        header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
        images.append((c.w, c.h, header + xor + andm))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, h, blob in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for _, _, blob in images:
        out += blob
    return out


# Colours of the two toolbar image sets: the hot set is brighter.
def palette(hot):
    if hot:
        return dict(ink=(20, 40, 110), paper=(255, 255, 255), fold=(200, 220, 255), blue=(40, 120, 240),
                    yellow=(255, 210, 60), dark=(90, 70, 20), green=(40, 170, 60), red=(220, 50, 40), grey=(110, 110, 120))
    return dict(ink=(40, 40, 60), paper=(245, 245, 240), fold=(200, 205, 215), blue=(50, 90, 170),
                yellow=(220, 180, 60), dark=(90, 70, 20), green=(50, 130, 60), red=(170, 50, 40), grey=(100, 100, 100))


def page(c, p, x0=3, y0=1, x1=12, y1=14):
    c.rect(x0, y0, x1, y1, p["paper"])
    c.frame(x0, y0, x1, y1, p["ink"])
    for i in range(3):
        c.set(x1 - i, y0 + i, MASK)
        c.set(x1 - i - 1, y0 + i, MASK) if i < 2 else None
    c.line(x1 - 3, y0, x1 - 3, y0 + 3, p["ink"])
    c.line(x1 - 3, y0 + 3, x1, y0 + 3, p["ink"])
    c.line(x1 - 3, y0, x1, y0 + 3, p["ink"])


def img_new(p):
    c = Canvas(16, 15, MASK)
    page(c, p)
    for y in (6, 8, 10):
        c.line(5, y, 10, y, p["fold"])
    return c


def img_open(p):
    c = Canvas(16, 15, MASK)
    c.rect(1, 4, 11, 13, p["yellow"])
    c.frame(1, 4, 11, 13, p["dark"])
    c.rect(1, 3, 5, 4, p["yellow"])
    c.frame(1, 2, 5, 4, p["dark"])
    c.line(4, 7, 15, 7, p["dark"])
    c.line(4, 7, 1, 13, p["dark"])
    c.line(15, 7, 11, 13, p["dark"])
    c.line(12, 1, 14, 3, p["blue"])
    c.line(14, 3, 12, 5, p["blue"])
    return c


def img_save(p):
    c = Canvas(16, 15, MASK)
    c.rect(1, 1, 14, 14, p["blue"])
    c.frame(1, 1, 14, 14, p["ink"])
    c.rect(4, 1, 11, 6, p["paper"])
    c.frame(4, 1, 11, 6, p["ink"])
    c.rect(4, 9, 11, 14, p["fold"])
    c.rect(9, 10, 10, 13, p["ink"])
    return c


def img_cut(p):
    c = Canvas(16, 15, MASK)
    c.line(4, 1, 9, 9, p["grey"])
    c.line(11, 1, 6, 9, p["grey"])
    for cx in (4, 11):
        c.frame(cx - 2, 10, cx + 2, 13, p["red"])
    return c


def img_copy(p):
    c = Canvas(16, 15, MASK)
    page(c, p, 1, 1, 8, 10)
    page(c, p, 6, 4, 14, 14)
    for y in (8, 10, 12):
        c.line(8, y, 12, y, p["fold"])
    return c


def img_paste(p):
    c = Canvas(16, 15, MASK)
    c.rect(1, 2, 10, 13, p["dark"])
    c.rect(2, 3, 9, 12, p["yellow"])
    c.rect(4, 1, 7, 3, p["grey"])
    page(c, p, 6, 6, 14, 14)
    return c


def img_find(p):
    c = Canvas(16, 15, MASK)
    c.frame(2, 2, 8, 8, p["ink"])
    c.rect(3, 3, 7, 7, p["fold"])
    for i in range(5):
        c.rect(8 + i, 8 + i, 9 + i, 9 + i, p["dark"])
    return c


def img_print(p):
    c = Canvas(16, 15, MASK)
    c.rect(4, 1, 11, 6, p["paper"])
    c.frame(4, 1, 11, 6, p["ink"])
    c.rect(1, 6, 14, 11, p["grey"])
    c.frame(1, 6, 14, 11, p["ink"])
    c.set(12, 8, p["green"])
    c.rect(4, 10, 11, 14, p["paper"])
    c.frame(4, 10, 11, 14, p["ink"])
    return c


def img_about(p):
    c = Canvas(16, 15, MASK)
    c.rect(5, 1, 10, 13, MASK)
    for y in range(15):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 7) ** 2 <= 42:
                c.set(x, y, p["blue"])
    c.rect(7, 3, 8, 4, p["paper"])
    c.rect(7, 6, 8, 11, p["paper"])
    return c


def img_grid(p):
    c = Canvas(16, 15, MASK)
    c.rect(1, 2, 14, 13, p["paper"])
    c.rect(1, 2, 14, 4, p["blue"])
    c.frame(1, 2, 14, 13, p["ink"])
    for x in (5, 10):
        c.line(x, 2, x, 13, p["ink"])
    for y in (4, 7, 10):
        c.line(1, y, 14, y, p["ink"])
    return c


TOOLBAR = [img_new, img_open, img_save, img_cut, img_copy, img_paste, img_find, img_print, img_about]


def strip(hot):
    p = palette(hot)
    c = Canvas(16 * len(TOOLBAR), 15, MASK)
    for i, draw in enumerate(TOOLBAR):
        c.blit(draw(p), 16 * i, 0)
    return c


# A 5x7 pixel font for the few letters of the picture.
FONT = {
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "m": ["00000", "00000", "11010", "10101", "10101", "10001", "10001"],
    "u": ["00000", "00000", "10001", "10001", "10001", "10011", "01101"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "y": ["00000", "00000", "10001", "10001", "01111", "00001", "01110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    " ": ["00000"] * 7,
}


def text(c, s, x, y, scale, colour):
    for ch in s:
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    c.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1, y + gy * scale + scale - 1, colour)
        x += 6 * scale
    return x


def about_picture():
    w, h = 374, 231
    c = Canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        col = (int(30 + 30 * t), int(34 + 40 * t), int(44 + 70 * t))
        for x in range(w):
            c.px[y][x] = col
    # a small sheet of cells in the lower right
    x0, y0, cw, ch = 196, 110, 34, 16
    for r in range(6):
        for k in range(5):
            fill = (173, 175, 178) if r == 0 else ((192, 195, 198) if r % 2 == 0 else (235, 236, 238))
            if r == 3 and k == 2:
                fill = (255, 229, 153)
            c.rect(x0 + k * cw, y0 + r * ch, x0 + (k + 1) * cw - 1, y0 + (r + 1) * ch - 1, fill)
            c.frame(x0 + k * cw, y0 + r * ch, x0 + (k + 1) * cw - 1, y0 + (r + 1) * ch - 1, (120, 124, 130))
            if r > 0:
                c.rect(x0 + k * cw + 5, y0 + r * ch + 7, x0 + k * cw + 5 + (7 * (r + k)) % 20 + 6, y0 + r * ch + 8, (70, 72, 80))
    text(c, "TarvixCSV", 18, 24, 5, (250, 250, 250))
    text(c, "Community Edition", 20, 72, 2, (255, 200, 90))
    return c


def icon(size):
    c = Canvas(size, size, MASK)
    s = size / 32.0

    def R(v):
        return int(round(v * s))
    c.rect(R(2), R(4), R(29) , R(27), (250, 250, 250))
    c.rect(R(2), R(4), R(29), R(9), (50, 90, 170))
    c.frame(R(2), R(4), R(29), R(27), (30, 40, 70))
    for x in (11, 20):
        c.line(R(x), R(4), R(x), R(27), (30, 40, 70))
    for y in (9, 15, 21):
        c.line(R(2), R(y), R(29), R(y), (30, 40, 70))
    c.rect(R(12), R(16), R(19), R(20), (255, 210, 60))
    return c


def main():
    with open(os.path.join(HERE, "toolbar.bmp"), "wb") as f:
        f.write(bmp24(strip(False)))
    with open(os.path.join(HERE, "toolbar_hot.bmp"), "wb") as f:
        f.write(bmp24(strip(True)))
    with open(os.path.join(HERE, "about.bmp"), "wb") as f:
        f.write(bmp24(about_picture()))
    with open(os.path.join(HERE, "TarvixCSV.ico"), "wb") as f:
        f.write(ico([icon(32), icon(16)]))


if __name__ == "__main__":
    main()

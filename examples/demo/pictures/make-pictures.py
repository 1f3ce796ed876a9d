#!/usr/bin/env python3
# Draws the demo book's pictures (tab icons as BMP, document pictures as PNG) from simple
# shapes, so they are our own and can be redrawn byte for byte: python3 make-pictures.py
import struct, zlib

MAGENTA = (255, 0, 255)  # the reader draws it transparent in tab and tree icons


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def disc(img, cx, cy, r, colour):
    for y in range(len(img)):
        for x in range(len(img[0])):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = colour


def bmp(path, img):
    h, w = len(img), len(img[0])
    stride = (w * 3 + 3) & ~3
    rows = b"".join(
        bytes(c for px in img[y] for c in (px[2], px[1], px[0])) + b"\0" * (stride - w * 3)
        for y in reversed(range(h)))
    head = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    open(path, "wb").write(head + info + rows)


def png(path, img):
    h, w = len(img), len(img[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


blue, green, amber, white, brown = (47, 111, 191), (58, 154, 74), (224, 160, 32), (255, 255, 255), (138, 90, 42)

guide = canvas(16, 16, MAGENTA)
rect(guide, 2, 1, 13, 14, blue)
for y0 in (3, 6, 9):
    rect(guide, 4, y0, 11 if y0 < 9 else 9, y0 + 1, white)
bmp("guide.bmp", guide)

star = canvas(16, 16, MAGENTA)
disc(star, 8, 8, 6, amber)
rect(star, 7, 0, 8, 15, amber)
rect(star, 0, 7, 15, 8, amber)
bmp("star.bmp", star)

plus = canvas(16, 16, MAGENTA)
disc(plus, 8, 8, 7, green)
rect(plus, 7, 3, 9, 13, white)
rect(plus, 3, 7, 13, 9, white)
bmp("plus.bmp", plus)

lock = canvas(16, 16, MAGENTA)
rect(lock, 3, 7, 12, 14, brown)
rect(lock, 5, 2, 6, 7, brown)
rect(lock, 9, 2, 10, 7, brown)
rect(lock, 5, 2, 10, 3, brown)
rect(lock, 7, 9, 8, 12, amber)
bmp("lock.bmp", lock)

layers = canvas(240, 80, white)
for i, (fill, edge) in enumerate((((223, 233, 247), blue), ((228, 243, 228), green), ((251, 238, 214), amber))):
    y0 = 6 + i * 25
    rect(layers, 10, y0, 230, y0 + 18, edge)
    rect(layers, 12, y0 + 2, 228, y0 + 16, fill)
png("layers.png", layers)

palette = canvas(200, 40, white)
for i, c in enumerate(((192, 57, 43), (230, 126, 34), (241, 196, 15), (39, 174, 96), (41, 128, 185))):
    rect(palette, i * 40, 0, i * 40 + 39, 39, c)
png("palette.png", palette)

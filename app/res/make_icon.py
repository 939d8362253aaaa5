#!/usr/bin/env python3
"""Draws SkeinLight's icon (a small bar graph on a dark tile) and writes skeinlight.ico.

Run it again after changing the drawing; the .ico is checked in so that a build needs no Python.
The 16-pixel image is a classic bitmap; from 24 pixels up they are stored as PNG, which Windows
reads in icons since Vista (and Wine does too) and which keeps the program small.
"""
import struct
import sys
import zlib

NAVY = (0x1E, 0x2A, 0x44)
EDGE = (0x0E, 0x16, 0x28)
RED = (0xE8, 0x3A, 0x2E)
YELLOW = (0xFF, 0xD8, 0x30)
GRID = (0x36, 0x46, 0x66)

# Heights of the graph's columns, as fractions of the plot area: a burst of download
# (red) with the upload (yellow) drawn over its lower part, as the meter draws it.
DOWN = [0.30, 0.45, 0.40, 0.70, 0.95, 0.80, 0.55, 0.65]
UP = [0.15, 0.20, 0.18, 0.30, 0.35, 0.28, 0.22, 0.25]


def pixel(size, x, y):
    """RGBA of pixel (x, y), y counted from the top."""
    radius = max(2, size // 6)
    # Rounded tile: transparent outside the arc of the corner the pixel lies in.
    if (x < radius or x > size - 1 - radius) and (y < radius or y > size - 1 - radius):
        cx = radius if x < radius else size - 1 - radius
        cy = radius if y < radius else size - 1 - radius
        if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
            return (0, 0, 0, 0)
    border = max(1, size // 16)
    if x < border or y < border or x >= size - border or y >= size - border:
        return EDGE + (255,)
    inner = size - 2 * border
    px, py = x - border, y - border
    margin = max(1, inner // 10)
    plot_w = inner - 2 * margin
    plot_h = inner - 2 * margin
    gx, gy = px - margin, py - margin
    if 0 <= gx < plot_w and 0 <= gy < plot_h:
        column = gx * len(DOWN) // plot_w
        height_from_bottom = plot_h - gy
        if height_from_bottom <= UP[column] * plot_h:
            return YELLOW + (255,)
        if height_from_bottom <= DOWN[column] * plot_h:
            return RED + (255,)
        if size >= 32 and gy % (plot_h // 4 or 1) == 0:
            return GRID + (255,)
    return NAVY + (255,)


def dib(size):
    """One icon image: BITMAPINFOHEADER, 32-bit BGRA rows bottom-up, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixel(size, x, y)
            rows += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            if pixel(size, x, y)[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(rows) + bytes(mask)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(row, previous):
    """The row under each of the five PNG filters, smallest sum of magnitudes first."""
    options = []
    for kind in range(5):
        out = bytearray([kind])
        for i, value in enumerate(row):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
            out.append((value - predictor) & 0xFF)
        options.append(out)
    return min(options, key=lambda o: sum(v if v < 128 else 256 - v for v in o[1:]))


def png(size):
    """One icon image as a 32-bit RGBA PNG, rows top-down."""
    raw = bytearray()
    previous = bytes(size * 4)
    for y in range(size):
        row = bytearray()
        for x in range(size):
            row += bytes(pixel(size, x, y))
        raw += filtered(row, previous)
        previous = row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def main(path):
    sizes = [16, 24, 32, 48, 256]
    images = [dib(s) if s < 24 else png(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for size, image in zip(sizes, images):
        # A width or height of 256 is written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "skeinlight.ico")

#!/usr/bin/env python3
"""Draws the about picture: 250 x 332 pixels, 24-bit uncompressed BMP, in mIRC colour blocks.

Run once; the output (about.bmp) is committed and compiled into the program.
"""
import struct
import sys

W, H = 250, 332

# The mIRC palette as (r, g, b), index = colour number.
PALETTE = [
    (255, 255, 255), (0, 0, 0), (0, 0, 128), (0, 128, 0), (255, 0, 0), (128, 0, 0),
    (128, 0, 128), (252, 127, 0), (255, 255, 0), (0, 255, 0), (0, 128, 128), (0, 255, 255),
    (0, 0, 255), (255, 0, 255), (128, 128, 128), (192, 192, 192),
]

# 5 x 7 block letters.
GLYPHS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "I": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "0": [".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."],
    "5": ["XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."],
    "2": [".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"],
    ".": [".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def main(path):
    img = [[PALETTE[1] for _ in range(W)] for _ in range(H)]

    def block(x, y, size, colour):
        for yy in range(y, min(y + size, H)):
            for xx in range(x, min(x + size, W)):
                img[yy][xx] = colour

    # A frame of palette blocks, cycling through the sixteen colours.
    size = 10
    n = 0
    for x in range(0, W, size):
        block(x, 0, size, PALETTE[n % 16]); block(x, H - size, size, PALETTE[(n + 8) % 16]); n += 1
    for y in range(size, H - size, size):
        block(0, y, size, PALETTE[n % 16]); block(W - size, y, size, PALETTE[(n + 8) % 16]); n += 1

    def text(s, top, cell, colours):
        width = len(s) * 6 * cell - cell
        left = (W - width) // 2
        for i, ch in enumerate(s):
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, on in enumerate(row):
                    if on == "X":
                        colour = PALETTE[colours[(i + gy) % len(colours)]]
                        block(left + (i * 6 + gx) * cell, top + gy * cell, cell - 1, colour)

    text("KELIM", 60, 7, [4, 7, 8, 9, 11, 12, 13])
    text("V 0.52", 150, 5, [15, 0])

    # Sixteen swatches in two rows of eight, as on the palette panel.
    for i in range(16):
        x = 37 + (i % 8) * 22
        y = 230 + (i // 8) * 22
        block(x - 1, y - 1, 19, PALETTE[15])
        block(x, y, 17, PALETTE[i])

    row_bytes = (W * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up rows
        for r, g, b in img[y]:
            pixels += bytes((b, g, r))
        pixels += b"\0" * (row_bytes - W * 3)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "about.bmp")

#!/usr/bin/env python3
"""Writes res/Tarvolen.ico: the program's icon, a bar chart of four green bars on a dark field.

Two images, 32x32 and 16x16, each a 16-colour (4 bits per pixel) bitmap with its AND mask.
Standard library only; the output is the same byte for byte on every run.

    python3 tools/make_icon.py [OUTPUT]     (default: res/Tarvolen.ico next to this folder)
"""

import os
import struct
import sys

# The 16 standard colours as (red, green, blue); the indices below name the ones we draw with.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_GREEN, NAVY, SILVER, GREY, LIME = 0, 2, 4, 7, 8, 10


def draw_chart(size, bar_width, gap, first_x, baseline_y, heights):
    """Pixels (rows top to bottom) of a framed chart: navy field, grey frame, silver axis,
    lime bars shaded dark green on their right edge."""
    pixels = [[NAVY] * size for _ in range(size)]
    for i in range(size):
        pixels[0][i] = pixels[size - 1][i] = GREY
        pixels[i][0] = pixels[i][size - 1] = GREY
    for x in range(2, size - 2):
        pixels[baseline_y][x] = SILVER
    for n, height in enumerate(heights):
        left = first_x + n * (bar_width + gap)
        for y in range(baseline_y - height, baseline_y):
            for x in range(left, left + bar_width):
                pixels[y][x] = DARK_GREEN if x == left + bar_width - 1 else LIME
    return pixels


def bitmap_image(pixels):
    """One icon image: BITMAPINFOHEADER (height doubled for the mask), palette, the 4-bit
    colour rows and the 1-bit AND mask rows, both bottom-up and padded to 32 bits."""
    size = len(pixels)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor_rows = b""
    for row in reversed(pixels):
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        xor_rows += packed.ljust(xor_stride, b"\0")
    and_rows = b"\0" * (and_stride * size)  # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(xor_rows) + len(and_rows), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return header + palette + xor_rows + and_rows


def icon_file(images):
    """ICONDIR, one 16-byte entry per image, then the images themselves."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4,
                               len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res", "Tarvolen.ico")
    large = draw_chart(32, bar_width=5, gap=2, first_x=3, baseline_y=27,
                       heights=[7, 12, 17, 22])
    small = draw_chart(16, bar_width=2, gap=1, first_x=3, baseline_y=13,
                       heights=[3, 5, 7, 10])
    with open(output, "wb") as f:
        f.write(icon_file([(32, bitmap_image(large)), (16, bitmap_image(small))]))


if __name__ == "__main__":
    main()

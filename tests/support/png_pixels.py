#!/usr/bin/env python3
"""Reads the pixels of a PNG with Python's standard library alone (zlib and struct), for the
tests that look at screenshots: 8-bit RGB or RGBA, not interlaced, as browsers write them."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Picture:
    """width, height, and pixel(x, y) -> (r, g, b, a)."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height = width, height
        self._channels, self._rows = channels, rows

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"({x}, {y}) lies outside the {self.width}x{self.height} picture")
        at = x * self._channels
        values = tuple(self._rows[y][at:at + self._channels])
        return values if self._channels == 4 else values + (255,)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfilter(kind, line, previous, channels):
    """Undoes one scanline's filter in place (the five filters of the PNG format)."""
    for i in range(len(line)):
        a = line[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            line[i] = (line[i] + paeth(a, b, c)) & 255
        elif kind != 0:
            raise ValueError(f"unknown PNG filter {kind}")


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError(f"{path} is not a PNG")
    at, compressed, header = 8, [], None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise ValueError(f"{path} has no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(b"".join(compressed))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(line)
        previous = line
        at += 1 + stride
    return Picture(width, height, channels, rows)


def near(rgba, colour, tolerance=24):
    """Whether a pixel is within tolerance of '#rrggbb' in each of red, green and blue."""
    wanted = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    return all(abs(have - want) <= tolerance for have, want in zip(rgba[:3], wanted))

#!/usr/bin/env python3
"""Writes a PngSuite-style set of PNG files into a folder, each beside the RGBA bytes an 8-bit
RGBA decoder must give for it (16-bit samples keep their high byte, low-bit grey is scaled to
8 bits, grey becomes RGB, a transparency chunk becomes alpha, otherwise alpha is 255).

    make_png_suite.py FOLDER    writes FOLDER/<name>.png and FOLDER/<name>.rgba, and
                                FOLDER/list.txt with one "<name> <width> <height>" per line.

Only the standard library is used: every chunk, filter and interlace pass is written here."""

import struct
import sys
import zlib
from pathlib import Path

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def channels(colour_type):
    return {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]


def pack_row(samples, depth):
    """A row of samples as bytes, big-endian for 16 bits, MSB first below 8 bits."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out = bytearray()
    per_byte = 8 // depth
    for i in range(0, len(samples), per_byte):
        byte = 0
        group = samples[i:i + per_byte]
        for j, s in enumerate(group):
            byte |= s << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_rows(rows, bpp):
    """Each row with a filter byte; the filter cycles through the five types."""
    out = bytearray()
    previous = bytes(len(rows[0])) if rows else b""
    for index, row in enumerate(rows):
        kind = index % 5
        filtered = bytearray()
        for i, x in enumerate(row):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
            filtered.append((x - predictor) & 0xFF)
        out.append(kind)
        out += filtered
        previous = row
    return bytes(out)


def encode(width, height, depth, colour_type, pixels, palette=None, trns=None, interlace=False):
    """pixels: rows of tuples of samples."""
    bpp = max(1, channels(colour_type) * depth // 8)
    data = bytearray()
    if interlace:
        for x0, y0, dx, dy in ADAM7:
            sub = [[pixels[y][x] for x in range(x0, width, dx)] for y in range(y0, height, dy)]
            sub = [r for r in sub if r]
            if not sub:
                continue
            data += filter_rows([pack_row([s for p in r for s in p], depth) for r in sub], bpp)
    else:
        data += filter_rows([pack_row([s for p in row for s in p], depth) for row in pixels], bpp)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlace else 0))
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", zlib.compress(bytes(data), 9))
    out += chunk(b"IEND", b"")
    return out


def to8(sample, depth):
    if depth == 16:
        return sample >> 8
    return sample * 255 // ((1 << depth) - 1)


def expected(width, height, depth, colour_type, pixels, palette=None, trns_value=None, trns_alpha=None):
    out = bytearray()
    for row in pixels:
        for p in row:
            if colour_type == 3:
                r, g, b = palette[p[0]]
                a = trns_alpha[p[0]] if trns_alpha is not None and p[0] < len(trns_alpha) else 255
            elif colour_type in (0, 4):
                grey = to8(p[0], depth)
                r = g = b = grey
                if colour_type == 4:
                    a = to8(p[1], depth)
                else:
                    a = 0 if trns_value is not None and p[0] == trns_value else 255
            else:
                r, g, b = (to8(s, depth) for s in p[:3])
                if colour_type == 6:
                    a = to8(p[3], depth)
                else:
                    a = 0 if trns_value is not None and tuple(p[:3]) == trns_value else 255
            out += bytes((r, g, b, a))
    return bytes(out)


def sample(x, y, k, depth, salt):
    top = (1 << depth) - 1
    return (x * 37 + y * 91 + k * 53 + salt * 17 + (x * y) % 7) % (top + 1)


def make_cases():
    cases = []
    w, h = 13, 9  # odd sizes: partial bytes and every Adam7 pass
    for depth in (1, 2, 4, 8, 16):
        px = [[(sample(x, y, 0, depth, 1),) for x in range(w)] for y in range(h)]
        cases.append((f"basn0g{depth:02d}", w, h, depth, 0, px, {}))
    for depth in (8, 16):
        px = [[tuple(sample(x, y, k, depth, 2) for k in range(3)) for x in range(w)] for y in range(h)]
        cases.append((f"basn2c{depth:02d}", w, h, depth, 2, px, {}))
        px = [[tuple(sample(x, y, k, depth, 3) for k in range(2)) for x in range(w)] for y in range(h)]
        cases.append((f"basn4a{depth:02d}", w, h, depth, 4, px, {}))
        px = [[tuple(sample(x, y, k, depth, 4) for k in range(4)) for x in range(w)] for y in range(h)]
        cases.append((f"basn6a{depth:02d}", w, h, depth, 6, px, {}))
    for depth in (1, 2, 4, 8):
        count = 1 << depth
        palette = [((i * 71) % 256, (i * 29 + 5) % 256, (i * 113 + 9) % 256) for i in range(count)]
        px = [[(sample(x, y, 0, depth, 5),) for x in range(w)] for y in range(h)]
        cases.append((f"basn3p{depth:02d}", w, h, depth, 3, px, {"palette": palette}))
    # Transparency chunks: a grey value, an RGB value, palette alphas shorter than the palette.
    px = [[(sample(x, y, 0, 4, 6),) for x in range(w)] for y in range(h)]
    cases.append(("tbbn0g04", w, h, 4, 0, px, {"trns_value": px[2][3][0]}))
    px = [[tuple(sample(x, y, k, 8, 7) % 4 * 60 for k in range(3)) for x in range(w)] for y in range(h)]
    cases.append(("tbrn2c08", w, h, 8, 2, px, {"trns_value": px[1][1]}))
    px = [[tuple(sample(x, y, k, 16, 8) % 3 * 20000 for k in range(3)) for x in range(w)] for y in range(h)]
    cases.append(("tbrn2c16", w, h, 16, 2, px, {"trns_value": px[0][0]}))
    palette = [((i * 31) % 256, (i * 7) % 256, (i * 200) % 256) for i in range(16)]
    px = [[(sample(x, y, 0, 4, 9),) for x in range(w)] for y in range(h)]
    cases.append(("tbbn3p04", w, h, 4, 3, px, {"palette": palette, "trns_alpha": bytes([0, 64, 128, 192, 255, 7])}))
    # Interlaced forms.
    interlaced = []
    for name, cw, ch, depth, ct, px, extra in cases:
        if name in ("basn0g08", "basn6a08", "basn3p02", "basn2c16", "tbbn0g04"):
            interlaced.append((name[:3] + "i" + name[4:], cw, ch, depth, ct, px, dict(extra, interlace=True)))
    return cases + interlaced


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    lines = []
    for name, w, h, depth, ct, px, extra in make_cases():
        palette = extra.get("palette")
        trns = None
        trns_value = extra.get("trns_value")
        trns_alpha = extra.get("trns_alpha")
        if trns_value is not None:
            values = trns_value if isinstance(trns_value, tuple) else (trns_value,)
            trns = b"".join(struct.pack(">H", v) for v in values)
        if trns_alpha is not None:
            trns = trns_alpha
        png = encode(w, h, depth, ct, px, palette, trns, extra.get("interlace", False))
        rgba = expected(w, h, depth, ct, px, palette, trns_value, trns_alpha)
        (folder / f"{name}.png").write_bytes(png)
        (folder / f"{name}.rgba").write_bytes(rgba)
        lines.append(f"{name} {w} {h}")
    (folder / "list.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

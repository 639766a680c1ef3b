#!/usr/bin/env python3
"""Whether two 8-bit indexed PNGs hold the same picture: the same size, the same index at every
pixel and the same palette, however their bytes were written (filters, compression, chunks).
Says what differs and exits 1 when they do not; 2 when a file is no such PNG.
    same_picture.py A.png B.png
"""
import struct
import sys
import zlib


def read(path):
    """The picture's width, height, rows of indices and palette (RGB triples)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, header, palette, idat = 8, None, None, []
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + size
    if header is None or header[2:] != (8, 3, 0, 0, 0) or palette is None:
        raise ValueError(f"{path}: not an 8-bit indexed PNG without interlacing")
    width, height = header[:2]
    raw = zlib.decompress(b"".join(idat))
    rows, above = [], bytes(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x > 0 else 0
            up = above[x]
            corner = above[x - 1] if x > 0 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                near = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                           (abs(p - corner), 2, corner))
                row[x] = (row[x] + near[2]) & 255
        rows.append(bytes(row))
        above = row
    return width, height, rows, palette


def main(a, b):
    try:
        pa, pb = read(a), read(b)
    except (OSError, ValueError, zlib.error, struct.error) as e:
        print(e)
        return 2
    if pa[:2] != pb[:2]:
        print(f"{a} is {pa[0]} x {pa[1]}, {b} {pb[0]} x {pb[1]}")
        return 1
    pixels = sum(x != y for ra, rb in zip(pa[2], pb[2]) for x, y in zip(ra, rb))
    longer = max(len(pa[3]), len(pb[3]))
    entries = sum(pa[3][i:i + 3] != pb[3][i:i + 3] for i in range(0, longer, 3))
    if pixels or entries:
        print(f"{a} and {b}: {pixels} of {pa[0] * pa[1]} indices and "
              f"{entries} palette entries differ")
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip())
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))

#!/usr/bin/env python3
"""Writes the interface's basic sprites (Python standard library only).

    tools/ui/make_ui_sprites.py             # writes into assets/ui/ of this repository

Outputs, the same on every run:
  assets/ui/panel_rounded.png + .sprite.json   white rounded rectangle, 64x64, radius 16, sliced
                                               with borders of 16 (panels, buttons, mail entries;
                                               tinted by the widget colour)
  assets/ui/arrow_up.png                       white triangle pointing up, 32x32 (scroll hints,
                                               sort buttons; also shows a picture is upright)
Edges are anti-aliased by 4x4 supersampling.
"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui")


def png_bytes(width, height, alpha):
    """PNG (RGBA8, white) with alpha(x, y) in 0..1 at pixel centres, rows top-down."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend((255, 255, 255, max(0, min(255, round(alpha(x, y) * 255)))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def supersampled(inside, samples=4):
    """Coverage of pixel (x, y) by the shape inside(px, py) (pixel units, y down)."""
    def alpha(x, y):
        hits = 0
        for i in range(samples):
            for j in range(samples):
                if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                    hits += 1
        return hits / (samples * samples)
    return alpha


def rounded_rect(size, radius):
    def inside(px, py):
        cx = min(max(px, radius), size - radius)
        cy = min(max(py, radius), size - radius)
        return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2
    return inside


def triangle_up(size, margin):
    top, bottom = margin, size - margin
    half = size / 2 - margin

    def inside(px, py):
        if py < top or py > bottom:
            return False
        spread = half * (py - top) / (bottom - top)
        return abs(px - size / 2) <= spread
    return inside


def write(name, data):
    path = os.path.join(ROOT, name)
    with open(path, "wb") as out:
        out.write(data)
    print("wrote", os.path.normpath(path))


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("panel_rounded.png", png_bytes(64, 64, supersampled(rounded_rect(64, 16))))
    sprite = {"texture": "ui/panel_rounded.png", "rect": [0, 0, 64, 64], "border": [16, 16, 16, 16]}
    write("panel_rounded.sprite.json", (json.dumps(sprite, indent=2) + "\n").encode())
    write("arrow_up.png", png_bytes(32, 32, supersampled(triangle_up(32, 2))))
    write("circle.png", png_bytes(128, 128, supersampled(rounded_rect(128, 64))))


if __name__ == "__main__":
    main()

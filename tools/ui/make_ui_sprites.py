#!/usr/bin/env python3
"""Writes the interface's basic sprites (Python standard library only).

    tools/ui/make_ui_sprites.py             # writes into assets/ui/ of this repository

Outputs, the same on every run:
  assets/ui/panel_rounded.png + .sprite.json   white rounded rectangle, 64x64, radius 16, sliced
                                               with borders of 16 (panels, buttons, mail entries;
                                               tinted by the widget colour)
  assets/ui/shop_entry.png + .sprite.json      a shop entry's background, dark slate, sliced 16
  assets/ui/shop_entry_equipped.png + .json    the equipped entry's: lighter, with a gold rim
                                               (both coloured: the entry's image stays white)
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


def png_rgba(width, height, pixel):
    """PNG (RGBA8) with pixel(x, y) -> (r, g, b, a) in 0..255, rows top-down."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(max(0, min(255, round(c))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def panel(size, radius, fill, rim=None, rim_width=0):
    """A rounded panel of colour `fill`, optionally with a rim of `rim_width` pixels."""
    outer = supersampled(rounded_rect(size, radius))
    inner = rounded_rect(size - 2 * rim_width, max(1, radius - rim_width))
    inner_alpha = supersampled(lambda px, py: inner(px - rim_width, py - rim_width))

    def pixel(x, y):
        a = outer(x, y)
        if rim is None:
            return (*fill, 255 * a)
        t = inner_alpha(x, y)
        return (*(f * t + r * (1 - t) for f, r in zip(fill, rim)), 255 * a)
    return pixel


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
    write("shop_entry.png", png_rgba(64, 64, panel(64, 16, (0x22, 0x2C, 0x41))))
    write("shop_entry_equipped.png",
          png_rgba(64, 64, panel(64, 16, (0x1F, 0x3A, 0x66), rim=(0xFF, 0xBB, 0x00), rim_width=5)))
    for name in ("shop_entry", "shop_entry_equipped"):
        entry = {"texture": "ui/" + name + ".png", "rect": [0, 0, 64, 64], "border": [16, 16, 16, 16]}
        write(name + ".sprite.json", (json.dumps(entry, indent=2) + "\n").encode())
    write("arrow_up.png", png_bytes(32, 32, supersampled(triangle_up(32, 2))))
    write("circle.png", png_bytes(128, 128, supersampled(rounded_rect(128, 64))))


if __name__ == "__main__":
    main()

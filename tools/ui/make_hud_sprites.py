#!/usr/bin/env python3
"""Writes the heads-up display's sprites (Python standard library only).

    tools/ui/make_hud_sprites.py            # writes into assets/ui/hud/ of this repository

White shapes on transparent pixels, tinted by the widgets' colours; the same on every run:
  vignette.png      128x128  clear middle, opaque from 90 % of the way out (the blood screen)
  ring.png          128x128  ring 12 px wide (the hold-to-swap progress, filled radially)
  wheel_ring.png    256x256  ring 70 px wide (the item wheel's background)
  bullet.png        12x36    a round: rounded tip, flat base (the magazine row)
  damage_arrow.png  96x40    a chevron pointing up (the direction of the last hit)
  plus.png          32x32    a plus sign (the heals counter)
  fire_safe.png, fire_semi.png, fire_burst.png, fire_auto.png   48x16  fire modes: a ring, one
                    dot, three dots, a bar
Edges are anti-aliased by 4x4 supersampling.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_sprites import png_bytes, supersampled  # noqa: E402  the same PNG writer and edges

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui", "hud")


def write(name, width, height, alpha):
    with open(os.path.join(ROOT, name), "wb") as out:
        out.write(png_bytes(width, height, alpha))


def ring(size, width):
    c = size / 2

    def inside(x, y):
        r = math.hypot(x - c, y - c)
        return c - width <= r <= c
    return supersampled(inside)


def vignette(x, y):
    dx, dy = (x + 0.5) / 64 - 1, (y + 0.5) / 64 - 1
    d = max(0.0, math.hypot(dx, dy) - 0.3) / 0.6
    return min(1.0, d) ** 1.3


def bullet(x, y):
    if y < 6:
        return supersampled(lambda px, py: math.hypot(px - 6, py - 6) <= 6 and py <= 6)(x, y)
    return 1.0 if y < 33 else 0.55  # the rim at the base


def chevron(x, y):
    def inside(px, py):
        # Two bars meeting at the top centre.
        half = abs(px - 48) / 48
        top = 4 + half * 28
        return top <= py <= top + 10
    return supersampled(inside)(x, y)


def plus(x, y):
    return supersampled(lambda px, py: (12 <= px <= 20 and 3 <= py <= 29) or (3 <= px <= 29 and 12 <= py <= 20))(x, y)


def dots(centres, radius):
    return supersampled(lambda px, py: any(math.hypot(px - cx, py - 8) <= radius for cx in centres))


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("vignette.png", 128, 128, vignette)
    write("ring.png", 128, 128, ring(128, 12))
    write("wheel_ring.png", 256, 256, ring(256, 70))
    write("bullet.png", 12, 36, bullet)
    write("damage_arrow.png", 96, 40, chevron)
    write("plus.png", 32, 32, plus)
    write("fire_safe.png", 48, 16, supersampled(lambda px, py: 3 <= math.hypot(px - 24, py - 8) <= 7))
    write("fire_semi.png", 48, 16, dots([24], 5))
    write("fire_burst.png", 48, 16, dots([10, 24, 38], 5))
    write("fire_auto.png", 48, 16, supersampled(lambda px, py: 3 <= px <= 45 and 4 <= py <= 12))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the house textures: brick, plaster, wood floor, tiles, roof tiles and slates.

    tools/houses/make_house_textures.py     # writes assets/textures/house/<name>.png

Each is a 256 x 256 tile that repeats without a seam; the materials under assets/material/house/
say how many metres one tile covers. The output is the same on every run (fixed seeds).
Needs python3-pil and python3-numpy (Debian's python3, hence the interpreter named above).
"""
import os

import numpy as np
from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "textures", "house")
SIZE = 256


def noise(rng, scale, octaves=3):
    """Tileable value noise in 0..1: random grids upsampled by wrapping, summed over octaves."""
    total = np.zeros((SIZE, SIZE))
    weight = 0.0
    cells = scale
    amp = 1.0
    for _ in range(octaves):
        grid = rng.random((cells, cells))
        reps = SIZE // cells
        y = np.arange(SIZE) / reps
        y0 = np.floor(y).astype(int) % cells
        y1 = (y0 + 1) % cells
        fy = y - np.floor(y)
        fy = fy * fy * (3 - 2 * fy)
        rows = grid[y0] * (1 - fy)[:, None] + grid[y1] * fy[:, None]
        layer = rows[:, y0] * (1 - fy)[None, :] + rows[:, y1] * fy[None, :]
        total += layer * amp
        weight += amp
        cells *= 2
        amp *= 0.5
    return total / weight


def save(name, rgb):
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    img.save(os.path.join(OUT, name + ".png"), optimize=True)


def brick():
    """16 courses of running bond; 1.2 m a tile. Mortar light grey, bricks varied red-brown."""
    rng = np.random.default_rng(11)
    rgb = np.zeros((SIZE, SIZE, 3))
    course = SIZE // 16
    brick_len = SIZE // 4
    grain = noise(rng, 32, 2)
    mortar = np.array([176, 168, 156])
    for row in range(16):
        shift = (brick_len // 2) * (row % 2)
        for col in range(5):
            base = np.array([150, 72, 52]) * (0.8 + 0.35 * rng.random())
            base += rng.normal(0, 6, 3)
            x0 = col * brick_len - shift
            for x in range(x0, x0 + brick_len):
                xs = x % SIZE
                rgb[row * course:(row + 1) * course, xs] = base
    y = np.arange(SIZE)[:, None]
    x = np.arange(SIZE)[None, :]
    row = y // course
    shift = (brick_len // 2) * (row % 2)
    joint = ((y % course) < 2) | (((x + shift) % brick_len) < 2)
    rgb = rgb * (0.85 + 0.3 * grain)[..., None]
    rgb[joint] = mortar * (0.9 + 0.15 * grain[joint])[:, None]
    save("brick", rgb)


def plaster():
    """A smooth render with a faint trowel mottle, near white so materials tint it."""
    rng = np.random.default_rng(12)
    n = 0.7 * noise(rng, 8, 4) + 0.3 * rng.random((SIZE, SIZE))
    tone = 228 + 22 * (n - 0.5)
    save("plaster", np.stack([tone, tone * 0.985, tone * 0.96], axis=-1))


def wood_floor():
    """Eight oak planks across, 1.2 m a tile, butt joints staggered, grain along the plank."""
    rng = np.random.default_rng(13)
    rgb = np.zeros((SIZE, SIZE, 3))
    plank = SIZE // 8
    for i in range(8):
        tone = np.array([150, 104, 64]) * (0.85 + 0.25 * rng.random())
        stripe = rng.random(plank)
        stripe = np.convolve(np.concatenate([stripe, stripe[:3]]), np.ones(4) / 4, "valid")[:plank]
        grain = 0.88 + 0.2 * stripe
        cols = slice(i * plank, (i + 1) * plank)
        rgb[:, cols] = tone * grain[None, :, None]
        # one butt joint per plank, at a different height each
        joint = int(rng.random() * SIZE)
        rgb[joint:joint + 2, cols] *= 0.55
    along = noise(rng, 4, 3)
    rgb *= (0.92 + 0.16 * along)[..., None]
    x = np.arange(SIZE)
    rgb[:, (x % plank) < 2] *= 0.5
    save("wood_floor", rgb)


def tiles():
    """Four by four glazed tiles, 1.2 m a tile, thin grey grout."""
    rng = np.random.default_rng(14)
    cell = SIZE // 4
    rgb = np.zeros((SIZE, SIZE, 3))
    for r in range(4):
        for c in range(4):
            v = 235 + rng.normal(0, 5)
            rgb[r * cell:(r + 1) * cell, c * cell:(c + 1) * cell] = [v, v, v * 0.98]
    gloss = noise(rng, 4, 2)
    rgb *= (0.95 + 0.08 * gloss)[..., None]
    y = np.arange(SIZE)[:, None]
    x = np.arange(SIZE)[None, :]
    grout = ((y % cell) < 3) | ((x % cell) < 3)
    rgb[grout] = [150, 150, 146]
    save("tiles", rgb)


def roof_tiles(name="roof_tiles", base=(168, 84, 58), seed=15):
    """Eight rows of overlapping tiles, 2 m a tile, each row shaded darker at its lower lip."""
    rng = np.random.default_rng(seed)
    row = SIZE // 8
    width = SIZE // 8
    rgb = np.zeros((SIZE, SIZE, 3))
    for r in range(8):
        shift = (width // 2) * (r % 2)
        for c in range(9):
            tone = np.array(base) * (0.82 + 0.3 * rng.random())
            for x in range(c * width - shift, (c + 1) * width - shift):
                rgb[r * row:(r + 1) * row, x % SIZE] = tone
    y = np.arange(SIZE)[:, None]
    x = np.arange(SIZE)[None, :]
    shift = (width // 2) * ((y // row) % 2)
    fade = (y % row) / row  # v runs up the slope: 0 at the lower lip of a row
    rgb *= (1.05 - 0.45 * (1 - fade) ** 3)[..., None]
    rgb[((x + shift) % width) < 2] *= 0.6
    rgb *= (0.9 + 0.2 * noise(rng, 16, 2))[..., None]
    save(name, rgb)


def slate():
    """Blue-grey slates in the same courses as the clay tiles."""
    roof_tiles("slate", (96, 104, 116), 16)


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (brick, plaster, wood_floor, tiles, roof_tiles, slate):
        make()


if __name__ == "__main__":
    main()

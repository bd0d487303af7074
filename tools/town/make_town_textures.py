#!/usr/bin/python3
"""Writes the town's tiling textures into assets/textures/town/ (python3-pil, python3-numpy).

    tools/town/make_town_textures.py

Every texture wraps at its edges, so it tiles on the ground; each is drawn from a fixed seed and
the output is the same on every run. The sizes in metres that one tile covers are the ones the
town layout (make_town_layout.py) tiles them at.
"""
import os

import numpy as np
from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "textures", "town")


def noise(size, cells, seed, octaves=4):
    """Tiling value noise in 0..1: `cells` lattice cells across at the coarsest octave."""
    rng = np.random.default_rng(seed)
    total = np.zeros((size, size))
    weight, amp = 0.0, 1.0
    for _ in range(octaves):
        grid = rng.random((cells, cells))
        t = np.arange(size) * cells / size
        i0 = np.floor(t).astype(int) % cells
        i1 = (i0 + 1) % cells
        f = t - np.floor(t)
        f = f * f * (3 - 2 * f)
        rows = grid[i0][:, :] * (1 - f)[:, None] + grid[i1] * f[:, None]
        layer = rows[:, i0] * (1 - f)[None, :] + rows[:, i1] * f[None, :]
        total += layer * amp
        weight += amp
        amp *= 0.5
        cells *= 2
        if cells > size:
            break
    return total / weight


def speckle(size, seed, density):
    rng = np.random.default_rng(seed)
    return (rng.random((size, size)) < density).astype(float)


def colourise(field, dark, light):
    dark, light = np.array(dark, float), np.array(light, float)
    return field[..., None] * (light - dark) + dark


def save(name, rgb):
    os.makedirs(OUT, exist_ok=True)
    Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB").save(os.path.join(OUT, name), optimize=True)


def grass(size=256):  # 3 m a tile
    base = noise(size, 4, 11) * 0.6 + noise(size, 32, 12, 2) * 0.4
    rgb = colourise(base, (58, 92, 38), (104, 140, 60))
    blades = speckle(size, 13, 0.08) * (noise(size, 64, 14, 1) - 0.4)
    rgb += blades[..., None] * np.array([40, 50, 20])
    return rgb


def asphalt(size=512):  # 6 m along the road (u) x 7 m across (v), with the centre line
    base = noise(size, 8, 21) * 0.5 + noise(size, 128, 22, 1) * 0.5
    rgb = colourise(base, (48, 50, 54), (78, 80, 84))
    grit = speckle(size, 23, 0.05)
    rgb += (grit * 35)[..., None]
    v = (np.arange(size) + 0.5) / size  # across, metres = v * 7
    u = (np.arange(size) + 0.5) / size  # along, metres = u * 6
    across = np.abs(v * 7 - 3.5)
    # dashed centre line: 3 m of paint, 3 m of gap, 12 cm wide
    line = (across < 0.06)[:, None] & ((u * 6) % 6 < 3)[None, :]
    # solid edge lines 25 cm inside the kerbs
    edge = (np.abs(across - 3.25) < 0.05)[:, None] & np.ones(size, bool)[None, :]
    paint = (line | edge) & (noise(size, 64, 24, 2) > 0.25)
    rgb[paint] = rgb[paint] * 0.25 + np.array([222, 220, 205]) * 0.75
    # darker, oilier middle of each lane
    wear = np.exp(-((across - 1.75) ** 2) / 0.3)[:, None] * np.ones(size)[None, :]
    rgb *= (1 - 0.12 * wear)[..., None]
    return rgb


def pavement(size=256):  # 1.2 m a tile: 2 x 2 slabs of 60 cm
    rng = np.random.default_rng(31)
    base = noise(size, 8, 32) * 0.5 + noise(size, 64, 33, 2) * 0.5
    rgb = colourise(base, (150, 148, 142), (190, 188, 182))
    half = size // 2
    for sy in range(2):
        for sx in range(2):
            rgb[sy * half:(sy + 1) * half, sx * half:(sx + 1) * half] *= rng.uniform(0.92, 1.06)
    joint = np.zeros((size, size), bool)
    for k in (0, half):
        joint[k:k + 2, :] = True
        joint[:, k:k + 2] = True
    rgb[joint] *= 0.62
    return rgb


def kerb(size=128):  # granite: 1 m a tile
    base = noise(size, 16, 41, 3)
    rgb = colourise(base, (120, 120, 122), (170, 168, 166))
    rgb += (speckle(size, 42, 0.1) * -30)[..., None]
    rgb[:, :2] *= 0.6  # the joint between two kerb stones
    return rgb


def bark(size=256):
    stretch = noise(size, 8, 51)
    stripes = np.sin(np.arange(size)[None, :] / size * 2 * np.pi * 14 + stretch * 9) * 0.5 + 0.5
    field = stripes * 0.55 + noise(size, 32, 52, 2) * 0.45
    return colourise(field, (52, 38, 28), (112, 88, 66))


def leaves(size=256):
    base = noise(size, 16, 61, 3)
    clumps = noise(size, 48, 62, 2)
    field = base * 0.5 + clumps * 0.5
    rgb = colourise(field, (30, 62, 26), (92, 140, 54))
    rgb += (speckle(size, 63, 0.06) * 40)[..., None] * np.array([0.6, 1.0, 0.3])
    return rgb


def hedge(size=256):
    field = noise(size, 32, 71, 3) * 0.6 + noise(size, 96, 72, 1) * 0.4
    rgb = colourise(field, (26, 56, 24), (70, 112, 44))
    holes = noise(size, 24, 73, 2) < 0.28
    rgb[holes] *= 0.55
    return rgb


def wood(size=256):  # painted fence boards
    grain = noise(size, 4, 81, 2)
    lines = np.sin(np.arange(size)[None, :] / size * 2 * np.pi * 20 + grain * 6) * 0.5 + 0.5
    field = lines[np.zeros(size, int)].repeat(1, 0) * 0.3 + noise(size, 16, 82, 3) * 0.7
    return colourise(field, (196, 192, 182), (238, 236, 228))


def brick(size=256):  # 1 m a tile: 24 cm x 7.5 cm bricks with mortar
    rng = np.random.default_rng(91)
    rgb = np.zeros((size, size, 3))
    rows, cols = 13, 4
    row_h = size / rows
    for r in range(rows):
        y0, y1 = int(r * row_h), int((r + 1) * row_h)
        shift = (r % 2) * size / cols / 2
        for c in range(cols + 1):
            x0 = int(c * size / cols - shift)
            x1 = int((c + 1) * size / cols - shift)
            tone = np.array([150, 72, 52]) * rng.uniform(0.8, 1.1)
            for xs in range(max(x0, 0), min(x1, size)):
                rgb[y0:y1, xs] = tone
            if x0 < 0:
                rgb[y0:y1, x0 % size:] = tone
    rgb *= (0.85 + 0.25 * noise(size, 32, 92, 2))[..., None]
    mortar = np.zeros((size, size), bool)
    for r in range(rows):
        mortar[int(r * row_h):int(r * row_h) + 2, :] = True
        shift = (r % 2) * size / cols / 2
        for c in range(cols + 1):
            x = int(c * size / cols - shift) % size
            mortar[int(r * row_h):int((r + 1) * row_h), x:x + 2] = True
    rgb[mortar] = np.array([190, 184, 172])
    return rgb


def floor(size=256):  # oak boards, 1 m a tile
    rgb = np.zeros((size, size, 3))
    boards = 8
    rng = np.random.default_rng(101)
    grain = noise(size, 8, 102, 3)
    for b in range(boards):
        x0, x1 = b * size // boards, (b + 1) * size // boards
        tone = rng.uniform(0.85, 1.1)
        rgb[:, x0:x1] = colourise(grain[:, x0:x1], (120, 82, 48), (168, 122, 78)) * tone
        rgb[:, x0:x0 + 1] *= 0.55
    return rgb


def roof(size=256):  # slate rows, 1 m a tile
    base = noise(size, 16, 111, 3)
    rgb = colourise(base, (54, 58, 66), (92, 96, 104))
    rows = 6
    for r in range(rows):
        y = r * size // rows
        rgb[y:y + 3, :] *= 0.5
        shift = (r % 2) * size // 8
        for c in range(4):
            x = (c * size // 4 + shift) % size
            rgb[y:y + size // rows, x:x + 2] *= 0.7
    return rgb


def main():
    save("grass.png", grass())
    save("asphalt.png", asphalt())
    save("pavement.png", pavement())
    save("kerb.png", kerb())
    save("bark.png", bark())
    save("leaves.png", leaves())
    save("hedge.png", hedge())
    save("wood.png", wood())
    save("brick.png", brick())
    save("floor.png", floor())
    save("roof.png", roof())


if __name__ == "__main__":
    main()

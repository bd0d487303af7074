#!/usr/bin/env python3
"""Writes the surface textures and the surface data assets (Python standard library only).

    tools/make_surface_assets.py            # writes into assets/ beside this folder

Outputs: assets/textures/surfaces/<kind>.png (64x64 tiles, the look each surface is told by) and
assets/Surfaces/<Kind>.json (its sounds and particle effects per kind of impact). The output is the
same on every run.
"""
import json
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SIZE = 64


def png_bytes(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def noise(seed, cells):
    """Tileable value noise in 0..1."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def sample(u, v):
        x, y = u * cells, v * cells
        x0, y0 = int(x) % cells, int(y) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        fx, fy = x - int(x), y - int(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grid[y0][x0] * (1 - fx) + grid[y0][x1] * fx
        bottom = grid[y1][x0] * (1 - fx) + grid[y1][x1] * fx
        return top * (1 - fy) + bottom * fy
    return sample


def tinted(base, spread, seed, cells=8, grain=0.0, stripes=None):
    coarse, fine = noise(seed, cells), noise(seed + 100, 32)
    rng = random.Random(seed + 7)
    speckle = [[rng.random() for _ in range(SIZE)] for _ in range(SIZE)]

    def pixel(x, y):
        u, v = x / SIZE, y / SIZE
        t = (coarse(u, v) - 0.5) * spread + (fine(u, v) - 0.5) * spread * 0.5
        if grain:
            t += (speckle[y][x] - 0.5) * grain
        if stripes:
            t += stripes(u, v)
        return (base[0] * (1 + t), base[1] * (1 + t), base[2] * (1 + t), 255)
    return pixel


def wood_stripes(u, v):
    wobble = noise(55, 4)(u, v) * 0.3
    phase = ((v * 6 + wobble) % 1.0)
    return -0.25 if phase < 0.12 else 0.0


def metal_stripes(u, v):
    return 0.08 if int(u * SIZE) % 8 == 0 else 0.0


TEXTURES = {
    "concrete": tinted((150, 148, 142), 0.25, 1, grain=0.25),
    "wood": tinted((132, 88, 50), 0.2, 2, cells=4, stripes=wood_stripes),
    "metal": tinted((140, 146, 152), 0.1, 3, grain=0.08, stripes=metal_stripes),
    "grass": tinted((70, 118, 48), 0.45, 4, grain=0.35),
    "gravel": tinted((128, 122, 112), 0.3, 5, cells=16, grain=0.7),
    "water": tinted((48, 92, 120), 0.25, 6, cells=4),
    "glass": tinted((170, 205, 215), 0.08, 7),
    "dirt": tinted((112, 82, 56), 0.35, 8, grain=0.3),
}

# Sounds: the footstep sets and the impact sets in assets/audio. Where a kind has no set of its
# own, the nearest one stands in (glass and flesh are walked on like concrete and dirt).
FOOTSTEPS = {"concrete": "concrete", "wood": "wood", "metal": "metal", "grass": "grass", "gravel": "gravel",
             "water": "water", "glass": "concrete", "flesh": "grass", "dirt": "grass"}
IMPACTS = {"concrete": "concrete", "wood": "wood", "metal": "metal", "grass": "dirt", "gravel": "concrete",
           "water": "water", "glass": "glass", "flesh": "flesh", "dirt": "dirt"}
# Particles: what flies off when a bullet or a blade meets it.
VISUALS = {"concrete": "DustPuff", "wood": "Splinters", "metal": "Sparks", "grass": "DirtPuff",
           "gravel": "DustPuff", "water": "Splash", "glass": "GlassShards", "flesh": "BloodSpurt",
           "dirt": "DirtPuff"}
# Footsteps and landings kick up something only on loose or wet ground.
STEP_VISUALS = {"water": "Splash", "gravel": "DustPuff", "dirt": "DirtPuff"}
# The fixture textures are wood (the crate) and packed earth (the test ground).
EXTRA_TEXTURES = {"wood": ["textures/fixture_crate.png"], "dirt": ["textures/fixture_ground.png"]}


def clips(folder, kind, count):
    return ["audio/%s/%s_%d.wav" % (folder, kind, i) for i in range(1, count + 1)]


def pair(sounds, volume, visual=None, pitch=(0.9, 1.1)):
    return {"AudioEffect": {"m_Clips": sounds, "m_VolumeRange": list(volume), "m_PitchRange": list(pitch)},
            "VisualEffect": "prefabs/effects/%s" % visual if visual else None}


def surface(kind):
    steps = clips("footsteps", FOOTSTEPS[kind], 4)
    impacts = clips("impacts", IMPACTS[kind], 2)
    step_visual = STEP_VISUALS.get(kind)
    textures = (["textures/surfaces/%s.png" % kind] if kind in TEXTURES else []) + EXTRA_TEXTURES.get(kind, [])
    fields = {
        "RegisteredTextures": textures,
        "SoftFootstepEffect": pair(steps, (0.35, 0.45), step_visual),
        "HardFootstepEffect": pair(steps, (0.55, 0.7), step_visual),
        "FallImpactEffect": pair(steps, (0.8, 0.9), step_visual or VISUALS[kind], pitch=(0.8, 0.9)),
        "BulletHitEffect": pair(impacts, (0.7, 0.85), VISUALS[kind]),
        "SlashEffect": pair(impacts, (0.5, 0.65), VISUALS[kind], pitch=(1.0, 1.2)),
        "StabEffect": pair(impacts, (0.55, 0.7), VISUALS[kind], pitch=(0.9, 1.0)),
        "BloodEffect": pair(clips("impacts", "flesh", 2), (0.6, 0.75), "BloodSpurt"),
    }
    return {"type": "SurfaceInfo", "fields": fields}


def main():
    textures = os.path.join(ROOT, "textures", "surfaces")
    surfaces = os.path.join(ROOT, "Surfaces")
    os.makedirs(textures, exist_ok=True)
    os.makedirs(surfaces, exist_ok=True)
    for name, pixel in TEXTURES.items():
        with open(os.path.join(textures, name + ".png"), "wb") as out:
            out.write(png_bytes(SIZE, SIZE, pixel))
    for kind in FOOTSTEPS:
        with open(os.path.join(surfaces, kind.capitalize() + ".json"), "w") as out:
            json.dump(surface(kind), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()

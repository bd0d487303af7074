#!/usr/bin/env python3
"""Writes the render fixture's textures and its glTF model (Python standard library only).

    tools/make_fixture_assets.py            # writes into assets/ beside this folder

Outputs: assets/textures/fixture_ground.png, assets/textures/fixture_crate.png and
assets/models/fixture_crate.gltf (a crate of two materials with a lid node; buffers and the
texture embedded as data URIs). The output is the same on every run.
"""
import base64
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def png_bytes(width, height, pixel):
    """PNG (RGBA8) of pixel(x, y) -> (r, g, b, a), rows top-down."""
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


def value_noise(seed, cells):
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells + 1)] for _ in range(cells + 1)]
    for row in grid:
        row[cells] = row[0]
    grid[cells] = grid[0]

    def sample(u, v):
        x, y = u * cells, v * cells
        x0, y0 = int(x) % cells, int(y) % cells
        fx, fy = x - int(x), y - int(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grid[y0][x0] * (1 - fx) + grid[y0][x0 + 1] * fx
        bottom = grid[y0 + 1][x0] * (1 - fx) + grid[y0 + 1][x0 + 1] * fx
        return top * (1 - fy) + bottom * fy
    return sample


def ground_pixel():
    coarse, fine = value_noise(1, 4), value_noise(2, 16)

    def pixel(x, y):
        u, v = x / 256, y / 256
        n = 0.6 * coarse(u, v) + 0.4 * fine(u, v)
        # Grass with worn paving seams every quarter.
        seam = min(abs((u * 4) % 1 - 0.5), abs((v * 4) % 1 - 0.5))
        base = (88 + 50 * n, 118 + 55 * n, 62 + 30 * n)
        if seam > 0.47:
            base = (120 + 40 * n, 112 + 36 * n, 96 + 30 * n)
        return (*base, 255)
    return pixel


def crate_pixel():
    grain = value_noise(3, 32)

    def pixel(x, y):
        u, v = x / 128, y / 128
        plank = int(v * 4)
        g = grain(u * 0.25 + plank * 0.37, v)
        edge = min(u, 1 - u, v, 1 - v) < 0.06
        gap = abs((v * 4) % 1 - 0.5) > 0.47
        shade = 0.55 if edge else (0.7 if gap else 1.0)
        r, gg, b = 170 + 40 * g, 118 + 30 * g, 70 + 18 * g
        return (r * shade, gg * shade, b * shade, 255)
    return pixel


def box(size, centre):
    """Positions, normals, uvs and indices of a box; glTF frame, counter-clockwise fronts."""
    positions, normals, uvs, indices = [], [], [], []
    hx, hy, hz = (s / 2 for s in size)
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    for n, right, up in faces:
        base = len(positions)
        for (a, b) in ((0, 0), (1, 0), (1, 1), (0, 1)):
            sx, sy = a * 2 - 1, b * 2 - 1
            p = [n[i] + right[i] * sx + up[i] * sy for i in range(3)]
            positions.append([centre[0] + p[0] * hx, centre[1] + p[1] * hy, centre[2] + p[2] * hz])
            normals.append(list(n))
            uvs.append([a, 1 - b])
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, uvs, indices


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, values, kind, component, target):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        fmt = "<" + ("f" if component == 5126 else "I")
        flat = [c for v in values for c in (v if isinstance(v, list) else [v])]
        for c in flat:
            self.data.extend(struct.pack(fmt, c))
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset,
                           "target": target})
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(values),
                    "type": kind}
        if kind == "VEC3" and component == 5126:
            accessor["min"] = [min(v[i] for v in values) for i in range(3)]
            accessor["max"] = [max(v[i] for v in values) for i in range(3)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def primitive(self, parts, material):
        positions, normals, uvs, indices = parts
        return {"attributes": {"POSITION": self.add(positions, "VEC3", 5126, 34962),
                               "NORMAL": self.add(normals, "VEC3", 5126, 34962),
                               "TEXCOORD_0": self.add(uvs, "VEC2", 5126, 34962)},
                "indices": self.add(indices, "SCALAR", 5125, 34963), "material": material}


def merge(*parts):
    out = ([], [], [], [])
    for positions, normals, uvs, indices in parts:
        base = len(out[0])
        out[0].extend(positions)
        out[1].extend(normals)
        out[2].extend(uvs)
        out[3].extend(i + base for i in indices)
    return out


def write_model(path):
    buffer = Buffer()
    body = buffer.primitive(box((1.0, 0.9, 1.0), (0, 0.45, 0)), 0)
    posts = [box((0.12, 0.94, 0.12), (sx * 0.5, 0.47, sz * 0.5)) for sx in (-1, 1) for sz in (-1, 1)]
    trim = buffer.primitive(merge(*posts), 1)
    lid = buffer.primitive(box((1.08, 0.1, 1.08), (0, 0, 0)), 1)
    texture = png_bytes(128, 128, crate_pixel())
    angle = math.radians(4)
    gltf = {
        "asset": {"version": "2.0", "generator": "tools/make_fixture_assets.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Crate", "mesh": 0, "children": [1]},
                  {"name": "Lid", "mesh": 1, "translation": [0, 0.95, 0],
                   "rotation": [0, math.sin(angle / 2), 0, math.cos(angle / 2)]}],
        "meshes": [{"name": "Crate", "primitives": [body, trim]}, {"name": "Lid", "primitives": [lid]}],
        "materials": [
            {"name": "CrateWood", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0},
                                                           "metallicFactor": 0, "roughnessFactor": 0.85}},
            {"name": "CrateMetal", "pbrMetallicRoughness": {"baseColorFactor": [0.25, 0.27, 0.3, 1],
                                                            "metallicFactor": 0.8, "roughnessFactor": 0.4}}],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9729, "minFilter": 9987}],
        "images": [{"name": "crate", "uri": "data:image/png;base64," + base64.b64encode(texture).decode()}],
        "buffers": [{"byteLength": len(buffer.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(buffer.data).decode()}],
        "bufferViews": buffer.views,
        "accessors": buffer.accessors,
    }
    with open(path, "w") as out:
        json.dump(gltf, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(os.path.join(ROOT, "textures"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "models"), exist_ok=True)
    with open(os.path.join(ROOT, "textures", "fixture_ground.png"), "wb") as out:
        out.write(png_bytes(256, 256, ground_pixel()))
    with open(os.path.join(ROOT, "textures", "fixture_crate.png"), "wb") as out:
        out.write(png_bytes(128, 128, crate_pixel()))
    write_model(os.path.join(ROOT, "models", "fixture_crate.gltf"))


if __name__ == "__main__":
    main()

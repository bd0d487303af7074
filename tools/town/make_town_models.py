#!/usr/bin/python3
"""Writes the town's repeated props as glTF models into assets/models/town/ (python3-numpy).

    tools/town/make_town_models.py

Tree.gltf (meshes "Tree" and "TreeLod": trunk, then crown), Roof.gltf ("Roof": the slopes, and "Gables":
its two end walls), StreetLamp.gltf ("StreetLamp": post,
then head), Fence.gltf ("Fence": a 2.4 m picket segment), Bench.gltf ("Bench": wood, then iron).
Each primitive of a mesh is a sub-mesh: the scene gives one material per sub-mesh. Buffers are
embedded; the output is the same on every run. Metres, y up, origin on the ground.
"""
import base64
import json
import math
import os

import numpy as np

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models", "town")


class Part:
    """Triangles of one sub-mesh: positions, normals, uvs, indices."""

    def __init__(self):
        self.p, self.n, self.t, self.i = [], [], [], []

    def quad(self, a, b, c, d, uv_scale=(1, 1)):
        a, b, c, d = (np.array(v, float) for v in (a, b, c, d))
        normal = np.cross(b - a, d - a)
        normal /= np.linalg.norm(normal) or 1
        base = len(self.p)
        su, sv = uv_scale
        for v, uv in zip((a, b, c, d), ((0, 0), (su, 0), (su, sv), (0, sv))):
            self.p.append(v)
            self.n.append(normal)
            self.t.append(uv)
        self.i += [base, base + 1, base + 2, base, base + 2, base + 3]

    def box(self, centre, size, uv_per_metre=1.0):
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
        k = uv_per_metre
        sx, sy, sz = size
        self.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (sx * k, sy * k))  # +z
        self.quad((x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (sx * k, sy * k))  # -z
        self.quad((x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (sz * k, sy * k))  # +x
        self.quad((x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (sz * k, sy * k))  # -x
        self.quad((x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0), (sx * k, sz * k))  # +y
        self.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (sx * k, sz * k))  # -y

    def cylinder(self, base, radius_bottom, radius_top, height, sides, uv_around=1.0, uv_up=1.0, cap=True):
        bx, by, bz = base
        start = len(self.p)
        for s in range(sides + 1):
            a = 2 * math.pi * s / sides
            ca, sa = math.cos(a), math.sin(a)
            slope = (radius_bottom - radius_top) / height
            normal = np.array([ca, slope, sa])
            normal /= np.linalg.norm(normal)
            for r, y, v in ((radius_bottom, by, 0), (radius_top, by + height, uv_up)):
                self.p.append(np.array([bx + ca * r, y, bz + sa * r]))
                self.n.append(normal)
                self.t.append((uv_around * s / sides, v))
        for s in range(sides):
            a = start + 2 * s
            self.i += [a, a + 1, a + 3, a, a + 3, a + 2]
        if cap:
            centre = len(self.p)
            self.p.append(np.array([bx, by + height, bz]))
            self.n.append(np.array([0, 1, 0.0]))
            self.t.append((0.5, 0.5))
            for s in range(sides + 1):
                a = 2 * math.pi * s / sides
                self.p.append(np.array([bx + math.cos(a) * radius_top, by + height, bz + math.sin(a) * radius_top]))
                self.n.append(np.array([0, 1, 0.0]))
                self.t.append((0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
            for s in range(sides):
                self.i += [centre, centre + 2 + s, centre + 1 + s]

    def blob(self, centre, radii, rings, sides, seed, bumps=0.12, uv_scale=2.0):
        """A lumpy ellipsoid (a crown of leaves, a hedge top)."""
        rng = np.random.default_rng(seed)
        lumps = rng.uniform(-bumps, bumps, (rings + 1, sides + 1))
        lumps[:, -1] = lumps[:, 0]
        lumps[0, :], lumps[-1, :] = lumps[0, 0], lumps[-1, 0]
        start = len(self.p)
        cx, cy, cz = centre
        for r in range(rings + 1):
            phi = math.pi * r / rings
            for s in range(sides + 1):
                theta = 2 * math.pi * s / sides
                d = np.array([math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta)])
                k = 1 + lumps[r, s]
                self.p.append(np.array([cx, cy, cz]) + d * np.array(radii) * k)
                self.n.append(d)
                self.t.append((uv_scale * s / sides, uv_scale * r / rings))
        for r in range(rings):
            for s in range(sides):
                a = start + r * (sides + 1) + s
                b = a + sides + 1
                self.i += [a, a + 1, b + 1, a, b + 1, b]


def write(name, meshes):
    """meshes: list of (mesh name, [Part, ...])."""
    blob = bytearray()
    views, accessors, gl_meshes, nodes = [], [], [], []

    def add(data, kind, target, count_type):
        nonlocal blob
        while len(blob) % 4:
            blob.append(0)
        offset = len(blob)
        raw = data.tobytes()
        blob += raw
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(raw), "target": target})
        accessor = {"bufferView": len(views) - 1, "componentType": kind, "count": len(data), "type": count_type}
        if count_type == "VEC3":
            accessor["min"] = [float(x) for x in data.min(axis=0)]
            accessor["max"] = [float(x) for x in data.max(axis=0)]
        accessors.append(accessor)
        return len(accessors) - 1

    for mesh_name, parts in meshes:
        primitives = []
        for part in parts:
            p = np.array(part.p, np.float32)
            n = np.array(part.n, np.float32)
            t = np.array(part.t, np.float32)
            i = np.array(part.i, np.uint16 if len(p) < 65536 else np.uint32)
            primitives.append({
                "attributes": {"POSITION": add(p, 5126, 34962, "VEC3"), "NORMAL": add(n, 5126, 34962, "VEC3"),
                               "TEXCOORD_0": add(t, 5126, 34962, "VEC2")},
                "indices": add(i, 5123 if i.dtype == np.uint16 else 5125, 34963, "SCALAR"),
            })
        gl_meshes.append({"name": mesh_name, "primitives": primitives})
        nodes.append({"name": mesh_name, "mesh": len(gl_meshes) - 1})
    document = {
        "asset": {"version": "2.0", "generator": "tools/town/make_town_models.py"},
        "scene": 0, "scenes": [{"nodes": list(range(len(nodes)))}], "nodes": nodes, "meshes": gl_meshes,
        "accessors": accessors, "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(document, f, separators=(",", ":"))


def tree(detail):
    trunk, crown = Part(), Part()
    sides = 8 if detail else 5
    trunk.cylinder((0, 0, 0), 0.22, 0.14, 3.2, sides, 2, 3, cap=False)
    if detail:
        trunk.cylinder((0.05, 2.2, 0), 0.08, 0.04, 1.4, 5, 1, 1, cap=False)
        crown.blob((0, 4.4, 0), (2.2, 1.9, 2.2), 8, 12, 1)
        crown.blob((0.9, 3.7, 0.6), (1.4, 1.2, 1.4), 6, 9, 2)
        crown.blob((-0.8, 3.9, -0.7), (1.5, 1.3, 1.4), 6, 9, 3)
    else:
        crown.blob((0, 4.2, 0), (2.5, 2.1, 2.5), 4, 6, 1, bumps=0.05)
    return [trunk, crown]


def street_lamp():
    metal, head = Part(), Part()
    metal.cylinder((0, 0, 0), 0.14, 0.14, 0.5, 10, 1, 1)  # foot
    metal.cylinder((0, 0.5, 0), 0.08, 0.06, 4.5, 10, 1, 4)  # post, 5 m tall
    metal.box((0, 4.95, 0.45), (0.06, 0.06, 0.9))  # arm towards the road (+z)
    head.box((0, 4.88, 0.95), (0.34, 0.14, 0.5))  # lamp housing; the bulb hangs under it
    return [metal, head]


def fence():
    wood = Part()
    for x in (-1.2, 1.2):
        wood.box((x, 0.5, 0), (0.09, 1.0, 0.09))
    for y in (0.3, 0.75):
        wood.box((0, y, -0.06), (2.4, 0.08, 0.03))
    for k in range(11):
        x = -1.0 + k * 0.2
        wood.box((x, 0.45, -0.09), (0.08, 0.9, 0.02))
    return [wood]


def bench():
    wood, iron = Part(), Part()
    for k in range(3):
        wood.box((0, 0.45, -0.16 + k * 0.16), (1.6, 0.04, 0.12))
    for k in range(2):
        wood.box((0, 0.65 + k * 0.16, 0.26), (1.6, 0.1, 0.03))
    for x in (-0.7, 0.7):
        iron.box((x, 0.22, 0), (0.05, 0.44, 0.5))
        iron.box((x, 0.68, 0.28), (0.05, 0.5, 0.05))
    return [wood, iron]


def roof():
    """A unit prism: base 1 x 1 at y = 0, ridge along x at y = 1; slopes, then gable ends."""
    slopes, ends = Part(), Part()
    slopes.quad((-0.5, 0, 0.5), (0.5, 0, 0.5), (0.5, 1, 0), (-0.5, 1, 0))
    slopes.quad((0.5, 0, -0.5), (-0.5, 0, -0.5), (-0.5, 1, 0), (0.5, 1, 0))
    slopes.quad((-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5))  # the eaves' underside
    for x, sign in ((0.5, 1), (-0.5, -1)):
        base = len(ends.p)
        tri = [(x, 0, 0.5 * sign), (x, 0, -0.5 * sign), (x, 1, 0)]
        for v, uv in zip(tri, ((0, 0), (1, 0), (0.5, 1))):
            ends.p.append(np.array(v, float))
            ends.n.append(np.array([sign, 0, 0.0]))
            ends.t.append(uv)
        ends.i += [base, base + 1, base + 2]
    return slopes, ends


def main():
    slopes, ends = roof()
    write("Roof.gltf", [("Roof", [slopes]), ("Gables", [ends])])
    write("Tree.gltf", [("Tree", tree(True)), ("TreeLod", tree(False))])
    write("StreetLamp.gltf", [("StreetLamp", street_lamp())])
    write("Fence.gltf", [("Fence", fence())])
    write("Bench.gltf", [("Bench", bench())])


if __name__ == "__main__":
    main()

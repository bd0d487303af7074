#!/usr/bin/env python3
"""Writes the first-person arms, the weapon models and their animation: glTF models in
assets/models/equipment, clips and controllers in assets/anim/equipment. Rerunnable and
deterministic (plain Python, no randomness).

Geometry is authored in the engine's frame (x right, y up, z forward, metres) and mirrored into
glTF's frame on write. A held rig ("<Weapon>Arms.gltf") is laid out with the camera at the origin:
  Rig/RightArm/{RightSleeve, RightForearm, RightHand, Weapon/<parts>}
  Rig/LeftArm/{LeftSleeve, LeftForearm, LeftHand}
Arm nodes pivot at the elbow, so the clips' rotations swing the hands. The loose weapon
("<Weapon>.gltf") has the same parts with the grip at its origin, for pickups and the demo row."""
import base64
import json
import math
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MODELS = ROOT / "assets/models/equipment"
ANIM = ROOT / "assets/anim/equipment"

# One muted palette for all equipment: (rgb, roughness, metallic).
PALETTE = {
    "sleeve": ((0.23, 0.25, 0.22), 0.9, 0.0),    # olive-grey work jacket
    "cuff": ((0.16, 0.17, 0.16), 0.9, 0.0),
    "skin": ((0.74, 0.56, 0.44), 0.7, 0.0),
    "glove": ((0.12, 0.11, 0.10), 0.8, 0.0),     # fingerless glove over the palm
    "gunmetal": ((0.20, 0.21, 0.22), 0.45, 0.8),
    "polymer": ((0.11, 0.11, 0.11), 0.8, 0.0),
    "steel": ((0.58, 0.59, 0.60), 0.35, 0.9),
    "walnut": ((0.36, 0.22, 0.13), 0.6, 0.0),
    "ash": ((0.66, 0.52, 0.34), 0.65, 0.0),
    "grip_tape": ((0.10, 0.10, 0.12), 0.95, 0.0),
    "red_paint": ((0.50, 0.14, 0.10), 0.55, 0.3),
    "olive": ((0.30, 0.33, 0.21), 0.7, 0.1),
    "brass": ((0.62, 0.48, 0.22), 0.4, 0.8),
}
MATERIALS = list(PALETTE)


# ---------------------------------------------------------------- geometry (engine frame)

def v_add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def v_sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def v_mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def v_dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def v_cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def v_norm(a):
    n = math.sqrt(v_dot(a, a))
    return v_mul(a, 1.0 / n)


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda p: (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda p: (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda p: (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


class Part:
    """Flat-shaded triangles of one material; faces are wound counter-clockwise seen from outside."""

    def __init__(self, material):
        self.material = material
        self.tris = []  # [(p0, p1, p2)]

    def quad(self, a, b, c, d):
        self.tris += [(a, b, c), (a, c, d)]

    def box(self, center, size, axes=((1, 0, 0), (0, 1, 0), (0, 0, 1))):
        """A box of `size` along three orthogonal unit axes."""
        ux, uy, uz = (v_mul(a, s / 2) for a, s in zip(axes, size))
        corner = lambda i, j, k: v_add(center, v_add(v_mul(ux, i), v_add(v_mul(uy, j), v_mul(uz, k))))
        self._hex([corner(i, j, k) for i, j, k in
                   ((-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1),
                    (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1))])
        return self

    def _hex(self, c):
        for f in ((0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (3, 7, 6, 2), (0, 4, 7, 3), (1, 2, 6, 5)):
            self.quad(*(c[i] for i in f))
        self._orient(c)

    def _orient(self, points):
        # Make every new face point away from the solid's centre, whatever the axes' handedness.
        centre = v_mul(tuple(map(sum, zip(*points))), 1.0 / len(points))
        fixed = []
        for tri in self.tris[-12:] if len(points) == 8 else self.tris:
            n = v_cross(v_sub(tri[1], tri[0]), v_sub(tri[2], tri[0]))
            out = v_sub(v_mul(v_add(v_add(tri[0], tri[1]), tri[2]), 1 / 3), centre)
            fixed.append(tri if v_dot(n, out) >= 0 else (tri[0], tri[2], tri[1]))
        if len(points) == 8:
            self.tris[-12:] = fixed
        else:
            self.tris = fixed

    def beam(self, start, end, width, height, up=(0, 1, 0)):
        """A box from `start` to `end` with its height along `up` (made square to the beam)."""
        axis = v_sub(end, start)
        length = math.sqrt(v_dot(axis, axis))
        w = v_norm(axis)
        u = v_norm(v_cross(up, w))
        v = v_cross(w, u)
        return self.box(v_mul(v_add(start, end), 0.5), (width, height, length), (u, v, w))

    def cylinder(self, start, end, r0, r1=None, sides=10, up=(0, 1, 0), caps=True):
        """A tapered prism of `sides` from `start` (radius r0) to `end` (radius r1)."""
        r1 = r0 if r1 is None else r1
        w = v_norm(v_sub(end, start))
        if abs(v_dot(w, up)) > 0.95:
            up = (1, 0, 0)
        u = v_norm(v_cross(up, w))
        v = v_cross(w, u)
        ring = lambda c, r, i: v_add(c, v_add(v_mul(u, r * math.cos(2 * math.pi * (i + 0.5) / sides)),
                                              v_mul(v, r * math.sin(2 * math.pi * (i + 0.5) / sides))))
        first = len(self.tris)
        for i in range(sides):
            a, b = ring(start, r0, i), ring(start, r0, i + 1)
            c, d = ring(end, r1, i + 1), ring(end, r1, i)
            self.quad(a, b, c, d)
            if caps:
                self.tris.append((start, b, a))
                self.tris.append((end, d, c))
        self._orient_range(first, v_mul(v_add(start, end), 0.5))
        return self

    def sphere(self, center, radius, rings=5, sides=8, stretch=(1, 1, 1)):
        first = len(self.tris)
        def point(i, j):
            t = math.pi * i / rings
            f = 2 * math.pi * j / sides
            return (center[0] + radius * stretch[0] * math.sin(t) * math.cos(f),
                    center[1] + radius * stretch[1] * math.cos(t),
                    center[2] + radius * stretch[2] * math.sin(t) * math.sin(f))
        for i in range(rings):
            for j in range(sides):
                a, b, c, d = point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)
                if i == 0:
                    self.tris.append((a, c, d))
                elif i == rings - 1:
                    self.tris.append((a, b, c))
                else:
                    self.quad(a, b, c, d)
        self._orient_range(first, center)
        return self

    def _orient_range(self, first, centre):
        for k in range(first, len(self.tris)):
            tri = self.tris[k]
            n = v_cross(v_sub(tri[1], tri[0]), v_sub(tri[2], tri[0]))
            out = v_sub(v_mul(v_add(v_add(tri[0], tri[1]), tri[2]), 1 / 3), centre)
            if v_dot(n, out) < 0:
                self.tris[k] = (tri[0], tri[2], tri[1])

    def transformed(self, fn):
        p = Part(self.material)
        p.tris = [tuple(fn(x) for x in tri) for tri in self.tris]
        return p


class Node:
    def __init__(self, name, position=(0, 0, 0), parts=(), children=()):
        self.name = name
        self.position = position
        self.parts = list(parts)
        self.children = list(children)

    def find(self, name):
        if self.name == name:
            return self
        for c in self.children:
            hit = c.find(name)
            if hit:
                return hit
        return None

    def map_parts(self, fn):
        """A copy with every vertex passed through fn (positions of child nodes too)."""
        return Node(self.name, fn(self.position), [p.transformed(lambda x, o=self.position: v_sub(fn(v_add(x, o)), fn(o))) for p in self.parts],
                    [c.map_parts_rel(fn, self.position) for c in self.children])

    def map_parts_rel(self, fn, parent_world):
        world = v_add(parent_world, self.position)
        new_world = fn(world)
        node = Node(self.name, v_sub(new_world, fn(parent_world)),
                    [p.transformed(lambda x, o=world, n=new_world: v_sub(fn(v_add(x, o)), n)) for p in self.parts],
                    [c.map_parts_rel(fn, world) for c in self.children])
        return node


# ---------------------------------------------------------------- glTF writer

class Writer:
    def __init__(self, name):
        self.name = name
        self.data = bytearray()
        self.views, self.accessors, self.meshes, self.nodes = [], [], [], []
        self.used = {}

    def add(self, values, kind, count, fmt, component, target=None, bounds=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<%d%s" % (len(values), fmt), *values)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if bounds:
            width = 3
            acc["min"] = [round(min(values[i::width]), 6) for i in range(width)]
            acc["max"] = [round(max(values[i::width]), 6) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def material(self, key):
        if key not in self.used:
            self.used[key] = len(self.used)
        return self.used[key]

    def mesh(self, name, parts):
        prims = []
        for part in parts:
            pos, nrm = [], []
            for tri in part.tris:
                # Mirror x into glTF's frame; the mirror flips the winding, so swap two corners.
                n = v_cross(v_sub(tri[1], tri[0]), v_sub(tri[2], tri[0]))
                n = v_norm(n) if v_dot(n, n) > 1e-20 else (0, 1, 0)
                for p in (tri[0], tri[2], tri[1]):
                    pos += [round(-p[0], 6), round(p[1], 6), round(p[2], 6)]
                    nrm += [round(-n[0], 6), round(n[1], 6), round(n[2], 6)]
            count = len(pos) // 3
            prims.append({"attributes": {"POSITION": self.add(pos, "VEC3", count, "f", 5126, 34962, True),
                                         "NORMAL": self.add(nrm, "VEC3", count, "f", 5126, 34962)},
                          "material": self.material(part.material)})
        self.meshes.append({"name": name, "primitives": prims})
        return len(self.meshes) - 1

    def node(self, node):
        record = {"name": node.name}
        if any(abs(x) > 1e-9 for x in node.position):
            record["translation"] = [round(-node.position[0], 6), round(node.position[1], 6), round(node.position[2], 6)]
        index = len(self.nodes)
        self.nodes.append(record)
        if node.parts:
            record["mesh"] = self.mesh(node.name, node.parts)
        kids = [self.node(c) for c in node.children]
        if kids:
            record["children"] = kids
        return index

    def write(self, root, path):
        top = self.node(root)
        materials = [None] * len(self.used)
        for key, index in self.used.items():
            rgb, rough, metal = PALETTE[key]
            materials[index] = {"name": "equipment_" + key,
                                "pbrMetallicRoughness": {"baseColorFactor": [*rgb, 1.0],
                                                         "metallicFactor": metal, "roughnessFactor": rough}}
        doc = {"asset": {"version": "2.0", "generator": "hollowmere tools/models"},
               "scene": 0, "scenes": [{"nodes": [top]}], "nodes": self.nodes, "meshes": self.meshes,
               "materials": materials, "accessors": self.accessors, "bufferViews": self.views,
               "buffers": [{"byteLength": len(self.data),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()}]}
        path.write_text(json.dumps(doc, separators=(",", ":")) + "\n")


# ---------------------------------------------------------------- weapons (grip at the origin,
# barrel or blade along +z, the top of the hand at y 0)

def pistol():
    frame = Part("polymer").beam((0, -0.005, -0.035), (0, -0.115, -0.055), 0.03, 0.045, up=(0, 0, 1))
    frame.box((0, 0.002, 0.04), (0.028, 0.018, 0.13))                 # dust cover under the slide
    frame.box((0, -0.018, 0.012), (0.006, 0.004, 0.04))               # trigger guard bottom
    trigger = Part("gunmetal").box((0, -0.012, 0.004), (0.005, 0.02, 0.006))
    slide = Part("gunmetal").box((0, 0.025, 0.045), (0.026, 0.03, 0.19))
    slide.box((0, 0.043, 0.13), (0.005, 0.006, 0.008))                # front sight
    slide.box((0, 0.043, -0.04), (0.02, 0.006, 0.008))                # rear sight
    barrel = Part("steel").cylinder((0, 0.025, 0.14), (0, 0.025, 0.142), 0.006, sides=8)
    mag = Part("gunmetal").beam((0, -0.09, -0.05), (0, -0.125, -0.058), 0.024, 0.036, up=(0, 0, 1))
    return Node("Weapon", parts=[frame, trigger], children=[
        Node("Slide", parts=[slide, barrel]),
        Node("Magazine", parts=[mag]),
        Node("Muzzle", (0, 0.025, 0.145)),
        Node("CasingEjection", (0.015, 0.035, 0.03)),
        Node("MagazineEjection", (0, -0.12, -0.05))])


def revolver():
    frame = Part("gunmetal").box((0, 0.02, 0.01), (0.026, 0.04, 0.075))
    frame.box((0, 0.035, 0.05), (0.012, 0.01, 0.03))                  # top strap over the cylinder
    barrel = Part("gunmetal").cylinder((0, 0.03, 0.045), (0, 0.03, 0.16), 0.009, sides=8)
    barrel.box((0, 0.02, 0.1), (0.012, 0.014, 0.11))                  # ejector shroud
    barrel.box((0, 0.043, 0.155), (0.004, 0.008, 0.01))               # front sight
    grip = Part("walnut").beam((0, 0.0, -0.03), (0, -0.1, -0.055), 0.03, 0.038, up=(0, 0, 1))
    guard = Part("gunmetal").box((0, -0.012, 0.0), (0.006, 0.004, 0.035))
    hammer = Part("steel").beam((0, 0.03, -0.025), (0, 0.05, -0.04), 0.007, 0.01, up=(0, 0, 1))
    cyl = Part("steel").cylinder((0, 0, -0.02), (0, 0, 0.02), 0.02, sides=6)
    for k in range(6):
        a = 2 * math.pi * (k + 0.5) / 6
        cyl.cylinder((0.012 * math.cos(a), 0.012 * math.sin(a), 0.02),
                     (0.012 * math.cos(a), 0.012 * math.sin(a), 0.0215), 0.0045, sides=6)
    return Node("Weapon", parts=[frame, barrel, grip, guard], children=[
        Node("Cylinder", (0, 0.018, 0.03), parts=[cyl]),
        Node("Hammer", parts=[hammer]),
        Node("Muzzle", (0, 0.03, 0.162))])


def shotgun():
    receiver = Part("gunmetal").box((0, 0.02, 0.06), (0.04, 0.055, 0.19))
    barrel = Part("gunmetal").cylinder((0, 0.035, 0.15), (0, 0.035, 0.62), 0.011, sides=10)
    tube = Part("gunmetal").cylinder((0, 0.008, 0.15), (0, 0.008, 0.56), 0.01, sides=8)
    barrel.box((0, 0.05, 0.6), (0.004, 0.008, 0.008))                 # bead sight
    stock = Part("walnut").beam((0, -0.01, -0.04), (0, -0.06, -0.36), 0.038, 0.06)
    stock.beam((0, -0.025, -0.03), (0, -0.09, -0.07), 0.032, 0.04, up=(0, 0, 1))   # pistol grip
    pad = Part("polymer").beam((0, -0.06, -0.36), (0, -0.063, -0.38), 0.04, 0.11)
    guard = Part("gunmetal").box((0, -0.015, 0.02), (0.006, 0.004, 0.05))
    pump = Part("walnut").cylinder((0, 0.008, 0.3), (0, 0.008, 0.45), 0.022, sides=8)
    return Node("Weapon", parts=[receiver, barrel, tube, stock, pad, guard], children=[
        Node("Pump", parts=[pump]),
        Node("Muzzle", (0, 0.035, 0.625)),
        Node("CasingEjection", (0.02, 0.03, 0.06))])


def crossbow():
    """Cocked, with a bolt on the rail: the bolt is its own node, hidden once it is loosed."""
    stock = Part("walnut").beam((0, -0.01, -0.04), (0, -0.04, -0.26), 0.032, 0.046)
    stock.beam((0, -0.02, -0.02), (0, -0.085, -0.045), 0.028, 0.034, up=(0, 0, 1))   # pistol grip
    stock.box((0, 0.016, 0.12), (0.032, 0.028, 0.34))                               # the tiller
    rail = Part("gunmetal").box((0, 0.033, 0.13), (0.01, 0.006, 0.28))
    rail.box((0, -0.012, 0.0), (0.006, 0.004, 0.04))                                # trigger guard
    prod = Part("olive")
    tips = [(side * 0.19, 0.028, 0.23) for side in (-1, 1)]
    for tip in tips:
        mid = (tip[0] * 0.5, 0.028, 0.285)
        prod.beam((0, 0.028, 0.3), mid, 0.018, 0.012)
        prod.beam(mid, tip, 0.014, 0.01)
    stirrup = Part("steel").box((0, -0.002, 0.32), (0.06, 0.008, 0.01))
    string = Part("polymer")
    for tip in tips:
        string.beam(tip, (0, 0.036, 0.04), 0.003, 0.003)
    shaft = Part("ash").cylinder((0, 0.041, 0.04), (0, 0.041, 0.29), 0.004, sides=6)
    head = Part("steel").cylinder((0, 0.041, 0.29), (0, 0.041, 0.32), 0.006, 0.001, sides=6)
    vanes = Part("red_paint").box((0, 0.047, 0.075), (0.002, 0.012, 0.05))
    vanes.box((0, 0.041, 0.075), (0.014, 0.002, 0.05))
    return Node("Weapon", parts=[stock, rail, prod, stirrup, string], children=[
        Node("Bolt", parts=[shaft, head, vanes]),
        Node("Muzzle", (0, 0.041, 0.325))])


def knife():
    handle = Part("polymer").cylinder((0, -0.05, 0), (0, 0.05, 0), 0.013, 0.012, sides=8)
    guard = Part("steel").box((0, 0.055, 0), (0.012, 0.01, 0.04))
    blade = Part("steel")
    # A clip-point blade: thick at the spine (+z side), a ground edge and a point.
    b0, b1, tip = 0.06, 0.17, 0.2
    spine, edge = 0.012, -0.012
    blade.tris = []
    pts = [(0, b0, spine), (0, b1, spine), (0, tip, 0.004), (0, b1 - 0.01, edge), (0, b0, edge)]
    left = [(-0.0025, p[1], p[2]) for p in pts]
    right = [(0.0025, p[1], p[2]) for p in pts]
    edge_line = [(0.0, p[1], p[2] - 0.002) for p in pts]
    for i in range(1, 4):                                             # flats
        blade.tris.append((left[0], left[i], left[i + 1]))
        blade.tris.append((right[0], right[i + 1], right[i]))
    for i in range(4):                                                # spine, point and edge bevels
        blade.quad(left[i], right[i], right[i + 1], left[i + 1])
    blade.quad(left[4], right[4], right[0], left[0])
    blade._orient_range(0, (0, (b0 + tip) / 2, 0))
    return Node("Weapon", parts=[handle, guard, blade])


def bat():
    wood = Part("ash").cylinder((0, -0.06, 0), (0, 0.2, 0), 0.014, 0.016, sides=10)
    wood.cylinder((0, 0.2, 0), (0, 0.52, 0), 0.016, 0.032, sides=10)
    wood.cylinder((0, 0.52, 0), (0, 0.76, 0), 0.032, 0.033, sides=10, caps=False)
    wood.cylinder((0, 0.76, 0), (0, 0.78, 0), 0.033, 0.026, sides=10)
    knob = Part("ash").cylinder((0, -0.075, 0), (0, -0.06, 0), 0.022, 0.02, sides=10)
    tape = Part("grip_tape").cylinder((0, -0.06, 0), (0, 0.12, 0), 0.0155, 0.0165, sides=10)
    return Node("Weapon", parts=[wood, knob, tape])


def crowbar():
    bar = Part("red_paint").cylinder((0, -0.1, 0), (0, 0.42, 0), 0.0105, sides=6)
    # The hooked end: three straight segments bending over towards +z, then the claw.
    hook = Part("red_paint")
    pts = [(0, 0.42, 0), (0, 0.47, 0.012), (0, 0.5, 0.04), (0, 0.505, 0.075)]
    for a, b in zip(pts, pts[1:]):
        hook.cylinder(a, b, 0.0105, sides=6)
    claw = Part("steel").beam((0, 0.505, 0.075), (0, 0.49, 0.1), 0.026, 0.006, up=(0, 1, 0))
    chisel = Part("steel").beam((0, -0.1, 0), (0, -0.135, -0.012), 0.022, 0.008, up=(0, 0, 1))
    return Node("Weapon", parts=[bar, hook, claw, chisel])


def grenade():
    body = Part("olive").sphere((0, 0.035, 0), 0.03, rings=6, sides=10, stretch=(1, 1.25, 1))
    for y in (0.02, 0.045):                                           # segment grooves as bands
        body.cylinder((0, y - 0.002, 0), (0, y + 0.002, 0), 0.0305, sides=10, caps=False)
    fuse = Part("gunmetal").cylinder((0, 0.07, 0), (0, 0.085, 0), 0.009, sides=8)
    lever = Part("gunmetal").beam((0, 0.082, 0.0), (0, 0.02, -0.034), 0.012, 0.004, up=(0, 0, -1))
    ring = Part("brass").cylinder((0.016, 0.08, 0), (0.016, 0.08, 0.004), 0.009, sides=8)
    return Node("Weapon", parts=[body, fuse, lever], children=[Node("Pin", parts=[ring])])


# ---------------------------------------------------------------- arms

def arm(side, elbow, wrist, fist=False, palm_up=(0, 1, 0)):
    """A forearm from the elbow to the wrist, a sleeve over its back half and a hand past the wrist.
    Positions are relative to the elbow (the node's pivot)."""
    name = "Right" if side > 0 else "Left"
    w = v_sub(wrist, elbow)
    d = v_norm(w)
    length = math.sqrt(v_dot(w, w))
    forearm = Part("skin").cylinder((0, 0, 0), w, 0.034, 0.026, sides=8, up=palm_up)
    sleeve = Part("sleeve").cylinder(v_mul(d, -0.12), v_mul(d, length * 0.7), 0.05, 0.045, sides=8, up=palm_up)
    cuff = Part("cuff").cylinder(v_mul(d, length * 0.7), v_mul(d, length * 0.7 + 0.015), 0.047, 0.047, sides=8, up=palm_up)
    hand_c = v_add(w, v_mul(d, 0.045))
    u = v_norm(v_cross(palm_up, d))
    v = v_cross(d, u)
    hand = Part("glove").box(hand_c, (0.085, 0.04, 0.09) if not fist else (0.085, 0.06, 0.075), (u, v, d))
    fingers = Part("skin").box(v_add(hand_c, v_add(v_mul(d, 0.05), v_mul(v, -0.01))),
                               (0.08, 0.035, 0.03), (u, v, d))
    thumb = Part("skin").beam(v_add(hand_c, v_add(v_mul(u, -0.035 * side), v_mul(d, -0.02))),
                              v_add(hand_c, v_add(v_mul(u, -0.04 * side), v_add(v_mul(d, 0.035), v_mul(v, 0.02)))),
                              0.022, 0.022, up=palm_up)
    return Node(name + "Arm", elbow, children=[
        Node(name + "Sleeve", parts=[sleeve, cuff]),
        Node(name + "Forearm", parts=[forearm]),
        Node(name + "Hand", parts=[hand, fingers, thumb])])


def arm_node(side, elbow, hand, up, fist=False):
    a = arm(side, (0, 0, 0), v_sub(v_sub(hand, elbow), v_mul(v_norm(v_sub(hand, elbow)), 0.045)), fist, up)
    a.position = elbow
    return a


def held(weapon, right, left, turn=None, grip=None):
    """right, left: (elbow, hand, palm-up) in camera space. The weapon's grip sits in the right hand."""
    r = arm_node(1, *right)
    l = arm_node(-1, *left[:3], fist=len(left) > 3 and left[3])
    w = weapon.map_parts(turn) if turn else weapon
    w.position = v_sub(grip or right[1], right[0])
    r.children.append(w)
    return Node("Rig", children=[r, l])


# Camera-space layouts per weapon: elbow and hand of each arm and the palm's up direction.
GUN_RIGHT = ((0.26, -0.36, 0.1), (0.15, -0.16, 0.42), (-0.3, 1, 0))
GUN_LEFT = ((-0.08, -0.4, 0.16), (0.14, -0.2, 0.405), (0.6, 1, 0))
GUN_GRIP = (0.15, -0.115, 0.43)  # the hand wraps the grip below the slide
GUN_TURN = rot_y(-6)  # the muzzle turned in towards the line of sight shows the gun's side
MELEE_LEFT = ((-0.3, -0.4, 0.12), (-0.2, -0.22, 0.38), (0.5, 1, 0), True)
BAT_TURN = lambda p: rot_z(30)(rot_x(15)(p))
LAYOUTS = {
    "Pistol": (pistol, GUN_RIGHT, GUN_LEFT, GUN_TURN, GUN_GRIP),
    "Revolver": (revolver, GUN_RIGHT, GUN_LEFT, GUN_TURN, GUN_GRIP),
    "Shotgun": (shotgun, ((0.22, -0.36, -0.02), (0.12, -0.19, 0.22), (-0.3, 1, 0)),
                ((-0.16, -0.34, 0.2), (0.1, -0.16, 0.6), (0.8, 1, 0)), None, (0.12, -0.15, 0.24)),
    # Held to the shoulder like the shotgun, the left hand under the tiller behind the prod.
    "Crossbow": (crossbow, ((0.24, -0.38, 0.0), (0.14, -0.22, 0.26), (-0.3, 1, 0)),
                 ((-0.14, -0.36, 0.14), (0.11, -0.21, 0.44), (0.8, 1, 0)), None, (0.14, -0.19, 0.28)),
    # The blade turned about its length so its flat, not its edge, faces the eye.
    "Knife": (knife, ((0.28, -0.38, 0.12), (0.2, -0.17, 0.42), (-0.5, 1, 0)), MELEE_LEFT,
              lambda p: rot_x(60)(rot_y(70)(p)), None),
    # Both hands on the handle, the left one just below the right.
    "Bat": (bat, ((0.28, -0.4, 0.14), (0.18, -0.2, 0.42), (-0.5, 1, 0)),
            ((-0.04, -0.42, 0.16), v_add((0.18, -0.2, 0.42), BAT_TURN((0, -0.09, 0))), (0.5, 1, 0), True),
            BAT_TURN, None),
    "Crowbar": (crowbar, ((0.28, -0.38, 0.12), (0.2, -0.18, 0.42), (-0.5, 1, 0)), MELEE_LEFT,
                lambda p: rot_z(-10)(rot_x(20)(p)), None),
    "Grenade": (grenade, ((0.24, -0.36, 0.1), (0.15, -0.15, 0.4), (-0.5, 1, 0)),
                ((-0.22, -0.4, 0.14), (-0.12, -0.2, 0.38), (0.5, 1, 0), True), None, (0.15, -0.16, 0.42)),
}
KIND = {"Pistol": "Gun", "Revolver": "Gun", "Shotgun": "Gun", "Crossbow": "Gun",
        "Knife": "Melee", "Bat": "Melee", "Crowbar": "Melee", "Grenade": "Throwable"}


# ---------------------------------------------------------------- clips

def clip(name, length, curves, loop=False, events=()):
    fields = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events:
        fields["events"] = [{"time": t, "function": f} for t, f in events]
    return {"type": "AnimationClip", "fields": fields}


def curve(path, prop, keys, interpolation="Smooth"):
    return {"path": path, "property": prop, "interpolation": interpolation,
            "keys": [{"time": round(t, 4), "value": [round(x, 5) for x in v]} for t, v in keys]}


def pos_keys(base, keys):
    return [(t, v_add(base, d)) for t, d in keys]


class Paths:
    def __init__(self, name, model):
        self.model = model
        self.r = "Rig/RightArm"
        self.l = "Rig/LeftArm"
        self.w = "Rig/RightArm/Weapon"
        self.rpos = model.find("RightArm").position
        self.lpos = model.find("LeftArm").position

    def part(self, name):
        return self.w + "/" + name, self.model.find(name).position


def common_clips(p, kind):
    """Equip, idle, holster and the carry pose: the whole rig moves, so they suit every weapon."""
    z = (0, 0, 0)
    return {
        "Equip": clip(kind + "Equip", 0.5, [
            curve("Rig", "localPosition", [(0, (0.04, -0.32, -0.05)), (0.5, z)]),
            curve("Rig", "localEulerAngles", [(0, (35, 0, -10)), (0.5, z)])]),
        "Idle": clip(kind + "Idle", 3, [
            curve("Rig", "localPosition", [(0, z), (1.5, (0, -0.006, 0.002)), (3, z)]),
            curve("Rig", "localEulerAngles", [(0, z), (1.5, (0.6, -0.4, 0)), (3, z)])], loop=True),
        "Unequip": clip(kind + "Holster", 0.4, [
            curve("Rig", "localPosition", [(0, z), (0.4, (0.04, -0.34, -0.05))]),
            curve("Rig", "localEulerAngles", [(0, z), (0.4, (35, 0, -10))])]),
        "Carry": clip(kind + "Carry", 0.5, [
            curve("Rig", "localPosition", [(0, z), (0.5, (0, -0.45, -0.1))]),
            curve("Rig", "localEulerAngles", [(0, z), (0.5, (45, 0, 0))])]),
    }


def gun_clips(name, p):
    z = (0, 0, 0)
    c = common_clips(p, KIND[name])
    kick = [(0, z), (0.04, (-9, 0, 1.5)), (0.25, z)]
    back = [(0, z), (0.04, (0, 0.01, -0.035)), (0.25, z)]
    fire = [curve(p.r, "localEulerAngles", kick), curve(p.r, "localPosition", pos_keys(p.rpos, back)),
            curve(p.l, "localPosition", pos_keys(p.lpos, back))]
    lower = lambda t0, t1, t2, t3, by: [(t0, z), (t1, by), (t2, by), (t3, z)]
    if name == "Pistol":
        slide, spos = p.part("Slide")
        mag, mpos = p.part("Magazine")
        fire.append(curve(slide, "localPosition", pos_keys(spos, [(0, z), (0.03, (0, 0, -0.03)), (0.12, z)]), "Linear"))
        out = (0, -0.16, -0.02)
        reload_curves = lambda L, slide_back: [
            curve(p.r, "localEulerAngles", lower(0, 0.25 * L, 0.8 * L, L, (-6, -14, 22))),
            curve(p.l, "localPosition", pos_keys(p.lpos, [(0, z), (0.3 * L, (0.02, -0.14, -0.04)),
                                                         (0.55 * L, (0.03, -0.12, -0.02)), (0.7 * L, (0.01, -0.02, 0)), (L, z)])),
            curve(mag, "localPosition", pos_keys(mpos, [(0, z), (0.22 * L, z), (0.3 * L, out), (0.5 * L, out),
                                                        (0.65 * L, z), (L, z)]), "Linear"),
            curve(mag, "active", [(0, (1,)), (0.32 * L, (0,)), (0.48 * L, (1,))], "Step")] + (
            [curve(slide, "localPosition", pos_keys(spos, [(0, (0, 0, -0.035)), (0.78 * L, (0, 0, -0.035)),
                                                           (0.84 * L, z), (L, z)]), "Linear")] if slide_back else [])
        c["Reload"] = clip(name + "Reload", 1.6, reload_curves(1.6, False), events=[(0.48, "MagazineOut")])
        c["Empty Reload"] = clip(name + "EmptyReload", 2.0, reload_curves(2.0, True), events=[(0.6, "MagazineOut")])
    elif name == "Revolver":
        cyl, cpos = p.part("Cylinder")
        hammer, _ = p.part("Hammer")
        # The cylinder's turn is the gun's RevolverCyllinderCorrector's, by the ammunition: no clip turns it.
        fire.append(curve(hammer, "localEulerAngles", [(0, (-25, 0, 0)), (0.03, z), (0.2, (-25, 0, 0))]))
        swing = (-0.035, -0.01, 0)
        reload_curves = lambda L: [
            curve(p.r, "localEulerAngles", lower(0, 0.2 * L, 0.8 * L, L, (-30, -10, 35))),
            curve(cyl, "localPosition", pos_keys(cpos, [(0, z), (0.15 * L, z), (0.25 * L, swing), (0.75 * L, swing), (0.85 * L, z), (L, z)])),
            curve(p.l, "localPosition", pos_keys(p.lpos, [(0, z), (0.3 * L, (0.0, 0.02, 0.02)),
                                                         (0.45 * L, (0.02, -0.12, -0.02)), (0.6 * L, (0.0, 0.03, 0.02)), (L, z)]))]
        c["Reload"] = clip(name + "Reload", 2.2, reload_curves(2.2), events=[(0.7, "MagazineOut")])
        c["Empty Reload"] = clip(name + "EmptyReload", 2.6, reload_curves(2.6), events=[(0.8, "MagazineOut")])
    elif name == "Crossbow":
        # The string is spanned by the left hand while the bow points down, then a bolt laid on.
        down = (35, -5, 10)
        reload_curves = lambda L: [
            curve(p.r, "localEulerAngles", lower(0, 0.2 * L, 0.8 * L, L, down)),
            curve(p.l, "localPosition", pos_keys(p.lpos, [(0, z), (0.25 * L, (0.04, 0.06, -0.1)), (0.45 * L, (0.04, 0.02, -0.3)),
                                                         (0.6 * L, (0.06, 0.05, -0.12)), (0.75 * L, (0.03, 0.04, -0.2)), (L, z)]))]
        c["Reload"] = clip(name + "Reload", 2.0, reload_curves(2.0))
        c["Empty Reload"] = clip(name + "EmptyReload", 2.0, reload_curves(2.0))
        # The loose: a short shove back, no kick of a cartridge.
        fire[0] = curve(p.r, "localEulerAngles", [(0, z), (0.05, (-4, 0, 1)), (0.3, z)])
    else:  # Shotgun: pump-action, loaded a shell at a time
        pump, ppos = p.part("Pump")
        cycle = [(0, z), (0.25, z), (0.38, (0, 0, -0.08)), (0.5, z)]
        fire += [curve(pump, "localPosition", pos_keys(ppos, cycle)),
                 curve(p.l, "localPosition", pos_keys(p.lpos, cycle))]
        fire[0] = curve(p.r, "localEulerAngles", [(0, z), (0.05, (-14, 0, 2)), (0.3, z)])
        tilt = (10, -10, 25)
        c["Start Reload"] = clip(name + "StartReload", 0.4, [
            curve(p.r, "localEulerAngles", [(0, z), (0.4, tilt)])])
        c["Reload"] = clip(name + "Reload", 0.6, [
            curve(p.r, "localEulerAngles", [(0, tilt), (0.6, tilt)]),
            curve(p.l, "localPosition", pos_keys(p.lpos, [(0, (-0.02, -0.06, -0.25)), (0.3, (0, -0.02, -0.2)),
                                                         (0.45, (0, 0, -0.18)), (0.6, (-0.02, -0.06, -0.25))]))],
            events=[(0.45, "ShellIn")])
        c["End Reload"] = clip(name + "EndReload", 0.6, [
            curve(p.r, "localEulerAngles", [(0, tilt), (0.3, z), (0.6, z)]),
            curve(pump, "localPosition", pos_keys(ppos, [(0, z), (0.35, z), (0.45, (0, 0, -0.08)), (0.6, z)])),
            curve(p.l, "localPosition", pos_keys(p.lpos, [(0, (-0.02, -0.06, -0.25)), (0.3, z), (0.35, z), (0.45, (0, 0, -0.08)), (0.6, z)]))])
        c["Empty Reload"] = clip(name + "EmptyReload", 1.4, [
            curve(p.r, "localEulerAngles", [(0, z), (0.2, (15, -25, 30)), (1.0, (15, -25, 30)), (1.4, z)]),
            curve(p.l, "localPosition", pos_keys(p.lpos, [(0, z), (0.3, (0.02, -0.05, -0.3)), (0.6, (0.03, 0.0, -0.35)),
                                                         (0.9, (0, -0.02, -0.2)), (1.1, (0, 0, -0.08)), (1.25, z), (1.4, z)])),
            curve(pump, "localPosition", pos_keys(ppos, [(0, z), (1.0, z), (1.15, (0, 0, -0.08)), (1.3, z)]))],
            events=[(0.6, "ShellIn")])
    if name != "Shotgun":  # magazine guns never load shell by shell: a short tilt and back
        tilt = (8, -8, 15)
        c["Start Reload"] = clip(name + "StartReload", 0.3, [curve(p.r, "localEulerAngles", [(0, z), (0.3, tilt)])])
        c["End Reload"] = clip(name + "EndReload", 0.3, [curve(p.r, "localEulerAngles", [(0, tilt), (0.3, z)])])
    c["Fire"] = clip(name + "Fire", 0.5 if name == "Shotgun" else 0.25, fire, events=[(0, "Fire")])
    return c


def melee_clips(name, p):
    z = (0, 0, 0)
    c = common_clips(p, KIND[name])
    reach = {"Knife": 1.0, "Bat": 1.4, "Crowbar": 1.2}[name]
    length = 0.45 * reach
    # Swing 0: a diagonal slash from up right to down left; swing 1: a forward jab or chop.
    c["Swing"] = clip(name + "Swing", length, [
        curve(p.r, "localEulerAngles", [(0, z), (0.3 * length, (-35, 25, 30)), (0.55 * length, (40, -50, -20)), (length, z)]),
        curve(p.r, "localPosition", pos_keys(p.rpos, [(0, z), (0.3 * length, (0.06, 0.06, -0.05)),
                                                     (0.55 * length, (-0.12, -0.02, 0.1)), (length, z)]))],
        events=[(0.5 * length, "Hit")])
    c["Swing Alt"] = clip(name + "SwingAlt", length, [
        curve(p.r, "localEulerAngles", [(0, z), (0.3 * length, (-30, 0, 0)), (0.55 * length, (35, -10, 0)), (length, z)]),
        curve(p.r, "localPosition", pos_keys(p.rpos, [(0, z), (0.3 * length, (0, 0.05, -0.06)),
                                                     (0.55 * length, (-0.03, 0, 0.14)), (length, z)]))],
        events=[(0.5 * length, "Hit")])
    return c


def throwable_clips(name, p):
    z = (0, 0, 0)
    c = common_clips(p, KIND[name])
    pin, _ = p.part("Pin")
    weapon = p.w
    c["Long Throw"] = clip(name + "Throw", 1.2, [
        curve(p.l, "localPosition", pos_keys(p.lpos, [(0, z), (0.2, (0.14, 0.02, 0.0)), (0.35, (0.02, -0.05, -0.05)), (0.6, (0, -0.2, -0.1)), (1.2, (0, -0.2, -0.1))])),
        curve(pin, "localPosition", [(0, z), (0.2, z), (0.35, (-0.12, -0.05, -0.04))]),
        curve(pin, "active", [(0, (1,)), (0.4, (0,))], "Step"),
        curve(p.r, "localEulerAngles", [(0, z), (0.35, z), (0.65, (-55, 15, 10)), (0.82, (45, -10, 0)), (1.2, (45, -10, 0))]),
        curve(p.r, "localPosition", pos_keys(p.rpos, [(0, z), (0.35, z), (0.65, (0.08, 0.12, -0.12)), (0.82, (-0.04, 0, 0.18)), (1.2, (0, -0.3, 0))])),
        curve(weapon, "active", [(0, (1,)), (0.8, (0,))], "Step")],
        events=[(0.8, "Throw")])
    return c


# ---------------------------------------------------------------- controllers

COMMON_PARAMETERS = [
    {"name": "Equip", "type": "Trigger"}, {"name": "Unequip", "type": "Trigger"},
    {"name": "Equip Speed", "type": "Float", "defaultFloat": 1},
    {"name": "Unequip Speed", "type": "Float", "defaultFloat": 1},
    {"name": "Idle Index", "type": "Int", "defaultInt": 1},
    {"name": "ladder", "type": "Bool"},
]
KIND_PARAMETERS = {
    "Gun": [{"name": "Fire", "type": "Trigger"}, {"name": "Fire Speed", "type": "Float", "defaultFloat": 1},
            {"name": "Fire Index", "type": "Float"},
            {"name": "Reload", "type": "Trigger"}, {"name": "Empty Reload", "type": "Trigger"},
            {"name": "Start Reload", "type": "Trigger"}, {"name": "End Reload", "type": "Trigger"},
            {"name": "Reload Speed", "type": "Float", "defaultFloat": 1},
            {"name": "Empty Reload Speed", "type": "Float", "defaultFloat": 1}],
    "Melee": [{"name": "Swing", "type": "Trigger"}, {"name": "Swing Speed", "type": "Float", "defaultFloat": 1},
              {"name": "Swing Index", "type": "Float"}],
    "Throwable": [{"name": "Long Throw", "type": "Trigger"},
                  {"name": "Long Throw Speed", "type": "Float", "defaultFloat": 1}],
}
# Action states: (state, trigger, speed parameter, then-back-to-idle). Reached from any state so a
# gun can fire again before its last shot's clip ends.
KIND_ACTIONS = {
    "Gun": [("Fire", "Fire", "Fire Speed", True), ("Reload", "Reload", "Reload Speed", True),
            ("Empty Reload", "Empty Reload", "Empty Reload Speed", True),
            ("Start Reload", "Start Reload", "Reload Speed", False), ("End Reload", "End Reload", "Reload Speed", True)],
    "Melee": [("Swing", "Swing", "Swing Speed", True)],
    "Throwable": [("Long Throw", "Long Throw", "Long Throw Speed", False)],
}
# The generic clips the base controllers play; each weapon's set swaps them for its own.
BASE_WEAPON = {"Gun": "Pistol", "Melee": "Knife", "Throwable": "Grenade"}


def clip_path(key, clips):
    return "anim/equipment/" + clips[key]["fields"]["name"]


def controller(kind, clips):
    ref = lambda key: clip_path(key, clips)
    idle_exit = {"destination": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}
    states = [
        {"name": "Equip", "clip": ref("Equip"), "speedParameter": "Equip Speed", "transitions": [idle_exit]},
        {"name": "Idle", "clip": ref("Idle")},
        {"name": "Unequip", "clip": ref("Unequip"), "speedParameter": "Unequip Speed"},
        {"name": "Carry", "clip": ref("Carry"), "transitions": [
            {"destination": "Idle", "duration": 0.3, "conditions": [{"parameter": "ladder", "mode": "IfNot"}]}]},
    ]
    any_state = [
        # A draw always restarts the equip, even from the equip state the animator starts in.
        {"destination": "Equip", "duration": 0.05, "canTransitionToSelf": True,
         "conditions": [{"parameter": "Equip", "mode": "If"}]},
        {"destination": "Unequip", "duration": 0.05, "conditions": [{"parameter": "Unequip", "mode": "If"}]},
        {"destination": "Carry", "duration": 0.2, "conditions": [{"parameter": "ladder", "mode": "If"}]},
    ]
    for state, trigger, speed, back in KIND_ACTIONS[kind]:
        record = {"name": state, "speedParameter": speed}
        if kind == "Melee":
            record["blendParameter"] = "Swing Index"
            record["blend"] = [{"clip": ref("Swing"), "threshold": 0}, {"clip": ref("Swing Alt"), "threshold": 1}]
        else:
            record["clip"] = ref(state)
        if back:
            record["transitions"] = [idle_exit]
        states.append(record)
        any_state.append({"destination": state, "duration": 0.03, "canTransitionToSelf": True,
                          "conditions": [{"parameter": trigger, "mode": "If"}]})
    if kind == "Gun":  # a shell-by-shell reload loops on "Reload" from its opening pose
        states[-1]["transitions"] = [idle_exit]
    return {"type": "AnimatorController", "fields": {
        "name": "Equipment" + kind,
        "parameters": COMMON_PARAMETERS + KIND_PARAMETERS[kind],
        "layers": [{"name": "Base", "defaultState": "Equip", "weight": 1, "states": states, "anyState": any_state}]}}


def main():
    MODELS.mkdir(parents=True, exist_ok=True)
    ANIM.mkdir(parents=True, exist_ok=True)
    all_clips = {}
    for name, (make, right, left, turn, grip) in LAYOUTS.items():
        Writer(name).write(make(), MODELS / (name + ".gltf"))
        model = held(make(), right, left, turn, grip)
        Writer(name).write(model, MODELS / (name + "Arms.gltf"))
        kind = KIND[name]
        p = Paths(name, model)
        clips = {"Gun": gun_clips, "Melee": melee_clips, "Throwable": throwable_clips}[kind](name, p)
        all_clips[name] = clips
        for record in clips.values():
            (ANIM / (record["fields"]["name"] + ".json")).write_text(json.dumps(record, indent=1) + "\n")
    for kind, base in BASE_WEAPON.items():
        (ANIM / ("Equipment" + kind + ".json")).write_text(
            json.dumps(controller(kind, all_clips[base]), indent=1) + "\n")
    for name, clips in all_clips.items():
        kind = KIND[name]
        base = all_clips[BASE_WEAPON[kind]]
        pairs = [{"original": clip_path(key, base), "override": clip_path(key, clips)}
                 for key in base if clip_path(key, base) != clip_path(key, clips)]
        record = {"type": "AnimatorController", "fields": {
            "baseController": "anim/equipment/Equipment" + kind, "overrides": pairs}}
        (ANIM / (name + ".json")).write_text(json.dumps(record, indent=1) + "\n")
    write_demo_scene()


# Loose weapons on the demo table: rotation that lays each on its side, and its place along x.
# Kept to the left half of the table, which the held weapon leaves in sight.
TABLE = {"Crossbow": ([0, 0, 0], 0.5, 1.3), "Pistol": ([0, 90, 90], -0.68, 1.05), "Revolver": ([0, 90, 90], -0.4, 1.05),
         "Shotgun": ([0, 90, 90], -0.3, 1.45), "Knife": ([0, 0, 90], -0.02, 1.05),
         "Bat": ([0, 0, 90], 0.3, 1.25), "Crowbar": ([0, 0, 90], 0.2, 0.9), "Grenade": ([0, 0, 0], 0.16, 1.05)}


def write_demo_scene():
    """A room with a camera holding each weapon as in first person (one shown at a time: the
    views below the camera are switched by activating them) and the loose models on a table."""
    box = lambda name, pos, scale, mat: {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "builtin/Box", "materials": ["material/" + mat]}}]}
    views = [{"name": name + "View", "active": name == "Pistol", "components": [
        {"type": "SkinnedModel", "fields": {"model": "models/equipment/%sArms.gltf" % name}},
        {"type": "Animator", "fields": {"controller": "anim/equipment/" + name}}]} for name in LAYOUTS]
    loose = [{"name": name, "position": [TABLE[name][1], 0.86 + (0.012 if TABLE[name][0][2] else 0.0), TABLE[name][2]],
              "rotation": TABLE[name][0],
              "components": [{"type": "SkinnedModel", "fields": {"model": "models/equipment/%s.gltf" % name}}]}
             for name in LAYOUTS]
    scene = {"objects": [
        {"name": "Lighting", "components": [{"type": "RenderSettings", "fields": {
            "ambientSky": [0.55, 0.57, 0.6], "ambientGround": [0.3, 0.28, 0.25], "ambientIntensity": 0.8}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {
            "type": "Directional", "color": [1, 0.96, 0.88], "intensity": 1.0, "shadows": True}}]},
        {"name": "Lamp", "position": [0.3, 2.3, 0.6], "components": [{"type": "Light", "fields": {
            "type": "Point", "color": [1, 0.88, 0.7], "intensity": 0.6, "range": 5}}]},
        box("Floor", [0, -0.05, 1.5], [12, 0.1, 8], "equipment_floor"),
        box("BackWall", [0, 1.5, 3.0], [12, 3, 0.1], "equipment_wall"),
        box("TableTop", [0, 0.83, 1.2], [1.6, 0.05, 0.8], "equipment_table"),
        *[box("Leg%d" % i, [x, 0.4, z], [0.05, 0.8, 0.05], "equipment_table")
          for i, (x, z) in enumerate([(-0.75, 0.85), (0.75, 0.85), (-0.75, 1.55), (0.75, 1.55)])],
        {"name": "Camera", "position": [0, 1.6, 0], "rotation": [20, 0, 0], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.02, "farClipPlane": 50}}],
         "children": views},
        {"name": "Table", "children": loose},
    ]}
    header = ("// The first-person arms with each weapon, and the loose weapon models on a table. Made by\n"
              "// tools/models/make_equipment.py; activate another view below the camera to hold another.\n")
    (ROOT / "assets/scenes/EquipmentDemo.json").write_text(header + json.dumps(scene, indent=1) + "\n")
    for name, rgb, smooth in (("floor", (0.34, 0.3, 0.26), 0.1), ("wall", (0.62, 0.6, 0.55), 0.05),
                              ("table", (0.42, 0.33, 0.24), 0.25)):
        (ROOT / ("assets/material/equipment_%s.json" % name)).write_text(json.dumps(
            {"shader": "Standard", "color": [*rgb, 1.0], "smoothness": smooth}, indent=1) + "\n")


if __name__ == "__main__":
    main()

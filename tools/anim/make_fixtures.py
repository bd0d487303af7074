#!/usr/bin/env python3
"""Writes the glTF fixtures of the animation tests (tests/fixtures/anim/models) and the skinned
column of the animation demo (assets/anim/demo). Rerunnable and deterministic."""
import base64
import json
import math
import struct
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "tests/fixtures/anim/models"


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, floats, kind, count, component=5126, fmt="f"):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<%d%s" % (len(floats), fmt), *floats)
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset})
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if kind == "SCALAR" and component == 5126:
            accessor["min"] = [min(floats)]
            accessor["max"] = [max(floats)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def gltf(self, document):
        document["asset"] = {"version": "2.0", "generator": "hollowmere tools/anim"}
        document["buffers"] = [{"byteLength": len(self.data),
                                "uri": "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()}]
        document["bufferViews"] = self.views
        document["accessors"] = self.accessors
        return document


def hinge():
    """A frame that steps sideways and a leaf below it that turns 90 degrees about y in a second."""
    b = Buffer()
    times = b.add([0.0, 1.0], "SCALAR", 2)
    s = math.sin(math.radians(45))
    turn = b.add([0, 0, 0, 1, 0, s, 0, s], "VEC4", 2)
    steps = b.add([1, 0, 0, 2, 0, 0], "VEC3", 2)
    return b.gltf({
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Frame", "children": [1]}, {"name": "Leaf"}],
        "animations": [{"name": "Swing",
                        "samplers": [{"input": times, "output": turn, "interpolation": "LINEAR"},
                                     {"input": times, "output": steps, "interpolation": "STEP"}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                                     {"sampler": 1, "target": {"node": 0, "path": "translation"}}]}],
    })


def broken():
    """The hinge with an output accessor that claims more keys than its buffer holds."""
    document = hinge()
    document["accessors"][1]["count"] = 4000
    return document


def column():
    """A blue square column two metres tall on two joints: its lower half follows "Root", its
    upper half "Bone" (a metre up), which "Bend" turns 90 degrees about z in a second."""
    b = Buffer()
    half = 0.2
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
    positions, joints, weights = [], [], []
    for ring, y in enumerate((0.0, 1.0, 1.0, 2.0)):  # the middle ring twice: one per joint
        joint = 0 if ring < 2 else 1
        for x, z in corners:
            positions += [x, y, z]
            joints += [joint, 0, 0, 0]
            weights += [1.0, 0.0, 0.0, 0.0]
    indices = []

    def quad(a, b_, c, d):
        # Counter-clockwise seen from outside (glTF fronts).
        indices.extend([a, b_, c, a, c, d])

    for segment in (0, 2):
        low, high = segment * 4, (segment + 1) * 4
        for i in range(4):
            j = (i + 1) % 4
            quad(low + i, high + i, high + j, low + j)
    quad(12, 15, 14, 13)  # top, facing up
    count = len(positions) // 3
    position = b.add(positions, "VEC3", count)
    b.accessors[position]["min"] = [-half, 0, -half]
    b.accessors[position]["max"] = [half, 2, half]
    joint = b.add(joints, "VEC4", count, component=5121, fmt="B")
    weight = b.add(weights, "VEC4", count)
    index = b.add(indices, "SCALAR", len(indices), component=5125, fmt="I")
    bind = b.add([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1], "MAT4", 2)
    times = b.add([0.0, 1.0], "SCALAR", 2)
    s = math.sin(math.radians(45))
    turn = b.add([0, 0, 0, 1, 0, 0, s, s], "VEC4", 2)
    return b.gltf({
        "scene": 0,
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "Column", "mesh": 0, "skin": 0},
                  {"name": "Root", "children": [2]},
                  {"name": "Bone", "translation": [0, 1, 0]}],
        "meshes": [{"name": "Column", "primitives": [{"attributes": {"POSITION": position, "JOINTS_0": joint,
                                                                      "WEIGHTS_0": weight},
                                                       "indices": index, "material": 0}]}],
        "materials": [{"name": "Blue", "pbrMetallicRoughness": {"baseColorFactor": [0.15, 0.3, 0.9, 1],
                                                                 "roughnessFactor": 0.8}}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": bind}],
        "animations": [{"name": "Bend",
                        "samplers": [{"input": times, "output": turn, "interpolation": "LINEAR"}],
                        "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}],
    })


def broken_column():
    """The column with a vertex bound to a joint its skin does not have."""
    document = column()
    data = bytearray(base64.b64decode(document["buffers"][0]["uri"].split(",", 1)[1]))
    data[document["bufferViews"][1]["byteOffset"]] = 5
    document["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64.b64encode(data).decode()
    return document


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, document in (("hinge", hinge()), ("broken_hinge", broken()), ("column", column()),
                           ("broken_column", broken_column())):
        (OUT / (name + ".gltf")).write_text(json.dumps(document, indent=1) + "\n")
    # The demo scene shows the column too.
    demo = OUT.parents[3] / "assets/anim/demo"
    (demo / "Column.gltf").write_text(json.dumps(column(), indent=1) + "\n")


if __name__ == "__main__":
    main()

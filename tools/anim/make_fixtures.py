#!/usr/bin/env python3
"""Writes the glTF fixtures of the animation tests (tests/fixtures/anim/models). Rerunnable and
deterministic: the same files every time."""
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


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, document in (("hinge", hinge()), ("broken_hinge", broken())):
        (OUT / (name + ".gltf")).write_text(json.dumps(document, indent=1) + "\n")


if __name__ == "__main__":
    main()

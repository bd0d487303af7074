#!/usr/bin/python3
"""Writes the furniture prefabs: assets/prefabs/furniture/<Name>.json.

    tools/houses/make_furniture_prefabs.py

Each piece is a few boxes and cylinders on four shared materials (furniture/wood, fabric, solid,
screen) told apart by a tint per part, so that every sofa, chair and shelf in town draws in the
same batches. A piece stands on its origin, faces local -z (its front) and has one static box
collider round it; rugs have none. Sizes are metres at human scale (seat 0.45, table 0.75,
worktop 0.9, bed 0.5). Hand edits to the outputs are lost on the next run.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "furniture")

WOOD, FABRIC, SOLID, SCREEN, SHADE = ("material/furniture/wood", "material/furniture/fabric",
                                      "material/furniture/solid", "material/furniture/screen",
                                      "material/furniture/lampshade")
OAK = [0.85, 0.68, 0.5, 1]
WALNUT = [0.5, 0.36, 0.26, 1]
PAINT_WHITE = [0.92, 0.92, 0.9, 1]
STEEL = [0.7, 0.72, 0.74, 1]
BLACK = [0.12, 0.12, 0.13, 1]


def part(name, pos, size, material, tint=(1, 1, 1, 1), mesh="builtin/Box", shadows=True):
    fields = {"mesh": mesh, "materials": [material], "isStatic": True}
    if list(tint) != [1, 1, 1, 1]:
        fields["tint"] = [round(t, 3) for t in tint]
    if not shadows:
        fields["castShadows"] = False
    return {"name": name, "position": [round(p, 3) for p in pos], "scale": [round(s, 3) for s in size],
            "components": [{"type": "MeshRenderer", "fields": fields}]}


def box(name, x0, y0, z0, x1, y1, z1, material, tint=(1, 1, 1, 1)):
    """A box from corner to corner, in the piece's frame."""
    return part(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0), material, tint)


def cylinder(name, x, y0, z, radius, y1, material, tint=(1, 1, 1, 1)):
    # builtin/Cylinder is 1 across and 2 tall
    return part(name, (x, (y0 + y1) / 2, z), (radius * 2, (y1 - y0) / 2, radius * 2), material, tint,
                mesh="builtin/Cylinder")


def piece(name, comment, parts, size=None, center=None, extra=None):
    doc = {"name": name, "components": []}
    if size:
        doc["components"].append({"type": "BoxCollider", "fields": {"center": [round(c, 3) for c in center],
                                                                    "size": [round(s, 3) for s in size]}})
    if extra:
        doc["components"].extend(extra)
    doc["children"] = parts
    lines = ["// " + comment, "{", '  "name": %s,' % json.dumps(name),
             '  "components": %s,' % json.dumps(doc["components"]), '  "children": [']
    lines += ["    " + json.dumps(p) + ("," if i + 1 < len(parts) else "") for i, p in enumerate(parts)]
    lines += ["  ]", "}"]
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def legs(x, z, top, radius=0.025, material=WOOD, tint=WALNUT):
    return [cylinder("Leg%d" % i, sx * x, 0, sz * z, radius, top, material, tint)
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]


def main():
    os.makedirs(OUT, exist_ok=True)
    piece("Bed", "A double bed, 1.6 m x 2.1 m, its head at +z.", [
        box("Frame", -0.82, 0.1, -1.05, 0.82, 0.32, 1.05, WOOD, WALNUT),
        box("Mattress", -0.78, 0.32, -1.0, 0.78, 0.52, 1.0, FABRIC, [0.95, 0.95, 0.93, 1]),
        box("Duvet", -0.8, 0.5, -1.02, 0.8, 0.58, 0.45, FABRIC, [0.78, 0.6, 0.36, 1]),
        box("PillowL", -0.7, 0.52, 0.55, -0.08, 0.64, 0.92, FABRIC, [0.98, 0.98, 0.96, 1]),
        box("PillowR", 0.08, 0.52, 0.55, 0.7, 0.64, 0.92, FABRIC, [0.98, 0.98, 0.96, 1]),
        box("Headboard", -0.85, 0.0, 1.02, 0.85, 1.1, 1.1, WOOD, WALNUT),
    ] + legs(0.75, 0.98, 0.1), size=[1.7, 1.1, 2.2], center=[0, 0.55, 0])

    piece("Sofa", "A three-seat sofa, 2 m wide, facing -z.", [
        box("Base", -1.0, 0.08, -0.45, 1.0, 0.42, 0.45, FABRIC, [0.42, 0.44, 0.47, 1]),
        box("Back", -1.0, 0.42, 0.22, 1.0, 0.85, 0.45, FABRIC, [0.42, 0.44, 0.47, 1]),
        box("ArmL", -1.0, 0.42, -0.45, -0.82, 0.62, 0.22, FABRIC, [0.4, 0.42, 0.45, 1]),
        box("ArmR", 0.82, 0.42, -0.45, 1.0, 0.62, 0.22, FABRIC, [0.4, 0.42, 0.45, 1]),
        box("CushionL", -0.8, 0.42, -0.4, -0.02, 0.5, 0.22, FABRIC, [0.5, 0.52, 0.55, 1]),
        box("CushionR", 0.02, 0.42, -0.4, 0.8, 0.5, 0.22, FABRIC, [0.5, 0.52, 0.55, 1]),
        box("Throw", 0.3, 0.5, 0.18, 0.75, 0.72, 0.24, FABRIC, [0.78, 0.55, 0.3, 1]),
    ] + legs(0.9, 0.38, 0.08, 0.02, SOLID, BLACK), size=[2.0, 0.85, 0.9], center=[0, 0.425, 0])

    piece("Armchair", "An armchair, facing -z.", [
        box("Base", -0.45, 0.08, -0.42, 0.45, 0.42, 0.42, FABRIC, [0.55, 0.34, 0.26, 1]),
        box("Back", -0.45, 0.42, 0.2, 0.45, 0.9, 0.42, FABRIC, [0.55, 0.34, 0.26, 1]),
        box("ArmL", -0.45, 0.42, -0.42, -0.32, 0.62, 0.2, FABRIC, [0.5, 0.3, 0.23, 1]),
        box("ArmR", 0.32, 0.42, -0.42, 0.45, 0.62, 0.2, FABRIC, [0.5, 0.3, 0.23, 1]),
    ] + legs(0.38, 0.36, 0.08, 0.02, SOLID, BLACK), size=[0.9, 0.9, 0.84], center=[0, 0.45, 0])

    piece("CoffeeTable", "A low table, 1.1 m x 0.6 m.", [
        box("Top", -0.55, 0.36, -0.3, 0.55, 0.42, 0.3, WOOD, OAK),
        box("Shelf", -0.5, 0.1, -0.26, 0.5, 0.13, 0.26, WOOD, OAK),
    ] + legs(0.5, 0.25, 0.36), size=[1.1, 0.42, 0.6], center=[0, 0.21, 0])

    piece("DiningTable", "A table for four, 1.6 m x 0.9 m, 0.75 m high.", [
        box("Top", -0.8, 0.71, -0.45, 0.8, 0.75, 0.45, WOOD, OAK),
        box("Apron", -0.72, 0.62, -0.38, 0.72, 0.71, 0.38, WOOD, WALNUT),
    ] + legs(0.72, 0.38, 0.71, 0.03), size=[1.6, 0.75, 0.9], center=[0, 0.375, 0])

    piece("Chair", "A dining chair, seat 0.45 m high, facing -z.", [
        box("Seat", -0.22, 0.42, -0.22, 0.22, 0.46, 0.22, WOOD, OAK),
        box("Back", -0.22, 0.46, 0.18, 0.22, 0.92, 0.22, WOOD, OAK),
    ] + legs(0.19, 0.19, 0.42, 0.018), size=[0.46, 0.92, 0.46], center=[0, 0.46, 0])

    books = []
    colours = [[0.6, 0.2, 0.18, 1], [0.2, 0.35, 0.55, 1], [0.85, 0.75, 0.45, 1], [0.25, 0.45, 0.3, 1],
               [0.15, 0.15, 0.18, 1], [0.7, 0.45, 0.25, 1]]
    for shelf in range(4):
        y = 0.06 + shelf * 0.46
        x = -0.4
        for i in range(6 - (shelf % 2) * 2):
            w = 0.05 + 0.03 * ((i * 7 + shelf * 3) % 3)
            h = 0.24 + 0.04 * ((i + shelf) % 3)
            books.append(box("Book%d_%d" % (shelf, i), x, y, -0.14, x + w, y + h, 0.12, SOLID,
                             colours[(i + shelf * 2) % len(colours)]))
            x += w + 0.01
    piece("Bookshelf", "A bookshelf, 0.9 m wide, 1.9 m high, 0.35 m deep, its back at +z.", [
        box("SideL", -0.45, 0, -0.17, -0.43, 1.9, 0.17, WOOD, WALNUT),
        box("SideR", 0.43, 0, -0.17, 0.45, 1.9, 0.17, WOOD, WALNUT),
        box("Back", -0.45, 0, 0.15, 0.45, 1.9, 0.17, WOOD, WALNUT),
    ] + [box("Shelf%d" % i, -0.43, 0.03 + i * 0.46, -0.17, 0.43, 0.06 + i * 0.46, 0.15, WOOD, WALNUT)
         for i in range(5)] + books, size=[0.9, 1.9, 0.35], center=[0, 0.95, 0])

    piece("FloorLamp", "A standard lamp, 1.6 m; its shade glows (the room's light is separate).", [
        cylinder("Foot", 0, 0, 0, 0.16, 0.03, SOLID, BLACK),
        cylinder("Pole", 0, 0.03, 0, 0.015, 1.4, SOLID, BLACK),
        cylinder("Shade", 0, 1.35, 0, 0.2, 1.62, SHADE),
    ], size=[0.32, 1.62, 0.32], center=[0, 0.81, 0])

    piece("TvUnit", "A low cabinet for the television, 1.6 m wide.", [
        box("Body", -0.8, 0.05, -0.22, 0.8, 0.5, 0.22, WOOD, WALNUT),
        box("DoorL", -0.76, 0.09, -0.225, -0.02, 0.46, -0.22, SOLID, [0.3, 0.22, 0.16, 1]),
        box("DoorR", 0.02, 0.09, -0.225, 0.76, 0.46, -0.22, SOLID, [0.3, 0.22, 0.16, 1]),
    ], size=[1.6, 0.5, 0.44], center=[0, 0.25, 0])

    piece("KitchenRun", "Kitchen units, 2.4 m of base cabinets with a worktop, sink and hob, wall units above; "
          "its back at +z.", [
        box("Cabinets", -1.2, 0.1, -0.28, 1.2, 0.86, 0.3, SOLID, PAINT_WHITE),
        box("Plinth", -1.2, 0, -0.23, 1.2, 0.1, 0.3, SOLID, [0.25, 0.25, 0.26, 1]),
        box("Worktop", -1.21, 0.86, -0.32, 1.21, 0.9, 0.3, WOOD, [0.55, 0.48, 0.4, 1]),
        box("Sink", -0.7, 0.85, -0.2, -0.2, 0.905, 0.15, SOLID, STEEL),
        box("Hob", 0.3, 0.9, -0.22, 0.9, 0.91, 0.2, SOLID, BLACK),
        box("WallUnits", -1.2, 1.45, -0.05, 1.2, 2.15, 0.3, SOLID, PAINT_WHITE),
    ] + [box("Handle%d" % i, -1.1 + i * 0.6, 0.72, -0.3, -0.95 + i * 0.6, 0.74, -0.28, SOLID, STEEL)
         for i in range(4)], size=[2.4, 0.9, 0.62], center=[0, 0.45, 0])

    piece("Fridge", "A tall fridge, 0.6 m wide, its back at +z.", [
        box("Body", -0.3, 0, -0.3, 0.3, 1.85, 0.32, SOLID, [0.9, 0.91, 0.92, 1]),
        box("Handle", 0.2, 0.9, -0.33, 0.23, 1.5, -0.3, SOLID, STEEL),
    ], size=[0.6, 1.85, 0.62], center=[0, 0.925, 0.01])

    piece("Bath", "A bath, 1.7 m x 0.75 m.", [
        box("Side", -0.38, 0, -0.85, 0.38, 0.55, 0.85, SOLID, [0.96, 0.96, 0.95, 1]),
        box("Water", -0.3, 0.5, -0.77, 0.3, 0.53, 0.77, SOLID, [0.7, 0.8, 0.85, 1]),
        cylinder("Tap", 0, 0.55, 0.78, 0.025, 0.7, SOLID, STEEL),
    ], size=[0.76, 0.55, 1.7], center=[0, 0.275, 0])

    piece("Toilet", "A toilet, its cistern at +z.", [
        cylinder("Bowl", 0, 0, -0.05, 0.19, 0.4, SOLID, [0.97, 0.97, 0.96, 1]),
        box("Seat", -0.19, 0.4, -0.27, 0.19, 0.43, 0.15, SOLID, [0.97, 0.97, 0.96, 1]),
        box("Cistern", -0.2, 0.4, 0.15, 0.2, 0.8, 0.3, SOLID, [0.97, 0.97, 0.96, 1]),
    ], size=[0.4, 0.8, 0.58], center=[0, 0.4, 0.01])

    piece("Basin", "A wash basin on a pedestal, its back at +z.", [
        cylinder("Pedestal", 0, 0, 0.1, 0.08, 0.75, SOLID, [0.97, 0.97, 0.96, 1]),
        box("Bowl", -0.28, 0.75, -0.15, 0.28, 0.88, 0.25, SOLID, [0.97, 0.97, 0.96, 1]),
        box("Mirror", -0.3, 1.2, 0.27, 0.3, 1.8, 0.29, SOLID, [0.75, 0.82, 0.86, 1]),
    ], size=[0.56, 0.9, 0.42], center=[0, 0.45, 0.05])

    piece("Wardrobe", "A double wardrobe, 1.2 m wide, 2 m high, its back at +z.", [
        box("Body", -0.6, 0, -0.29, 0.6, 2.0, 0.3, WOOD, OAK),
        box("Split", -0.005, 0.05, -0.3, 0.005, 1.95, -0.29, SOLID, WALNUT),
        box("KnobL", -0.06, 1.0, -0.32, -0.03, 1.1, -0.29, SOLID, STEEL),
        box("KnobR", 0.03, 1.0, -0.32, 0.06, 1.1, -0.29, SOLID, STEEL),
    ], size=[1.2, 2.0, 0.6], center=[0, 1.0, 0])

    piece("Desk", "A desk, 1.2 m x 0.6 m, its back at +z.", [
        box("Top", -0.6, 0.72, -0.3, 0.6, 0.75, 0.3, WOOD, OAK),
        box("Drawers", 0.2, 0.1, -0.28, 0.58, 0.72, 0.28, WOOD, WALNUT),
    ] + legs(0.56, 0.26, 0.72), size=[1.2, 0.75, 0.6], center=[0, 0.375, 0])

    piece("Workbench", "A garage workbench, 1.8 m x 0.6 m, 0.9 m high, a pegboard with tools at its back (+z); the "
          "collider is the bench alone, so what lies on the top can be reached.", [
        box("Top", -0.9, 0.84, -0.3, 0.9, 0.9, 0.3, WOOD, OAK),
        box("Shelf", -0.85, 0.15, -0.26, 0.85, 0.18, 0.26, WOOD, OAK),
        box("Pegboard", -0.9, 0.9, 0.26, 0.9, 1.7, 0.3, WOOD, [0.62, 0.5, 0.36, 1]),
        box("Vice", -0.75, 0.9, -0.26, -0.55, 1.02, -0.12, SOLID, [0.2, 0.32, 0.5, 1]),
        box("Saw", 0.1, 1.2, 0.24, 0.6, 1.32, 0.26, SOLID, STEEL),
        box("Hammer", -0.3, 1.1, 0.24, -0.26, 1.45, 0.26, WOOD, WALNUT),
        box("Spanners", 0.7, 1.05, 0.24, 0.8, 1.5, 0.26, SOLID, STEEL),
    ] + legs(0.84, 0.26, 0.84, 0.03, SOLID, [0.3, 0.31, 0.33, 1]), size=[1.8, 0.9, 0.6], center=[0, 0.45, 0])

    piece("Bedside", "A bedside table.", [
        box("Body", -0.22, 0, -0.2, 0.22, 0.5, 0.2, WOOD, WALNUT),
        box("Drawer", -0.19, 0.3, -0.205, 0.19, 0.45, -0.2, SOLID, [0.35, 0.25, 0.18, 1]),
    ], size=[0.44, 0.5, 0.4], center=[0, 0.25, 0])

    piece("Rug", "A rug, 2.4 m x 1.6 m, flat on the floor (walked over: no collider).", [
        box("Rug", -1.2, 0, -0.8, 1.2, 0.012, 0.8, FABRIC, [0.55, 0.2, 0.18, 1]),
        box("Border", -1.1, 0.012, -0.7, 1.1, 0.014, 0.7, FABRIC, [0.75, 0.6, 0.35, 1]),
    ])

    piece("Plant", "A potted plant, 1.1 m.", [
        cylinder("Pot", 0, 0, 0, 0.18, 0.35, SOLID, [0.7, 0.42, 0.3, 1]),
        part("Leaves", (0, 0.75, 0), (0.6, 0.7, 0.6), FABRIC, [0.25, 0.45, 0.2, 1], mesh="builtin/Sphere"),
    ], size=[0.5, 1.1, 0.5], center=[0, 0.55, 0])


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the town's prefabs into assets/prefabs/town/ (standard library only).

    tools/town/make_town_layout.py

The repeated pieces (Tree, StreetLamp, Fence, Hedge, Bench, TownHouse, the ground tiles), the
player's home (Home.json) and the whole town (Town.json: ground, roads, pavements and kerbs,
trees, hedges, fences, street lights, the town's other houses, the sun and the sky). Frame: x east,
y up, z north, metres; a yaw of +90 turns north to east. The lots of the job houses are kept free.
Everything is static scenery; repeated props share one mesh and one material, so they instance.
The output is the same on every run.
"""
import json
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "town")

ROAD_HALF = 3.5      # roads are 7 m wide
PAVE = 2.0           # pavements are 2 m wide
PAVE_TOP = 0.12      # the pavement's height above the ground
ROAD_Y = 0.03        # asphalt and paths lie this far above the grass: less and they flicker far off
KERB = 0.16          # the kerb stone's width
LAMP_SPACING = 20.0
TOWN_X = (-90.0, 90.0)
TOWN_Z = (-50.0, 90.0)

# The lots kept free of trees, fences and lights: (x0, z0, x1, z1).
HOME_LOT = (-7.0, -22.0, 7.0, -10.0)
# 12 Mill Lane, 205 Harbour Road, 7 Elm Court, and the bungalow at 9 Harbour Road between the road
# and Elm Court.
JOB_LOTS = [(31.0, 23.0, 49.0, 37.0), (-65.0, 22.0, -39.0, 48.0), (-9.0, 17.0, 9.0, 35.0),
            (-24.0, 18.0, -10.0, 40.0)]


def r(v):
    return round(v, 3)


def mat(name):
    return "material/town/" + name


def renderer(mesh, materials, **extra):
    fields = {"isStatic": True, "mesh": mesh, "materials": materials}
    fields.update(extra)
    return {"type": "MeshRenderer", "fields": fields}


def box_collider(size=None, center=None):
    fields = {}
    if size:
        fields["size"] = [r(v) for v in size]
    if center:
        fields["center"] = [r(v) for v in center]
    return {"type": "BoxCollider", "fields": fields} if fields else {"type": "BoxCollider"}


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, active=None):
    o = {"name": name}
    if position is not None:
        o["position"] = [r(v) for v in position]
    if rotation is not None:
        o["rotation"] = [r(v) for v in rotation]
    if scale is not None:
        o["scale"] = [r(v) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def instance(prefab, name, position, yaw=0.0, scale=None, overrides=None):
    o = {"prefab": "prefabs/town/" + prefab, "name": name, "position": [r(v) for v in position]}
    if yaw:
        o["rotation"] = [0, r(yaw), 0]
    if scale is not None:
        o["scale"] = [r(v) for v in scale]
    if overrides:
        o["overrides"] = overrides
    return o


def tiling(scale_u, scale_v, child=None):
    o = {"component": "MeshRenderer", "fields": {"atlasRect": [r(scale_u), r(scale_v), 0, 0]}}
    if child:
        o["object"] = child
    return [o]


def write(name, comment, root):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("// " + comment + "\n// Written by tools/town/make_town_layout.py: change the script, not this file.\n")
        f.write(json.dumps(root, indent=1))
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# Repeated pieces

def piece_prefabs():
    write("Tree", "A street tree, 6 m tall; its crown is a simpler mesh from 45 m and in the shadow.",
          obj("Tree", components=[box_collider([0.45, 3.0, 0.45], [0, 1.5, 0])], children=[
              obj("Model", components=[renderer("models/town/Tree.gltf#Tree", [mat("bark"), mat("leaves")],
                                                lodMesh="models/town/Tree.gltf#TreeLod", lodDistance=45)])]))
    write("StreetLamp", "A 5 m street light; its arm reaches along +z over the road. The lamp (light and bulb) "
          "is lit by the town's StreetLights at dusk.",
          obj("StreetLamp", components=[box_collider([0.3, 5.0, 0.3], [0, 2.5, 0])], children=[
              obj("Model", components=[renderer("models/town/StreetLamp.gltf#StreetLamp",
                                                [mat("lamp_metal"), mat("lamp_glass")])]),
              obj("Lamp", position=[0, 4.74, 0.95], active=False, components=[
                  {"type": "Light", "fields": {"type": "Point", "color": [1, 0.78, 0.5, 1], "intensity": 2.6,
                                               "range": 13}}], children=[
                  obj("Bulb", scale=[0.26, 0.08, 0.4], components=[
                      renderer("builtin/Box", [mat("lamp_bulb")], castShadows=False, receiveShadows=False)])])]))
    write("Fence", "A 2.4 m white picket fence segment, centred on its origin, running along x.",
          obj("Fence", components=[box_collider([2.4, 1.0, 0.12], [0, 0.5, -0.05])], children=[
              obj("Model", components=[renderer("models/town/Fence.gltf#Fence", [mat("wood")], cullDistance=90)])]))
    write("Hedge", "A clipped hedge: scale x is its length, y its height, z its depth; origin on the ground.",
          obj("Hedge", components=[box_collider([1, 1, 1], [0, 0.5, 0])], children=[
              obj("Body", position=[0, 0.5, 0], components=[renderer("builtin/Box", [mat("hedge")])])]))
    write("Bench", "A park bench facing -z.",
          obj("Bench", components=[box_collider([1.6, 0.9, 0.6], [0, 0.45, 0.05])], children=[
              obj("Model", components=[renderer("models/town/Bench.gltf#Bench", [mat("wood"), mat("iron")],
                                                cullDistance=70)])]))
    write("PostBox", "A red pillar box, 1.5 m tall.",
          obj("PostBox", components=[box_collider([0.5, 1.5, 0.5], [0, 0.75, 0])], children=[
              obj("Body", position=[0, 0.7, 0], scale=[0.5, 0.7, 0.5], components=[
                  renderer("builtin/Cylinder", [mat("postbox_red")])]),
              obj("Cap", position=[0, 1.42, 0], scale=[0.56, 0.08, 0.56], components=[
                  renderer("builtin/Cylinder", [mat("postbox_red")])]),
              obj("Slot", position=[0, 1.15, -0.25], scale=[0.26, 0.04, 0.03], components=[
                  renderer("builtin/Box", [mat("iron")])])]))
    write("LitterBin", "A litter bin on a post.",
          obj("LitterBin", components=[box_collider([0.45, 0.95, 0.45], [0, 0.48, 0])], children=[
              obj("Post", position=[0, 0.3, 0], scale=[0.06, 0.3, 0.06], components=[
                  renderer("builtin/Cylinder", [mat("lamp_metal")])]),
              obj("Bin", position=[0, 0.72, 0], scale=[0.42, 0.22, 0.42], components=[
                  renderer("builtin/Cylinder", [mat("door_paint")])])]))
    write("GrassTile", "Grass: a 10 m plane scaled by the instance; tile it 3 m a repeat.",
          obj("GrassTile", components=[renderer("builtin/Plane", [mat("grass")], castShadows=False)]))
    write("RoadTile", "Asphalt with its lines: a 10 m plane, its u along the road, 7 m across; one repeat is 6 m.",
          obj("RoadTile", components=[renderer("builtin/Plane", [mat("asphalt")], castShadows=False)]))
    write("Pavement", "A paved slab 12 cm high: a unit box scaled by the instance, origin on the ground; "
          "one repeat is 1.2 m.",
          obj("Pavement", components=[box_collider([1, 1, 1], [0, 0.5, 0])], children=[
              obj("Body", position=[0, 0.5, 0], components=[renderer("builtin/Box", [mat("pavement")],
                                                                     castShadows=False)])]))
    write("Kerb", "A granite kerb: a unit box scaled by the instance, origin on the ground.",
          obj("Kerb", children=[obj("Body", position=[0, 0.5, 0], components=[
              renderer("builtin/Box", [mat("kerb")], castShadows=False)])]))
    write("TownHouse", "A neighbour's house, 9 m wide and 8 m deep, its front door facing -z onto a 2.5 m "
          "front garden with a hedge and a gap for the path. Not enterable: its door is painted on.",
          town_house())


def gable(name, centre, width, depth, height, material, ends="brick"):
    """A pitched roof: the model's unit prism (ridge along x) scaled, its slopes in `material` with
    the texture repeating every metre, its end walls ("<name>Ends") in the walls' material."""
    slope = ((depth / 2) ** 2 + height ** 2) ** 0.5
    return [obj(name, position=centre, scale=[width, height, depth],
                components=[renderer("models/town/Roof.gltf#Roof", [mat(material)], atlasRect=[r(width), r(slope), 0, 0])]),
            obj(name + "Ends", position=centre, scale=[width - 0.6, height, depth - 0.8],
                components=[renderer("models/town/Roof.gltf#Gables", [mat(ends)], atlasRect=[r(depth), r(height), 0, 0])])]


def block(name, centre, size, material, collide=True, atlas=None, active=None, **extra):
    comps = [renderer("builtin/Box", [mat(material)], **({"atlasRect": atlas} if atlas else {}), **extra)]
    if collide:
        comps.append(box_collider())
    return obj(name, position=centre, scale=size, components=comps, active=active)


def town_house():
    w, d, h = 9.0, 8.0, 5.4
    children = [
        block("Walls", [0, h / 2, 0], [w, h, d], "brick", atlas=[9, 5.4, 0, 0]),
        *gable("Roof", [0, h, 0], w + 0.6, d + 0.8, 2.6, "roof"),
        block("Door", [1.6, 1.05, -d / 2 - 0.03], [1.1, 2.1, 0.08], "door_paint", collide=False),
        block("Step", [1.6, 0.08, -d / 2 - 0.35], [1.6, 0.16, 0.7], "kerb", collide=False),
    ]
    for k, (x, y) in enumerate([(-2.4, 1.5), (-2.4, 4.0), (1.6, 4.0), (3.6, 1.5)]):
        children.append(block("Window%d" % k, [x, y, -d / 2 - 0.03], [1.3, 1.3, 0.06], "window_dark", collide=False))
        children.append(block("Sill%d" % k, [x, y - 0.7, -d / 2 - 0.08], [1.5, 0.08, 0.16], "trim", collide=False))
    # Lamplight in the front windows after dark: the town's StreetLights shows it with the lamps.
    panes = [block("Pane%d" % k, [x, y, -d / 2 - 0.063], [1.16, 1.16, 0.004], "window_lit", collide=False,
                   castShadows=False, receiveShadows=False)
             for k, (x, y) in enumerate([(-2.4, 1.5), (-2.4, 4.0), (1.6, 4.0), (3.6, 1.5)])]
    children.append(obj("Evening", active=False, children=panes))
    for k, (x, y) in enumerate([(-2.4, 1.5), (2.4, 1.5), (-2.4, 4.0), (2.4, 4.0)]):
        children.append(block("BackWindow%d" % k, [x, y, d / 2 + 0.03], [1.3, 1.3, 0.06], "window_dark",
                              collide=False))
    # The front garden's hedge, with a gap for the path to the door.
    garden = -d / 2 - 2.5
    children.append(instance("Hedge", "HedgeLeft", [-2.05, 0, garden], scale=[5.9, 0.9, 0.6],
                             overrides=tiling(4, 1, "Body")))
    children.append(instance("Hedge", "HedgeRight", [3.85, 0, garden], scale=[2.3, 0.9, 0.6],
                             overrides=tiling(1.5, 1, "Body")))
    children.append(block("Path", [1.6, ROAD_Y / 2, -d / 2 - 1.3], [1.4, ROAD_Y, 2.6], "pavement", collide=False,
                          atlas=[1.2, 2.2, 0, 0], castShadows=False))
    return obj("TownHouse", children=children)


# ---------------------------------------------------------------------------------------------
# The player's home: lot centred (0, -16), 14 m x 12 m; the front door faces north onto High Street.

HOME = (0.0, -16.0)
HOME_W, HOME_D, HOME_H = 10.0, 7.0, 2.8   # the building, inside the lot


def home():
    """The building in lot coordinates (origin the lot centre); the front wall at local z = +3."""
    w, d, h, t = HOME_W, HOME_D, HOME_H, 0.2
    front, back = 3.0, 3.0 - d          # outer faces of the front (north) and back walls
    door_x, door_w, door_h = 1.0, 1.4, 2.1
    kids = []
    kids.append(block("Floor", [0, 0.05, (front + back) / 2], [w, 0.1, d], "floor", atlas=[10, 7, 0, 0],
                      castShadows=False))
    kids.append(block("Ceiling", [0, h + 0.05, (front + back) / 2], [w - 2 * t, 0.1, d - 2 * t], "plaster"))
    kids += gable("Roof", [0, h + 0.1, (front + back) / 2], w + 0.8, d + 0.8, 2.4, "roof")
    # Walls: brick outside. The front wall is built around the door and two windows' frames.
    wh = h + 0.1  # the walls hide the ceiling slab's edge
    kids.append(block("BackWall", [0, wh / 2, back + t / 2], [w, wh, t], "brick", atlas=[10, 2.8, 0, 0]))
    kids.append(block("WestWall", [-w / 2 + t / 2, wh / 2, (front + back) / 2], [t, wh, d - 2 * t], "brick",
                      atlas=[7, 2.8, 0, 0]))
    kids.append(block("EastWall", [w / 2 - t / 2, wh / 2, (front + back) / 2], [t, wh, d - 2 * t], "brick",
                      atlas=[7, 2.8, 0, 0]))
    left = door_x - door_w / 2 - (-w / 2)
    right = w / 2 - (door_x + door_w / 2)
    kids.append(block("FrontWallWest", [-w / 2 + left / 2, wh / 2, front - t / 2], [left, wh, t], "brick",
                      atlas=[left, 2.8, 0, 0]))
    kids.append(block("FrontWallEast", [w / 2 - right / 2, wh / 2, front - t / 2], [right, wh, t], "brick",
                      atlas=[right, 2.8, 0, 0]))
    kids.append(block("Lintel", [door_x, (wh + door_h) / 2, front - t / 2], [door_w, wh - door_h, t], "brick",
                      atlas=[1.4, 0.7, 0, 0]))
    # Plaster inside, a finger's breadth off the brick.
    inner = [("LiningBack", [0, h / 2, back + t + 0.01], [w - 2 * t, h, 0.02]),
             ("LiningWest", [-w / 2 + t + 0.01, h / 2, (front + back) / 2], [0.02, h, d - 2 * t]),
             ("LiningEast", [w / 2 - t - 0.01, h / 2, (front + back) / 2], [0.02, h, d - 2 * t]),
             ("LiningFrontWest", [-w / 2 + t + (left - t) / 2, h / 2, front - t - 0.01], [left - t, h, 0.02]),
             ("LiningFrontEast", [w / 2 - t - (right - t) / 2, h / 2, front - t - 0.01], [right - t, h, 0.02]),
             ("LiningLintel", [door_x, (h + door_h) / 2, front - t - 0.01], [door_w, h - door_h, 0.02])]
    for name, centre, size in inner:
        kids.append(block(name, centre, size, "plaster", collide=False, castShadows=False))
    kids.append(block("Skirting", [0, 0.16, back + t + 0.03], [w - 2 * t, 0.12, 0.02], "trim", collide=False,
                      castShadows=False))
    # Windows drawn on the walls, inside and out.
    for name, x, z, face in (("WindowFrontWest", -2.8, front, 1), ("WindowFrontEast", 3.6, front, 1),
                             ("WindowBack", 0, back, -1)):
        for side, offset, glass in (("Out", 0.03, "window_dark"), ("In", -t - 0.03, "window_in")):
            kids.append(block(name + side, [x, 1.5, z + face * offset], [1.6, 1.2, 0.04], glass, collide=False))
        kids.append(block(name + "Sill", [x, 0.86, z + face * 0.08], [1.8, 0.08, 0.16], "trim", collide=False))
    kids.append(block("DoorFrame", [door_x, door_h + 0.05, front + 0.02], [door_w + 0.2, 0.1, 0.06], "trim",
                      collide=False))
    kids.append(block("DoorStep", [door_x, 0.08, front + 0.4], [1.8, 0.16, 0.8], "kerb", collide=False))
    # The front door, hung open so that paths lead out: its closed rotation is the "open" one of
    # the door's own swing, so using it swings it shut and back.
    kids.append({"prefab": "prefabs/house/Door", "name": "FrontDoor",
                 "position": [r(door_x - door_w / 2), 0, r(front - t / 2)], "rotation": [0, 95, 0],
                 "overrides": [{"component": "DoorAnimation", "fields": {"OpenPositon": [0, 0, 0]}},
                               {"object": "Leaf", "component": "MeshRenderer",
                                "fields": {"materials": [mat("door_paint")]}}]})
    # Inside: a desk for the laptop by the west window, a chair, a sofa and rug, a bed, a shelf.
    inside_z = (front + back) / 2
    kids.append(obj("Desk", position=[-3.2, 0.1, front - 0.65], components=[box_collider([1.4, 0.76, 0.7],
                                                                                          [0, 0.38, 0])],
                    children=[
                        block("Top", [0, 0.74, 0], [1.4, 0.04, 0.7], "wood_dark", collide=False),
                        block("LegWest", [-0.65, 0.36, 0], [0.06, 0.72, 0.6], "wood_dark", collide=False),
                        block("LegEast", [0.65, 0.36, 0], [0.06, 0.72, 0.6], "wood_dark", collide=False),
                        # The laptop once it is put down, and where it goes while it is carried:
                        # both shown by the inventory screen's laptop code.
                        obj("Laptop", position=[0, 0.76, -0.05], active=False, children=[
                            block("Base", [0, 0.01, 0], [0.34, 0.02, 0.24], "lamp_metal", collide=False),
                            obj("Lid", position=[0, 0.02, 0.12], rotation=[-75, 0, 0], children=[
                                block("Back", [0, 0, 0.11], [0.34, 0.012, 0.22], "lamp_metal", collide=False),
                                block("Screen", [0, 0.007, 0.11], [0.31, 0.002, 0.19], "screen", collide=False,
                                      castShadows=False)])]),
                        block("LaptopSpot", [0, 0.77, -0.05], [0.5, 0.02, 0.4], "laptop_spot", collide=False,
                              active=False, castShadows=False, isStatic=False),
                        obj("Lamp", position=[0.52, 0.76, 0.18], children=[
                            block("Foot", [0, 0.01, 0], [0.14, 0.02, 0.14], "lamp_metal", collide=False),
                            block("Stem", [0, 0.16, 0], [0.02, 0.3, 0.02], "lamp_metal", collide=False),
                            obj("Shade", position=[0, 0.33, 0], scale=[0.2, 0.08, 0.2], components=[
                                renderer("builtin/Cylinder", [mat("trim")])])])]))
    kids.append(obj("Chair", position=[-3.2, 0.1, front - 1.35], children=[
        block("Seat", [0, 0.45, 0], [0.46, 0.06, 0.46], "wood_dark"),
        block("Back", [0, 0.75, -0.21], [0.46, 0.56, 0.05], "wood_dark", collide=False)]))
    kids.append(obj("Sofa", position=[3.0, 0.1, back + 0.75], children=[
        block("Seat", [0, 0.22, 0.05], [2.0, 0.44, 0.8], "fabric"),
        block("Back", [0, 0.5, -0.3], [2.0, 0.8, 0.2], "fabric", collide=False),
        block("ArmWest", [-0.95, 0.32, 0.05], [0.2, 0.62, 0.8], "fabric", collide=False),
        block("ArmEast", [0.95, 0.32, 0.05], [0.2, 0.62, 0.8], "fabric", collide=False)]))
    kids.append(block("Rug", [2.6, 0.105, inside_z + 0.3], [2.6, 0.01, 1.8], "rug", collide=False,
                      castShadows=False))
    kids.append(block("CoffeeTable", [3.0, 0.3, inside_z + 0.2], [1.0, 0.4, 0.55], "wood_dark"))
    kids.append(obj("Bed", position=[-3.6, 0.1, back + 1.3], children=[
        block("Frame", [0, 0.2, 0], [1.5, 0.4, 2.1], "wood_dark"),
        block("Mattress", [0, 0.48, 0.05], [1.4, 0.16, 1.95], "trim", collide=False),
        block("Blanket", [0, 0.57, 0.35], [1.44, 0.04, 1.3], "fabric", collide=False),
        block("Pillow", [0, 0.6, -0.75], [0.9, 0.1, 0.35], "trim", collide=False)]))
    shelf = [block("Back", [0, 0.95, -0.16], [1.2, 1.9, 0.03], "wood_dark", collide=False),
             block("SideWest", [-0.59, 0.95, 0], [0.03, 1.9, 0.34], "wood_dark", collide=False),
             block("SideEast", [0.59, 0.95, 0], [0.03, 1.9, 0.34], "wood_dark", collide=False)]
    book_tints = [[0.8, 0.3, 0.25, 1], [0.3, 0.5, 0.35, 1], [0.85, 0.7, 0.35, 1], [0.35, 0.4, 0.6, 1]]
    for k, y in enumerate((0.05, 0.65, 1.25, 1.88)):
        shelf.append(block("Board%d" % k, [0, y, 0], [1.15, 0.03, 0.32], "wood_dark", collide=False))
        if k < 3:
            for b in range(5 - k):
                x = -0.45 + b * 0.17 + k * 0.05
                shelf.append(block("Book%d_%d" % (k, b), [x, y + 0.14, 0.01], [0.12, 0.24 + 0.02 * (b % 2), 0.22],
                                   "fabric", collide=False, tint=book_tints[(k + b) % 4]))
    kids.append(obj("Shelf", position=[0.6, 0.1, back + t + 0.2], components=[box_collider([1.2, 1.9, 0.34],
                                                                                              [0, 0.95, 0])],
                    children=shelf))
    kids.append(obj("CeilingLight", position=[0, h - 0.3, inside_z], components=[
        {"type": "Light", "fields": {"type": "Point", "color": [1, 0.88, 0.7, 1], "intensity": 1.3, "range": 8}}]))
    # Outside: the shipping bin by the door, the path to the pavement, the lot's fences.
    kids.append({"prefab": "prefabs/game/ShippingBin", "name": "ShippingBin",
                 "position": [r(door_x + 2.2), 0, r(front + 1.0)], "rotation": [0, 180, 0]})
    lot_front = 6.0  # the lot's edge at High Street's side: z = -10 in the town
    kids.append(block("Path", [door_x, ROAD_Y / 2, (front + 0.8 + lot_front + 4.5) / 2],
                      [1.4, ROAD_Y, lot_front + 4.5 - front - 0.8], "pavement", collide=False,
                      atlas=[1.2, 6.5, 0, 0], castShadows=False))
    kids.append(obj("PlayerSpawn", position=[-0.8, 0.05, inside_z - 1.1],
                    components=[{"type": "PlayerSpawnPoints"}]))
    return obj("HomeLot", children=kids)


def home_fences():
    """Picket fence around the home lot's sides and back, and the front hedge with its gate gap."""
    x0, z0, x1, z1 = HOME_LOT
    out = []
    n = 5  # 12 m sides in 2.4 m segments
    for k in range(n):
        z = z0 + 1.2 + 2.4 * k
        out.append(instance("Fence", "FenceWest%d" % k, [x0, 0, z], yaw=90))
        out.append(instance("Fence", "FenceEast%d" % k, [x1, 0, z], yaw=-90))
    for k in range(6):
        x = x0 + 1.4 + 2.24 * k
        out.append(instance("Fence", "FenceBack%d" % k, [x, 0, z0], yaw=180))
    # front hedge along the back of the pavement, with the gate gap at the path (x 0.3 .. 1.7)
    z = -6.1
    out.append(instance("Hedge", "HedgeFrontWest", [-3.35, 0, z], scale=[7.3, 0.9, 0.6], overrides=tiling(5, 1, "Body")))
    out.append(instance("Hedge", "HedgeFrontEast", [4.35, 0, z], scale=[5.3, 0.9, 0.6], overrides=tiling(3.5, 1, "Body")))
    return out


# ---------------------------------------------------------------------------------------------
# Streets

def inside(rect, x, z, margin=0.0):
    x0, z0, x1, z1 = rect
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


class Streets:
    """High Street along x at z = 0; Mill Lane (x = 25) and Harbour Road (x = -30) north of it."""

    def __init__(self):
        self.out = []
        self.n = 0

    def name(self, base):
        self.n += 1
        return "%s%d" % (base, self.n)

    def road_x(self, x0, x1, z):
        """Asphalt along x, in tiles of up to 24 m (each lit by the lamps near it)."""
        for a, b in split(x0, x1, 24):
            length = b - a
            self.out.append(instance("RoadTile", self.name("Road"), [(a + b) / 2, ROAD_Y, z],
                                     scale=[length / 10, 1, 0.7], overrides=tiling(length / 6, 1)))

    def road_z(self, z0, z1, x):
        for a, b in split(z0, z1, 24):
            length = b - a
            self.out.append(instance("RoadTile", self.name("Road"), [x, ROAD_Y, (a + b) / 2], yaw=90,
                                     scale=[length / 10, 1, 0.7], overrides=tiling(length / 6, 1)))

    def pavement(self, x0, z0, x1, z1):
        along_x = x1 - x0 > z1 - z0
        for a, b in split(x0, x1, 24) if along_x else [(x0, x1)]:
            for c, d in [(z0, z1)] if along_x else split(z0, z1, 24):
                self.out.append(instance("Pavement", self.name("Pavement"), [(a + b) / 2, 0, (c + d) / 2],
                                         scale=[b - a, PAVE_TOP, d - c],
                                         overrides=tiling((b - a) / 1.2, (d - c) / 1.2, "Body")))

    def kerb_x(self, x0, x1, z):
        for a, b in split(x0, x1, 24):
            self.out.append(instance("Kerb", self.name("Kerb"), [(a + b) / 2, 0, z],
                                     scale=[b - a, PAVE_TOP + 0.015, KERB], overrides=tiling(b - a, 1, "Body")))

    def kerb_z(self, z0, z1, x):
        for a, b in split(z0, z1, 24):
            self.out.append(instance("Kerb", self.name("Kerb"), [x, 0, (a + b) / 2],
                                     scale=[KERB, PAVE_TOP + 0.015, b - a], overrides=tiling(b - a, 1, "Body")))


def split(a, b, most):
    count = max(1, int((b - a) / most + 0.999))
    step = (b - a) / count
    return [(a + k * step, a + (k + 1) * step) for k in range(count)]


def streets():
    s = Streets()
    # Each kerb stands on its pavement's road edge, 1 cm proud of it so that no faces meet.
    h, p, d = ROAD_HALF, PAVE, KERB / 2 - 0.01
    lanes = [(-30.0, "Harbour"), (25.0, "Mill")]
    s.road_x(-80, 80, 0)
    for x, _ in lanes:
        s.road_z(h, 75, x)
    # High Street's pavements; the north one stops where the lanes come in.
    s.pavement(-80, -h - p, 80, -h)
    s.kerb_x(-80, 80, -h - d)
    north = [(-80, -30 - h), (-30 + h, 25 - h), (25 + h, 80)]
    for a, b in north:
        s.pavement(a, h, b, h + p)
        s.kerb_x(a, b, h + d)
    # The lanes' pavements and kerbs.
    for x, _ in lanes:
        for side in (-1, 1):
            edge = x + side * h
            s.pavement(min(edge, edge + side * p), h + p, max(edge, edge + side * p), 75)
            s.kerb_z(h, 75, edge + side * d)
    return s.out


def lamps():
    out = []
    h, p = ROAD_HALF, PAVE
    setback = h + 0.45  # on the pavement, 45 cm from the kerb
    x = -70.0
    i = 0
    while x <= 70:
        for side in (-1, 1):
            along = x + (LAMP_SPACING / 2 if side > 0 else 0)
            if side > 0 and (abs(along - 25) < h + 1.5 or abs(along + 30) < h + 1.5):
                continue
            if abs(along) < 2.5:  # keep clear of the paths to the home and the green
                along += 4
            out.append(instance("StreetLamp", "HighStreet%d" % i, [along, PAVE_TOP, side * setback],
                                yaw=180 if side > 0 else 0))
            i += 1
        x += LAMP_SPACING
    for lane_x, name in ((25.0, "MillLane"), (-30.0, "HarbourRoad")):
        z = 16.0
        j = 0
        while z <= 72:
            for side in (-1, 1):
                along = z + (LAMP_SPACING / 2 if side > 0 else 0)
                if along > 74:
                    continue
                out.append(instance("StreetLamp", "%s%d" % (name, j), [lane_x + side * setback, PAVE_TOP, along],
                                    yaw=90 if side < 0 else -90))
                j += 1
            z += LAMP_SPACING
    return out


# The neighbours' houses: (x, z, yaw), the front facing local -z.
TOWN_HOUSES = [
    (-70, -14, 180), (-57, -14, 180), (-44, -14, 180), (-31, -14, 180), (-18, -14, 180),
    (18, -14, 180), (31, -14, 180), (44, -14, 180), (57, -14, 180), (70, -14, 180),
    (-74, 13, 0), (-60, 13, 0), (-46, 13, 0), (-17, 13, 0), (14.5, 13, 0),
    (40, 13, 0), (54, 13, 0), (68, 13, 0),
    (-43, 60, -90), (-43, 72, -90), (-17, 46, 90), (-17, 60, 90),
    (14, 48, -90), (14, 62, -90), (36, 50, 90), (36, 63, 90),
]
# Brick in a few tones, every third house rendered in cream or sage; slate or clay-red roofs.
WALL_TINTS = [[1, 1, 1, 1], [0.86, 0.8, 0.74, 1], [1.08, 0.95, 0.85, 1], [0.9, 0.88, 0.92, 1]]
RENDER_TINTS = [[1, 1, 1, 1], [0.82, 0.9, 0.8, 1]]
ROOF_TINTS = [[1, 1, 1, 1], [1.45, 0.78, 0.62, 1], [1.1, 1.05, 1.0, 1]]


def house_rect(x, z, yaw):
    # footprint and front garden, as an axis-aligned rectangle
    hw, front, back = 4.6, 6.6, 4.2
    if yaw in (0, 180):
        return (x - hw, z - (front if yaw == 0 else back), x + hw, z + (back if yaw == 0 else front))
    return (x - (back if yaw == 90 else front), z - hw, x + (front if yaw == 90 else back), z + hw)


def houses():
    out = []
    for k, (x, z, yaw) in enumerate(TOWN_HOUSES):
        walls = {"tint": WALL_TINTS[k % len(WALL_TINTS)]}
        if k % 3 == 2:
            walls = {"tint": RENDER_TINTS[(k // 3) % len(RENDER_TINTS)], "materials": [mat("plaster")]}
        roof = {"tint": ROOF_TINTS[(k * 2 + k // 4) % len(ROOF_TINTS)]}
        # One or two rooms of each house stay dark at night, a different pair in each.
        dark = [{"object": "Evening/Pane%d" % j, "active": False} for j in ((k * 3) % 4, (k * 5 + 1) % 4)]
        out.append(instance("TownHouse", "House%d" % k, [x, 0, z], yaw=yaw,
                            overrides=[{"object": "Walls", "component": "MeshRenderer", "fields": walls},
                                       {"object": "RoofEnds", "component": "MeshRenderer", "fields": walls},
                                       {"object": "Roof", "component": "MeshRenderer", "fields": roof}] + dark))
    return out


def blocked(x, z, margin):
    h, p = ROAD_HALF, PAVE
    if abs(z) < h + p + margin and abs(x) < 81:
        return True
    for lane in (25.0, -30.0):
        if abs(x - lane) < h + p + margin and z > 0:
            return True
    if inside(HOME_LOT, x, z, margin) or inside((-7, -22, 7, -5), x, z, margin):
        return True
    if any(inside(lot, x, z, margin) for lot in JOB_LOTS):
        return True
    # the paths from the pavements to the job houses' fronts
    if inside((-1.5, 5.5, 1.5, 17), x, z, margin) or inside((-39, 33.5, -35.5, 36.5), x, z, margin):
        return True
    return any(inside(house_rect(*hs), x, z, margin) for hs in TOWN_HOUSES)


def trees():
    rng = random.Random(7)
    out = []
    spots = []
    # a ring along the town's edge hides where the ground ends
    for x in range(-86, 87, 9):
        spots += [(x + rng.uniform(-2, 2), -46 + rng.uniform(-2, 2)), (x + rng.uniform(-2, 2), 86 + rng.uniform(-2, 2))]
    for z in range(-40, 84, 9):
        spots += [(-86 + rng.uniform(-2, 2), z + rng.uniform(-2, 2)), (86 + rng.uniform(-2, 2), z + rng.uniform(-2, 2))]
    # and trees scattered wherever the ground is free
    tries = 0
    while len(spots) < 260 and tries < 5000:
        tries += 1
        spots.append((rng.uniform(-82, 82), rng.uniform(-42, 82)))
    kept = []
    for x, z in spots:
        if blocked(x, z, 2.2) or any((x - a) ** 2 + (z - b) ** 2 < 36 for a, b in kept):
            continue
        kept.append((x, z))
    for k, (x, z) in enumerate(kept):
        s = rng.uniform(0.8, 1.25)
        out.append(instance("Tree", "Tree%d" % k, [x, 0, z], yaw=rng.uniform(0, 360), scale=[s, s, s]))
    return out


def crossing(x):
    """A zebra crossing over High Street at x, with its kerb-side props."""
    out = []
    for k in range(7):
        z = -3.0 + k * 1.0
        out.append(obj("Stripe%d" % k, position=[x, ROAD_Y + 0.004, z], scale=[3.0, 0.008, 0.5], components=[
            renderer("builtin/Box", [mat("road_paint")], castShadows=False)]))
    return out


def street_props():
    # Hedges close the streets' ends, so the roads stop somewhere rather than in the grass.
    ends = [instance("Hedge", "EndHighStreetWest", [-80.6, 0, 0], yaw=90, scale=[11.6, 1.1, 0.8],
                     overrides=tiling(8, 1, "Body")),
            instance("Hedge", "EndHighStreetEast", [80.6, 0, 0], yaw=90, scale=[11.6, 1.1, 0.8],
                     overrides=tiling(8, 1, "Body")),
            instance("Hedge", "EndMillLane", [25, 0, 75.6], scale=[11.6, 1.1, 0.8], overrides=tiling(8, 1, "Body")),
            instance("Hedge", "EndHarbourRoad", [-30, 0, 75.6], scale=[11.6, 1.1, 0.8],
                     overrides=tiling(8, 1, "Body"))]
    return ends + [
        instance("PostBox", "PostBox", [-2.4, PAVE_TOP, -4.9]),
        instance("LitterBin", "BinHome", [4.0, PAVE_TOP, -5.0]),
        instance("LitterBin", "BinGreen", [-4.0, PAVE_TOP, 5.0]),
        instance("LitterBin", "BinMill", [19.9, PAVE_TOP, 14.0]),
        instance("LitterBin", "BinHarbour", [-26.1, PAVE_TOP, 26.0]),
        instance("Bench", "BenchHighStreet", [-14.0, PAVE_TOP, -5.1]),
    ]


def green():
    """The green between High Street and 7 Elm Court: a path to its gate and two benches."""
    return [
        obj("GreenPath", position=[0, ROAD_Y / 2, 11.25], scale=[1.6, ROAD_Y, 11.5], components=[
            renderer("builtin/Box", [mat("pavement")], atlasRect=[1.3, 9.6, 0, 0], castShadows=False)]),
        obj("HarbourPath", position=[-37.25, ROAD_Y / 2, 35], scale=[3.5, ROAD_Y, 1.6], components=[
            renderer("builtin/Box", [mat("pavement")], atlasRect=[2.9, 1.3, 0, 0], castShadows=False)]),
        instance("Bench", "BenchWest", [-3.0, 0, 11], yaw=90),
        instance("Bench", "BenchEast", [3.0, 0, 11], yaw=-90),
    ]


def ground():
    """Grass in tiles of at most 24 m (each lit by the lamps near it only). Under the job houses'
    lots it is sunk 2 cm, so that a house's own garden lies over it without flickering."""
    lots = JOB_LOTS
    xs = sorted(set([TOWN_X[0], TOWN_X[1]] + [v for lot in lots for v in (lot[0], lot[2])]))
    zs = sorted(set([TOWN_Z[0], TOWN_Z[1]] + [v for lot in lots for v in (lot[1], lot[3])]))
    xs = [a for x0, x1 in zip(xs, xs[1:]) for a, _ in split(x0, x1, 24)] + [xs[-1]]
    zs = [c for z0, z1 in zip(zs, zs[1:]) for c, _ in split(z0, z1, 24)] + [zs[-1]]
    out = []
    for c, d in zip(zs, zs[1:]):
        for a, b in zip(xs, xs[1:]):
            under_lot = any(inside(lot, (a + b) / 2, (c + d) / 2) for lot in lots)
            name = ("LotGrass%d_%d" if under_lot else "Grass%d_%d") % (int(a), int(c))
            # A sunk tile reaches half a metre under its neighbours: no crack shows at the step.
            grow = 1.0 if under_lot else 0.0
            w, l = b - a + grow, d - c + grow
            out.append(instance("GrassTile", name, [(a + b) / 2, -0.02 if under_lot else 0, (c + d) / 2],
                                scale=[w / 10, 1, l / 10], overrides=tiling(w / 3, l / 3)))
    return out


def town():
    sky = obj("Sky", components=[{"type": "RenderSettings", "fields": {
        "fog": True, "fogMode": "Linear", "fogStart": 45, "fogEnd": 170}}])
    sun = obj("Sun", components=[
        {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.1,
                                     "shadows": True}},
        {"type": "TimeOfDay", "fields": {"Hour": 15, "Azimuth": -35}}])
    ground_root = obj("Ground", position=[0, 0, 0], components=[
        box_collider([TOWN_X[1] - TOWN_X[0], 0.4, TOWN_Z[1] - TOWN_Z[0]],
                     [0, -0.2, (TOWN_Z[0] + TOWN_Z[1]) / 2])], children=ground())
    evenings = [{"path": "Town/Houses/House%d/Evening" % k} for k in range(len(TOWN_HOUSES))]
    lights = obj("StreetLights", components=[{"type": "StreetLights", "fields": {
        "Sun": {"path": "Town/Sun"}, "NightOnly": evenings}}], children=lamps())
    # The home's marker: the guide line leads to it and the job code shows and hides it.
    marker = obj("Home", position=[HOME[0] + 1.0, 0, -9.5], children=[
        obj("StairPlayerPos", position=[-2.0, 0, -5.0]),
        obj("Beacon", position=[0, 3.4, 0], components=[{"type": "moveObstacle", "fields": {"speed": 60}}],
            children=[obj("Diamond", rotation=[45, 0, 45], scale=[0.45, 0.45, 0.45], components=[
                {"type": "MeshRenderer", "fields": {"mesh": "builtin/Box", "materials": [mat("marker")],
                                                    "castShadows": False}}])])])
    # Where the guide line leads a new player who takes the first job: the pavement by the gate of
    # 12 Mill Lane, whose lot (centre x 40, z 30) fronts onto Mill Lane.
    first_job = obj("StairTarget", position=[30.6, 0, 30.0])
    return obj("Town", children=[
        sky, sun, ground_root, first_job,
        obj("Streets", children=streets()),
        obj("Houses", children=houses()),
        obj("Trees", children=trees()),
        obj("Green", children=green()),
        obj("Crossing", children=crossing(0.0)),
        obj("StreetProps", children=street_props()),
        obj("HomeFences", children=home_fences()),
        lights,
        {"prefab": "prefabs/town/Home", "name": "HomeLot", "position": [HOME[0], 0, HOME[1]]},
        marker,
    ])


def check_lots():
    """The neighbours' houses and the lamps stay off the job houses' lots."""
    for x, z, yaw in TOWN_HOUSES:
        x0, z0, x1, z1 = house_rect(x, z, yaw)
        for lot in JOB_LOTS + [HOME_LOT]:
            assert x1 <= lot[0] or x0 >= lot[2] or z1 <= lot[1] or z0 >= lot[3], ("house on a lot", x, z, lot)
    for lamp in lamps():
        x, _, z = lamp["position"]
        assert not any(inside(lot, x, z) for lot in JOB_LOTS), ("lamp on a lot", x, z)


def main():
    check_lots()
    piece_prefabs()
    write("Home", "The player's home on its 14 m x 12 m lot (origin the lot centre): one room with a desk for "
          "the laptop, a sofa, a bed and a shelf; the front door (hung open) faces +z onto the path to High Street, "
          "the shipping bin stands by it, and the player's spawn point is inside.", home())
    write("Town", "Hollowmere's streets, houses, trees, lights, sun and sky; the job houses' lots are kept free.",
          town())


if __name__ == "__main__":
    main()

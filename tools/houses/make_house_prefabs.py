#!/usr/bin/python3
"""Writes the job houses: assets/prefabs/house/{MillLane,HarbourRoad,ElmCourt,Bungalow}.json.

    tools/houses/make_house_prefabs.py

A house's origin is the middle of its lot on the ground; its street front faces local -z. The
shell is a few lines of plan for the builders (game/town: WallBuilder, FloorBuilder, RoofBuilder,
StairBuilder), which make the meshes and colliders when the scene loads. Around it: doors, rooms
and portals for the renderer, furniture (prefabs/furniture), the interior lights (HouseInterior)
and the job's content (LevelObj: task items, props, the entry and exit triggers).

Door prefabs swing to a world rotation (OpenPositon), so each house is written for the yaw the
town places it with (Mill Lane 90, Harbour Road -90, Elm Court 0, the bungalow 90). Storeys: the ground floor's
top is 0.15, rooms are 2.6 high, slabs 0.2, so an upper floor is at 2.95.
Hand edits to the outputs are lost on the next run.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "house")

G = 0.15          # ground floor top
H = 2.6           # room height
UP = G + H + 0.2  # upper floor top
DOOR_W, DOOR_H = 1.2, 2.1
TO_SLAB = H + 0.2  # a storey's walls run up past its ceiling to the top of the slab above
M = "material/house/"


def r3(v):
    return [round(x, 3) for x in v]


def obj(name, pos=None, rot=None, components=None, children=None, active=True, scale=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def inst(prefab, name, pos, yaw=0, overrides=None, active=True):
    o = {"prefab": prefab, "name": name, "position": r3(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if not active:
        o["active"] = False
    if overrides:
        o["overrides"] = overrides
    return o


def ref(path):
    return {"path": path}


def wrap(angle):
    return (angle + 180) % 360 - 180


def door(name, hinge, yaw, house_yaw, gate=False):
    """A door leaf hung at `hinge`, running along +x of `yaw` when shut, opening inwards."""
    over = [{"component": "DoorAnimation", "fields": {"OpenPositon": [0, wrap(house_yaw + yaw - 95), 0]}}]
    o = inst("prefabs/house/Door", name, hinge, yaw, over)
    o["scale"] = [DOOR_W / 1.4, 0.5 if gate else 1, 1]
    return o


def wall(a, b, openings=(), interior=False):
    w = {"from": r3(a), "to": r3(b)}
    if interior:
        w["interior"] = True
    if openings:
        w["openings"] = [{k: round(v, 3) for k, v in o.items()} for o in openings]
    return w


def dr(at, width=DOOR_W, height=DOOR_H):
    return {"at": at, "width": width, "height": height}


def win(at, width=1.4, height=1.3, sill=0.9):
    return {"at": at, "width": width, "height": height, "sill": sill}


def walls(name, base, plan, outside, inside, glass=M + "glass", height=H, thickness=0.2):
    fields = dict(baseHeight=base, height=height, thickness=thickness, outside=outside, inside=inside)
    if glass:
        fields["glass"] = glass
        fields["trim"] = M + "trim_white"
    fields["walls"] = plan
    return obj(name, components=[comp("WallBuilder", **fields)])


def slabs(name, floor, ceiling, rects):
    return obj(name, components=[comp("FloorBuilder", floor=floor, ceiling=ceiling, slabs=[
        {"min": r3(a), "max": r3(b), "top": round(top, 3), "thickness": round(th, 3)} for a, b, top, th in rects])])


def roof(name, lo, hi, eaves, rise, hip, material, gable, along_x=True, overhang=0.35):
    return obj(name, components=[comp("RoofBuilder", min=r3(lo), max=r3(hi), eaves=eaves, rise=rise,
                                      overhang=overhang, ridgeAlongX=along_x, hip=hip, roof=material,
                                      gable=gable)])


def room(name, lo, hi, floor, furniture):
    """A room's box (for the renderer) round its furniture, lo/hi as (x, z)."""
    # Up to the floor above, so that an eye on the stair between storeys is still in a room.
    centre = [(lo[0] + hi[0]) / 2, floor + (H + 0.2) / 2, (lo[1] + hi[1]) / 2]
    size = [hi[0] - lo[0], H + 0.2, hi[1] - lo[1]]
    return obj(name, components=[comp("Room", center=r3(centre), size=r3(size))], children=furniture)


def portal(name, pos, width, height, across_x, rot=None):
    """An opening the renderer looks through; across_x: the wall runs along x."""
    return obj(name, pos, rot or (None if across_x else [0, 90, 0]), [comp("Portal", size=[width, height])])


def lamp(name, pos, intensity=1.3, rng=6.0):
    return obj(name, pos, components=[comp("Light", type="Point", color=[1, 0.86, 0.66], intensity=intensity,
                                            range=rng)])


def trigger(name, pos, size, component, active=True, children=None):
    return obj(name, pos, components=[comp("BoxCollider", isTrigger=True, size=r3(size)), component],
               active=active, children=children)


def marker(size=1.6):
    return [obj("Marker", [0, -0.98, 0], scale=[size, 0.01, size], components=[
        comp("MeshRenderer", mesh="builtin/Cylinder", materials=[M + "exit_marker"], castShadows=False)]),
            obj("Beam", [0, 0.5, 0], scale=[0.12, 1.5, 0.12], components=[
        comp("MeshRenderer", mesh="builtin/Cylinder", materials=[M + "exit_marker"], castShadows=False)])]


def boundary(lo, hi):
    """Amber lines on the ground round the lot: the job's area while it runs."""
    (x0, z0), (x1, z1) = lo, hi
    strips = [("Front", [(x0 + x1) / 2, 0.02, z0], [x1 - x0, 0.01, 0.12]),
              ("Back", [(x0 + x1) / 2, 0.02, z1], [x1 - x0, 0.01, 0.12]),
              ("Left", [x0, 0.02, (z0 + z1) / 2], [0.12, 0.01, z1 - z0]),
              ("Right", [x1, 0.02, (z0 + z1) / 2], [0.12, 0.01, z1 - z0])]
    return [obj(n, p, scale=s, components=[comp("MeshRenderer", mesh="builtin/Box",
                                                materials=[M + "boundary_marker"], castShadows=False)])
            for n, p, s in strips]


def spare_key(house, pos):
    """A key safe on a post by the gate: taking the key unlocks the house (the jobs after the first,
    whose houses stay locked when the job is taken). At eye height, so a look along the verge finds it."""
    return obj("SpareKey", pos, components=[
        comp("BoxCollider", center=[0, 1.45, 0], size=[0.4, 0.5, 0.4]),
        comp("InteractiveObject", m_InteractionText="Take the spare key",
             m_InteractionEvent=[{"target": ref(house), "method": "HouseManager.UnlockAll"}])], children=[
        obj("Post", (0, 0.75, 0), scale=[0.1, 1.5, 0.1], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=[M + "fence_wood"], isStatic=True)]),
        obj("KeySafe", (0, 1.45, -0.09), scale=[0.18, 0.22, 0.08], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=["material/furniture/solid"],
                 tint=[0.16, 0.17, 0.19, 1])])])


def furn(prefab, name, pos, yaw=0):
    return inst("prefabs/furniture/" + prefab, name, pos, yaw)


def pickup(item, name, pos, yaw=0, active=True, overrides=None):
    return inst("prefabs/items/" + item, name, pos, yaw, overrides, active)


def gold_vase(name, pos):
    return pickup("vase", name, pos, overrides=[{"object": "Model", "component": "MeshRenderer", "fields": {
        "materials": [M + "gold"]}}])


def breakable(prefab, name, pos, yaw=0, scale=None):
    """A prop from prefabs/world that breaks; the scene binds its DestroyEvent to the job's task."""
    o = inst("prefabs/world/" + prefab, name, pos, yaw)
    if scale is not None:
        o["scale"] = r3(scale)
    return o


def fuel_drum(pos):
    """A job's explosive barrel: blown, it stands whole again when the job is next taken."""
    return inst("prefabs/world/ExplosiveBarrel", "FuelDrum", pos, overrides=[
        {"component": "ExplosiveBarrel", "fields": {"m_ComesBackWhenEnabled": True}}])


def key_pot(house, pos):
    """A flowerpot by a door with the key under it: lifting it unlocks the house."""
    return obj("KeyPot", pos, components=[
        comp("BoxCollider", center=[0, 0.2, 0], size=[0.45, 0.4, 0.45]),
        comp("InteractiveObject", m_InteractionText="Lift the flowerpot",
             m_InteractionEvent=[{"target": ref(house), "method": "HouseManager.UnlockAll"}])], children=[
        obj("Pot", (0, 0.17, 0), scale=[0.4, 0.34, 0.4], components=[
            comp("MeshRenderer", mesh="builtin/Cylinder", materials=["material/furniture/solid"],
                 tint=[0.62, 0.3, 0.18, 1])]),
        obj("Leaves", (0, 0.5, 0), scale=[0.45, 0.35, 0.45], components=[
            comp("MeshRenderer", mesh="builtin/Sphere", materials=[M + "hedge"])])])


def display_case(name, pos, yaw):
    """A glazed case on a stand: its pane has to break before what lies inside can be taken."""
    return obj(name, pos, [0, yaw, 0], children=[
        obj("Stand", (0, 0.45, 0), scale=[0.7, 0.9, 0.45], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=["material/furniture/solid"],
                 tint=[0.3, 0.2, 0.13, 1]), comp("BoxCollider")]),
        obj("Back", (0, 1.15, 0.2), scale=[0.7, 0.5, 0.04], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=["material/furniture/solid"],
                 tint=[0.3, 0.2, 0.13, 1]), comp("BoxCollider")]),
        breakable("BreakableWindow", "Pane", (0, 1.15, -0.2), scale=[0.58, 0.42, 1])])


def crate(path, pos, yaw=0):
    """A nailed wooden crate that shrugs off bullets and blades: a crowbar (or a bat) opens it.
    `path`: where it lies in its house, for its references to its broken version."""
    name = path.split("/")[-1]
    wood = [0.55, 0.4, 0.24, 1]
    planks = [obj("Plank%d" % i, (x, 0.05, z), [0, a, 0], scale=[0.8, 0.06, 0.14], components=[
        comp("MeshRenderer", mesh="builtin/Box", materials=["material/furniture/solid"], tint=wood),
        comp("BoxCollider"), comp("Rigidbody", mass=1.5)])
        for i, (x, z, a) in enumerate([(-0.1, -0.2, 10), (0.15, 0.1, -25), (0, 0.3, 40)])]
    return obj(name, pos, [0, yaw, 0] if yaw else None, components=[
        comp("BoxCollider", center=[0, 0.4, 0], size=[0.8, 0.8, 0.8]),
        comp("SurfaceIdentity", m_Surface="Surfaces/Wood"),
        comp("DestructibleObject", m_InitialHealth=50, m_DamageResistance={
            "m_GenericResistance": 0.5, "m_CutResistance": 1, "m_HitResistance": 0, "m_StabResistance": 1,
            "m_BulletResistance": 1}, m_DestroyedVersion=ref(path + "/Broken"),
             m_DebrisFragments=[{"m_Piece": ref(path + "/Broken/Plank%d" % i)} for i in range(3)],
             m_ApplyDefaultDebrisForce=False, Sound="audio/world/glass_break.wav")], children=[
        obj("Box", (0, 0.4, 0), scale=[0.8, 0.8, 0.8], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=["material/fixture_crate"])]),
        obj("Broken", active=False, children=planks)])


def write(name, comment, root):
    lines = ["// " + line for line in comment.strip().split("\n")]
    text = "\n".join(lines) + "\n" + pretty(root, 0) + "\n"
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(text)


def pretty(o, depth):
    """One object a line where it fits, children indented under their parent."""
    pad = "  " * depth
    if "children" not in o:
        return pad + json.dumps(o)
    head = {k: v for k, v in o.items() if k != "children"}
    body = json.dumps(head)[:-1] + ', "children": ['
    kids = ",\n".join(pretty(c, depth + 1) for c in o["children"])
    return pad + body + "\n" + kids + "\n" + pad + "]}"


def mill_lane():
    """The terraced house: 6 m wide between two closed neighbours, front garden, back yard."""
    yaw = 90
    brick, plaster, curtained = M + "brick_buff", M + "plaster_white", M + "glass_curtained"
    shell = obj("Building", children=[
        walls("Walls", G, [
            wall((-3, -5), (3, -5), [dr(1.2), win(4.2, 1.6)]),
            wall((3, -5), (3, 4)),
            wall((3, 4), (-3, 4), [win(0.8, 1.0), dr(3.5), win(5.2, 1.0)]),
            wall((-3, 4), (-3, -5)),
            wall((-3, 0.5), (3, 0.5), [dr(1.2, 1.2)], interior=True),
            wall((0.5, 0.5), (0.5, 4), [dr(1.2, 1.0)], interior=True)], brick, plaster, height=TO_SLAB),
        walls("NeighbourLeft", G, [
            wall((-7, -5), (-3, -5), [win(1.0, 1.0, 2.05, 0.02), win(2.8)]),
            wall((-3, 4), (-7, 4), [win(2.0)]),
            wall((-7, 4), (-7, -5))], brick, plaster, curtained, TO_SLAB),
        walls("NeighbourRight", G, [
            wall((3, -5), (7, -5), [win(1.2), win(3.0, 1.0, 2.05, 0.02)]),
            wall((7, 4), (3, 4), [win(2.0)]),
            wall((7, -5), (7, 4))], brick, plaster, curtained, TO_SLAB),
        walls("Walls1", UP, [
            wall((-7, -5), (7, -5), [win(a, 1.2, 1.2) for a in (1.5, 5.5, 8.5, 12.5)]),
            wall((7, -5), (7, 4)),
            wall((7, 4), (-7, 4), [win(a, 1.2, 1.2) for a in (1.5, 5.5, 8.5, 12.5)]),
            wall((-7, 4), (-7, -5))], brick, plaster, curtained),
        slabs("Floors", M + "wood_floor", M + "plaster_ceiling", [
            ((-3, -5), (3, 0.5), G, 0.15), ((0.5, 0.5), (3, 4), G, 0.15), ((-7, -5), (7, 4), UP, 0.2)]),
        slabs("Tiles", M + "tiles", M + "plaster_ceiling", [((-3, 0.5), (0.5, 4), G, 0.15)]),
        roof("Roof", (-7.1, -5.1), (7.1, 4.1), UP + H, 2.3, False, M + "roof_slate", brick),
    ])
    garden = obj("Garden", children=[
        walls("FrontWall", 0, [
            wall((-7, -9), (7, -9), [dr(1.0, 1.2, 0.8), dr(5.2, 1.2, 0.8), dr(13.0, 1.2, 0.8)]),
            wall((-3, -9), (-3, -5), interior=True), wall((3, -9), (3, -5), interior=True)],
              brick, brick, None, 0.8, 0.25),
        walls("BackFence", 0, [
            wall((-7, 9), (7, 9)), wall((-7, 4), (-7, 9)), wall((7, 4), (7, 9)),
            wall((-3, 4), (-3, 9), interior=True), wall((3, 4), (3, 9), interior=True)],
              M + "fence_wood", M + "fence_wood", None, 1.8, 0.08),
        slabs("Lawn", M + "lawn", M + "lawn", [((-7, -9), (7, -5), 0.03, 0.03), ((-7, 4), (-3, 9), 0.03, 0.03),
                                               ((3, 4), (7, 9), 0.03, 0.03)]),
        slabs("Paving", M + "paving", M + "paving", [((-2.4, -9), (-1.2, -5), 0.06, 0.06),
                                                     ((-3, 4), (3, 9), 0.06, 0.06)]),
    ])
    doors = [door("FrontDoor", (-2.4, G, -5), 0, yaw), door("BackDoor", (0.1, G, 4), 180, yaw)]
    rooms = obj("Rooms", children=[
        room("LivingRoom", (-3, -5), (3, 0.5), G, [
            furn("Sofa", "Sofa", (-2.45, G, -2.4), -90), furn("TvUnit", "TvUnit", (2.68, G, -2.4), 90),
            furn("CoffeeTable", "CoffeeTable", (0, G, -2.4), 90), furn("Rug", "Rug", (0, G, -2.4), 90),
            furn("FloorLamp", "FloorLamp", (-2.55, G, -4.5)), furn("Bookshelf", "Bookshelf", (1.6, G, 0.23)),
            furn("Plant", "Plant", (2.55, G, -4.55))]),
        room("Kitchen", (-3, 0.5), (0.5, 4), G, [
            furn("KitchenRun", "KitchenRun", (-2.6, G, 2.7), -90), furn("Fridge", "Fridge", (-2.58, G, 1.0), -90),
            furn("DiningTable", "Table", (-0.95, G, 2.4), 90),
            furn("Chair", "Chair1", (-1.7, G, 2.0), -90), furn("Chair", "Chair2", (-1.7, G, 2.8), -90),
            furn("Chair", "Chair3", (-0.2, G, 2.4), 90)]),
        room("Bedroom", (0.5, 0.5), (3, 4), G, [
            # The bed's head on the side wall, so that the bedside by it has floor in front.
            furn("Bed", "Bed", (1.9, G, 3.1), 90), furn("Bedside", "Bedside", (2.75, G, 1.85), -90),
            furn("Wardrobe", "Wardrobe", (1.9, G, 0.9), 180)]),
        portal("FrontDoorPortal", (-1.8, G + 1.05, -5), DOOR_W, DOOR_H, True),
        portal("FrontWindowPortal", (1.2, G + 1.55, -5), 1.6, 1.3, True),
        portal("KitchenPortal", (-1.8, G + 1.05, 0.5), 1.2, DOOR_H, True),
        portal("BedroomPortal", (0.5, G + 1.05, 1.7), 1.0, DOOR_H, False),
        portal("BackDoorPortal", (-0.5, G + 1.05, 4), DOOR_W, DOOR_H, True),
        portal("KitchenWindowPortal", (-2.2, G + 1.55, 4), 1.0, 1.3, True),
        portal("BedroomWindowPortal", (2.2, G + 1.55, 4), 1.0, 1.3, True)])
    interior = obj("Interior", active=False, children=[
        lamp("LivingLight", (0, G + 2.3, -2.3)), lamp("KitchenLight", (-1.2, G + 2.3, 2.2), 1.1, 5),
        lamp("BedroomLight", (1.8, G + 2.3, 2.2), 1.0, 5)])
    job = obj("Job", active=False, components=[comp("OnEnableLevel", Tv=ref("MillLane/Job/Tv"),
                                                     PickItems=ref("MillLane/Job/Loot"))], children=[
        trigger("Entry", (-1.8, G + 1, -4.2), (1.4, 2, 0.8),
                comp("OffTarget", HouseBoundry=ref("MillLane/Boundary"), PickItems=ref("MillLane/Job/Loot"))),
        trigger("Exit", (-1.8, 1, -8.2), (1.8, 2, 1.2), comp("ShowAlert", House=ref("MillLane")), False, marker()),
        pickup("tv", "Tv", (2.68, G + 0.5, -2.4), -90),
        obj("Loot", active=False, children=[
            pickup("laptop", "Laptop", (-0.95, G + 0.75, 2.6), 90),
            # On furniture a player can stand in front of (the bed's collider is its whole bulk).
            pickup("jewellery", "Jewellery", (2.75, G + 0.5, 1.85)),
            pickup("cash", "Cash", (0.3, G + 0.42, -2.4))])])
    # The second job here, by night: the house stays locked (the key is under the pot by the front
    # door), the gold vase is to be smashed, the watch sits in a glazed case against the living
    # room's back wall, the speaker on the kitchen counter, and a drum of fuel by the back door.
    job2 = obj("Job2", active=False, components=[comp(
        "OnEnableLevel", GoldVasel=ref("MillLane/Job2/GoldVase"), Window=ref("MillLane/Job2/DisplayCase/Pane"),
        PickItems=ref("MillLane/Job2/Loot"))], children=[
        key_pot("MillLane", (-0.55, 0.03, -5.45)),
        trigger("Entry", (-1.8, G + 1, -4.2), (1.4, 2, 0.8),
                comp("OffTarget", HouseBoundry=ref("MillLane/Boundary"), PickItems=ref("MillLane/Job2/Loot"))),
        trigger("Exit", (-1.8, 1, -8.2), (1.8, 2, 1.2), comp("ShowAlert", House=ref("MillLane")), False, marker()),
        breakable("BreakableGoldVase", "GoldVase", (0.25, G + 0.42, -2.2)),
        display_case("DisplayCase", (-0.2, G, 0.18), 0),
        fuel_drum((0.05, G, 3.55)),
        obj("Loot", active=False, children=[
            # At the back of the case, clear of the glass that falls in front when it breaks.
            pickup("watch", "Watch", (-0.2, G + 0.92, 0.3)),
            pickup("speaker", "Speaker", (-2.6, G + 0.92, 2.7), 90),
            pickup("pistol_ammo", "PistolAmmo", (-2.6, G + 0.92, 2.25), 90)])])
    root = obj("MillLane", components=[comp("HouseManager", MainDoor=[ref("MillLane/BackDoor")],
                                            HouseDoor=[ref("MillLane/FrontDoor")],
                                            HouseInterior=ref("MillLane/Interior"))],
               children=[shell, garden] + doors + [rooms, interior, job, job2,
                                                   obj("Boundary", active=False, children=boundary((-7, -9), (7, 9)))])
    write("MillLane", """12 Mill Lane, the terraced house of the first job: a living room at the front, kitchen and
bedroom behind, between two neighbours whose fronts are shut. Written by
tools/houses/make_house_prefabs.py; placed at (40, 0, 30) with yaw 90, its front onto Mill Lane.
The front door is the job's way in (unlocked when the job is taken); the back door stays locked.
Job2 is the second job here: the key under the flowerpot by the front door opens the house; a
gold vase to smash, a watch in a glazed case, a speaker, and a fuel drum by the back door.""", root)


BALCONY_W = 1.2
EXT_ROOF = 2.5  # under the top a placed ladder lets the feet reach (its foot on the lawn)


def back_extension(outside, inside):
    """A flat-roofed store behind Elm Court's WC, shut all round; a step on its roof up to the
    study's door, since the upper floor sits higher than a stride above the roof."""
    return [
        walls("Extension", 0, [wall((1.4, 5.1), (1.4, 7)), wall((1.4, 7), (5, 7)), wall((5, 7), (5, 5.1))],
              outside, inside, None, EXT_ROOF - 0.15),
        slabs("ExtensionRoof", M + "paving", M + "plaster_ceiling", [((1.3, 5.1), (5.1, 7.1), EXT_ROOF, 0.15)]),
        slabs("RoofStep", M + "paving", M + "paving", [((2.5, 5.1), (3.9, 5.55), EXT_ROOF + 0.22, 0.22)]),
    ]


def elm_court():
    """The two-storey house: hall with the stair, living room, kitchen and WC below; the bedroom
    where the man sleeps and a study above, its door onto the back extension's roof. Front garden
    with a fence and a gate."""
    yaw = 0
    brick, plaster, sage = M + "brick", M + "plaster_white", M + "plaster_sage"
    # A gentle stair (about 27 degrees: steeper, the navigation mesh reads its steps as ledges) up
    # the right of a wide hall, so the minder can come down after the player; the hall and the
    # landing beside it are wide enough to pass him.
    side = -1.6  # the hall's and the landing's wall onto the living room and the bedroom
    going, steps = 0.4, 14
    foot = -1.9
    well = ((0.1, foot), (1.3, foot + going * steps))  # the stair's opening in the upper floor
    shell = obj("Building", children=[
        walls("Walls", G, [
            wall((-5, -3), (5, -3), [win(1.6, 1.6), dr(4.25), win(8.2, 1.6)]),
            wall((5, -3), (5, 5), [win(2.5, 1.2)]),
            wall((5, 5), (-5, 5), [dr(5.3), win(8.0, 1.6)]),
            wall((-5, 5), (-5, -3), [win(4.0, 1.2)]),
            wall((side, -3), (side, 5), [dr(4.0)], interior=True),
            # The kitchen's door before the stair's foot.
            wall((1.4, -3), (1.4, 5), [dr(0.6, 1.0)], interior=True),
            wall((1.4, 2.4), (5, 2.4), [dr(0.9, 1.0)], interior=True)], brick, plaster, height=TO_SLAB),
        walls("Walls1", UP, [
            wall((-5, -3), (5, -3), [win(1.6, 1.4), win(8.2, 1.4)]),
            wall((5, -3), (5, 5), [win(4.0, 1.2)]),
            # The study's glazed door onto the extension's roof: the job's way in.
            wall((5, 5), (-5, 5), [dr(1.8, BALCONY_W), win(8.0, 1.4)]),
            wall((-5, 5), (-5, -3), [win(4.0, 1.2)]),
            wall((side, -3), (side, 5), [dr(4.0, 1.4)], interior=True),
            # The study's door at the stair's head.
            wall((1.4, -3), (1.4, 5), [dr(7.3, 1.1)], interior=True)], brick, sage, height=TO_SLAB),
        # Round the stair's well upstairs, so that no one steps off the landing into it.
        walls("WellRail", UP, [wall((0.05, well[0][1]), (0.05, well[1][1] - 0.6))], M + "trim_white", M + "trim_white",
              None, 1.0, 0.1),
        slabs("Floors", M + "wood_floor", M + "plaster_ceiling", [
            ((-5, -3), (1.4, 5), G, 0.15),
            ((-5, -3), (well[0][0], 5), UP, 0.2), ((well[1][0], -3), (5, 5), UP, 0.2),
            ((well[0][0], -3), (well[1][0], well[0][1]), UP, 0.2), ((well[0][0], well[1][1]), (well[1][0], 5), UP, 0.2),
            ((-5, -3), (5, 5), UP + H + 0.2, 0.2)]),
        slabs("Tiles", M + "tiles", M + "plaster_ceiling", [((1.4, -3), (5, 5), G, 0.15)]),
        obj("Stair", components=[comp("StairBuilder", foot=[0.7, G, foot], direction=[0, 1], width=1.2,
                                      rise=UP - G, steps=steps, going=going, wallSide=1, tread=M + "wood_floor",
                                      side=M + "trim_white")]),
        roof("Roof", (-5.1, -3.1), (5.1, 5.1), UP + H + 0.2, 2.2, True, M + "roof_slate", brick),
    ] + back_extension(brick, plaster))
    garden = obj("Garden", children=[
        walls("Fence", 0, [
            wall((-9, -8), (9, -8), [dr(9.6, 1.2, 1.0)]),
            wall((9, -8), (9, 9)), wall((9, 9), (-9, 9)), wall((-9, 9), (-9, -8))],
              M + "fence_wood", M + "fence_wood", None, 1.0, 0.08),
        slabs("Lawn", M + "lawn", M + "lawn", [((-9, -9), (9, 9), 0.03, 0.03)]),
        slabs("Paving", M + "paving", M + "paving", [((-1.5, -9), (0.1, -3), 0.06, 0.06),
                                                     ((-3, 5), (1.3, 7), 0.06, 0.06)]),
        obj("Hedge", (-6.5, 0.6, -7.4), scale=[4.5, 1.2, 0.8], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=[M + "hedge"], isStatic=True), comp("BoxCollider")]),
        obj("Hedge2", (6.5, 0.6, -7.4), scale=[4.5, 1.2, 0.8], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=[M + "hedge"], isStatic=True), comp("BoxCollider")]),
    ])
    doors = [door("Gate", (0.0, 0, -8), 0, yaw, gate=True), door("FrontDoor", (-1.35, G, -3), 0, yaw),
             door("BackDoor", (0.3, G, 5), 180, yaw)]
    rooms = obj("Rooms", children=[
        room("Hall", (side, -3), (1.4, 5), G, [furn("Plant", "Plant", (-1.25, G, 4.55))]),
        room("LivingRoom", (-5, -3), (side, 5), G, [
            furn("Sofa", "Sofa", (-4.45, G, 1.0), -90), furn("TvUnit", "TvUnit", (-1.95, G, 2.4), 90),
            furn("CoffeeTable", "CoffeeTable", (-3.1, G, 1.0), 90), furn("Rug", "Rug", (-3.1, G, 1.0), 90),
            furn("Armchair", "Armchair", (-3.8, G, -2.1), 180 - 30), furn("FloorLamp", "FloorLamp", (-4.5, G, -2.5)),
            furn("Bookshelf", "Bookshelf", (-2.0, G, 4.73), 0), furn("Plant", "Plant", (-4.5, G, 4.4))]),
        room("Kitchen", (1.4, -3), (5, 2.4), G, [
            furn("KitchenRun", "KitchenRun", (4.6, G, -0.2), 90), furn("Fridge", "Fridge", (4.58, G, 1.8), 90),
            furn("DiningTable", "Table", (2.8, G, -0.6), 90),
            furn("Chair", "Chair1", (2.05, G, -1.0), -90), furn("Chair", "Chair2", (2.05, G, -0.2), -90),
            furn("Chair", "Chair3", (3.55, G, -1.0), 90)]),
        room("Wc", (1.4, 2.4), (5, 5), G, [
            furn("Toilet", "Toilet", (4.0, G, 4.6)), furn("Basin", "Basin", (2.6, G, 4.65)),
            furn("Bath", "Bath", (4.5, G, 3.4), 90)]),
        room("Bedroom", (-5, -3), (side, 5), UP, [
            furn("Bed", "Bed", (-3.3, UP, 3.8)), furn("Bedside", "Bedside", (-4.5, UP, 4.6)),
            furn("Bedside", "Bedside2", (-2.1, UP, 4.6)), furn("Wardrobe", "Wardrobe", (-4.6, UP, -1.0), -90),
            furn("Rug", "Rug", (-3.3, UP, 1.6))]),
        room("Landing", (side, -3), (1.4, 5), UP, []),
        room("Study", (1.4, -3), (5, 5), UP, [
            furn("Desk", "Desk", (3.2, UP, -2.6), 180), furn("Chair", "DeskChair", (3.2, UP, -1.95)),
            furn("Bookshelf", "Bookshelf", (4.73, UP, 1.5), 90), furn("Bookshelf", "Bookshelf2", (4.73, UP, 2.5), 90),
            furn("Armchair", "Armchair", (2.4, UP, 0.8), 160)]),
        portal("FrontDoorPortal", (-0.75, G + 1.05, -3), DOOR_W, DOOR_H, True),
        portal("LivingWindowPortal", (-3.4, G + 1.55, -3), 1.6, 1.3, True),
        portal("KitchenWindowPortal", (3.2, G + 1.55, -3), 1.6, 1.3, True),
        portal("LivingDoorPortal", (side, G + 1.05, 1.0), DOOR_W, DOOR_H, False),
        portal("KitchenDoorPortal", (1.4, G + 1.05, -2.4), 1.0, DOOR_H, False),
        portal("WcDoorPortal", (2.3, G + 1.05, 2.4), 1.0, DOOR_H, True),
        portal("BackDoorPortal", (-0.3, G + 1.05, 5), DOOR_W, DOOR_H, True),
        portal("StairWell", (0.7, UP - 0.1, (well[0][1] + well[1][1]) / 2), 1.2, well[1][1] - well[0][1], True, [90, 0, 0]),
        portal("BedroomDoorPortal", (side, UP + 1.05, 1.0), 1.4, DOOR_H, False),
        portal("StudyDoorPortal", (1.4, UP + 1.05, 4.3), 1.1, DOOR_H, False),
        portal("BedroomWindowPortal", (-3.4, UP + 1.55, -3), 1.4, 1.3, True),
        portal("StudyWindowPortal", (3.2, UP + 1.55, -3), 1.4, 1.3, True),
        portal("StudyRoofDoorPortal", (3.2, UP + 1.05, 5), BALCONY_W, DOOR_H, True)])
    interior = obj("Interior", active=False, children=[
        lamp("HallLight", (-0.7, G + 2.3, 0.5), 1.0, 5), lamp("LivingLight", (-3.3, G + 2.3, 1.0)),
        lamp("KitchenLight", (3.2, G + 2.3, -0.3), 1.1, 5), lamp("WcLight", (3.2, G + 2.3, 3.7), 0.8, 4),
        lamp("BedroomLight", (-3.3, UP + 2.3, 1.5), 0.7, 5), lamp("StudyLight", (3.2, UP + 2.3, 1.0), 1.0, 5)])
    guard_at = [-2.3, UP + 0.05, 2.2]
    job = obj("Job", active=False, components=[comp(
        "OnEnableLevel", Enemy=ref("ElmCourt/Job/Guard"), Tv=ref("ElmCourt/Job/Tv"),
        GoldVasel=ref("ElmCourt/Job/GoldVase"), PickItems=ref("ElmCourt/Job/Loot"),
        Dummy=ref("ElmCourt/Job/SleepingGuard"), AI=True, pos2=guard_at, rot2=[0, -90, 0])], children=[
        # No key this time: the doors stay locked and the way in is the study's roof door, by the
        # ladder from the side of the house (or the box, to stand on while looking round).
        trigger("Entry", (3.2, UP + 1, 4.3), (1.4, 2, 0.8),
                comp("OffTarget", HouseBoundry=ref("ElmCourt/Boundary"), PickItems=ref("ElmCourt/Job/Loot"))),
        inst("prefabs/game/Ladder", "Ladder", (6.2, 0.03, 7.6), 90),
        inst("prefabs/game/CarryBox", "Box", (7.2, 0.5, 1.5)),
        # Coming up the stair sets off the sleeper's wake timer.
        trigger("Landing", (-0.7, UP + 1, 0.5), (1.6, 2, 3.0),
                comp("PlayerTrigger", onEnter=[{"target": ref("ElmCourt/Job"), "method": "OnEnableLevel.TurnOnAI"}])),
        trigger("Exit", (0.5, 1, -7.2), (1.8, 2, 1.2), comp("ShowAlert", House=ref("ElmCourt")), False, marker()),
        pickup("tv", "Tv", (-1.95, G + 0.5, 2.4), 90),
        gold_vase("GoldVase", (-2.0, G + 1.89, 4.73)),
        inst("prefabs/house/SleepingGuard", "SleepingGuard", (-3.3, UP + 0.7, 2.0), 180, [
            {"component": "DummyPlayerHealth", "fields": {"level": ref("ElmCourt/Job")}}]),
        inst("prefabs/npc/Guard", "Guard", guard_at, -90),
        obj("Loot", active=False, children=[
            dict(pickup("painting", "Painting", (side + 0.15, G + 1.2, -0.6), -90), components=[
                comp("ShippingTask", ShippingTarget=ref("ElmCourt/Job/DeliveryPoint"))]),
            pickup("silver", "Silver", (2.8, G + 0.75, -0.6)),
            # Spare rounds: a gun is bought with one magazine, and the jobs are where more turn up.
            pickup("pistol_ammo", "PistolAmmo", (2.8, G + 0.75, -0.25)),
            pickup("jewellery", "Jewellery", (-4.5, UP + 0.5, 4.6)),
            pickup("cash", "Cash", (3.0, UP + 0.75, -2.6))]),
        obj("DeliveryPoint", (0.5, 0, -42), active=False, children=marker(2.4)),
    ])
    root = obj("ElmCourt", components=[comp("HouseManager", MainDoor=[ref("ElmCourt/Gate")],
                                            HouseDoor=[ref("ElmCourt/FrontDoor"), ref("ElmCourt/BackDoor")],
                                            HouseInterior=ref("ElmCourt/Interior"))],
               children=[shell, garden] + doors + [rooms, interior, job,
                                                   obj("Boundary", active=False, children=boundary((-9, -9), (9, 9)))])
    write("ElmCourt", """7 Elm Court, the two-storey house of the third job: hall and stair, living room, kitchen and
WC below; the bedroom, where a guard sleeps until he is hurt or his timer runs out, and a study
above, whose glazed door opens onto the flat roof of a store built on at the back. Written by
tools/houses/make_house_prefabs.py; placed at (0, 0, 26) with yaw 0, its front onto High Street.
The doors stay locked for the job: the ladder by the side of the house, stood against the store,
is the way in, through the study.
The painting is shipped: its delivery point sits 42 m south, at the home's shipping bin.""", root)


def harbour_road():
    """The detached villa: one storey, 14 m x 9 m, in a fenced garden with a gate, a terrace behind."""
    yaw = -90
    render, plaster = M + "render_cream", M + "plaster_white"
    shell = obj("Building", children=[
        walls("Walls", G, [
            wall((-7, -4), (7, -4), [win(2.5, 2.0), dr(7.0), win(11.5, 1.6)]),
            wall((7, -4), (7, 5), [win(2.5, 1.4), win(7.0, 1.4)]),
            wall((7, 5), (-7, 5), [win(2.0, 1.6), win(6.5, 1.4), dr(11.5)]),
            wall((-7, 5), (-7, -4), [win(2.5, 1.4), win(6.0, 1.4)]),
            wall((-2, -4), (-2, 5), [dr(2.5), dr(7.0, 1.6)], interior=True),
            wall((2, -4), (2, 1), [dr(2.5)], interior=True),
            wall((-2, 1), (7, 1), [dr(2.0)], interior=True),
            wall((2.5, 1), (2.5, 5), [dr(1.2, 1.0)], interior=True)], render, plaster, height=TO_SLAB),
        slabs("Floors", M + "wood_floor", M + "plaster_ceiling", [
            ((-7, -4), (-2, 5), G, 0.15), ((-2, -4), (7, 1), G, 0.15), ((2.5, 1), (7, 5), G, 0.15),
            ((-7, -4), (7, 5), G + H + 0.2, 0.2)]),
        slabs("Tiles", M + "tiles", M + "plaster_ceiling", [((-2, 1), (2.5, 5), G, 0.15)]),
        roof("Roof", (-7.1, -4.1), (7.1, 5.1), G + H + 0.2, 2.4, True, M + "roof_red", render, overhang=0.5),
    ])
    hedges = [obj("Hedge%d" % i, (x, 0.8, z), scale=sc, components=[
        comp("MeshRenderer", mesh="builtin/Box", materials=[M + "hedge"], isStatic=True), comp("BoxCollider")])
        for i, (x, z, sc) in enumerate([(-12.2, 0, [1.2, 1.6, 24]), (12.2, 0, [1.2, 1.6, 24]),
                                         (-7.5, 12.2, [9, 1.6, 1.2]), (7.5, 12.2, [9, 1.6, 1.2])])]
    garden = obj("Garden", children=[
        walls("Fence", 0, [
            wall((-13, -12), (13, -12), [dr(13.0, 1.2, 1.1)]),
            wall((13, -12), (13, 13)), wall((13, 13), (-13, 13)), wall((-13, 13), (-13, -12))],
              M + "fence_wood", M + "fence_wood", None, 1.1, 0.08),
        slabs("Lawn", M + "lawn", M + "lawn", [((-13, -13), (13, 13), 0.03, 0.03)]),
        slabs("Paving", M + "paving", M + "paving", [((-0.8, -13), (0.8, -4), 0.06, 0.06),
                                                     ((-7, 5), (-1, 8.5), 0.06, 0.06)]),
        furn("DiningTable", "TerraceTable", (-4.0, 0.06, 7.0)),
        furn("Chair", "TerraceChair1", (-4.5, 0.06, 6.35), 180), furn("Chair", "TerraceChair2", (-3.5, 0.06, 7.65)),
        furn("Plant", "Plant1", (-1.5, 0.06, 8.0)), furn("Plant", "Plant2", (-6.5, 0.06, 8.0)),
    ] + hedges)
    doors = [door("Gate", (-0.6, 0, -12), 0, yaw, gate=True), door("FrontDoor", (-0.6, G, -4), 0, yaw),
             door("TerraceDoor", (-3.9, G, 5), 180, yaw)]
    rooms = obj("Rooms", children=[
        room("Hall", (-2, -4), (2, 1), G, [furn("Plant", "Plant", (1.5, G, -3.5)), furn("Rug", "Rug", (0, G, -1.5), 90)]),
        room("LivingRoom", (-7, -4), (-2, 5), G, [
            furn("Sofa", "Sofa", (-4.5, G, 1.2)), furn("Armchair", "Armchair", (-6.2, G, -0.6), -90),
            furn("TvUnit", "TvUnit", (-4.5, G, -3.68), 180), furn("CoffeeTable", "CoffeeTable", (-4.5, G, -0.8)),
            furn("Rug", "Rug", (-4.5, G, -0.8)), furn("FloorLamp", "FloorLamp", (-6.5, G, 1.5)),
            furn("Bookshelf", "Bookshelf", (-2.33, G, 3.5), 90), furn("Plant", "Plant", (-6.5, G, 4.4))]),
        room("Study", (2, -4), (7, 1), G, [
            furn("Desk", "Desk", (4.5, G, 0.6)), furn("Chair", "DeskChair", (4.5, G, -0.05), 180),
            furn("Bookshelf", "Bookshelf", (6.73, G, -2.0), 90), furn("Bookshelf", "Bookshelf2", (6.73, G, -3.0), 90),
            furn("Armchair", "Armchair", (2.8, G, -3.2), 140)]),
        room("Kitchen", (-2, 1), (2.5, 5), G, [
            furn("KitchenRun", "KitchenRun", (0.5, G, 4.6)), furn("Fridge", "Fridge", (-1.4, G, 4.58)),
            furn("DiningTable", "Table", (0.3, G, 2.6)),
            furn("Chair", "Chair1", (-0.1, G, 2.0)), furn("Chair", "Chair2", (0.7, G, 2.0)),
            furn("Chair", "Chair3", (0.3, G, 3.25), 180)]),
        room("Bedroom", (2.5, 1), (7, 5), G, [
            furn("Bed", "Bed", (5.0, G, 3.8)), furn("Bedside", "Bedside", (3.8, G, 4.6)),
            furn("Bedside", "Bedside2", (6.2, G, 4.6)), furn("Wardrobe", "Wardrobe", (6.6, G, 2.0), 90)]),
        portal("FrontDoorPortal", (0, G + 1.05, -4), DOOR_W, DOOR_H, True),
        portal("LivingWindowPortal", (-4.5, G + 1.55, -4), 2.0, 1.3, True),
        portal("StudyWindowPortal", (4.5, G + 1.55, -4), 1.6, 1.3, True),
        portal("LivingDoorPortal", (-2, G + 1.05, -1.5), DOOR_W, DOOR_H, False),
        portal("LivingArchPortal", (-2, G + 1.05, 3.0), 1.6, DOOR_H, False),
        portal("StudyDoorPortal", (2, G + 1.05, -1.5), DOOR_W, DOOR_H, False),
        portal("KitchenDoorPortal", (0, G + 1.05, 1), DOOR_W, DOOR_H, True),
        portal("BedroomDoorPortal", (2.5, G + 1.05, 2.2), 1.0, DOOR_H, False),
        portal("TerraceDoorPortal", (-4.5, G + 1.05, 5), DOOR_W, DOOR_H, True),
        portal("KitchenWindowPortal", (0.5, G + 1.55, 5), 1.4, 1.3, True),
        portal("BedroomWindowPortal", (5.0, G + 1.55, 5), 1.6, 1.3, True)])
    interior = obj("Interior", active=False, children=[
        lamp("HallLight", (0, G + 2.3, -1.5), 1.0, 5), lamp("LivingLight", (-4.5, G + 2.3, 0.5), 1.4, 7),
        lamp("StudyLight", (4.5, G + 2.3, -1.5), 1.1, 5.5), lamp("KitchenLight", (0.3, G + 2.3, 3.0), 1.1, 5),
        lamp("BedroomLight", (4.8, G + 2.3, 3.0), 0.9, 5)])
    job = obj("Job", active=False, components=[comp(
        "OnEnableLevel", Tv=ref("HarbourRoad/Job/Tv"), GoldVasel=ref("HarbourRoad/Job/GoldVase"),
        PickItems=ref("HarbourRoad/Job/Loot"))], children=[
        spare_key("HarbourRoad", (2.2, 0.03, -12.5)),
        trigger("Entry", (0, G + 1, -3.2), (1.4, 2, 0.8),
                comp("OffTarget", HouseBoundry=ref("HarbourRoad/Boundary"), PickItems=ref("HarbourRoad/Job/Loot"))),
        # The weapon tutorial in the hall: the scene points it at the shop's hints.
        trigger("WeaponTutorial", (0, G + 1, -2.2), (1.6, 2, 0.8), comp("WeaponTutorail", PlayerPosition=ref(
            "HarbourRoad/Job/TutorialSpot")), children=[obj("Mark", [0, -0.98, 0], scale=[1.2, 0.01, 1.2], components=[
                comp("MeshRenderer", mesh="builtin/Cylinder", materials=[M + "exit_marker"], castShadows=False)])]),
        obj("TutorialSpot", (0, G, -2.2)),
        trigger("Exit", (0, 1, -11.2), (1.8, 2, 1.2), comp("ShowAlert", House=ref("HarbourRoad")), False, marker()),
        pickup("tv", "Tv", (-4.5, G + 0.5, -3.68)),
        gold_vase("GoldVase", (-2.33, G + 1.89, 3.5)),
        obj("Loot", active=False, children=[
            pickup("laptop", "Laptop", (4.5, G + 0.75, 0.6), 180),
            pickup("jewellery", "Jewellery", (3.8, G + 0.5, 4.6)),
            pickup("painting", "Painting", (-6.85, G + 1.3, -0.6), 90),
            # On the desk: a bookshelf's collider is its whole bulk, so nothing on its shelves is reached.
            pickup("clock", "Clock", (5.0, G + 0.75, 0.7), 180),
            pickup("crossbow_bolts", "CrossbowBolts", (4.5, G + 0.75, 0.95))])])
    # The second job here: a man with a gun in the study, awake, put back at his post on every
    # acceptance; a crate in the bedroom that only a crowbar (or a bat) opens, the silver inside;
    # the bedroom's painting shipped from home. The key safe by the gate again.
    gunman_at = [4.6, G + 0.05, -2.0]
    job2 = obj("Job2", active=False, components=[comp(
        "OnEnableLevel", Enemy=ref("HarbourRoad/Job2/Gunman"), Target=ref("HarbourRoad/Job2/Crate"),
        PickItems=ref("HarbourRoad/Job2/Loot"), pos2=gunman_at, rot2=[0, -90, 0])], children=[
        spare_key("HarbourRoad", (2.2, 0.03, -12.5)),
        trigger("Entry", (0, G + 1, -3.2), (1.4, 2, 0.8),
                comp("OffTarget", HouseBoundry=ref("HarbourRoad/Boundary"), PickItems=ref("HarbourRoad/Job2/Loot"))),
        trigger("Exit", (0, 1, -11.2), (1.8, 2, 1.2), comp("ShowAlert", House=ref("HarbourRoad")), False, marker()),
        inst("prefabs/npc/Guard", "Gunman", gunman_at, -90, [
            {"component": "NpcAgent", "fields": {"attackKind": "Shot", "attackRange": 9, "damage": 7,
                                                 "attackCooldown": 1.4, "viewRange": 12}},
            {"component": "NpcFigure", "fields": {"bodyColor": [0.12, 0.12, 0.14, 1]}}]),
        crate("HarbourRoad/Job2/Crate", (3.4, G, 1.9)),
        obj("Loot", active=False, children=[
            pickup("silver", "Silver", (3.4, G + 0.05, 1.9)),
            pickup("revolver_ammo", "RevolverAmmo", (3.4, G + 0.05, 2.6)),
            pickup("shotgun_shells", "ShotgunShells", (3.1, G + 0.05, 2.6)),
            dict(pickup("painting", "Painting", (6.85, G + 1.4, 3.2), -90), components=[
                comp("ShippingTask", ShippingTarget=ref("HarbourRoad/Job2/DeliveryPoint"))])]),
        # At the home's shipping bin, 52 m east and 51 m south of the villa.
        obj("DeliveryPoint", (-51, 0, -52.5), active=False, children=marker(2.4)),
    ])
    root = obj("HarbourRoad", components=[comp("HouseManager", MainDoor=[ref("HarbourRoad/Gate")],
                                               HouseDoor=[ref("HarbourRoad/FrontDoor"), ref("HarbourRoad/TerraceDoor")],
                                               HouseInterior=ref("HarbourRoad/Interior"))],
               children=[shell, garden] + doors + [rooms, interior, job, job2,
                                                   obj("Boundary", active=False, children=boundary((-13, -13), (13, 13)))])
    write("HarbourRoad", """205 Harbour Road, the detached villa of the second job: hall, living room, study, kitchen
and bedroom under a hip roof, in a garden with a fence, hedges, a gate and a terrace. Written by
tools/houses/make_house_prefabs.py; placed at (-52, 0, 35) with yaw -90, its front onto Harbour
Road. The spare key in the safe on the gate post opens the house while the job runs.
Job2 is the second job here: an armed man in the study, a crate to open with a crowbar in the
bedroom with the silver inside, and the bedroom's painting to ship from home.""", root)


def bungalow():
    """The bungalow with a garage: kitchen and living room on one side of a hall, bathroom, utility
    and bedroom on the other, the garage built on beside; a low front wall, fences round the back.
    A night job: its few lights are dim and the living room and garage are dark."""
    yaw = 90
    brick, plaster, render = M + "brick", M + "plaster_white", M + "render_cream"
    shell = obj("Building", children=[
        walls("Walls", G, [
            wall((-9, -3.5), (3, -3.5), [win(2.75, 1.6), dr(6.5), win(9.75, 0.8, 0.9, 1.3)]),
            wall((3, -3.5), (3, 4.5), [dr(4.0, 0.9)]),
            # The patio door's glass is a pane that breaks (PatioPane): the job's way in.
            wall((3, 4.5), (-9, 4.5), [win(1.0, 1.2), dr(7.7, 1.6)]),
            wall((-9, 4.5), (-9, -3.5), [win(2.0, 1.4), win(6.0, 1.0)]),
            wall((-3.5, -3.5), (-3.5, 4.5), [dr(2.0, 1.0), dr(6.0, 1.0)], interior=True),
            wall((-1.5, -3.5), (-1.5, 4.5), [dr(1.5, 0.9), dr(4.0, 0.9), dr(6.5, 0.9)], interior=True),
            wall((-9, 0.5), (-3.5, 0.5), interior=True),
            wall((-1.5, -0.5), (3, -0.5), interior=True),
            wall((-1.5, 1.5), (3, 1.5), interior=True)], brick, plaster, height=TO_SLAB),
        walls("GarageWalls", 0, [
            wall((3, -3.5), (8, -3.5), [dr(2.5, 2.4)]),
            wall((8, -3.5), (8, 3.5)),
            wall((8, 3.5), (3, 3.5), [dr(2.0)])], render, render, None, 2.5),
        slabs("Floors", M + "wood_floor", M + "plaster_ceiling", [
            ((-9, 0.5), (-3.5, 4.5), G, 0.15), ((-3.5, -3.5), (-1.5, 4.5), G, 0.15), ((-1.5, 1.5), (3, 4.5), G, 0.15),
            ((-9, -3.5), (3, 4.5), G + H + 0.2, 0.2)]),
        slabs("Tiles", M + "tiles", M + "plaster_ceiling", [((-9, -3.5), (-3.5, 0.5), G, 0.15),
                                                            ((-1.5, -3.5), (3, 1.5), G, 0.15)]),
        slabs("GarageFloor", M + "paving", M + "paving", [((3, -3.5), (8, 3.5), 0.06, 0.06)]),
        slabs("GarageRoof", M + "roof_slate", M + "plaster_ceiling", [((3, -3.6), (8.15, 3.65), 2.62, 0.12)]),
        roof("Roof", (-9.1, -3.6), (3.1, 4.6), G + H + 0.2, 2.0, True, M + "roof_red", brick, overhang=0.45),
        # The up-and-over door of the garage, shut.
        obj("GarageDoor", (5.5, 1.05, -3.5), scale=[2.4, 2.1, 0.06], components=[
            comp("MeshRenderer", mesh="builtin/Box", materials=[M + "trim_white"], tint=[0.78, 0.8, 0.82, 1],
                 isStatic=True), comp("BoxCollider")]),
    ] + [obj("GarageDoorRib%d" % i, (5.5, y, -3.54), scale=[2.36, 0.05, 0.03], components=[
        comp("MeshRenderer", mesh="builtin/Box", materials=[M + "trim_white"], tint=[0.66, 0.68, 0.7, 1],
             isStatic=True, castShadows=False)]) for i, y in enumerate((0.55, 1.05, 1.55))])
    garden = obj("Garden", children=[
        walls("FrontWall", 0, [wall((-11, -7), (11, -7), [dr(8.5, 1.2, 0.6), dr(16.5, 5.0, 0.6)])],
              brick, brick, None, 0.6, 0.25),
        walls("Fence", 0, [wall((11, -7), (11, 7)), wall((11, 7), (-11, 7)), wall((-11, 7), (-11, -7))],
              M + "fence_wood", M + "fence_wood", None, 1.8, 0.08),
        slabs("Lawn", M + "lawn", M + "lawn", [((-11, -7), (11, 7), 0.03, 0.03)]),
        slabs("Paving", M + "paving", M + "paving", [((-3.1, -7.5), (-1.9, -3.5), 0.06, 0.06),
                                                     ((3, -7.5), (8, -3.5), 0.06, 0.06),
                                                     ((-8, 4.5), (-3.6, 6.5), 0.06, 0.06)]),
        furn("Plant", "PatioPlant", (-7.6, 0.06, 5.9)), furn("Plant", "FrontPlant", (-1.4, 0.03, -4.0)),
    ])
    pane = inst("prefabs/world/BreakableWindow", "PatioPane", (-4.7, G + 1.05, 4.5))
    pane["scale"] = r3([1.6 / 1.2, DOOR_H / 1.2, 1])
    doors = [door("FrontDoor", (-3.1, G, -3.5), 0, yaw), door("GarageSideDoor", (6.6, 0.06, 3.5), 180, yaw), pane]
    rooms = obj("Rooms", children=[
        room("Kitchen", (-9, -3.5), (-3.5, 0.5), G, [
            furn("KitchenRun", "KitchenRun", (-8.67, G, -1.5), -90), furn("Fridge", "Fridge", (-8.67, G, 0.05), -90),
            furn("DiningTable", "Table", (-5.8, G, -1.6)),
            furn("Chair", "Chair1", (-6.2, G, -2.3), 180), furn("Chair", "Chair2", (-5.4, G, -2.3), 180),
            furn("Chair", "Chair3", (-5.8, G, -0.9))]),
        room("LivingRoom", (-9, 0.5), (-3.5, 4.5), G, [
            furn("TvUnit", "TvUnit", (-6.8, G, 0.74), 180), furn("Sofa", "Sofa", (-6.8, G, 3.3)),
            furn("CoffeeTable", "CoffeeTable", (-6.8, G, 2.0)), furn("Rug", "Rug", (-6.8, G, 2.0)),
            furn("FloorLamp", "FloorLamp", (-8.5, G, 4.0)), furn("Bookshelf", "Bookshelf", (-8.8, G, 1.2), -90)]),
        room("Hall", (-3.5, -3.5), (-1.5, 4.5), G, [furn("Plant", "Plant", (-2.0, G, 4.05))]),
        room("Bathroom", (-1.5, -3.5), (3, -0.5), G, [
            furn("Bath", "Bath", (2.58, G, -2.0)), furn("Toilet", "Toilet", (0.4, G, -0.82)),
            furn("Basin", "Basin", (-0.6, G, -3.25), 180)]),
        room("Utility", (-1.5, -0.5), (3, 1.5), G, [
            furn("Fridge", "Freezer", (-0.7, G, 1.17)), furn("Bookshelf", "Shelves", (0.6, G, 1.3))]),
        room("Bedroom", (-1.5, 1.5), (3, 4.5), G, [
            furn("Bed", "Bed", (1.1, G, 3.35)), furn("Bedside", "Bedside", (-0.5, G, 4.2)),
            furn("Wardrobe", "Wardrobe", (2.68, G, 2.3), 90)]),
        room("Garage", (3, -3.5), (8, 3.5), 0.06, [
            furn("Workbench", "Workbench", (7.68, 0.06, 0.9), 90), furn("Bookshelf", "Shelves", (7.8, 0.06, -1.6), 90)]),
        portal("FrontDoorPortal", (-2.5, G + 1.05, -3.5), DOOR_W, DOOR_H, True),
        portal("KitchenWindowPortal", (-6.25, G + 1.55, -3.5), 1.6, 1.3, True),
        portal("BathroomWindowPortal", (0.75, G + 1.75, -3.5), 0.8, 0.9, True),
        portal("KitchenSideWindowPortal", (-9, G + 1.55, -2.5), 1.0, 1.3, False),
        portal("LivingWindowPortal", (-9, G + 1.55, 2.5), 1.4, 1.3, False),
        portal("PatioPortal", (-4.7, G + 1.05, 4.5), 1.6, DOOR_H, True),
        portal("BedroomWindowPortal", (2.0, G + 1.55, 4.5), 1.2, 1.3, True),
        portal("KitchenDoorPortal", (-3.5, G + 1.05, -1.5), 1.0, DOOR_H, False),
        portal("LivingDoorPortal", (-3.5, G + 1.05, 2.5), 1.0, DOOR_H, False),
        portal("BathroomDoorPortal", (-1.5, G + 1.05, -2.0), 0.9, DOOR_H, False),
        portal("UtilityDoorPortal", (-1.5, G + 1.05, 0.5), 0.9, DOOR_H, False),
        portal("BedroomDoorPortal", (-1.5, G + 1.05, 3.0), 0.9, DOOR_H, False),
        portal("GarageDoorPortal", (3, G + 1.05, 0.5), 0.9, DOOR_H, False),
        portal("GarageSideDoorPortal", (6.0, 0.06 + 1.05, 3.5), DOOR_W, DOOR_H, True)])
    # A night job: the hall light left on, the cooker hood's and a bedside lamp; the rest is dark.
    interior = obj("Interior", active=False, children=[
        lamp("HallLight", (-2.5, G + 2.3, 0.5), 0.45, 4.5), lamp("HoodLight", (-8.45, G + 1.55, -1.5), 0.4, 3),
        lamp("BedsideLamp", (-0.5, G + 0.9, 4.2), 0.3, 3)])
    exit_at = (0, 1, -6.35)
    exit_marker = [dict(o, position=r3([o["position"][0] - 2.5] + o["position"][1:])) for o in marker()]
    job = obj("Job", active=False, components=[comp(
        "OnEnableLevel", Tv=ref("Bungalow/Job/Tv"), Window=ref("Bungalow/PatioPane"),
        PickItems=ref("Bungalow/Job/Loot"))], children=[
        trigger("Entry", (-4.7, G + 1, 3.75), (1.6, 2, 0.8),
                comp("OffTarget", HouseBoundry=ref("Bungalow/Boundary"), PickItems=ref("Bungalow/Job/Loot"))),
        # The whole front of the lot: out by the path or the drive. Its marker is at the path.
        trigger("Exit", exit_at, (22, 2, 1.0), comp("ShowAlert", House=ref("Bungalow")), False, exit_marker),
        # The break task: the scene binds its DestroyEvent to the job list.
        inst("prefabs/world/BreakableTV", "Tv", (-6.8, G + 0.5, 0.74)),  # its screen faces +z
        # The hazard: the fuel drum by the bench where the cash box is.
        fuel_drum((7.6, 0.06, 2.4)),
        obj("Loot", active=False, children=[
            pickup("watch", "Watch", (-0.5, G + 0.5, 4.2)),
            pickup("cash", "Cash", (7.6, 0.06 + 0.9, 0.9), 90),
            pickup("pistol_ammo", "PistolAmmo", (7.6, 0.06 + 0.9, 0.45), 90),
            pickup("shotgun_shells", "ShotgunShells", (7.6, 0.06 + 0.9, 1.3), 90),
            pickup("speaker", "Speaker", (-7.4, G + 0.5, 0.74), 180)])])
    root = obj("Bungalow", components=[comp("HouseManager", MainDoor=[ref("Bungalow/GarageSideDoor")],
                                            HouseDoor=[ref("Bungalow/FrontDoor")],
                                            HouseInterior=ref("Bungalow/Interior"))],
               children=[shell, garden] + doors + [rooms, interior, job,
                                                   obj("Boundary", active=False, children=boundary((-11, -7), (11, 7)))])
    write("Bungalow", """9 Harbour Road, the bungalow of the night job: kitchen and living room on one side of the
hall, bathroom, utility and bedroom on the other, a garage built on beside, a patio behind.
Written by tools/houses/make_house_prefabs.py; placed at (-17, 0, 29) with yaw 90, its front onto
Harbour Road. Its doors stay locked for the job: the patio door's pane (PatioPane, shown whole on
each acceptance) is broken to get in. The TV is the break task, the fuel drum in the garage the
hazard beside the cash box.""", root)


def main():
    os.makedirs(OUT, exist_ok=True)
    mill_lane()
    harbour_road()
    elm_court()
    bungalow()


if __name__ == "__main__":
    main()

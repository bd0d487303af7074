"""Writes the bare hands: two fists in a guard (assets/models/equipment/UnarmedArms.gltf), their
clips and their controller (assets/anim/equipment). The arms rest out of sight until raised.
Rerunnable and deterministic; shares the arm geometry and the writers of make_equipment.py."""
import json

from make_equipment import ANIM, MODELS, Node, Paths, Writer, arm_node, clip, curve, pos_keys

# Camera-space guard: elbows low and wide, fists up in front of the chin.
RIGHT = ((0.24, -0.4, 0.12), (0.13, -0.13, 0.4), (-0.4, 1, 0))
LEFT = ((-0.26, -0.42, 0.16), (-0.12, -0.15, 0.42), (0.4, 1, 0))
HIDDEN = (0.0, -0.55, -0.1)  # the whole rig below the view


def fists():
    return Node("Rig", children=[arm_node(1, *RIGHT, fist=True), arm_node(-1, *LEFT, fist=True)])


def punch(name, arm, rest, side):
    z = (0, 0, 0)
    # Out to full reach at 0.2 s, where the hit lands, and back to the guard.
    return clip(name, 0.5, [
        curve(arm, "localPosition", pos_keys(rest, [(0, z), (0.08, (0.02 * side, -0.02, -0.04)),
                                                   (0.2, (-0.1 * side, 0.05, 0.3)), (0.5, z)])),
        curve(arm, "localEulerAngles", [(0, z), (0.08, (8, 0, 0)), (0.2, (-25, -12 * side, 0)), (0.5, z)])],
        events=[(0.2, "Hit")])


def clips(p):
    z = (0, 0, 0)
    return {
        "Hidden": clip("UnarmedHidden", 0.1, [
            curve("Rig", "localPosition", [(0, HIDDEN), (0.1, HIDDEN)]),
            curve("Rig", "localEulerAngles", [(0, (40, 0, 0)), (0.1, (40, 0, 0))])]),
        "Guard": clip("UnarmedGuard", 2.4, [
            curve("Rig", "localPosition", [(0, z), (1.2, (0, -0.01, 0.004)), (2.4, z)]),
            curve("Rig", "localEulerAngles", [(0, z), (1.2, (0.8, 0.5, 0)), (2.4, z)])], loop=True),
        "Jab": punch("UnarmedJab", p.r, p.rpos, 1),
        "Cross": punch("UnarmedCross", p.l, p.lpos, -1),
    }


def controller(c):
    ref = lambda key: "anim/equipment/" + c[key]["fields"]["name"]
    visible = lambda mode: [{"parameter": "Arms Are Visible", "mode": mode}]
    parameters = [
        {"name": "Equip", "type": "Trigger"}, {"name": "Unequip", "type": "Trigger"},
        {"name": "Equip Speed", "type": "Float", "defaultFloat": 1},
        {"name": "Unequip Speed", "type": "Float", "defaultFloat": 1},
        {"name": "Idle Index", "type": "Int", "defaultInt": 1},
        {"name": "Swing", "type": "Trigger"}, {"name": "Swing Speed", "type": "Float", "defaultFloat": 1},
        {"name": "Swing Index", "type": "Float"},
        {"name": "Arms Are Visible", "type": "Bool"}, {"name": "Hide", "type": "Trigger"},
        {"name": "Run Speed", "type": "Float", "defaultFloat": 1}, {"name": "Running", "type": "Bool"},
        {"name": "Airborne", "type": "Bool"}, {"name": "Jumping", "type": "Bool"}, {"name": "Falling", "type": "Trigger"},
    ]
    states = [
        {"name": "Hidden", "clip": ref("Hidden"), "transitions": [
            {"destination": "Guard", "duration": 0.2, "conditions": visible("If")}]},
        {"name": "Guard", "clip": ref("Guard"), "transitions": [
            {"destination": "Hidden", "duration": 0.3, "conditions": visible("IfNot")}]},
        {"name": "Punch", "speedParameter": "Swing Speed", "blendParameter": "Swing Index",
         "blend": [{"clip": ref("Jab"), "threshold": 0}, {"clip": ref("Cross"), "threshold": 1}],
         "transitions": [{"destination": "Guard", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]},
    ]
    any_state = [
        {"destination": "Punch", "duration": 0.03, "canTransitionToSelf": True,
         "conditions": [{"parameter": "Swing", "mode": "If"}]},
        {"destination": "Hidden", "duration": 0.3, "conditions": [{"parameter": "Hide", "mode": "If"}]},
    ]
    return {"type": "AnimatorController", "fields": {
        "name": "Unarmed", "parameters": parameters,
        "layers": [{"name": "Base", "defaultState": "Hidden", "weight": 1, "states": states, "anyState": any_state}]}}


def main():
    model = fists()
    Writer("Unarmed").write(model, MODELS / "UnarmedArms.gltf")
    c = clips(Paths("Unarmed", model))
    for record in c.values():
        (ANIM / (record["fields"]["name"] + ".json")).write_text(json.dumps(record, indent=1) + "\n")
    (ANIM / "Unarmed.json").write_text(json.dumps(controller(c), indent=1) + "\n")


if __name__ == "__main__":
    main()

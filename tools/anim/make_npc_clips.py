#!/usr/bin/env python3
"""Writes the clips and the controller of the agents' humanoid figure (assets/anim/npc), keyed on
the joints NpcFigure builds: Figure/Hips, Hips/Torso, Torso/Head, Torso/ArmLeft, Torso/ArmRight,
Hips/LegLeft, Hips/LegRight. Angles are Euler degrees (pitch, yaw, roll); a positive pitch swings a
hanging limb backwards and leans the torso forwards. Lengths are those of a 1.8 m figure, whose
legs are 0.9 m from hip to sole. Rerunnable and deterministic."""
import json
import math
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets/anim/npc"

LEG = 0.9        # hip to sole, metres
HIP_HEIGHT = 0.9
KEYS_PER_CYCLE = 16

HIPS = "Figure/Hips"
TORSO = HIPS + "/Torso"
HEAD = TORSO + "/Head"
ARM_LEFT = TORSO + "/ArmLeft"
ARM_RIGHT = TORSO + "/ArmRight"
LEG_LEFT = HIPS + "/LegLeft"
LEG_RIGHT = HIPS + "/LegRight"


def rounded(values):
    return [round(v, 4) + 0.0 for v in values]


def curve(path, prop, keys, interpolation="Smooth"):
    return {"path": path, "property": prop, "interpolation": interpolation,
            "keys": [{"time": round(t, 4), "value": rounded(v)} for t, v in keys]}


def cyclic(path, prop, length, pose):
    """Keys of a looping motion: pose(phase) at even steps of the phase 0..2pi, the last the first."""
    keys = []
    for i in range(KEYS_PER_CYCLE + 1):
        phase = 2 * math.pi * i / KEYS_PER_CYCLE
        keys.append((length * i / KEYS_PER_CYCLE, pose(phase)))
    return curve(path, prop, keys)


def gait(length, leg_swing, arm_swing, lean, twist, hip_drop):
    """A walking or running cycle. At phase 0 the left leg is forward and the right arm with it.
    `hip_drop` is how far the hips sink when the legs are furthest apart (a walk: as far as stiff
    legs need to keep both soles on the ground; a run: less, so the feet leave it)."""
    def leg(sign):
        return lambda p: [sign * -leg_swing * math.cos(p), 0, 0]

    def arm(sign):
        return lambda p: [sign * arm_swing * math.cos(p), 0, 0]

    def hips(p):
        spread = abs(math.cos(p))
        return [0, HIP_HEIGHT - hip_drop * spread * spread, 0]

    # The shoulders turn with the forward arm; the head turns back so the gaze stays ahead.
    def torso(p):
        return [lean + 1.5 * math.cos(2 * p), -twist * math.cos(p), 0]

    def head(p):
        return [-lean * 0.5, twist * math.cos(p), 0]

    return {"length": round(length, 4), "loop": True, "curves": [
        cyclic(HIPS, "localPosition", length, hips),
        cyclic(TORSO, "localEulerAngles", length, torso),
        cyclic(HEAD, "localEulerAngles", length, head),
        cyclic(LEG_LEFT, "localEulerAngles", length, leg(1)),
        cyclic(LEG_RIGHT, "localEulerAngles", length, leg(-1)),
        cyclic(ARM_LEFT, "localEulerAngles", length, arm(1)),
        cyclic(ARM_RIGHT, "localEulerAngles", length, arm(-1)),
    ]}


def walk():
    # 1.6 m/s: two steps of 0.7 m a cycle, which legs of 0.9 m make by swinging 23 degrees each way.
    swing = math.degrees(math.asin(0.7 / (2 * LEG)))
    drop = LEG * (1 - math.cos(math.radians(swing)))
    return gait(1.4 / 1.6, swing, 0.7 * swing, 3, 5, drop)


def run():
    # 4 m/s: two strides of 1.3 m a cycle, with a flight between them.
    return gait(2.6 / 4.0, 40, 45, 9, 9, 0.09)


def idle():
    """Standing: slow breathing, the arms a little away from the body, the weight shifting. Every
    motion is a cosine of the phase, so the smooth keys meet flat where the loop closes."""
    length = 3.0
    return {"length": length, "loop": True, "curves": [
        cyclic(HIPS, "localPosition", length,
               lambda p: [0.008 * math.cos(p), HIP_HEIGHT - 0.004 * (1 - math.cos(2 * p)), 0]),
        cyclic(TORSO, "localEulerAngles", length, lambda p: [1 + 1.2 * math.cos(2 * p), 0, -0.8 * math.cos(p)]),
        cyclic(HEAD, "localEulerAngles", length,
               lambda p: [-1 - 1.2 * math.cos(2 * p), 2.5 * math.cos(p), 0.8 * math.cos(p)]),
        cyclic(ARM_LEFT, "localEulerAngles", length, lambda p: [2 * math.cos(2 * p), 0, -5 - math.cos(2 * p)]),
        cyclic(ARM_RIGHT, "localEulerAngles", length, lambda p: [2 * math.cos(2 * p), 0, 5 + math.cos(2 * p)]),
        curve(LEG_LEFT, "localEulerAngles", [(0, [0, 0, -1.5])]),
        curve(LEG_RIGHT, "localEulerAngles", [(0, [0, 0, 1.5])]),
    ]}


def attack():
    """A blow with the right arm: drawn back and up, brought down in front, back to the side. The
    upper body only, so that the legs go on with whatever they were doing."""
    return {"length": 0.55, "loop": False, "curves": [
        curve(ARM_RIGHT, "localEulerAngles", [
            (0, [0, 0, 0]), (0.18, [-155, 0, 12]), (0.3, [-60, 0, 4]), (0.38, [-25, 0, 0]), (0.55, [0, 0, 0])]),
        curve(ARM_LEFT, "localEulerAngles", [
            (0, [0, 0, 0]), (0.18, [-25, 0, -8]), (0.3, [15, 0, -4]), (0.55, [0, 0, 0])]),
        curve(TORSO, "localEulerAngles", [
            (0, [0, 0, 0]), (0.18, [-6, 18, 0]), (0.3, [14, -14, 0]), (0.38, [12, -10, 0]), (0.55, [0, 0, 0])]),
        curve(HEAD, "localEulerAngles", [
            (0, [0, 0, 0]), (0.18, [4, -14, 0]), (0.3, [-8, 10, 0]), (0.55, [0, 0, 0])]),
    ]}


def hit():
    """Struck: the upper body is thrown back, the head snaps, the arms come up, and it recovers."""
    return {"length": 0.4, "loop": False, "curves": [
        curve(TORSO, "localEulerAngles", [(0, [0, 0, 0]), (0.07, [-16, 6, 3]), (0.4, [0, 0, 0])]),
        curve(HEAD, "localEulerAngles", [(0, [0, 0, 0]), (0.06, [-18, -6, 0]), (0.4, [0, 0, 0])]),
        curve(ARM_LEFT, "localEulerAngles", [(0, [0, 0, 0]), (0.08, [-35, 0, -20]), (0.4, [0, 0, 0])]),
        curve(ARM_RIGHT, "localEulerAngles", [(0, [0, 0, 0]), (0.08, [-30, 0, 18]), (0.4, [0, 0, 0])]),
    ]}


def no_action():
    """The actions layer between blows: it keys nothing, so the locomotion below shows through."""
    return {"length": 1.0, "loop": True, "curves": []}


def controller():
    def trigger(name, state, fade, to_self):
        return {"destination": state, "duration": fade, "canTransitionToSelf": to_self,
                "conditions": [{"parameter": name, "mode": "If"}]}

    def back(exit_time, fade):
        return {"destination": "NoAction", "hasExitTime": True, "exitTime": exit_time, "duration": fade}

    return {
        "parameters": [{"name": "Speed", "type": "Float"},
                       {"name": "Attack", "type": "Trigger"},
                       {"name": "Hit", "type": "Trigger"}],
        "layers": [
            {"name": "Locomotion", "defaultState": "Locomotion", "states": [
                # Metres per second of a 1.8 m figure; the figure divides a bigger one's speed by its scale.
                {"name": "Locomotion", "blendParameter": "Speed", "blend": [
                    {"clip": "anim/npc/Idle", "threshold": 0},
                    {"clip": "anim/npc/Walk", "threshold": 1.6},
                    {"clip": "anim/npc/Run", "threshold": 4.0}]}],
             "anyState": []},
            {"name": "Actions", "weight": 1, "defaultState": "NoAction", "states": [
                {"name": "NoAction", "clip": "anim/npc/NoAction"},
                {"name": "Attack", "clip": "anim/npc/Attack", "transitions": [back(0.85, 0.1)]},
                {"name": "Hit", "clip": "anim/npc/Hit", "transitions": [back(0.8, 0.1)]}],
             # A hit cuts into a blow; blows come further apart than a blow lasts.
             "anyState": [trigger("Hit", "Hit", 0.04, True), trigger("Attack", "Attack", 0.06, False)]},
        ]}


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def write(name, kind, fields, comment):
    """One line per curve, per parameter and per state, so that a change reads in a diff."""
    lines = ["// " + comment + " Written by tools/anim/make_npc_clips.py.",
             '{"type": "%s", "fields": {' % kind]
    members = []
    for key, value in fields.items():
        if isinstance(value, list) and value:
            items = [item for item in value]
            if key == "layers":
                body = []
                for layer in items:
                    head = {k: v for k, v in layer.items() if k not in ("states", "anyState")}
                    text = "  " + compact(head)[:-1] + ', "states": [\n'
                    text += ",\n".join("    " + compact(state) for state in layer["states"]) + "],\n"
                    text += '   "anyState": ' + compact(layer["anyState"]) + "}"
                    body.append(text)
                members.append('"%s": [\n%s]' % (key, ",\n".join(body)))
            else:
                members.append('"%s": [\n%s]' % (key, ",\n".join("  " + compact(item) for item in items)))
        else:
            members.append('"%s": %s' % (key, compact(value)))
    lines.append(",\n".join(members) + "}}")
    (OUT / (name + ".json")).write_text("\n".join(lines) + "\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("Idle", "AnimationClip", idle(), "The figure standing.")
    write("Walk", "AnimationClip", walk(), "The figure walking at 1.6 m/s.")
    write("Run", "AnimationClip", run(), "The figure running at 4 m/s.")
    write("Attack", "AnimationClip", attack(), "A blow of the right arm.")
    write("Hit", "AnimationClip", hit(), "The flinch of a figure that is hit.")
    write("NoAction", "AnimationClip", no_action(), "Nothing over the locomotion.")
    write("Figure", "AnimatorController", controller(),
          "The agents' figure: locomotion by speed, blows and flinches over it.")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/audio/ (mono, 22.05 kHz, 16-bit WAV).

    tools/sounds/make_sounds.py [--out DIR] [--only NAME ...]

Each sound is built from layers the way a foley artist would record it: a transient, a body and
a tail, with pitch movement and noise shaped by filters. Seeds are fixed, so the files come out
the same on every run."""

import argparse
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from synth import (RATE, ad, add, additive, bandpass, biquad, brown_noise, count, envelope,  # noqa: E402
                   exp_decay, fade, fit, formants, grains, highpass, loopable, lowpass, mix, modal,
                   mul, noise, note, osc, pluck, reverb, scale, silence, soft_clip, sweep, write_wav)

SOUNDS = {}


def sound(path, peak=0.85, variants=1, loop=False):
    """Registers a maker: fn(rng, variant) -> samples, written to path (with _N for variants)."""
    def register(fn):
        for v in range(1, variants + 1):
            name = path if variants == 1 else f"{path}_{v}"
            SOUNDS[name] = (fn, v, peak, loop)
        return fn
    return register


def seeded(name):
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


# ---- shared layers ---------------------------------------------------------------------------

def thump(seconds, start_hz, end_hz, tau):
    return mul(osc(seconds, sweep(start_hz, end_hz)), exp_decay(seconds, tau, 0.001))


def burst(rng, seconds, tau, low=None, high=None, q=0.707):
    x = mul(noise(seconds, rng), exp_decay(seconds, tau, 0.0005))
    if high:
        x = highpass(x, high, q)
    if low:
        x = lowpass(x, low, q)
    return x


def swish(rng, seconds, start_hz, peak_hz, end_hz, q=1.2, peak_at=0.5):
    """Air moved past something: band-passed noise whose centre rises and falls with the speed."""
    def centre(t):
        if t < peak_at:
            return start_hz * (peak_hz / start_hz) ** (t / peak_at)
        return peak_hz * (end_hz / peak_hz) ** ((t - peak_at) / (1 - peak_at))
    env = envelope(seconds, [(0, 0), (seconds * peak_at, 1), (seconds, 0)])
    env = [e * e for e in env]
    return mul(bandpass(noise(seconds, rng), centre, q), env)


def cloth(rng, seconds, humps=2):
    points = [(0, 0)]
    for h in range(humps):
        t0 = seconds * h / humps
        points += [(t0 + seconds * 0.3 / humps, rng.uniform(0.6, 1.0)), (t0 + seconds / humps, 0.05)]
    points[-1] = (seconds, 0)
    x = bandpass(noise(seconds, rng), lambda t: 1800 + 1400 * math.sin(t * 7), 0.9)
    x = add(x, highpass(grains(seconds, rng, 220, 0.002, (2500, 6000)), 2000), 0.25)
    return mul(x, envelope(seconds, points))


def wood_modes(rng, base, tau=0.06):
    return [(base * r * rng.uniform(0.97, 1.03), a, tau * d) for r, a, d in
            ((1.0, 1.0, 1.0), (2.32, 0.55, 0.7), (4.25, 0.3, 0.45), (6.9, 0.15, 0.3))]


def metal_modes(rng, base, tau=0.4):
    return [(base * r * rng.uniform(0.99, 1.01), a, tau * d) for r, a, d in
            ((1.0, 0.7, 1.0), (2.76, 1.0, 0.85), (5.40, 0.6, 0.7), (8.93, 0.4, 0.5), (13.3, 0.25, 0.35))]


def glass_modes(rng, base, tau=0.25):
    return [(base * r * rng.uniform(0.98, 1.02), a, tau * d) for r, a, d in
            ((1.0, 1.0, 1.0), (2.32, 0.7, 0.8), (4.1, 0.5, 0.5), (6.3, 0.3, 0.3))]


def bell(seconds, hz, tau, brightness=1.0):
    """FM bell: carrier and a 3.5x modulator whose depth falls with the ring."""
    n = count(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        depth = brightness * 2.2 * math.exp(-t / (tau * 0.4))
        out.append(math.sin(2 * math.pi * hz * t + depth * math.sin(2 * math.pi * hz * 3.5 * t)) *
                   math.exp(-t / tau))
    return fade(out, 0.002, 0.01)


def brass(seconds, hz, rng, attack=0.04, release=0.3, bright=3000):
    """Saw stack with a filter that opens on the attack: a soft horn."""
    tones = [osc(seconds, hz * d, "saw", rng.random(), vibrato=(5.0, 0.003)) for d in (0.997, 1.0, 1.004)]
    x = mix(*[(t, 0.33) for t in tones])
    x = lowpass(x, lambda t: 400 + bright * min(1.0, t * seconds / (attack * 3)), 0.9)
    return mul(x, envelope(seconds, [(0, 0), (attack, 1), (seconds - release, 0.75), (seconds, 0)]))


def voice(seconds, rng, f0, vowels, breath=0.15, creak=0.0, level=None):
    """A glottal pulse train (with jitter) through moving formants.
    f0: function of t; vowels: [(t, (F1, F2, F3))] morphed linearly."""
    n = count(seconds)
    src = []
    phase = 0.0
    for i in range(n):
        t = i / n
        hz = f0(t) * (1 + rng.uniform(-0.02, 0.02))
        if creak and t > 1 - creak and rng.random() < 0.002:
            phase += rng.uniform(0.2, 0.5)  # vocal fry: irregular pulses at the end of the breath
        phase += hz / RATE
        p = phase % 1.0
        src.append((1 - p) ** 3 * 2 - 0.5)  # glottal pulse: a sharp closing edge, rich in harmonics
    src = add(src, noise(seconds, rng), breath)

    def formant(k):
        def f(t):
            for (t0, a), (t1, b) in zip(vowels, vowels[1:]):
                if t0 <= t <= t1:
                    u = (t - t0) / (t1 - t0) if t1 > t0 else 0
                    return a[k] + (b[k] - a[k]) * u
            return vowels[-1][1][k] if t > vowels[-1][0] else vowels[0][1][k]
        return f
    out = add(bandpass(src, formant(0), 6.0), bandpass(src, formant(1), 8.0), 0.5)
    out = add(out, bandpass(src, formant(2), 10.0), 0.25)
    out = lowpass(out, 3800)
    if level:
        out = mul(out, level)
    return out


VOWEL_UH = (640, 1190, 2390)
VOWEL_AH = (750, 1150, 2450)
VOWEL_EH = (530, 1840, 2480)
VOWEL_OH = (500, 900, 2400)
VOWEL_HH = (900, 1600, 2600)


# ---- interface -------------------------------------------------------------------------------

@sound("ui/button_click", peak=0.7)
def button_click(rng, v):
    press = add(burst(rng, 0.03, 0.002, high=1500), mul(osc(0.03, sweep(2400, 1700)), exp_decay(0.03, 0.006)), 0.6)
    release = scale(add(burst(rng, 0.02, 0.0015, high=2500), mul(osc(0.02, 2900), exp_decay(0.02, 0.004)), 0.4), 0.45)
    return mix((press, 1.0), (release, 1.0, 0.045))


@sound("ui/tick", peak=0.7)
def tick(rng, v):
    hz = note("E6")
    marimba = modal(0.35, [(hz, 1.0, 0.12), (hz * 3.93, 0.3, 0.03), (hz * 9.1, 0.1, 0.01)], rng)
    mallet = burst(rng, 0.01, 0.0015, high=3000)
    second = modal(0.4, [(note("B6"), 0.7, 0.14), (note("B6") * 3.93, 0.2, 0.03)], rng)
    return reverb(mix((marimba, 1.0), (mallet, 0.3), (second, 0.8, 0.07)), 0.4, 0.6, wet=0.15)


@sound("ui/cash", peak=0.75)
def cash(rng, v):
    out = silence(0.7)
    t = 0.0
    for k in range(9):
        base = rng.uniform(2300, 3600)
        coin = modal(0.35, [(base, 1.0, 0.09), (base * 1.48, 0.6, 0.07), (base * 2.09, 0.4, 0.05),
                            (base * 2.71, 0.25, 0.04)], rng)
        coin = add(coin, burst(rng, 0.01, 0.001, high=4000), 0.3)
        out = add(out, coin, 0.9 ** k, t)
        t += rng.uniform(0.03, 0.07)
    register = mul(bell(0.6, note("A6"), 0.2, 0.6), envelope(0.6, [(0, 1), (0.6, 1)]))
    return reverb(add(out, register, 0.35, 0.05), 0.5, 0.7, wet=0.2)


@sound("ui/xp", peak=0.7)
def xp(rng, v):
    out = silence(0.9)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        hz = note(name)
        sparkle = mul(add(osc(0.5, hz), osc(0.5, hz * 1.003), 0.7), exp_decay(0.5, 0.14))
        sparkle = add(sparkle, mul(osc(0.5, hz * 3), exp_decay(0.5, 0.05)), 0.25)
        out = add(out, sparkle, 0.8 + 0.07 * k, 0.055 * k)
    shimmer = mul(highpass(noise(0.6, rng), 6000), envelope(0.6, [(0, 0), (0.2, 0.08), (0.6, 0)]))
    return reverb(add(out, shimmer), 0.7, 0.8, wet=0.25)


@sound("ui/notification", peak=0.7)
def notification(rng, v):
    first = bell(0.9, note("G5"), 0.35, 0.8)
    second = bell(1.0, note("D6"), 0.45, 0.8)
    return reverb(mix((first, 0.8), (second, 1.0, 0.16)), 0.8, 0.8, wet=0.22)


@sound("ui/alert", peak=0.75)
def alert(rng, v):
    def beep(hz, seconds):
        tone = mix((osc(seconds, hz, "saw"), 0.6), (osc(seconds, hz * 1.5, "square"), 0.25))
        tone = lowpass(tone, 2600, 1.4)
        return mul(tone, envelope(seconds, [(0, 0), (0.008, 1), (seconds - 0.03, 0.85), (seconds, 0)]))
    out = mix((beep(note("A5"), 0.14), 1.0), (beep(note("E5"), 0.2), 1.0, 0.17),
              (beep(note("A5"), 0.14), 0.8, 0.45), (beep(note("E5"), 0.22), 0.8, 0.62))
    return reverb(out, 0.4, 0.6, wet=0.15)


@sound("ui/level_up", peak=0.8)
def level_up(rng, v):
    out = silence(2.0)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        out = add(out, brass(0.35, note(name), rng, attack=0.02, release=0.15), 0.5, 0.09 * k)
    chord = silence(1.6)
    for name in ("C5", "E5", "G5", "C6"):
        chord = add(chord, brass(1.6, note(name), rng, attack=0.05, release=1.0, bright=4000), 0.3)
    out = add(out, chord, 1.0, 0.38)
    sparkle = silence(1.2)
    for k in range(10):
        sparkle = add(sparkle, bell(0.4, note("C7") * rng.choice((1, 1.25, 1.5, 2)), 0.12, 0.5), 0.15, 0.1 * k)
    out = add(out, sparkle, 1.0, 0.4)
    return reverb(out, 1.4, 1.1, wet=0.25)


@sound("ui/mission_complete", peak=0.85)
def mission_complete(rng, v):
    out = silence(3.0)
    for k, (name, length) in enumerate((("G4", 0.16), ("C5", 0.16), ("E5", 0.16), ("G5", 0.3))):
        out = add(out, brass(length + 0.1, note(name), rng, attack=0.015, release=0.08), 0.55, 0.15 * k)
    chord = silence(2.2)
    for name in ("C4", "G4", "C5", "E5", "G5", "C6"):
        chord = add(chord, brass(2.2, note(name), rng, attack=0.06, release=1.4, bright=4500), 0.22)
    out = add(out, chord, 1.0, 0.62)
    timpani = mix((thump(1.0, 110, 82, 0.35), 0.9), (burst(rng, 0.2, 0.03, low=600), 0.3))
    out = add(out, timpani, 0.7, 0.62)
    cymbal = mul(highpass(noise(2.0, rng), 5000), exp_decay(2.0, 0.6, 0.005))
    out = add(out, cymbal, 0.12, 0.62)
    return reverb(out, 1.8, 1.2, wet=0.25)


@sound("ui/level_failed", peak=0.8)
def level_failed(rng, v):
    out = silence(2.6)
    steps = (("E4", 0.3), ("D#4", 0.3), ("D4", 0.3), ("C#4", 1.2))
    t = 0.0
    for name, length in steps:
        hz = note(name)
        bend = sweep(hz, hz * (0.94 if length > 1 else 0.99))
        tone = mix((osc(length, bend, "saw", vibrato=(5.5, 0.012 if length > 1 else 0.004)), 0.5),
                   (osc(length, lambda u, f=bend: f(u) * 0.5, "saw"), 0.3))
        tone = lowpass(tone, lambda u: 1800 - 900 * u, 1.2)
        tone = mul(tone, envelope(length, [(0, 0), (0.03, 1), (length - 0.08, 0.8), (length, 0)]))
        out = add(out, tone, 0.8, t)
        t += length + 0.02
    drone = mul(lowpass(osc(2.4, note("C#2"), "saw"), 300), envelope(2.4, [(0, 0), (0.5, 0.4), (2.4, 0)]))
    return reverb(add(out, drone, 0.6), 1.2, 1.0, wet=0.25)


def creak(rng, seconds, low, high):
    """A hinge under load: a stick-slip pulse train whose rate wanders, through body resonances."""
    n = count(seconds)
    pulses = [0.0] * n
    phase = 0.0
    wander = lowpass(noise(seconds, rng), 6)
    wander = [w / (max(abs(x) for x in wander) or 1) for w in wander]
    for i in range(n):
        t = i / n
        hz = low + (high - low) * (0.5 + 0.5 * math.sin(math.pi * t * 1.3)) + 40 * wander[i]
        phase += max(hz, 20) / RATE
        if phase >= 1:
            phase -= 1
            pulses[i] = rng.uniform(0.6, 1.0)
    body = formants(pulses, [(650, 8, 1.0), (1250, 10, 0.7), (2300, 12, 0.4)])
    return mul(body, envelope(seconds, [(0, 0), (0.08, 1), (seconds * 0.7, 0.8), (seconds, 0)]))


@sound("ui/door_wood", peak=0.85)
def door_wood(rng, v):
    handle = modal(0.15, metal_modes(rng, 900, 0.05), rng)
    squeak = creak(rng, 0.75, 70, 190)
    knock = modal(0.4, wood_modes(rng, 120, 0.08), rng, strike=burst(rng, 0.05, 0.01, low=1500))
    knock = add(knock, thump(0.3, 95, 60, 0.06), 0.8)
    out = mix((handle, 0.3), (squeak, 0.55, 0.1), (knock, 1.0, 0.86))
    return reverb(out, 0.6, 0.9, wet=0.2)


@sound("ui/door_metal", peak=0.85)
def door_metal(rng, v):
    latch = mix((modal(0.3, metal_modes(rng, 1200, 0.08), rng), 0.6), (burst(rng, 0.02, 0.003, high=2000), 0.5))
    hinge = mul(bandpass(osc(0.8, lambda t: 1400 + 300 * math.sin(t * 9) + 200 * t, "saw"), 1500, 6),
                envelope(0.8, [(0, 0), (0.1, 0.5), (0.6, 0.35), (0.8, 0)]))
    slam = mix((thump(0.5, 80, 50, 0.09), 1.0), (burst(rng, 0.1, 0.015, low=1200), 0.6),
               (modal(1.2, metal_modes(rng, 180, 0.5), rng), 0.5))
    out = mix((latch, 0.7), (hinge, 0.25, 0.12), (slam, 1.0, 0.9))
    return reverb(out, 0.9, 1.0, wet=0.25)


@sound("ui/pick_item", peak=0.65)
def pick_item(rng, v):
    grab = cloth(rng, 0.12, 1)
    blip = mul(osc(0.09, sweep(620, 980)), envelope(0.09, [(0, 0), (0.01, 1), (0.09, 0)]))
    blip = add(blip, mul(osc(0.09, sweep(1240, 1960)), exp_decay(0.09, 0.02)), 0.2)
    return mix((grab, 0.6), (blip, 0.7, 0.03))


@sound("ui/item_drop", peak=0.75)
def item_drop(rng, v):
    body = mix((thump(0.3, 130, 70, 0.05), 1.0), (burst(rng, 0.08, 0.012, low=900), 0.6))
    rattle = modal(0.2, wood_modes(rng, 320, 0.03), rng)
    bounce = scale(mix((thump(0.2, 140, 80, 0.03), 1.0), (burst(rng, 0.04, 0.006, low=1200), 0.4)), 0.35)
    return reverb(mix((body, 1.0), (rattle, 0.3, 0.005), (bounce, 1.0, 0.13)), 0.3, 0.6, wet=0.12)


# ---- music -----------------------------------------------------------------------------------

@sound("music/gameplay", peak=0.6, loop=True)
def gameplay(rng, v):
    """A slow, uneasy night theme: a drone on A, a pad walking Am - F - Dm - E, and a sparse pluck."""
    bar = 3.0
    chords = (("A2", "C4", "E4", "A4"), ("F2", "C4", "F4", "A4"), ("D2", "D4", "F4", "A4"),
              ("E2", "B3", "E4", "G#4"))
    total = bar * len(chords) + 1.0
    drone = mix((osc(total, note("A1"), "saw"), 0.5), (osc(total, note("E2") * 1.002, "saw"), 0.35))
    drone = lowpass(drone, lambda t: 260 + 120 * math.sin(t * 2 * math.pi * 2), 1.1)
    out = scale(drone, 0.5)
    for k, chord in enumerate(chords):
        pad = silence(bar + 1.0)
        for name in chord:
            hz = note(name)
            voices = [osc(bar + 1.0, hz * d, "saw", rng.random()) for d in (0.996, 1.0, 1.005)]
            pad = add(pad, mix(*[(x, 0.2) for x in voices]))
        pad = lowpass(pad, lambda t: 500 + 900 * math.sin(math.pi * min(t * 1.2, 1.0)), 0.8)
        pad = mul(pad, envelope(bar + 1.0, [(0, 0), (0.8, 0.8), (bar, 0.7), (bar + 1.0, 0)]))
        out = add(out, pad, 0.45, k * bar)
        for step, name in enumerate((chord[3], chord[2], chord[1], chord[2])):
            if rng.random() < 0.75:
                p = mul(pluck(1.2, note(name) * 2, rng, 0.994, 0.3), exp_decay(1.2, 0.5))
                out = add(out, lowpass(p, 2500), 0.25, k * bar + step * 0.75 + 0.375)
    out = reverb(out, 2.0, 1.3, wet=0.3, tail=0.0)
    return loopable(fit(out, total), 1.0)


@sound("music/menu", peak=0.5, loop=True)
def menu(rng, v):
    """The title theme: a warmer, slower turn of Am - C - G - Em under a bell melody, so that the
    menu and the town do not share one tune."""
    bar = 3.4
    chords = (("A2", "C4", "E4", "A4"), ("C3", "C4", "E4", "G4"), ("G2", "B3", "D4", "G4"),
              ("E2", "B3", "E4", "G4"))
    melody = ("E5", "C5", "D5", "B4")
    total = bar * len(chords) + 1.0
    out = silence(total)
    for k, chord in enumerate(chords):
        pad = silence(bar + 1.0)
        for name in chord:
            hz = note(name)
            voices = [osc(bar + 1.0, hz * d, "triangle", rng.random()) for d in (0.997, 1.0, 1.004)]
            pad = add(pad, mix(*[(x, 0.22) for x in voices]))
        pad = lowpass(pad, 900, 0.7)
        pad = mul(pad, envelope(bar + 1.0, [(0, 0), (1.2, 0.8), (bar, 0.7), (bar + 1.0, 0)]))
        out = add(out, pad, 0.5, k * bar)
        out = add(out, bell(2.5, note(melody[k]), 0.9, 0.6), 0.18, k * bar + 0.5)
        out = add(out, bell(2.0, note(chord[2]) * 2, 0.7, 0.5), 0.1, k * bar + 2.5)
    out = reverb(out, 2.4, 1.5, wet=0.35, tail=0.0)
    return loopable(fit(out, total), 1.0)


# ---- footsteps -------------------------------------------------------------------------------

def heel_and_toe(rng, heel, toe, gap):
    return mix((heel, 1.0), (toe, rng.uniform(0.35, 0.55), gap * rng.uniform(0.85, 1.15)))


@sound("footsteps/concrete", peak=0.6, variants=4)
def step_concrete(rng, v):
    heel = mix((burst(rng, 0.06, 0.008, low=2500, high=300), 1.0), (thump(0.08, 110, 70, 0.02), 0.6))
    toe = mix((burst(rng, 0.05, 0.01, high=2500), 0.7), (burst(rng, 0.08, 0.03, low=4000, high=1500), 0.25))
    return reverb(heel_and_toe(rng, heel, toe, 0.06), 0.25, 0.5, wet=0.1)


@sound("footsteps/wood", peak=0.6, variants=4)
def step_wood(rng, v):
    strike = burst(rng, 0.03, 0.004, low=3000)
    heel = modal(0.2, wood_modes(rng, rng.uniform(150, 190), 0.05), rng, strike=scale(strike, 0.5))
    heel = add(heel, thump(0.1, 100, 70, 0.03), 0.5)
    toe = modal(0.12, wood_modes(rng, rng.uniform(230, 280), 0.03), rng)
    out = heel_and_toe(rng, heel, toe, 0.07)
    if v % 2 == 0:
        out = add(out, scale(creak(rng, 0.15, 350, 500), 0.15), 1.0, 0.05)
    return reverb(out, 0.3, 0.6, wet=0.12)


@sound("footsteps/grass", peak=0.5, variants=4)
def step_grass(rng, v):
    blades = mul(bandpass(noise(0.22, rng), lambda t: 3500 - 1500 * t, 0.8),
                 envelope(0.22, [(0, 0), (0.02, 1), (0.08, 0.5), (0.22, 0)]))
    crunch = highpass(grains(0.18, rng, 180, 0.002, (2000, 7000)), 1500)
    soil = mul(lowpass(noise(0.1, rng), 300), exp_decay(0.1, 0.02))
    return mix((blades, 0.8), (crunch, 0.35), (soil, 0.6))


@sound("footsteps/gravel", peak=0.55, variants=4)
def step_gravel(rng, v):
    stones = grains(0.25, rng, 420, 0.003, (1200, 5000), density_env=lambda t: 1 - t)
    stones = highpass(stones, 800)
    settle = grains(0.2, rng, 120, 0.002, (3000, 7000), density_env=lambda t: 1 - t)
    body = mix((thump(0.08, 100, 60, 0.02), 0.5), (burst(rng, 0.06, 0.01, low=800), 0.4))
    return mix((stones, 0.7), (body, 1.0), (settle, 0.3, 0.08))


@sound("footsteps/metal", peak=0.6, variants=4)
def step_metal(rng, v):
    strike = burst(rng, 0.02, 0.002, high=1500)
    ring = modal(0.35, metal_modes(rng, rng.uniform(380, 460), 0.12), rng)
    grate = modal(0.25, metal_modes(rng, rng.uniform(900, 1100), 0.05), rng)
    heel = mix((strike, 0.6), (ring, 0.5), (thump(0.08, 120, 80, 0.02), 0.6))
    return reverb(heel_and_toe(rng, heel, add(scale(strike, 0.5), grate, 0.4), 0.06), 0.4, 0.7, wet=0.15)


@sound("footsteps/water", peak=0.55, variants=4)
def step_water(rng, v):
    splash = mul(bandpass(noise(0.3, rng), lambda t: 1200 + 1500 * t, 0.7),
                 envelope(0.3, [(0, 0), (0.015, 1), (0.1, 0.4), (0.3, 0)]))
    out = mix((splash, 0.8), (thump(0.1, 90, 60, 0.03), 0.4))
    for _ in range(5):
        start = rng.uniform(0.02, 0.18)
        hz = rng.uniform(500, 1300)
        bubble = mul(osc(0.04, sweep(hz, hz * 1.8)), exp_decay(0.04, 0.01))
        out = add(out, bubble, rng.uniform(0.15, 0.35), start)
    return out


# ---- the player's body -----------------------------------------------------------------------

@sound("player/landing", peak=0.8, variants=2)
def landing(rng, v):
    impact = mix((thump(0.3, 85, 45, 0.08), 1.0), (burst(rng, 0.12, 0.02, low=600), 0.7),
                 (burst(rng, 0.04, 0.006, low=3000, high=500), 0.4))
    gear = grains(0.15, rng, 60, 0.004, (2000, 4500))
    return mix((impact, 1.0), (cloth(rng, 0.3, 1), 0.35, 0.02), (gear, 0.15, 0.03))


@sound("player/jump", peak=0.6, variants=2)
def jump(rng, v):
    f0 = rng.uniform(120, 140)
    huh = voice(0.22, rng, sweep(f0 * 1.15, f0 * 0.9), [(0, VOWEL_HH), (0.3, VOWEL_UH), (1, VOWEL_UH)], breath=0.6,
                level=envelope(0.22, [(0, 0), (0.03, 1), (0.12, 0.6), (0.22, 0)]))
    return mix((huh, 0.6), (cloth(rng, 0.3, 1), 0.5))


@sound("player/pain", peak=0.8, variants=3)
def pain(rng, v):
    f0 = rng.uniform(150, 185)
    seconds = rng.uniform(0.32, 0.45)
    vowel = (VOWEL_UH, VOWEL_AH, VOWEL_EH)[v - 1]
    grunt = voice(seconds, rng, lambda t: f0 * (1.25 - 0.45 * t), [(0, VOWEL_HH), (0.12, vowel), (1, VOWEL_UH)],
                  breath=0.25, creak=0.3,
                  level=envelope(seconds, [(0, 0), (0.015, 1), (seconds * 0.5, 0.7), (seconds, 0)]))
    return reverb(soft_clip(scale(grunt, 1.5), 1.5), 0.3, 0.6, wet=0.08)


@sound("player/death", peak=0.8)
def death(rng, v):
    seconds = 1.3
    groan = voice(seconds, rng, lambda t: 165 * (1 - 0.5 * t), [(0, VOWEL_HH), (0.08, VOWEL_AH), (0.7, VOWEL_UH),
                                                               (1, VOWEL_OH)],
                  breath=0.3, creak=0.45,
                  level=envelope(seconds, [(0, 0), (0.03, 1), (0.5, 0.8), (seconds, 0)]))
    fall = mix((thump(0.4, 70, 40, 0.1), 0.8), (burst(rng, 0.15, 0.03, low=500), 0.5))
    return reverb(mix((groan, 1.0), (fall, 0.7, 1.0)), 0.6, 0.8, wet=0.1)


@sound("player/breathing_heavy", peak=0.6)
def breathing(rng, v):
    out = silence(3.6)
    t = 0.0
    for k in range(4):
        inhale_s, exhale_s = rng.uniform(0.35, 0.45), rng.uniform(0.45, 0.55)
        inhale = mul(formants(noise(inhale_s, rng), [(1100, 4, 1.0), (2300, 5, 0.6), (3400, 6, 0.3)]),
                     envelope(inhale_s, [(0, 0), (inhale_s * 0.6, 1), (inhale_s, 0)]))
        exhale = voice(exhale_s, rng, sweep(110, 90), [(0, VOWEL_HH), (1, VOWEL_UH)], breath=3.0,
                       level=envelope(exhale_s, [(0, 0), (0.05, 1), (exhale_s, 0)]))
        out = add(out, inhale, 0.45, t)
        out = add(out, exhale, 0.8, t + inhale_s + 0.03)
        t += inhale_s + exhale_s + rng.uniform(0.02, 0.08)
    return out


@sound("player/heartbeat", peak=0.85, loop=True)
def heartbeat(rng, v):
    period = 0.6  # 100 beats a minute: the player is in trouble
    beat = mix((thump(0.2, 60, 38, 0.05), 1.0), (lowpass(burst(rng, 0.05, 0.012), 200), 0.5))
    dub = mix((thump(0.18, 52, 34, 0.04), 0.7), (lowpass(burst(rng, 0.04, 0.01), 180), 0.4))
    out = silence(period * 2)
    for k in range(2):
        out = add(out, beat, 1.0, k * period)
        out = add(out, dub, 1.0, k * period + 0.2)
    return lowpass(fit(out, period * 2), 400)


@sound("player/ear_ringing", peak=0.5)
def ear_ringing(rng, v):
    seconds = 3.5
    tone = mix((osc(seconds, 3800, vibrato=(0.7, 0.004)), 1.0), (osc(seconds, 4130), 0.35),
               (osc(seconds, 2950), 0.15))
    hiss = highpass(noise(seconds, rng), 5000)
    muffle = lowpass(brown_noise(seconds, rng), 200)
    out = mix((tone, 0.8), (hiss, 0.08), (muffle, 0.2))
    return mul(out, envelope(seconds, [(0, 0), (0.08, 1), (0.8, 0.75), (seconds, 0)]))


@sound("player/cloth", peak=0.5, variants=2)
def cloth_move(rng, v):
    return cloth(rng, rng.uniform(0.35, 0.45), 2)


# ---- weapons ---------------------------------------------------------------------------------

def gunshot(rng, crack, boom_tau, boom_low, thump_hz, tail, room):
    n_crack = burst(rng, 0.02, crack, high=1200)
    boom = burst(rng, boom_tau * 6, boom_tau, low=boom_low)
    low = thump(boom_tau * 5, thump_hz, thump_hz * 0.5, boom_tau * 1.5)
    mech = modal(0.08, metal_modes(rng, 1500, 0.02), rng)
    shot = mix((n_crack, 1.0), (boom, 1.2), (low, 1.0), (mech, 0.15, 0.015))
    shot = soft_clip(scale(shot, 2.2), 2.0)
    return reverb(shot, tail, room, damping=0.5, wet=0.3)


@sound("weapons/pistol_shot", peak=0.95, variants=2)
def pistol_shot(rng, v):
    return gunshot(rng, 0.003, 0.018, 1800, 140, 0.7, 0.9)


@sound("weapons/rifle_shot", peak=0.95, variants=2)
def rifle_shot(rng, v):
    shot = gunshot(rng, 0.004, 0.028, 2200, 110, 1.1, 1.2)
    slap = lowpass(shot[:count(0.3)], 1500)
    return add(shot, slap, 0.25, 0.24)  # the first reflection from the houses across the street


@sound("weapons/shotgun_shot", peak=0.95)
def shotgun_shot(rng, v):
    return gunshot(rng, 0.005, 0.045, 1400, 80, 1.3, 1.3)


@sound("weapons/dry_fire", peak=0.6)
def dry_fire(rng, v):
    hammer = modal(0.06, metal_modes(rng, 2200, 0.012), rng)
    trigger = modal(0.05, metal_modes(rng, 3100, 0.008), rng)
    return mix((trigger, 0.5), (burst(rng, 0.01, 0.001, high=3000), 0.6, 0.02), (hammer, 1.0, 0.022))


def mag_out(rng):
    click = mix((modal(0.06, metal_modes(rng, 1900, 0.012), rng), 0.8), (burst(rng, 0.01, 0.001, high=2500), 0.5))
    slide = mul(bandpass(noise(0.16, rng), lambda t: 2500 - 1200 * t, 1.5), envelope(0.16, [(0, 0), (0.03, 1), (0.16, 0)]))
    return mix((click, 1.0), (slide, 0.35, 0.03))


def mag_in(rng):
    slide = mul(bandpass(noise(0.12, rng), lambda t: 1500 + 1200 * t, 1.5), envelope(0.12, [(0, 0), (0.1, 1), (0.12, 0)]))
    seat = mix((modal(0.15, metal_modes(rng, 800, 0.03), rng), 0.8), (thump(0.06, 300, 150, 0.012), 0.7),
               (burst(rng, 0.02, 0.002, high=1500), 0.7))
    return mix((slide, 0.3), (seat, 1.0, 0.11))


def slide_rack(rng, back_hz=1300):
    back = mix((modal(0.1, metal_modes(rng, back_hz, 0.02), rng), 0.7), (burst(rng, 0.015, 0.002, high=2000), 0.5))
    travel = mul(bandpass(noise(0.07, rng), 3500, 2), envelope(0.07, [(0, 0), (0.02, 1), (0.07, 0)]))
    home = mix((modal(0.2, metal_modes(rng, back_hz * 0.8, 0.04), rng), 1.0), (burst(rng, 0.02, 0.002, high=1500), 0.8))
    return mix((back, 0.8), (travel, 0.3, 0.02), (home, 1.0, 0.12))


@sound("weapons/mag_out", peak=0.7)
def sound_mag_out(rng, v):
    return reverb(mag_out(rng), 0.2, 0.4, wet=0.08)


@sound("weapons/mag_in", peak=0.7)
def sound_mag_in(rng, v):
    return reverb(mag_in(rng), 0.2, 0.4, wet=0.08)


@sound("weapons/slide_rack", peak=0.75)
def sound_slide_rack(rng, v):
    return reverb(slide_rack(rng), 0.2, 0.4, wet=0.08)


@sound("weapons/reload_pistol", peak=0.75)
def reload_pistol(rng, v):
    out = mix((mag_out(rng), 1.0), (cloth(rng, 0.3, 1), 0.2, 0.25), (mag_in(rng), 1.0, 0.55),
              (slide_rack(rng), 1.0, 1.0))
    return reverb(out, 0.2, 0.4, wet=0.08)


@sound("weapons/reload_rifle", peak=0.75)
def reload_rifle(rng, v):
    out = mix((mag_out(rng), 1.0), (cloth(rng, 0.4, 2), 0.25, 0.3), (mag_in(rng), 1.0, 0.8),
              (slide_rack(rng, 900), 1.0, 1.35))
    return reverb(out, 0.25, 0.5, wet=0.08)


@sound("weapons/melee_swing", peak=0.7, variants=2)
def melee_swing(rng, v):
    seconds = rng.uniform(0.28, 0.36)
    return add(swish(rng, seconds, 350, rng.uniform(1600, 2200), 500, 1.5, 0.45), cloth(rng, 0.2, 1), 0.2)


@sound("weapons/melee_hit", peak=0.85, variants=2)
def melee_hit(rng, v):
    punch = mix((thump(0.2, 120, 55, 0.04), 1.0), (burst(rng, 0.12, 0.02, low=900), 0.8),
                (burst(rng, 0.03, 0.004, low=4000, high=800), 0.5))
    squelch = mul(bandpass(noise(0.12, rng), lambda t: 700 + 500 * math.sin(t * 20), 3), exp_decay(0.12, 0.03))
    return soft_clip(scale(mix((punch, 1.0), (squelch, 0.4, 0.01)), 1.6), 1.4)


@sound("weapons/bow_twang", peak=0.75)
def bow_twang(rng, v):
    string = mul(pluck(0.6, 98, rng, 0.993, 0.2), exp_decay(0.6, 0.15))
    limb = mix((thump(0.15, 180, 110, 0.03), 0.6), (burst(rng, 0.03, 0.004, low=2500), 0.5))
    return mix((lowpass(string, 2200), 1.0), (limb, 0.8), (swish(rng, 0.25, 800, 2500, 1200, 1.5, 0.2), 0.25, 0.02))


@sound("weapons/bolt_quiver", peak=0.7)
def bolt_quiver(rng, v):
    # The thunk of the head biting in, then the shaft buzzing as it quivers down.
    thunk = mix((thump(0.12, 240, 120, 0.025), 0.8), (burst(rng, 0.02, 0.003, low=3000), 0.5))
    buzz = mul(osc(0.5, sweep(62, 54)), mul(osc(0.5, sweep(14, 9)), exp_decay(0.5, 0.12)))
    return mix((thunk, 1.0), (lowpass(soft_clip(scale(buzz, 2.0), 1.5), 900), 0.45, 0.01))


@sound("weapons/equip", peak=0.6)
def equip(rng, v):
    return mix((cloth(rng, 0.3, 1), 0.5), (modal(0.15, metal_modes(rng, 1100, 0.03), rng), 0.7, 0.22),
               (burst(rng, 0.02, 0.003, high=2000), 0.4, 0.22))


# ---- impacts ---------------------------------------------------------------------------------

@sound("impacts/concrete", peak=0.8, variants=2)
def impact_concrete(rng, v):
    crack = mix((burst(rng, 0.03, 0.003, high=1500), 1.0), (thump(0.08, 200, 120, 0.015), 0.4))
    debris = lowpass(grains(0.35, rng, 180, 0.004, (800, 3500), density_env=lambda t: (1 - t) ** 2), 4000)
    dust = mul(lowpass(noise(0.3, rng), 1200), exp_decay(0.3, 0.08))
    return reverb(mix((crack, 1.0), (debris, 0.45, 0.01), (dust, 0.25)), 0.4, 0.8, wet=0.15)


@sound("impacts/wood", peak=0.8, variants=2)
def impact_wood(rng, v):
    thock = modal(0.25, wood_modes(rng, rng.uniform(260, 340), 0.05), rng, strike=burst(rng, 0.02, 0.002, high=1000))
    splinter = highpass(grains(0.2, rng, 160, 0.003, (2000, 6000), density_env=lambda t: 1 - t), 1500)
    return reverb(mix((thock, 1.0), (splinter, 0.35, 0.01)), 0.35, 0.7, wet=0.12)


@sound("impacts/metal", peak=0.8, variants=2)
def impact_metal(rng, v):
    ping = modal(0.6, metal_modes(rng, rng.uniform(900, 1300), 0.2), rng, strike=burst(rng, 0.01, 0.001, high=2000))
    out = mix((ping, 1.0), (thump(0.05, 400, 250, 0.01), 0.3))
    if v == 2:  # a ricochet whines away
        whine = mul(osc(0.45, sweep(3400, 1400)), envelope(0.45, [(0, 0), (0.03, 1), (0.45, 0)]))
        out = add(out, bandpass(add(whine, noise(0.45, rng), 0.3), lambda t: 3400 - 2000 * t, 4), 0.6, 0.02)
    return reverb(out, 0.6, 0.9, wet=0.15)


@sound("impacts/dirt", peak=0.75, variants=2)
def impact_dirt(rng, v):
    thud = mix((thump(0.12, 120, 70, 0.025), 0.8), (burst(rng, 0.1, 0.015, low=700), 0.8))
    spray = mul(bandpass(noise(0.35, rng), lambda t: 2500 - 1500 * t, 0.7), envelope(0.35, [(0, 0), (0.02, 1), (0.35, 0)]))
    pebbles = lowpass(grains(0.3, rng, 90, 0.003, (1000, 3000), density_env=lambda t: 1 - t), 3000)
    return mix((thud, 1.0), (spray, 0.25, 0.01), (pebbles, 0.3, 0.05))


@sound("impacts/glass", peak=0.8, variants=2)
def impact_glass(rng, v):
    crack = burst(rng, 0.02, 0.002, high=3000)
    out = mix((crack, 0.8), (thump(0.05, 600, 300, 0.008), 0.2))
    t = 0.0
    for _ in range(rng.randint(5, 8)):
        shard = modal(0.3, glass_modes(rng, rng.uniform(2500, 6000), rng.uniform(0.04, 0.12)), rng)
        out = add(out, shard, rng.uniform(0.2, 0.5), t)
        t += rng.uniform(0.01, 0.05)
    return reverb(out, 0.4, 0.7, wet=0.15)


@sound("impacts/flesh", peak=0.8, variants=2)
def impact_flesh(rng, v):
    slap = mix((thump(0.12, 140, 70, 0.025), 1.0), (burst(rng, 0.08, 0.012, low=1200), 0.8))
    wet = mul(bandpass(noise(0.15, rng), lambda t: 900 + 700 * math.sin(t * 25), 4), exp_decay(0.15, 0.04))
    return mix((slap, 1.0), (wet, 0.5, 0.01))


@sound("impacts/water", peak=0.75, variants=2)
def impact_water(rng, v):
    return water_splash(rng, 0.5)


# ---- world -----------------------------------------------------------------------------------

def water_splash(rng, seconds):
    splash = mul(bandpass(noise(seconds, rng), lambda t: 900 + 2500 * t, 0.6),
                 envelope(seconds, [(0, 0), (0.01, 1), (0.12, 0.45), (seconds, 0)]))
    out = mix((splash, 0.8), (thump(0.12, 110, 60, 0.03), 0.5))
    for _ in range(14):
        start = rng.uniform(0.02, seconds * 0.7)
        hz = rng.uniform(450, 1600)
        out = add(out, mul(osc(0.05, sweep(hz, hz * 1.9)), exp_decay(0.05, 0.012)), rng.uniform(0.1, 0.3), start)
    return out


@sound("world/water_splash", peak=0.75)
def world_water_splash(rng, v):
    return reverb(water_splash(rng, 0.8), 0.5, 0.8, wet=0.12)


@sound("world/water_leak_loop", peak=0.55, loop=True)
def water_leak_loop(rng, v):
    seconds = 3.5
    stream = bandpass(noise(seconds, rng), 1800, 0.6)
    wobble = lowpass(noise(seconds, rng), 30)
    top = max(abs(w) for w in wobble) or 1
    stream = [s * (0.6 + 0.4 * w / top) for s, w in zip(stream, wobble)]
    out = scale(stream, 0.5)
    for _ in range(int(seconds * 40)):
        start = rng.uniform(0, seconds - 0.05)
        hz = rng.uniform(350, 1400)
        out = add(out, mul(osc(0.04, sweep(hz, hz * 1.7)), exp_decay(0.04, 0.01)), rng.uniform(0.05, 0.2), start)
    return loopable(fit(out, seconds), 0.5)


@sound("world/fire_loop", peak=0.65, loop=True)
def fire_loop(rng, v):
    seconds = 4.5
    roar = lowpass(brown_noise(seconds, rng, 0.998), 350)
    flutter = lowpass(noise(seconds, rng), 3)
    top = max(abs(f) for f in flutter) or 1
    roar = [r * (0.7 + 0.3 * f / top) for r, f in zip(roar, flutter)]
    crackle = bandpass(grains(seconds, rng, 70, 0.0015, (1500, 6000), amp_jitter=0.9), 3000, 0.7)
    pops = silence(seconds)
    for _ in range(9):
        start = rng.uniform(0, seconds - 0.1)
        pop = mix((burst(rng, 0.05, 0.004, high=600), 1.0), (thump(0.05, 300, 150, 0.01), 0.4))
        pops = add(pops, pop, rng.uniform(0.4, 1.0), start)
    hiss = mul(highpass(noise(seconds, rng), 4000), [0.5 + 0.5 * f / top for f in flutter])
    out = mix((roar, 0.9), (crackle, 0.6), (pops, 0.5), (hiss, 0.05))
    return loopable(fit(out, seconds), 0.5)


@sound("world/glass_break", peak=0.9)
def glass_break(rng, v):
    seconds = 1.6
    crack = mix((burst(rng, 0.04, 0.004, high=2000), 1.0), (thump(0.1, 300, 150, 0.02), 0.4))
    out = scale(crack, 1.0)
    for _ in range(45):
        start = (rng.random() ** 2) * 1.1
        shard = modal(0.4, glass_modes(rng, rng.uniform(2000, 7500), rng.uniform(0.03, 0.15)), rng)
        out = add(out, shard, rng.uniform(0.15, 0.5) * (1 - start / 1.3), start)
    tinkle = highpass(grains(1.2, rng, 90, 0.004, (3000, 8000), density_env=lambda t: (1 - t) ** 1.5), 2500)
    out = add(out, tinkle, 0.3, 0.05)
    return reverb(fit(out, seconds), 0.7, 1.0, wet=0.18)


@sound("world/explosion", peak=0.95)
def explosion(rng, v):
    seconds = 3.2
    blast = mix((burst(rng, 0.05, 0.006, high=800), 1.0), (burst(rng, 0.6, 0.09, low=2500), 1.2))
    boom = mul(osc(1.2, sweep(55, 24)), exp_decay(1.2, 0.35, 0.005))
    rumble = mul(lowpass(brown_noise(seconds, rng, 0.997), 260), envelope(seconds, [(0, 0), (0.04, 1), (0.6, 0.7),
                                                                                   (seconds, 0)]))
    debris = lowpass(grains(2.0, rng, 60, 0.006, (600, 3000), density_env=lambda t: (1 - t) ** 2), 3500)
    out = mix((blast, 1.0), (boom, 1.3), (rumble, 0.9), (debris, 0.3, 0.35))
    out = soft_clip(scale(out, 2.0), 2.5)
    return reverb(fit(out, seconds), 2.0, 1.4, damping=0.6, wet=0.3, tail=0.5)


@sound("world/spawn", peak=0.6)
def spawn(rng, v):
    rise = mul(osc(0.5, sweep(300, 1200), "triangle"), envelope(0.5, [(0, 0), (0.4, 1), (0.5, 0)]))
    air = swish(rng, 0.5, 500, 3000, 2500, 1.2, 0.8)
    return reverb(mix((rise, 0.5), (air, 0.4)), 0.6, 0.8, wet=0.25)


# ---- driver ----------------------------------------------------------------------------------

def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=root / "assets" / "audio")
    parser.add_argument("--only", nargs="*", help="names (or name prefixes) to make")
    args = parser.parse_args()
    total = 0
    for name, (maker, variant, peak, loop) in SOUNDS.items():
        if args.only and not any(name.startswith(o) for o in args.only):
            continue
        path = args.out / f"{name}.wav"
        path.parent.mkdir(parents=True, exist_ok=True)
        samples = maker(seeded(name), variant)
        write_wav(path, samples, peak, loop)
        size = path.stat().st_size
        total += size
        print(f"{name:32s} {len(samples) / RATE:5.2f} s {size // 1024:5d} KiB")
    print(f"total {total / 1024 / 1024:.2f} MiB")


if __name__ == "__main__":
    main()

"""Small synthesis kit for the game's sounds: oscillators with pitch sweeps, noise, envelopes,
biquad filters (optionally swept), modal resonators, plucked strings, a room reverb and WAV output.
Signals are plain lists of floats at RATE samples per second, mono. Standard library only."""

import math
import random
import struct
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


def count(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * count(seconds)


# ---- sources ---------------------------------------------------------------------------------

def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def brown_noise(seconds, rng, leak=0.995):
    out, y = [], 0.0
    for _ in range(count(seconds)):
        y = y * leak + rng.uniform(-1.0, 1.0) * 0.1
        out.append(y)
    return normalize(out, 1.0)


def sweep(start, end, curve="exp"):
    """A frequency that moves from start to end over the sound's length (t in 0..1)."""
    if curve == "exp" and start > 0 and end > 0:
        ratio = end / start
        return lambda t: start * ratio ** t
    return lambda t: start + (end - start) * t


def osc(seconds, freq, shape="sine", phase=0.0, vibrato=(0.0, 0.0)):
    """freq: Hz or a function of t (0..1). vibrato: (rate Hz, depth as a fraction of freq)."""
    n = count(seconds)
    f = freq if callable(freq) else (lambda t, c=freq: c)
    rate, depth = vibrato
    out = []
    for i in range(n):
        t = i / n
        hz = f(t)
        if depth:
            hz *= 1.0 + depth * math.sin(TWO_PI * rate * i / RATE)
        phase += hz / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TWO_PI * p)
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        else:  # triangle
            v = 4.0 * abs(p - 0.5) - 1.0
        out.append(v)
    return out


def additive(seconds, freq, partials, decay_scale=None):
    """Harmonic or inharmonic partials [(ratio, amplitude), ...] of a fundamental."""
    out = silence(seconds)
    for ratio, amp in partials:
        tone = osc(seconds, freq * ratio)
        if decay_scale:
            tone = mul(tone, exp_decay(seconds, decay_scale / max(ratio, 0.5)))
        out = add(out, tone, amp)
    return out


def modal(seconds, modes, rng=None, strike=None):
    """Struck object: a sum of exponentially damped sines [(Hz, amplitude, decay seconds), ...].
    The strike (noise burst) excites the modes a little unevenly, as a real hit does."""
    n = count(seconds)
    out = [0.0] * n
    for hz, amp, tau in modes:
        if hz >= RATE / 2:
            continue
        phase = rng.random() if rng else 0.0
        k = math.exp(-1.0 / (tau * RATE))
        w = TWO_PI * hz / RATE
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i + TWO_PI * phase)
            a *= k
            if a < 1e-5:
                break
    if strike is not None:
        out = add(out, strike)
    return out


def pluck(seconds, hz, rng, damping=0.996, brightness=0.5):
    """Karplus-Strong string."""
    period = max(2, int(RATE / hz))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(count(seconds)):
        v = buf[i % period]
        nxt = buf[(i + 1) % period]
        buf[i % period] = damping * ((1 - brightness) * 0.5 * (v + nxt) + brightness * v)
        out.append(v)
    return out


def grains(seconds, rng, rate, length, band, density_env=None, amp_jitter=0.6):
    """Many tiny filtered clicks (gravel, crackle, debris). rate: grains a second."""
    n = count(seconds)
    out = [0.0] * n
    expected = rate * seconds
    positions = sorted(rng.random() for _ in range(int(expected)))
    lo, hi = band
    for pos in positions:
        if density_env and rng.random() > density_env(pos):
            continue
        start = int(pos * n)
        g_len = count(length * rng.uniform(0.5, 1.5))
        hz = rng.uniform(lo, hi)
        amp = 1.0 - amp_jitter * rng.random()
        k = math.exp(-5.0 / g_len)
        a = amp
        w = TWO_PI * hz / RATE
        ph = rng.random() * TWO_PI
        for i in range(g_len):
            j = start + i
            if j >= n:
                break
            out[j] += a * math.sin(w * i + ph)
            a *= k
    return out


# ---- envelopes -------------------------------------------------------------------------------

def envelope(seconds, points):
    """Piecewise linear through [(time s, level), ...]; the level holds after the last point."""
    n = count(seconds)
    out = []
    j = 0
    for i in range(n):
        t = i / RATE
        while j + 1 < len(points) and points[j + 1][0] <= t:
            j += 1
        if j + 1 >= len(points):
            out.append(points[-1][1])
            continue
        (t0, v0), (t1, v1) = points[j], points[j + 1]
        if t < t0:
            out.append(v0)
            continue
        u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
        out.append(v0 + (v1 - v0) * u)
    return out


def exp_decay(seconds, tau, attack=0.002):
    n = count(seconds)
    a = max(1, count(attack))
    return [(i / a if i < a else 1.0) * math.exp(-(i / RATE) / tau) for i in range(n)]


def ad(seconds, attack, decay_tau):
    return exp_decay(seconds, decay_tau, attack)


# ---- filters ---------------------------------------------------------------------------------

def _biquad_coefficients(kind, hz, q):
    hz = min(max(hz, 10.0), RATE * 0.49)
    w = TWO_PI * hz / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2 * q)
    if kind == "low":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "high":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:  # band, peak gain 1
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, hz, q=0.707):
    """kind: low, high or band. hz: a frequency or a function of t (0..1), updated every 32 samples."""
    n = len(x)
    sweeping = callable(hz)
    b0, b1, b2, a1, a2 = _biquad_coefficients(kind, hz(0) if sweeping else hz, q)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * n
    for i in range(n):
        if sweeping and i % 32 == 0:
            b0, b1, b2, a1, a2 = _biquad_coefficients(kind, hz(i / n), q)
        v = x[i]
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def lowpass(x, hz, q=0.707):
    return biquad(x, "low", hz, q)


def highpass(x, hz, q=0.707):
    return biquad(x, "high", hz, q)


def bandpass(x, hz, q=1.0):
    return biquad(x, "band", hz, q)


def formants(x, bands):
    """Voice tract: parallel band-passes [(Hz, Q, gain), ...]."""
    out = [0.0] * len(x)
    for hz, q, g in bands:
        out = add(out, bandpass(x, hz, q), g)
    return out


# ---- mixing ----------------------------------------------------------------------------------

def add(a, b, gain=1.0, at=0.0):
    """a + gain * b, b starting `at` seconds into a; the result is as long as needed."""
    start = count(at) if at > 0 else 0
    n = max(len(a), start + len(b))
    out = list(a) + [0.0] * (n - len(a))
    for i, v in enumerate(b):
        out[start + i] += gain * v
    return out


def mix(*layers):
    """layers: (signal, gain, at seconds)."""
    out = []
    for layer in layers:
        signal, gain = layer[0], layer[1]
        at = layer[2] if len(layer) > 2 else 0.0
        out = add(out, signal, gain, at)
    return out


def mul(a, b):
    n = min(len(a), len(b))
    return [a[i] * b[i] for i in range(n)]


def scale(x, gain):
    return [v * gain for v in x]


def fit(x, seconds):
    n = count(seconds)
    return (x + [0.0] * n)[:n]


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) / math.tanh(drive) for v in x]


def fade(x, fade_in=0.002, fade_out=0.01):
    n = len(x)
    fi, fo = count(fade_in), count(fade_out)
    out = list(x)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def normalize(x, peak):
    top = max((abs(v) for v in x), default=0.0)
    return [v * peak / top for v in x] if top > 0 else list(x)


def reverb(x, seconds, size=1.0, damping=0.4, wet=0.3, tail=None):
    """Schroeder room: four damped combs into two all-passes. size scales the delays."""
    tail = seconds if tail is None else tail
    n = len(x) + count(tail)
    dry = x + [0.0] * (n - len(x))
    feedback = 10 ** (-3 * 0.035 * size / max(seconds, 0.05))
    wet_sum = [0.0] * n
    for delay_ms in (29.7, 37.1, 41.1, 43.7):
        d = max(1, int(delay_ms * size * RATE / 1000))
        fb = feedback ** (delay_ms / 35.0)
        buf = [0.0] * d
        lp = 0.0
        for i in range(n):
            out = buf[i % d]
            lp = out * (1 - damping) + lp * damping
            buf[i % d] = dry[i] + lp * fb
            wet_sum[i] += out * 0.25
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = max(1, int(delay_ms * RATE / 1000))
        buf = [0.0] * d
        for i in range(n):
            delayed = buf[i % d]
            v = wet_sum[i] + g * delayed
            buf[i % d] = v
            wet_sum[i] = delayed - g * v
    return [dry[i] * (1 - wet) + wet_sum[i] * wet * 3.0 for i in range(n)]


def loopable(x, overlap):
    """Folds the last `overlap` seconds onto the start with a cross-fade, so the clip loops seamlessly."""
    k = count(overlap)
    body = x[:-k]
    tail = x[-k:]
    out = list(body)
    for i in range(k):
        u = i / k
        out[i] = out[i] * math.sqrt(u) + tail[i] * math.sqrt(1 - u)
    return out


def note(name):
    """'A4' -> Hz; sharps as '#'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


# ---- output ----------------------------------------------------------------------------------

def dc_block(x, pole=0.998):
    out, prev_x, prev_y = [], 0.0, 0.0
    for v in x:
        prev_y = v - prev_x + pole * prev_y
        prev_x = v
        out.append(prev_y)
    return out


def trim_tail(x, floor=0.0005, keep=0.02):
    """Drops the inaudible end of a reverb tail (below about -66 dB of the peak)."""
    top = max((abs(v) for v in x), default=0.0)
    last = len(x) - 1
    while last > 0 and abs(x[last]) < floor * top:
        last -= 1
    return x[:min(len(x), last + count(keep))]


def write_wav(path, x, peak=0.9, loop=False):
    """Loops keep their exact length and their ends, so that they join without a click."""
    x = dc_block(x)
    x = normalize(x if loop else fade(trim_tail(x), 0.0005, 0.005), peak)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in x)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)

#!/usr/bin/env python3
"""Synthesises the game's placeholder sounds into assets/Audio/.

Effects are written as 16-bit mono WAV with the standard library alone; the two music loops are
synthesised the same way and then encoded to Ogg Vorbis with sox (Debian package `sox` with
`libsox-fmt-base`) in repeatable mode, so every run writes the same bytes.

    python3 tools/make_sounds.py [--out assets/Audio]
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

RATE = 22050  # frames per second; plenty for these sounds, and half the size of 44.1 kHz


def envelope(t, attack, decay_time):
    """Linear attack, then exponential decay with the given time constant (seconds)."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay_time)


def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def render(duration, voice):
    """voice(t) -> sample in [-1, 1] for every frame of `duration` seconds."""
    return [voice(i / RATE) for i in range(int(duration * RATE))]


def normalise(samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def ui_click():
    return render(0.06, lambda t: envelope(t, 0.002, 0.012) * (tone(1800, t) + 0.4 * tone(3600, t)))


def light_collect():
    notes = [(0.0, 1318.5), (0.06, 1760.0), (0.12, 2217.5)]  # E6, A6, C#7: a bright rising chime

    def voice(t):
        return sum(envelope(t - start, 0.004, 0.12) * tone(f, t) for start, f in notes if t >= start)

    return render(0.45, voice)


def light_collect_fly():
    rng = random.Random(7)
    noise = [rng.uniform(-1, 1) for _ in range(int(0.5 * RATE))]
    out, low = [], 0.0
    for i, n in enumerate(noise):
        t = i / RATE
        # A low-pass whose corner rises: the whoosh brightens as the light takes off.
        corner = 400 + 5000 * t
        alpha = 1 - math.exp(-2 * math.pi * corner / RATE)
        low += alpha * (n - low)
        swell = math.sin(math.pi * min(1.0, t / 0.5))
        out.append(swell * (low + 0.15 * tone(880 + 880 * t, t)))
    return out


def open_mountain():
    chord = [261.63, 329.63, 392.0, 523.25]  # C major, warm and open

    def voice(t):
        swell = min(1.0, t / 0.35) * math.exp(-max(0.0, t - 0.35) / 0.6)
        return swell * sum(tone(f, t) * (1.0 / (k + 1)) for k, f in enumerate(chord))

    return render(1.8, voice)


def bird_die():
    def voice(t):
        # Falling pitch: integrate the frequency so the sweep has no clicks.
        freq0, freq1, length = 660.0, 110.0, 0.9
        phase = 2 * math.pi * (freq0 * t + (freq1 - freq0) * t * t / (2 * length))
        return envelope(t, 0.01, 0.35) * (math.sin(phase) + 0.3 * math.sin(2 * phase))

    return render(0.9, voice)


def music(notes, beat, bars_of_pad):
    """A pentatonic arpeggio over a soft pad; the loop's end meets its start."""
    length = len(notes) * beat
    pad = bars_of_pad

    def voice(t):
        index = int(t / beat) % len(notes)
        local = t - index * beat
        lead = envelope(local, 0.02, beat * 0.6) * tone(notes[index], t) * 0.5
        drone = sum(tone(f, t) for f in pad) / len(pad)
        # The pad breathes once per loop, so the loop point falls on a quiet moment.
        breath = 0.35 + 0.15 * math.cos(2 * math.pi * t / length)
        return lead + drone * breath * 0.4

    return render(length, voice)


def home_music():
    pentatonic = [220.0, 261.63, 293.66, 329.63, 392.0, 440.0]  # A minor pentatonic
    notes = [pentatonic[i] for i in [0, 2, 4, 3, 1, 3, 5, 4, 0, 1, 2, 4, 3, 2, 1, 0]]
    return music(notes, 0.75, [110.0, 164.81])


def game_music():
    pentatonic = [293.66, 329.63, 392.0, 440.0, 523.25, 587.33]  # D-based, a little higher
    notes = [pentatonic[i] for i in [0, 2, 1, 3, 2, 4, 3, 5, 4, 2, 3, 1, 2, 0, 1, 0]]
    return music(notes, 0.5, [146.83, 220.0])


def encode_ogg(samples, path):
    sox = shutil.which("sox")
    if not sox:
        raise SystemExit("sox is needed for the Ogg Vorbis music (apt-get install sox libsox-fmt-base)")
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "music.wav")
        write_wav(source, samples)
        subprocess.run([sox, "-R", source, "-C", "3", path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser.add_argument("--out", default=os.path.join(root, "assets", "Audio"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    effects = {
        "ui_click": ui_click,
        "light_collect": light_collect,
        "light_collect_fly": light_collect_fly,
        "open_mountain": open_mountain,
        "bird_die": bird_die,
    }
    for name, make in effects.items():
        write_wav(os.path.join(out, name + ".wav"), normalise(make()))
    for name, make in {"music_home": home_music, "music_game": game_music}.items():
        encode_ogg(normalise(make(), 0.6), os.path.join(out, name + ".ogg"))
    print("wrote", len(effects) + 2, "sounds to", os.path.normpath(out))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Synthesises the game's music and effects into assets/Audio/ as Ogg Vorbis at 44.1 kHz: the
music in stereo, the effects in mono (they play from the middle).

Everything is made here from sine partials, shaped noise and a synthetic reverb, with numpy
(Debian's python3-numpy, hence Debian's own python3) and encoded with sox in repeatable mode
(sox, libsox-fmt-base), so every run writes the same bytes.

    /usr/bin/python3 tools/make_sounds.py [--out assets/Audio]

Each voice of the music has its place between the speakers and each side its own reverb, so the
music is wide without a voice that jumps. The music is built on a circle: a note or reverb tail that runs past the end of the loop is
added back at its start, so the end joins the start as if the piece went on. Every file is
decoded again and checked (loudness, peaks, the loop join, the busiest moments of effects over
the music, that a pickup stands out over the music and that every effect starts at once) before
anything in --out is replaced; a failed check stops the tool with the reason.

Sections: building blocks - voices - reverb and filters - loudness - music - effects - checks
and output.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100  # frames per second, what every phone and sound card plays without resampling

MUSIC_LUFS = -22.0
MUSIC_QUALITY = 0  # Vorbis quality: 45-50 kbit/s for this stereo music; below it the join cannot be clean
EFFECT_QUALITY = 2
MUSIC_CHANNEL_VOLUME = 0.7  # the scene's music AudioSource volume, used by the mix check
MIX_PEAK_LIMIT = 10 ** (-1 / 20)  # the busiest moments of effects over the music stay under -1 dBTP
MAX_JOIN_BEND = 1.5  # the loop's bend across its join against the 99th percentile of its neighbours'
GOOD_JOIN_SCORE = 0.8  # a join this far inside both limits is kept at once
MAX_FIRST_SAMPLE = 10 ** (-30 / 20)  # the step from silence when the music first starts
# A light taken must be heard over the music: its loudest 400 ms this many LU over the music's
# loudness at the music channel's volume.
PICKUPS = ("light_collect", "light_collect_fly")
PICKUP_OVER_MUSIC = 4.0
# An effect starts with what it shows: within this many seconds it is within ONSET_DB of its
# loudest 10 ms.
MAX_ONSET = 0.02
ONSET_DB = -20.0


class SoundError(Exception):
    pass


# ---- building blocks --------------------------------------------------------------------------

def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def seconds(n):
    return np.arange(int(round(n * RATE))) / RATE


def smooth_attack(t, attack):
    """0 to 1 over `attack` seconds on a half cosine: no corner at the start of a note."""
    return np.where(t < attack, 0.5 - 0.5 * np.cos(np.pi * np.clip(t / attack, 0, 1)), 1.0)


def tail_fade(signal, fade=0.03):
    """Brings the last `fade` seconds to exactly zero so a cut-off tail cannot click."""
    n = min(len(signal), int(fade * RATE))
    if n:
        signal[-n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
    return signal


def ring_length(tau, floor_db=-70.0):
    """Seconds for an exponential decay of time constant tau to fall to floor_db."""
    return tau * (-floor_db / 20) * np.log(10)


def stereo(length):
    return np.zeros((2, length))


def pan_gains(pan):
    """Equal-power gains for the left and right of a voice at `pan`, -1 (left) to 1 (right)."""
    if not -1.0 <= pan <= 1.0:
        raise SoundError(f"a pan of {pan} is outside -1..1")
    angle = (pan + 1) * np.pi / 4
    return np.array([np.cos(angle), np.sin(angle)]) * np.sqrt(2)


def add_at(buffer, start, signal, circular, pan=0.0):
    """Mixes mono `signal` into `buffer` (mono, or stereo as 2 rows) from frame `start`, placed at
    `pan` in a stereo one; on a circle the overflow wraps to 0."""
    if buffer.ndim == 2:
        for row, gain in zip(buffer, pan_gains(pan)):
            add_at(row, start, gain * signal, circular)
        return
    start = int(round(start))
    if not circular:
        end = min(len(buffer), start + len(signal))
        buffer[start:end] += signal[: end - start]
        return
    n = len(buffer)
    start %= n
    done = 0
    while done < len(signal):
        take = min(n - start, len(signal) - done)
        buffer[start : start + take] += signal[done : done + take]
        done += take
        start = 0


# ---- voices -----------------------------------------------------------------------------------

def partial_voice(freq, partials, tau, attack, rng, length=None):
    """Sum of (ratio, amplitude, decay factor) partials, each fading on its own time constant."""
    longest = max(tau * d for _, _, d in partials)
    t = seconds(length if length is not None else ring_length(longest) + attack)
    out = np.zeros_like(t)
    nyquist = RATE / 2 * 0.9
    for ratio, amplitude, decay in partials:
        f = freq * ratio
        if f >= nyquist:
            continue
        phase = rng.uniform(0, 2 * np.pi)
        out += amplitude * np.exp(-t / (tau * decay)) * np.sin(2 * np.pi * f * t + phase)
    return tail_fade(out * smooth_attack(t, attack))


BELL = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.55), (2.76, 0.3, 0.4), (4.07, 0.14, 0.25),
        (5.43, 0.08, 0.18), (6.8, 0.04, 0.12)]


def bell(freq, rng, tau=1.2, attack=0.004):
    """Glassy, slightly inharmonic: the upper partials die first, as in a struck bar."""
    return partial_voice(freq, BELL, tau, attack, rng)


def pluck(freq, rng, tau=0.6, brightness=1.0, attack=0.003):
    """A soft plucked string: harmonics falling off and decaying faster the higher they are."""
    partials = [(n * (1 + 0.0004 * n * n), brightness ** (n - 1) / n ** 1.4, 1 / (1 + 0.45 * (n - 1)))
                for n in range(1, 11)]
    return partial_voice(freq, partials, tau, attack, rng)


def pad_note(freq, hold, attack, release, rng, warmth=4.0):
    """A held note of three slightly detuned voices with soft harmonics and a slow shimmer."""
    t = seconds(hold + release)
    out = np.zeros_like(t)
    for cents in (-7.0, 0.0, 6.0):
        f0 = freq * 2 ** (cents / 1200)
        for n in range(1, 13):
            if f0 * n >= RATE / 2 * 0.8:
                break
            amplitude = np.exp(-(n - 1) / warmth) / n
            drift = 1 + 0.15 * np.sin(2 * np.pi * rng.uniform(0.05, 0.2) * t + rng.uniform(0, 6.28))
            out += amplitude * drift * np.sin(2 * np.pi * f0 * n * t + rng.uniform(0, 2 * np.pi))
    rise = smooth_attack(t, attack)
    fall = np.where(t > hold, 0.5 + 0.5 * np.cos(np.pi * np.clip((t - hold) / release, 0, 1)), 1.0)
    return out * rise * fall / 3


# ---- reverb and filters -----------------------------------------------------------------------

def spectral_gain(length, shape):
    """Gains for each rfft bin of a `length`-frame signal; shape(freq_hz) -> gain."""
    return shape(np.fft.rfftfreq(length, 1 / RATE))


def filter_fft(signal, shape, circular):
    """Zero-phase filtering in the frequency domain, of each row of a stereo signal; circular keeps
    a loop a loop."""
    length = signal.shape[-1]
    n = length if circular else 2 * length
    spectrum = np.fft.rfft(signal, n) * spectral_gain(n, shape)
    return np.fft.irfft(spectrum, n)[..., :length]


def lowpass(corner, order=2):
    return lambda f: 1 / np.sqrt(1 + (f / corner) ** (2 * order))


def highpass(corner, order=2):
    return lambda f: 1 / np.sqrt(1 + (corner / np.maximum(f, 1e-3)) ** (2 * order))


def band(low, high):
    return lambda f: highpass(low)(f) * lowpass(high)(f)


def impulse_response(rt60, rng, predelay=0.02, darkening=0.5):
    """Decaying noise whose highs die sooner than its lows, as in a soft room."""
    length = int((rt60 * 1.1 + predelay) * RATE)
    t = np.arange(length) / RATE
    noise = rng.standard_normal(length)
    ir = np.zeros(length)
    for low, high, scale in ((20, 500, 1.0), (500, 2000, 0.8), (2000, 5000, darkening), (5000, 11000, darkening ** 2)):
        tau = rt60 * scale / 6.9
        ir += filter_fft(noise, band(low, high), False) * np.exp(-t / tau)
    ir[t < predelay] = 0
    ir *= smooth_attack(t - predelay, 0.01)
    return tail_fade(ir / np.sqrt(np.sum(ir ** 2)), 0.2)


def room(rt60, rng, predelay=0.02, darkening=0.5):
    """A left and a right response of the same room, from noise of their own."""
    return [impulse_response(rt60, rng, predelay, darkening) for _ in range(2)]


def reverb(signal, ir, wet, circular):
    """Dry plus convolution with the impulse response; a circle wraps the tail to the start. A
    stereo signal takes one response a side (`ir` a pair), so the room sounds wide."""
    if signal.ndim == 2:
        if len(ir) != 2:
            raise SoundError("a stereo reverb needs one impulse response a side")
        return np.stack([reverb(row, side, wet, circular) for row, side in zip(signal, ir)])
    if circular:
        n = len(signal)
        padded = np.zeros(n)
        add_at(padded, 0, ir, True)
        tail = np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(padded), n)
    else:
        n = len(signal) + len(ir)
        tail = np.fft.irfft(np.fft.rfft(signal, n) * np.fft.rfft(ir, n), n)[: len(signal)]
    return (1 - wet) * signal + wet * tail * 3.0


def swept_band_noise(duration, centre_of, width_of, rng, frame=1024):
    """Noise through a band-pass that moves in time (overlapped frames, each its own band)."""
    total = int(duration * RATE)
    noise = rng.standard_normal(total + frame)
    out = np.zeros(total + frame)
    window = np.hanning(frame)
    freqs = np.fft.rfftfreq(frame, 1 / RATE)
    for start in range(0, total, frame // 4):
        t = start / RATE
        centre, width = centre_of(t), width_of(t)
        gain = np.exp(-0.5 * ((freqs - centre) / width) ** 2)
        piece = np.fft.irfft(np.fft.rfft(noise[start : start + frame] * window) * gain, frame)
        out[start : start + frame] += piece * window
    return out[:total] / 1.5


# ---- loudness ---------------------------------------------------------------------------------

def k_weighting(freqs):
    """Response of the loudness meter's two pre-filters (a shelf near 1.7 kHz, a high-pass near
    38 Hz) at these frequencies, from their 48 kHz definition."""
    z = np.exp(-1j * 2 * np.pi * freqs / 48000)

    def biquad(b, a):
        return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)

    shelf = biquad([1.53512485958697, -2.69169618940638, 1.19839281085285], [1.0, -1.69065929318241, 0.73248077421585])
    high = biquad([1.0, -2.0, 1.0], [1.0, -1.99004745483398, 0.99007225036621])
    return shelf * high


def loudness_blocks(signal, circular):
    """Mean squares of the K-weighted signal in 400 ms blocks every 100 ms; a stereo signal's
    two sides add up."""
    if signal.ndim == 2:
        return sum(loudness_blocks(row, circular) for row in signal)
    n = len(signal) if circular else len(signal) + RATE
    weighted = np.fft.irfft(np.fft.rfft(signal, n) * k_weighting(np.fft.rfftfreq(n, 1 / RATE)), n)
    if not circular:
        weighted = weighted[: max(len(signal), int(0.4 * RATE))]
    block, hop = int(0.4 * RATE), int(0.1 * RATE)
    squares = np.concatenate(([0.0], np.cumsum(weighted ** 2)))
    starts = np.arange(0, len(weighted) - block + 1, hop)
    return (squares[starts + block] - squares[starts]) / block


def lufs(z):
    return -0.691 + 10 * np.log10(np.maximum(z, 1e-20))


def integrated_loudness(signal, circular=True):
    """Gated programme loudness in LUFS (absolute gate -70, relative gate -10 LU)."""
    z = loudness_blocks(signal, circular)
    z = z[lufs(z) > -70]
    if not len(z):
        return -70.0
    z = z[lufs(z) > lufs(np.mean(z)) - 10]
    return float(lufs(np.mean(z)))


def momentary_max(signal, circular=False):
    """The loudest 400 ms of a sound, in LUFS."""
    return float(lufs(np.max(loudness_blocks(signal, circular))))


def onset(signal, window=0.01):
    """Seconds until the sound's 10 ms level first comes within ONSET_DB of its loudest 10 ms."""
    frames = int(window * RATE)
    levels = np.sqrt(np.convolve(signal ** 2, np.ones(frames) / frames, "valid"))
    return float(np.argmax(levels >= np.max(levels) * 10 ** (ONSET_DB / 20)) / RATE)


def true_peak(signal, circular):
    """Peak of the signal upsampled four times: the level between samples counts too."""
    if signal.ndim == 2:
        return max(true_peak(row, circular) for row in signal)
    n = len(signal) if circular else len(signal) + 64
    spectrum = np.fft.rfft(signal, n)
    up = np.fft.irfft(np.concatenate((spectrum, np.zeros(3 * n // 2))), 4 * n) * 4
    return float(np.max(np.abs(up)))


def db(x):
    return 20 * np.log10(max(x, 1e-12))


# ---- music ------------------------------------------------------------------------------------

# Chords as (beats, bass note, voicing) in MIDI numbers.
HOME_CHORDS = [
    (8, 38, [50, 57, 60, 64, 65]),  # Dm9
    (8, 34, [53, 57, 62, 65]),      # Bbmaj7
    (8, 41, [48, 57, 60, 64]),      # Fmaj7
    (8, 36, [55, 60, 62, 64]),      # C6/9
    (8, 43, [50, 58, 62, 65]),      # Gm7
    (8, 34, [53, 57, 62, 65]),      # Bbmaj7
    (8, 45, [48, 57, 60, 64]),      # Fmaj7/A
    (4, 33, [52, 57, 62, 64]),      # Asus4
    (4, 33, [52, 57, 61, 64]),      # A
    (8, 34, [53, 58, 62, 65]),      # Bb
    (8, 36, [52, 55, 60, 64]),      # C
    (8, 33, [52, 55, 60, 64]),      # Am7
    (8, 38, [50, 57, 62, 65]),      # Dm
    (8, 43, [50, 57, 58, 65]),      # Gm9
    (8, 34, [53, 57, 60, 62]),      # Bbmaj9
    (4, 36, [53, 55, 60, 62]),      # Csus4
    (4, 36, [52, 55, 60, 64]),      # C
]

# (beat from the loop's start, note): a slow bell line over the chords above.
HOME_MELODY = [
    (0, 81), (2, 77), (3, 76), (5, 74),
    (8.5, 74), (10, 77), (12, 81), (14, 79),
    (16, 76), (19, 72),
    (26, 74), (27, 76), (28, 79), (30, 76),
    (32, 77), (34, 74), (36, 82),
    (40, 81), (43, 77),
    (48, 76), (50, 72), (52, 69),
    (56, 74), (60, 73),
    (64, 74), (65, 77), (66, 81), (69, 86),
    (72, 84), (75, 79), (76, 76),
    (80, 79), (82, 76), (84, 72), (86, 74),
    (88, 77), (93, 69),
    (96, 82), (98, 81), (99, 79), (102, 77),
    (104, 81), (106, 84), (108, 77),
    (112, 79), (115, 77),
    (116, 76), (118, 74),
]

FLIGHT_CHORDS = [
    (8, 41, [57, 60, 64, 65]),  # Fmaj7
    (8, 40, [55, 60, 64, 67]),  # C/E
    (8, 38, [53, 57, 60, 65]),  # Dm7
    (8, 34, [53, 57, 62, 65]),  # Bbmaj7
    (8, 41, [57, 60, 64, 65]),  # Fmaj7
    (8, 45, [55, 60, 64, 67]),  # Am7
    (8, 34, [53, 57, 62, 65]),  # Bbmaj7
    (4, 36, [55, 60, 65, 67]),  # Csus4
    (4, 36, [55, 60, 64, 67]),  # C
    (8, 38, [53, 57, 60, 64]),  # Dm9
    (8, 34, [53, 57, 62, 65]),  # Bbmaj7
    (8, 45, [53, 57, 60, 65]),  # F/A
    (8, 43, [53, 58, 62, 65]),  # Gm7
    (8, 38, [52, 57, 60, 65]),  # Dm9
    (8, 45, [52, 55, 60, 64]),  # Am7
    (8, 34, [53, 57, 60, 62]),  # Bbmaj9
    (8, 36, [52, 55, 60, 64]),  # C
    (8, 34, [53, 57, 62, 65]),  # Bbmaj7
    (8, 43, [53, 58, 62, 65]),  # Gm7
    (4, 36, [55, 60, 65, 67]),  # Csus4
    (4, 36, [55, 60, 64, 67]),  # C
]

F_MAJOR = [0, 2, 4, 5, 7, 9, 11]  # F, G, A, Bb, C, D, E above F


def chord_starts(chords):
    starts, beat = [], 0.0
    for beats, _, _ in chords:
        starts.append(beat)
        beat += beats
    return starts, beat


def spread(count, width):
    """Places for `count` voices evenly from -width to width."""
    return [0.0] if count == 1 else list(np.linspace(-width, width, count))


def pad_layer(buffer, chords, beat, rng, level, attack, release):
    """Each chord's notes fanned across the speakers, low to high and left to right."""
    starts, _ = chord_starts(chords)
    for start, (beats, _, voicing) in zip(starts, chords):
        for note, pan in zip(sorted(voicing), spread(len(voicing), 0.6)):
            add_at(buffer, start * beat * RATE, level * pad_note(midi(note), beats * beat, attack, release, rng), True,
                   pan)


def bass_layer(buffer, chords, beat, rng, level, offbeats=()):
    starts, _ = chord_starts(chords)
    for start, (beats, bass, _) in zip(starts, chords):
        add_at(buffer, start * beat * RATE, level * pluck(midi(bass), rng, tau=1.4, brightness=0.55, attack=0.012), True)
        for extra in offbeats:
            if extra < beats:
                note = pluck(midi(bass + 12), rng, tau=0.7, brightness=0.5, attack=0.01)
                add_at(buffer, (start + extra) * beat * RATE, 0.5 * level * note, True)


def air_layer(length, rng, level, swells):
    """A faint wind, its own on each side: band-limited noise whose strength swells a whole number
    of times a loop."""
    noise = filter_fft(rng.standard_normal((2, length)), band(250, 1800), True)
    t = np.arange(length) / length
    swell = 0.6 + 0.4 * np.sin(2 * np.pi * swells * t) * np.sin(2 * np.pi * (swells + 1) * t + 1.0)
    return level * noise / np.std(noise) * swell


def flight_melody(chords, rng):
    """Stepwise phrases in F major that land on a chord note at each chord's start."""
    starts, _ = chord_starts(chords)
    scale = [n for n in (53 + 12 * octave + step for octave in (1, 2) for step in F_MAJOR) if n <= 88]
    notes, current = [], 77
    for index, (start, (beats, _, voicing)) in enumerate(zip(starts, chords)):
        if index % 4 == 3 and beats == 8:
            continue  # a bar of breath every phrase
        chord_notes = sorted({n % 12 for n in voicing})
        targets = [n for n in scale if n % 12 in chord_notes]
        current = min(targets, key=lambda n: abs(n - current) + rng.uniform(0, 3))
        notes.append((start, current))
        rhythm = [2, 3, 4, 6] if beats == 8 else [2]
        for offset in rhythm:
            if rng.uniform() < 0.3:
                continue
            # Steps of one or two, drawn back towards the middle of the range.
            down = np.clip(0.5 + (current - 76) / 14, 0.15, 0.85)
            step = (-1 if rng.uniform() < down else 1) * rng.choice([1, 1, 2])
            position = int(np.clip(scale.index(current) + step, 0, len(scale) - 1))
            current = scale[position]
            notes.append((start + offset, current))
    return notes


def arpeggio_layer(buffer, chords, beat, rng, level):
    """Eighth notes up and down each chord, the first of each beat a little stronger; each note
    a little left or right of the middle by its place in the chord."""
    patterns = [[0, 1, 2, 3, 4, 3, 2, 1], [0, 2, 1, 3, 2, 4, 3, 1]]
    starts, _ = chord_starts(chords)
    for index, (start, (beats, _, voicing)) in enumerate(zip(starts, chords)):
        tones = sorted(voicing)[-4:] + [sorted(voicing)[-4] + 12]
        pattern = patterns[(index // 4) % 2]
        for step in range(int(beats * 2)):
            note = tones[pattern[step % len(pattern)]] + 12
            accent = 1.0 if step % 2 == 0 else 0.7
            jitter = rng.uniform(-0.006, 0.006)
            voice = pluck(midi(note), rng, tau=0.35, brightness=0.5, attack=0.004)
            pan = 0.5 * (pattern[step % len(pattern)] / 2 - 1)
            add_at(buffer, (start + step / 2 + jitter) * beat * RATE, level * accent * rng.uniform(0.85, 1.0) * voice, True,
                   pan)


def brush_layer(buffer, beat, beats, rng, level):
    """A soft brushed pulse on the off-beats, for motion without a drum."""
    for step in range(int(beats * 2)):
        if step % 2 == 0:
            continue
        t = seconds(0.12)
        hit = filter_fft(rng.standard_normal(len(t)), band(3000, 8000), False)
        hit *= smooth_attack(t, 0.008) * np.exp(-t / 0.03)
        add_at(buffer, step / 2 * beat * RATE, level * tail_fade(hit, 0.02), True, 0.35)


def home_music(rng):
    """Slow and calm: warm pads, a low pluck on each chord and a sparse bell line, in D minor."""
    beat = 60 / 80
    _, beats = chord_starts(HOME_CHORDS)
    length = int(round(beats * beat * RATE))
    dry = stereo(length)
    pad_layer(dry, HOME_CHORDS, beat, rng, 0.22, attack=1.8, release=2.5)
    bass_layer(dry, HOME_CHORDS, beat, rng, 0.28)
    for start, note in HOME_MELODY:
        add_at(dry, start * beat * RATE, 0.30 * bell(midi(note), rng, tau=1.1), True, 0.15)
        add_at(dry, (start + 0.02) * beat * RATE, 0.05 * bell(midi(note + 12), rng, tau=0.6), True, -0.4)
    dry += air_layer(length, rng, 0.02, 3)
    wet = reverb(dry, room(3.6, rng, darkening=0.45), 0.38, True)
    return filter_fft(wet, lambda f: lowpass(6500, 3)(f) * highpass(45)(f), True), beat


def flight_music(rng):
    """Gentle motion: plucked eighth-note arpeggios, a bass with off-beat octaves and a bell line
    over pads, in F major."""
    beat = 60 / 96
    _, beats = chord_starts(FLIGHT_CHORDS)
    length = int(round(beats * beat * RATE))
    dry = stereo(length)
    pad_layer(dry, FLIGHT_CHORDS, beat, rng, 0.10, attack=1.0, release=1.8)
    bass_layer(dry, FLIGHT_CHORDS, beat, rng, 0.2, offbeats=(3.5, 6))
    arpeggio_layer(dry, FLIGHT_CHORDS, beat, rng, 0.16)
    brush_layer(dry, beat, beats, rng, 0.06)
    for start, note in flight_melody(FLIGHT_CHORDS, rng):
        add_at(dry, start * beat * RATE, 0.18 * bell(midi(note), rng, tau=0.9), True, 0.1)
    dry += air_layer(length, rng, 0.015, 5)
    wet = reverb(dry, room(2.6, rng, darkening=0.5), 0.32, True)
    return filter_fft(wet, lambda f: lowpass(7000, 3)(f) * highpass(45)(f), True), beat


# ---- effects ----------------------------------------------------------------------------------

def effect_buffer(duration):
    return np.zeros(int(duration * RATE))


def finish_effect(dry, rng, rt60, wet):
    out = reverb(dry, impulse_response(rt60, rng), wet, False)
    return tail_fade(filter_fft(out, highpass(60), False), 0.4)


def ui_click(rng):
    """A soft wooden tick."""
    out = effect_buffer(0.2)
    add_at(out, 0, 0.8 * pluck(1050, rng, tau=0.02, brightness=0.35, attack=0.002), False)
    t = seconds(0.02)
    tick = filter_fft(rng.standard_normal(len(t)), band(1800, 4500), False) * smooth_attack(t, 0.001) * np.exp(-t / 0.004)
    add_at(out, 0, 0.15 * tail_fade(tick, 0.005), False)
    return finish_effect(out, rng, 0.35, 0.15)


def light_collect(rng):
    """Two rising bell notes and a faint shimmer: a light taken."""
    out = effect_buffer(1.6)
    for start, note, level in ((0.0, 81, 1.0), (0.075, 88, 0.9), (0.15, 93, 0.3)):
        add_at(out, start * RATE, level * bell(midi(note), rng, tau=0.35), False)
    return finish_effect(out, rng, 1.3, 0.3)


def light_collect_fly(rng):
    """The light's two-second arc to the counter: it lifts off with a chime the moment it is
    taken, rises on an airy swish with sparkles, then lands softly."""
    flight = 2.0
    out = effect_buffer(flight + 1.2)
    whoosh = swept_band_noise(flight + 0.1, lambda t: 900 + 2400 * np.sin(np.pi * min(t / flight, 1)) ** 1.5,
                              lambda t: 300 + 500 * t, rng)
    t = np.arange(len(whoosh)) / RATE
    # Up within a few milliseconds, so the swish leaves with the light, then a swell over the arc.
    whoosh *= smooth_attack(t, 0.012) * (0.45 + 0.55 * np.sin(np.pi * np.clip(t / (flight + 0.1), 0, 1)) ** 2)
    whoosh = tail_fade(whoosh, 0.25)
    add_at(out, 0, 0.45 * whoosh / np.max(np.abs(whoosh)), False)
    add_at(out, 0, 0.3 * bell(midi(93), rng, tau=0.25, attack=0.002), False)
    sparkle = [86, 88, 91, 93, 96, 98]
    for k in range(9):
        when = 0.15 + k * 0.2 + rng.uniform(-0.03, 0.03)
        note = sparkle[min(len(sparkle) - 1, k * len(sparkle) // 9 + int(rng.integers(0, 2)))]
        add_at(out, when * RATE, 0.12 * bell(midi(note), rng, tau=0.12), False)
    for note, level in ((86, 0.55), (93, 0.3)):  # lands on D and A
        add_at(out, flight * RATE, level * bell(midi(note), rng, tau=0.4), False)
    return finish_effect(out, rng, 1.4, 0.35)


def open_mountain(rng):
    """A mountain lit: a warm major chord blooms under a rising peal, over a low soft gong."""
    out = effect_buffer(6.0)
    for note in (50, 57, 62, 66, 69, 76):  # D major with an added ninth on top
        add_at(out, 0, 0.16 * pad_note(midi(note), 1.0, 0.45, 3.6, rng, warmth=3.0), False)
    t = seconds(4.0)
    gong = sum(a * np.exp(-t / d) * np.sin(2 * np.pi * midi(38) * r * t * (1 - 0.004 * t))
               for r, a, d in ((1, 1.0, 1.4), (2.02, 0.35, 0.8), (2.93, 0.2, 0.5), (4.1, 0.08, 0.3)))
    add_at(out, 0, 0.35 * tail_fade(gong * smooth_attack(t, 0.02)), False)
    for k, note in enumerate((74, 78, 81, 86, 88, 90, 93)):
        add_at(out, (0.05 + 0.11 * k) * RATE, 0.32 * bell(midi(note), rng, tau=0.9), False)
    add_at(out, 0.95 * RATE, 0.35 * bell(midi(98), rng, tau=1.4), False)
    shimmer = swept_band_noise(3.0, lambda t: 5500 + 1500 * t, lambda t: 1200, rng)
    ts = np.arange(len(shimmer)) / RATE
    add_at(out, 0.3 * RATE, 0.025 * shimmer / np.std(shimmer) * np.sin(np.pi * ts / 3.0) ** 2, False)
    return finish_effect(out, rng, 2.8, 0.4)


def bird_die(rng):
    """The crow falls: a slowing minor line down to the low A, a soft thud and a falling sigh."""
    out = effect_buffer(3.4)
    for when, note, level in ((0.0, 81, 0.7), (0.28, 77, 0.65), (0.62, 74, 0.6), (1.05, 69, 0.6)):
        add_at(out, when * RATE, level * pluck(midi(note), rng, tau=0.9, brightness=0.6, attack=0.006), False)
        add_at(out, when * RATE, 0.25 * level * bell(midi(note), rng, tau=0.5), False)
    t = seconds(0.5)
    thud = np.sin(2 * np.pi * (70 * t - 30 * t * t)) * np.exp(-t / 0.09) * smooth_attack(t, 0.006)
    add_at(out, 0, 0.6 * tail_fade(thud), False)
    sigh = swept_band_noise(1.3, lambda t: 1800 * 0.25 ** t, lambda t: 250, rng)
    ts = np.arange(len(sigh)) / RATE
    add_at(out, 0, 0.18 * sigh / np.max(np.abs(sigh)) * np.sin(np.pi * ts / 1.3) ** 2, False)
    return finish_effect(out, rng, 2.2, 0.35)


def monster_hit(rng):
    """A shade's cold touch: a muffled knock with a low, beating chord of two close notes that
    shivers down, so a hit is heard as a hit and not as anything the crow gains."""
    out = effect_buffer(1.6)
    t = seconds(0.35)
    knock = np.sin(2 * np.pi * (140 * t - 90 * t * t)) * np.exp(-t / 0.06) * smooth_attack(t, 0.003)
    add_at(out, 0, 0.7 * tail_fade(knock), False)
    for note in (61, 62):  # a minor second: the two beat against each other
        add_at(out, 0, 0.35 * bell(midi(note), rng, tau=0.45, attack=0.004), False)
    shiver = swept_band_noise(0.9, lambda t: 2600 * 0.35 ** t, lambda t: 300, rng)
    ts = np.arange(len(shiver)) / RATE
    add_at(out, 0, 0.2 * shiver / np.max(np.abs(shiver)) * smooth_attack(ts, 0.01) * np.exp(-ts / 0.3), False)
    return finish_effect(out, rng, 1.2, 0.3)


# Each effect's loudest 400 ms, in LUFS: clicks quiet, a light taken clear over the music, the
# lit mountain the loudest moment.
EFFECTS = {
    "ui_click": (ui_click, -24.0),
    "light_collect": (light_collect, -19.0),
    "light_collect_fly": (light_collect_fly, -20.0),
    "open_mountain": (open_mountain, -17.0),
    "bird_die": (bird_die, -18.5),
    "monster_hit": (monster_hit, -18.0),
}
MUSIC = {"music_home": home_music, "music_game": flight_music}


# ---- checks and output ------------------------------------------------------------------------

def write_wav(path, samples):
    if not np.all(np.isfinite(samples)):
        raise SoundError(f"{os.path.basename(path)}: the synthesis produced NaN or infinite samples")
    peak = np.max(np.abs(samples))
    if peak >= 1.0:
        raise SoundError(f"{os.path.basename(path)}: the sample peak {peak:.3f} would clip")
    channels = 1 if samples.ndim == 1 else len(samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(np.round(samples.T * 32767).astype("<i2").tobytes())


def read_wav(path, channels):
    """Mono as one row of samples, stereo as two."""
    with wave.open(path, "rb") as source:
        if source.getnchannels() != channels or source.getsampwidth() != 2 or source.getframerate() != RATE:
            raise SoundError(f"{path}: expected 16-bit audio of {channels} channel(s) at {RATE} Hz, got "
                             f"{source.getnchannels()} at {source.getframerate()} Hz")
        frames = np.frombuffer(source.readframes(source.getnframes()), "<i2") / 32767.0
        return frames if channels == 1 else frames.reshape(-1, channels).T


def sox_binary():
    sox = shutil.which("sox")
    if not sox:
        raise SoundError("sox is needed to encode Ogg Vorbis (apt-get install sox libsox-fmt-base)")
    return sox


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise SoundError(f"{' '.join(command)} failed: {result.stderr.strip()}")


def encode_and_decode(samples, name, quality, scratch):
    """Writes <name>.ogg in scratch and returns what a decoder reads back from it."""
    sox = sox_binary()
    source, encoded, decoded = (os.path.join(scratch, name + suffix) for suffix in (".wav", ".ogg", ".back.wav"))
    write_wav(source, samples)
    run([sox, "-R", source, "-C", str(quality), encoded])
    run([sox, "-R", encoded, "-b", "16", decoded])
    back = read_wav(decoded, 1 if samples.ndim == 1 else len(samples))
    if back.shape[-1] != samples.shape[-1]:
        raise SoundError(f"{name}.ogg decodes to {back.shape[-1]} frames instead of {samples.shape[-1]}")
    return encoded, back


def rising_zeros_around(music, frame, reach, count):
    """Up to `count` frames within `reach` of `frame` (on the circle), evenly spread, where the
    left side crosses zero going up."""
    n = music.shape[-1]
    around = np.arange(frame - reach, frame + reach) % n
    left = music[0] if music.ndim == 2 else music
    rising = around[(left[around - 1] < 0) & (left[around] >= 0)]
    if not len(rising):
        raise SoundError("the music never crosses zero near its loop point")
    return rising[np.linspace(0, len(rising) - 1, min(count, len(rising))).astype(int)]


def join_score(back):
    """How far a decoded loop is from a clean join and a quiet first sample; 1 is the limit."""
    return max(loop_join(back)["bend"] / MAX_JOIN_BEND, first_sample(back) / MAX_FIRST_SAMPLE)


def encode_loop(music, beat, name, scratch, excerpt=32768, tries=60):
    """Encodes the loop starting near a quarter beat before the first downbeat, between notes,
    on a rising zero crossing so the very first play starts without a step from silence.
    The encoder cannot see across the join, so its error there is independent on either side.
    What it does at a stream's ends depends only on the last and first blocks, so short excerpts
    of the head and the tail (the tail cut on the whole stream's block grid) show the join of
    each start point cheaply (the first sample exactly, the join roughly); the best are then
    encoded whole, and the first whose decoded join is good with room to spare is kept (else
    the best of them)."""
    n = music.shape[-1]
    tail = excerpt + n % 2048
    ranked = []
    for start in rising_zeros_around(music, n - int(round(beat / 4 * RATE)), RATE, 400):
        rolled = np.roll(music, -start, axis=-1)
        _, head_back = encode_and_decode(rolled[..., :excerpt].copy(), name + ".head", MUSIC_QUALITY, scratch)
        _, tail_back = encode_and_decode(rolled[..., n - tail:].copy(), name + ".tail", MUSIC_QUALITY, scratch)
        ranked.append((join_score(np.concatenate((head_back, tail_back), axis=-1)), int(start)))
    best = None
    for _, start in sorted(ranked)[:tries]:
        encoded, back = encode_and_decode(np.roll(music, -start, axis=-1), name, MUSIC_QUALITY, scratch)
        score = join_score(back)
        if best is None or score < best[0]:
            best = (score, back)
            shutil.copyfile(encoded, encoded + ".best")
        if score <= GOOD_JOIN_SCORE:
            break
    shutil.move(encoded + ".best", encoded)
    return encoded, best[1]


def first_sample(samples):
    return float(np.max(np.abs(samples[..., 0])))


def loop_join(samples, span=1024):
    """How sharply the wave bends across the loop point, against the 99th percentile of its bends
    on either side; a click is a bend far out of line with its neighbours. With the highs around
    the join against those of the whole piece. A stereo loop counts by its worse side."""
    if samples.ndim == 2:
        sides = [loop_join(row, span) for row in samples]
        return {key: max(side[key] for side in sides) for key in sides[0]}
    around = np.concatenate((samples[-span:], samples[:span]))
    bends = np.abs(np.diff(around, 2))
    straddling = slice(span - 2, span)  # the bends that use samples from both ends
    local = np.delete(bends, np.r_[straddling])
    window = 2048
    hann = np.hanning(window)
    highs = np.fft.rfftfreq(window, 1 / RATE) > 4000

    def high_energy(piece):
        return float(np.sum(np.abs(np.fft.rfft(piece * hann))[highs] ** 2))

    join = high_energy(around[span - window // 2 : span + window // 2])
    inside = [high_energy(samples[s : s + window]) for s in range(0, len(samples) - window, window // 2)]
    return {
        "bend": float(np.max(bends[straddling]) / np.percentile(local, 99)),
        "highs_ratio": join / float(np.median(inside)),
        "highs_rank": float(np.mean(np.array(inside) < join)),
    }


def check_music(name, back):
    loudness = integrated_loudness(back)
    peak = true_peak(back, True)
    join = loop_join(back)
    if abs(loudness - MUSIC_LUFS) > 0.7:
        raise SoundError(f"{name}: {loudness:.1f} LUFS after encoding, wanted {MUSIC_LUFS}")
    if peak >= MIX_PEAK_LIMIT:
        raise SoundError(f"{name}: true peak {db(peak):.1f} dBTP leaves no headroom")
    if first_sample(back) > MAX_FIRST_SAMPLE:
        raise SoundError(f"{name}: the first play starts with a step of {db(first_sample(back)):.0f} dBFS")
    if join["bend"] > MAX_JOIN_BEND or join["highs_rank"] > 0.99:
        raise SoundError(f"{name}: the loop point clicks (bend {join['bend']:.2f}x its neighbours', "
                         f"highs above {join['highs_rank']:.0%} of the piece)")
    return {"lufs": loudness, "peak": peak, "join": join, "first": first_sample(back)}


# Moments when effects overlap, as (effect, start in seconds): every effect at once, and three
# light points taken on three frames running while a mountain lights.
MIX_MOMENTS = {
    "every effect at once": [(name, 0.0) for name in ("ui_click", "light_collect", "light_collect_fly",
                                                      "open_mountain", "bird_die", "monster_hit")],
    "three lights in three frames as a mountain lights": [("open_mountain", 0.0)] + [
        (name, frame / 60) for frame in range(3) for name in ("light_collect", "light_collect_fly")],
}


def check_mix(music, effects):
    """The true peak of each moment above, at full volume, over the loudest stretch of the music.
    A mono effect is counted at full level on both sides, as a player that copies it out does."""
    longest = max(len(e) for e in effects.values()) + RATE // 10
    frames = int(0.4 * RATE)
    loudest = np.argmax(np.convolve(np.sum(music ** 2, axis=0), np.ones(frames), "valid"))
    start = max(0, min(music.shape[-1] - longest, loudest - longest // 2))
    worst = 0.0
    for moment, parts in MIX_MOMENTS.items():
        mix = MUSIC_CHANNEL_VOLUME * music[:, start : start + longest].copy()
        for name, when in parts:
            for row in mix:
                add_at(row, when * RATE, effects[name], False)
        peak = true_peak(mix, False)
        if peak >= MIX_PEAK_LIMIT:
            raise SoundError(f"{moment} over the music peaks at {db(peak):.1f} dBTP, over -1 dBTP")
        worst = max(worst, peak)
    return worst


def check_pickups(music_name, music, effects):
    """Each pickup's loudest 400 ms over the music's loudness at the music channel's volume, in LU;
    a mono effect from the middle counts once, as a loudness meter weighs it."""
    loudest_music = integrated_loudness(MUSIC_CHANNEL_VOLUME * music)
    margins = {}
    for name in PICKUPS:
        margin = momentary_max(effects[name]) - loudest_music
        if margin < PICKUP_OVER_MUSIC:
            raise SoundError(f"{name}: only {margin:.1f} LU over {music_name}, "
                             f"wanted {PICKUP_OVER_MUSIC} LU")
        margins[name] = margin
    return margins


def build(scratch):
    """Synthesises, encodes and checks everything into scratch; returns the figures."""
    report, decoded_music, decoded_effects = {}, {}, {}
    for index, (name, make) in enumerate(MUSIC.items()):
        music, beat = make(np.random.default_rng(100 + index))
        music *= 10 ** ((MUSIC_LUFS - integrated_loudness(music)) / 20)
        encoded, back = encode_loop(music, beat, name, scratch)
        report[name] = check_music(name, back) | {"seconds": back.shape[-1] / RATE, "bytes": os.path.getsize(encoded),
                                                  "loudest": momentary_max(back, circular=True)}
        decoded_music[name] = back
    for index, (name, (make, target)) in enumerate(EFFECTS.items()):
        samples = make(np.random.default_rng(200 + index))
        samples *= 10 ** ((target - momentary_max(samples)) / 20)
        encoded, back = encode_and_decode(samples, name, EFFECT_QUALITY, scratch)
        peak = true_peak(back, False)
        if peak >= MIX_PEAK_LIMIT:
            raise SoundError(f"{name}: true peak {db(peak):.1f} dBTP leaves no headroom")
        starts = onset(back)
        if starts > MAX_ONSET:
            raise SoundError(f"{name}: starts {starts * 1000:.0f} ms late (wanted within {MAX_ONSET * 1000:.0f} ms)")
        report[name] = {"lufs": momentary_max(back), "peak": peak, "seconds": len(back) / RATE,
                        "bytes": os.path.getsize(encoded), "onset": starts}
        decoded_effects[name] = back
    for name, music in decoded_music.items():
        report[name]["mix_peak"] = check_mix(music, decoded_effects)
        report[name]["pickups"] = check_pickups(name, music, decoded_effects)
    return report


def print_report(report):
    for name, r in report.items():
        line = f"{name + '.ogg':24} {r['seconds']:6.2f} s {r['bytes'] / 1024:7.1f} KiB  "
        line += f"{r['lufs']:6.1f} LUFS  peak {db(r['peak']):5.1f} dBTP"
        if "join" in r:
            j = r["join"]
            line += (f"  loudest 400 ms {r['loudest']:.1f} LUFS  loop bend {j['bend']:.2f}x  join highs "
                     f"{j['highs_ratio']:.2f}x median  first sample {db(r['first']):.0f} dBFS"
                     f"  busiest effects over it {db(r['mix_peak']):.1f} dBTP  pickups over it "
                     + ", ".join(f"{k} +{v:.1f} LU" for k, v in r["pickups"].items()))
        if "onset" in r:
            line += f"  starts at {r['onset'] * 1000:.0f} ms"
        print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser.add_argument("--out", default=os.path.join(root, "assets", "Audio"))
    out = parser.parse_args().out
    if os.path.exists(out) and not os.path.isdir(out):
        sys.exit(f"make_sounds: --out {out} is not a folder")
    try:
        with tempfile.TemporaryDirectory() as scratch:
            report = build(scratch)
            os.makedirs(out, exist_ok=True)
            for name in list(MUSIC) + list(EFFECTS):
                target = os.path.join(out, name + ".ogg")
                shutil.copyfile(os.path.join(scratch, name + ".ogg"), target + ".part")
                os.replace(target + ".part", target)
                stale = os.path.join(out, name + ".wav")
                if os.path.exists(stale):
                    os.remove(stale)  # the game reads <name>.wav before <name>.ogg
                    print("removed", os.path.normpath(stale))
    except (SoundError, OSError) as error:
        sys.exit(f"make_sounds: {error}")
    print_report(report)
    print("wrote", len(report), "sounds to", os.path.normpath(out))


if __name__ == "__main__":
    main()

"""The alert sounds, synthesised with sox: short, soft tones in one key
(C major), 16-bit PCM mono WAV at 22050 Hz, which QSoundEffect plays."""

import os
import subprocess
import tempfile

RATE = "22050"

# name -> list of sox argument lists, each making one part; parts are joined
# one after the other. "synth" parts use sine/triangle tones with a fade.
NOTE = {"C5": 523.25, "E5": 659.25, "G5": 783.99, "C6": 1046.5, "A4": 440.0, "F4": 349.23,
        "G4": 392.0, "E6": 1318.5, "D5": 587.33}


def tone(freq, dur, wave="sine", vol=0.5, fade_out=None):
    fade_out = fade_out if fade_out is not None else dur * 0.8
    return ["synth", f"{dur}", wave, f"{freq}", "vol", f"{vol}", "fade", "q", "0.005", f"{dur}", f"{fade_out}"]


def chime(freq, dur=0.35, vol=0.45):
    # a bell-like note: the tone and its octave, decaying
    return ["synth", f"{dur}", "sine", f"{freq}", "sine", f"{freq * 2.01}", "remix", "1,2",
            "vol", f"{vol}", "fade", "q", "0.003", f"{dur}", f"{dur * 0.9}"]


SOUNDS = {
    # a visitor joins: two rising notes
    "ADD": [chime(NOTE["C5"], 0.18), chime(NOTE["G5"], 0.32)],
    # someone waits at the gate: a door chime, ding-dong
    "DOOR": [chime(NOTE["E5"], 0.4, 0.5), chime(NOTE["C5"], 0.6, 0.5)],
    # error: a short low double buzz
    "ERROR": [tone(155, 0.12, "square", 0.18, 0.03), ["synth", "0.05", "sine", "1", "vol", "0"],
              tone(130, 0.18, "square", 0.18, 0.08)],
    # instant message: a bright pop
    "IM": [["synth", "0.12", "sine", "900-1500", "vol", "0.45", "fade", "q", "0.003", "0.12", "0.09"]],
    # someone leaves: two falling notes
    "LEAVE": [chime(NOTE["G5"], 0.18), chime(NOTE["C5"], 0.32)],
    # microphone released: a soft thump
    "bump": [["synth", "0.16", "sine", "180-70", "vol", "0.7", "fade", "q", "0.002", "0.16", "0.12"]],
    # own name mentioned: three quick rising notes
    "mention": [chime(NOTE["C6"], 0.1, 0.35), chime(NOTE["E6"], 0.1, 0.35), chime(NOTE["C6"] * 1.5, 0.25, 0.35)],
    # incoming call: a two-tone ring, twice
    "ring": [["synth", "0.8", "sine", "880", "sine", "660", "remix", "1,2", "tremolo", "20", "90",
              "vol", "0.35", "fade", "q", "0.01", "0.8", "0.05"],
             ["synth", "0.3", "sine", "1", "vol", "0"],
             ["synth", "0.8", "sine", "880", "sine", "660", "remix", "1,2", "tremolo", "20", "90",
              "vol", "0.35", "fade", "q", "0.01", "0.8", "0.05"]],
    # talk turn starts: a short soft blip
    "talk": [tone(NOTE["A4"] * 2, 0.07, "sine", 0.4, 0.05), tone(NOTE["D5"] * 2, 0.09, "sine", 0.4, 0.07)],
}

NAMES = ["ADD", "DOOR", "ERROR", "IM", "LEAVE", "bump", "mention", "ring", "talk"]


def make(name, out_path):
    parts = SOUNDS[name]
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for k, args in enumerate(parts):
            f = os.path.join(tmp, f"{k}.wav")
            subprocess.run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", "-e", "signed-integer", f] + args,
                           check=True)
            files.append(f)
        # join, then a short silence at the end so the tail is not clipped
        subprocess.run(["sox", "-R"] + files + ["-r", RATE, "-c", "1", "-b", "16", "-e", "signed-integer",
                        out_path, "pad", "0", "0.05"], check=True)


def check_tool():
    try:
        subprocess.run(["sox", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        raise SystemExit("sox is needed")

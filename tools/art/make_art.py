#!/usr/bin/python3
"""Makes every picture and sound of the two programs, the two Qt resource
files that embed them and a contact sheet.

    tools/art/make_art.py [--out DIR]

DIR defaults to the repository's resources/ folder; the outputs there are
committed, so building the programs needs none of the tools used here.
Needs (Debian): python3-pil, sox, fonts-noto-color-emoji, fonts-dejavu-core.
The same sources always give the same files."""

import argparse
import io
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import avatars  # noqa: E402
import sheet  # noqa: E402
import smileys  # noqa: E402
import sounds  # noqa: E402
import ui_pictures  # noqa: E402
import gifwriter  # noqa: E402

GENERATED_DIRS = ["Uicons", "Smileys", "sounds", "room", "lobby"]
LICENCE_NAME = "Smileys/NOTO-EMOJI-LICENSE.txt"


class Output:
    def __init__(self, root):
        self.root = root
        self.entries = []   # (path, kind, (w, h), frames, preview image)

    def _write(self, path, data):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)

    def emit(self, path, im_or_frames, kind, extra):
        if kind == "png":
            buf = io.BytesIO()
            im_or_frames.save(buf, format="PNG", optimize=True)
            self._write(path, buf.getvalue())
            self.entries.append((path, "png", im_or_frames.size, 1, im_or_frames))
        elif kind == "gif":
            frames = im_or_frames
            self._write(path, gifwriter.gif_bytes(frames, extra))
            self.entries.append((path, "gif", frames[0].size, len(frames), frames[0]))
        else:
            raise ValueError(kind)

    def sound(self, name):
        path = f"sounds/{name}.wav"
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        sounds.make(name, full)
        self.entries.append((path, "wav", None, 0, None))


def write_qrc(root, name, paths):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '  <qresource prefix="/">']
    for p in sorted(paths, key=natural_key):
        lines.append(f"    <file>{p}</file>")
    lines += ["  </qresource>", "</RCC>", ""]
    with open(os.path.join(root, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def natural_key(s):
    import re
    return [int(t) if t.isdigit() else t.lower() for t in re.split(r"(\d+)", s)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "resources")))
    args = ap.parse_args()
    root = os.path.abspath(args.out)
    os.makedirs(root, exist_ok=True)
    sounds.check_tool()
    started = time.time()
    for d in GENERATED_DIRS:
        shutil.rmtree(os.path.join(root, d), ignore_errors=True)
    out = Output(root)

    for i in range(45):
        out.emit(f"Uicons/U{i}.png", avatars.new_avatar(i, 28), "png", 1)
    for i in range(45):
        out.emit(f"Uicons/M{i}.png", avatars.old_avatar(i, 24), "png", 1)
    for path, im in ui_pictures.pictures():
        out.emit(path, im, "png", 1)
    out.emit("lobby/Image3.gif", ui_pictures.loading_frames(48, 12), "gif", 70)
    smileys.build(out.emit)
    for name in sounds.NAMES:
        out.sound(name)
    for src in smileys.LICENCE_FILES:
        if os.path.exists(src):
            shutil.copyfile(src, os.path.join(root, LICENCE_NAME))
            break
    else:
        raise SystemExit("licence file of fonts-noto-color-emoji not found")

    room = [e[0] for e in out.entries if not e[0].startswith("lobby/")]
    lobby = [e[0] for e in out.entries if e[0].startswith("lobby/")]
    write_qrc(root, "room.qrc", room)
    write_qrc(root, "lobby.qrc", lobby)
    sheet.contact_sheet([e for e in out.entries if e[1] != "wav"], os.path.join(root, "contact-sheet.png"))

    total = 0
    for d in GENERATED_DIRS:
        for base, _, files in os.walk(os.path.join(root, d)):
            total += sum(os.path.getsize(os.path.join(base, f)) for f in files)
    kinds = {}
    for e in out.entries:
        kinds[e[1]] = kinds.get(e[1], 0) + 1
    print(f"{len(out.entries)} files ({', '.join(f'{v} {k}' for k, v in sorted(kinds.items()))}), "
          f"{total / 1024:.0f} KiB, {time.time() - started:.1f} s -> {root}")


if __name__ == "__main__":
    main()

"""The three smiley sets, rendered from the Noto Color Emoji font.

S1: 193 still PNG pictures, 28x28 (pictures 150 and 160 are the same one).
S2: 156 GIF pictures sized to their picker boxes, all but every eighth
    animated (a gentle bounce, sway, pulse or wiggle).
S3: 32 animated GIF pictures, 48x48, with a little effect around them
    (sparkles, hearts, notes)."""

import math
import os

from PIL import Image

from canvas import Canvas
import gifwriter

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
LICENCE_FILES = ["/usr/share/doc/fonts-noto-color-emoji/copyright"]


def _r(a, b):
    return list(range(a, b + 1))


AVOID = {0x1F595, 0x1F52A, 0x1F52B, 0x1F6AC, 0x1F489, 0x1F48A, 0x1F4A3, 0x1F5E1, 0x1F480, 0x2620,
         0x1F4A9, 0x1F92C, 0x1F92E, 0x1F922, 0x1F37A, 0x1F37B, 0x1F377, 0x1F378, 0x1F379, 0x1F376,
         0x1F943, 0x1F942, 0x1F37E, 0x1F5D5, 0x1F5D6, 0x1F5D7, 0x1F5D8, 0x1F5D9, 0x1F5DA, 0x1F5DB}

FACES = (_r(0x1F600, 0x1F637) + _r(0x1F641, 0x1F644) + _r(0x1F910, 0x1F915) + [0x1F917]
         + _r(0x1F920, 0x1F92F) + _r(0x1F970, 0x1F976) + _r(0x1F978, 0x1F97A) + [0x1F9D0]
         + _r(0x1FAE0, 0x1FAE8) + [0x1F47B, 0x1F47D, 0x1F916, 0x1F921, 0x1F608, 0x1F47F])
CATS = _r(0x1F638, 0x1F640)
HANDS = (_r(0x1F44A, 0x1F450) + [0x1F44B, 0x1F590, 0x1F596, 0x1F64C, 0x1F64F, 0x1F4AA, 0x270C,
         0x261D, 0x270B, 0x1F918, 0x1F919, 0x1F91A, 0x1F91D, 0x1F91E, 0x1F91F, 0x1F932, 0x1FAF6])
HEARTS = [0x2764, 0x1F9E1, 0x1F49B, 0x1F49A, 0x1F499, 0x1F49C, 0x1F90E, 0x1F5A4, 0x1F90D] + _r(0x1F493, 0x1F49F)
ANIMALS = _r(0x1F400, 0x1F43C) + _r(0x1F980, 0x1F9AE)
NATURE = (_r(0x1F337, 0x1F33C) + [0x1F340, 0x1F341, 0x1F342, 0x1F335, 0x1F334, 0x1F333, 0x1F332]
          + _r(0x1F31E, 0x1F320) + [0x2600, 0x2601, 0x26C5, 0x1F308, 0x2744, 0x26A1, 0x1F525, 0x1F4A7, 0x2B50])
FOOD = _r(0x1F345, 0x1F375) + _r(0x1F950, 0x1F96F)
FUN = (_r(0x1F380, 0x1F393) + [0x1F3B5, 0x1F3B6, 0x1F3A4, 0x1F3A7, 0x1F3B8, 0x1F3B9, 0x1F3BA, 0x1F3BB,
       0x26BD, 0x1F3C0, 0x1F3C6, 0x1F947, 0x1F3AF, 0x1F3AE, 0x1F3B2, 0x1F680, 0x2708, 0x1F697, 0x1F6B2,
       0x1F4A1, 0x1F4AF, 0x1F4A5, 0x1F4AB, 0x1F4A4, 0x1F4AC, 0x1F4AD, 0x2728, 0x1F48B, 0x1F48E, 0x1F451,
       0x1F4F7, 0x1F4DA, 0x1F4DD, 0x1F514, 0x1F389, 0x1F38A, 0x1F9F8, 0x1FA81, 0x1F30D])


class EmojiRenderer:
    def __init__(self):
        from PIL import ImageFont, ImageDraw
        if not os.path.exists(EMOJI_FONT):
            raise SystemExit("fonts-noto-color-emoji is needed (" + EMOJI_FONT + ")")
        self.font = ImageFont.truetype(EMOJI_FONT, 109)
        self.ImageDraw = ImageDraw
        self.cache = {}

    def glyph(self, cp):
        """The emoji as a square RGBA picture, 128x128, or None if the font
        has no picture for it."""
        if cp in self.cache:
            return self.cache[cp]
        im = Image.new("RGBA", (140, 140), (0, 0, 0, 0))
        self.ImageDraw.Draw(im).text((2, 6), chr(cp), font=self.font, embedded_color=True)
        bb = im.getbbox()
        out = None
        if bb and (bb[2] - bb[0]) > 40:
            crop = im.crop(bb)
            side = max(crop.size)
            sq = Image.new("RGBA", (side, side), (0, 0, 0, 0))
            sq.alpha_composite(crop, ((side - crop.size[0]) // 2, (side - crop.size[1]) // 2))
            out = sq.resize((128, 128), Image.LANCZOS)
        self.cache[cp] = out
        return out

    def pick(self, groups, count, skip=()):
        """count emoji taken in turn from the groups, skipping those the font
        lacks, the avoided ones and the ones in skip."""
        seen = set(skip)
        out = []
        iters = [iter(gr) for gr in groups]
        while len(out) < count and iters:
            for it in list(iters):
                for cp in it:
                    if cp in seen or cp in AVOID:
                        continue
                    seen.add(cp)
                    if self.glyph(cp) is not None:
                        out.append(cp)
                        break
                else:
                    iters.remove(it)
                if len(out) >= count:
                    break
        if len(out) < count:
            raise SystemExit(f"only {len(out)} emoji found, {count} needed")
        return out


def fit(im, size, scale=0.92):
    """Centre a 128-pixel emoji in a size x size picture."""
    s = max(1, int(round(size * 4 * scale)))
    big = Image.new("RGBA", (size * 4, size * 4), (0, 0, 0, 0))
    e = im.resize((s, s), Image.LANCZOS)
    big.alpha_composite(e, ((size * 4 - s) // 2, (size * 4 - s) // 2))
    return big.resize((size, size), Image.LANCZOS)


def transformed(im, size, angle=0.0, scale=1.0, dx=0.0, dy=0.0, sx=1.0, sy=1.0):
    """The emoji turned, scaled and moved (dx, dy in fractions of size)."""
    big = size * 4
    base = int(big * 0.84 * scale)
    e = im.resize((max(1, int(base * sx)), max(1, int(base * sy))), Image.LANCZOS)
    if angle:
        e = e.rotate(angle, resample=Image.BICUBIC, expand=True)
    canvas = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    x = int((big - e.size[0]) / 2 + dx * big)
    y = int((big - e.size[1]) / 2 + dy * big)
    if x >= 0 and y >= 0 and x + e.size[0] <= big and y + e.size[1] <= big:
        canvas.alpha_composite(e, (x, y))
    else:
        canvas.paste(e, (x, y), e)
    return canvas.resize((size, size), Image.LANCZOS)


MOTIONS = ["bounce", "sway", "pulse", "wiggle", "nod", "hop"]


def motion_frames(im, size, motion, n=8):
    frames = []
    for k in range(n):
        t = 2 * math.pi * k / n
        if motion == "bounce":
            up = abs(math.sin(t / 2 * 2))
            f = transformed(im, size, dy=-0.07 * up, sy=1.0 - 0.06 * (1 - up), sx=1.0 + 0.04 * (1 - up))
        elif motion == "sway":
            f = transformed(im, size, angle=11 * math.sin(t))
        elif motion == "pulse":
            f = transformed(im, size, scale=0.9 + 0.1 * math.sin(t))
        elif motion == "wiggle":
            f = transformed(im, size, dx=0.05 * math.sin(2 * t), angle=4 * math.sin(2 * t))
        elif motion == "nod":
            f = transformed(im, size, dy=0.04 * math.sin(t), sy=1.0 - 0.05 * abs(math.sin(t)))
        else:  # hop: jump and turn a little
            up = max(0.0, math.sin(t))
            f = transformed(im, size, dy=-0.1 * up, angle=-8 * up)
        frames.append(f)
    return frames


def _sparkle(c, x, y, r, col):
    c.poly([(x, y - r), (x + r * 0.28, y - r * 0.28), (x + r, y), (x + r * 0.28, y + r * 0.28),
            (x, y + r), (x - r * 0.28, y + r * 0.28), (x - r, y), (x - r * 0.28, y - r * 0.28)], fill=col)


def _heart(c, x, y, r, col):
    c.circle(x - r * 0.5, y - r * 0.2, r * 0.55, fill=col)
    c.circle(x + r * 0.5, y - r * 0.2, r * 0.55, fill=col)
    c.poly([(x - r * 1.02, y), (x + r * 1.02, y), (x, y + r * 1.1)], fill=col)


def _note(c, x, y, r, col):
    c.ellipse(x - r * 0.6, y + r * 0.3, x + r * 0.3, y + r * 0.9, fill=col)
    c.line([(x + r * 0.25, y + r * 0.6), (x + r * 0.25, y - r * 0.9), (x + r * 0.8, y - r * 0.6)], col, r * 0.25)


EFFECTS = ["sparkle", "hearts", "notes", "ring"]


def effect_frames(im, size, effect, motion, n=10):
    base = motion_frames(im, size, motion, n)
    out = []
    for k, f in enumerate(base):
        c = Canvas(size, size, ss=4)
        t = k / n
        if effect == "sparkle":
            for j, (x, y) in enumerate([(0.14, 0.18), (0.86, 0.24), (0.8, 0.86), (0.18, 0.8)]):
                ph = (t + j * 0.25) % 1.0
                r = 0.09 * math.sin(math.pi * ph)
                if r > 0.01:
                    _sparkle(c, x, y, r, (253, 224, 71, 255))
        elif effect == "hearts":
            for j in range(3):
                ph = (t + j / 3) % 1.0
                x = 0.16 + 0.34 * j
                y = 0.9 - 0.8 * ph
                a = int(255 * (1 - ph))
                _heart(c, x, y, 0.07, (244, 63, 94, a))
        elif effect == "notes":
            for j in range(2):
                ph = (t + j / 2) % 1.0
                x = 0.14 + 0.72 * j + 0.04 * math.sin(ph * 6.28)
                y = 0.85 - 0.7 * ph
                _note(c, x, y, 0.08, (99, 102, 241, int(255 * (1 - ph * 0.8))))
        else:  # ring: a soft halo that widens
            r = 0.3 + 0.18 * t
            c.circle(0.5, 0.5, r, outline=(56, 189, 248, int(200 * (1 - t))), width=0.05)
        layer = c.result()
        frame = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        if effect == "ring":
            frame.alpha_composite(layer)
            frame.alpha_composite(f)
        else:
            frame.alpha_composite(f)
            frame.alpha_composite(layer)
        out.append(frame)
    return out


def s2_size(n):
    if n <= 35:
        return 28
    if n <= 80:
        return 35
    if n <= 149:
        return 60
    return 75


def build(emit):
    """emit(path, bytes, kind, (w, h), frames, preview_image) for each file."""
    r = EmojiRenderer()
    # S1: still pictures
    # picker pages of 48: faces, more faces, hearts and hands, animals and nature
    s1 = r.pick([FACES], 96)
    s1 += r.pick([HEARTS + HANDS + FUN], 48, s1)
    s1 += r.pick([CATS + ANIMALS + NATURE], 48, s1)
    s1 += r.pick([FOOD], 1, s1)
    s1_pics = {}
    for n, cp in enumerate(s1, start=1):
        im = fit(r.glyph(cp), 28)
        s1_pics[n] = im
    s1_pics[160] = s1_pics[150]
    for n in range(1, 194):
        emit(f"Smileys/S1/{n}.png", s1_pics[n], "png", 1)
    # S2: sized to the picker boxes, most animated
    # picker pages: 1-35 faces, 36-80 more faces and cats, 81-116 animals,
    # 117-149 hearts, hands and nature, 150-156 celebrations
    s2 = r.pick([FACES], 35)
    s2 += r.pick([FACES[35:] + CATS], 45, s2)
    s2 += r.pick([ANIMALS], 36, s2)
    s2 += r.pick([HEARTS + HANDS + NATURE], 33, s2)
    s2 += r.pick([[0x1F389, 0x1F381, 0x1F382, 0x1F388, 0x1F38A, 0x1F386, 0x1F387, 0x1F3C6]], 7, s2)
    for n, cp in enumerate(s2, start=1):
        size = s2_size(n)
        if n % 8 == 0:
            frames = [fit(r.glyph(cp), size, 0.84)]
        else:
            frames = motion_frames(r.glyph(cp), size, MOTIONS[n % len(MOTIONS)], 8)
        emit(f"Smileys/S2/{n}.gif", frames, "gif", 90)
    # S3: bigger, all animated, with an effect
    s3 = r.pick([[0x1F60D, 0x1F970, 0x1F929, 0x1F973, 0x1F602, 0x1F923, 0x1F60E, 0x1F618, 0x1F607,
                  0x1F917, 0x1F60A, 0x1F972, 0x1F62D, 0x1F631, 0x1F914, 0x1F634, 0x1F621, 0x1F92F,
                  0x1F44D, 0x1F44F, 0x1F64F, 0x1F4AA, 0x1F44B, 0x2764, 0x1F496, 0x1F339, 0x1F382,
                  0x1F381, 0x1F389, 0x1F31F, 0x1F525, 0x1F308, 0x1F3B5, 0x1F680, 0x1F431, 0x1F436]], 32)
    for n, cp in enumerate(s3, start=1):
        frames = effect_frames(r.glyph(cp), 48, EFFECTS[n % len(EFFECTS)], MOTIONS[(n * 5) % len(MOTIONS)], 10)
        emit(f"Smileys/S3/{n}.gif", frames, "gif", 80)
    # S1 picker tabs (bright and dimmed) and S2 group pictures
    from canvas import greyed
    for k, cp in enumerate([0x1F600, 0x1F60E, 0x2764, 0x1F431], start=1):
        im = fit(r.glyph(cp), 28, 0.82)
        emit(f"room/SG{k}.png", im, "png", 1)
        emit(f"room/SG{k}dis.png", greyed(im), "png", 1)
    # group pictures, one per page in page order ah2, ah4, ah5, ah3, ah1
    for name, cp in (("ah2", 0x1F603), ("ah4", 0x1F63A), ("ah5", 0x1F436), ("ah3", 0x1F496), ("ah1", 0x1F389)):
        emit(f"room/{name}.png", fit(r.glyph(cp), 40, 0.84), "png", 1)

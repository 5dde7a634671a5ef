"""The two user icon sets, 45 each.

"NEW" set (U0..U44, 28x28): flat round portraits, every one a different
pairing of skin tone and hair style, on a pastel disc.
Older set (M0..M44, 24x24): friendly animal faces on a glossy rounded tile,
fifteen animals in three colourings each."""

from PIL import Image

from canvas import Canvas, hex_rgba, shade, vertical_gradient

SKINS = [hex_rgba(s) for s in ("F9D7B5", "EDB98A", "D08B5B", "AE6B3C", "7A4A2A")]
HAIRS = [hex_rgba(s) for s in ("2C1B10", "6B3E26", "B7773B", "E8C565", "A8A29E", "C2410C", "1F2937")]
BGS = [hex_rgba(s) for s in ("BFDBFE", "FBCFE8", "BBF7D0", "FDE68A", "DDD6FE", "FED7AA", "A5F3FC", "FECACA", "D9F99D")]
SHIRTS = [hex_rgba(s) for s in ("3B82F6", "EC4899", "14B8A6", "F59E0B", "8B5CF6", "EF4444", "22C55E", "0EA5E9", "F97316")]
EYE = hex_rgba("2B2118")
CHEEK = (244, 114, 182, 90)


def _face(c, skin, smile_wide=False):
    c.ellipse(0.31, 0.22, 0.69, 0.66, fill=skin)
    c.circle(0.42, 0.44, 0.028, fill=EYE)
    c.circle(0.58, 0.44, 0.028, fill=EYE)
    c.circle(0.37, 0.52, 0.035, fill=CHEEK)
    c.circle(0.63, 0.52, 0.035, fill=CHEEK)
    if smile_wide:
        c.pieslice(0.42, 0.47, 0.58, 0.6, 0, 180, fill=hex_rgba("9F1239"))
    else:
        c.arc(0.43, 0.46, 0.57, 0.58, 20, 160, EYE, 0.025)


def new_avatar(i, size=28):
    skin = SKINS[i % 5]
    style = i // 5              # 0..8: one style per five icons
    hair = HAIRS[(i * 3 + style) % len(HAIRS)]
    bg = BGS[(i * 4 + style) % len(BGS)]
    shirt = SHIRTS[(i * 2 + style * 5) % len(SHIRTS)]
    c = Canvas(size, size)
    c.circle(0.5, 0.5, 0.5, fill=bg)
    # hair that falls behind the head
    if style == 1:
        c.rect(0.26, 0.26, 0.74, 0.78, fill=hair, radius=0.2)
    if style == 8:  # headscarf behind
        c.ellipse(0.22, 0.14, 0.78, 0.86, fill=shirt)
    c.pieslice(0.16, 0.66, 0.84, 1.3, 180, 360, fill=shirt)
    c.rect(0.44, 0.58, 0.56, 0.7, fill=shade(skin, -0.08))
    _face(c, skin, smile_wide=(i % 3 == 1))
    if style == 0:  # short
        c.pieslice(0.29, 0.16, 0.71, 0.5, 180, 360, fill=hair)
        c.ellipse(0.34, 0.25, 0.56, 0.36, fill=hair)
    elif style == 1:  # long, parted
        c.pieslice(0.29, 0.16, 0.71, 0.52, 180, 360, fill=hair)
        c.poly([(0.5, 0.2), (0.31, 0.36), (0.33, 0.3)], fill=hair)
    elif style == 2:  # bun
        c.circle(0.5, 0.14, 0.1, fill=hair)
        c.pieslice(0.29, 0.17, 0.71, 0.5, 180, 360, fill=hair)
    elif style == 3:  # curls
        for k, (x, y) in enumerate([(0.32, 0.32), (0.38, 0.23), (0.47, 0.19), (0.56, 0.2), (0.64, 0.25), (0.69, 0.34), (0.3, 0.42), (0.7, 0.43)]):
            c.circle(x, y, 0.085, fill=hair)
    elif style == 4:  # spikes
        pts = [(0.3, 0.36)]
        for k in range(6):
            x0 = 0.3 + k * 0.08
            pts += [(x0 + 0.04, 0.12 + (k % 2) * 0.04), (x0 + 0.08, 0.3)]
        pts += [(0.7, 0.36), (0.5, 0.3)]
        c.poly(pts, fill=hair)
    elif style == 5:  # beard and a bare crown
        c.pieslice(0.31, 0.38, 0.69, 0.72, 0, 180, fill=hair)
        c.ellipse(0.4, 0.52, 0.6, 0.6, fill=skin)
        c.arc(0.43, 0.5, 0.57, 0.58, 20, 160, EYE, 0.025)
        c.ellipse(0.28, 0.38, 0.33, 0.48, fill=hair)
        c.ellipse(0.67, 0.38, 0.72, 0.48, fill=hair)
    elif style == 6:  # ponytail
        c.pieslice(0.29, 0.16, 0.71, 0.5, 180, 360, fill=hair)
        c.ellipse(0.64, 0.3, 0.82, 0.62, fill=hair)
        c.circle(0.68, 0.3, 0.04, fill=shirt)
    elif style == 7:  # beanie
        c.pieslice(0.28, 0.12, 0.72, 0.5, 180, 360, fill=shirt)
        c.rect(0.27, 0.28, 0.73, 0.35, fill=shade(shirt, -0.2), radius=0.03)
        c.circle(0.5, 0.11, 0.06, fill=shade(shirt, 0.4))
    elif style == 8:  # headscarf front
        c.arc(0.29, 0.19, 0.71, 0.69, 180, 360, shirt, 0.06)
    if i % 7 == 3:  # glasses
        for x in (0.42, 0.58):
            c.circle(x, 0.44, 0.06, outline=hex_rgba("1F2937"), width=0.022)
        c.line([(0.47, 0.44), (0.53, 0.44)], hex_rgba("1F2937"), 0.02)
    im = c.result()
    mask = Canvas(size, size)
    mask.circle(0.5, 0.5, 0.5, fill=(255, 255, 255, 255))
    out = Image.new("RGBA", im.size, (0, 0, 0, 0))
    out.paste(im, (0, 0), mask.result())
    return out


# ---- older set: animals ----

ANIMALS = ["cat", "dog", "bear", "panda", "fox", "rabbit", "mouse", "pig",
           "frog", "owl", "penguin", "lion", "koala", "monkey", "chick"]
FUR = {
    "cat": ["F59E0B", "9CA3AF", "57534E"], "dog": ["D6A370", "FAFAF9", "78350F"],
    "bear": ["92400E", "D6A370", "44403C"], "panda": ["FAFAF9", "FAFAF9", "FAFAF9"],
    "fox": ["EA580C", "F97316", "B45309"], "rabbit": ["F5F5F4", "D6D3D1", "FBCFE8"],
    "mouse": ["A8A29E", "D6D3D1", "78716C"], "pig": ["F9A8D4", "FBCFE8", "F472B6"],
    "frog": ["4ADE80", "22C55E", "A3E635"], "owl": ["A16207", "78716C", "7C3AED"],
    "penguin": ["1F2937", "334155", "1E3A8A"], "lion": ["F59E0B", "EAB308", "D97706"],
    "koala": ["A8A29E", "9CA3AF", "D6D3D1"], "monkey": ["92400E", "78350F", "A16207"],
    "chick": ["FDE047", "FACC15", "FEF08A"],
}
TILES = ["60A5FA", "F472B6", "34D399", "FBBF24", "A78BFA", "F87171", "22D3EE", "FB923C", "A3E635"]
DARK = hex_rgba("1C1917")


def _eyes(c, y=0.5, dx=0.11, r=0.045, col=DARK):
    c.circle(0.5 - dx, y, r, fill=col)
    c.circle(0.5 + dx, y, r, fill=col)
    c.circle(0.5 - dx + 0.015, y - 0.015, r * 0.35, fill=(255, 255, 255, 255))
    c.circle(0.5 + dx + 0.015, y - 0.015, r * 0.35, fill=(255, 255, 255, 255))


def _animal(c, kind, fur, accent):
    light = shade(fur, 0.55)
    dark = shade(fur, -0.35)
    pink = hex_rgba("F9A8D4")
    if kind in ("cat", "fox"):
        c.poly([(0.24, 0.4), (0.28, 0.14), (0.46, 0.3)], fill=fur)
        c.poly([(0.76, 0.4), (0.72, 0.14), (0.54, 0.3)], fill=fur)
        c.poly([(0.28, 0.36), (0.3, 0.22), (0.4, 0.31)], fill=pink if kind == "cat" else DARK)
        c.poly([(0.72, 0.36), (0.7, 0.22), (0.6, 0.31)], fill=pink if kind == "cat" else DARK)
        c.ellipse(0.2, 0.26, 0.8, 0.84, fill=fur)
        if kind == "fox":
            c.poly([(0.2, 0.6), (0.5, 0.86), (0.8, 0.6), (0.5, 0.68)], fill=hex_rgba("FFFFFF"))
        else:
            c.ellipse(0.38, 0.58, 0.62, 0.76, fill=light)
            for s in (-1, 1):
                c.line([(0.5 + s * 0.14, 0.64), (0.5 + s * 0.3, 0.6)], DARK, 0.015)
                c.line([(0.5 + s * 0.14, 0.68), (0.5 + s * 0.3, 0.7)], DARK, 0.015)
        _eyes(c, 0.5)
        c.poly([(0.46, 0.6), (0.54, 0.6), (0.5, 0.65)], fill=pink if kind == "cat" else DARK)
    elif kind == "dog":
        c.ellipse(0.22, 0.24, 0.78, 0.82, fill=fur)
        c.ellipse(0.12, 0.24, 0.32, 0.62, fill=dark)
        c.ellipse(0.68, 0.24, 0.88, 0.62, fill=dark)
        c.ellipse(0.34, 0.54, 0.66, 0.8, fill=light)
        _eyes(c, 0.48)
        c.ellipse(0.44, 0.56, 0.56, 0.64, fill=DARK)
        c.pieslice(0.46, 0.64, 0.54, 0.76, 0, 180, fill=pink)
    elif kind in ("bear", "panda", "koala", "mouse"):
        ear_r = {"bear": 0.11, "panda": 0.11, "koala": 0.17, "mouse": 0.17}[kind]
        ear_col = DARK if kind == "panda" else fur
        for s in (-1, 1):
            c.circle(0.5 + s * 0.25, 0.28, ear_r, fill=ear_col)
            if kind in ("koala", "mouse", "bear"):
                c.circle(0.5 + s * 0.25, 0.28, ear_r * 0.55, fill=pink if kind == "mouse" else light)
        c.ellipse(0.2, 0.24, 0.8, 0.84, fill=fur)
        if kind == "panda":
            for s in (-1, 1):
                c.ellipse(0.5 + s * 0.13 - 0.09, 0.42, 0.5 + s * 0.13 + 0.09, 0.6, fill=DARK)
            _eyes(c, 0.5, 0.13, 0.035, hex_rgba("FFFFFF"))
            c.circle(0.5 - 0.13, 0.5, 0.02, fill=DARK)
            c.circle(0.5 + 0.13, 0.5, 0.02, fill=DARK)
        else:
            _eyes(c, 0.48)
        if kind == "koala":
            c.ellipse(0.43, 0.52, 0.57, 0.7, fill=hex_rgba("44403C"))
        else:
            c.ellipse(0.37, 0.56, 0.63, 0.76, fill=light if kind != "panda" else hex_rgba("FFFFFF"))
            c.ellipse(0.45, 0.57, 0.55, 0.63, fill=DARK if kind != "mouse" else pink)
    elif kind == "rabbit":
        for s in (-1, 1):
            c.ellipse(0.5 + s * 0.14 - 0.08, 0.04, 0.5 + s * 0.14 + 0.08, 0.46, fill=fur)
            c.ellipse(0.5 + s * 0.14 - 0.04, 0.1, 0.5 + s * 0.14 + 0.04, 0.4, fill=pink)
        c.ellipse(0.22, 0.3, 0.78, 0.86, fill=fur)
        _eyes(c, 0.54)
        c.ellipse(0.46, 0.62, 0.54, 0.67, fill=pink)
        c.rect(0.47, 0.7, 0.53, 0.77, fill=hex_rgba("FFFFFF"), radius=0.01)
    elif kind == "pig":
        for s in (-1, 1):
            c.poly([(0.5 + s * 0.16, 0.28), (0.5 + s * 0.32, 0.16), (0.5 + s * 0.3, 0.38)], fill=dark)
        c.ellipse(0.2, 0.24, 0.8, 0.84, fill=fur)
        _eyes(c, 0.46)
        c.ellipse(0.36, 0.54, 0.64, 0.74, fill=shade(fur, -0.15))
        c.circle(0.45, 0.64, 0.03, fill=dark)
        c.circle(0.55, 0.64, 0.03, fill=dark)
    elif kind == "frog":
        for s in (-1, 1):
            c.circle(0.5 + s * 0.18, 0.3, 0.13, fill=fur)
            c.circle(0.5 + s * 0.18, 0.3, 0.08, fill=hex_rgba("FFFFFF"))
            c.circle(0.5 + s * 0.18, 0.31, 0.045, fill=DARK)
        c.ellipse(0.16, 0.32, 0.84, 0.84, fill=fur)
        c.arc(0.3, 0.46, 0.7, 0.74, 20, 160, shade(fur, -0.5), 0.035)
        c.circle(0.3, 0.62, 0.04, fill=(244, 114, 182, 120))
        c.circle(0.7, 0.62, 0.04, fill=(244, 114, 182, 120))
    elif kind == "owl":
        c.poly([(0.24, 0.34), (0.3, 0.14), (0.42, 0.28)], fill=dark)
        c.poly([(0.76, 0.34), (0.7, 0.14), (0.58, 0.28)], fill=dark)
        c.ellipse(0.2, 0.2, 0.8, 0.86, fill=fur)
        for s in (-1, 1):
            c.circle(0.5 + s * 0.13, 0.46, 0.12, fill=hex_rgba("FFFFFF"))
            c.circle(0.5 + s * 0.13, 0.47, 0.055, fill=DARK)
        c.poly([(0.45, 0.56), (0.55, 0.56), (0.5, 0.66)], fill=hex_rgba("F59E0B"))
        c.pieslice(0.32, 0.66, 0.68, 0.96, 180, 360, fill=light)
    elif kind == "penguin":
        c.ellipse(0.2, 0.18, 0.8, 0.86, fill=fur)
        c.ellipse(0.28, 0.32, 0.72, 0.84, fill=hex_rgba("FFFFFF"))
        _eyes(c, 0.48)
        c.poly([(0.43, 0.56), (0.57, 0.56), (0.5, 0.66)], fill=hex_rgba("F59E0B"))
        c.circle(0.34, 0.62, 0.035, fill=(244, 114, 182, 120))
        c.circle(0.66, 0.62, 0.035, fill=(244, 114, 182, 120))
    elif kind == "lion":
        for k in range(12):
            import math
            a = 2 * math.pi * k / 12
            c.circle(0.5 + 0.28 * math.cos(a), 0.54 + 0.28 * math.sin(a), 0.12, fill=dark)
        c.ellipse(0.26, 0.3, 0.74, 0.8, fill=fur)
        _eyes(c, 0.5)
        c.ellipse(0.38, 0.58, 0.62, 0.76, fill=light)
        c.poly([(0.45, 0.59), (0.55, 0.59), (0.5, 0.65)], fill=shade(fur, -0.6))
    elif kind == "monkey":
        for s in (-1, 1):
            c.circle(0.5 + s * 0.31, 0.5, 0.1, fill=fur)
            c.circle(0.5 + s * 0.31, 0.5, 0.06, fill=hex_rgba("FCD9B6"))
        c.ellipse(0.2, 0.22, 0.8, 0.84, fill=fur)
        c.ellipse(0.3, 0.36, 0.5, 0.58, fill=hex_rgba("FCD9B6"))
        c.ellipse(0.5, 0.36, 0.7, 0.58, fill=hex_rgba("FCD9B6"))
        c.ellipse(0.3, 0.5, 0.7, 0.8, fill=hex_rgba("FCD9B6"))
        _eyes(c, 0.47, 0.09)
        c.arc(0.4, 0.58, 0.6, 0.72, 20, 160, DARK, 0.03)
    elif kind == "chick":
        c.ellipse(0.2, 0.2, 0.8, 0.86, fill=fur)
        c.poly([(0.46, 0.2), (0.5, 0.08), (0.54, 0.2)], fill=shade(fur, -0.2))
        _eyes(c, 0.48)
        c.poly([(0.42, 0.56), (0.58, 0.56), (0.5, 0.66)], fill=hex_rgba("F97316"))
        c.circle(0.32, 0.6, 0.04, fill=(244, 114, 182, 130))
        c.circle(0.68, 0.6, 0.04, fill=(244, 114, 182, 130))
    # a small bow on some animals so colourings differ in more than hue
    if accent:
        bow = accent
        c.poly([(0.62, 0.22), (0.74, 0.15), (0.74, 0.3)], fill=bow)
        c.poly([(0.86, 0.22), (0.74, 0.15), (0.74, 0.3)], fill=bow)
        c.circle(0.74, 0.22, 0.035, fill=shade(bow, -0.2))


def old_avatar(i, size=24):
    kind = ANIMALS[i % 15]
    var = i // 15                # 0..2
    fur = hex_rgba(FUR[kind][var])
    tile = hex_rgba(TILES[(i * 2 + var) % len(TILES)])
    c = Canvas(size, size)
    c.rect(0.02, 0.02, 0.98, 0.98, fill=shade(tile, -0.25), radius=0.22)
    grad = vertical_gradient(c.im.size[0], c.im.size[1], shade(tile, 0.35), tile)
    m = Canvas(size, size)
    m.rect(0.06, 0.06, 0.94, 0.94, fill=(255, 255, 255, 255), radius=0.19)
    c.im.paste(grad, (0, 0), m.im)
    accent = hex_rgba(["EF4444", "3B82F6", "EC4899"][var]) if var == 2 or (var == 1 and i % 2 == 0) else None
    face = Canvas(size, size)
    _animal(face, kind, fur, accent)
    c.im.alpha_composite(face.im)
    gloss = Canvas(size, size)
    gloss.ellipse(0.1, -0.3, 0.9, 0.36, fill=(255, 255, 255, 50))
    c.im.alpha_composite(gloss.im)
    return c.result()

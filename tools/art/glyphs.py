"""Small vector symbols, drawn in one colour inside the unit square.

Each function takes a Canvas, a colour and draws within roughly
0.15..0.85 of the square, so the same symbol serves on a chip and bare."""

import math
import os

from PIL import ImageFont

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu"]


def font(size_px, bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return ImageFont.truetype(p, size_px)
    raise SystemExit("fonts-dejavu-core is needed (" + name + ")")


def _letters(c, col, s, scale=0.62, y=0.52, bold=True, italic=False):
    f = font(int(c.h * c.ss * scale), bold)
    if italic:
        from PIL import Image, ImageDraw
        tmp = Image.new("RGBA", c.im.size, (0, 0, 0, 0))
        ImageDraw.Draw(tmp).text(c.px(0.5, y), s, font=f, fill=col, anchor="mm")
        tmp = tmp.transform(tmp.size, 0, (1, 0.22, -0.11 * tmp.size[0], 0, 1, 0), resample=3)
        c.im.alpha_composite(tmp)
    else:
        c.text(0.5, y, s, f, col)


def x(c, col, w=0.13):
    c.line([(0.3, 0.3), (0.7, 0.7)], col, w)
    c.line([(0.7, 0.3), (0.3, 0.7)], col, w)


def minus(c, col):
    c.line([(0.28, 0.62), (0.72, 0.62)], col, 0.12)


def maximize(c, col):
    c.rect(0.28, 0.28, 0.72, 0.72, outline=col, width=0.09, radius=0.04)
    c.line([(0.28, 0.34), (0.72, 0.34)], col, 0.12, round_caps=False)


def plus(c, col):
    c.line([(0.5, 0.27), (0.5, 0.73)], col, 0.13)
    c.line([(0.27, 0.5), (0.73, 0.5)], col, 0.13)


def check(c, col, w=0.13):
    c.line([(0.27, 0.52), (0.44, 0.68), (0.74, 0.33)], col, w)


def arrow_left(c, col):
    c.line([(0.72, 0.5), (0.3, 0.5)], col, 0.12)
    c.line([(0.48, 0.3), (0.28, 0.5), (0.48, 0.7)], col, 0.12)


def arrow_right(c, col):
    c.line([(0.28, 0.5), (0.7, 0.5)], col, 0.12)
    c.line([(0.52, 0.3), (0.72, 0.5), (0.52, 0.7)], col, 0.12)


def chevron_left(c, col):
    c.line([(0.6, 0.25), (0.35, 0.5), (0.6, 0.75)], col, 0.15)


def chevron_right(c, col):
    c.line([(0.4, 0.25), (0.65, 0.5), (0.4, 0.75)], col, 0.15)


def arrow_up(c, col):
    c.line([(0.5, 0.72), (0.5, 0.3)], col, 0.12)
    c.line([(0.3, 0.5), (0.5, 0.28), (0.7, 0.5)], col, 0.12)


def sign_in(c, col):
    c.line([(0.55, 0.25), (0.74, 0.25), (0.74, 0.75), (0.55, 0.75)], col, 0.09)
    c.line([(0.22, 0.5), (0.58, 0.5)], col, 0.1)
    c.line([(0.44, 0.36), (0.58, 0.5), (0.44, 0.64)], col, 0.1)


def sign_out(c, col):
    c.line([(0.45, 0.25), (0.26, 0.25), (0.26, 0.75), (0.45, 0.75)], col, 0.09)
    c.line([(0.4, 0.5), (0.78, 0.5)], col, 0.1)
    c.line([(0.64, 0.36), (0.78, 0.5), (0.64, 0.64)], col, 0.1)


def bang(c, col):
    c.line([(0.5, 0.24), (0.5, 0.58)], col, 0.14)
    c.circle(0.5, 0.75, 0.075, fill=col)


def info(c, col):
    c.circle(0.5, 0.27, 0.075, fill=col)
    c.line([(0.5, 0.44), (0.5, 0.76)], col, 0.14)


def question(c, col):
    c.arc(0.33, 0.2, 0.67, 0.52, 200, 90, col, 0.11)
    c.line([(0.5, 0.52), (0.5, 0.6)], col, 0.11)
    c.circle(0.5, 0.76, 0.07, fill=col)


def bell(c, col):
    c.poly([(0.5, 0.2), (0.66, 0.28), (0.7, 0.6), (0.78, 0.7), (0.22, 0.7), (0.3, 0.6), (0.34, 0.28)], fill=col)
    c.circle(0.5, 0.24, 0.07, fill=col)
    c.circle(0.5, 0.76, 0.08, fill=col)


def megaphone(c, col):
    c.poly([(0.22, 0.42), (0.42, 0.42), (0.74, 0.24), (0.74, 0.76), (0.42, 0.58), (0.22, 0.58)], fill=col)
    c.poly([(0.3, 0.58), (0.42, 0.58), (0.46, 0.78), (0.36, 0.78)], fill=col)
    c.arc(0.7, 0.36, 0.88, 0.64, -60, 60, col, 0.06)


def circle_slash(c, col, w=0.1):
    c.circle(0.5, 0.5, 0.27, outline=col, width=w)
    c.line([(0.32, 0.32), (0.68, 0.68)], col, w)


def person(c, col, cx=0.5, s=1.0):
    c.circle(cx, 0.36 * s + 0.5 * (1 - s), 0.14 * s, fill=col)
    c.pieslice(cx - 0.26 * s, 0.56 * s + 0.5 * (1 - s), cx + 0.26 * s, 1.06 * s + 0.5 * (1 - s), 180, 360, fill=col)


def people(c, col, bg=None):
    c.circle(0.64, 0.34, 0.11, fill=col)
    c.pieslice(0.44, 0.5, 0.84, 0.94, 180, 360, fill=col)
    if bg:
        c.circle(0.4, 0.38, 0.15, fill=bg)
        c.pieslice(0.12, 0.52, 0.68, 1.08, 180, 360, fill=bg)
    c.circle(0.4, 0.38, 0.125, fill=col)
    c.pieslice(0.16, 0.56, 0.64, 1.04, 180, 360, fill=col)


def gear(c, col, hole=None):
    cx, cy = 0.5, 0.5
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 0.31 if (i % 4) in (0, 1) else 0.23
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.poly(pts, fill=col)
    c.circle(cx, cy, 0.1, fill=hole or (0, 0, 0, 0))


def clock(c, col, bg):
    c.circle(0.5, 0.5, 0.3, fill=col)
    c.line([(0.5, 0.5), (0.5, 0.32)], bg, 0.07)
    c.line([(0.5, 0.5), (0.63, 0.58)], bg, 0.07)


def funnel(c, col):
    c.poly([(0.22, 0.26), (0.78, 0.26), (0.56, 0.52), (0.56, 0.76), (0.44, 0.7), (0.44, 0.52)], fill=col)


def flag(c, col):
    c.line([(0.3, 0.22), (0.3, 0.8)], col, 0.08)
    c.poly([(0.3, 0.24), (0.74, 0.3), (0.6, 0.42), (0.74, 0.54), (0.3, 0.5)], fill=col)


def house(c, col):
    c.poly([(0.5, 0.2), (0.8, 0.48), (0.72, 0.48), (0.72, 0.78), (0.28, 0.78), (0.28, 0.48), (0.2, 0.48)], fill=col)


def door(c, col, bg):
    c.rect(0.3, 0.2, 0.7, 0.8, fill=col, radius=0.04)
    c.circle(0.6, 0.52, 0.04, fill=bg)


def key(c, col, bg):
    c.circle(0.36, 0.4, 0.15, fill=col)
    c.circle(0.36, 0.4, 0.055, fill=bg)
    c.line([(0.46, 0.5), (0.74, 0.78)], col, 0.1)
    c.line([(0.64, 0.68), (0.72, 0.6)], col, 0.08)


def pencil(c, col):
    c.poly([(0.62, 0.22), (0.78, 0.38), (0.4, 0.76), (0.22, 0.78), (0.24, 0.6)], fill=col)


def lock(c, col, bg, open_=False):
    if open_:
        c.arc(0.34, 0.16, 0.62, 0.5, 180, 320, col, 0.08)
    else:
        c.arc(0.34, 0.2, 0.66, 0.54, 180, 360, col, 0.08)
        c.line([(0.34, 0.37), (0.34, 0.48)], col, 0.08, round_caps=False)
    c.line([(0.66, 0.37), (0.66, 0.48)], col, 0.08, round_caps=False) if not open_ else None
    c.rect(0.26, 0.45, 0.74, 0.8, fill=col, radius=0.06)
    c.circle(0.5, 0.6, 0.05, fill=bg)


def star(c, col, outline=False, r_out=0.33, cy=0.53):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_out * 0.45
        pts.append((0.5 + r * math.cos(a), cy + r * math.sin(a)))
    if outline:
        c.poly(pts, outline=col, width=0.07)
    else:
        c.poly(pts, fill=col)


def heart(c, col):
    c.circle(0.37, 0.4, 0.15, fill=col)
    c.circle(0.63, 0.4, 0.15, fill=col)
    c.poly([(0.23, 0.46), (0.77, 0.46), (0.5, 0.8)], fill=col)


def crown(c, col):
    c.poly([(0.2, 0.72), (0.2, 0.34), (0.36, 0.5), (0.5, 0.26), (0.64, 0.5), (0.8, 0.34), (0.8, 0.72)], fill=col)
    for x0 in (0.2, 0.5, 0.8):
        c.circle(x0, 0.3 if x0 != 0.5 else 0.23, 0.05, fill=col)


def shield(c, col):
    c.poly([(0.5, 0.18), (0.78, 0.28), (0.74, 0.56), (0.5, 0.82), (0.26, 0.56), (0.22, 0.28)], fill=col)


def diamond(c, col, bg=None):
    c.poly([(0.3, 0.28), (0.7, 0.28), (0.82, 0.42), (0.5, 0.8), (0.18, 0.42)], fill=col)
    if bg:
        c.line([(0.18, 0.42), (0.82, 0.42)], bg, 0.04, round_caps=False)
        c.line([(0.4, 0.28), (0.5, 0.8), (0.6, 0.28)], bg, 0.035, round_caps=False)


def mic(c, col):
    c.rect(0.4, 0.18, 0.6, 0.56, fill=col, radius=0.1)
    c.arc(0.3, 0.3, 0.7, 0.66, 0, 180, col, 0.07)
    c.line([(0.5, 0.66), (0.5, 0.8)], col, 0.07)
    c.line([(0.38, 0.8), (0.62, 0.8)], col, 0.07)


def cam(c, col):
    c.rect(0.16, 0.32, 0.62, 0.7, fill=col, radius=0.06)
    c.poly([(0.62, 0.45), (0.84, 0.32), (0.84, 0.7), (0.62, 0.57)], fill=col)


def bubble(c, col):
    c.rect(0.18, 0.22, 0.82, 0.64, fill=col, radius=0.14)
    c.poly([(0.32, 0.6), (0.48, 0.6), (0.3, 0.8)], fill=col)


def text_t(c, col):
    _letters(c, col, "T", 0.62)


def speaker(c, col):
    c.poly([(0.2, 0.4), (0.34, 0.4), (0.52, 0.24), (0.52, 0.76), (0.34, 0.6), (0.2, 0.6)], fill=col)


def hand(c, col):
    # palm and four fingers, thumb to the left
    c.rect(0.3, 0.46, 0.72, 0.82, fill=col, radius=0.12)
    for i, (x0, top) in enumerate([(0.32, 0.26), (0.43, 0.18), (0.54, 0.2), (0.64, 0.28)]):
        c.rect(x0, top, x0 + 0.09, 0.6, fill=col, radius=0.045)
    c.line([(0.3, 0.62), (0.18, 0.46)], col, 0.1)


def bars(c, col, n, dim):
    for i in range(3):
        x0 = 0.22 + i * 0.2
        top = 0.62 - i * 0.18
        c.rect(x0, top, x0 + 0.14, 0.8, fill=col if i < n else dim, radius=0.03)


def moon(c, col, bg):
    c.circle(0.5, 0.5, 0.3, fill=col)
    c.circle(0.64, 0.38, 0.25, fill=bg)


def phone(c, col):
    c.line([(0.3, 0.26), (0.26, 0.4), (0.36, 0.6), (0.6, 0.74), (0.74, 0.7)], col, 0.16)


def fork_knife(c, col):
    c.line([(0.36, 0.22), (0.36, 0.8)], col, 0.07)
    for x0 in (0.29, 0.43):
        c.line([(x0, 0.22), (x0, 0.4)], col, 0.05)
    c.arc(0.29, 0.3, 0.43, 0.5, 0, 180, col, 0.05)
    c.poly([(0.6, 0.2), (0.7, 0.26), (0.7, 0.5), (0.64, 0.5)], fill=col)
    c.line([(0.64, 0.48), (0.64, 0.8)], col, 0.07)


def zzz(c, col):
    _letters(c, col, "z", 0.42, 0.62)
    f = font(int(c.h * c.ss * 0.3))
    c.text(0.7, 0.3, "z", f, col)


def eye_slash(c, col, bg):
    c.ellipse(0.16, 0.32, 0.84, 0.68, fill=col)
    c.circle(0.5, 0.5, 0.11, fill=bg)
    c.line([(0.24, 0.22), (0.76, 0.78)], bg, 0.12)
    c.line([(0.24, 0.22), (0.76, 0.78)], col, 0.06)


def eraser(c, col, bg):
    c.poly([(0.2, 0.6), (0.5, 0.3), (0.78, 0.54), (0.5, 0.82)], fill=col)
    c.line([(0.34, 0.46), (0.62, 0.7)], bg, 0.05)
    c.line([(0.5, 0.82), (0.82, 0.82)], col, 0.05)


def trash(c, col):
    c.line([(0.24, 0.3), (0.76, 0.3)], col, 0.08)
    c.rect(0.42, 0.2, 0.58, 0.3, outline=col, width=0.06, radius=0.02)
    c.poly([(0.3, 0.36), (0.7, 0.36), (0.66, 0.8), (0.34, 0.8)], fill=col)


def disk(c, col, bg):
    """"Save": an arrow down into a tray."""
    c.line([(0.5, 0.2), (0.5, 0.58)], col, 0.11)
    c.line([(0.33, 0.43), (0.5, 0.6), (0.67, 0.43)], col, 0.11)
    c.line([(0.22, 0.62), (0.22, 0.78), (0.78, 0.78), (0.78, 0.62)], col, 0.09)


def picture(c, col, bg):
    c.rect(0.18, 0.24, 0.82, 0.76, fill=col, radius=0.06)
    c.poly([(0.24, 0.7), (0.42, 0.46), (0.54, 0.6), (0.62, 0.52), (0.76, 0.7)], fill=bg)
    c.circle(0.66, 0.38, 0.06, fill=bg)


def upload(c, col, bg):
    picture(c, col, bg)
    c.circle(0.74, 0.72, 0.17, fill=bg)
    c.line([(0.74, 0.82), (0.74, 0.63)], col, 0.06)
    c.line([(0.67, 0.69), (0.74, 0.62), (0.81, 0.69)], col, 0.06)


def palette(c, col, bg, dots):
    c.circle(0.5, 0.5, 0.32, fill=col)
    c.circle(0.62, 0.66, 0.07, fill=bg)
    for (px_, py_), d in zip([(0.36, 0.38), (0.52, 0.3), (0.67, 0.4), (0.35, 0.56)], dots):
        c.circle(px_, py_, 0.06, fill=d)


def quote(c, col):
    f = font(int(c.h * c.ss * 0.9))
    c.text(0.5, 0.62, "\u201c", f, col)


def globe(c, col, bg):
    c.circle(0.5, 0.5, 0.3, fill=col)
    c.ellipse(0.38, 0.2, 0.62, 0.8, outline=bg, width=0.045)
    c.line([(0.2, 0.5), (0.8, 0.5)], bg, 0.045, round_caps=False)
    c.arc(0.24, 0.16, 0.76, 0.42, 20, 160, bg, 0.04)
    c.arc(0.24, 0.58, 0.76, 0.84, 200, 340, bg, 0.04)


def monitor(c, col, bg):
    c.rect(0.18, 0.22, 0.82, 0.64, fill=col, radius=0.05)
    c.rect(0.24, 0.28, 0.76, 0.58, fill=bg, radius=0.02)
    c.line([(0.5, 0.64), (0.5, 0.76)], col, 0.07)
    c.line([(0.34, 0.78), (0.66, 0.78)], col, 0.07)


def refresh(c, col):
    c.arc(0.24, 0.24, 0.76, 0.76, 30, 300, col, 0.1)
    c.poly([(0.68, 0.16), (0.8, 0.4), (0.56, 0.4)], fill=col)


def magnifier(c, col):
    c.circle(0.44, 0.44, 0.2, outline=col, width=0.09)
    c.line([(0.58, 0.58), (0.78, 0.78)], col, 0.12)


def hamburger(c, col):
    for y in (0.32, 0.5, 0.68):
        c.line([(0.26, y), (0.74, y)], col, 0.09)


def brush(c, col):
    c.line([(0.74, 0.2), (0.46, 0.54)], col, 0.1)
    c.poly([(0.4, 0.5), (0.52, 0.6), (0.44, 0.76), (0.22, 0.82), (0.3, 0.6)], fill=col)


def list_lines(c, col):
    for y in (0.32, 0.5, 0.68):
        c.circle(0.28, y, 0.05, fill=col)
        c.line([(0.4, y), (0.76, y)], col, 0.08)


def smiley(c, col, bg):
    c.circle(0.5, 0.5, 0.32, fill=col)
    c.circle(0.4, 0.42, 0.045, fill=bg)
    c.circle(0.6, 0.42, 0.045, fill=bg)
    c.arc(0.34, 0.38, 0.66, 0.66, 20, 160, bg, 0.06)


def fingerprint(c, col):
    for r in (0.08, 0.16, 0.24):
        c.arc(0.5 - r, 0.5 - r, 0.5 + r, 0.5 + r + 0.1, 180, 360, col, 0.055)
        c.line([(0.5 - r, 0.55), (0.5 - r, 0.7)], col, 0.055)
        c.line([(0.5 + r, 0.55), (0.5 + r, 0.62)], col, 0.055)


def letters(c, col, s, scale=0.62, italic=False, bold=True):
    _letters(c, col, s, scale, bold=bold, italic=italic)


def strike(c, col):
    _letters(c, col, "S", 0.62)
    c.line([(0.22, 0.53), (0.78, 0.53)], col, 0.07)


def color_a(c, col, swatch):
    _letters(c, col, "A", 0.55, 0.44)
    c.rect(0.24, 0.74, 0.76, 0.84, fill=swatch, radius=0.02)


def font_aa(c, col):
    f1 = font(int(c.h * c.ss * 0.6))
    f2 = font(int(c.h * c.ss * 0.42), bold=False)
    c.text(0.4, 0.55, "A", f1, col)
    c.text(0.72, 0.62, "a", f2, col)


def line_slash(c, col, bg):
    """A diagonal bar across a symbol: "switched off"."""
    c.line([(0.2, 0.2), (0.8, 0.8)], bg, 0.17)
    c.line([(0.22, 0.22), (0.78, 0.78)], col, 0.08)


def x_small(c, col):
    c.line([(0.6, 0.4), (0.8, 0.6)], col, 0.08)
    c.line([(0.8, 0.4), (0.6, 0.6)], col, 0.08)


def minus_bar(c, col):
    c.line([(0.3, 0.5), (0.7, 0.5)], col, 0.16)

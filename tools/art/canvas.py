"""Drawing helpers: every picture is drawn large and scaled down, so small
icons keep smooth edges."""

from PIL import Image, ImageDraw

SS = 8  # supersampling factor


class Canvas:
    """An RGBA canvas addressed in unit coordinates (0..1 across the width)
    while the pixels underneath are SS times the final size."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    # unit -> pixel
    def px(self, x, y):
        return (x * self.w * self.ss, y * self.h * self.ss)

    def box(self, x0, y0, x1, y1):
        a = self.px(x0, y0)
        b = self.px(x1, y1)
        return [min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])]

    def lw(self, width):
        """A line width given as a fraction of the width."""
        return max(1, int(round(width * self.w * self.ss)))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0):
        self.d.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                       width=self.lw(width) if outline else 0)

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, **kw)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0, radius=0.0):
        self.d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * self.w * self.ss,
                                 fill=fill, outline=outline,
                                 width=self.lw(width) if outline else 0)

    def poly(self, pts, fill=None, outline=None, width=0.0):
        p = [self.px(x, y) for x, y in pts]
        self.d.polygon(p, fill=fill)
        if outline:
            self.d.line(p + [p[0]], fill=outline, width=self.lw(width), joint="curve")

    def line(self, pts, fill, width, round_caps=True):
        p = [self.px(x, y) for x, y in pts]
        w = self.lw(width)
        self.d.line(p, fill=fill, width=w, joint="curve")
        if round_caps:
            for (x, y) in (p[0], p[-1]):
                self.d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=fill)

    def arc(self, x0, y0, x1, y1, start, end, fill, width):
        self.d.arc(self.box(x0, y0, x1, y1), start, end, fill=fill, width=self.lw(width))

    def pieslice(self, x0, y0, x1, y1, start, end, fill):
        self.d.pieslice(self.box(x0, y0, x1, y1), start, end, fill=fill)

    def text(self, x, y, s, font, fill, anchor="mm"):
        self.d.text(self.px(x, y), s, font=font, fill=fill, anchor=anchor)

    def paste(self, other, x=0.0, y=0.0):
        self.im.alpha_composite(other, tuple(int(v) for v in self.px(x, y)))

    def result(self):
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def vertical_gradient(w, h, top, bottom):
    """An RGBA image fading from colour top to colour bottom."""
    g = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        g.putpixel((0, y), tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4)))
    return g.resize((w, h))


def hex_rgba(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def shade(c, f):
    """Lighter (f > 0) or darker (f < 0) version of an RGBA colour."""
    if f >= 0:
        return tuple(int(v + (255 - v) * f) for v in c[:3]) + (c[3],)
    return tuple(int(v * (1 + f)) for v in c[:3]) + (c[3],)


def greyed(im):
    """A dimmed, desaturated copy for the disabled state of a picture."""
    grey = im.convert("RGB").convert("L").point(lambda v: int(90 + v * 0.55))
    a = im.getchannel("A").point(lambda v: int(v * 0.8))
    return Image.merge("RGBA", (grey, grey, grey, a))

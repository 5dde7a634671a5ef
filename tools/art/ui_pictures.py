"""The programs' small pictures: badges, toolbar and button pictures, state
pictures of the lists, title-bar pictures. One look for all: a white symbol
on a softly shaded coloured chip, or a bare symbol where a chip would be
too heavy (title bars)."""

import math

from PIL import Image

import glyphs as g
from canvas import Canvas, greyed, hex_rgba, shade, vertical_gradient

C = {k: hex_rgba(v) for k, v in {
    "blue": "3B82F6", "sky": "0EA5E9", "teal": "14B8A6", "green": "22C55E",
    "red": "EF4444", "orange": "F59E0B", "amber": "F97316", "purple": "8B5CF6",
    "pink": "EC4899", "grey": "94A3B8", "slate": "475569", "gold": "EAB308",
    "indigo": "6366F1", "brand": "E0196F", "white": "FFFFFF", "ink": "334155",
}.items()}
WHITE = C["white"]
CLEAR = (0, 0, 0, 0)


def chip(w, h, colour, draw, shape="circle"):
    """A coloured chip with a white symbol. draw(canvas, fg, bg) paints it."""
    c = Canvas(w, h)
    if shape == "circle":
        c.circle(0.5, 0.5, 0.47, fill=shade(colour, -0.18))
        c.circle(0.5, 0.5, 0.44, fill=colour)
        hl = Canvas(w, h)
        hl.ellipse(0.18, 0.08, 0.82, 0.5, fill=(255, 255, 255, 60))
        c.im.alpha_composite(hl.im)
    elif shape == "round":
        c.rect(0.03, 0.03, 0.97, 0.97, fill=shade(colour, -0.18), radius=0.24)
        grad = vertical_gradient(c.im.size[0], c.im.size[1], shade(colour, 0.25), shade(colour, -0.05))
        mask = Canvas(w, h)
        mask.rect(0.07, 0.07, 0.93, 0.93, fill=WHITE, radius=0.21)
        c.im.paste(grad, (0, 0), mask.im)
    inner = Canvas(w, h)
    draw(inner, WHITE, colour)
    # the symbol sits a little smaller than the chip
    sym = inner.im.resize((int(inner.im.size[0] * 0.92), int(inner.im.size[1] * 0.92)), Image.LANCZOS)
    c.im.alpha_composite(sym, ((c.im.size[0] - sym.size[0]) // 2, (c.im.size[1] - sym.size[1]) // 2))
    return c.result()


def bare(w, h, colour, draw):
    """A symbol with no chip, in one colour."""
    c = Canvas(w, h)
    draw(c, colour, WHITE)
    return c.result()


def title_button(w, h, kind):
    """Title-bar pictures: a round translucent button with a white symbol,
    red for close, readable on any frame colour."""
    c = Canvas(w, h)
    r = 0.40 * min(1.0, h / w)
    col = {"close": C["red"], "min": C["slate"], "max": C["slate"], "deco": C["brand"]}[kind]
    c.ellipse(0.5 - r * h / w * 1.0, 0.5 - r, 0.5 + r * h / w * 1.0, 0.5 + r, fill=col)
    inner = Canvas(w, h)
    {"close": lambda k: g.x(k, WHITE, 0.12), "min": lambda k: g.minus(k, WHITE),
     "max": lambda k: g.maximize(k, WHITE), "deco": lambda k: g.bell(k, WHITE)}[kind](inner)
    sym = inner.im.resize((int(inner.im.size[0] * 0.62), int(inner.im.size[1] * 0.62)), Image.LANCZOS)
    c.im.alpha_composite(sym, ((c.im.size[0] - sym.size[0]) // 2, (c.im.size[1] - sym.size[1]) // 2))
    return c.result()


def wordmark(w, h, text="Varnesk", colour=None, on_dark=False):
    """The program's name set in bold type with a small chat-bubble mark."""
    colour = colour or C["brand"]
    c = Canvas(w, h, ss=4)
    bub = h * 0.8 / w
    c.rect(0.02, 0.14, 0.02 + bub, 0.76, fill=colour if not on_dark else WHITE, radius=bub * 0.3)
    c.poly([(0.02 + bub * 0.25, 0.7), (0.02 + bub * 0.55, 0.7), (0.02 + bub * 0.2, 0.92)],
           fill=colour if not on_dark else WHITE)
    f = g.font(int(h * 4 * 0.62))
    c.text(0.02 + bub * 1.25, 0.5, text, f, WHITE if on_dark else C["ink"], anchor="lm")
    return c.result()


def radio(size, on):
    c = Canvas(size, size)
    c.circle(0.5, 0.5, 0.42, fill=WHITE, outline=C["teal"] if on else C["grey"], width=0.1)
    if on:
        c.circle(0.5, 0.5, 0.22, fill=C["teal"])
    return c.result()


def tickbox(size, on):
    c = Canvas(size, size)
    if on:
        c.rect(0.1, 0.1, 0.9, 0.9, fill=C["teal"], radius=0.2)
        g.check(c, WHITE, 0.14)
    else:
        c.rect(0.12, 0.12, 0.88, 0.88, fill=WHITE, outline=C["grey"], width=0.09, radius=0.2)
    return c.result()


def name_background(n, w=330, h=55):
    """Backgrounds behind a registered name: soft two-colour gradients with a
    light pattern; number n chooses hues and pattern."""
    hue_pairs = [
        ("FDE68A", "FCA5A5"), ("BFDBFE", "C4B5FD"), ("A7F3D0", "BAE6FD"), ("FBCFE8", "FDE68A"),
        ("DDD6FE", "FBCFE8"), ("FED7AA", "FEF3C7"), ("99F6E4", "D9F99D"),
    ]
    a, b = hue_pairs[(n - 1) % len(hue_pairs)]
    pattern = (n - 1) // len(hue_pairs)  # 0..4
    ca, cb = hex_rgba(a), hex_rgba(b)
    im = Image.new("RGBA", (w, h))
    for x0 in range(w):
        t = x0 / (w - 1)
        col = tuple(int(ca[i] + (cb[i] - ca[i]) * t) for i in range(3)) + (255,)
        for y0 in range(h):
            im.putpixel((x0, y0), col)
    c = Canvas(w, h, ss=2)
    wh = (255, 255, 255, 90)
    if pattern == 0:
        for i in range(12):
            c.circle((i * 0.09 + 0.03) % 1.0, 0.3 + 0.4 * ((i * 7) % 5) / 4, 0.015 + 0.01 * (i % 3), fill=wh)
    elif pattern == 1:
        for i in range(-4, 40):
            c.line([(i * 0.03, 1.0), (i * 0.03 + 0.17, 0.0)], wh, 0.004, round_caps=False)
    elif pattern == 2:
        for i in range(9):
            cx = 0.05 + i * 0.115
            pts = []
            for k in range(10):
                ang = -math.pi / 2 + k * math.pi / 5
                r = (0.05 if k % 2 == 0 else 0.022) * (h / w) * 6
                pts.append((cx + r * math.cos(ang) * h / w * 1.2, 0.5 + (0.25 if i % 2 else -0.2) + r * math.sin(ang) * 1.2))
            c.poly(pts, fill=wh)
    elif pattern == 3:
        for i in range(6):
            c.arc(-0.2 + i * 0.22, -0.6, 0.3 + i * 0.22, 1.6, 200, 340, wh, 0.006)
    else:
        for i in range(16):
            x0 = 0.03 + i * 0.062
            c.circle(x0, 0.5 + 0.3 * math.sin(i), 0.008 * (h / w) * 6, fill=wh)
    im.alpha_composite(c.result())
    return im


def loading_frames(size=48, n=12):
    """A ring of dots, one bright dot travelling round."""
    frames = []
    for k in range(n):
        c = Canvas(size, size, ss=4)
        for i in range(n):
            ang = 2 * math.pi * i / n - math.pi / 2
            age = (k - i) % n
            alpha = max(50, 255 - age * 26)
            col = C["brand"][:3] + (alpha,)
            c.circle(0.5 + 0.36 * math.cos(ang), 0.5 + 0.36 * math.sin(ang), 0.06 if age else 0.08, fill=col)
        frames.append(c.result())
    return frames


def counter_strip(w=441, h=62):
    im = vertical_gradient(w, h, hex_rgba("F8FAFC"), hex_rgba("E2E8F0"))
    c = Canvas(w, h, ss=2)
    for i in range(1, 4):
        c.line([(i / 4, 0.18), (i / 4, 0.82)], hex_rgba("CBD5E1"), 0.003, round_caps=False)
    c.line([(0.0, 0.02), (1.0, 0.02)], C["brand"], 0.006, round_caps=False)
    im.alpha_composite(c.result())
    return im


def search_field(w=200, h=28):
    c = Canvas(w, h, ss=4)
    c.rect(0.005, 0.06, 0.995, 0.94, fill=WHITE, outline=hex_rgba("CBD5E1"), width=0.006, radius=0.07)
    return c.result()


def gf(fn, *extra):
    """Adapt a glyph that needs the chip colour (bg) too."""
    return lambda c, fg, bg: fn(c, fg, bg, *extra)


def gs(fn, *extra):
    """Adapt a glyph that draws with the foreground only."""
    return lambda c, fg, bg: fn(c, fg, *extra)


def text_glyph(s, scale=0.55, italic=False):
    return lambda c, fg, bg: g.letters(c, fg, s, scale, italic)


def smiley_chip(colour):
    return lambda c, fg, bg: g.smiley(c, fg, bg)


def pictures():
    """(resource path, image) for every small picture of both programs."""
    out = []

    def add(path, im):
        out.append((path, im))

    # Uicons: badges and chat-line icons (written to the data folder too)
    add("Uicons/P.png", chip(16, 16, C["gold"], gs(g.crown)))
    add("Uicons/PR.png", chip(16, 16, C["purple"], gf(g.diamond)))
    add("Uicons/R.png", chip(16, 16, C["teal"], gs(g.shield)))
    add("Uicons/IN.png", chip(24, 24, C["green"], gs(g.sign_in)))
    add("Uicons/OUT.png", chip(24, 24, C["slate"], gs(g.sign_out)))
    add("Uicons/Alert.png", chip(24, 24, C["orange"], gs(g.bell)))
    add("Uicons/BB.png", chip(24, 24, C["brand"], gs(g.megaphone)))

    # "ALL" tab picture: entry 45 of both icon lists
    add("room/imgiconsList/45.png", chip(28, 28, C["brand"], gf(g.people)))
    add("room/OLDIMGS/45.png", chip(24, 24, C["brand"], gf(g.people), "round"))

    # users list state pictures (drawn at their own size in a 39-pixel row)
    add("room/ucam.png", chip(22, 22, C["blue"], gs(g.cam)))
    add("room/xcam.png", chip(22, 22, C["red"], lambda c, fg, bg: (g.cam(c, fg), g.line_slash(c, fg, bg))))
    add("room/MIC.png", chip(14, 22, C["green"], gs(g.mic), "round"))
    add("room/xmic.png", chip(14, 22, C["red"], lambda c, fg, bg: (g.mic(c, fg), g.line_slash(c, fg, bg)), "round"))
    add("room/HAND.png", chip(14, 22, C["amber"], gs(g.hand), "round"))
    add("room/xpvt.png", chip(22, 22, C["red"], lambda c, fg, bg: (g.bubble(c, fg), g.line_slash(c, fg, bg))))
    add("room/xtext.png", chip(22, 22, C["red"], lambda c, fg, bg: (g.text_t(c, fg), g.line_slash(c, fg, bg))))
    add("room/S0X.png", chip(22, 22, C["slate"], lambda c, fg, bg: (g.speaker(c, fg), g.x_small(c, fg))))
    add("room/S1.png", chip(22, 22, C["amber"], gf(g.moon)))        # away
    add("room/S2.png", chip(22, 22, C["red"], gs(g.minus_bar)))      # busy
    add("room/S3.png", chip(22, 22, C["sky"], gs(g.phone)))          # phone
    add("room/S4.png", chip(22, 22, C["orange"], gs(g.fork_knife)))  # eating
    add("room/S5.png", chip(22, 22, C["indigo"], gs(g.zzz)))         # sleeping
    for name, n in (("audL", 1), ("audM", 2), ("audH", 3)):
        add(f"room/{name}.png", chip(16, 16, C["teal"], lambda c, fg, bg, n=n: g.bars(c, fg, n, (255, 255, 255, 90)), "round"))
    add("room/MLK.png", chip(32, 32, C["gold"], gs(g.crown)))
    add("room/MHM.png", chip(32, 32, C["teal"], gs(g.shield)))
    add("room/PRM.png", chip(32, 32, C["purple"], gf(g.diamond)))
    add("room/IGNOREIMG.png", chip(28, 28, C["slate"], gf(g.eye_slash)))
    for n in range(1, 36):
        add(f"room/BG{n}.png", name_background(n))

    # room window frame
    add("room/Image2.png", chip(28, 28, C["brand"], gs(g.bubble), "round"))
    add("room/minBtn.png", title_button(24, 22, "min"))
    add("room/maxibtn.png", title_button(24, 22, "max"))
    add("room/closeBtn.png", title_button(24, 22, "close"))
    add("room/Pclosebtn.png", title_button(22, 24, "close"))
    add("room/sounbtna.png", title_button(22, 24, "deco"))
    add("room/Varneskbt.png", wordmark(96, 22))
    add("room/LOGOERROR.png", chip(56, 56, C["red"], gs(g.bang)))

    # login window
    add("room/checkboxLIST/0.png", radio(16, True))    # CHECKIMG
    add("room/checkboxLIST/1.png", radio(16, False))   # UNCHECKIMG
    add("room/saveloginbtn/0.png", chip(18, 18, C["teal"], gf(g.disk), "round"))
    add("room/saveloginbtn/1.png", chip(18, 18, C["red"], gs(g.trash), "round"))
    add("room/Prevbtn.png", chip(20, 20, C["slate"], gs(g.chevron_left)))
    add("room/NextBtn.png", chip(20, 20, C["slate"], gs(g.chevron_right)))

    # moderation toolbar
    for name, col, fn in (
        ("KickButton", "amber", gs(g.sign_out)), ("BanButton", "red", gs(g.circle_slash)),
        ("UserinfoButton", "blue", gs(g.info)), ("ClearButton", "teal", gf(g.eraser)),
        ("BroadcButton", "brand", gs(g.megaphone)), ("GateButton", "indigo", gf(g.door)),
        ("AdminButton", "slate", gf(g.gear)), ("backrmbtn", "green", gs(g.arrow_left)),
    ):
        add(f"room/{name}.png", chip(24, 24, C[col], fn, "round"))

    # message bar (room and private windows); 20..22 are the smiley button
    for name, col, fn in (
        ("boldbtn", "slate", text_glyph("B")), ("ItlBtn", "slate", text_glyph("I", italic=True)),
        ("strikebtn", "slate", gs(g.strike)), ("colorfntbtn", "pink", lambda c, fg, bg: g.color_a(c, fg, C["gold"])),
        ("normalszbtn", "slate", text_glyph("A", 0.5)), ("sizebtn", "slate", text_glyph("A+", 0.42)),
        ("smallbtnsz", "slate", text_glyph("A-", 0.42)), ("fontbtn", "indigo", gs(g.font_aa)),
        ("savebtn", "teal", gf(g.disk)), ("lockbtn", "amber", gf(g.lock)),
        ("cleanbtn", "red", gs(g.trash)), ("qoutbtn", "sky", gs(g.quote)),
        ("uploadImgBtn", "green", gf(g.upload)),
    ):
        add(f"room/ChatBarMenu/{name}.png", chip(24, 24, C[col], fn, "round"))
    add("room/ChatBarMenu/20.png", chip(24, 24, C["gold"], gf(g.smiley), "round"))
    add("room/ChatBarMenu/21.png", chip(24, 24, C["orange"], gf(g.smiley), "round"))
    add("room/ChatBarMenu/22.png", chip(24, 24, C["pink"], gf(g.smiley), "round"))

    # alert window
    add("room/AlertList/0.png", chip(32, 32, C["brand"], gs(g.megaphone)))   # Broad
    add("room/AlertList/1.png", chip(32, 32, C["red"], gs(g.x)))             # error
    add("room/AlertList/2.png", chip(32, 32, C["green"], gs(g.refresh)))     # updated
    add("room/AlertList/3.png", chip(32, 32, C["blue"], gs(g.info)))         # info
    add("room/AlertList/4.png", warn_triangle(32))                          # warn

    # private call dialogs
    add("room/call.png", chip(48, 48, C["green"], gs(g.phone)))

    # control panel, profile windows
    add("room/Ediregimglist/0.png", chip(20, 20, C["green"], gs(g.arrow_up), "round"))   # Upload
    add("room/Ediregimglist/1.png", chip(20, 20, C["blue"], gs(g.check), "round"))       # Change
    add("room/Ediregimglist/2.png", chip(20, 20, C["slate"], gs(g.x), "round"))          # Close
    add("room/PrflImageList/0.png", chip(24, 24, C["blue"], gs(g.person), "round"))      # General
    add("room/PrflImageList/1.png", chip(24, 24, C["amber"], gf(g.key), "round"))        # Change Password
    add("room/PrflImageList/2.png", chip(24, 24, C["teal"], gf(g.picture), "round"))     # (spare)
    add("room/PrflImageList/3.png", chip(24, 24, C["purple"], gs(g.pencil), "round"))    # Manage Profile
    add("room/CheckboxesImgs/0.png", tickbox(20, True))
    add("room/CheckboxesImgs/1.png", tickbox(20, False))
    add("room/IMGCOUNTER.png", counter_strip())

    # Room Manager
    for i, (col, fn) in enumerate((
        ("blue", gf(g.people)), ("orange", gs(g.flag)), ("red", gs(g.circle_slash)),
        ("teal", gs(g.house)), ("indigo", gf(g.clock)), ("slate", gf(g.gear)), ("purple", gs(g.funnel)),
    )):
        add(f"room/PngAdminImgs/{i}.png", chip(32, 32, C[col], fn, "round"))
    for i, (col, fn) in enumerate((
        ("blue", gs(g.cam)), ("sky", gs(g.bubble)), ("pink", gs(g.brush)),
        ("slate", gf(g.gear)), ("gold", gf(g.smiley)), ("green", gs(g.mic)),
    )):
        add(f"room/RoomDesignImages/{i}.png", chip(24, 24, C[col], fn, "round"))
    add("room/changeicon.png", chip(24, 24, C["green"], gs(g.check)))
    for i, col in enumerate(("gold", "orange", "pink", "gold")):
        add(f"room/SmileyGroupList/{i}.png", chip(24, 24, C[col], gf(g.smiley)))
    add("room/PNGBANLIST/0.png", chip(24, 24, C["indigo"], gf(g.monitor), "round"))   # ID
    add("room/PNGBANLIST/1.png", chip(24, 24, C["sky"], gf(g.globe), "round"))        # IP
    add("room/PNGBANLIST/2.png", chip(24, 24, C["orange"], gs(g.flag), "round"))      # BC
    add("room/BanPngicons/0.png", chip(24, 24, C["red"], gs(g.trash), "round"))       # Del
    # accounts page: rights pictures, granted in colour, "dis" greyed
    rights = [
        ("canban", "red", gs(g.circle_slash)), ("canunban", "green", gs(g.check)),
        ("cankick", "amber", gs(g.sign_out)), ("canmic", "green", gs(g.mic)),
        ("canclear", "teal", gf(g.eraser)), ("canbroadcast", "brand", gs(g.megaphone)),
        ("canlog", "indigo", gf(g.clock)), ("canfilter", "purple", gs(g.funnel)),
        ("canmanagemem", "blue", gf(g.people)), ("canroomsettings", "slate", gf(g.gear)),
        ("canadminReport", "orange", gs(g.flag)),
    ]
    for name, col, fn in rights:
        im = chip(24, 24, C[col], fn, "round")
        add(f"room/{name}.png", im)
        add(f"room/{name}dis.png", greyed(im))
    add("room/canmem.png", chip(24, 24, C["blue"], gs(g.person), "round"))
    add("room/canadmin.png", chip(24, 24, C["teal"], gs(g.shield), "round"))
    add("room/cansuper.png", chip(24, 24, C["purple"], lambda c, fg, bg: (g.shield(c, fg), g.star(c, bg, r_out=0.15, cy=0.48)), "round"))
    add("room/canmaster.png", chip(24, 24, C["gold"], gs(g.crown), "round"))
    add("room/canmdis.png", greyed(chip(24, 24, C["blue"], gs(g.person), "round")))
    add("room/ulock.png", chip(24, 24, C["amber"], gf(g.lock), "round"))
    add("room/uunlock.png", greyed(chip(24, 24, C["amber"], lambda c, fg, bg: g.lock(c, fg, bg, True), "round")))
    # gate window buttons
    add("room/GatePNGList/0.png", chip(32, 32, C["red"], gs(g.circle_slash), "round"))   # BannedBtn
    add("room/GatePNGList/1.png", chip(32, 32, C["amber"], gf(g.globe), "round"))        # BanIpbtn
    add("room/GatePNGList/2.png", chip(32, 32, C["green"], gs(g.check), "round"))        # Approvebtn
    add("room/GatePNGList/3.png", chip(32, 32, C["slate"], gs(g.x), "round"))            # rejectBtn
    # camera viewer size buttons
    for i in range(3):
        add(f"room/x{i + 1}btn.png", chip(24, 24, C["slate"], text_glyph(f"{i + 1}x", 0.45), "round"))

    # S1 picker tabs and S2 group pictures are drawn from emoji (smileys.py)

    # lobby
    add("lobby/C0.png", chip(32, 32, C["blue"], gf(g.people), "round"))
    add("lobby/C1.png", chip(32, 32, C["teal"], gf(g.door), "round"))
    add("lobby/AC1.png", bare(32, 32, C["gold"], lambda c, fg, bg: g.star(c, fg)))
    add("lobby/AC2.png", bare(32, 32, hex_rgba("CBD5E1"), lambda c, fg, bg: g.star(c, fg, outline=True)))
    add("lobby/AC3.png", chip(32, 32, C["red"], text_glyph("18+", 0.34)))
    for i, (col, fn) in enumerate((("pink", gs(g.heart)), ("blue", gf(g.globe)), ("teal", gs(g.list_lines)))):
        on = chip(32, 32, C[col], fn, "round")
        add(f"lobby/PNGIMGS/{2 * i}.png", on)
        add(f"lobby/PNGIMGS/{2 * i + 1}.png", greyed(on))
    logo = Image.new("RGBA", (200, 26), hex_rgba("F00078"))
    logo.alpha_composite(wordmark(150, 26, on_dark=True), (6, 0))
    add("lobby/Logoimg.png", logo)
    add("lobby/minimizeM.png", title_button(20, 20, "min"))
    add("lobby/maxiIm.png", title_button(20, 20, "max"))
    add("lobby/CloseIM.png", title_button(20, 20, "close"))
    add("lobby/searchfield.png", search_field())
    add("lobby/searchbtn.png", bare(24, 24, C["slate"], lambda c, fg, bg: g.magnifier(c, fg)))
    add("lobby/MenuImage.png", bare(37, 35, C["slate"], lambda c, fg, bg: g.hamburger(c, fg)))
    add("lobby/USRIMG.png", chip(24, 24, C["blue"], gs(g.person), "round"))
    add("lobby/ROOMUIMG.png", chip(24, 24, C["teal"], gf(g.door), "round"))
    return out


def warn_triangle(size):
    c = Canvas(size, size)
    c.poly([(0.5, 0.08), (0.96, 0.9), (0.04, 0.9)], fill=shade(C["orange"], -0.15))
    c.poly([(0.5, 0.14), (0.9, 0.86), (0.1, 0.86)], fill=C["orange"])
    c.line([(0.5, 0.38), (0.5, 0.62)], WHITE, 0.1)
    c.circle(0.5, 0.75, 0.055, fill=WHITE)
    return c.result()

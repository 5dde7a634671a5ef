"""Animated GIFs from RGBA frames.

GIF keeps one transparent palette entry and no partial transparency, so
soft edges are blended onto a light matte first (the pictures are shown on
light chat and picker backgrounds) and then cut at half opacity."""

import io

from PIL import Image

MATTE = (255, 255, 255)
TRANSPARENT_INDEX = 255


def _flatten(frame):
    rgb = Image.new("RGB", frame.size, MATTE)
    rgb.paste(frame.convert("RGB"), (0, 0), frame.getchannel("A"))
    opaque = frame.getchannel("A").point(lambda a: 255 if a >= 110 else 0)
    return rgb, opaque


def gif_bytes(frames, duration_ms):
    """One GIF holding the frames (a single frame gives a still GIF)."""
    flat = [_flatten(f) for f in frames]
    # one shared palette of 255 colours for all frames, index 255 transparent
    w, h = frames[0].size
    strip = Image.new("RGB", (w, h * len(flat)), MATTE)
    for k, (rgb, _) in enumerate(flat):
        strip.paste(rgb, (0, h * k))
    pal_img = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = pal_img.getpalette()[: 255 * 3]
    palette += [0, 0, 0] * (256 - len(palette) // 3)
    pal_img.putpalette(palette)
    out_frames = []
    for rgb, opaque in flat:
        p = rgb.quantize(palette=pal_img, dither=Image.Dither.NONE)
        p.paste(TRANSPARENT_INDEX, (0, 0), opaque.point(lambda a: 255 - a))
        p.info["transparency"] = TRANSPARENT_INDEX
        out_frames.append(p)
    buf = io.BytesIO()
    first, rest = out_frames[0], out_frames[1:]
    kwargs = dict(format="GIF", transparency=TRANSPARENT_INDEX, optimize=False)
    if rest:
        kwargs.update(save_all=True, append_images=rest, duration=duration_ms, loop=0, disposal=2)
    first.save(buf, **kwargs)
    return buf.getvalue()

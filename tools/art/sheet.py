"""Contact sheet: every picture at its own size, grouped by folder, on a
white page (GIFs show their first frame)."""

from PIL import Image, ImageDraw

import glyphs

WIDTH = 1400
PAD = 6


def _group(path):
    parts = path.split("/")
    if parts[0] == "Smileys":
        return "/".join(parts[:2])
    if parts[0] == "Uicons":
        name = parts[1]
        if name[0] in "UM" and name[1:-4].isdigit():
            return f"Uicons {name[0]}0..{name[0]}44"
        return "Uicons badges and chat-line icons"
    if parts[0] == "room" and parts[1].startswith("BG"):
        return "room BG1..BG35"
    return parts[0] if len(parts) == 2 else f"{parts[0]}/{parts[1]}"


def contact_sheet(entries, out_path):
    groups = {}
    order = []
    for e in entries:
        gname = _group(e[0])
        if gname not in groups:
            groups[gname] = []
            order.append(gname)
        groups[gname].append(e)
    # merge the many small image-list folders of a program into one group
    merged = {}
    for gname in order:
        key = gname.split("/")[0] if gname.startswith(("room/", "lobby/")) else gname
        key = {"room": "room pictures", "lobby": "lobby pictures"}.get(key, key)
        merged.setdefault(key, []).extend(groups[gname])
    merged = list(merged.items())
    title_font = glyphs.font(15)
    # lay out
    placements = []
    y = PAD
    for key, items in merged:
        placements.append(("title", key, (PAD, y)))
        y += 22
        x = PAD
        row_h = 0
        for path, kind, size, frames, im in items:
            w, h = size
            if x + w + PAD > WIDTH:
                x = PAD
                y += row_h + PAD
                row_h = 0
            placements.append(("pic", im, (x, y)))
            x += w + PAD
            row_h = max(row_h, h)
        y += row_h + 2 * PAD + 4
    sheet = Image.new("RGBA", (WIDTH, y), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for kind, obj, pos in placements:
        if kind == "title":
            d.text(pos, obj, font=title_font, fill=(51, 65, 85, 255))
        else:
            sheet.alpha_composite(obj.convert("RGBA"), pos)
    sheet.convert("RGB").save(out_path, optimize=True)

#!/usr/bin/env python3
"""Writes the islands drawn in tools/map/islands.txt into content/scene.json.

Only the islands come from the drawing: the ground tiles under Map/<island> and the plots under
GameContral/Areas/<area>/BaseBlocks. Everything else in scene.json (camera, light, decor, clouds,
the sign, the areas' own objects and offsets) stays as it is edited by hand; the tool replaces the
text of those children lists only, so hand edits elsewhere keep their lines.

  python3 tools/map/write-islands.py           # rewrite content/scene.json
  python3 tools/map/write-islands.py --check   # exit 1 if scene.json differs from the drawing
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools" / "map" / "islands.txt"
SCENE = ROOT / "content" / "scene.json"
WIDTH = 90  # a value whose one-line form is longer is spread over lines


class MapError(Exception):
    pass


# --- the drawing -----------------------------------------------------------------------------


def number(text, where):
    try:
        return float(text) if "." in text else int(text)
    except ValueError:
        raise MapError(f"{where}: expected a number, got {text!r}")


def parse(text, name):
    landmarks, islands = {}, []
    landmark = island = None
    for n, raw in enumerate(text.splitlines(), 1):
        where = f"{name}:{n}"
        # A comment starts at the line's first character; rows are indented.
        words = [] if raw.startswith("#") else raw.split()
        if not words:
            continue
        head = words[0]
        if head == "landmark":
            if len(words) < 6 or len(words[1]) != 1 or not words[1].isupper():
                raise MapError(f'{where}: expected "landmark LETTER TYPE VALUE MODEL NAME"')
            if words[2] not in ("IncomeBuff", "SpeedBuff"):
                raise MapError(f"{where}: a landmark raises IncomeBuff or SpeedBuff, not {words[2]!r}")
            landmark = {"type": words[2], "value": number(words[3], where), "model": words[4],
                        "name": " ".join(words[5:]), "ranges": []}
            if words[1] in landmarks:
                raise MapError(f"{where}: landmark {words[1]} is defined twice")
            landmarks[words[1]] = landmark
            island = None
        elif head == "range":
            if landmark is None:
                raise MapError(f"{where}: a range belongs under a landmark line")
            if len(words) == 4 and words[2] == "sphere":
                landmark["ranges"].append((words[1], "sphere", number(words[3], where)))
            elif len(words) == 6 and words[2] == "box":
                landmark["ranges"].append(
                    (words[1], "box", [number(w, where) for w in words[3:6]]))
            else:
                raise MapError(f'{where}: expected "range NAME sphere R" or "range NAME box X Y Z"')
        elif head == "island":
            if len(words) not in (5, 8) or (len(words) == 8 and words[5] != "kept"):
                raise MapError(f'{where}: expected "island NAME AREA X Z" or '
                               '"island NAME AREA X Z kept COLUMNS ROWS"')
            kept = None
            if len(words) == 8:
                kept = (number(words[6], where), number(words[7], where))
                if not all(isinstance(k, int) and k > 0 for k in kept):
                    raise MapError(f"{where}: kept COLUMNS ROWS are whole numbers above 0")
            island = {"name": words[1], "area": words[2], "origin": (number(words[3], where),
                      number(words[4], where)), "rows": [], "line": n, "kept": kept}
            islands.append(island)
            landmark = None
        else:
            if island is None:
                raise MapError(f"{where}: a row of tiles belongs under an island line")
            if len(words) != 1:
                raise MapError(f"{where}: a row of tiles has no spaces in it")
            row = words[0]
            bad = [c for c in row if c not in "~#.S" and c not in landmarks]
            if bad:
                raise MapError(f"{where}: {bad[0]!r} is no tile (~ # . S or a defined landmark)")
            island["rows"].append((row, where))
    for island in islands:
        if not island["rows"]:
            raise MapError(f"{name}:{island['line']}: island {island['name']} has no rows")
        widths = {len(row) for row, _ in island["rows"]}
        if len(widths) != 1:
            raise MapError(f"{name}:{island['line']}: the rows of {island['name']} differ in length")
    return landmarks, islands


def tiles(island):
    """(column, row, character) of every land tile, rows counted from the back, in reading order."""
    rows = island["rows"]
    for i, (row, _) in enumerate(rows):
        for c, ch in enumerate(row):
            if ch != "~":
                yield c, len(rows) - 1 - i, ch


# --- what the drawing becomes ----------------------------------------------------------------


def ground(island):
    land = {(c, r) for c, r, _ in tiles(island)}
    ox, oz = island["origin"]
    objects, shore = [], []
    for c, r, _ in tiles(island):
        at = [ox + c, 0, oz + r]
        objects.append({"template": "World/Ground/Land", "name": f"Land{c}_{r}", "position": at})
        # Beach on each side that meets the sea; a corner where two sides meet.
        sides = {0: (c, r + 1), 90: (c + 1, r), 180: (c, r - 1), 270: (c - 1, r)}
        sea = [angle for angle, cell in sides.items() if cell not in land]
        for angle in sea:
            shore.append({"template": "World/Ground/Beach", "name": f"Beach{c}_{r}_{angle}",
                          "position": at, "rotation": [0, angle, 0]})
        for angle in sea:
            if (angle + 90) % 360 in sea:
                shore.append({"template": "World/Ground/BeachCorner",
                              "name": f"Corner{c}_{r}_{angle}", "position": at,
                              "rotation": [0, angle, 0]})
    return objects + shore


def plain(value):
    return int(value) if float(value).is_integer() else value


def landmark_plot(name, at, mark):
    ranges = []
    for range_name, shape, size in mark["ranges"]:
        if shape == "sphere":
            component = {"kind": "SphereCollider", "enabled": False, "Radius": size}
        else:
            component = {"kind": "BoxCollider", "enabled": False, "Size": size}
        ranges.append({"name": range_name, "components": [component]})
    return {
        "name": name,
        "position": at,
        "components": [
            {"kind": "BoxCollider", "Center": [0, -0.1, 0], "Size": [1, 0.2, 1]},
            {"kind": "BuffBlock", "m_Type": "Buff", "buffType": mark["type"],
             "BuffValue": mark["value"], "Name": mark["name"]},
        ],
        "layer": 7,
        "children": [
            {"name": "BuffRange", "children": ranges},
            {"name": "Unlock", "children": [
                {"name": "Ground", "position": [0, -0.07, 0], "scale": [0.94, 0.14, 0.94],
                 "components": [{"kind": "MeshRenderer", "Shape": "Box", "Color": "#8BD267"}]},
                {"template": mark["model"], "name": "Model"},
            ]},
            {"//": "Sits inside the unlocked look, so a starting plot that keeps it active shows grass.",
             "name": "Lock", "children": [
                {"name": "Ground", "position": [0, -0.09, 0], "scale": [0.9, 0.14, 0.9],
                 "components": [{"kind": "MeshRenderer", "Shape": "Box", "Color": "#A89F8A"}]},
                {"name": "Num", "position": [0, -0.015, 0.05], "rotation": [-90, 0, 0],
                 "scale": [0.004, 0.004, 0.004], "components": [
                    {"kind": "InterfaceRect", "Size": [210, 90]},
                    {"kind": "InterfaceCanvas", "Placement": "World"},
                    {"kind": "TextWidget", "FontSize": 64, "Colour": "#FFF6DC"},
                ]},
            ]},
        ],
    }


def kept_parts(island):
    """The island's tiles in two parts, each in reading order: inside the kept rectangle (the
    island as earlier saves knew it) and beyond it."""
    every = list(tiles(island))
    if not island["kept"]:
        return [every]
    columns, rows = island["kept"]
    inside = [t for t in every if t[0] < columns and t[1] < rows]
    return [inside, [t for t in every if t not in inside]]


def plots(island, landmarks, offset):
    """The area's plots at their place within the area's BaseBlocks, in the order the area saves
    them: for the kept part, then the rest, its starting plots first."""
    ox, oz = island["origin"]
    ordered = []
    for part in kept_parts(island):
        starts, rest = [], []
        for c, r, ch in part:
            if ch == "#":
                continue
            name = f"B{c}_{r}"
            at = [plain(ox + c - offset[0]), 0, plain(oz + r - offset[2])]
            if ch in landmarks:
                rest.append(landmark_plot(name, at, landmarks[ch]))
                continue
            block = {"kind": "BaseBlock"}
            if ch == "S":
                block["IsShowOnStart"] = True
            (starts if ch == "S" else rest).append(
                {"template": "Map/Block", "name": name, "position": at, "components": [block]})
        ordered += starts + rest
    return ordered


# --- scene.json, its text kept ---------------------------------------------------------------


class Spans:
    """A JSON reader that remembers where each array and object stands in the text."""

    def __init__(self, text):
        self.text, self.at = text, 0

    def skip(self):
        while self.at < len(self.text) and self.text[self.at] in " \t\r\n":
            self.at += 1

    def value(self):
        self.skip()
        start, ch = self.at, self.text[self.at]
        if ch == "{":
            self.at += 1
            items = {}
            self.skip()
            if self.text[self.at] == "}":
                self.at += 1
                return {"value": items, "span": (start, self.at)}
            while True:
                key = self.value()["value"]
                self.skip()
                self.at += 1  # ':'
                items[key] = self.value()
                self.skip()
                ch = self.text[self.at]
                self.at += 1
                if ch == "}":
                    return {"value": items, "span": (start, self.at)}
        if ch == "[":
            self.at += 1
            items = []
            self.skip()
            if self.text[self.at] == "]":
                self.at += 1
                return {"value": items, "span": (start, self.at)}
            while True:
                items.append(self.value())
                self.skip()
                ch = self.text[self.at]
                self.at += 1
                if ch == "]":
                    return {"value": items, "span": (start, self.at)}
        value, end = json.JSONDecoder().raw_decode(self.text, self.at)
        self.at = end
        return {"value": value, "span": (start, end)}


def child(node, name, where):
    for item in node["value"].get("children", {"value": []})["value"]:
        if item["value"].get("name", {}).get("value") == name:
            return item
    raise MapError(f"scene.json: no object {where}/{name}")


def top(tree, name):
    for item in tree["value"]["objects"]["value"]:
        if item["value"].get("name", {}).get("value") == name:
            return item
    raise MapError(f"scene.json: no object {name}")


def position(node):
    at = node["value"].get("position")
    return [float(v["value"]) for v in at["value"]] if at else [0.0, 0.0, 0.0]


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dump(value, indent):
    text = one_line(value)
    if not isinstance(value, (dict, list)) or not value or len(text) <= WIDTH:
        return text
    pad = "  " * (indent + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    return "[\n" + ",\n".join(pad + dump(v, indent + 1) for v in value) + "\n" + "  " * indent + "]"


def indent_at(text, at):
    line_start = text.rfind("\n", 0, at) + 1
    spaces = len(text[line_start:at]) - len(text[line_start:at].lstrip(" "))
    return spaces // 2


def children_span(node, where):
    if "children" not in node["value"]:
        raise MapError(f"scene.json: {where} has no children list to fill")
    return node["value"]["children"]["span"]


def write(scene_text, landmarks, islands):
    tree = Spans(scene_text).value()
    game = top(tree, "GameContral")
    areas = child(game, "Areas", "GameContral")
    world = top(tree, "Map")
    edits = []
    for island in islands:
        ground_node = child(world, island["name"], "Map")
        area = child(areas, island["area"], "GameContral/Areas")
        blocks = child(area, "BaseBlocks", f"GameContral/Areas/{island['area']}")
        offset = [a + b for a, b in zip(position(area), position(blocks))]
        edits.append((children_span(ground_node, f"Map/{island['name']}"), ground(island)))
        edits.append((children_span(blocks, f"{island['area']}/BaseBlocks"),
                      plots(island, landmarks, offset)))
    out = scene_text
    for (start, end), value in sorted(edits, key=lambda e: e[0][0], reverse=True):
        out = out[:start] + dump(value, indent_at(scene_text, start)) + out[end:]
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare, write nothing")
    parser.add_argument("--source", type=Path, default=SOURCE)
    parser.add_argument("--scene", type=Path, default=SCENE)
    args = parser.parse_args()
    try:
        landmarks, islands = parse(args.source.read_text(encoding="utf-8"), args.source.name)
        scene = args.scene.read_text(encoding="utf-8")
        out = write(scene, landmarks, islands)
    except (MapError, OSError, ValueError, IndexError, KeyError) as error:
        print(f"write-islands: {error}", file=sys.stderr)
        return 2
    if args.check:
        if json.loads(out) != json.loads(scene):
            print(f"write-islands: {args.scene} does not match {args.source}; "
                  "run python3 tools/map/write-islands.py", file=sys.stderr)
            return 1
        return 0
    if out != scene:
        args.scene.write_text(out, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the drawings the DXF export ships with into cad/:

- one release-12 symbol-block drawing <name>_r12.dxf for every symbol
  block the export inserts (a symbol of unit size about the origin, drawn
  on layer 0 in the colour of the insert, so that the insert's layer and
  colour apply), and
- two release-2000 templates that define the export's layers, line types,
  text style and blocks: nv_template_feet.dxf and nv_template_metres.dxf.

Run it from the repository's root: python3 tools/make_cad_files.py
"""

import math
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cad")

R = 0.5  # every symbol fits a unit square about its insertion point


def num(v):
    s = "%.6f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Shape:
    """Entities of one symbol as group pairs (release-12 form)."""

    def __init__(self):
        self.pairs = []

    def g(self, code, value):
        self.pairs.append((code, value))

    def head(self, kind):
        self.g(0, kind)
        self.g(8, "0")
        self.g(62, "0")  # by block: the insert's colour

    def line(self, x1, y1, x2, y2):
        self.head("LINE")
        for c, v in ((10, x1), (20, y1), (30, 0), (11, x2), (21, y2), (31, 0)):
            self.g(c, num(v))

    def circle(self, r=R, x=0.0, y=0.0):
        self.head("CIRCLE")
        for c, v in ((10, x), (20, y), (30, 0), (40, r)):
            self.g(c, num(v))

    def arc(self, r, a0, a1, x=0.0, y=0.0):
        self.head("ARC")
        for c, v in ((10, x), (20, y), (30, 0), (40, r), (50, a0), (51, a1)):
            self.g(c, num(v))

    def poly(self, pts, closed=True, width=0.0, bulges=None):
        self.head("POLYLINE")
        self.g(66, "1")
        for c, v in ((10, 0), (20, 0), (30, 0)):
            self.g(c, num(v))
        self.g(70, "1" if closed else "0")
        if width:
            self.g(40, num(width))
            self.g(41, num(width))
        for i, (x, y) in enumerate(pts):
            self.g(0, "VERTEX")
            self.g(8, "0")
            for c, v in ((10, x), (20, y), (30, 0)):
                self.g(c, num(v))
            if bulges:
                self.g(42, num(bulges[i]))
        self.g(0, "SEQEND")
        self.g(8, "0")

    def solid(self, pts):
        """A filled triangle or quadrilateral (corners in drawing order)."""
        if len(pts) == 3:
            pts = [pts[0], pts[1], pts[2], pts[2]]
        else:
            # SOLID takes its corners as 1, 2, 4, 3.
            pts = [pts[0], pts[1], pts[3], pts[2]]
        self.head("SOLID")
        for i, (x, y) in enumerate(pts):
            self.g(10 + i, num(x))
            self.g(20 + i, num(y))
            self.g(30 + i, "0")

    def disc(self, r=R):
        # A closed polyline of two half circles as wide as the radius fills
        # the circle.
        self.poly([(-r / 2, 0), (r / 2, 0)], True, r, [1, 1])

    def text(self, x, y, h, s):
        self.head("TEXT")
        for c, v in ((10, x), (20, y), (30, 0), (40, h)):
            self.g(c, num(v))
        self.g(1, s)


def polygon(n, r=R, start=90.0):
    return [(r * math.cos(math.radians(start + 360.0 * k / n)), r * math.sin(math.radians(start + 360.0 * k / n)))
            for k in range(n)]


def star_points():
    out = []
    for k in range(10):
        rr = R if k % 2 == 0 else R * 0.4
        a = math.radians(90 + 36 * k)
        out.append((rr * math.cos(a), rr * math.sin(a)))
    return out


def fill_fan(s, pts, centre=(0.0, 0.0)):
    for i in range(len(pts)):
        s.solid([centre, pts[i], pts[(i + 1) % len(pts)]])


def symbols():
    sym = {}

    def make(name, fn):
        s = Shape()
        fn(s)
        sym[name] = s

    make("NV_CIRCLE_HOLLOW", lambda s: s.circle())
    make("NV_CIRCLE_SOLID", lambda s: s.disc())
    square = [(-R, -R), (R, -R), (R, R), (-R, R)]
    make("NV_BOX_HOLLOW", lambda s: s.poly(square))
    make("NV_BOX_SOLID", lambda s: s.solid(square))

    def sun(s, solid):
        (s.disc(R * 0.5) if solid else s.circle(R * 0.5))
        for k in range(8):
            a = math.radians(45 * k)
            s.line(0.6 * R * math.cos(a), 0.6 * R * math.sin(a), R * math.cos(a), R * math.sin(a))

    make("NV_SUN_HOLLOW", lambda s: sun(s, False))
    make("NV_SUN_SOLID", lambda s: sun(s, True))
    tri = polygon(3)
    make("NV_TRIANGLE_HOLLOW", lambda s: s.poly(tri))
    make("NV_TRIANGLE_SOLID", lambda s: s.solid(tri))
    make("NV_STAR_HOLLOW", lambda s: s.poly(star_points()))
    make("NV_STAR_SOLID", lambda s: fill_fan(s, star_points()))
    diamond = [(0, -R), (R, 0), (0, R), (-R, 0)]
    make("NV_DIAMOND_HOLLOW", lambda s: s.poly(diamond))
    make("NV_DIAMOND_SOLID", lambda s: s.solid(diamond))
    # A valve: two triangles point to point across the line.
    left, right = [(-R, -R * 0.6), (0, 0), (-R, R * 0.6)], [(R, -R * 0.6), (R, R * 0.6), (0, 0)]

    def valve(s, solid):
        for t in (left, right):
            (s.solid(t) if solid else s.poly(t))

    make("NV_VALVE_HOLLOW", lambda s: valve(s, False))
    make("NV_VALVE_SOLID", lambda s: valve(s, True))

    # A regulator: the valve with its diaphragm stem and cap.
    def regulator(s, solid):
        valve(s, solid)
        s.line(0, 0, 0, R * 0.8)
        s.arc(R * 0.4, 0, 180, 0, R * 0.8)
        s.line(-R * 0.4, R * 0.8, R * 0.4, R * 0.8)

    make("NV_REG_HOLLOW", lambda s: regulator(s, False))
    make("NV_REG_SOLID", lambda s: regulator(s, True))

    def north(s):
        s.poly([(0, R), (R * 0.35, -R * 0.5), (0, -R * 0.2), (-R * 0.35, -R * 0.5)])
        s.solid([(0, R), (0, -R * 0.2), (-R * 0.35, -R * 0.5)])
        s.text(-R * 0.2, -R * 1.05, R * 0.45, "N")

    make("NV_NORTH_ARROW", north)

    def slashed(s):
        s.circle()
        d = R * math.sqrt(0.5)
        s.line(-d, -d, d, d)

    make("NV_CIRCLE_SLASHED", slashed)
    make("NV_CAP_STYLE1", lambda s: (s.line(-R, 0, 0, 0), s.line(0, -R, 0, R)))
    make("NV_CAP_STYLE2", lambda s: (s.line(-R, 0, 0, 0), s.arc(R, 270, 90)))
    make("NV_BOX_T", lambda s: (s.poly(square), s.line(-R * 0.6, R * 0.5, R * 0.6, R * 0.5),
                                s.line(0, R * 0.5, 0, -R * 0.6)))
    # A reducer: the wide end to the left.
    make("NV_SIZE_CHANGE", lambda s: s.poly([(-R, -R), (R, -R * 0.5), (R, R * 0.5), (-R, R)]))

    def circle_x(s, long):
        s.circle()
        d = R * (1.0 if long else math.sqrt(0.5))
        s.line(-d, -d, d, d)
        s.line(-d, d, d, -d)

    make("NV_CIRCLE_X", lambda s: circle_x(s, False))
    make("NV_CIRCLE_X_LONG", lambda s: circle_x(s, True))

    # The fixed blocks: the flow chevron pointing along +X, the hollow valve
    # of a valve node, the compressors and the leader arrowhead (tip at the
    # insertion point, pointing along +X).
    make("nv_chevron", lambda s: s.poly([(-R * 0.5, R * 0.6), (R * 0.5, 0), (-R * 0.5, -R * 0.6)], False))
    make("nv_node_valve_hollow", lambda s: (valve(s, False), s.circle(R * 0.15)))

    def compressor(s, solid):
        s.circle()
        t = [(-R * 0.5, -R * 0.6), (R * 0.7, 0), (-R * 0.5, R * 0.6)]
        (s.solid(t) if solid else s.poly(t))

    make("nv_comp_hollow", lambda s: compressor(s, False))
    make("nv_comp_solid", lambda s: compressor(s, True))
    make("nv_arrowhead", lambda s: s.solid([(0, 0), (-1, 0.3), (-1, -0.3)]))
    return sym


def r12_file(shape):
    lines = ["999", "Norvanta symbol block", "0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009",
             "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"]
    for c, v in shape.pairs:
        lines += [str(c), v]
    lines += ["0", "ENDSEC", "0", "EOF"]
    return "\r\n".join(lines) + "\r\n"


# Line types of the export's line styles: name, description, pattern
# (positive dashes, negative gaps, 0 dots), in drawing units.
LINE_TYPES = [
    ("NV_DASHED", "Dashed __ __ __", [0.5, -0.25]),
    ("NV_DOTTED", "Dotted . . . .", [0, -0.25]),
    ("NV_DASHDOT", "Dash dot __ . __ .", [0.5, -0.25, 0, -0.25]),
    ("NV_DASH2DOT", "Dash two dots __ . . __", [0.5, -0.25, 0, -0.25, 0, -0.25]),
    ("NV_DASH3DOT", "Dash three dots __ . . . __", [0.5, -0.25, 0, -0.25, 0, -0.25, 0, -0.25]),
    ("NV_SLASHRIGHT", "Slashes right / / /", [0.25, -0.25]),
    ("NV_CROSSED", "Crossed -+-+-", [0.5, -0.1, 0, -0.1]),
    ("NV_ZIGZAG", "Zigzag /\\/\\", [0.2, -0.05]),
    ("NV_TICKED", "Ticked -|-|-", [0.5, -0.05, 0, -0.05]),
    ("NV_CIRCLE", "Circles -o-o-", [0.5, -0.2]),
    ("NV_LONG_DASHED", "Long dashed ____ ____", [1.0, -0.25]),
    ("NV_LONG_DASHDOT", "Long dash dot ____ .", [1.0, -0.25, 0, -0.25]),
    ("NV_LONG_DASH2DOT", "Long dash two dots ____ . .", [1.0, -0.25, 0, -0.25, 0, -0.25]),
    ("NV_LONG_DASH3DOT", "Long dash three dots ____ . . .", [1.0, -0.25, 0, -0.25, 0, -0.25, 0, -0.25]),
    ("NV_LONG_DASHDOTDASH", "Long dash dot dash ____ . __", [1.0, -0.25, 0, -0.25, 0.5, -0.25]),
    ("NV_SLASHLEFT", "Slashes left \\ \\ \\", [0.25, -0.25]),
    ("NV_DASHDASHDOT", "Dash dash dot __ __ .", [0.5, -0.25, 0.5, -0.25, 0, -0.25]),
]

# Layers and their colour index (the export's defaults).
LAYERS = [("NV_NODE_SYM", 1), ("NV_NODE_TEXT", 7), ("NV_PIPE", 5), ("NV_PIPE_SYM", 3), ("NV_FITTING", 3),
          ("NV_PIPE_FITTING", 3), ("NV_PIPE_FLOW", 5), ("NV_PIPE_TEXT", 7), ("NV_USER_TEXT", 7),
          ("NV_USER_GRAPHICS", 7), ("NV_USER_TABLES", 7), ("NV_CUST_SYM", 6), ("NV_CUST_TEXT", 7),
          ("NV_CUST_SERVICE", 6)]

# The block names the entities insert, with the symbol drawing of each.
FIXED_BLOCKS = {"NV_FLOW": "nv_chevron", "NV_NODE_VALVE_HOLLOW": "nv_node_valve_hollow",
                "NV_COMP_HOLLOW": "nv_comp_hollow", "NV_COMP_SOLID": "nv_comp_solid",
                "NV_ARROWHEAD": "nv_arrowhead"}


class R2000:
    """A release-2000 drawing with handles and owners."""

    def __init__(self):
        self.lines = []
        self.handle = 0x10

    def new_handle(self):
        self.handle += 1
        return "%X" % self.handle

    def g(self, code, value):
        self.lines += ["%3d" % code, str(value)]

    def table(self, name, handle, count):
        self.g(0, "TABLE")
        self.g(2, name)
        self.g(5, handle)
        self.g(330, "0")
        self.g(100, "AcDbSymbolTable")
        self.g(70, count)


def template(metric, sym):
    d = R2000()
    # Fixed handles of the tables and dictionaries.
    h_vport, h_ltype, h_layer, h_style, h_view, h_ucs, h_appid, h_dimstyle, h_brec = (
        "8", "5", "2", "3", "6", "7", "9", "A", "1")
    h_dict = "C"
    h_group_dict = "D"
    block_names = sorted(set(list(sym_blocks(sym)) + list(FIXED_BLOCKS)))
    d.g(999, "Norvanta export template (%s)" % ("metres" if metric else "feet"))
    d.g(0, "SECTION")
    d.g(2, "HEADER")
    for name, code, value in (("$ACADVER", 1, "AC1015"), ("$ACADMAINTVER", 70, 6), ("$DWGCODEPAGE", 3, "ANSI_1252"),
                              ("$INSUNITS", 70, 6 if metric else 2), ("$MEASUREMENT", 70, 1 if metric else 0),
                              ("$LUNITS", 70, 2), ("$LUPREC", 70, 4), ("$TEXTSTYLE", 7, "STANDARD"),
                              ("$CLAYER", 8, "0"), ("$CELTYPE", 6, "BYLAYER"), ("$LTSCALE", 40, 1.0)):
        d.g(9, name)
        d.g(code, value)
    d.g(9, "$HANDSEED")
    seed_at = len(d.lines)
    d.g(5, "PLACEHOLDER")
    d.g(0, "ENDSEC")

    d.g(0, "SECTION")
    d.g(2, "CLASSES")
    d.g(0, "ENDSEC")

    d.g(0, "SECTION")
    d.g(2, "TABLES")
    # Viewports
    d.table("VPORT", h_vport, 1)
    d.g(0, "VPORT")
    d.g(5, d.new_handle())
    d.g(330, h_vport)
    d.g(100, "AcDbSymbolTableRecord")
    d.g(100, "AcDbViewportTableRecord")
    d.g(2, "*ACTIVE")
    d.g(70, 0)
    for c, v in ((10, 0.0), (20, 0.0), (11, 1.0), (21, 1.0), (12, 0.0), (22, 0.0), (40, 100.0), (41, 1.5)):
        d.g(c, v)
    d.g(0, "ENDTAB")
    # Line types
    d.table("LTYPE", h_ltype, len(LINE_TYPES) + 3)
    for name, desc, pattern in [("BYBLOCK", "", []), ("BYLAYER", "", []),
                                ("CONTINUOUS", "Solid line", [])] + LINE_TYPES:
        d.g(0, "LTYPE")
        d.g(5, d.new_handle())
        d.g(330, h_ltype)
        d.g(100, "AcDbSymbolTableRecord")
        d.g(100, "AcDbLinetypeTableRecord")
        d.g(2, name)
        d.g(70, 0)
        d.g(3, desc)
        d.g(72, 65)
        d.g(73, len(pattern))
        d.g(40, num(sum(abs(p) for p in pattern)))
        for p in pattern:
            d.g(49, num(p))
            d.g(74, 0)
    d.g(0, "ENDTAB")
    # Layers
    d.table("LAYER", h_layer, len(LAYERS) + 1)
    for name, colour in [("0", 7)] + LAYERS:
        d.g(0, "LAYER")
        d.g(5, d.new_handle())
        d.g(330, h_layer)
        d.g(100, "AcDbSymbolTableRecord")
        d.g(100, "AcDbLayerTableRecord")
        d.g(2, name)
        d.g(70, 0)
        d.g(62, colour)
        d.g(6, "CONTINUOUS")
        d.g(370, -3)
        d.g(390, "F")
    d.g(0, "ENDTAB")
    # Text styles
    d.table("STYLE", h_style, 1)
    d.g(0, "STYLE")
    d.g(5, d.new_handle())
    d.g(330, h_style)
    d.g(100, "AcDbSymbolTableRecord")
    d.g(100, "AcDbTextStyleTableRecord")
    d.g(2, "STANDARD")
    d.g(70, 0)
    for c, v in ((40, 0.0), (41, 1.0), (50, 0.0), (71, 0), (42, 1.0)):
        d.g(c, v)
    d.g(3, "arial.ttf")
    d.g(4, "")
    d.g(0, "ENDTAB")
    for name, h in (("VIEW", h_view), ("UCS", h_ucs)):
        d.table(name, h, 0)
        d.g(0, "ENDTAB")
    d.table("APPID", h_appid, 1)
    d.g(0, "APPID")
    d.g(5, d.new_handle())
    d.g(330, h_appid)
    d.g(100, "AcDbSymbolTableRecord")
    d.g(100, "AcDbRegAppTableRecord")
    d.g(2, "ACAD")
    d.g(70, 0)
    d.g(0, "ENDTAB")
    d.table("DIMSTYLE", h_dimstyle, 1)
    d.g(100, "AcDbDimStyleTable")
    d.g(0, "DIMSTYLE")
    d.g(105, d.new_handle())
    d.g(330, h_dimstyle)
    d.g(100, "AcDbSymbolTableRecord")
    d.g(100, "AcDbDimStyleTableRecord")
    d.g(2, "Standard")
    d.g(70, 0)
    d.g(0, "ENDTAB")
    # Block records: model and paper space, then every symbol block.
    records = {}
    d.table("BLOCK_RECORD", h_brec, len(block_names) + 2)
    for name in ["*Model_Space", "*Paper_Space"] + block_names:
        h = d.new_handle()
        records[name] = h
        d.g(0, "BLOCK_RECORD")
        d.g(5, h)
        d.g(330, h_brec)
        d.g(100, "AcDbSymbolTableRecord")
        d.g(100, "AcDbBlockTableRecord")
        d.g(2, name)
    d.g(0, "ENDTAB")
    d.g(0, "ENDSEC")

    # Blocks
    d.g(0, "SECTION")
    d.g(2, "BLOCKS")
    for name in ["*Model_Space", "*Paper_Space"] + block_names:
        owner = records[name]
        d.g(0, "BLOCK")
        d.g(5, d.new_handle())
        d.g(330, owner)
        d.g(100, "AcDbEntity")
        if name == "*Paper_Space":
            d.g(67, 1)
        d.g(8, "0")
        d.g(100, "AcDbBlockBegin")
        d.g(2, name)
        d.g(70, 0)
        for c in (10, 20, 30):
            d.g(c, 0.0)
        d.g(3, name)
        d.g(1, "")
        shape = sym.get(FIXED_BLOCKS.get(name, name))
        if shape is not None:
            r2000_entities(d, shape, owner)
        d.g(0, "ENDBLK")
        d.g(5, d.new_handle())
        d.g(330, owner)
        d.g(100, "AcDbEntity")
        d.g(8, "0")
        d.g(100, "AcDbBlockEnd")
    d.g(0, "ENDSEC")

    d.g(0, "SECTION")
    d.g(2, "ENTITIES")
    d.g(0, "ENDSEC")

    d.g(0, "SECTION")
    d.g(2, "OBJECTS")
    d.g(0, "DICTIONARY")
    d.g(5, h_dict)
    d.g(330, "0")
    d.g(100, "AcDbDictionary")
    d.g(281, 1)
    d.g(3, "ACAD_GROUP")
    d.g(350, h_group_dict)
    d.g(0, "DICTIONARY")
    d.g(5, h_group_dict)
    d.g(330, h_dict)
    d.g(100, "AcDbDictionary")
    d.g(281, 1)
    d.g(0, "ENDSEC")
    d.g(0, "EOF")
    d.lines[seed_at + 1] = "%X" % (d.handle + 1)
    return "\r\n".join(d.lines) + "\r\n"


# The subclass of each release-12 entity kind in a release-2000 block.
SUBCLASS = {"LINE": ["AcDbLine"], "CIRCLE": ["AcDbCircle"], "ARC": ["AcDbCircle", "AcDbArc"],
            "SOLID": ["AcDbTrace"], "TEXT": ["AcDbText"], "POLYLINE": ["AcDb2dPolyline"],
            "VERTEX": ["AcDbVertex", "AcDb2dVertex"], "SEQEND": []}


def r2000_entities(d, shape, owner):
    """The symbol's release-12 pairs with handles, owners and subclasses."""
    pairs = shape.pairs
    i = 0
    while i < len(pairs):
        kind = pairs[i][1]
        j = i + 1
        while j < len(pairs) and pairs[j][0] != 0:
            j += 1
        body = pairs[i + 1:j]
        d.g(0, kind)
        d.g(5, d.new_handle())
        d.g(330, owner)
        d.g(100, "AcDbEntity")
        layer = [v for c, v in body if c == 8]
        d.g(8, layer[0] if layer else "0")
        for c, v in body:
            if c == 62:
                d.g(62, v)
        subs = SUBCLASS.get(kind, [])
        if kind == "ARC":
            # Centre and radius under the circle, the angles under the arc.
            d.g(100, subs[0])
            for c, v in body:
                if c in (10, 20, 30, 40):
                    d.g(c, v)
            d.g(100, subs[1])
            for c, v in body:
                if c in (50, 51):
                    d.g(c, v)
        else:
            for s in subs:
                d.g(100, s)
            for c, v in body:
                if c not in (8, 62):
                    d.g(c, v)
            if kind == "TEXT":
                d.g(100, "AcDbText")
        i = j


def sym_blocks(sym):
    return [n for n in sym if n.upper() == n]


def main():
    os.makedirs(OUT, exist_ok=True)
    sym = symbols()
    for name, shape in sym.items():
        with open(os.path.join(OUT, name + "_r12.dxf"), "w", newline="") as f:
            f.write(r12_file(shape))
    for metric, name in ((False, "nv_template_feet.dxf"), (True, "nv_template_metres.dxf")):
        with open(os.path.join(OUT, name), "w", newline="") as f:
            f.write(template(metric, sym))
    print("wrote %d drawings to %s" % (len(sym) + 2, os.path.normpath(OUT)), file=sys.stderr)


if __name__ == "__main__":
    main()

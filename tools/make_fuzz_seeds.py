#!/usr/bin/env python3
"""Fuzz seeds written from a recipe, so they can be reviewed and made again:
the reader session's long answers (a few bytes of input said again many
times, see platform/fuzz/reader_frames.cpp: the first byte's low bits pick
the decoder, its next bits how the input crosses; then the count of times
/ 16, where the stretch starts, its length), shapefiles and CSV tables with
numbers past their field's range and points that are no numbers, and the
sample model with records that are no numbers.
Run from the source folder: python3 tools/make_fuzz_seeds.py"""
import struct

OUT = "platform/fuzz/corpus/reader_frames/"
MARK = b"\n--NVFUZZ--\n"
NAN = struct.pack("<d", float("nan"))
INF = struct.pack("<d", float("inf"))


def u32(v):
    return struct.pack("<I", v)


def text(s):
    return u32(len(s)) + s


def seed(name, kind, how, times16, head, stretch, tail=b""):
    at = len(head)
    assert at < 256 and len(stretch) < 256
    data = bytes([kind | how << 2]) + struct.pack("<H", times16) + bytes([at, len(stretch)])
    with open(OUT + name, "wb") as f:
        f.write(data + head + stretch + tail)


TABLE, SHEET, SHEETS, NAMES = 0, 1, 2, 3
FRAMED, DIRECT = 1, 2

# A row of many empty values: four bytes of a length each, a text of 32.
n = 0x8000 * 16
seed("long_row_of_empty_values.bin", TABLE, FRAMED, 0x8000, u32(0) + u32(n), u32(0))
n = 0xFFFF * 16
seed("long_row_direct.bin", TABLE, DIRECT, 0xFFFF, u32(0) + u32(n), u32(0))
# A table's end with many fields of no name: twelve bytes of a field of 40.
n = 10922 * 16
seed("many_fields.bin", TABLE, FRAMED, 10922, u32(2) + text(b"T") + u32(n), u32(0) + u32(10) + u32(20))
# A table list naming one long name, a sheet list with a long sheet name.
n = 0x1E84 * 16 * 16
seed("long_name.bin", NAMES, FRAMED, 0x1E84, u32(2) + text(b"A") + u32(n), b"x" * 16)
seed("long_sheet_name.bin", SHEETS, FRAMED, 0x1E84, u32(1) + u32(n), b"s" * 16, u32(0))
# A sheet of 256 columns, many empty rows, then one cell.
seed("sheet_empty_rows.bin", SHEET, DIRECT, 4095, b"\x01\x00\x01", b"\x02\x00",
     b"\x02\x01\x00\x00\x07\x00\x00\x00\x00\x03")


# ---- shapefiles and their tables


def dbf(fields, rows):
    """A dBASE III table of text columns: fields as (name, width)."""
    head = struct.pack("<BBBBIHH20x", 3, 126, 12, 28, len(rows), 32 + 32 * len(fields) + 1,
                       1 + sum(w for _, w in fields))
    for name, width in fields:
        head += name.encode().ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([width, 0]) + b"\0" * 14
    body = b"".join(b" " + b"".join(v.encode().ljust(w)[:w] for v, (_, w) in zip(r, fields)) for r in rows)
    return head + b"\r" + body + b"\x1a"


def record_at(shp, k):
    """Where record k (from 1) of a main file begins."""
    at = 100
    for _ in range(k - 1):
        at += 8 + 2 * struct.unpack(">i", shp[at + 4:at + 8])[0]
    return at


def poly_point(shp, k, i):
    at = record_at(shp, k)
    parts = struct.unpack("<i", shp[at + 8 + 36:at + 8 + 40])[0]
    return at + 8 + 44 + 4 * parts + 16 * i


FIELDS = [("LINK_ID", 10), ("MAIN_ID", 10), ("LEN_U", 5), ("FROM_N", 5), ("LEN", 12), ("EFF", 12),
          ("ROUGH", 12), ("MAOP", 12), ("LOAD", 12), ("UNITS", 8)]
ROWS = [["P-1", "P-1", "Ft", "A", "1e308", "1e308", "-1e39", "1e400", "1e308", "70000"],
        ["P-2", "P-2", "Ft", "B", "nan", "inf", "3e38", "-3e38", "-1e39", "-32769"],
        ["P-3", "P-3", "Ft", "C", "12.5", "0.95", "0.0006", "60", "2.5", "3"],
        ["P-4", "", "", "", "", "", "", "", "", ""],
        ["P-5", "P-5", "m", "E", "1e-320", "1e39", "0", "1.7e308", "3.4e38", "32767"]]
FIXTURES = "app/exchange/shp/tests/data/"

shp = bytearray(open(FIXTURES + "ogr_pipes.shp", "rb").read())
shp[poly_point(shp, 2, 1):poly_point(shp, 2, 1) + 8] = NAN
shp[poly_point(shp, 3, 0) + 8:poly_point(shp, 3, 0) + 16] = INF
open("app/fuzz/corpus/shp_import/past_range_pipes", "wb").write(bytes(shp) + MARK + dbf(FIELDS, ROWS))

pts = bytearray(open(FIXTURES + "ogr_custs.shp", "rb").read())
first, second = record_at(pts, 1), record_at(pts, 2)
pts[first + 12:first + 20] = NAN      # x of the first point
pts[second + 20:second + 28] = INF    # y of the second
open("app/fuzz/corpus/shp_import/points_not_finite", "wb").write(bytes(pts) + MARK + dbf(FIELDS, ROWS))

# ---- CSV tables


def lines(*v):
    return "".join(x + "\r\n" for x in v).encode()


pipe_opts = lines("1", "Feet", "Feet", "0", "1", "0", "0", "5", "2", "From", "1 - FROM", "3", "To", "2 - TO",
                  "11", "Eff", "3 - EFF", "38", "Rough", "4 - R", "9", "Length", "5 - LEN")
pipe_table = (b"FROM,TO,EFF,R,LEN\r\na,b,1e308,-1e39,1e400\r\nb,c,nan,inf,3e38\r\n"
              b"c,d,0.9,0.0001,12\r\nd,e,1.7e308,1e-320,-1e39\r\n")
open("app/fuzz/corpus/csv_import/pipes_past_range", "wb").write(b"\0" + pipe_opts + MARK + pipe_table)
cust_opts = lines("1", "Feet", "Feet", "0", "1", "1", "1", "0", "0", "100", "0", "0", "4", "406", "X", "1 - X",
                  "407", "Y", "2 - Y", "404", "L", "3 - L", "421", "U", "4 - U")
cust_table = (b"X,Y,L,U\r\n1e400,10,1e308,70000\r\nnan,inf,-1e39,-32769\r\n10,10,2.5,3\r\n"
              b"1.7e308,-1.7e308,3e38,32767\r\n")
open("app/fuzz/corpus/csv_import/customers_past_range", "wb").write(b"\1" + cust_opts + MARK + cust_table)

# ---- the sample model with records that are no numbers: every aligned
# word of a record's middle a NaN (as a double, and so as a single's bits
# in its high half), whatever field lies there.
ndt = bytearray(open("samples/Sample.ndt", "rb").read())
pdt = bytearray(open("samples/Sample.pdt", "rb").read())
for data in (ndt, pdt):
    for at in range(len(data) // 3, 2 * len(data) // 3 - 8, 8):
        data[at:at + 8] = NAN
open("app/fuzz/corpus/model_solve/records_not_finite", "wb").write(
    MARK + bytes(ndt) + MARK + bytes(pdt) + MARK)

# ---- the sample's nodes moved for the data check: past any whole number,
# not numbers, state-plane feet; the odd length asks for a tolerance of 0.
places = [(1e300, 0.0), (1e300, 0.0), (-1e300, 1e300), (float("nan"), 5.0), (float("inf"), -float("inf")),
          (9.3e6, 9.3e6), (9.3e6, 9.3e6), (2e7, -2e7)]
coords = b"".join(struct.pack("<dd", x, y) for x, y in places)
open("app/fuzz/corpus/model_solve/places_past_the_grid", "wb").write(MARK * 4 + coords + b"\0")

# ---- pipe sizes that are not sizes: inside diameter, outside diameter and
# wall, nominal size; with points that are not numbers.
size_opts = lines("1", "Feet", "Feet", "0", "1", "0", "0", "7", "2", "From", "1 - FROM", "3", "To", "2 - TO",
                  "35", "ID", "3 - ID", "141", "OD", "4 - OD", "142", "WT", "5 - WT", "89", "NOM", "6 - NOM",
                  "9", "Length", "7 - LEN")
size_table = (b"FROM,TO,ID,OD,WT,NOM,LEN\r\na,b,nan,inf,0.2,1e39,100\r\nb,c,1e400,4.5,3,nan,100\r\n"
              b"c,d,-2,1e39,-1e39,0,100\r\nd,e,4.026,,,,100\r\n")
open("app/fuzz/corpus/csv_import/pipe_sizes_not_sizes", "wb").write(b"\0" + size_opts + MARK + size_table)

# ---- node names on the CSV pipe import: names past the 40 characters a
# node keeps that agree in their first 40, names the sample holds (N1..N6),
# ends with no name, and the numbers the import hands such ends named
# already by the file.
east = "NORTH MAIN STREET AND FIRST AVENUE CORNER EAST"
west = "NORTH MAIN STREET AND FIRST AVENUE CORNER WEST"
name_opts = lines("1", "Feet", "Feet", "0", "1", "0", "0", "3", "2", "From", "1 - FROM", "3", "To", "2 - TO",
                  "9", "Length", "3 - LEN")
name_table = lines("FROM,TO,LEN", east + ",B,10", west + ",C,10", east[:40] + ",D,10", east + ",N1,10",
                   "N2,,10", ",7,10", ",,10", "7,8,10", ",N6,10", west + "X," + west + "Y,10")
open("app/fuzz/corpus/csv_import/names_past_what_a_node_keeps", "wb").write(b"\0" + name_opts + MARK + name_table)

# ---- the model-database import: a link of thousands of bends numbered
# from 1 (and one bend numbered twice), beside the complete sample.
complete = open("app/fuzz/corpus/model_database_import/complete.txt", "rb").read()
head, _, _ = complete.partition(b"#gnodes")
bends = "".join("100,%d,%d,%d\n" % (10 + i % 90, i // 90, i + 1) for i in range(3000))
open("app/fuzz/corpus/model_database_import/many_bends_from_1.txt", "wb").write(
    head + b"#gnodes\nelementid,x,y,sequencenumber\n" + bends.encode() + b"100,5,5,17\n")

# ---- the sample model with its nodes at the ends of the doubles, and its
# first pipe an arc whose stored angle is far past a turn (the sixth part
# is the vertex file: the arc's radius and angle).
pdt = bytearray(open("samples/Sample.pdt", "rb").read())
pipe_id = struct.unpack("<i", pdt[0:4])[0]
pdt[170:172] = struct.pack("<h", 2)      # an arc
pdt[228:236] = struct.pack("<ii", 1, 1)  # its vertex
vtx = struct.pack("<ihddf", pipe_id, 2, 50.0, 1e6, 0.0)
far = [(1e308, 1e308), (-1e308, -1e308), (1e308, -1e308), (-1e308, 1e308), (0.0, 0.0), (1.7e308, 0.0)]
coords = b"".join(struct.pack("<dd", x, y) for x, y in far)
open("app/fuzz/corpus/model_solve/far_places_and_arc", "wb").write(
    MARK + MARK + bytes(pdt) + MARK + MARK + coords + MARK + vtx)
vtx = struct.pack("<ihddf", pipe_id, 2, 1e300, 3.7e7, 0.0)
open("app/fuzz/corpus/model_solve/arc_past_many_turns", "wb").write(
    MARK + MARK + bytes(pdt) + MARK + MARK + MARK + vtx)

# ---- the 9.x node file into an open model that holds "5", "10", "15",
# "1", "2", "North" and "0125A": the file's names taken, a name the model's
# numbers will meet, an empty name and one past 40 characters.
v9 = bytearray(open("app/fuzz/corpus/v9_nodes/seed", "rb").read())
rec = 194
names = [b"North", b"10", b"", east.encode()[:40]]
out = bytearray()
for k, n in enumerate(names):
    r = bytearray(v9[(k % 2) * rec:(k % 2 + 1) * rec])
    r[0:40] = n.ljust(40, b" ")
    out += r
open("app/fuzz/corpus/v9_nodes/names_the_model_holds", "wb").write(bytes(out))

# ---- the same for the store's own reading of the record files (node,
# vertex, pipe and customer files in turn): far nodes, a far-turned arc.
ndt = bytearray(open("samples/Sample.ndt", "rb").read())
for k, (x, y) in enumerate(far):
    ndt[k * 220 + 130:k * 220 + 146] = struct.pack("<dd", x, y)
vtx = struct.pack("<ihddf", pipe_id, 2, 50.0, 1e6, 0.0)
open("store/fuzz/corpus/model_files/far_places_and_arc.bin", "wb").write(
    bytes(ndt) + MARK + vtx + MARK + bytes(pdt) + MARK + open("samples/Sample.cdt", "rb").read())

# ---- links from a node to itself, on every road that makes links: CSV rows
# naming one node for both ends ("B,B", "N1 ,N1" once trimmed), a PD record
# "1 N1 N1", a KML line back to its first point, a model-database element
# from node 21 to node 21, and the other model appended with its first two
# nodes at one place (its first link's ends merge onto one node).
self_opts = lines("1", "Feet", "Feet", "0", "1", "0", "0", "3", "2", "From", "1 - FROM", "3", "To", "2 - TO",
                  "9", "Length", "3 - LEN")
self_table = lines("FROM,TO,LEN", "N1,N2,10", "N2,N2,10", "N7 ,N7,10", "N3,n3,10")
open("app/fuzz/corpus/csv_import/ends_at_one_node", "wb").write(b"\0" + self_opts + MARK + self_table)
open("app/fuzz/corpus/pd_import/record_from_a_node_to_itself", "wb").write(
    b"NCE\r\n1 N1 N1 FM 2 100 1 0\r\n&L 10\r\n2 N1 N2 FM 2 100 1 0\r\n3 N2 N2 GV 100 'CHECK 2'\r\nZZZZ\r\n"
    b"NODE\r\nN1 0 50 0 P\r\nN2 0 0 -5 QF\r\nZZZZ\r\nZZZZ\r\n" + MARK +
    b"NODE\r\nN1 0 0\r\nN2 100 0\r\nZZZZ\r\nZZZZ\r\n")
open("app/fuzz/corpus/kml_import/line_back_to_its_first_point", "wb").write(
    lines("0", "", "Degrees L/L", "", "", "", "Feet", "", "0", "0", "P", "4 PE") + MARK +
    b"<kml><Document><Folder><name>P</name>\n"
    b"<Placemark><LineString><coordinates>0,0 0,0.01 0.01,0.01 0,0</coordinates></LineString></Placemark>\n"
    b"<Placemark><LineString><coordinates>1,1 1,2</coordinates></LineString></Placemark>\n"
    b"<Placemark><LineString><coordinates>1,1 1.01,1 1,1</coordinates></LineString></Placemark>\n"
    b"</Folder></Document></kml>\n")
db_head, _, db_tail = complete.partition(b"104,99,12,1\n")
open("app/fuzz/corpus/model_database_import/element_from_a_node_to_itself.txt", "wb").write(
    db_head + b"104,99,12,1\n21,12,12,1\n" + db_tail)
ndt = bytearray(open("samples/Sample.ndt", "rb").read())
ndt[220 + 130:220 + 146] = ndt[130:146]  # node 2 where node 1 stands
open("store/fuzz/corpus/append_ndt/two_nodes_at_one_place", "wb").write(bytes(ndt))

# ---- the PD round trip of a model made from bytes (app/fuzz/pd_round_trip.cpp):
# the first byte the units (flow, pressure, length, diameter), then one byte
# a link: kind in the low three bits (0-2 pipe sizes, 3 regulator, 4-5
# valve, 6 turned off, 7 drawn the other way), a value in the high five.
RT = "app/fuzz/corpus/pd_round_trip/"


def link(kind, value):
    return bytes([kind | value << 3])


def units(flow, pressure, length, diameter):
    return bytes([flow + 4 * pressure + 20 * length + 80 * diameter])


for name, data in [
        ("pipes_in_feet_and_cfh", units(0, 0, 0, 0) + link(0, 3) + link(1, 7) + link(2, 1) + link(0, 0) + link(1, 2)),
        ("metric_regulator_and_valves", units(2, 1, 1, 1) + link(0, 8) + link(3, 10) + link(4, 5) + link(5, 4) +
         link(0, 2)),
        ("check_valve_drawn_back_and_a_link_off", units(1, 2, 2, 0) + link(0, 4) + link(5, 2) + link(7, 0) +
         link(6, 0) + link(2, 0)),
        ("water_column_and_millibar", units(3, 3, 3, 1) + link(1, 1) + link(4, 0) + link(3, 1)),
        ("millibar_regulator_open_valve", units(0, 4, 0, 0) + link(3, 30) + link(4, 9) + link(0, 31)),
]:
    open(RT + name, "wb").write(data)

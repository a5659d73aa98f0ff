#!/usr/bin/env bash
# Regenerates the pictures of the background loader tests: TIFFs by
# raw2tiff/tiffset (libtiff-tools) from raw bytes, JPEGs by cjpeg
# (libjpeg-turbo-progs) with their JFIF density bytes set, small PDFs written
# out by hand (checked with pdfinfo), and broken headers. Test oracles only.
#   bash app/background/tests/data/make_pictures.sh
set -euo pipefail
cd "$(dirname "$0")/pictures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

py() { python3 -c "$1"; }

# ---- 8-bit grey 16 x 8, value 16 x column
py 'import sys; sys.stdout.buffer.write(bytes(x*16 for y in range(8) for x in range(16)))' > "$tmp/g8.raw"
raw2tiff -w 16 -l 8 -d byte -b 1 -p minisblack "$tmp/g8.raw" grey8.tif

# ---- 16-bit grey 16 x 8 (little-endian input), value 4096 x column + 255:
# the high byte is 16 x column, a rounding rule would give one more
py 'import sys,struct; sys.stdout.buffer.write(b"".join(struct.pack("<H", x*4096+255) for y in range(8) for x in range(16)))' > "$tmp/g16.raw"
raw2tiff -w 16 -l 8 -d short -L -b 1 -p minisblack "$tmp/g16.raw" grey16.tif

# ---- 16-bit RGB 8 x 4: left half (FFFF, 0000, 1234), right half (0000, 80FF, FFFF)
py 'import sys,struct
px=[(0xFFFF,0,0x1234) if x<4 else (0,0x80FF,0xFFFF) for y in range(4) for x in range(8)]
sys.stdout.buffer.write(b"".join(struct.pack("<3H",*p) for p in px))' > "$tmp/rgb16.raw"
raw2tiff -w 8 -l 4 -d short -L -b 3 -p rgb "$tmp/rgb16.raw" rgb16.tif

# ---- 8-bit RGB 10 x 6 of (10, 200, 30), stated at 300 dots per inch
py 'import sys; sys.stdout.buffer.write(bytes([10,200,30])*60)' > "$tmp/rgb8.raw"
raw2tiff -w 10 -l 6 -d byte -b 3 -p rgb "$tmp/rgb8.raw" res300.tif
tiffset -s 296 2 res300.tif
tiffset -s 282 300 res300.tif
tiffset -s 283 300 res300.tif

# ---- broken TIFFs: cut after the header, and a header of 100,000 x 100,000
head -c 30 grey8.tif > truncated.tif
py 'import sys,struct
e=[(256,4,1,100000),(257,4,1,100000),(258,3,1,8),(259,3,1,1),(262,3,1,1),(273,4,1,8),(277,3,1,1),(278,4,1,100000),(279,4,1,10**10 % 2**32)]
b=b"II*\x00"+struct.pack("<I",8)+struct.pack("<H",len(e))+b"".join(struct.pack("<HHII",*t) for t in e)+struct.pack("<I",0)
sys.stdout.buffer.write(b)' > huge.tif

# ---- JPEGs: 200 x 150 at 50 dpi (4 x 3 inches), top half red, bottom blue;
# 64 x 48 with no density (aspect only)
py 'import sys
sys.stdout.buffer.write(b"P6 200 150 255\n"+b"".join((b"\xff\x00\x00" if y<75 else b"\x00\x00\xff")*200 for y in range(150)))' > "$tmp/a.ppm"
cjpeg -quality 95 "$tmp/a.ppm" > "$tmp/a.jpg"
python3 - "$tmp/a.jpg" four_by_three.jpg <<'PY'
import sys, struct
d = bytearray(open(sys.argv[1], "rb").read())
assert d[6:11] == b"JFIF\0"
d[13] = 1                      # dots per inch
d[14:18] = struct.pack(">HH", 50, 50)
open(sys.argv[2], "wb").write(d)
PY
py 'import sys
sys.stdout.buffer.write(b"P6 64 48 255\n"+b"\x20\xa0\x60"*(64*48))' > "$tmp/b.ppm"
cjpeg -quality 95 "$tmp/b.ppm" > no_density.jpg
head -c 200 four_by_three.jpg > truncated.jpg
# a frame header of 40,000 x 40,000
python3 - <<'PY'
d = bytearray(open("four_by_three.jpg", "rb").read())
i = d.find(b"\xff\xc0")
d[i + 5:i + 9] = b"\x9c\x40\x9c\x40"
open("huge_sof.jpg", "wb").write(d)
PY

# ---- PDFs: US Letter with the lower-left quarter red, upright and turned by 90
for rot in 0 90; do
python3 - "$rot" <<'PY'
import sys
rot = int(sys.argv[1])
content = b"1 0 0 rg 0 0 306 396 re f\n"
objs = [b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate %d /Contents 4 0 R /Resources << >> >>" % rot,
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream"]
out = bytearray(b"%PDF-1.4\n")
offs = []
for i, o in enumerate(objs, 1):
    offs.append(len(out))
    out += b"%d 0 obj\n" % i + o + b"\nendobj\n"
x = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objs) + 1)
for o in offs:
    out += b"%010d 00000 n \n" % o
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objs) + 1, x)
open("letter_rot%d.pdf" % rot, "wb").write(out)
PY
done
head -c 60 letter_rot0.pdf > truncated.pdf
if command -v pdfinfo >/dev/null; then
  pdfinfo letter_rot0.pdf | grep -q "612 x 792" && pdfinfo letter_rot90.pdf | grep -q "Page rot: *90"
fi
ls -l

#!/usr/bin/env python3
# Writes IDB_SAUGER.bmp, the fan picture of the sketch: 48 x 48 pixels,
# 16 colours (4 bits per pixel, the standard palette), bottom-up rows.
# A grey housing on a flange, the black impeller with six blades in the
# housing's window and the motor box on top. Run it again after a change.
import math, struct, sys

PAL = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
       (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
W = H = 48
px = [[15]*W for _ in range(H)]  # white, row 0 at the top

def rect(x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = c

rect(4, 40, 44, 46, 8)        # flange
rect(8, 14, 40, 40, 7)        # housing
rect(16, 2, 32, 14, 4)        # motor
rect(22, 0, 26, 2, 8)         # motor cap
cx, cy, r = 24, 27, 10
for y in range(H):
    for x in range(W):
        d = math.hypot(x - cx, y - cy)
        if d <= r:
            px[y][x] = 8
            a = math.atan2(y - cy, x - cx)
            blatt = (math.degrees(a) - 20 * d / r) % 60
            if d <= 2.5 or (d > 3 and blatt < 18):
                px[y][x] = 0
        if r < d <= r + 1:
            px[y][x] = 0
for x in range(8, 40):
    px[14][x] = px[39][x] = 0
for y in range(14, 40):
    px[y][8] = px[y][39] = 0

rowbytes = ((W * 4 + 31) // 32) * 4
bits = bytearray()
for y in reversed(range(H)):
    row = bytearray()
    for x in range(0, W, 2):
        row.append((px[y][x] << 4) | px[y][x + 1])
    row += b"\0" * (rowbytes - len(row))
    bits += row
pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PAL)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(bits), 2835, 2835, 16, 16)
off = 14 + len(info) + len(pal)
head = struct.pack("<2sIHHI", b"BM", off + len(bits), 0, 0, off)
out = sys.argv[1] if len(sys.argv) > 1 else "IDB_SAUGER.bmp"
open(out, "wb").write(head + info + pal + bits)

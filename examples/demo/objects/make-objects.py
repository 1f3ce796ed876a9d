#!/usr/bin/env python3
"""Makes the demo book's embedded-object files: a bar chart (the OLE object's cached picture),
its data (the object's native data) and a minimal Flash movie header (never played)."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
width, height = 120, 80
values = [30, 55, 42, 70, 25]
rows = []
for y in range(height):  # bottom-up rows, as BMP files store them
    row = bytearray()
    for x in range(width):
        colour = (255, 255, 255)
        bar = (x - 10) // 20
        if 0 <= bar < len(values) and (x - 10) % 20 < 14 and y < values[bar]:
            colour = (0xCC, 0x66, 0x33)  # blue-ish bars (BGR)
        if y == 0 or x == 9:
            colour = (0, 0, 0)
        row += bytes(colour)
    row += b"\0" * ((4 - len(row) % 4) % 4)
    rows.append(bytes(row))
pixels = b"".join(rows)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
with open(os.path.join(here, "chart.bmp"), "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels)
with open(os.path.join(here, "chart-data.csv"), "w") as f:
    f.write("quarter,books\n" + "".join(f"Q{i + 1},{v}\n" for i, v in enumerate(values)))
with open(os.path.join(here, "intro.swf"), "wb") as f:
    f.write(b"FWS\x06" + struct.pack("<I", 21) + bytes([0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00,
                                                         0x00, 0x0C, 0x01, 0x00]))

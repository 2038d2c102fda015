#!/usr/bin/env python3
"""Writes a Windows icon (.ico) holding the PNG pictures given, one entry each (Windows Vista and later
read PNG entries of any size). Usage: make_ico.py OUT.ico PICTURE.png..."""
import struct
import sys

out, pictures = sys.argv[1], sys.argv[2:]
images = []
for name in pictures:
    data = open(name, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(name + ": non e' un PNG")
    width, height = struct.unpack(">II", data[16:24])
    images.append((width, height, data))
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries, blobs = b"", b""
for width, height, data in images:
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset + len(blobs))
    blobs += data
open(out, "wb").write(header + entries + blobs)

#!/usr/bin/env python3
"""Writes stand-in assets (an empty XM module and a font sheet with block glyphs)
until the real generators replace them. Usage: make_placeholder_assets.py DIR"""
import struct, sys

def font_tga():
    header = bytes([0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0]) + struct.pack('<HH', 320, 200) + bytes([8, 0x20])
    colours = b''.join(bytes([i, i, i]) for i in range(256))
    pixels = bytearray(320 * 200)
    for y in range(17):
        for x in range(298):
            if y in (0, 16) or (x % 11) == 0:
                pixels[y * 320 + x] = 191
    for g in range(27):
        for r in range(15):
            for c in range(10):
                ink = 191 if g == 26 else (119 if 2 <= c <= 8 and 2 <= r <= 12 and (r + c + g) % 3 else 0)
                pixels[(1 + r) * 320 + 1 + 11 * g + c] = ink
    return header + colours + bytes(pixels)

def module_xm():
    header = b'Extended Module: ' + b'placeholder'.ljust(20, b'\0') + b'\x1a' + b'placeholder'.ljust(20, b'\0')
    header += struct.pack('<H', 0x0104)
    orders = bytes(256)
    header += struct.pack('<IHHHHHHH', 276, 1, 0, 4, 1, 0, 0, 3) + struct.pack('<H', 144) + orders
    pattern = struct.pack('<IBHH', 9, 0, 64, 0)
    return header + pattern

out = sys.argv[1]
open(out + '/font.tga', 'wb').write(font_tga())
open(out + '/module.xm', 'wb').write(module_xm())

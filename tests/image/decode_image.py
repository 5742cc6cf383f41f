"""Decodes an image file with Pillow: writes to OUTPUT one line "FORMAT WIDTH HEIGHT"
and then the pixels as red, green, blue bytes, top row first.

Usage: decode_image.py IMAGE OUTPUT
"""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as image, open(sys.argv[2], "wb") as out:
    out.write(f"{image.format} {image.width} {image.height}\n".encode())
    out.write(image.convert("RGB").tobytes())

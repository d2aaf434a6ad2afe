#!/usr/bin/env python3
"""Prints the text-form "Bitmap" data of toolbar_form.form's image list: two 16 x 16 glyphs (a
blue page with a white fold, a green disk), written by docs/format-image-list-stream.md: the
header, a 24-bit BMP of a grid four cells wide, then the masks as a 1-bit BMP (every glyph pixel
opaque, the unused cells transparent).  Run it to rewrite the data after changing a glyph."""
import struct

W = H = 16
COUNT, CAPACITY, GROW = 2, 4, 4
ILC_MASK, ILC_COLOR24 = 0x0001, 0x0018


def page(x, y):
    if not (2 <= x <= 13 and 1 <= y <= 14):
        return (0xE0, 0xE0, 0xE0)
    if x in (2, 13) or y in (1, 14):
        return (0x20, 0x40, 0xA0)
    return (0xFF, 0xFF, 0xFF) if x > 9 and y < 5 else (0x60, 0x90, 0xE0)


def disk(x, y):
    d = (x - 7.5) ** 2 + (y - 7.5) ** 2
    return (0x10, 0x90, 0x30) if d < 42 else (0xE0, 0xE0, 0xE0)


def bmp(width, height, bpp, rows, palette=()):
    stride = (width * bpp + 31) // 32 * 4
    bits = b"".join(r.ljust(stride, b"\0") for r in reversed(rows))
    table = b"".join(struct.pack("<I", c) for c in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, len(bits), 0, 0, len(palette), 0)
    return b"BM" + struct.pack("<III", 14 + 40 + len(table) + len(bits), 0, 14 + 40 + len(table)) + info + table + bits


def main():
    glyphs = [page, disk]
    grid_w = 4 * W
    image_rows, mask_rows = [], []
    for y in range(H):
        row, bits = b"", []
        for x in range(grid_w):
            cell = x // W
            if cell < COUNT:
                r, g, b = glyphs[cell](x % W, y)
                row += bytes((b, g, r))
                bits.append(0)
            else:
                row += b"\0\0\0"
                bits.append(1)
        image_rows.append(row)
        mask_rows.append(bytes(sum(bits[i + k] << (7 - k) for k in range(8)) for i in range(0, grid_w, 8)))
    header = struct.pack("<HHHHHHHIH4h", 0x4C49, 0x0101, COUNT, CAPACITY, GROW, W, H, 0xFFFFFFFF,
                         ILC_MASK | ILC_COLOR24, -1, -1, -1, -1)
    data = header + bmp(grid_w, H, 24, image_rows) + bmp(grid_w, H, 1, mask_rows, (0x000000, 0xFFFFFF))
    hexed = data.hex().upper()
    lines = [hexed[i:i + 64] for i in range(0, len(hexed), 64)]
    print("    Bitmap = {")
    for line in lines[:-1]:
        print("      " + line)
    print("      " + lines[-1] + "}")


main()

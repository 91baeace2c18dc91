#!/usr/bin/env python3
"""Draws the 88 x 31 link-back button and writes it as GIF bytes into
src/tools/snippets/vl_button_gif.cpp.

Qt reads GIF but cannot write it, so the program carries the file ready-made.
This script is not part of the build: run it by hand after changing the
design, then clang-format the output. With --gif FILE it also writes the
picture itself, for a look at it.

    python3 resources/vl_button/make_vl_button_gif.py [--gif vlbtn.gif]
"""
import os
import sys

WIDTH, HEIGHT = 88, 31

PALETTE = [
    (0x0B, 0x10, 0x20),  # 0 outer border, text shadow
    (0x1B, 0x2A, 0x49),  # 1 face
    (0x4A, 0x6A, 0xA8),  # 2 bevel, light edge
    (0x10, 0x1A, 0x30),  # 3 bevel, dark edge
    (0xF2, 0x8C, 0x28),  # 4 emblem, underline
    (0xB8, 0x5F, 0x10),  # 5 emblem edge
    (0xFF, 0xFF, 0xFF),  # 6 name, emblem mark
    (0xC8, 0xD2, 0xE6),  # 7 small text
]

SMALL = {  # 5 rows
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
    " ": ["..", "..", "..", "..", ".."],
}

LARGE = {  # 7 rows
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
}


def text_width(font, text):
    return sum(len(font[c][0]) + 1 for c in text) - 1


def draw_text(pixels, font, text, left, top, colour, shadow=None):
    x = left
    for c in text:
        glyph = font[c]
        for dy, row in enumerate(glyph):
            for dx, cell in enumerate(row):
                if cell != "#":
                    continue
                if shadow is not None:
                    pixels[top + dy + 1][x + dx + 1] = shadow
        for dy, row in enumerate(glyph):
            for dx, cell in enumerate(row):
                if cell == "#":
                    pixels[top + dy][x + dx] = colour
        x += len(glyph[0]) + 1


def draw():
    p = [[1] * WIDTH for _ in range(HEIGHT)]
    for x in range(WIDTH):
        p[0][x] = p[HEIGHT - 1][x] = 0
        p[1][x], p[HEIGHT - 2][x] = 2, 3
    for y in range(HEIGHT):
        p[y][0] = p[y][WIDTH - 1] = 0
        if 0 < y < HEIGHT - 1:
            p[y][1], p[y][WIDTH - 2] = 2, 3

    # Emblem: an orange tile with a white V.
    for y in range(5, 26):
        for x in range(4, 25):
            edge = y in (5, 25) or x in (4, 24)
            p[y][x] = 5 if edge else 4
    for y in range(9, 23):
        t = (y - 9) / 13
        left = round(8 + 6 * t)
        right = round(20 - 6 * t)
        for x in (left, left + 1, right - 1, right):
            p[y][x] = 6

    area_left, area_width = 29, 57
    small = "MADE WITH"
    draw_text(p, SMALL, small, area_left + (area_width - text_width(SMALL, small)) // 2, 5, 7)
    name = "VELTRANO"
    name_left = area_left + (area_width - text_width(LARGE, name)) // 2
    draw_text(p, LARGE, name, name_left, 13, 6, shadow=0)
    for x in range(name_left, name_left + text_width(LARGE, name)):
        p[23][x] = 4
    return p


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {(i,): i for i in range(clear)}, end + 1, min_size + 1

    table, next_code, size = fresh()
    emit(clear, size)
    w = ()
    for k in indices:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        emit(table[w], size)
        if next_code < 4096:
            table[wk] = next_code
            next_code += 1
            # The reader widens its codes one entry later than we add them.
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, next_code, size = fresh()
        w = (k,)
    emit(table[w], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    le = lambda v: bytes((v & 0xFF, v >> 8))
    data = bytearray(b"GIF89a" + le(WIDTH) + le(HEIGHT) + bytes((0xF2, 0, 0)))
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += b"\x2C" + le(0) + le(0) + le(WIDTH) + le(HEIGHT) + b"\x00"
    min_size = 3
    stream = lzw([i for row in pixels for i in row], min_size)
    data.append(min_size)
    for at in range(0, len(stream), 255):
        chunk = stream[at : at + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3B"
    return bytes(data)


def cpp(data):
    lines = [
        "// Generated by resources/vl_button/make_vl_button_gif.py: the link-back",
        "// button, an 88 x 31 GIF. Edit the script, not this file.",
        '#include "tools/snippets/vl_button.h"',
        "",
        "namespace",
        "{",
        "",
        "const unsigned char ButtonGif[] = {",
    ]
    for at in range(0, len(data), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[at : at + 12]) + ",")
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        "const QByteArray &LinkBackButtonGif()",
        "{",
        "    static const QByteArray bytes = QByteArray::fromRawData(",
        "        reinterpret_cast<const char *>(ButtonGif), sizeof ButtonGif);",
        "    return bytes;",
        "}",
        "",
    ]
    return "\n".join(lines)


def main():
    data = gif(draw())
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(root, "src/tools/snippets/vl_button_gif.cpp"), "w") as f:
        f.write(cpp(data))
    if len(sys.argv) == 3 and sys.argv[1] == "--gif":
        with open(sys.argv[2], "wb") as f:
            f.write(data)
    print("%d bytes" % len(data))


if __name__ == "__main__":
    main()

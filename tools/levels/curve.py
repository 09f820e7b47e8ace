#!/usr/bin/env python3
"""Draws the share of plays won on each level, for the greedy and the random automated player, as a PNG.

    plumvista-drive play --levels 1-105 --seeds 1-100 --jobs 6 > greedy.jsonl
    plumvista-drive play --levels 1-105 --seeds 1-100 --jobs 6 --policy random > random.jsonl
    tools/levels/curve.py greedy.jsonl random.jsonl docs/pictures/win-curve.png

Needs nothing beyond Python itself: the picture is drawn pixel by pixel and written with zlib.
"""
import json
import struct
import sys
import zlib

# A 5 by 7 font for the few characters that the picture writes.
GLYPHS = {
    '0': '01110 10001 10011 10101 11001 10001 01110', '1': '00100 01100 00100 00100 00100 00100 01110',
    '2': '01110 10001 00001 00010 00100 01000 11111', '3': '11110 00001 00001 01110 00001 00001 11110',
    '4': '00010 00110 01010 10010 11111 00010 00010', '5': '11111 10000 11110 00001 00001 10001 01110',
    '6': '00110 01000 10000 11110 10001 10001 01110', '7': '11111 00001 00010 00100 01000 01000 01000',
    '8': '01110 10001 10001 01110 10001 10001 01110', '9': '01110 10001 10001 01111 00001 00010 01100',
    '%': '11001 11010 00010 00100 01000 01011 10011', ' ': '00000 00000 00000 00000 00000 00000 00000',
    'A': '01110 10001 10001 11111 10001 10001 10001', 'D': '11110 10001 10001 10001 10001 10001 11110',
    'E': '11111 10000 10000 11110 10000 10000 11111', 'G': '01110 10001 10000 10111 10001 10001 01111',
    'I': '01110 00100 00100 00100 00100 00100 01110', 'L': '10000 10000 10000 10000 10000 10000 11111',
    'M': '10001 11011 10101 10101 10001 10001 10001', 'N': '10001 11001 10101 10011 10001 10001 10001',
    'O': '01110 10001 10001 10001 10001 10001 01110', 'R': '11110 10001 10001 11110 10100 10010 10001',
    'S': '01111 10000 10000 01110 00001 00001 11110', 'V': '10001 10001 10001 10001 10001 01010 00100',
    'W': '10001 10001 10001 10101 10101 10101 01010', 'Y': '10001 10001 01010 00100 00100 00100 00100',
}

WIDTH, HEIGHT = 1200, 520
LEFT, RIGHT, TOP, BOTTOM = 70, 30, 50, 60
PAPER = (255, 250, 244)
INK = (80, 60, 70)
GRID = (232, 222, 214)
BAND = (246, 236, 226)
GREEDY = (184, 58, 110)
RANDOM = (70, 130, 180)


class Picture:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [bytearray(colour * width) for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][3 * x:3 * x + 3] = bytes(colour)

    def box(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.height, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.width, int(x1) + 1)):
                self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1, dash=0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            if dash and (i // dash) % 2:
                continue
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.box(x - thickness / 2, y - thickness / 2, x + thickness / 2, y + thickness / 2, colour)

    def text(self, x, y, words, colour, scale=2, centred=False):
        if centred:
            x -= len(words) * 6 * scale // 2
        for character in words.upper():
            rows = GLYPHS.get(character, GLYPHS[' ']).split()
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit == '1':
                        self.box(x + column * scale, y + row * scale, x + (column + 1) * scale - 1,
                                 y + (row + 1) * scale - 1, colour)
            x += 6 * scale

    def png(self):
        raw = b''.join(b'\0' + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)
        return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(
            b'IEND', b'')


def win_rates(path):
    plays = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            if line.startswith('{'):
                play = json.loads(line)
                plays.setdefault(play['level'], []).append(play['result'] == 'won')
    return {level: 100.0 * sum(won) / len(won) for level, won in plays.items()}


def draw(greedy, random, out):
    last = max(greedy)
    picture = Picture(WIDTH, HEIGHT, PAPER)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    x_of = lambda level: LEFT + (level - 0.5) * plot_w / last
    y_of = lambda rate: TOP + plot_h * (1 - rate / 100.0)

    # The band the tuning aims at after the first ten levels.
    picture.box(x_of(10.5), y_of(85), x_of(last + 0.5), y_of(35), BAND)
    for rate in range(0, 101, 25):
        picture.line(LEFT, y_of(rate), WIDTH - RIGHT, y_of(rate), GRID)
        picture.text(LEFT - 12 - len('%d%%' % rate) * 12, y_of(rate) - 7, '%d%%' % rate, INK, 2)
    for level in list(range(10, last + 1, 10)) + [1]:
        picture.line(x_of(level), y_of(0), x_of(level), y_of(0) + 6, INK)
        picture.text(x_of(level), y_of(0) + 12, str(level), INK, 2, centred=True)
    picture.line(LEFT, y_of(0), WIDTH - RIGHT, y_of(0), INK, 2)
    picture.line(LEFT, y_of(0), LEFT, y_of(100), INK, 2)
    picture.line(x_of(10.5), y_of(0), x_of(10.5), y_of(100), GRID, 1, dash=4)
    picture.line(LEFT, y_of(25), WIDTH - RIGHT, y_of(25), (220, 150, 150), 1, dash=6)
    picture.text(LEFT + plot_w / 2, HEIGHT - 24, 'LEVEL', INK, 2, centred=True)

    for rates, colour in ((random, RANDOM), (greedy, GREEDY)):
        points = [(x_of(level), y_of(rates[level])) for level in sorted(rates)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            picture.line(x0, y0, x1, y1, colour, 2)
        for x, y in points:
            picture.box(x - 2, y - 2, x + 2, y + 2, colour)

    picture.box(LEFT + 10, 14, LEFT + 34, 24, GREEDY)
    picture.text(LEFT + 42, 12, 'GREEDY WINS', INK, 2)
    picture.box(LEFT + 230, 14, LEFT + 254, 24, RANDOM)
    picture.text(LEFT + 262, 12, 'RANDOM WINS', INK, 2)
    with open(out, 'wb') as picture_file:
        picture_file.write(picture.png())


def main(arguments):
    if len(arguments) != 3:
        raise SystemExit(__doc__)
    draw(win_rates(arguments[0]), win_rates(arguments[1]), arguments[2])


if __name__ == '__main__':
    main(sys.argv[1:])

"""The level map: a sea chart, islands, the dotted route, wooden level signs,
stars badges and a few sights of the sea (compass, wreck, whirlpool, rocks, a
ship and a tentacle).

The chart itself is plain sea (shallows, swell lines and a rope frame); the
islands and sights are their own sprites, placed by content/SelectLevelScene.cpp,
so the route always runs through the signs.
"""
import math
import random

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, star_points, fmt, circle_poly

MAP_W, MAP_H = 48, 20
WOOD = '#B07A45'
WOOD_L = '#D9A56B'
WOOD_D = '#6E4424'
LOCKED = '#7D8A96'


def sea_chart():
    s = Svg(MAP_W, MAP_H)
    s.rect(0, 0, s.W, s.H, fill=s.linear([(0, SEA_3), (0.55, SEA_2), (1, SEA_1)]))
    rnd = random.Random(41)
    # lighter shallows: soft blobs
    for k in range(26):
        cx, cy = rnd.random() * s.W, rnd.random() * s.H
        rx, ry = 180 + rnd.random() * 320, 90 + rnd.random() * 160
        s.ellipse(cx, cy, rx, ry, rotate=rnd.random() * 40 - 20,
                  fill=s.radial([(0, SEA_4, 0.45), (1, SEA_4, 0.0)]))
    # deep trenches
    for k in range(8):
        cx, cy = rnd.random() * s.W, rnd.random() * s.H
        s.ellipse(cx, cy, 260 + rnd.random() * 300, 110 + rnd.random() * 90, rotate=rnd.random() * 30 - 15,
                  fill=s.radial([(0, SEA_0, 0.35), (1, SEA_0, 0.0)]))
    # swell lines: little arcs in rows
    for k in range(420):
        x, y = rnd.random() * s.W, rnd.random() * s.H
        w = 26 + rnd.random() * 34
        s.path('M%s %s q%s %s %s %s q%s %s %s %s' % (fmt(x), fmt(y), fmt(w / 2), -10, fmt(w), 0, fmt(w / 2), -10,
                                                    fmt(w), 0),
               stroke=FOAM, sw=3, opacity=0.18 + rnd.random() * 0.14)
    # a faint chart grid
    for gx in range(0, int(s.W) + 1, 400):
        s.line(gx, 0, gx, s.H, stroke=FOAM, sw=2, opacity=0.07)
    for gy in range(0, int(s.H) + 1, 400):
        s.line(0, gy, s.W, gy, stroke=FOAM, sw=2, opacity=0.07)
    # the rope frame
    m = 34
    s.rect(m, m, s.W - 2 * m, s.H - 2 * m, rx=40, stroke=WOOD_D, sw=26, fill=None)
    s.rect(m, m, s.W - 2 * m, s.H - 2 * m, rx=40, stroke=WOOD_L, sw=14, fill=None)
    for k in range(0, int(2 * (s.W + s.H)), 46):
        # twists of the rope along the frame
        if k < s.W - 2 * m:
            pts = [(m + k, m), (m + k, s.H - m)]
        elif k < s.W - 2 * m + s.H - 2 * m:
            y = m + k - (s.W - 2 * m)
            pts = [(m, y), (s.W - m, y)]
        else:
            continue
        for (px, py) in pts:
            s.line(px - 6, py - 6, px + 6, py + 6, stroke=WOOD_D, sw=3, opacity=0.7)
    return s


def island(seed, w=3.6, h=2.2, palms=1, rocks=2):
    s = Svg(w, h)
    rnd = random.Random(seed)
    cx, cy = s.W / 2, s.H * 0.62
    rx, ry = s.W * 0.44, s.H * 0.3

    def blob(scale, jitter):
        pts = []
        for k in range(14):
            a = 2 * math.pi * k / 14
            r = 1 + (rnd.random() - 0.5) * jitter
            pts.append((cx + rx * scale * r * math.cos(a), cy + ry * scale * r * math.sin(a)))
        return pts

    shoal = blob(1.12, 0.12)
    s.smooth(shoal, fill=SEA_5, opacity=0.55)
    s.smooth(blob(1.0, 0.1), fill=FOAM, opacity=0.8)
    sand = blob(0.9, 0.14)
    s.smooth(sand, fill=s.linear([(0, SAND_L), (0.6, SAND), (1, SAND_D)]), stroke=darken(SAND_D, 0.3), sw=3)
    # grass on the top of the island
    s.ellipse(cx - rx * 0.1, cy - ry * 0.25, rx * 0.55, ry * 0.42, fill=s.linear([(0, LIME), (1, GREEN)]),
              stroke=darken(GREEN, 0.35), sw=2.5)
    for k in range(rocks):
        x = cx + rx * (0.45 + 0.15 * k) * (1 if k % 2 == 0 else -1)
        y = cy + ry * 0.3
        s.ellipse(x, y, 16, 11, fill=s.linear([(0, STEEL), (1, GREY)]), stroke=INK, sw=2)
    for k in range(palms):
        px = cx + rx * (0.48 if k == 0 else -0.55)
        by = cy - ry * 0.15
        top = (px + 12, by - s.H * 0.5)
        s.path('M%s %s Q%s %s %s %s' % (fmt(px), fmt(by), fmt(px - 10), fmt(by - 40), fmt(top[0]), fmt(top[1])),
               stroke=WOOD_D, sw=9)
        s.path('M%s %s Q%s %s %s %s' % (fmt(px), fmt(by), fmt(px - 10), fmt(by - 40), fmt(top[0]), fmt(top[1])),
               stroke=WOOD, sw=5)
        for ang in (-160, -120, -60, -20, 20):
            a = math.radians(ang)
            ex, ey = top[0] + 46 * math.cos(a), top[1] + 30 * math.sin(a) + 10
            mx, my = top[0] + 26 * math.cos(a), top[1] - 12 + 18 * math.sin(a)
            s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
                fmt(top[0]), fmt(top[1]), fmt(mx), fmt(my - 8), fmt(ex), fmt(ey), fmt(mx), fmt(my + 6),
                fmt(top[0]), fmt(top[1])), fill=s.linear([(0, LIME), (1, KELP)]), stroke=darken(KELP, 0.4), sw=2)
        s.circle(top[0] - 4, top[1] + 6, 5, fill=WOOD_D)
        s.circle(top[0] + 5, top[1] + 7, 5, fill=WOOD_D)
    return s


def path_dot():
    s = Svg(0.24, 0.24)
    c = s.W / 2
    s.circle(c, c + 1, c - 3, fill=darken(SAND_D, 0.45), opacity=0.5)
    s.circle(c, c, c - 5, fill=s.linear([(0, '#FFFFFF'), (1, SAND_L)]), stroke=WOOD_D, sw=2.5)
    return s


def sign(locked):
    s = Svg(1.3, 1.5)
    wood = LOCKED if locked else WOOD
    light, dark = lighten(wood, 0.3), darken(wood, 0.45)
    cx = s.W / 2
    # post
    s.rect(cx - 9, 60, 18, s.H - 66, rx=4, fill=s.linear([(0, light), (1, dark)], x2='100%', y2='0%'),
           stroke=INK, sw=2.5)
    # board
    bx, by, bw, bh = 8, 12, s.W - 16, 72
    s.rect(bx + 3, by + 6, bw, bh, rx=12, fill=INK, opacity=0.35)
    s.rect(bx, by, bw, bh, rx=12, fill=s.linear([(0, light), (0.5, wood), (1, darken(wood, 0.2))]),
           stroke=INK, sw=3)
    for k in (1, 2):
        y = by + bh * k / 3
        s.line(bx + 6, y, bx + bw - 6, y, stroke=dark, sw=2, opacity=0.55)
    # grain
    rnd = random.Random(7 if locked else 3)
    for k in range(5):
        y = by + 8 + rnd.random() * (bh - 16)
        x = bx + 12 + rnd.random() * (bw - 50)
        s.path('M%s %s q12 -4 26 0' % (fmt(x), fmt(y)), stroke=dark, sw=1.5, opacity=0.45)
    # nails
    for x in (bx + 10, bx + bw - 10):
        s.circle(x, by + 10, 3.5, fill=lighten(STEEL, 0.3) if not locked else STEEL, stroke=INK, sw=1)
    if locked:
        # a padlock hanging on the post
        ly = 104
        s.path('M%s %s a13 13 0 0 1 26 0 v10' % (fmt(cx - 13), fmt(ly)), stroke=INK, sw=7)
        s.path('M%s %s a13 13 0 0 1 26 0 v10' % (fmt(cx - 13), fmt(ly)), stroke=STEEL, sw=3.5)
        s.rect(cx - 19, ly + 6, 38, 30, rx=6, fill=s.linear([(0, GOLD_L), (1, GOLD_D)]), stroke=INK, sw=2.5)
        s.circle(cx, ly + 18, 4.5, fill=INK)
        s.rect(cx - 2, ly + 18, 4, 10, fill=INK)
    else:
        # a little pennant on top
        s.line(bx + bw - 14, by, bx + bw - 14, by - 10, stroke=INK, sw=2)
        s.poly([(bx + bw - 14, by - 10), (bx + bw + 4, by - 5), (bx + bw - 14, by)], fill=UI_RED, stroke=INK, sw=1.5)
        # a gloss over the top of the board
        s.rect(bx + 4, by + 3, bw - 8, bh * 0.35, rx=9, fill=s.linear([(0, '#FFFFFF', 0.35), (1, '#FFFFFF', 0.0)]))
    return s


def stars_badge(n):
    s = Svg(1.5, 0.62)
    # a small ribbon behind the stars
    s.rect(10, 20, s.W - 20, 30, rx=14, fill=UI_EDGE, opacity=0.55)
    centres = [(s.W * 0.22, 34), (s.W * 0.5, 27), (s.W * 0.78, 34)]
    for k, (x, y) in enumerate(centres):
        r = 22 if k == 1 else 19
        pts = star_points(x, y, r, r * 0.46, 5)
        if k < n:
            s.poly([(px + 1.5, py + 2.5) for px, py in pts], fill=GOLD_D, opacity=0.6)
            s.poly(pts, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_M)]), stroke=darken(GOLD_D, 0.35), sw=2.5)
            s.ellipse(x - r * 0.2, y - r * 0.3, r * 0.3, r * 0.16, fill='#FFFFFF', opacity=0.55)
        else:
            s.poly(pts, fill=UI_PANEL, fill_opacity=0.7, stroke=STEEL, sw=2.5)
    return s


def compass():
    s = Svg(2.6, 2.6)
    c = s.W / 2
    s.circle(c, c, c - 8, fill=SAND_L, fill_opacity=0.85, stroke=WOOD_D, sw=5)
    s.circle(c, c, c - 26, fill=None, stroke=WOOD_D, sw=2, opacity=0.6)
    for k in range(16):
        a = math.radians(k * 22.5)
        r1 = c - 26
        r0 = r1 - (14 if k % 2 else 22)
        s.line(c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a),
               stroke=WOOD_D, sw=2)
    for k in range(8):
        a = math.radians(k * 45 - 90)
        big = k % 2 == 0
        r = (c - 40) if big else (c - 70)
        w = 18 if big else 12
        tip = (c + r * math.cos(a), c + r * math.sin(a))
        l = (c + w * math.cos(a - math.pi / 2), c + w * math.sin(a - math.pi / 2))
        rr = (c + w * math.cos(a + math.pi / 2), c + w * math.sin(a + math.pi / 2))
        colour = UI_RED if k == 0 else (ROYAL if big else SEA_3)
        s.poly([l, tip, (c, c)], fill=colour, stroke=INK, sw=1.5)
        s.poly([rr, tip, (c, c)], fill=darken(colour, 0.3), stroke=INK, sw=1.5)
    s.circle(c, c, 9, fill=GOLD, stroke=INK, sw=2)
    return s


def wreck():
    s = Svg(2.6, 1.6)
    s.ellipse(s.W / 2, s.H * 0.72, s.W * 0.46, s.H * 0.2, fill=FOAM, opacity=0.5)
    hull = [(30, 90), (s.W - 40, 70), (s.W - 70, 130), (70, 140)]
    s.poly(hull, fill=s.linear([(0, WOOD), (1, WOOD_D)]), stroke=INK, sw=3)
    for k in range(1, 4):
        s.line(40 + k * 8, 90 + k * 12, s.W - 45 - k * 8, 70 + k * 14, stroke=WOOD_D, sw=2, opacity=0.7)
    # a broken mast and a torn sail
    s.line(130, 85, 110, 18, stroke=INK, sw=9)
    s.line(130, 85, 110, 18, stroke=WOOD, sw=5)
    s.poly([(112, 26), (170, 40), (150, 60), (165, 72), (118, 70)], fill=FOAM, stroke=INK, sw=2, opacity=0.9)
    s.ellipse(s.W - 60, 120, 30, 8, fill=SEA_5, opacity=0.6)
    return s


def whirlpool():
    s = Svg(2.4, 1.6)
    c, cy = s.W / 2, s.H / 2
    s.ellipse(c, cy, c - 6, cy - 6, fill=s.radial([(0, SEA_0), (0.6, SEA_1), (1, SEA_3, 0.0)]))
    pts = []
    for k in range(200):
        t = k / 200
        a = t * 6 * math.pi
        r = (1 - t) * (c - 18)
        pts.append((c + r * math.cos(a), cy + r * 0.62 * math.sin(a)))
    s.path('M' + ' L'.join('%s %s' % (fmt(x), fmt(y)) for x, y in pts), stroke=FOAM, sw=4, opacity=0.75)
    return s


def rocks():
    s = Svg(1.8, 1.1)
    s.ellipse(s.W / 2, s.H * 0.75, s.W * 0.46, s.H * 0.18, fill=FOAM, opacity=0.6)
    for (x, y, rx, ry) in [(60, 70, 42, 34), (112, 78, 36, 26), (135, 86, 20, 16)]:
        s.ellipse(x, y, rx, ry, fill=s.linear([(0, STEEL), (1, darken(GREY, 0.2))]), stroke=INK, sw=2.5)
        s.ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.35, ry * 0.2, fill='#FFFFFF', opacity=0.3)
    return s


def ship():
    s = Svg(2.2, 2.0)
    cx = s.W / 2
    s.ellipse(cx, 172, 90, 12, fill=FOAM, opacity=0.55)
    s.path('M30 130 L190 130 L165 170 L55 170 Z', fill=s.linear([(0, WOOD_L), (1, WOOD_D)]), stroke=INK, sw=3)
    s.line(40, 142, 180, 142, stroke=WOOD_D, sw=2)
    s.line(cx, 130, cx, 20, stroke=INK, sw=8)
    s.line(cx, 130, cx, 20, stroke=WOOD, sw=4)
    s.path('M%s 30 Q%s 70 %s 118 L%s 118 Z' % (fmt(cx + 4), fmt(cx + 70), fmt(cx + 4), fmt(cx + 4)),
           fill=s.linear([(0, '#FFFFFF'), (1, FOAM)]), stroke=INK, sw=2.5)
    s.path('M%s 40 Q%s 80 %s 118 L%s 118 Z' % (fmt(cx - 4), fmt(cx - 52), fmt(cx - 4), fmt(cx - 4)),
           fill=s.linear([(0, '#FFFFFF'), (1, FOAM)]), stroke=INK, sw=2.5)
    s.poly([(cx, 20), (cx + 34, 28), (cx, 36)], fill=UI_RED, stroke=INK, sw=1.5)
    return s


def tentacle():
    s = Svg(1.6, 1.6)
    s.ellipse(80, 140, 60, 12, fill=FOAM, opacity=0.6)
    d = 'M55 145 C40 90 60 50 100 30 C125 18 140 40 122 52 C108 62 95 55 100 45 C80 60 80 100 100 145 Z'
    s.path(d, fill=s.linear([(0, PINK), (1, MAGENTA)]), stroke=INK, sw=3)
    for (x, y, r) in [(78, 118, 6), (76, 98, 5.5), (80, 80, 5), (88, 64, 4.5), (100, 52, 4)]:
        s.circle(x, y, r, fill=lighten(PINK, 0.5), stroke=darken(MAGENTA, 0.3), sw=1.5)
    return s


def build(out):
    out('map_sea', 'map', sea_chart())
    out('map_island_1', 'map', island(11, palms=1, rocks=2))
    out('map_island_2', 'map', island(23, palms=2, rocks=1))
    out('map_island_3', 'map', island(37, palms=1, rocks=3))
    out('map_path_dot', 'map', path_dot())
    out('map_sign_open', 'map', sign(False))
    out('map_sign_locked', 'map', sign(True))
    for n in range(4):
        out('map_stars_%d' % n, 'map', stars_badge(n))
    out('map_compass', 'map', compass())
    out('map_wreck', 'map', wreck())
    out('map_whirlpool', 'map', whirlpool())
    out('map_rocks', 'map', rocks())
    out('map_ship', 'map', ship())
    out('map_tentacle', 'map', tentacle())

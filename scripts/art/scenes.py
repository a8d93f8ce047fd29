"""Full-screen backgrounds (19.2 x 10.8 units): reef, kelp forest, deep water, sunken ship.

The middle of each scene stays low in contrast so that fish read clearly on
top; detail sits along the floor and the left and right edges.
"""
import math
import random

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, smooth_d, star_points, fmt

BG_W, BG_H = 19.2, 10.8


def water(s, top, mid, bottom):
    s.rect(0, 0, s.W, s.H, fill=s.linear([(0, top), (0.45, mid), (1, bottom)]))


def rays(s, n, seed, opacity=0.09, colour='#FFFFFF'):
    rnd = random.Random(seed)
    for k in range(n):
        x = s.W * (0.08 + 0.84 * (k + rnd.random() * 0.6) / n)
        w = 60 + rnd.random() * 110
        lean = 160 + rnd.random() * 220
        g = s.linear([(0, colour, opacity), (0.7, colour, opacity * 0.35), (1, colour, 0.0)])
        s.poly([(x, -5), (x + w, -5), (x + w + lean, s.H * 0.85), (x + lean - w * 0.4, s.H * 0.85)], fill=g)


def surface(s, colour, opacity):
    """A bright band with ripples just under the surface."""
    s.rect(0, 0, s.W, 90, fill=s.linear([(0, colour, opacity), (1, colour, 0.0)]))
    d = 'M0 40 ' + ' '.join('Q%s %s %s %s' % (fmt(x + 60), fmt(24 + (x // 120) % 2 * 8), fmt(x + 120), 40)
                            for x in range(0, int(s.W), 120))
    s.path(d, stroke='#FFFFFF', sw=3, opacity=opacity * 0.6)


def floor(s, y, colour, seed, bumps=9, amp=30):
    rnd = random.Random(seed)
    pts = [(-10, s.H + 10, 'c'), (-10, y)]
    for k in range(bumps + 1):
        pts.append((s.W * k / bumps, y + (rnd.random() - 0.5) * amp))
    pts += [(s.W + 10, y), (s.W + 10, s.H + 10, 'c')]
    s.smooth(pts, fill=s.linear([(0, lighten(colour, 0.15)), (1, darken(colour, 0.25))]), stroke=darken(colour, 0.35),
             sw=3)
    # ripples on the sand
    for k in range(26):
        x = rnd.random() * s.W
        yy = y + 30 + rnd.random() * (s.H - y - 40)
        s.path('M%s %s q%s %s %s %s' % (fmt(x), fmt(yy), 30, -8, 60, 0), stroke=darken(colour, 0.2), sw=3,
               opacity=0.4)


def far_hills(s, y, colour, seed, bumps=7, amp=120, opacity=1.0):
    rnd = random.Random(seed)
    pts = [(-10, s.H + 10, 'c'), (-10, y)]
    for k in range(bumps + 1):
        pts.append((s.W * k / bumps + (rnd.random() - 0.5) * 80, y - rnd.random() * amp))
    pts += [(s.W + 10, y), (s.W + 10, s.H + 10, 'c')]
    s.smooth(pts, fill=colour, opacity=opacity)


def bubbles(s, x, y0, y1, n, seed, colour='#FFFFFF', opacity=0.5):
    rnd = random.Random(seed)
    for k in range(n):
        t = min(1.0, max(0.0, (k + (rnd.random() - 0.5) * 0.8) / max(1, n - 1)))
        yy = y1 + (y0 - y1) * t
        xx = x + 14 * math.sin(t * 9 + seed)
        r = 4 + rnd.random() * 9
        s.circle(xx, yy, r, fill=colour, fill_opacity=0.12 * opacity / 0.5, stroke=colour, sw=2, opacity=opacity)
        s.circle(xx - r * 0.35, yy - r * 0.35, r * 0.25, fill='#FFFFFF', opacity=opacity)


def rock(s, cx, by, w, h, colour, seed):
    rnd = random.Random(seed)
    pts = [(cx - w / 2, by, 'c')]
    for k in range(1, 6):
        t = k / 6
        pts.append((cx - w / 2 + w * t, by - h * (0.55 + 0.45 * math.sin(math.pi * t)) * (0.85 + rnd.random() * 0.3)))
    pts.append((cx + w / 2, by, 'c'))
    s.smooth(pts, fill=s.linear([(0, lighten(colour, 0.2)), (1, darken(colour, 0.3))]), stroke=darken(colour, 0.45),
             sw=3)


def branch_coral(s, x, by, h, colour, seed, sw=18):
    rnd = random.Random(seed)

    def grow(x0, y0, ang, length, width, depth):
        x1 = x0 + length * math.cos(math.radians(ang))
        y1 = y0 - length * math.sin(math.radians(ang))
        mx = (x0 + x1) / 2 + (rnd.random() - 0.5) * length * 0.3
        my = (y0 + y1) / 2
        segs.append(('M%s %s Q%s %s %s %s' % (fmt(x0), fmt(y0), fmt(mx), fmt(my), fmt(x1), fmt(y1)), width))
        if depth > 0:
            for da in (-28 - rnd.random() * 12, 24 + rnd.random() * 14):
                grow(x1, y1, ang + da, length * (0.62 + rnd.random() * 0.15), width * 0.72, depth - 1)
        else:
            tips.append((x1, y1, width))

    segs, tips = [], []
    grow(x, by, 90 + (rnd.random() - 0.5) * 16, h * 0.38, sw, 3)
    for d, w in segs:
        s.path(d, stroke=darken(colour, 0.45), sw=w + 5)
    for d, w in segs:
        s.path(d, stroke=colour, sw=w)
    for d, w in segs:
        s.path(d, stroke=lighten(colour, 0.35), sw=w * 0.3, opacity=0.7)
    for (x1, y1, w) in tips:
        s.circle(x1, y1, w * 0.55, fill=lighten(colour, 0.45))


def brain_coral(s, cx, by, r, colour):
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (fmt(cx - r), fmt(by), fmt(r), fmt(r * 0.8), fmt(cx + r), fmt(by)),
           fill=s.radial([(0, lighten(colour, 0.3)), (1, darken(colour, 0.2))], cx='45%', cy='30%', r='70%'),
           stroke=darken(colour, 0.45), sw=3)
    for k in range(4):
        rr = r * (0.85 - k * 0.2)
        s.path('M%s %s A%s %s 0 0 1 %s %s' % (fmt(cx - rr), fmt(by), fmt(rr), fmt(rr * 0.8), fmt(cx + rr), fmt(by)),
               stroke=darken(colour, 0.3), sw=3, opacity=0.6)


def sea_fan(s, cx, by, h, colour, seed):
    rnd = random.Random(seed)
    for k in range(9):
        a = math.radians(40 + k * 12.5)
        x1, y1 = cx + h * math.cos(a) * (0.8 + rnd.random() * 0.2), by - h * math.sin(a) * (0.8 + rnd.random() * 0.2)
        d = 'M%s %s Q%s %s %s %s' % (fmt(cx), fmt(by), fmt((cx + x1) / 2 + 20), fmt((by + y1) / 2), fmt(x1), fmt(y1))
        s.path(d, stroke=darken(colour, 0.4), sw=9)
        s.path(d, stroke=colour, sw=5)
    s.path('M%s %s A%s %s 0 0 1 %s %s' % (fmt(cx - h * 0.7), fmt(by - h * 0.35), fmt(h * 0.75), fmt(h * 0.8),
                                          fmt(cx + h * 0.7), fmt(by - h * 0.35)), stroke=colour, sw=3, opacity=0.5)


def anemone(s, cx, by, r, colour, seed):
    rnd = random.Random(seed)
    for k in range(11):
        a = math.radians(20 + k * 14)
        x1, y1 = cx + r * math.cos(a) * 1.3, by - r * math.sin(a) * 1.4
        d = 'M%s %s Q%s %s %s %s' % (fmt(cx), fmt(by - r * 0.3), fmt(x1 + (rnd.random() - 0.5) * 30),
                                     fmt((by + y1) / 2), fmt(x1), fmt(y1))
        s.path(d, stroke=darken(colour, 0.4), sw=13)
        s.path(d, stroke=colour, sw=8)
        s.circle(x1, y1, 5, fill=lighten(colour, 0.5))
    s.ellipse(cx, by - r * 0.1, r * 0.6, r * 0.35, fill=darken(colour, 0.2), stroke=darken(colour, 0.45), sw=3)


def kelp(s, x, by, h, colour, seed, sw=14, leaves=True, opacity=1.0):
    rnd = random.Random(seed)
    n = 8
    pts = []
    for k in range(n + 1):
        t = k / n
        pts.append((x + 40 * math.sin(t * 5 + seed) * t, by - h * t))
    d = smooth_d(pts, closed=False)
    s.path(d, stroke=darken(colour, 0.4), sw=sw + 5, opacity=opacity)
    s.path(d, stroke=colour, sw=sw, opacity=opacity)
    if leaves:
        for k in range(1, n):
            px, py = pts[k]
            sgn = 1 if k % 2 else -1
            L = 70 + rnd.random() * 40
            leaf = [(px, py), (px + sgn * L * 0.5, py - 30), (px + sgn * L, py - 10 - rnd.random() * 20),
                    (px + sgn * L * 0.55, py + 8)]
            s.smooth(leaf, fill=s.linear([(0, lighten(colour, 0.25)), (1, darken(colour, 0.15))]),
                     stroke=darken(colour, 0.4), sw=3, opacity=opacity)
            s.path('M%s %s L%s %s' % (fmt(px), fmt(py), fmt(px + sgn * L * 0.8), fmt(py - 14)),
                   stroke=darken(colour, 0.25), sw=2, opacity=0.7 * opacity)


def bg_reef():
    s = Svg(BG_W, BG_H)
    water(s, '#5CCBE3', '#1F93C0', '#0F6A9A')
    surface(s, '#E8FBFF', 0.35)
    rays(s, 7, 1, 0.1)
    far_hills(s, 880, mix('#1F93C0', '#5CCBE3', 0.35), 3, amp=160, opacity=0.6)
    far_hills(s, 930, mix('#1F93C0', '#0F6A9A', 0.2), 4, amp=120, opacity=0.8)
    floor(s, 960, SAND, 5)
    # left group
    rock(s, 150, 985, 320, 170, '#7F7AA8', 11)
    branch_coral(s, 110, 960, 420, CORAL, 21)
    branch_coral(s, 300, 990, 300, '#FF9FCB', 22, sw=14)
    brain_coral(s, 420, 1000, 80, '#F3B94C')
    anemone(s, 560, 1010, 40, '#B58CFF', 31)
    # right group
    rock(s, 1740, 985, 360, 200, '#6E8FA8', 12)
    sea_fan(s, 1700, 990, 300, '#C06BE0', 41)
    branch_coral(s, 1850, 990, 380, ORANGE, 23)
    brain_coral(s, 1520, 1005, 70, '#7DD36B')
    anemone(s, 1380, 1015, 36, PINK, 32)
    for (x, n, sd) in ((240, 8, 1), (1660, 9, 2), (980, 5, 3)):
        bubbles(s, x, 60, 900 if x != 980 else 1000, n, sd, opacity=0.35)
    return s


def bg_kelp():
    s = Svg(BG_W, BG_H)
    water(s, '#6CCBB0', '#2A8C82', '#12505A')
    surface(s, '#F0FFF6', 0.3)
    rays(s, 6, 2, 0.1, '#F6FFE0')
    # distant kelp, soft
    for k, x in enumerate((520, 700, 880, 1040, 1220, 1400)):
        kelp(s, x, 1000, 780 + (k % 3) * 60, mix('#2A8C82', '#6CCBB0', 0.25), 100 + k, sw=10, leaves=True,
             opacity=0.2)
    far_hills(s, 940, mix('#2A8C82', '#12505A', 0.4), 5, amp=90, opacity=0.9)
    floor(s, 985, '#6F7F5A', 6, amp=24)
    for x, h, sd in ((60, 1000, 1), (170, 900, 2), (300, 760, 3), (1630, 820, 4), (1760, 980, 5), (1880, 900, 6)):
        kelp(s, x, 1040, h, KELP if sd % 2 else '#5AAE45', sd, sw=16)
    rock(s, 240, 1030, 300, 150, '#5B6B72', 13)
    rock(s, 1700, 1035, 340, 140, '#54636B', 14)
    for (x, sd) in ((420, 4), (1500, 5)):
        bubbles(s, x, 80, 980, 8, sd, opacity=0.35)
    return s


def bg_deep():
    s = Svg(BG_W, BG_H)
    water(s, '#1D4F86', '#0B2A55', '#050F26')
    rays(s, 5, 3, 0.05, '#9FD8FF')
    far_hills(s, 960, '#0E2B52', 7, amp=200, opacity=0.8)
    # a rock arch on the right, a spire on the left
    s.path('M1420 1090 C1420 760 1500 640 1620 620 C1760 600 1840 700 1860 1090 L1780 1090 C1770 820 1720 730 1640 '
           '740 C1560 750 1510 860 1510 1090 Z', fill=s.linear([(0, '#213E66'), (1, '#0A1A33')]), stroke='#06122A',
           sw=4)
    s.path('M40 1090 C60 800 120 600 170 480 C210 600 250 820 300 1090 Z',
           fill=s.linear([(0, '#1F3A62'), (1, '#0A1A33')]), stroke='#06122A', sw=4)
    floor(s, 1010, '#233A5C', 7, amp=20)
    rnd = random.Random(8)
    for k in range(90):
        x, y = rnd.random() * s.W, rnd.random() * s.H
        col = ('#5CF2FF', '#B58CFF', '#7FFFD4')[k % 3]
        r = 1.5 + rnd.random() * 3
        s.circle(x, y, r * 3, fill=col, opacity=0.06)
        s.circle(x, y, r, fill=col, opacity=0.35 + rnd.random() * 0.3)
    # glowing jellies near the edges
    for (x, y, r, col) in ((260, 300, 46, '#B58CFF'), (1700, 240, 38, '#5CF2FF'), (1560, 420, 26, '#FF9FCB')):
        s.circle(x, y, r * 2.2, fill=s.radial([(0, col, 0.25), (1, col, 0.0)]))
        s.path('M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z' % (fmt(x - r), fmt(y), fmt(r), fmt(r * 0.8), fmt(x + r),
                                                            fmt(y), fmt(x), fmt(y + r * 0.3), fmt(x - r), fmt(y)),
               fill=col, opacity=0.55, stroke=lighten(col, 0.4), sw=2)
        for k in range(5):
            xx = x - r * 0.7 + k * r * 0.35
            s.path('M%s %s q%s %s %s %s t%s %s' % (fmt(xx), fmt(y + r * 0.15), 10, r * 0.6, 0, r * 1.2, 0, r * 1.2),
                   stroke=col, sw=2.5, opacity=0.5)
    return s


def ship(s, x, by, scale):
    """A sunken ship's hull lying tilted on the floor, with a broken mast."""
    def P(u, v):
        return (x + u * scale, by - v * scale)
    wood = '#7A5233'
    dark = '#3E2716'
    hull = [P(-1.0, 0.55), P(-0.9, 0.18), P(-0.5, 0.0), P(0.6, -0.02), P(1.0, 0.3), P(1.08, 0.62), P(-0.2, 0.62)]
    s.poly(hull, fill=s.linear([(0, lighten(wood, 0.15)), (1, darken(wood, 0.45))]), stroke=dark, sw=5)
    for k in range(1, 5):
        v = 0.12 * k
        s.path('M%s %sL%s %s' % (fmt(P(-0.92, v)[0]), fmt(P(-0.92, v)[1]), fmt(P(1.0, v + 0.02)[0]),
                                 fmt(P(1.0, v + 0.02)[1])), stroke=dark, sw=3, opacity=0.6)
    s.poly([P(-0.2, 0.62), P(1.08, 0.62), P(1.02, 0.74), P(0.0, 0.72)], fill=darken(wood, 0.15), stroke=dark, sw=4)
    for u in (-0.5, -0.15, 0.2, 0.55):
        c = P(u, 0.36)
        s.circle(c[0], c[1], scale * 0.055, fill='#0D2233', stroke='#C9A266', sw=4)
    # a hole in the hull
    s.smooth([P(-0.75, 0.3), P(-0.62, 0.44), P(-0.55, 0.28), P(-0.66, 0.16)], fill='#0D2233', stroke=dark, sw=3)
    # broken mast with a torn sail
    s.poly([P(0.25, 0.7), P(0.31, 0.7), P(0.05, 1.9), P(0.0, 1.86)], fill=wood, stroke=dark, sw=4)
    s.poly([P(0.12, 1.45), P(0.55, 1.3), P(0.42, 0.95), P(0.2, 1.05)], fill='#D8CBB0', stroke=dark, sw=3,
           opacity=0.7)
    s.poly([P(-0.05, 1.55), P(0.45, 1.62), P(0.44, 1.57), P(-0.05, 1.5)], fill=wood, stroke=dark, sw=3)


def anchor(s, x, y, r):
    col = '#4F5D6B'
    d = 'M%s %s L%s %s M%s %s A%s %s 0 0 0 %s %s M%s %s L%s %s' % (
        fmt(x), fmt(y - r), fmt(x), fmt(y + r), fmt(x - r * 0.8), fmt(y + r * 0.4), fmt(r * 0.8), fmt(r * 0.8),
        fmt(x + r * 0.8), fmt(y + r * 0.4), fmt(x - r * 0.4), fmt(y - r * 0.6), fmt(x + r * 0.4), fmt(y - r * 0.6))
    s.path(d, stroke='#1E2630', sw=r * 0.24)
    s.path(d, stroke=col, sw=r * 0.14)
    s.circle(x, y - r * 1.1, r * 0.16, fill=None, stroke='#1E2630', sw=r * 0.14)


def bg_wreck():
    s = Svg(BG_W, BG_H)
    water(s, '#4FA3B5', '#1D6A80', '#0C3346')
    surface(s, '#E8FBFF', 0.25)
    rays(s, 6, 4, 0.08, '#E8FFF6')
    far_hills(s, 930, mix('#1D6A80', '#4FA3B5', 0.25), 8, amp=110, opacity=0.7)
    floor(s, 975, '#B59A6A', 9, amp=26)
    ship(s, 1560, 1010, 330)
    anchor(s, 250, 930, 90)
    s.path('M250 840 Q330 780 420 830 T600 860', stroke='#1E2630', sw=10, opacity=0.8)
    for (x, y) in ((470, 1000), (560, 1020)):
        s.ellipse(x, y - 30, 40, 50, fill=s.linear([(0, '#9A6B40'), (1, '#4E3420')]), stroke='#2A1A0E', sw=3)
        s.path('M%s %s h80 M%s %s h80' % (fmt(x - 40), fmt(y - 55), fmt(x - 40), fmt(y - 5)), stroke='#C9A266', sw=4)
    for x, h, sd in ((60, 620, 7), (140, 520, 8), (1880, 560, 9)):
        kelp(s, x, 1040, h, '#5E8F4A', sd, sw=12)
    for (x, sd) in ((1300, 6), (720, 7)):
        bubbles(s, x, 80, 940, 7, sd, opacity=0.3)
    return s


def build(out):
    out('bg_reef', 'scenes', bg_reef())
    out('bg_kelp', 'scenes', bg_kelp())
    out('bg_deep', 'scenes', bg_deep())
    out('bg_wreck', 'scenes', bg_wreck())

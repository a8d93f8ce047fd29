"""Twenty-two character portraits in one style: a round coloured medallion with a
gold ring and a friendly sea creature (or diver) with big eyes in front."""
import math

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, star_points, fmt, smooth_d

C = 80  # centre of the 160 px portrait


def medallion(s, colour):
    s.circle(C, C + 3, 76, fill=INK, opacity=0.4)
    s.circle(C, C, 76, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)]), stroke=INK, sw=3)
    s.circle(C, C, 67, fill=s.radial([(0, lighten(colour, 0.45)), (0.75, colour), (1, darken(colour, 0.3))],
                                     cx='50%', cy='35%', r='70%'), stroke=INK, sw=2)
    for k in range(5):
        s.circle(C - 40 + k * 14, 118 - (k % 2) * 6, 3 + k % 3, fill='#FFFFFF', opacity=0.25)


def G(s, col):
    """Top-lit fill for a body colour."""
    return s.linear([(0, lighten(col, 0.3)), (0.55, col), (1, darken(col, 0.25))])


def eyes(s, x, y, gap, r, look=(0, 0), lids=False):
    for sgn in (-1, 1):
        ex = x + sgn * gap / 2
        s.circle(ex, y, r, fill='#FFFFFF', stroke=INK, sw=2.5)
        s.circle(ex + look[0] * r * 0.3, y + look[1] * r * 0.3, r * 0.58, fill=INK)
        s.circle(ex + look[0] * r * 0.3 + r * 0.2, y + look[1] * r * 0.3 - r * 0.22, r * 0.22, fill='#FFFFFF')
        if lids:
            s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (fmt(ex - r), fmt(y - r * 0.1), fmt(r), fmt(r), fmt(ex + r),
                                                   fmt(y - r * 0.1)), fill=lids, stroke=INK, sw=2.5)


def smile(s, x, y, w, open_=False, teeth=False):
    if open_:
        s.path('M%s %s Q%s %s %s %s Z' % (fmt(x - w / 2), fmt(y), fmt(x), fmt(y + w * 0.8), fmt(x + w / 2), fmt(y)),
               fill='#7A1F2B', stroke=INK, sw=2.5)
        if teeth:
            for k in range(4):
                tx = x - w * 0.35 + k * w * 0.23
                s.poly([(tx - 4, y + 0.5), (tx + 4, y + 0.5), (tx, y + 8)], fill='#FFFFFF', stroke=INK, sw=1)
        else:
            s.ellipse(x, y + w * 0.28, w * 0.2, w * 0.1, fill='#FF8A9A')
    else:
        s.path('M%s %s Q%s %s %s %s' % (fmt(x - w / 2), fmt(y), fmt(x), fmt(y + w * 0.45), fmt(x + w / 2), fmt(y)),
               stroke=INK, sw=3)


def cheeks(s, x, y, gap, r=7):
    for sgn in (-1, 1):
        s.ellipse(x + sgn * gap / 2, y, r, r * 0.6, fill='#FF7E9A', opacity=0.5)


def crab(s):
    red = '#E8453C'
    for sgn in (-1, 1):
        for k in range(3):
            s.path('M%s %s q%s %s %s %s' % (fmt(C + sgn * 30), fmt(104 + k * 6), fmt(sgn * 16), fmt(2),
                                            fmt(sgn * 26), fmt(16)), stroke=INK, sw=8)
            s.path('M%s %s q%s %s %s %s' % (fmt(C + sgn * 30), fmt(104 + k * 6), fmt(sgn * 16), fmt(2),
                                            fmt(sgn * 26), fmt(16)), stroke=red, sw=4.5)
        s.path('M%s %s Q%s %s %s %s' % (fmt(C + sgn * 34), fmt(92), fmt(C + sgn * 52), fmt(80), fmt(C + sgn * 46),
                                        fmt(58)), stroke=INK, sw=12)
        s.path('M%s %s Q%s %s %s %s' % (fmt(C + sgn * 34), fmt(92), fmt(C + sgn * 52), fmt(80), fmt(C + sgn * 46),
                                        fmt(58)), stroke=red, sw=7)
        cx, cy = C + sgn * 46, 46
        s.path('M%s %s A16 16 0 1 1 %s %s L%s %s Z' % (fmt(cx - sgn * 4), fmt(cy + 14), fmt(cx + sgn * 14),
                                                      fmt(cy - 2), fmt(cx), fmt(cy)), fill=G(s, red), stroke=INK,
               sw=2.5)
        s.line(C + sgn * 12, 82, C + sgn * 14, 60, stroke=INK, sw=5)
    s.ellipse(C, 96, 40, 26, fill=G(s, red), stroke=INK, sw=3)
    eyes(s, C, 56, 28, 10)
    smile(s, C, 98, 20)
    cheeks(s, C, 94, 50)


def octopus(s):
    col = '#A066E0'
    for k in range(6):
        x = C - 40 + k * 16
        d = 'M%s %s q%s %s %s %s t%s %s' % (fmt(x), fmt(96), fmt((k - 2.5) * 4), fmt(16), fmt((k - 2.5) * 6), fmt(24),
                                           fmt((k - 2.5) * 5 + (6 if k % 2 else -6)), fmt(14))
        s.path(d, stroke=INK, sw=15)
        s.path(d, stroke=col, sw=10)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (fmt(C - 44), fmt(100), fmt(C - 52), fmt(40),
                                                              fmt(C - 20), fmt(24), fmt(C), fmt(24), fmt(C + 20),
                                                              fmt(24), fmt(C + 52), fmt(40), fmt(C + 44), fmt(100)),
           fill=G(s, col), stroke=INK, sw=3)
    for (x, y, r) in ((C - 22, 44, 5), (C + 18, 38, 4), (C + 28, 54, 3)):
        s.circle(x, y, r, fill=lighten(col, 0.4), opacity=0.8)
    eyes(s, C, 70, 30, 11)
    smile(s, C, 88, 18)
    cheeks(s, C, 86, 52)


def seahorse(s):
    col = '#FFB23F'
    body = [(C + 4, 26), (C + 26, 30), (C + 44, 40), (C + 40, 48), (C + 20, 46), (C + 22, 62), (C + 14, 86),
            (C + 16, 104), (C + 2, 122), (C - 18, 122), (C - 22, 108), (C - 8, 104), (C - 2, 112), (C - 2, 96),
            (C - 12, 80), (C - 14, 54), (C - 8, 32)]
    s.smooth([(C - 14, 60), (C - 34, 70), (C - 34, 90), (C - 14, 84)], fill=G(s, '#FF7E5F'), stroke=INK, sw=2.5)
    s.smooth(body, fill=G(s, col), stroke=INK, sw=3)
    for k in range(5):
        y = 62 + k * 10
        s.path('M%s %s q8 3 16 0' % (fmt(C - 10 + k * 1.5), fmt(y)), stroke=darken(col, 0.3), sw=2.5)
    s.poly([(C - 6, 28), (C - 2, 14), (C + 4, 26), (C + 8, 12), (C + 12, 28)], fill=col, stroke=INK, sw=2.5)
    eyes(s, C + 12, 40, 0, 9, look=(0.6, 0))
    cheeks(s, C + 22, 54, 0)


def turtle(s):
    col = '#7CC45A'
    s.path('M%s %s A50 40 0 0 1 %s %s Z' % (fmt(C - 52), fmt(120), fmt(C + 52), fmt(120)), fill=G(s, '#3FA34D'),
           stroke=INK, sw=3)
    for (x, y) in ((C - 28, 104), (C, 96), (C + 28, 104)):
        s.poly([(x - 10, y - 6), (x, y - 12), (x + 10, y - 6), (x + 10, y + 6), (x, y + 12), (x - 10, y + 6)],
               fill='#52B85A', stroke='#1E6B33', sw=2)
    for sgn in (-1, 1):
        s.ellipse(C + sgn * 50, 112, 18, 10, rotate=sgn * 30, fill=G(s, col), stroke=INK, sw=2.5)
    s.ellipse(C, 62, 34, 32, fill=G(s, col), stroke=INK, sw=3)
    for (x, y) in ((C - 14, 40), (C + 16, 44), (C, 34)):
        s.circle(x, y, 4, fill=darken(col, 0.25), opacity=0.6)
    eyes(s, C, 60, 28, 10)
    smile(s, C, 78, 18)
    cheeks(s, C, 76, 48)


def dolphin(s):
    col = '#6FA8DC'
    body = [(C - 50, 110), (C - 30, 70), (C + 6, 44), (C + 36, 40), (C + 50, 52), (C + 62, 56), (C + 58, 64),
            (C + 40, 66), (C + 16, 84), (C - 20, 110)]
    s.poly([(C + 2, 46), (C - 8, 22), (C + 20, 42)], fill=G(s, col), stroke=INK, sw=3)
    s.smooth(body, fill=G(s, col), stroke=INK, sw=3)
    s.smooth([(C - 30, 104), (C + 10, 80), (C + 40, 64), (C + 56, 62), (C + 36, 70), (C + 6, 92)], fill='#E6F0F8',
             opacity=0.9)
    s.path('M%s %s q8 6 16 2' % (fmt(C + 42), fmt(60)), stroke=INK, sw=2.5)
    eyes(s, C + 30, 50, 0, 8, look=(0.5, 0))
    s.ellipse(C - 4, 92, 12, 6, rotate=-30, fill=G(s, darken(col, 0.1)), stroke=INK, sw=2.5)


def whale(s):
    col = '#3E7BE0'
    for k, dx in enumerate((-10, 0, 10)):
        s.path('M%s %s q%s %s %s %s' % (fmt(C), fmt(34), fmt(dx), fmt(-10), fmt(dx * 1.8), fmt(-18)),
               stroke='#BFF4FF', sw=5)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (fmt(C - 56), fmt(86), fmt(C - 56), fmt(40),
                                                              fmt(C + 56), fmt(30), fmt(C + 56), fmt(86), fmt(C + 56),
                                                              fmt(118), fmt(C - 56), fmt(118), fmt(C - 56), fmt(86)),
           fill=G(s, col), stroke=INK, sw=3)
    s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (fmt(C - 44), fmt(90), fmt(C), fmt(104), fmt(C + 44), fmt(90),
                                                  fmt(C), fmt(120), fmt(C - 44), fmt(90)), fill='#E6F0F8')
    for k in range(4):
        s.line(C - 24 + k * 16, 98, C - 22 + k * 15, 108, stroke='#9FB3C8', sw=2)
    eyes(s, C, 70, 40, 10)
    smile(s, C, 86, 30)
    cheeks(s, C, 84, 64)


def puffer(s):
    col = GOLD
    for k in range(16):
        a = 2 * math.pi * k / 16
        s.poly([(C + 44 * math.cos(a - 0.15), 74 + 44 * math.sin(a - 0.15)), (C + 58 * math.cos(a), 74 + 58 * math.sin(a)),
                (C + 44 * math.cos(a + 0.15), 74 + 44 * math.sin(a + 0.15))], fill=SAND_L, stroke=INK, sw=2)
    s.circle(C, 74, 46, fill=G(s, col), stroke=INK, sw=3)
    s.path('M%s %s A46 46 0 0 0 %s %s Q%s %s %s %s Z' % (fmt(C - 40), fmt(96), fmt(C + 40), fmt(96), fmt(C),
                                                        fmt(104), fmt(C - 40), fmt(96)), fill='#FFF6D8')
    for (x, y) in ((C - 24, 50), (C + 22, 46), (C - 6, 40), (C + 30, 64), (C - 34, 68)):
        s.circle(x, y, 4, fill='#9A5B1E', opacity=0.7)
    eyes(s, C, 68, 34, 12)
    s.ellipse(C, 94, 7, 6, fill=CORAL, stroke=INK, sw=2.5)
    cheeks(s, C, 86, 60)


def starfish(s):
    col = '#FF8C42'
    pts = star_points(C, 80, 62, 28, start=-90)
    s.smooth(pts, fill=G(s, col), stroke=INK, sw=3, tension=0.35)
    for (x, y) in star_points(C, 80, 40, 20, start=-90)[::2]:
        s.circle(x, y, 4, fill=lighten(col, 0.5))
    eyes(s, C, 72, 26, 10)
    smile(s, C, 92, 18, open_=True)
    cheeks(s, C, 88, 44)


def jellyfish(s):
    col = '#FF7EB6'
    for k in range(5):
        x = C - 28 + k * 14
        d = 'M%s %s q6 10 0 20 t0 20 t0 16' % (fmt(x), fmt(88))
        s.path(d, stroke=darken(col, 0.2), sw=5, opacity=0.9)
    s.path('M%s %s C%s %s %s %s %s %s Q%s %s %s %s Z' % (fmt(C - 50), fmt(92), fmt(C - 50), fmt(26), fmt(C + 50),
                                                        fmt(26), fmt(C + 50), fmt(92), fmt(C), fmt(82), fmt(C - 50),
                                                        fmt(92)), fill=G(s, col), stroke=INK, sw=3, opacity=0.95)
    s.ellipse(C - 18, 46, 12, 6, rotate=-30, fill='#FFFFFF', opacity=0.5)
    eyes(s, C, 66, 32, 10)
    smile(s, C, 78, 16)
    cheeks(s, C, 76, 54)


def clown(s):
    col = ORANGE
    s.smooth([(C - 40, 80), (C - 64, 54), (C - 62, 106)], fill=G(s, col), stroke=INK, sw=3)
    s.ellipse(C + 6, 80, 50, 38, fill=G(s, col), stroke=INK, sw=3)
    for (x, w) in ((C - 14, 12), (C + 26, 12)):
        s.path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (fmt(x - w / 2), fmt(46), fmt(x - w - 4), fmt(80),
                                                            fmt(x - w / 2), fmt(114), fmt(x + w / 2), fmt(114),
                                                            fmt(x + w / 2 - 4), fmt(80), fmt(x + w / 2), fmt(46)),
               fill='#FFFFFF', stroke=INK, sw=2.5)
    eyes(s, C + 40, 72, 0, 11, look=(0.4, 0))
    smile(s, C + 44, 94, 12)


def shark(s):
    col = '#6C8FB0'
    s.poly([(C - 10, 40), (C + 4, 8), (C + 16, 42)], fill=G(s, col), stroke=INK, sw=3)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (fmt(C - 58), fmt(90), fmt(C - 56), fmt(40),
                                                              fmt(C + 56), fmt(40), fmt(C + 58), fmt(90),
                                                              fmt(C + 40), fmt(124), fmt(C - 40), fmt(124),
                                                              fmt(C - 58), fmt(90)), fill=G(s, col), stroke=INK, sw=3)
    s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (fmt(C - 44), fmt(96), fmt(C), fmt(84), fmt(C + 44), fmt(96),
                                                  fmt(C), fmt(126), fmt(C - 44), fmt(96)), fill='#EEF3F8')
    eyes(s, C, 66, 44, 10, lids=darken(col, 0.1))
    s.path('M%s %s Q%s %s %s %s Z' % (fmt(C - 26), fmt(96), fmt(C), fmt(116), fmt(C + 26), fmt(96)), fill='#7A1F2B',
           stroke=INK, sw=2.5)
    for k in range(6):
        tx = C - 21 + k * 8.4
        s.poly([(tx - 4, 96.5), (tx + 4, 96.5), (tx, 104)], fill='#FFFFFF', stroke=INK, sw=1)


def brass_diver(s):
    brass = '#E0A84A'
    s.path('M%s %s Q%s %s %s %s L%s %s Z' % (fmt(C - 60), fmt(140), fmt(C), fmt(100), fmt(C + 60), fmt(140),
                                            fmt(C - 60), fmt(140)), fill=G(s, '#6C849B'), stroke=INK, sw=3)
    s.circle(C, 70, 48, fill=G(s, brass), stroke=INK, sw=3)
    for a in range(8):
        ang = 2 * math.pi * a / 8
        s.circle(C + 42 * math.cos(ang), 70 + 42 * math.sin(ang), 3, fill=GOLD_L, stroke=INK, sw=1)
    s.circle(C, 72, 28, fill=s.radial([(0, '#BFF4FF'), (1, '#38A8D0')], cx='40%', cy='35%'), stroke=INK, sw=4)
    s.circle(C, 72, 28, fill=None, stroke=GOLD_D, sw=2)
    eyes(s, C, 70, 20, 7)
    smile(s, C, 84, 12)
    s.ellipse(C - 12, 58, 7, 4, rotate=-30, fill='#FFFFFF', opacity=0.7)
    for sgn in (-1, 1):
        s.circle(C + sgn * 46, 74, 8, fill=G(s, brass), stroke=INK, sw=2.5)


def narwhal(s):
    col = '#9FB8D8'
    s.poly([(C + 6, 36), (C + 44, 2), (C + 14, 42)], fill=G(s, '#FFF6D8'), stroke=INK, sw=2.5)
    for k in range(4):
        t = 0.2 + k * 0.2
        x, y = C + 6 + 38 * t, 36 - 34 * t
        s.line(x - 3, y - 3, x + 5, y + 3, stroke=INK, sw=1.5)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (fmt(C - 54), fmt(88), fmt(C - 54), fmt(40),
                                                              fmt(C + 54), fmt(36), fmt(C + 54), fmt(88), fmt(C + 54),
                                                              fmt(120), fmt(C - 54), fmt(120), fmt(C - 54), fmt(88)),
           fill=G(s, col), stroke=INK, sw=3)
    for (x, y) in ((C - 30, 60), (C + 28, 56), (C - 36, 88), (C + 38, 84)):
        s.circle(x, y, 4, fill=darken(col, 0.25), opacity=0.6)
    eyes(s, C, 74, 36, 10)
    smile(s, C, 92, 20)
    cheeks(s, C, 90, 58)


def seal(s):
    col = '#A3A9B8'
    s.ellipse(C, 74, 48, 44, fill=G(s, col), stroke=INK, sw=3)
    s.ellipse(C, 94, 22, 14, fill=lighten(col, 0.4), stroke=INK, sw=2)
    s.ellipse(C, 86, 8, 6, fill=INK)
    for sgn in (-1, 1):
        for k in range(3):
            s.line(C + sgn * 12, 94 + k * 4, C + sgn * 34, 90 + k * 6, stroke=INK, sw=1.5)
    eyes(s, C, 66, 34, 11)
    cheeks(s, C, 84, 56)


def penguin(s):
    s.ellipse(C, 84, 46, 48, fill=G(s, '#2C3547'), stroke=INK, sw=3)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (fmt(C), fmt(56), fmt(C - 20), fmt(44), fmt(C - 36),
                                                              fmt(70), fmt(C - 30), fmt(110), fmt(C), fmt(130),
                                                              fmt(C + 30), fmt(110), fmt(C), fmt(56)), fill='#FFFFFF')
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (fmt(C), fmt(56), fmt(C + 20), fmt(44), fmt(C + 36),
                                                              fmt(70), fmt(C + 30), fmt(110), fmt(C), fmt(130),
                                                              fmt(C - 30), fmt(110), fmt(C), fmt(56)), fill='#FFFFFF')
    eyes(s, C, 68, 26, 9)
    s.poly([(C - 10, 80), (C + 10, 80), (C, 92)], fill=ORANGE, stroke=INK, sw=2.5)
    cheeks(s, C, 86, 44)


def manta(s):
    col = '#2F4F86'
    s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        fmt(C), fmt(50), fmt(C + 40), fmt(46), fmt(C + 66), fmt(86), fmt(C + 30), fmt(84), fmt(C), fmt(112),
        fmt(C - 30), fmt(84), fmt(C - 66), fmt(86), fmt(C - 40), fmt(46), fmt(C), fmt(50)), fill=G(s, col),
        stroke=INK, sw=3)
    s.path('M%s %s q-4 30 6 44' % (fmt(C), fmt(110)), stroke=INK, sw=4)
    for sgn in (-1, 1):
        s.path('M%s %s q%s %s %s %s' % (fmt(C + sgn * 14), fmt(52), fmt(sgn * 4), fmt(-14), fmt(sgn * 12),
                                        fmt(-16)), stroke=INK, sw=8)
        s.path('M%s %s q%s %s %s %s' % (fmt(C + sgn * 14), fmt(52), fmt(sgn * 4), fmt(-14), fmt(sgn * 12),
                                        fmt(-16)), stroke=col, sw=4)
    s.ellipse(C, 80, 22, 14, fill='#E6F0F8', opacity=0.9)
    eyes(s, C, 64, 30, 8)
    smile(s, C, 82, 16)


def angler(s):
    col = '#5A4A8A'
    s.path('M%s %s Q%s %s %s %s' % (fmt(C - 6), fmt(40), fmt(C + 10), fmt(6), fmt(C + 34), fmt(18)), stroke=INK,
           sw=4)
    s.circle(C + 34, 22, 16, fill=s.radial([(0, '#FFFFFF', 0.9), (0.5, '#FFF2A8', 0.6), (1, '#FFF2A8', 0.0)]))
    s.circle(C + 34, 22, 6, fill='#FFF2A8', stroke=INK, sw=2)
    s.ellipse(C, 82, 54, 44, fill=G(s, col), stroke=INK, sw=3)
    s.path('M%s %s Q%s %s %s %s Z' % (fmt(C - 40), fmt(92), fmt(C), fmt(132), fmt(C + 40), fmt(92)), fill='#3A0F1F',
           stroke=INK, sw=3)
    for k in range(7):
        tx = C - 33 + k * 11
        s.poly([(tx - 4, 93), (tx + 4, 93), (tx, 103)], fill='#FFFFFF', stroke=INK, sw=1)
    eyes(s, C, 66, 40, 10)


def eel(s):
    col = '#6FB34A'
    s.ellipse(C, 128, 58, 20, fill=G(s, '#6C7480'), stroke=INK, sw=3)
    s.ellipse(C, 122, 30, 10, fill='#1E2630')
    s.path('M%s %s C%s %s %s %s %s %s' % (fmt(C - 8), fmt(122), fmt(C - 24), fmt(80), fmt(C + 16), fmt(64),
                                          fmt(C + 6), fmt(40)), stroke=INK, sw=40)
    s.path('M%s %s C%s %s %s %s %s %s' % (fmt(C - 8), fmt(122), fmt(C - 24), fmt(80), fmt(C + 16), fmt(64),
                                          fmt(C + 6), fmt(40)), stroke=col, sw=33)
    s.ellipse(C + 10, 40, 26, 20, fill=G(s, col), stroke=INK, sw=3)
    for (x, y) in ((C - 8, 84), (C + 2, 66), (C - 12, 104)):
        s.circle(x, y, 4, fill=darken(col, 0.3), opacity=0.7)
    eyes(s, C + 10, 34, 22, 7)
    smile(s, C + 16, 50, 16, open_=True, teeth=True)


def squid_char(s):
    col = PINK
    for k in range(5):
        x = C - 24 + k * 12
        d = 'M%s %s q%s 14 %s 26 t%s 20' % (fmt(x), fmt(98), fmt((k - 2) * 4), fmt((k - 2) * 3), fmt((k - 2) * 2))
        s.path(d, stroke=INK, sw=11)
        s.path(d, stroke=col, sw=7)
    s.poly([(C - 30, 34), (C, 4), (C + 30, 34)], fill=G(s, lighten(col, 0.1)), stroke=INK, sw=3)
    s.path('M%s %s C%s %s %s %s %s %s L%s %s L%s %s C%s %s %s %s %s %s Z' % (
        fmt(C), fmt(14), fmt(C + 36), fmt(30), fmt(C + 36), fmt(70), fmt(C + 34), fmt(100), fmt(C + 34), fmt(104),
        fmt(C - 34), fmt(104), fmt(C - 36), fmt(70), fmt(C - 36), fmt(30), fmt(C), fmt(14)), fill=G(s, col),
        stroke=INK, sw=3)
    eyes(s, C, 74, 30, 11)
    smile(s, C, 92, 14)
    cheeks(s, C, 90, 50)


def otter(s):
    col = '#A0703F'
    for sgn in (-1, 1):
        s.circle(C + sgn * 34, 40, 10, fill=G(s, col), stroke=INK, sw=2.5)
    s.ellipse(C, 72, 46, 42, fill=G(s, col), stroke=INK, sw=3)
    s.ellipse(C, 88, 28, 20, fill='#E8D2B0', stroke=INK, sw=2)
    s.ellipse(C, 80, 8, 6, fill=INK)
    for sgn in (-1, 1):
        for k in range(2):
            s.line(C + sgn * 14, 88 + k * 5, C + sgn * 36, 86 + k * 7, stroke=INK, sw=1.5)
    eyes(s, C, 62, 30, 9)
    # a shell held below
    s.path('M%s %s A18 14 0 0 1 %s %s Z' % (fmt(C - 18), fmt(126), fmt(C + 18), fmt(126)), fill=G(s, '#FFB8C8'),
           stroke=INK, sw=2.5)
    for k in range(3):
        s.line(C, 126, C - 12 + k * 12, 114, stroke=INK, sw=1.5)


def hermit(s):
    shell = '#C9A0E8'
    s.circle(C - 6, 66, 46, fill=G(s, shell), stroke=INK, sw=3)
    d = 'M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s' % (
        fmt(C - 6), fmt(66), 10, 10, fmt(C + 14), fmt(66), 20, 20, fmt(C - 26), fmt(66), 30, 30, fmt(C + 34),
        fmt(66))
    s.path(d, stroke=darken(shell, 0.35), sw=4)
    red = '#E8453C'
    s.ellipse(C + 20, 104, 30, 20, fill=G(s, red), stroke=INK, sw=3)
    s.path('M%s %s A12 12 0 1 1 %s %s L%s %s Z' % (fmt(C + 44), fmt(120), fmt(C + 56), fmt(104), fmt(C + 44),
                                                  fmt(108)), fill=G(s, red), stroke=INK, sw=2.5)
    for sgn in (-1, 1):
        s.line(C + 20 + sgn * 8, 92, C + 20 + sgn * 10, 76, stroke=INK, sw=4)
    eyes(s, C + 20, 74, 22, 8)
    smile(s, C + 20, 108, 14)


def scuba(s):
    s.path('M%s %s Q%s %s %s %s L%s %s Z' % (fmt(C - 60), fmt(140), fmt(C), fmt(104), fmt(C + 60), fmt(140),
                                            fmt(C - 60), fmt(140)), fill=G(s, '#2C3547'), stroke=INK, sw=3)
    s.circle(C, 72, 44, fill=G(s, '#F2C29A'), stroke=INK, sw=3)
    s.path('M%s %s A46 46 0 0 1 %s %s L%s %s A34 30 0 0 0 %s %s Z' % (fmt(C - 46), fmt(72), fmt(C + 46), fmt(72),
                                                                     fmt(C + 36), fmt(66), fmt(C - 36), fmt(66)),
           fill=G(s, '#1F6FD0'), stroke=INK, sw=3)
    s.rect(C - 36, 56, 72, 30, rx=12, fill=s.linear([(0, '#BFF4FF'), (1, '#5CCBF2')]), stroke=INK, sw=4)
    s.rect(C - 36, 56, 72, 30, rx=12, fill=None, stroke='#E63946', sw=2)
    eyes(s, C, 70, 30, 8)
    s.path('M%s %s L%s %s Q%s %s %s %s' % (fmt(C + 42), fmt(96), fmt(C + 42), fmt(30), fmt(C + 42), fmt(20),
                                           fmt(C + 52), fmt(20)), stroke=INK, sw=9)
    s.path('M%s %s L%s %s Q%s %s %s %s' % (fmt(C + 42), fmt(96), fmt(C + 42), fmt(30), fmt(C + 42), fmt(20),
                                           fmt(C + 52), fmt(20)), stroke=GOLD, sw=5)
    smile(s, C, 98, 16)


CHARS = [
    (crab, '#5CC8E8'), (octopus, '#FFD27F'), (seahorse, '#3EAED8'), (turtle, '#8FD3F0'), (dolphin, '#FFC2A8'),
    (whale, '#A8E6CF'), (puffer, '#4FA3E0'), (starfish, '#7FD3E8'), (jellyfish, '#5B6FD8'), (clown, '#59C3C3'),
    (shark, '#FFB86B'), (brass_diver, '#2F7FA8'), (narwhal, '#C39BFF'), (seal, '#7FD3F0'), (penguin, '#9FE0F5'),
    (manta, '#5CE1C6'), (angler, '#1D2F5C'), (eel, '#F3D28A'), (squid_char, '#6BB8F0'), (otter, '#8FE3C0'),
    (hermit, '#FFE08A'), (scuba, '#FF9A8A'),
]


def build(out):
    for i, (fn, bg) in enumerate(CHARS, start=1):
        s = Svg(1.6, 1.6)
        medallion(s, bg)
        fn(s)
        out('char_%d' % i, 'chars', s)

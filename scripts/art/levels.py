"""The level scenes' pieces: the player's submarine, the treasure door, the sea
urchin and jellyfish that must be avoided, the torpedo and its launcher."""
import math

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, fmt


def submarine():
    """The player: a small yellow submarine facing +x, its pilot in the porthole."""
    s = Svg(1.2, 0.8)
    W, H = s.W, s.H
    body = s.linear([(0, lighten(YELLOW, 0.45)), (0.45, YELLOW), (1, darken(GOLD_M, 0.1))])
    # tower and periscope
    s.path('M%s %s L%s %s' % (fmt(W * 0.55), fmt(H * 0.28), fmt(W * 0.55), fmt(H * 0.08)), stroke=INK, sw=5)
    s.path('M%s %s L%s %s' % (fmt(W * 0.55), fmt(H * 0.08), fmt(W * 0.64), fmt(H * 0.08)), stroke=INK, sw=5)
    s.path('M%s %s L%s %s' % (fmt(W * 0.55), fmt(H * 0.28), fmt(W * 0.55), fmt(H * 0.08)), stroke=STEEL, sw=2.5)
    s.rect(W * 0.36, H * 0.16, W * 0.26, H * 0.22, rx=8, fill=body, stroke=INK, sw=3)
    # propeller
    s.rect(W * 0.04, H * 0.44, W * 0.1, H * 0.12, fill=GREY, stroke=INK, sw=2.5)
    s.ellipse(W * 0.05, H * 0.34, W * 0.03, H * 0.12, fill=STEEL, stroke=INK, sw=2.2)
    s.ellipse(W * 0.05, H * 0.66, W * 0.03, H * 0.12, fill=STEEL, stroke=INK, sw=2.2)
    # hull
    s.ellipse(W * 0.53, H * 0.56, W * 0.42, H * 0.3, fill=body, stroke=INK, sw=3.5)
    s.ellipse(W * 0.5, H * 0.73, W * 0.3, H * 0.07, fill=darken(GOLD_M, 0.2), opacity=0.35)
    # bands and rivets
    s.path('M%s %s Q%s %s %s %s' % (fmt(W * 0.26), fmt(H * 0.33), fmt(W * 0.22), fmt(H * 0.56), fmt(W * 0.26),
                                    fmt(H * 0.8)), stroke=darken(GOLD_M, 0.25), sw=2.5)
    for k in range(4):
        s.circle(W * (0.34 + 0.07 * k), H * 0.8, 2.2, fill=darken(GOLD_M, 0.3))
    # porthole with the pilot
    px, py, pr = W * 0.7, H * 0.52, H * 0.17
    s.circle(px, py, pr + 4, fill=STEEL, stroke=INK, sw=3)
    s.circle(px, py, pr, fill=s.radial([(0, '#BFF4FF'), (1, SEA_3)], cx='35%', cy='30%'), stroke=INK, sw=2)
    s.circle(px + 2, py + 3, pr * 0.55, fill='#F2C9A0', stroke=INK, sw=1.5)
    s.path('M%s %s A%s %s 0 0 1 %s %s Z' % (fmt(px + 2 - pr * 0.6), fmt(py + 1), fmt(pr * 0.6), fmt(pr * 0.6),
                                          fmt(px + 2 + pr * 0.6), fmt(py + 1)), fill=ORANGE, stroke=INK, sw=1.5)
    s.circle(px + 5, py + 4, 1.8, fill=INK)
    s.ellipse(px - pr * 0.35, py - pr * 0.4, pr * 0.25, pr * 0.14, fill='#FFFFFF', opacity=0.6)
    # gloss
    s.ellipse(W * 0.5, H * 0.39, W * 0.22, H * 0.06, fill='#FFFFFF', opacity=0.35)
    return s


def door():
    """The treasure door: a stone arch round a studded golden door with a keyhole."""
    s = Svg(1.4, 1.8)
    W, H = s.W, s.H
    # glow behind
    s.ellipse(W / 2, H * 0.5, W * 0.5, H * 0.48, fill=s.radial([(0, GOLD_L, 0.7), (1, GOLD, 0.0)]))
    stone = s.linear([(0, '#B9C6D3'), (1, '#6C849B')])
    arch = 'M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z' % (
        fmt(W * 0.06), fmt(H * 0.97), fmt(W * 0.06), fmt(H * 0.42), fmt(W * 0.44), fmt(W * 0.44),
        fmt(W * 0.94), fmt(H * 0.42), fmt(W * 0.94), fmt(H * 0.97))
    s.path(arch, fill=stone, stroke=INK, sw=4)
    # stones of the arch
    for k in range(7):
        a = math.pi * k / 6
        x1 = W / 2 - math.cos(a) * W * 0.44
        y1 = H * 0.42 - math.sin(a) * W * 0.44
        x2 = W / 2 - math.cos(a) * W * 0.32
        y2 = H * 0.42 - math.sin(a) * W * 0.32
        s.line(x1, y1, x2, y2, stroke=INK_SOFT, sw=2, opacity=0.6)
    wood = s.linear([(0, lighten(GOLD_M, 0.2)), (0.5, GOLD_M), (1, GOLD_D)], x1='0%', y1='0%', x2='100%', y2='0%')
    inner = 'M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z' % (
        fmt(W * 0.18), fmt(H * 0.97), fmt(W * 0.18), fmt(H * 0.44), fmt(W * 0.32), fmt(W * 0.32),
        fmt(W * 0.82), fmt(H * 0.44), fmt(W * 0.82), fmt(H * 0.97))
    s.path(inner, fill=wood, stroke=INK, sw=3.5)
    for x in (0.34, 0.5, 0.66):
        s.line(W * x, H * 0.3 if x == 0.5 else H * 0.35, W * x, H * 0.96, stroke=GOLD_D, sw=2.5, opacity=0.8)
    for y in (0.52, 0.8):
        s.rect(W * 0.18, H * y, W * 0.64, H * 0.05, fill=darken(GOLD_D, 0.2), stroke=INK, sw=2)
        for x in (0.26, 0.42, 0.58, 0.74):
            s.circle(W * x, H * (y + 0.025), 3.2, fill=GOLD_L, stroke=INK, sw=1.2)
    # keyhole
    s.circle(W * 0.5, H * 0.66, 7, fill=INK)
    s.path('M%s %s L%s %s L%s %s Z' % (fmt(W * 0.5 - 5), fmt(H * 0.66 + 18), fmt(W * 0.5), fmt(H * 0.66),
                                       fmt(W * 0.5 + 5), fmt(H * 0.66 + 18)), fill=INK)
    # sparkle and gloss
    s.ellipse(W * 0.36, H * 0.36, W * 0.08, H * 0.03, fill='#FFFFFF', opacity=0.35, rotate=-30)
    for cx, cy, r in ((0.2, 0.2, 7), (0.86, 0.3, 5), (0.12, 0.55, 4)):
        x, y = W * cx, H * cy
        s.path('M%s %s L%s %s L%s %s L%s %s Z' % (fmt(x), fmt(y - r), fmt(x + r * 0.3), fmt(y), fmt(x), fmt(y + r),
                                                  fmt(x - r * 0.3), fmt(y)), fill='#FFFFFF', opacity=0.9)
        s.path('M%s %s L%s %s L%s %s L%s %s Z' % (fmt(x - r), fmt(y), fmt(x), fmt(y - r * 0.3), fmt(x + r), fmt(y),
                                                  fmt(x), fmt(y + r * 0.3)), fill='#FFFFFF', opacity=0.9)
    return s


def urchin():
    """A sea urchin: a dark purple ball bristling with spines."""
    s = Svg(1.0, 1.0)
    W = s.W
    c = W / 2
    n = 22
    for k in range(n):
        a = 2 * math.pi * k / n + 0.1
        r1, r2 = W * 0.24, W * (0.47 if k % 2 == 0 else 0.4)
        s.line(c + math.cos(a) * r1, c + math.sin(a) * r1, c + math.cos(a) * r2, c + math.sin(a) * r2,
               stroke=INK, sw=6)
        s.line(c + math.cos(a) * r1, c + math.sin(a) * r1, c + math.cos(a) * (r2 - 2), c + math.sin(a) * (r2 - 2),
               stroke=lighten(PURPLE, 0.2), sw=3)
    s.circle(c, c + 2, W * 0.28, fill=s.radial([(0, lighten(PURPLE, 0.35)), (0.6, PURPLE), (1, darken(PURPLE, 0.45))],
                                             cx='40%', cy='35%'), stroke=INK, sw=3.5)
    for k in range(8):
        a = 2 * math.pi * k / 8
        s.circle(c + math.cos(a) * W * 0.15, c + 2 + math.sin(a) * W * 0.15, 2.5, fill=LILAC, opacity=0.8)
    s.circle(c, c + 2, 3, fill=LILAC)
    s.ellipse(c - W * 0.09, c - W * 0.1, W * 0.09, W * 0.05, fill='#FFFFFF', opacity=0.35, rotate=-25)
    return s


def jellyfish():
    """A pink jellyfish: a glossy bell over wavy tentacles."""
    s = Svg(0.9, 1.2)
    W, H = s.W, s.H
    for k, x in enumerate((0.25, 0.4, 0.55, 0.7)):
        sway = 8 if k % 2 == 0 else -8
        d = 'M%s %s C%s %s %s %s %s %s' % (fmt(W * x), fmt(H * 0.45), fmt(W * x + sway), fmt(H * 0.6),
                                           fmt(W * x - sway), fmt(H * 0.78), fmt(W * x + sway * 0.5), fmt(H * 0.96))
        s.path(d, stroke=INK, sw=5.5)
        s.path(d, stroke=lighten(PINK, 0.3), sw=3)
    bell = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        fmt(W * 0.08), fmt(H * 0.45), fmt(W * 0.06), fmt(H * 0.15), fmt(W * 0.3), fmt(H * 0.04), fmt(W * 0.5),
        fmt(H * 0.04), fmt(W * 0.7), fmt(H * 0.04), fmt(W * 0.94), fmt(H * 0.15), fmt(W * 0.92), fmt(H * 0.45),
        fmt(W * 0.78), fmt(H * 0.52), fmt(W * 0.64), fmt(H * 0.46), fmt(W * 0.5), fmt(H * 0.53), fmt(W * 0.36),
        fmt(H * 0.46), fmt(W * 0.22), fmt(H * 0.52), fmt(W * 0.08), fmt(H * 0.45))
    s.path(bell, fill=s.linear([(0, lighten(PINK, 0.5)), (0.6, PINK), (1, MAGENTA)]), stroke=INK, sw=3.5,
           fill_opacity=0.95)
    for x in (0.3, 0.5, 0.7):
        s.circle(W * x, H * 0.3, 4, fill=lighten(PINK, 0.6), opacity=0.7)
    s.ellipse(W * 0.35, H * 0.16, W * 0.12, H * 0.045, fill='#FFFFFF', opacity=0.4, rotate=-20)
    return s


def torpedo():
    """A torpedo facing +x: a steel body, a red nose, fins and a propeller."""
    s = Svg(1.0, 0.3)
    W, H = s.W, s.H
    # wake
    s.ellipse(W * 0.06, H * 0.5, W * 0.06, H * 0.28, fill=FOAM, opacity=0.5)
    for sgn in (-1, 1):
        s.path('M%s %s L%s %s L%s %s Z' % (fmt(W * 0.24), fmt(H * 0.5), fmt(W * 0.12), fmt(H * 0.5 + sgn * H * 0.45),
                                           fmt(W * 0.32), fmt(H * 0.5)), fill=RED, stroke=INK, sw=2)
    s.rect(W * 0.1, H * 0.38, W * 0.06, H * 0.24, fill=GREY, stroke=INK, sw=2)
    body = s.linear([(0, '#E6EDF4'), (0.5, STEEL), (1, GREY)])
    s.path('M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s Z' % (
        fmt(W * 0.16), fmt(H * 0.22), fmt(W * 0.74), fmt(H * 0.22), fmt(W * 0.9), fmt(H * 0.22), fmt(W * 0.97),
        fmt(H * 0.38), fmt(W * 0.97), fmt(H * 0.5), fmt(W * 0.97), fmt(H * 0.62), fmt(W * 0.9), fmt(H * 0.78),
        fmt(W * 0.74), fmt(H * 0.78), fmt(W * 0.16), fmt(H * 0.78)), fill=body, stroke=INK, sw=2.5)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(W * 0.8), fmt(H * 0.235), fmt(W * 0.92), fmt(H * 0.25), fmt(W * 0.96), fmt(H * 0.4), fmt(W * 0.96),
        fmt(H * 0.5), fmt(W * 0.96), fmt(H * 0.6), fmt(W * 0.92), fmt(H * 0.75), fmt(W * 0.8), fmt(H * 0.765)),
        fill=RED, stroke=INK, sw=2)
    s.rect(W * 0.45, H * 0.22, W * 0.04, H * 0.56, fill=YELLOW, opacity=0.9)
    s.ellipse(W * 0.5, H * 0.33, W * 0.28, H * 0.05, fill='#FFFFFF', opacity=0.4)
    return s


def launcher():
    """A torpedo tube on a rock, its mouth toward +x."""
    s = Svg(1.2, 1.0)
    W, H = s.W, s.H
    rock = s.linear([(0, '#8C9CAF'), (1, '#4A5C72')])
    s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        fmt(W * 0.04), fmt(H * 0.96), fmt(W * 0.06), fmt(H * 0.6), fmt(W * 0.3), fmt(H * 0.56), fmt(W * 0.55),
        fmt(H * 0.5), fmt(W * 0.8), fmt(H * 0.62), fmt(W * 0.96), fmt(H * 0.7), fmt(W * 0.96), fmt(H * 0.96)),
        fill=rock, stroke=INK, sw=3.5)
    s.circle(W * 0.25, H * 0.8, 6, fill=KELP, opacity=0.7)
    s.circle(W * 0.7, H * 0.85, 5, fill=KELP, opacity=0.7)
    # turret
    s.ellipse(W * 0.42, H * 0.52, W * 0.22, H * 0.2, fill=s.linear([(0, lighten(GREY, 0.3)), (1, darken(GREY, 0.3))]),
              stroke=INK, sw=3)
    tube = s.linear([(0, '#C9D6E3'), (0.5, GREY), (1, '#3E5066')])
    s.rect(W * 0.42, H * 0.36, W * 0.54, H * 0.24, rx=6, fill=tube, stroke=INK, sw=3)
    s.rect(W * 0.88, H * 0.33, W * 0.09, H * 0.3, rx=4, fill=RED, stroke=INK, sw=2.5)
    s.ellipse(W * 0.97, H * 0.48, W * 0.02, H * 0.1, fill=INK)
    s.circle(W * 0.4, H * 0.48, 6, fill=s.radial([(0, '#FFE066'), (1, '#FF8C42')]), stroke=INK, sw=1.5)
    s.ellipse(W * 0.62, H * 0.4, W * 0.14, H * 0.025, fill='#FFFFFF', opacity=0.35)
    return s


def build(out):
    out('lv_submarine', 'levels', submarine())
    out('lv_door', 'levels', door())
    out('lv_urchin', 'levels', urchin())
    out('lv_jelly', 'levels', jellyfish())
    out('lv_torpedo', 'levels', torpedo())
    out('lv_launcher', 'levels', launcher())

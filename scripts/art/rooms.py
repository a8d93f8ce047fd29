"""The second flow's screens: the player's own home under the sea, the story
pictures and the loading screens."""
import math
import random

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, star_points, fmt
import scenes
import ui
from fx import blob


def porthole(s, cx, cy, r, seed):
    """A round brass window onto the sea, with a fish or two passing."""
    s.circle(cx, cy, r + 26, fill=s.linear([(0, GOLD_L), (0.5, GOLD_M), (1, GOLD_D)]), stroke=INK, sw=5)
    s.circle(cx, cy, r, fill=s.linear([(0, SEA_4), (1, SEA_1)]), stroke=INK, sw=4)
    rnd = random.Random(seed)
    for k in range(2):
        fx, fy = cx + (rnd.random() - 0.5) * r, cy + (rnd.random() - 0.5) * r * 0.9
        col = (CORAL, YELLOW, TEAL)[rnd.randrange(3)]
        s.ellipse(fx, fy, r * 0.22, r * 0.12, fill=col, stroke=INK, sw=2.5)
        s.poly([(fx - r * 0.2, fy), (fx - r * 0.34, fy - r * 0.1), (fx - r * 0.34, fy + r * 0.1)], fill=col,
               stroke=INK, sw=2.5)
        s.circle(fx + r * 0.12, fy - r * 0.02, 3, fill=INK)
    s.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.16, rotate=-30, fill='#FFFFFF', opacity=0.35)
    for a in range(0, 360, 45):
        x, y = cx + (r + 13) * math.cos(math.radians(a)), cy + (r + 13) * math.sin(math.radians(a))
        s.circle(x, y, 5, fill=GOLD_D, stroke=INK, sw=1.5)


def myhome_bg():
    """Inside the player's sunken cottage: plank walls, portholes, a rug, a lamp and a shelf of keepsakes."""
    s = Svg(19.2, 10.8)
    W, H = s.W, s.H
    wood = '#7A5233'
    # back wall of planks
    s.rect(0, 0, W, H, fill=s.linear([(0, '#5B3E2A'), (1, '#3A2618')]))
    for k in range(14):
        x = k * W / 14
        s.line(x, 0, x, H * 0.8, stroke='#2A1A10', sw=4, opacity=0.6)
    s.rect(0, 0, W, H, fill=s.radial([(0, '#FFD9A0', 0.35), (1, '#FFD9A0', 0.0)], user=(W / 2, H * 0.35, 900)))
    # beams
    s.rect(0, 0, W, 60, fill=s.linear([(0, lighten(wood, 0.1)), (1, darken(wood, 0.3))]), stroke=INK, sw=5)
    for x in (140, W - 170):
        s.rect(x, 0, 30, H * 0.82, fill=s.linear([(0, lighten(wood, 0.15)), (1, darken(wood, 0.2))], x2='100%',
                                                 y2='0%'), stroke=INK, sw=4)
    # floor
    fy = H * 0.8
    s.rect(0, fy, W, H - fy, fill=s.linear([(0, '#A8774A'), (1, '#6B4A2B')]), stroke=INK, sw=5)
    for k in range(1, 4):
        y = fy + k * (H - fy) / 4
        s.line(0, y, W, y, stroke='#4A3018', sw=3, opacity=0.6)
    # a round rug in the middle of the floor
    s.ellipse(W / 2, fy + 110, 620, 80, fill=s.radial([(0, '#E8554E'), (0.7, '#B52A33'), (1, '#7A1A22')]),
              stroke=INK, sw=4)
    s.ellipse(W / 2, fy + 110, 520, 60, fill=None, stroke=GOLD, sw=5, opacity=0.8)
    # portholes high on the wall, away from the middle
    porthole(s, 420, 300, 120, 2)
    porthole(s, W - 420, 300, 120, 9)
    # a shelf with a trophy and a treasure chest on the left
    sx, sy = 260, 640
    s.rect(sx - 30, sy, 420, 26, rx=6, fill=s.linear([(0, lighten(wood, 0.2)), (1, darken(wood, 0.3))]),
           stroke=INK, sw=4)
    cx = sx + 60
    s.path('M%s %s h60 l-10 -50 q-20 -10 -40 0 z' % (fmt(cx - 30), fmt(sy)), fill=s.linear([(0, GOLD_L), (1, GOLD_D)]),
           stroke=INK, sw=3)
    s.circle(cx, sy - 80, 36, fill=s.linear([(0, GOLD_L), (1, GOLD_M)]), stroke=INK, sw=3)
    s.poly(star_points(cx, sy - 80, 20, 9), fill='#FFFFFF', opacity=0.7)
    bx = sx + 240
    s.rect(bx - 70, sy - 70, 140, 70, rx=8, fill=s.linear([(0, '#9A6B40'), (1, '#5B3E2A')]), stroke=INK, sw=4)
    s.path('M%s %s q70 -60 140 0 z' % (fmt(bx - 70), fmt(sy - 70)), fill='#8A5E38', stroke=INK, sw=4)
    s.rect(bx - 12, sy - 58, 24, 26, rx=4, fill=GOLD, stroke=INK, sw=3)
    # a lamp on a little table on the right
    tx, ty = W - 380, 700
    s.rect(tx - 110, ty, 220, 24, rx=6, fill=s.linear([(0, lighten(wood, 0.2)), (1, darken(wood, 0.3))]),
           stroke=INK, sw=4)
    for x in (tx - 90, tx + 80):
        s.rect(x, ty + 24, 14, fy - ty - 24 + 30, fill=darken(wood, 0.2), stroke=INK, sw=3)
    s.circle(tx, ty - 120, 180, fill=s.radial([(0, '#FFE9A8', 0.55), (1, '#FFE9A8', 0.0)]))
    s.rect(tx - 10, ty - 90, 20, 90, fill=GOLD_D, stroke=INK, sw=3)
    s.path('M%s %s h140 l-30 -90 h-80 z' % (fmt(tx - 70), fmt(ty - 80)),
           fill=s.linear([(0, '#FFF2A8'), (1, '#F5A623')]), stroke=INK, sw=4)
    # bubbles rising by the walls
    for (x, sd) in ((90, 3), (W - 90, 5)):
        scenes.bubbles(s, x, 80, fy, 7, sd, opacity=0.35)
    return s


def loading_bg():
    """Between scenes: the deep sea, a clam holding a glowing pearl above the caption."""
    s = Svg(19.2, 10.8)
    W, H = s.W, s.H
    scenes.water(s, '#1C7FB0', '#0B3D6B', '#061A33')
    scenes.rays(s, 7, 17, 0.07)
    scenes.far_hills(s, 1000, mix(SEA_1, SEA_0, 0.5), 23, amp=110, opacity=0.9)
    for (x, sd) in ((260, 6), (520, 7), (1400, 8), (1680, 9)):
        scenes.bubbles(s, x, 60, 960, 8, sd, opacity=0.3)
    cx, cy = W / 2, H * 0.42
    s.circle(cx, cy, 330, fill=s.radial([(0, '#BFF4FF', 0.35), (1, '#BFF4FF', 0.0)]))
    shell = '#FF9A76'
    # the lower half of the clam, then the pearl, then the open lid behind it
    s.path('M%s %s Q%s %s %s %s Z' % (fmt(cx - 200), fmt(cy + 40), fmt(cx), fmt(cy + 260), fmt(cx + 200),
                                        fmt(cy + 40)),
           fill=s.linear([(0, lighten(shell, 0.2)), (1, darken(shell, 0.35))]), stroke=INK, sw=6)
    for k in range(-3, 4):
        s.line(cx + k * 24, cy + 60, cx + k * 44, cy + 150, stroke=darken(shell, 0.4), sw=3, opacity=0.5)
    s.path('M%s %s Q%s %s %s %s Z' % (fmt(cx - 200), fmt(cy + 10), fmt(cx), fmt(cy - 300), fmt(cx + 200),
                                        fmt(cy + 10)),
           fill=s.linear([(0, lighten(shell, 0.35)), (1, shell)]), stroke=INK, sw=6)
    for k in range(-3, 4):
        s.line(cx + k * 20, cy - 10, cx + k * 46, cy - 120 + abs(k) * 18, stroke=darken(shell, 0.3), sw=3,
               opacity=0.5)
    s.circle(cx, cy + 40, 70, fill=s.radial([(0, '#FFFFFF'), (0.6, '#E8FBFF'), (1, '#9FB3C8')]), stroke=INK, sw=4)
    s.ellipse(cx - 22, cy + 16, 22, 12, rotate=-30, fill='#FFFFFF', opacity=0.8)
    return s


def build(out):
    out('myhome_bg', 'screens', myhome_bg())
    out('loading_bg', 'screens', loading_bg())

"""The status screen: the 22 playable characters standing full length (divers,
mermaids, crab knights, turtles, octopuses, a shark and a jellyfish, each
archetype in its own colours and gear), and the screen's board, cards, stat
pills, stat icons and the blue equip button.

Characters are 1.2 x 1.5 units, feet on the bottom edge, facing the viewer.
"""
import math

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, fmt
from chars import eyes, smile, cheeks, G
from ui import panel

CX = 60        # centre line of a 120 x 150 character
FOOT = 146     # where the feet stand

SKIN = ['#F6D2B4', '#E8B48A', '#B97A50', '#8A5634']


def limb(s, pts, col, w):
    """A limb as a thick stroked path with its ink edge."""
    d = 'M%s %s' % (fmt(pts[0][0]), fmt(pts[0][1]))
    if len(pts) == 3:
        d += ' Q%s %s %s %s' % (fmt(pts[1][0]), fmt(pts[1][1]), fmt(pts[2][0]), fmt(pts[2][1]))
    else:
        d += ' L%s %s' % (fmt(pts[1][0]), fmt(pts[1][1]))
    s.path(d, stroke=INK, sw=w + 5)
    s.path(d, stroke=col, sw=w)


def ground_shadow(s, rx=34):
    s.ellipse(CX, FOOT - 1, rx, 5, fill=INK, opacity=0.25)


def crown(s, x, y, w, col=GOLD, gem=RED):
    h = w * 0.55
    pts = [(x - w / 2, y), (x - w / 2, y - h), (x - w / 4, y - h * 0.45), (x, y - h * 1.1), (x + w / 4, y - h * 0.45),
           (x + w / 2, y - h), (x + w / 2, y)]
    s.poly(pts, fill=G(s, col), stroke=INK, sw=2.5)
    s.circle(x, y - h * 0.35, w * 0.09, fill=gem, stroke=INK, sw=1.2)
    for sgn in (-1, 1):
        s.circle(x + sgn * w * 0.3, y - h * 0.25, w * 0.06, fill=TEAL, stroke=INK, sw=1)


def trident(s, x, top, bottom, col=GOLD):
    limb(s, [(x, bottom), (x, top + 12)], col, 4)
    d = 'M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s' % (fmt(x - 11), fmt(top), fmt(x - 11), fmt(top + 14), fmt(x),
                                                    fmt(top + 14), fmt(x), fmt(top + 14), fmt(x + 11),
                                                    fmt(top + 14), fmt(x + 11), fmt(top))
    s.path(d, stroke=INK, sw=8)
    s.path(d, stroke=col, sw=4)
    limb(s, [(x, top + 14), (x, top - 2)], col, 4)
    for dx in (-11, 0, 11):
        s.poly([(x + dx - 4, top + 1), (x + dx, top - 8), (x + dx + 4, top + 1)], fill=col, stroke=INK, sw=2)


# ---- divers --------------------------------------------------------------

def scuba(s, suit, trim, skin, gear=None, hair='#5A3A22'):
    ground_shadow(s)
    # the tank behind the back
    s.rect(CX + 10, 66, 16, 42, rx=7, fill=G(s, trim), stroke=INK, sw=3)
    s.rect(CX + 14, 60, 8, 8, rx=2, fill=G(s, STEEL), stroke=INK, sw=2)
    # legs and fins
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 9, 108), (CX + sgn * 11, 132)], suit, 11)
        s.ellipse(CX + sgn * 16, 139, 15, 6, rotate=sgn * 12, fill=G(s, trim), stroke=INK, sw=2.5)
    # body
    s.rect(CX - 21, 70, 42, 44, rx=16, fill=G(s, suit), stroke=INK, sw=3)
    s.rect(CX - 3, 74, 6, 36, rx=3, fill=trim, opacity=0.9)
    s.rect(CX - 21, 100, 42, 6, fill=INK, opacity=0.55)
    s.rect(CX - 5, 99, 10, 8, rx=2, fill=G(s, GOLD), stroke=INK, sw=1.5)
    # arms
    limb(s, [(CX - 18, 78), (CX - 30, 92), (CX - 28, 106)], suit, 10)
    limb(s, [(CX + 18, 78), (CX + 30, 92), (CX + 28, 106)], suit, 10)
    for sgn in (-1, 1):
        s.circle(CX + sgn * 28, 107, 6, fill=G(s, trim), stroke=INK, sw=2)
    # head, hood, mask
    s.circle(CX, 46, 26, fill=G(s, skin), stroke=INK, sw=3)
    s.path('M%s %s A27 27 0 0 1 %s %s L%s %s A22 16 0 0 0 %s %s Z' % (
        fmt(CX - 27), fmt(48), fmt(CX + 27), fmt(48), fmt(CX + 22), fmt(40), fmt(CX - 22), fmt(40)),
        fill=G(s, suit), stroke=INK, sw=2.5)
    s.rect(CX - 21, 34, 42, 22, rx=9, fill=s.linear([(0, '#D8F8FF'), (1, '#6CCDF0')]), stroke=INK, sw=3)
    s.rect(CX - 21, 34, 42, 22, rx=9, fill=None, stroke=trim, sw=2)
    eyes(s, CX, 45, 20, 6)
    s.ellipse(CX - 12, 38, 5, 2.5, rotate=-20, fill='#FFFFFF', opacity=0.8)
    smile(s, CX, 62, 12)
    cheeks(s, CX, 59, 34, 5)
    # snorkel
    d = 'M%s %s L%s %s Q%s %s %s %s' % (fmt(CX + 24), fmt(60), fmt(CX + 24), fmt(22), fmt(CX + 24), fmt(14),
                                        fmt(CX + 31), fmt(14))
    s.path(d, stroke=INK, sw=8)
    s.path(d, stroke=trim, sw=4.5)
    if gear == 'camera':
        s.rect(CX - 16, 96, 32, 20, rx=4, fill=G(s, '#2C3547'), stroke=INK, sw=2.5)
        s.circle(CX, 106, 7, fill=s.radial([(0, '#BFF4FF'), (1, '#1F4E9E')]), stroke=INK, sw=2)
        s.rect(CX + 8, 92, 8, 5, rx=1, fill=GOLD_L, stroke=INK, sw=1.2)
    elif gear == 'spear':
        limb(s, [(CX - 44, 128), (CX + 42, 74)], '#9FB3C8', 3)
        s.poly([(CX + 38, 72), (CX + 52, 66), (CX + 44, 80)], fill=STEEL, stroke=INK, sw=2)
    elif gear == 'torch':
        s.rect(CX - 36, 96, 10, 18, rx=3, fill=G(s, '#2C3547'), stroke=INK, sw=2)
        s.poly([(CX - 34, 96), (CX - 28, 96), (CX - 22, 80), (CX - 40, 80)], fill=GOLD_L, opacity=0.55)
    elif gear == 'shell':
        s.path('M%s %s A12 10 0 0 1 %s %s Z' % (fmt(CX - 40), fmt(110), fmt(CX - 16), fmt(110)),
               fill=G(s, '#FFB8C8'), stroke=INK, sw=2)


def helmet_diver(s, metal, suit, gear=None):
    ground_shadow(s, 38)
    # the air hose
    s.path('M%s %s C%s %s %s %s %s %s' % (fmt(CX + 26), fmt(52), fmt(CX + 52), fmt(56), fmt(CX + 50), fmt(98),
                                          fmt(CX + 34), fmt(104)), stroke=INK, sw=9)
    s.path('M%s %s C%s %s %s %s %s %s' % (fmt(CX + 26), fmt(52), fmt(CX + 52), fmt(56), fmt(CX + 50), fmt(98),
                                          fmt(CX + 34), fmt(104)), stroke='#8A6A4A', sw=5)
    # boots and legs
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 11, 110), (CX + sgn * 12, 132)], suit, 14)
        s.rect(CX + sgn * 12 - 11, 130, 22, 14, rx=4, fill=G(s, '#3A3F4A'), stroke=INK, sw=2.5)
    # suit
    s.rect(CX - 26, 76, 52, 42, rx=16, fill=G(s, suit), stroke=INK, sw=3)
    s.rect(CX - 26, 104, 52, 6, fill=darken(suit, 0.35))
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 22, 84), (CX + sgn * 36, 96), (CX + sgn * 32, 112)], suit, 13)
        s.circle(CX + sgn * 32, 114, 7, fill=G(s, '#3A3F4A'), stroke=INK, sw=2)
    # collar plate
    s.ellipse(CX, 78, 34, 12, fill=G(s, metal), stroke=INK, sw=3)
    for k in range(-2, 3):
        s.circle(CX + k * 13, 80, 2.4, fill=lighten(metal, 0.5), stroke=INK, sw=1)
    # the helmet and its porthole
    s.circle(CX, 46, 32, fill=s.radial([(0, lighten(metal, 0.5)), (0.6, metal), (1, darken(metal, 0.35))],
                                       cx='40%', cy='30%', r='70%'), stroke=INK, sw=3)
    s.circle(CX, 48, 19, fill=G(s, darken(metal, 0.15)), stroke=INK, sw=2.5)
    s.circle(CX, 48, 15, fill=s.radial([(0, '#D8F8FF'), (1, '#3FA0D0')], cx='40%', cy='35%'), stroke=INK, sw=2)
    eyes(s, CX, 47, 13, 4.5)
    s.path('M%s %s Q%s %s %s %s' % (fmt(CX - 4), fmt(55), fmt(CX), fmt(58), fmt(CX + 4), fmt(55)), stroke=INK, sw=2)
    s.ellipse(CX - 7, 40, 4, 2, rotate=-30, fill='#FFFFFF', opacity=0.8)
    for ang in range(0, 360, 45):
        a = math.radians(ang)
        s.circle(CX + 17 * math.cos(a), 48 + 17 * math.sin(a), 1.8, fill=GOLD_L, stroke=INK, sw=0.8)
    for sgn in (-1, 1):
        s.circle(CX + sgn * 31, 48, 7, fill=G(s, metal), stroke=INK, sw=2)
        s.circle(CX + sgn * 31, 48, 3.5, fill=s.radial([(0, '#D8F8FF'), (1, '#3FA0D0')]), stroke=INK, sw=1)
    s.ellipse(CX - 14, 26, 9, 5, rotate=-30, fill='#FFFFFF', opacity=0.35)
    if gear == 'lantern':
        s.circle(CX - 34, 120, 15, fill=GOLD_L, opacity=0.3)
        s.rect(CX - 41, 112, 14, 16, rx=3, fill=s.linear([(0, '#FFFBE0'), (1, GOLD)]), stroke=INK, sw=2)
        s.rect(CX - 42, 109, 16, 4, rx=1, fill=G(s, metal), stroke=INK, sw=1.5)
    elif gear == 'anchor':
        limb(s, [(CX + 34, 96), (CX + 34, 136)], '#6C849B', 4)
        s.path('M%s %s Q%s %s %s %s' % (fmt(CX + 22), fmt(128), fmt(CX + 34), fmt(142), fmt(CX + 46), fmt(128)),
               stroke=INK, sw=8)
        s.path('M%s %s Q%s %s %s %s' % (fmt(CX + 22), fmt(128), fmt(CX + 34), fmt(142), fmt(CX + 46), fmt(128)),
               stroke='#9FB3C8', sw=4)
        s.circle(CX + 34, 94, 4, fill=None, stroke=INK, sw=2.5)
    elif gear == 'chest':
        s.rect(CX - 52, 116, 26, 20, rx=3, fill=G(s, '#8A5A2B'), stroke=INK, sw=2.5)
        s.rect(CX - 52, 116, 26, 7, rx=2, fill=G(s, '#A8743A'), stroke=INK, sw=2)
        s.rect(CX - 42, 120, 6, 6, rx=1, fill=GOLD, stroke=INK, sw=1)


# ---- mermaids --------------------------------------------------------------

def mermaid(s, tail, hair, skin, top, gear=None, beard=False, long_hair=True):
    # the tail curls to the right, its fin resting on the sand
    d = ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(CX - 20), fmt(96), fmt(CX - 24), fmt(120), fmt(CX - 8), fmt(140), fmt(CX + 18), fmt(138),
        fmt(CX + 28), fmt(136), fmt(CX + 22), fmt(126), fmt(CX + 12), fmt(124),
        fmt(CX + 10), fmt(118), fmt(CX + 22), fmt(110), fmt(CX + 20), fmt(96)))
    ground_shadow(s, 40)
    if long_hair:
        s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
            fmt(CX - 28), fmt(44), fmt(CX - 36), fmt(80), fmt(CX - 30), fmt(96), fmt(CX - 14), fmt(98),
            fmt(CX + 14), fmt(98), fmt(CX + 34), fmt(94), fmt(CX + 28), fmt(44)), fill=G(s, hair), stroke=INK, sw=3)
    s.path(d, fill=G(s, tail), stroke=INK, sw=3)
    for row in range(3):
        for k in range(3):
            x = CX - 12 + k * 10 + row * 3
            y = 106 + row * 9
            s.path('M%s %s q5 5 10 0' % (fmt(x), fmt(y)), stroke=darken(tail, 0.3), sw=1.5, opacity=0.7)
    fx, fy = CX + 22, 132
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(fx - 4), fmt(fy), fmt(fx + 8), fmt(fy - 22), fmt(fx + 30), fmt(fy - 22), fmt(fx + 34), fmt(fy - 14),
        fmt(fx + 26), fmt(fy - 6), fmt(fx + 34), fmt(fy + 10), fmt(fx - 4), fmt(fy)),
        fill=G(s, lighten(tail, 0.15)), stroke=INK, sw=2.5)
    # torso
    s.path('M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z' % (
        fmt(CX - 18), fmt(100), fmt(CX - 20), fmt(84), fmt(CX - 18), fmt(72), fmt(CX), fmt(70),
        fmt(CX), fmt(70), fmt(CX + 18), fmt(72), fmt(CX + 20), fmt(84), fmt(CX + 18), fmt(100)),
        fill=G(s, skin), stroke=INK, sw=3)
    s.path('M%s %s Q%s %s %s %s' % (fmt(CX - 20), fmt(98), fmt(CX), fmt(104), fmt(CX + 20), fmt(98)),
           stroke=darken(tail, 0.2), sw=5)
    if top:
        for sgn in (-1, 1):
            s.path('M%s %s A7 6 0 0 1 %s %s Z' % (fmt(CX + sgn * 9 - 7), fmt(84), fmt(CX + sgn * 9 + 7), fmt(84)),
                   fill=G(s, top), stroke=INK, sw=2)
    # arms
    limb(s, [(CX - 16, 76), (CX - 28, 88), (CX - 24, 100)], skin, 8)
    limb(s, [(CX + 16, 76), (CX + 28, 86), (CX + 30, 96)], skin, 8)
    # head
    s.circle(CX, 46, 24, fill=G(s, skin), stroke=INK, sw=3)
    if long_hair:
        s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
            fmt(CX - 26), fmt(50), fmt(CX - 30), fmt(18), fmt(CX + 10), fmt(12), fmt(CX + 26), fmt(30),
            fmt(CX + 30), fmt(40), fmt(CX + 26), fmt(52), fmt(CX + 22), fmt(46),
            fmt(CX + 10), fmt(34), fmt(CX - 12), fmt(30), fmt(CX - 26), fmt(50)), fill=G(s, hair), stroke=INK, sw=2.5)
    else:
        s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
            fmt(CX - 25), fmt(44), fmt(CX - 24), fmt(14), fmt(CX + 24), fmt(14), fmt(CX + 25), fmt(44),
            fmt(CX + 14), fmt(30), fmt(CX - 14), fmt(30), fmt(CX - 25), fmt(44)), fill=G(s, hair), stroke=INK, sw=2.5)
    eyes(s, CX, 48, 18, 6, lids=False)
    if beard:
        s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
            fmt(CX - 22), fmt(52), fmt(CX - 20), fmt(80), fmt(CX + 20), fmt(80), fmt(CX + 22), fmt(52),
            fmt(CX + 10), fmt(62), fmt(CX - 10), fmt(62), fmt(CX - 22), fmt(52)), fill=G(s, hair), stroke=INK, sw=2.5)
        s.path('M%s %s Q%s %s %s %s' % (fmt(CX - 6), fmt(60), fmt(CX), fmt(64), fmt(CX + 6), fmt(60)), stroke=INK,
               sw=2.5)
    else:
        smile(s, CX, 58, 11)
        cheeks(s, CX, 56, 30, 5)
    if gear == 'crown':
        crown(s, CX, 26, 24)
    elif gear == 'trident':
        trident(s, CX + 34, 30, 128)
        s.circle(CX + 31, 97, 5, fill=G(s, skin), stroke=INK, sw=2)
    elif gear == 'queen':
        crown(s, CX, 26, 28, gem=TEAL)
        trident(s, CX + 34, 30, 128, GOLD_L)
        s.circle(CX + 31, 97, 5, fill=G(s, skin), stroke=INK, sw=2)
    elif gear == 'star':
        s.poly([(CX - 18 + 7 * math.cos(math.radians(a)) * (1 if k % 2 == 0 else 0.45),
                 26 + 7 * math.sin(math.radians(a)) * (1 if k % 2 == 0 else 0.45))
                for k, a in enumerate(range(-90, 270, 36))], fill=G(s, ORANGE), stroke=INK, sw=1.5)


# ---- crab knights ----------------------------------------------------------

def crab_knight(s, shell, armour, plume, gear='sword'):
    ground_shadow(s, 44)
    for sgn in (-1, 1):
        for k in range(3):
            d = 'M%s %s q%s %s %s %s' % (fmt(CX + sgn * 22), fmt(112 + k * 6), fmt(sgn * 14), fmt(2), fmt(sgn * 22),
                                          fmt(26 - k * 4))
            s.path(d, stroke=INK, sw=8)
            s.path(d, stroke=shell, sw=4.5)
    # claw arms up at the sides
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 26, 104), (CX + sgn * 44, 96), (CX + sgn * 42, 76)], shell, 8)
    # body with a breastplate
    s.ellipse(CX, 106, 34, 26, fill=G(s, shell), stroke=INK, sw=3)
    s.path('M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        fmt(CX - 18), fmt(94), fmt(CX + 18), fmt(94), fmt(CX + 20), fmt(116), fmt(CX), fmt(128),
        fmt(CX - 20), fmt(116), fmt(CX - 18), fmt(94)), fill=G(s, armour), stroke=INK, sw=2.5)
    s.line(CX, 98, CX, 120, stroke=darken(armour, 0.3), sw=2)
    # eyes on stalks under a helmet
    for sgn in (-1, 1):
        s.line(CX + sgn * 9, 84, CX + sgn * 11, 62, stroke=INK, sw=5)
    s.path('M%s %s A30 26 0 0 1 %s %s Z' % (fmt(CX - 30), fmt(80), fmt(CX + 30), fmt(80)), fill=G(s, armour),
           stroke=INK, sw=3)
    s.rect(CX - 30, 76, 60, 8, rx=3, fill=G(s, darken(armour, 0.1)), stroke=INK, sw=2)
    s.rect(CX - 18, 64, 36, 6, rx=3, fill=INK, opacity=0.85)
    eyes(s, CX, 48, 24, 8)
    # the plume
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(CX - 4), fmt(56), fmt(CX - 16), fmt(30), fmt(CX + 6), fmt(22), fmt(CX + 22), fmt(30),
        fmt(CX + 10), fmt(32), fmt(CX + 4), fmt(42), fmt(CX + 4), fmt(56)), fill=G(s, plume), stroke=INK, sw=2.5)
    smile(s, CX, 112, 14)
    # the claws
    for sgn in (-1, 1):
        cx, cy = CX + sgn * 42, 70
        s.path('M%s %s A13 13 0 1 1 %s %s L%s %s Z' % (fmt(cx - sgn * 3), fmt(cy + 11), fmt(cx + sgn * 11),
                                                      fmt(cy - 2), fmt(cx), fmt(cy)), fill=G(s, shell), stroke=INK,
               sw=2.5)
    if gear in ('sword', 'both'):
        x = CX + 48
        s.poly([(x - 3, 64), (x + 3, 64), (x + 3, 24), (x, 16), (x - 3, 24)], fill=s.linear([(0, '#FFFFFF'),
                                                                                          (1, STEEL)]),
               stroke=INK, sw=2)
        s.rect(x - 9, 62, 18, 5, rx=2, fill=G(s, GOLD), stroke=INK, sw=1.5)
    if gear in ('shield', 'both'):
        x, y = CX - 46, 92
        s.path('M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
            fmt(x - 14), fmt(y - 16), fmt(x + 14), fmt(y - 16), fmt(x + 14), fmt(y), fmt(x + 14), fmt(y + 12),
            fmt(x), fmt(y + 20), fmt(x - 14), fmt(y + 12), fmt(x - 14), fmt(y - 16)),
            fill=G(s, plume), stroke=INK, sw=2.5)
        s.path('M%s %s L%s %s M%s %s L%s %s' % (fmt(x), fmt(y - 12), fmt(x), fmt(y + 14), fmt(x - 10), fmt(y - 2),
                                                fmt(x + 10), fmt(y - 2)), stroke=GOLD_L, sw=3)


# ---- turtles ---------------------------------------------------------------

def turtle(s, skin, shell, band, gear=None):
    ground_shadow(s, 40)
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 14, 118), (CX + sgn * 16, 136)], skin, 14)
        s.ellipse(CX + sgn * 17, 140, 10, 5, fill=G(s, skin), stroke=INK, sw=2)
    # shell behind, belly plate in front
    s.ellipse(CX, 98, 36, 36, fill=G(s, shell), stroke=INK, sw=3)
    for (x, y) in ((CX - 26, 78), (CX + 26, 78), (CX - 30, 104), (CX + 30, 104), (CX - 20, 124), (CX + 20, 124)):
        s.circle(x, y, 5, fill=darken(shell, 0.25), opacity=0.7)
    s.ellipse(CX, 102, 22, 28, fill=G(s, '#F3DCA5'), stroke=INK, sw=2.5)
    for y in (90, 102, 114):
        s.path('M%s %s Q%s %s %s %s' % (fmt(CX - 18), fmt(y), fmt(CX), fmt(y + 4), fmt(CX + 18), fmt(y)),
               stroke=SAND_D, sw=2)
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 22, 84), (CX + sgn * 34, 96), (CX + sgn * 32, 110)], skin, 11)
    # head
    s.ellipse(CX, 48, 26, 24, fill=G(s, skin), stroke=INK, sw=3)
    for (x, y) in ((CX - 14, 34), (CX + 16, 38), (CX + 4, 30)):
        s.circle(x, y, 3, fill=darken(skin, 0.25), opacity=0.6)
    eyes(s, CX, 50, 20, 7)
    smile(s, CX, 60, 14)
    cheeks(s, CX, 58, 34, 5)
    if band:
        s.rect(CX - 26, 38, 52, 7, rx=3, fill=G(s, band), stroke=INK, sw=2)
        s.path('M%s %s q12 2 16 14 M%s %s q14 -2 18 8' % (fmt(CX + 24), fmt(41), fmt(CX + 24), fmt(42)),
               stroke=INK, sw=6)
        s.path('M%s %s q12 2 16 14 M%s %s q14 -2 18 8' % (fmt(CX + 24), fmt(41), fmt(CX + 24), fmt(42)),
               stroke=band, sw=3)
    if gear == 'staff':
        limb(s, [(CX - 36, 142), (CX - 30, 58)], '#B8741A', 4)
        s.ellipse(CX - 33, 104, 6, 2.5, fill=darken('#B8741A', 0.3))
    elif gear == 'sage':
        s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
            fmt(CX - 14), fmt(60), fmt(CX - 14), fmt(82), fmt(CX + 14), fmt(82), fmt(CX + 14), fmt(60),
            fmt(CX + 6), fmt(64), fmt(CX - 6), fmt(64), fmt(CX - 14), fmt(60)), fill=G(s, '#F4F4F4'), stroke=INK,
            sw=2)
        s.ellipse(CX, 28, 34, 7, fill=G(s, '#E8C98A'), stroke=INK, sw=2.5)
        s.path('M%s %s Q%s %s %s %s Z' % (fmt(CX - 16), fmt(28), fmt(CX), fmt(6), fmt(CX + 16), fmt(28)),
               fill=G(s, '#E8C98A'), stroke=INK, sw=2.5)
        limb(s, [(CX + 36, 142), (CX + 32, 70), (CX + 40, 60)], '#8A5A2B', 4)
    elif gear == 'shield':
        s.circle(CX - 36, 104, 15, fill=G(s, STEEL), stroke=INK, sw=2.5)
        s.circle(CX - 36, 104, 6, fill=G(s, GOLD), stroke=INK, sw=1.5)


# ---- octopuses -------------------------------------------------------------

def octopus(s, col, gear=None):
    ground_shadow(s, 42)
    for k in range(6):
        x = CX - 30 + k * 12
        sgn = -1 if k < 3 else 1
        d = 'M%s %s Q%s %s %s %s T%s %s' % (fmt(x), fmt(96), fmt(x + sgn * 4), fmt(118), fmt(x + sgn * 10),
                                            fmt(132), fmt(x + sgn * 20), fmt(136))
        s.path(d, stroke=INK, sw=14)
        s.path(d, stroke=col, sw=9)
    for k in range(6):
        x = CX - 30 + k * 12
        sgn = -1 if k < 3 else 1
        s.circle(x + sgn * 6, 124, 2, fill=lighten(col, 0.5))
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(CX - 34), fmt(100), fmt(CX - 42), fmt(40), fmt(CX + 42), fmt(40), fmt(CX + 34), fmt(100),
        fmt(CX + 20), fmt(110), fmt(CX - 20), fmt(110), fmt(CX - 34), fmt(100)), fill=G(s, col), stroke=INK, sw=3)
    s.ellipse(CX - 14, 62, 9, 5, rotate=-30, fill='#FFFFFF', opacity=0.3)
    eyes(s, CX, 80, 26, 9)
    smile(s, CX, 94, 14)
    cheeks(s, CX, 92, 44, 6)
    if gear == 'wizard':
        s.ellipse(CX, 56, 34, 7, fill=G(s, ROYAL), stroke=INK, sw=2.5)
        s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (fmt(CX - 20), fmt(56), fmt(CX - 6), fmt(30), fmt(CX + 10),
                                                      fmt(4), fmt(CX + 10), fmt(30), fmt(CX + 20), fmt(56)),
               fill=G(s, ROYAL), stroke=INK, sw=2.5)
        for (x, y, r) in ((CX - 4, 44, 3), (CX + 8, 30, 2.4), (CX + 4, 52, 2)):
            s.circle(x, y, r, fill=GOLD_L)
        limb(s, [(CX + 40, 136), (CX + 44, 82)], '#8A5A2B', 3)
        s.circle(CX + 44, 78, 6, fill=s.radial([(0, '#FFFFFF'), (1, LILAC)]), stroke=INK, sw=2)
    elif gear == 'pirate':
        s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (fmt(CX - 32), fmt(58), fmt(CX), fmt(20), fmt(CX + 32),
                                                      fmt(58), fmt(CX), fmt(48), fmt(CX - 32), fmt(58)),
               fill=G(s, '#2C3547'), stroke=INK, sw=2.5)
        s.circle(CX, 44, 5, fill='#FFFFFF', stroke=INK, sw=1.5)
        s.ellipse(CX + 13, 80, 10, 9, fill=INK)
        s.line(CX + 4, 72, CX + 32, 62, stroke=INK, sw=2)
        s.line(CX - 44, 112, CX - 36, 70, stroke=INK, sw=6)
        s.line(CX - 44, 112, CX - 36, 70, stroke=STEEL, sw=3)
    elif gear == 'king':
        crown(s, CX, 54, 34)
        s.path('M%s %s Q%s %s %s %s' % (fmt(CX - 34), fmt(100), fmt(CX), fmt(114), fmt(CX + 34), fmt(100)),
               stroke=INK, sw=8)
        s.path('M%s %s Q%s %s %s %s' % (fmt(CX - 34), fmt(100), fmt(CX), fmt(114), fmt(CX + 34), fmt(100)),
               stroke=RED, sw=4)


# ---- and two more ----------------------------------------------------------

def shark_brawler(s):
    col = '#7F93AE'
    ground_shadow(s, 40)
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 12, 112), (CX + sgn * 14, 136)], col, 13)
        s.ellipse(CX + sgn * 16, 140, 11, 5, fill=G(s, col), stroke=INK, sw=2)
    s.poly([(CX - 10, 56), (CX + 12, 24), (CX + 14, 58)], fill=G(s, col), stroke=INK, sw=2.5)
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(CX - 30), fmt(110), fmt(CX - 40), fmt(30), fmt(CX + 40), fmt(30), fmt(CX + 30), fmt(110),
        fmt(CX + 16), fmt(120), fmt(CX - 16), fmt(120), fmt(CX - 30), fmt(110)), fill=G(s, col), stroke=INK, sw=3)
    s.path('M%s %s C%s %s %s %s %s %s Z' % (fmt(CX - 22), fmt(70), fmt(CX - 24), fmt(116), fmt(CX + 24), fmt(116),
                                            fmt(CX + 22), fmt(70)), fill='#F2F6FA')
    s.rect(CX - 26, 100, 52, 14, rx=5, fill=G(s, RED), stroke=INK, sw=2.5)
    s.rect(CX - 3, 100, 6, 14, fill='#FFFFFF')
    eyes(s, CX, 52, 26, 7)
    for sgn in (-1, 1):
        s.path('M%s %s L%s %s' % (fmt(CX + sgn * 20), fmt(42), fmt(CX + sgn * 6), fmt(46)), stroke=INK, sw=3)
    s.path('M%s %s Q%s %s %s %s Z' % (fmt(CX - 18), fmt(68), fmt(CX), fmt(86), fmt(CX + 18), fmt(68)),
           fill='#7A1F2B', stroke=INK, sw=2.5)
    for k in range(5):
        tx = CX - 13 + k * 6.5
        s.poly([(tx - 3, 68.5), (tx + 3, 68.5), (tx, 75)], fill='#FFFFFF', stroke=INK, sw=1)
    for sgn in (-1, 1):
        limb(s, [(CX + sgn * 28, 80), (CX + sgn * 40, 84)], col, 10)
        s.circle(CX + sgn * 42, 80, 11, fill=s.radial([(0, '#FF8A80'), (1, '#C0201C')], cx='40%', cy='30%'),
                 stroke=INK, sw=2.5)


def jelly_princess(s):
    col = '#FF8CC6'
    ground_shadow(s, 30)
    for k in range(5):
        x = CX - 20 + k * 10
        d = 'M%s %s q6 10 0 20 t0 20 t0 14' % (fmt(x), fmt(84))
        s.path(d, stroke=INK, sw=6, opacity=0.6)
        s.path(d, stroke=lighten(col, 0.2), sw=3.5)
    for k in range(2):
        x = CX - 6 + k * 12
        d = 'M%s %s q-8 14 0 26 t0 26' % (fmt(x), fmt(84))
        s.path(d, stroke=INK, sw=11, opacity=0.6)
        s.path(d, stroke=LILAC, sw=7)
    s.path('M%s %s C%s %s %s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        fmt(CX - 38), fmt(84), fmt(CX - 42), fmt(28), fmt(CX + 42), fmt(28), fmt(CX + 38), fmt(84),
        fmt(CX + 30), fmt(92), fmt(CX + 19), fmt(86), fmt(CX + 10), fmt(94), fmt(CX), fmt(86),
        fmt(CX - 10), fmt(94), fmt(CX - 19), fmt(86), fmt(CX - 28), fmt(92), fmt(CX - 38), fmt(84)),
        fill=s.linear([(0, lighten(col, 0.45), 0.95), (0.6, col, 0.92), (1, darken(col, 0.2), 0.9)]), stroke=INK,
        sw=3)
    s.ellipse(CX - 16, 46, 10, 5, rotate=-30, fill='#FFFFFF', opacity=0.45)
    eyes(s, CX, 66, 24, 8)
    smile(s, CX, 76, 12)
    cheeks(s, CX, 74, 40, 6)
    # a tiara
    s.path('M%s %s L%s %s L%s %s L%s %s L%s %s' % (fmt(CX - 16), fmt(36), fmt(CX - 8), fmt(26), fmt(CX), fmt(34),
                                                   fmt(CX + 8), fmt(26), fmt(CX + 16), fmt(36)),
           fill=G(s, GOLD), stroke=INK, sw=2)
    s.circle(CX, 28, 4, fill=TEAL, stroke=INK, sw=1.2)


# The roster, character 0 to 21 (cheapest first).
ROSTER = [
    lambda s: scuba(s, '#FFD23F', '#2F6BDB', SKIN[0]),
    lambda s: scuba(s, '#FF7EB6', '#D9488F', SKIN[1], 'shell'),
    lambda s: crab_knight(s, '#E8453C', '#C8D4E0', '#2F6BDB', 'sword'),
    lambda s: turtle(s, '#6CC04A', '#3F8F3A', '#E63946'),
    lambda s: mermaid(s, '#2EC4B6', '#E8553C', SKIN[0], '#FF9A76', 'star'),
    lambda s: helmet_diver(s, '#E0A84A', '#6C849B'),
    lambda s: octopus(s, '#A066E0', 'wizard'),
    lambda s: scuba(s, '#3CCB6C', '#1F4E9E', SKIN[2], 'camera', ),
    lambda s: crab_knight(s, '#FF8C42', '#FFD23F', '#E63946', 'shield'),
    lambda s: turtle(s, '#4FB8A0', '#2E6E5B', '#2F6BDB', 'staff'),
    lambda s: mermaid(s, '#8E5CD9', '#FFE066', SKIN[0], '#C39BFF', 'crown'),
    lambda s: helmet_diver(s, '#D9743A', '#3F6E8F', 'anchor'),
    lambda s: octopus(s, '#E8554E', 'pirate'),
    lambda s: shark_brawler(s),
    lambda s: scuba(s, '#2C3547', '#E63946', SKIN[3], 'spear'),
    lambda s: turtle(s, '#8FB85A', '#6B5A3A', None, 'sage'),
    lambda s: mermaid(s, '#2F6BDB', '#5A3A22', SKIN[2], None, 'trident', beard=True, long_hair=False),
    lambda s: crab_knight(s, '#3E7BE0', '#FFD23F', '#FF7EB6', 'both'),
    lambda s: jelly_princess(s),
    lambda s: helmet_diver(s, '#B8C8D8', '#2C3547', 'lantern'),
    lambda s: octopus(s, '#2EC4B6', 'king'),
    lambda s: mermaid(s, '#F5A623', '#FFF2A8', SKIN[1], '#FFD23F', 'queen'),
]


# ---- the screen's pieces -----------------------------------------------------

def board():
    s = Svg(13.4, 8.1)
    W, H = s.W, s.H
    s.rect(10, 16, W - 20, H - 20, rx=36, fill=UI_EDGE, opacity=0.4)
    s.rect(6, 6, W - 12, H - 16, rx=36, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)]), stroke=UI_EDGE,
           sw=3.5)
    s.rect(18, 18, W - 36, H - 40, rx=26, fill=s.linear([(0, '#1E5A94'), (1, '#0F3762')]), stroke=darken(UI_PANEL, 0.4),
           sw=2)
    s.rect(26, 26, W - 52, H - 56, rx=20, fill=None, stroke=lighten(UI_PANEL, 0.35), sw=1.5, opacity=0.5)
    # the strip behind the stats
    s.rect(34, 34, W - 68, 80, rx=18, fill=UI_EDGE, opacity=0.45)
    for k in range(14):
        x = 60 + (k * 97) % (W - 120)
        y = 150 + (k * 53) % (H - 220)
        s.circle(x, y, 3 + k % 4, fill='#FFFFFF', opacity=0.06)
    return s


def card(locked=False):
    s = Svg(1.5, 2.05)
    face = '#2A6FB0'
    s.rect(4, 7, s.W - 8, s.H - 10, rx=16, fill=UI_EDGE, opacity=0.4)
    s.rect(3, 3, s.W - 6, s.H - 10, rx=16, fill=s.linear([(0, GOLD_L), (0.5, GOLD_M), (1, GOLD_D)]),
           stroke=UI_EDGE, sw=2.5)
    s.rect(8, 8, s.W - 16, s.H - 20, rx=12,
           fill=s.radial([(0, lighten(face, 0.35)), (0.8, face), (1, darken(face, 0.3))], cx='50%', cy='30%',
                         r='80%'), stroke=darken(face, 0.4), sw=1.5)
    s.ellipse(s.W / 2, 118, 52, 8, fill=SAND, opacity=0.55)
    return s


def card_glow():
    """The highlight round the equipped character's card."""
    s = Svg(1.62, 2.17)
    s.rect(4, 4, s.W - 8, s.H - 8, rx=20, fill=None, stroke='#8FF0FF', sw=6, opacity=0.9)
    s.rect(9, 9, s.W - 18, s.H - 18, rx=16, fill=None, stroke='#FFFFFF', sw=2, opacity=0.8)
    return s


def pill():
    s = Svg(2.2, 0.62)
    W, H = s.W, s.H
    s.rect(3, 6, W - 6, H - 9, rx=(H - 9) / 2, fill=UI_EDGE, opacity=0.45)
    s.rect(3, 3, W - 6, H - 9, rx=(H - 9) / 2, fill=s.linear([(0, '#0E2F55'), (1, '#123D6B')]), stroke=GOLD_M,
           sw=2.5)
    return s


def heart():
    s = Svg(0.6, 0.6)
    d = 'M30 52 C8 36 4 24 10 14 C16 4 28 6 30 16 C32 6 44 4 50 14 C56 24 52 36 30 52 Z'
    s.path(d, fill=s.linear([(0, '#FF8A80'), (1, '#C0201C')]), stroke=INK, sw=3)
    s.ellipse(19, 18, 6, 4, rotate=-30, fill='#FFFFFF', opacity=0.55)
    return s


def bolt():
    s = Svg(0.6, 0.6)
    s.poly([(34, 4), (12, 34), (28, 34), (22, 56), (48, 22), (32, 22), (40, 4)],
           fill=s.linear([(0, GOLD_L), (1, GOLD_M)]), stroke=INK, sw=3)
    return s


def button_blue():
    s = Svg(2.6, 0.8)
    W, H = s.W, s.H
    s.rect(4, 10, W - 8, H - 14, rx=(H - 14) / 2, fill=UI_EDGE, opacity=0.45)
    s.rect(4, 4, W - 8, H - 14, rx=(H - 14) / 2, fill=s.linear([(0, '#7FB8FF'), (0.5, '#3E7BE0'), (1, '#1F4E9E')]),
           stroke=UI_EDGE, sw=3)
    s.rect(16, 9, W - 32, (H - 14) * 0.38, rx=(H - 14) * 0.19, fill='#FFFFFF', opacity=0.35)
    return s


def build(out):
    for i, draw in enumerate(ROSTER):
        s = Svg(1.2, 1.5)
        draw(s)
        out('hero_%d' % i, 'heroes', s)
    out('status_board', 'status', board())
    out('status_card', 'status', card())
    out('status_card_glow', 'status', card_glow())
    out('status_pill', 'status', pill())
    out('status_heart', 'status', heart())
    out('status_power', 'status', bolt())
    out('ui_button_blue', 'status', button_blue())

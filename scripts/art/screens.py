"""Menus and other screens: the title logo, screen backgrounds, level map pieces,
banners, panels and the two progression currencies."""
import math
import random

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, star_points, fmt, smooth_d
import scenes
import ui
from fx import blob

# ---------------------------------------------------------------- logo
# Centre lines of the letters in a 100 x 140 cell, drawn as thick round strokes.
LETTERS = {
    'R': ('M0 140V0H50A35 35 0 0 1 50 70H0M42 70L86 140', 86),
    'E': ('M80 0H0V140H80M0 70H62', 80),
    'F': ('M80 0H0V140M0 70H62', 80),
    'S': ('M82 24C72 2 4 -6 4 38C4 76 86 60 86 102C86 146 10 148 0 116', 86),
    'H': ('M0 0V140M84 0V140M0 70H84', 84),
    'O': ('M46 0C-15 0 -15 140 46 140C107 140 107 0 46 0Z', 92),
    'T': ('M0 0H90M45 0V140', 90),
}


def title_logo():
    s = Svg(8.0, 2.6)
    W, H = s.W, s.H
    word = 'REEFSHOT'
    gap, sw = 22, 28
    scale = 0.78
    total = sum(LETTERS[ch][1] for ch in word) * scale + gap * (len(word) - 1) + 12
    x = (W - total) / 2
    top = 40
    placed = []
    for i, ch in enumerate(word):
        d, adv = LETTERS[ch]
        placed.append((ch, x, d))
        x += adv * scale + gap + (14 if i == 3 else 0)
    # a wave under the word
    s.path('M30 %s Q200 %s 400 %s T772 %s' % (fmt(H - 44), fmt(H - 84), fmt(H - 44), fmt(H - 44)),
           stroke=INK, sw=34)
    s.path('M30 %s Q200 %s 400 %s T772 %s' % (fmt(H - 44), fmt(H - 84), fmt(H - 44), fmt(H - 44)),
           stroke=SEA_4, sw=22)
    s.path('M50 %s Q200 %s 400 %s T752 %s' % (fmt(H - 50), fmt(H - 88), fmt(H - 50), fmt(H - 50)),
           stroke='#FFFFFF', sw=5, opacity=0.7)
    gold = s.linear([(0, GOLD_L), (0.45, GOLD), (1, GOLD_M)], user=(0, 0, 0, 140))
    aqua = s.linear([(0, '#E8FBFF'), (0.45, '#5CE1F2'), (1, '#1C9CC8')], user=(0, 0, 0, 140))
    for layer in range(4):
        for i, (ch, x0, d) in enumerate(placed):
            tf = 'translate(%s %s) scale(%s)' % (fmt(x0 + 6), fmt(top), fmt(scale))
            if layer == 0:
                tf = 'translate(%s %s) scale(%s)' % (fmt(x0 + 12), fmt(top + 10), fmt(scale))
                s.group(tf)
                s.path(d, stroke=INK, sw=(sw + 16) / scale, opacity=0.5)
            elif layer == 1:
                s.group(tf)
                s.path(d, stroke=INK, sw=(sw + 14) / scale)
            elif layer == 2:
                s.group(tf)
                s.path(d, stroke=gold if i < 4 else aqua, sw=sw / scale)
            else:
                s.group('translate(%s %s) scale(%s)' % (fmt(x0 + 3), fmt(top - 4), fmt(scale)))
                s.path(d, stroke='#FFFFFF', sw=6 / scale, opacity=0.55)
            s.end()
    # bubbles and a sparkle
    for (bx, by, r) in ((W - 26, H - 96, 12), (W - 12, H - 126, 7), (18, H - 100, 9), (34, H - 126, 5)):
        s.circle(bx, by, r, fill='#FFFFFF', fill_opacity=0.25, stroke='#FFFFFF', sw=3)
    s.poly(star_points(W * 0.5 + 52, 24, 18, 5, n=4), fill='#FFFFFF')
    return s


# ---------------------------------------------------------------- backgrounds

def splash_bg():
    s = Svg(19.2, 10.8)
    scenes.water(s, '#6FD6EE', '#2298C8', '#0B4F86')
    s.circle(s.W / 2, -200, 900, fill=s.radial([(0, '#FFFFFF', 0.55), (0.5, '#E8FBFF', 0.18), (1, '#E8FBFF', 0.0)]))
    scenes.rays(s, 10, 9, 0.12)
    scenes.far_hills(s, 950, mix('#2298C8', '#0B4F86', 0.4), 12, amp=140, opacity=0.8)
    for (x, sd) in ((200, 1), (420, 2), (1500, 3), (1720, 4), (960, 5)):
        scenes.bubbles(s, x, 40, 1000, 10, sd, opacity=0.45)
    return s


def home_bg():
    s = scenes.bg_reef()
    s.rect(0, 0, s.W, s.H, fill=s.linear([(0, '#FFFFFF', 0.12), (0.4, '#FFFFFF', 0.0)]))
    # a treasure chest on the sand, lid open, glowing
    cx, by = 960, 1010
    s.ellipse(cx, by - 60, 260, 110, fill=s.radial([(0, GOLD_L, 0.6), (1, GOLD, 0.0)]))
    wood = '#9A6B40'
    s.path('M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (fmt(cx - 120), fmt(by - 110), fmt(cx - 110), fmt(by - 200),
                                                  fmt(cx), fmt(by - 250), fmt(cx + 110), fmt(by - 200),
                                                  fmt(cx + 120), fmt(by - 110)),
           fill=s.linear([(0, lighten(wood, 0.2)), (1, darken(wood, 0.3))]), stroke=INK, sw=5)
    for k in range(7):
        s.circle(cx - 80 + k * 27, by - 110 - (k % 2) * 10, 18, fill=GOLD, stroke=GOLD_D, sw=3)
    s.rect(cx - 130, by - 110, 260, 110, rx=10, fill=s.linear([(0, lighten(wood, 0.1)), (1, darken(wood, 0.35))]),
           stroke=INK, sw=5)
    for x in (cx - 90, cx + 74):
        s.rect(x, by - 110, 16, 110, fill=GOLD_M, stroke=INK, sw=3)
    s.rect(cx - 18, by - 88, 36, 40, rx=6, fill=GOLD, stroke=INK, sw=3)
    return s


def shop_bg():
    """A warm treasure grotto: rock walls, lanterns, coin heaps."""
    s = Svg(19.2, 10.8)
    scenes.water(s, '#2C6E8E', '#173F63', '#0B2238')
    s.circle(s.W / 2, s.H * 0.45, 800, fill=s.radial([(0, '#FFC26B', 0.3), (1, '#FFC26B', 0.0)]))
    # cave walls
    s.path('M0 0 L420 0 C300 200 360 420 260 640 C200 800 260 960 320 1080 L0 1080 Z',
           fill=s.linear([(0, '#3E4A6B'), (1, '#1C2238')], x1='0%', y1='0%', x2='100%', y2='0%'), stroke=INK, sw=5)
    s.path('M1920 0 L1500 0 C1620 220 1560 430 1660 640 C1720 800 1660 960 1600 1080 L1920 1080 Z',
           fill=s.linear([(0, '#1C2238'), (1, '#3E4A6B')], x1='0%', y1='0%', x2='100%', y2='0%'), stroke=INK, sw=5)
    s.path('M0 0 H1920 V70 C1500 150 420 150 0 70 Z', fill='#2A3350', stroke=INK, sw=5)
    # coin heaps
    rnd = random.Random(3)
    for (cx, w, h) in ((360, 420, 170), (1560, 460, 190), (960, 700, 110)):
        s.path('M%s 1080 Q%s %s %s 1080 Z' % (fmt(cx - w / 2), fmt(cx), fmt(1080 - h * 2), fmt(cx + w / 2)),
               fill=s.linear([(0, GOLD_L), (0.4, GOLD), (1, GOLD_D)]), stroke=GOLD_D, sw=4)
        for k in range(int(w / 22)):
            x = cx - w / 2 + 30 + rnd.random() * (w - 60)
            t = 1 - abs(x - cx) / (w / 2)
            y = 1080 - h * t * (0.4 + rnd.random() * 0.55)
            s.ellipse(x, y, 16, 7, fill=GOLD, stroke=GOLD_D, sw=2)
    # lanterns
    for x in (520, 1400):
        s.line(x, 70, x, 200, stroke=INK, sw=4)
        s.circle(x, 240, 90, fill=s.radial([(0, '#FFE9A8', 0.5), (1, '#FFE9A8', 0.0)]))
        s.rect(x - 28, 200, 56, 76, rx=12, fill=s.linear([(0, '#FFF2A8'), (1, '#F5A623')]), stroke=INK, sw=4)
        s.rect(x - 34, 194, 68, 12, rx=4, fill='#6B4A2B', stroke=INK, sw=3)
        s.rect(x - 34, 272, 68, 12, rx=4, fill='#6B4A2B', stroke=INK, sw=3)
    # gems
    for (x, y, col) in ((250, 930, '#5CF2FF'), (1650, 900, '#FF7EB6'), (1100, 1010, '#7DD36B'), (780, 1020, '#B58CFF')):
        s.poly([(x, y - 26), (x + 20, y - 6), (x, y + 24), (x - 20, y - 6)], fill=col, stroke=INK, sw=3)
        s.poly([(x, y - 26), (x + 6, y - 6), (x, y + 24), (x - 6, y - 6)], fill='#FFFFFF', opacity=0.35)
    return s


def map_bg():
    """A sea chart: blue water with wave marks, islands, a compass rose and a dotted route."""
    s = Svg(19.2, 10.8)
    s.rect(0, 0, s.W, s.H, fill=s.linear([(0, '#4FB8DA'), (1, '#1F7FAE')]))
    rnd = random.Random(12)
    for k in range(70):
        x, y = rnd.random() * s.W, rnd.random() * s.H
        s.path('M%s %s q12 -10 24 0 t24 0' % (fmt(x), fmt(y)), stroke='#FFFFFF', sw=3, opacity=0.25)
    # islands
    for (cx, cy, r, sd) in ((260, 220, 150, 1), (1700, 860, 170, 2), (1640, 200, 110, 3), (300, 880, 120, 4)):
        pts = blob(cx, cy, r, 10, 0.22, sd)
        s.smooth([(x, y) for x, y in blob(cx, cy, r + 22, 10, 0.22, sd)], fill='#8FE3F0', opacity=0.7)
        s.smooth(pts, fill=s.linear([(0, SAND_L), (1, SAND_D)]), stroke=INK, sw=4)
        s.smooth(blob(cx, cy - r * 0.1, r * 0.6, 9, 0.2, sd + 5), fill=s.linear([(0, '#7DD36B'), (1, '#2E9E5B')]),
                 stroke=darken('#2E9E5B', 0.4), sw=3)
        # a palm tree
        tx, ty = cx + r * 0.1, cy - r * 0.2
        s.path('M%s %s q10 -40 -6 -80' % (fmt(tx), fmt(ty)), stroke='#7A5233', sw=9)
        for a in (-150, -110, -60, -20):
            ang = math.radians(a)
            s.path('M%s %s q%s %s %s %s' % (fmt(tx - 6), fmt(ty - 80), fmt(30 * math.cos(ang)), fmt(-20),
                                            fmt(60 * math.cos(ang)), fmt(60 * math.sin(ang) * 0.5 + 10)),
                   stroke='#2E9E5B', sw=9)
    # compass rose
    cx, cy = 1760, 520
    s.circle(cx, cy, 90, fill='#F3DCA5', stroke=INK, sw=4, opacity=0.9)
    s.poly(star_points(cx, cy, 80, 16, n=4), fill=UI_RED, stroke=INK, sw=3)
    s.poly(star_points(cx, cy, 50, 12, n=4, start=-45), fill=INK)
    s.circle(cx, cy, 8, fill=GOLD, stroke=INK, sw=2)
    # frame
    s.rect(10, 10, s.W - 20, s.H - 20, rx=24, fill=None, stroke='#7A5233', sw=20)
    s.rect(10, 10, s.W - 20, s.H - 20, rx=24, fill=None, stroke=GOLD_M, sw=5)
    return s


def story_bg():
    s = Svg(19.2, 10.8)
    scenes.water(s, '#7A6BC9', '#34508F', '#12264A')
    s.circle(s.W * 0.7, -100, 700, fill=s.radial([(0, '#FFE9C8', 0.5), (1, '#FFE9C8', 0.0)]))
    scenes.rays(s, 6, 21, 0.08, '#FFE9C8')
    scenes.far_hills(s, 960, '#1E2E5C', 31, amp=180, opacity=0.9)
    for x, h, sd in ((80, 700, 11), (190, 560, 12), (1820, 640, 13)):
        scenes.kelp(s, x, 1090, h, '#2E5A6A', sd, sw=12)
    return s


def map_level(open_):
    s = Svg(1.0, 1.0)
    c = s.W / 2
    if open_:
        ui.round_button(s, c, c - 2, c - 6, '#3E9BE8')
    else:
        ui.round_button(s, c, c - 2, c - 6, '#6C849B', rim='#9FB3C8')
        lock = ui.lock()
        s.group('translate(%s %s) scale(0.8)' % (fmt(c - 24), fmt(c - 26)))
        s.body.extend(lock.body)
        s.defs.extend(lock.defs)
        s.end()
    return s


def map_badge(n):
    s = Svg(1.2, 0.5)
    for k in range(3):
        x = 24 + k * 36
        y = 28 - (6 if k == 1 else 0)
        r = 18 if k == 1 else 15
        pts = star_points(x, y, r, r * 0.48)
        if k < n:
            s.smooth(pts, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_M)]), stroke=INK, sw=2.5, tension=0.15)
        else:
            s.smooth(pts, fill='#0F3563', stroke=INK, sw=2.5, tension=0.15, opacity=0.85)
    return s


def banner(win):
    s = Svg(7.0, 2.2)
    W, H = s.W, s.H
    main = ('#FFD23F', '#F5A623', '#B8741A') if win else ('#7C8FA8', '#56708C', '#34465C')
    if win:
        cx, cy = W / 2, H * 0.5
        for k in range(18):
            a = 2 * math.pi * k / 18
            s.poly([(cx, cy), (cx + 600 * math.cos(a - 0.07), cy + 600 * math.sin(a - 0.07)),
                    (cx + 600 * math.cos(a + 0.07), cy + 600 * math.sin(a + 0.07))], fill='#FFF2A8', opacity=0.2)
    for sgn in (-1, 1):
        x0 = W / 2 + sgn * W * 0.33
        x1 = W / 2 + sgn * W * 0.48
        s.path('M%s %s L%s %s L%s %s L%s %s L%s %s Z' % (fmt(x0), fmt(H * 0.45), fmt(x1), fmt(H * 0.45),
                                                         fmt(x1 - sgn * 40), fmt(H * 0.66), fmt(x1), fmt(H * 0.88),
                                                         fmt(x0), fmt(H * 0.88)),
               fill=s.linear([(0, main[1]), (1, main[2])]), stroke=INK, sw=4)
    s.path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (fmt(W * 0.14), fmt(H * 0.3), fmt(W / 2), fmt(H * 0.1),
                                                        fmt(W * 0.86), fmt(H * 0.3), fmt(W * 0.86), fmt(H * 0.76),
                                                        fmt(W / 2), fmt(H * 0.56), fmt(W * 0.14), fmt(H * 0.76)),
           fill=s.linear([(0, lighten(main[0], 0.3)), (0.5, main[0]), (1, main[1])]), stroke=INK, sw=5)
    s.path('M%s %s Q%s %s %s %s' % (fmt(W * 0.16), fmt(H * 0.36), fmt(W / 2), fmt(H * 0.17), fmt(W * 0.84),
                                    fmt(H * 0.36)), stroke='#FFFFFF', sw=4, opacity=0.5)
    if win:
        for (x, y, r) in ((W / 2, H * 0.1, 34), (W * 0.38, H * 0.14, 24), (W * 0.62, H * 0.14, 24)):
            s.poly(star_points(x, y, r, r * 0.45), fill=GOLD, stroke=INK, sw=3)
    else:
        # a broken anchor mark and falling bubbles
        for (x, y, r) in ((W * 0.2, H * 0.12, 10), (W * 0.8, H * 0.1, 14), (W * 0.75, H * 0.2, 7)):
            s.circle(x, y, r, fill='#FFFFFF', fill_opacity=0.2, stroke='#FFFFFF', sw=2.5)
    return s


def status_panel():
    s = Svg(8.0, 5.5)
    W, H = s.W, s.H
    ui.panel(s, 4, 4, W - 12, H - 16, 40, face='#1B5593')
    # portrait frame on the left
    px, pr = W * 0.27, H * 0.24
    s.circle(px, H * 0.42, pr, fill='#0F3563', stroke=GOLD, sw=8)
    s.circle(px, H * 0.42, pr + 4, fill=None, stroke=INK, sw=2)
    # stat rows on the right
    for k in range(4):
        y = H * 0.2 + k * H * 0.16
        s.rect(W * 0.52, y, W * 0.4, H * 0.1, rx=H * 0.05, fill='#0F3563', stroke=lighten('#1B5593', 0.3), sw=2)
    # arrows to page characters
    for sgn in (-1, 1):
        x = px + sgn * (pr + 30)
        s.poly([(x + sgn * 22, H * 0.42), (x - sgn * 8, H * 0.42 - 26), (x - sgn * 8, H * 0.42 + 26)], fill=GOLD,
               stroke=INK, sw=3)
    return s


def prize_panel():
    s = Svg(5.0, 3.6)
    W, H = s.W, s.H
    ui.panel(s, 4, 40, W - 12, H - 52, 36, face='#1B5593')
    # a gift box on the top edge
    cx, cy = W / 2, 70
    s.circle(cx, cy, 90, fill=s.radial([(0, '#FFF2A8', 0.6), (1, '#FFF2A8', 0.0)]))
    s.rect(cx - 50, cy - 20, 100, 70, rx=8, fill=s.linear([(0, '#FF7268'), (1, '#B52A33')]), stroke=INK, sw=4)
    s.rect(cx - 58, cy - 40, 116, 26, rx=6, fill=s.linear([(0, '#FF8C80'), (1, '#D9413F')]), stroke=INK, sw=4)
    s.rect(cx - 10, cy - 40, 20, 90, fill=GOLD, stroke=INK, sw=3)
    for sgn in (-1, 1):
        s.ellipse(cx + sgn * 22, cy - 50, 24, 14, rotate=sgn * 25, fill=GOLD, stroke=INK, sw=3)
    return s


def money():
    s = Svg(0.6, 0.6)
    c = s.W / 2
    # a money bag with a star clasp
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(c - 8), fmt(18), fmt(c - 34), fmt(24), fmt(c - 30), fmt(56), fmt(c), fmt(56),
        fmt(c + 30), fmt(56), fmt(c + 34), fmt(24), fmt(c + 8), fmt(18)),
        fill=s.linear([(0, '#A8E06A'), (1, '#3E8A2E')]), stroke=INK, sw=3)
    s.path('M%s %s L%s %s L%s %s L%s %s Z' % (fmt(c - 8), fmt(18), fmt(c - 14), fmt(6), fmt(c + 14), fmt(6),
                                             fmt(c + 8), fmt(18)), fill='#7CC24E', stroke=INK, sw=3)
    s.rect(c - 12, 15, 24, 6, rx=3, fill=GOLD, stroke=INK, sw=2)
    s.poly(star_points(c, 38, 10, 4.5), fill=GOLD, stroke=INK, sw=1.5)
    return s


def soul():
    s = Svg(0.6, 0.6)
    c = s.W / 2
    s.circle(c, c + 6, 24, fill=s.radial([(0, '#BFF4FF', 0.6), (1, '#5CF2FF', 0.0)]))
    s.path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        fmt(c), fmt(6), fmt(c + 6), fmt(20), fmt(c + 22), fmt(26), fmt(c + 18), fmt(42),
        fmt(c + 14), fmt(56), fmt(c - 14), fmt(56), fmt(c - 18), fmt(42),
        fmt(c - 22), fmt(28), fmt(c - 6), fmt(24), fmt(c), fmt(6)),
        fill=s.linear([(0, '#E8FBFF'), (0.5, '#5CCBF2'), (1, '#6A3FD9')]), stroke=INK, sw=3)
    s.circle(c - 6, 40, 3, fill=INK)
    s.circle(c + 6, 40, 3, fill=INK)
    s.ellipse(c - 6, 26, 3, 6, fill='#FFFFFF', opacity=0.7)
    return s


def build(out):
    out('title_logo', 'screens', title_logo())
    out('splash_bg', 'screens', splash_bg())
    out('home_bg', 'screens', home_bg())
    out('shop_bg', 'screens', shop_bg())
    out('map_bg', 'screens', map_bg())
    out('story_bg', 'screens', story_bg())
    out('map_level_locked', 'screens', map_level(False))
    out('map_level_open', 'screens', map_level(True))
    for n in (1, 2, 3):
        out('map_badge_%d' % n, 'screens', map_badge(n))
    out('win_banner', 'screens', banner(True))
    out('gameover_banner', 'screens', banner(False))
    out('status_panel', 'screens', status_panel())
    out('prize_panel', 'screens', prize_panel())
    out('ui_money', 'ui', money())
    out('ui_soul', 'ui', soul())

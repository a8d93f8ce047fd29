"""Arena UI: buttons, panels, bars, gauges, item buttons and popups.

Every piece shares one build: a dark edge, a gold rim, a face lit from the
top and a soft gloss over its upper half. No lettering: labels are drawn by
the engine's font on top.
"""
import math

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, star_points, fmt, smooth_d

EDGE = UI_EDGE


def round_button(s, cx, cy, r, face, rim=GOLD):
    s.circle(cx, cy + r * 0.06, r, fill=EDGE, opacity=0.45)
    s.circle(cx, cy, r, fill=s.linear([(0, lighten(rim, 0.4)), (1, darken(rim, 0.3))]), stroke=EDGE, sw=3)
    s.circle(cx, cy, r * 0.84, fill=s.radial([(0, lighten(face, 0.35)), (0.7, face), (1, darken(face, 0.3))],
                                             cx='50%', cy='30%', r='75%'), stroke=darken(face, 0.45), sw=2)
    s.ellipse(cx, cy - r * 0.4, r * 0.55, r * 0.3, fill='#FFFFFF', opacity=0.28)


def panel(s, x, y, w, h, r, face=UI_PANEL, rim=GOLD, shadow=True, inner=True):
    if shadow:
        s.rect(x + 4, y + 8, w, h, rx=r, fill=EDGE, opacity=0.35)
    s.rect(x, y, w, h, rx=r, fill=s.linear([(0, lighten(rim, 0.35)), (0.5, rim), (1, darken(rim, 0.3))]),
           stroke=EDGE, sw=3.5)
    b = max(5, min(w, h) * 0.06)
    s.rect(x + b, y + b, w - 2 * b, h - 2 * b, rx=max(2, r - b), fill=s.linear([(0, lighten(face, 0.2)), (1, darken(face, 0.2))]),
           stroke=darken(face, 0.4), sw=2)
    if inner:
        s.rect(x + b * 1.8, y + b * 1.8, w - 3.6 * b, h - 3.6 * b, rx=max(2, r - b * 1.8), fill=None,
               stroke=lighten(face, 0.35), sw=1.5, opacity=0.5)
    return b


def gloss(s, x, y, w, h, r):
    s.rect(x, y, w, h * 0.45, rx=r, fill=s.linear([(0, '#FFFFFF', 0.35), (1, '#FFFFFF', 0.05)]))


def plus_minus(sign):
    s = Svg(0.8, 0.8)
    c = s.W / 2
    round_button(s, c, c - 2, c - 5, UI_GREEN if sign > 0 else UI_RED)
    L, T = c * 0.42, c * 0.16
    bars = [(c - L, c - 2 - T, 2 * L, 2 * T)]
    if sign > 0:
        bars.append((c - T, c - 2 - L, 2 * T, 2 * L))
    for x, y, w, h in bars:
        s.rect(x, y, w, h, rx=T * 0.6, fill=EDGE)
    for x, y, w, h in bars:
        s.rect(x + 2.5, y + 2.5, w - 5, h - 5, rx=T * 0.4, fill='#FFFFFF')
    return s


def coin_icon(size=0.6):
    s = Svg(size, size)
    c = s.W / 2
    r = c - 4
    s.circle(c + 2, c + 3, r, fill=GOLD_D, stroke=INK, sw=2.5)
    s.circle(c, c, r, fill=s.radial([(0, GOLD_L), (0.6, GOLD), (1, GOLD_M)], cx='40%', cy='35%', r='70%'),
             stroke=INK, sw=2.5)
    s.circle(c, c, r * 0.72, fill=None, stroke=GOLD_D, sw=2)
    s.poly(star_points(c, c, r * 0.45, r * 0.2), fill=GOLD_M, stroke=GOLD_D, sw=1.5)
    s.ellipse(c - r * 0.35, c - r * 0.45, r * 0.22, r * 0.13, fill='#FFFFFF', opacity=0.7)
    return s


def wallet_panel():
    s = Svg(3.1, 0.8)
    W, H = s.W, s.H
    panel(s, 3, 3, W - 10, H - 14, (H - 14) / 2, face='#0F3563')
    # a recessed field for the number
    s.rect(H * 0.9, H * 0.22, W - H * 1.25, H * 0.44, rx=H * 0.18, fill='#081F3F', opacity=0.6)
    return s


def level_badge():
    s = Svg(0.95, 0.95)
    c = s.W / 2
    pts = star_points(c, c + 3, c - 4, (c - 4) * 0.78, n=12, start=-90)
    s.smooth(pts, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)]), stroke=EDGE, sw=3, tension=0.4)
    s.circle(c, c + 3, c * 0.62, fill=s.radial([(0, '#4F9BE8'), (1, '#173E73')], cx='50%', cy='30%'), stroke=EDGE,
             sw=2.5)
    s.ellipse(c, c - c * 0.22, c * 0.4, c * 0.2, fill='#FFFFFF', opacity=0.25)
    return s


def bar_bg(w, h, icon=None):
    s = Svg(w, h)
    W, H = s.W, s.H
    s.rect(2, 2, W - 4, H - 4, rx=(H - 4) / 2, fill=s.linear([(0, '#081F3F'), (1, '#163C66')]), stroke=GOLD_M, sw=3)
    s.rect(2, 2, W - 4, H - 4, rx=(H - 4) / 2, fill=None, stroke=EDGE, sw=1.2)
    return s


def bar_fill(w, h, top, bottom):
    s = Svg(w, h)
    W, H = s.W, s.H
    s.rect(1, 1, W - 2, H - 2, rx=(H - 2) / 2, fill=s.linear([(0, lighten(top, 0.3)), (0.5, top), (1, bottom)]))
    s.rect(H * 0.3, 3, W - H * 0.6, H * 0.28, rx=H * 0.14, fill='#FFFFFF', opacity=0.45)
    # moving-light ticks
    for k in range(1, int(W // 40)):
        x = k * 40
        s.path('M%s %s l%s %s' % (fmt(x), fmt(H - 2), fmt(H * 0.5), fmt(-(H - 4))), stroke='#FFFFFF', sw=6,
               opacity=0.12)
    return s


def rocket_gauge_bg():
    s = bar_bg(2.0, 0.42)
    return s


def item_button(kind):
    s = Svg(1.0, 1.0)
    c = s.W / 2
    faces = {'killall': '#F5A623', 'shark': '#3E7BE0', 'squid': '#D9488F', 'x2': '#2EA36B', 'x3': '#8E5CD9',
             'bomb': '#E8554E'}
    round_button(s, c, c - 2, c - 5, faces[kind])
    r = c * 0.62
    if kind == 'killall':
        s.poly(star_points(c, c - 2, r, r * 0.4, n=8), fill='#FFFFFF', stroke=EDGE, sw=2.5)
        s.poly([(c + 4, c - r * 0.8), (c - r * 0.3, c + 2), (c + 2, c + 2), (c - 6, c + r * 0.8), (c + r * 0.35, c - 6),
                (c + 1, c - 6)], fill=GOLD, stroke=EDGE, sw=2)
    elif kind in ('shark', 'squid'):
        if kind == 'shark':
            body = 'M%s %s Q%s %s %s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
                fmt(c + r), fmt(c), fmt(c + r * 0.2), fmt(c - r * 0.5), fmt(c - r * 0.5), fmt(c - r * 0.05),
                fmt(c - r * 0.95), fmt(c - r * 0.45), fmt(c - r * 0.75), fmt(c + r * 0.05),
                fmt(c - r * 0.95), fmt(c + r * 0.45), fmt(c - r * 0.5), fmt(c + r * 0.1),
                fmt(c), fmt(c + r * 0.35), fmt(c + r * 0.2), fmt(c + r * 0.35), fmt(c + r), fmt(c))
            s.path(body, fill='#DDE8F4', stroke=EDGE, sw=2.5)
            s.poly([(c - r * 0.1, c - r * 0.25), (c - r * 0.2, c - r * 0.75), (c + r * 0.2, c - r * 0.24)],
                   fill='#DDE8F4', stroke=EDGE, sw=2.5)
            s.circle(c + r * 0.6, c - r * 0.08, 2.5, fill=EDGE)
        else:
            s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (fmt(c + r), fmt(c - r * 0.05), fmt(c + r * 0.2),
                                                         fmt(c - r * 0.45), fmt(c - r * 0.25), fmt(c - r * 0.1),
                                                         fmt(c + r * 0.2), fmt(c + r * 0.35), fmt(c + r),
                                                         fmt(c - r * 0.05)), fill='#FFD6EA', stroke=EDGE, sw=2.5)
            for k in range(4):
                y = c - r * 0.12 + k * r * 0.1
                s.path('M%s %s q%s %s %s %s t%s %s' % (fmt(c - r * 0.2), fmt(y), fmt(-r * 0.2), fmt(r * 0.15),
                                                        fmt(-r * 0.4), 0, fmt(-r * 0.35), 0), stroke=EDGE, sw=5)
                s.path('M%s %s q%s %s %s %s t%s %s' % (fmt(c - r * 0.2), fmt(y), fmt(-r * 0.2), fmt(r * 0.15),
                                                        fmt(-r * 0.4), 0, fmt(-r * 0.35), 0), stroke='#FFD6EA', sw=2.5)
            s.circle(c - r * 0.1, c - r * 0.08, 3, fill=EDGE)
        # crosshair
        s.circle(c, c - 2, r * 1.05, fill=None, stroke='#FFFFFF', sw=3, opacity=0.9)
        for a in range(4):
            ang = math.pi / 2 * a
            s.line(c + r * 0.85 * math.cos(ang), c - 2 + r * 0.85 * math.sin(ang), c + r * 1.25 * math.cos(ang),
                   c - 2 + r * 1.25 * math.sin(ang), stroke='#FFFFFF', sw=3.5)
    elif kind in ('x2', 'x3'):
        n = 2 if kind == 'x2' else 3
        for k in range(n):
            x = c - r * 0.45 + k * r * (0.9 / max(1, n - 1)) if n > 1 else c
            y = c + r * 0.25 - k * r * 0.22
            s.ellipse(x, y + 4, r * 0.42, r * 0.2, fill=GOLD_D, stroke=EDGE, sw=2)
            s.ellipse(x, y, r * 0.42, r * 0.2, fill=s.linear([(0, GOLD_L), (1, GOLD_M)]), stroke=EDGE, sw=2)
        # rising arrows, one per extra multiple
        for k in range(n - 1):
            x = c + r * 0.55 - k * r * 0.42
            y = c - r * 0.2
            s.poly([(x, y - r * 0.65), (x + r * 0.25, y - r * 0.3), (x + r * 0.1, y - r * 0.3), (x + r * 0.1, y),
                    (x - r * 0.1, y), (x - r * 0.1, y - r * 0.3), (x - r * 0.25, y - r * 0.3)], fill='#FFFFFF',
                   stroke=EDGE, sw=2)
    elif kind == 'bomb':
        s.circle(c - 3, c + 4, r * 0.62, fill=s.radial([(0, '#6B7A94'), (0.5, '#2C3547'), (1, '#10141F')],
                                                      cx='35%', cy='30%'), stroke=EDGE, sw=2.5)
        s.path('M%s %s q%s %s %s %s' % (fmt(c + r * 0.2), fmt(c - r * 0.4), fmt(r * 0.2), fmt(-r * 0.4),
                                        fmt(r * 0.5), fmt(-r * 0.35)), stroke='#C9A266', sw=3.5)
        s.poly(star_points(c + r * 0.72, c - r * 0.78, r * 0.3, r * 0.12, n=6), fill=GOLD_L, stroke=ORANGE, sw=1.5)
        s.ellipse(c - r * 0.3, c - r * 0.05, r * 0.15, r * 0.09, rotate=-35, fill='#FFFFFF', opacity=0.6)
    return s


def popup_panel(w=5.2, h=3.0):
    s = Svg(w, h)
    W, H = s.W, s.H
    b = panel(s, 4, 4, W - 12, H - 16, 34, face='#1B5593')
    # a ribbon header strip
    s.rect(W * 0.25, 10, W * 0.5, H * 0.14, rx=H * 0.05, fill=s.linear([(0, '#FF7268'), (1, '#B52A33')]),
           stroke=EDGE, sw=3)
    gloss(s, W * 0.25 + 4, 12, W * 0.5 - 8, H * 0.14, H * 0.05)
    return s


def popup_nogold():
    """An open, empty treasure chest with a moth flying out."""
    s = Svg(1.4, 1.4)
    W = s.W
    c = W / 2
    wood = '#9A6B40'
    # lid (open, behind)
    s.path('M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (fmt(c - 48), fmt(72), fmt(c - 46), fmt(58), fmt(c), fmt(48),
                                                  fmt(c + 46), fmt(58), fmt(c + 48), fmt(72)),
           fill=s.linear([(0, lighten(wood, 0.2)), (1, darken(wood, 0.3))]), stroke=EDGE, sw=3)
    s.path('M%s %s Q%s %s %s %s' % (fmt(c - 46), fmt(58), fmt(c), fmt(48), fmt(c + 46), fmt(58)), stroke=GOLD_M, sw=4)
    # inside, empty and dark
    s.rect(c - 48, 66, 96, 16, fill='#2A1A0E', stroke=EDGE, sw=2.5)
    # box
    s.rect(c - 52, 76, 104, 52, rx=6, fill=s.linear([(0, lighten(wood, 0.1)), (1, darken(wood, 0.35))]), stroke=EDGE,
           sw=3)
    for x in (c - 34, c + 28):
        s.rect(x, 76, 8, 52, fill=GOLD_M, stroke=EDGE, sw=2)
    s.rect(c - 9, 86, 18, 20, rx=3, fill=GOLD, stroke=EDGE, sw=2)
    s.circle(c, 95, 3, fill=EDGE)
    # a coin crossed out above the empty chest
    cx, cy, r = c, 30, 22
    s.circle(cx, cy, r, fill=s.radial([(0, GOLD_L), (0.6, GOLD), (1, GOLD_M)], cx='40%', cy='35%'), stroke=EDGE, sw=2.5)
    s.poly(star_points(cx, cy, r * 0.45, r * 0.2), fill=GOLD_M, stroke=GOLD_D, sw=1.2)
    s.circle(cx, cy, r + 4, fill=None, stroke=EDGE, sw=9)
    s.circle(cx, cy, r + 4, fill=None, stroke=UI_RED, sw=5.5)
    d = (r + 4) * 0.7
    s.line(cx - d, cy - d, cx + d, cy + d, stroke=EDGE, sw=9)
    s.line(cx - d, cy - d, cx + d, cy + d, stroke=UI_RED, sw=5.5)
    return s


def shop_panel():
    s = Svg(7.0, 4.6)
    W, H = s.W, s.H
    panel(s, 4, 40, W - 12, H - 52, 40, face='#1B5593')
    # an awning along the top
    n = 9
    for k in range(n):
        x0 = 30 + k * (W - 60) / n
        x1 = x0 + (W - 60) / n
        col = '#E63946' if k % 2 == 0 else '#FFFFFF'
        s.path('M%s %s L%s %s L%s %s Q%s %s %s %s Z' % (fmt(x0), fmt(8), fmt(x1), fmt(8), fmt(x1), fmt(70),
                                                      fmt((x0 + x1) / 2), fmt(96), fmt(x0), fmt(70)),
               fill=col, stroke=EDGE, sw=3)
    s.rect(24, 2, W - 48, 14, rx=7, fill=GOLD_M, stroke=EDGE, sw=3)
    # six item slots
    for j in range(2):
        for i in range(3):
            x = 70 + i * (W - 140) / 3
            y = 120 + j * 160
            s.rect(x + 8, y, (W - 140) / 3 - 16, 140, rx=18, fill='#0F3563', stroke=lighten('#1B5593', 0.3), sw=2,
                   opacity=0.9)
    return s


def reward_panel():
    s = Svg(5.0, 3.2)
    W, H = s.W, s.H
    cx, cy = W / 2, H * 0.45
    for k in range(16):
        a = 2 * math.pi * k / 16
        s.poly([(cx, cy), (cx + 400 * math.cos(a - 0.09), cy + 400 * math.sin(a - 0.09)),
                (cx + 400 * math.cos(a + 0.09), cy + 400 * math.sin(a + 0.09))], fill='#FFF2A8', opacity=0.18)
    panel(s, 30, 60, W - 60, H - 80, 30, face='#1B5593')
    s.path('M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z' % (fmt(W * 0.12), fmt(20), fmt(W * 0.88), fmt(20),
                                                          fmt(W * 0.84), fmt(50), fmt(W * 0.88), fmt(80),
                                                          fmt(W * 0.12), fmt(80), fmt(W * 0.16), fmt(50)),
           fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_M)]), stroke=EDGE, sw=3)
    for x in (W * 0.2, W * 0.8):
        s.poly(star_points(x, 50, 16, 7), fill='#FFFFFF', stroke=EDGE, sw=2)
    return s


def video_offer():
    s = Svg(4.6, 3.0)
    W, H = s.W, s.H
    panel(s, 4, 4, W - 12, H - 16, 30, face='#1B5593')
    # a screen with a play triangle and a coin stack
    sx, sy, sw_, sh = W * 0.16, H * 0.16, W * 0.44, H * 0.5
    s.rect(sx, sy, sw_, sh, rx=14, fill='#0A2A4F', stroke=EDGE, sw=3)
    s.rect(sx + 8, sy + 8, sw_ - 16, sh - 16, rx=8, fill=s.linear([(0, '#38A8D0'), (1, '#0E5A8A')]))
    cx, cy = sx + sw_ / 2, sy + sh / 2
    s.circle(cx, cy, sh * 0.28, fill='#FFFFFF', stroke=EDGE, sw=3)
    s.poly([(cx - 10, cy - 16), (cx + 18, cy), (cx - 10, cy + 16)], fill=UI_RED, stroke=EDGE, sw=2)
    for k in range(4):
        x, y = W * 0.75, H * 0.58 - k * 16
        s.ellipse(x, y + 4, 34, 13, fill=GOLD_D, stroke=EDGE, sw=2)
        s.ellipse(x, y, 34, 13, fill=s.linear([(0, GOLD_L), (1, GOLD_M)]), stroke=EDGE, sw=2)
    s.poly(star_points(W * 0.84, H * 0.2, 18, 7), fill='#FFFFFF', stroke=EDGE, sw=2)
    return s


def button_wide():
    s = Svg(2.6, 0.8)
    W, H = s.W, s.H
    s.rect(4, 10, W - 8, H - 14, rx=(H - 14) / 2, fill=EDGE, opacity=0.45)
    s.rect(4, 4, W - 8, H - 14, rx=(H - 14) / 2, fill=s.linear([(0, '#7BEA9A'), (0.5, UI_GREEN), (1, '#1F8A45')]),
           stroke=EDGE, sw=3)
    s.rect(16, 9, W - 32, (H - 14) * 0.38, rx=(H - 14) * 0.19, fill='#FFFFFF', opacity=0.35)
    return s


def button_round():
    s = Svg(0.9, 0.9)
    c = s.W / 2
    round_button(s, c, c - 2, c - 5, '#3E7BE0')
    return s


def close():
    s = Svg(0.6, 0.6)
    c = s.W / 2
    round_button(s, c, c - 1, c - 4, UI_RED, rim='#FFFFFF')
    d = c * 0.32
    for (a, b) in (((-d, -d), (d, d)), ((-d, d), (d, -d))):
        s.line(c + a[0], c - 1 + a[1], c + b[0], c - 1 + b[1], stroke=EDGE, sw=9)
        s.line(c + a[0], c - 1 + a[1], c + b[0], c - 1 + b[1], stroke='#FFFFFF', sw=5)
    return s


def home():
    s = Svg(0.9, 0.9)
    c = s.W / 2
    round_button(s, c, c - 2, c - 5, '#3E7BE0')
    r = c * 0.5
    house = [(c, c - r * 1.0), (c + r, c - r * 0.05), (c + r * 0.7, c - r * 0.05), (c + r * 0.7, c + r * 0.8),
             (c - r * 0.7, c + r * 0.8), (c - r * 0.7, c - r * 0.05), (c - r, c - r * 0.05)]
    s.poly(house, fill='#FFFFFF', stroke=EDGE, sw=3)
    s.rect(c - r * 0.22, c + r * 0.25, r * 0.44, r * 0.55, fill='#3E7BE0', stroke=EDGE, sw=2)
    return s


def sound(on):
    s = Svg(0.9, 0.9)
    c = s.W / 2
    round_button(s, c, c - 2, c - 5, '#3E7BE0' if on else '#6C849B')
    r = c * 0.5
    spk = [(c - r * 0.9, c - r * 0.35), (c - r * 0.45, c - r * 0.35), (c + r * 0.05, c - r * 0.85),
           (c + r * 0.05, c + r * 0.75), (c - r * 0.45, c + r * 0.25), (c - r * 0.9, c + r * 0.25)]
    s.poly([(x, y - 2) for x, y in spk], fill='#FFFFFF', stroke=EDGE, sw=2.5)
    if on:
        for k, rr in enumerate((r * 0.45, r * 0.8)):
            d = 'M%s %s A%s %s 0 0 1 %s %s' % (fmt(c + r * 0.25), fmt(c - 2 - rr), fmt(rr), fmt(rr),
                                              fmt(c + r * 0.25), fmt(c - 2 + rr))
            s.path(d, stroke=EDGE, sw=7)
            s.path(d, stroke='#FFFFFF', sw=3.5)
    else:
        x0, y0 = c + r * 0.35, c - 2 - r * 0.35
        for (a, b) in (((0, 0), (r * 0.7, r * 0.7)), ((0, r * 0.7), (r * 0.7, 0))):
            s.line(x0 + a[0], y0 + a[1], x0 + b[0], y0 + b[1], stroke=EDGE, sw=8)
            s.line(x0 + a[0], y0 + a[1], x0 + b[0], y0 + b[1], stroke=UI_RED, sw=4.5)
    return s


def star(filled):
    s = Svg(0.6, 0.6)
    c = s.W / 2
    pts = star_points(c, c + 2, c - 4, (c - 4) * 0.48)
    if filled:
        s.smooth(pts, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_M)]), stroke=EDGE, sw=3, tension=0.15)
        s.smooth(star_points(c, c + 2, (c - 4) * 0.6, (c - 4) * 0.3), fill='#FFFFFF', opacity=0.3, tension=0.15)
    else:
        s.smooth(pts, fill='#0F3563', stroke=EDGE, sw=3, tension=0.15, opacity=0.85)
        s.smooth(star_points(c, c + 2, (c - 4) * 0.78, (c - 4) * 0.37), fill=None, stroke='#6C849B', sw=2,
                 tension=0.15)
    return s


def lock():
    s = Svg(0.6, 0.6)
    c = s.W / 2
    s.path('M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s' % (fmt(c - 12), fmt(30), fmt(c - 12), fmt(22), fmt(12), fmt(12),
                                                      fmt(c + 12), fmt(22), fmt(c + 12), fmt(30)),
           stroke=EDGE, sw=9)
    s.path('M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s' % (fmt(c - 12), fmt(30), fmt(c - 12), fmt(22), fmt(12), fmt(12),
                                                      fmt(c + 12), fmt(22), fmt(c + 12), fmt(30)),
           stroke='#C9D6E3', sw=4.5)
    s.rect(c - 19, 28, 38, 28, rx=6, fill=s.linear([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)]), stroke=EDGE, sw=3)
    s.circle(c, 39, 4.5, fill=EDGE)
    s.rect(c - 2, 40, 4, 9, fill=EDGE)
    return s


def build(out):
    out('ui_plus', 'ui', plus_minus(1))
    out('ui_minus', 'ui', plus_minus(-1))
    out('ui_wallet_panel', 'ui', wallet_panel())
    out('ui_coin_icon', 'ui', coin_icon())
    out('ui_level_badge', 'ui', level_badge())
    out('ui_exp_bar_bg', 'ui', bar_bg(3.0, 0.36))
    out('ui_exp_bar_fill', 'ui', bar_fill(2.9, 0.26, '#5CF2A0', '#1F9A63'))
    out('ui_rocket_gauge_bg', 'ui', rocket_gauge_bg())
    out('ui_rocket_gauge_fill', 'ui', bar_fill(1.86, 0.3, '#FFB347', '#E0452E'))
    for k in ('killall', 'shark', 'squid', 'x2', 'x3', 'bomb'):
        out('ui_item_%s' % k, 'ui', item_button(k))
    out('ui_popup_panel', 'ui', popup_panel())
    out('ui_popup_nogold', 'ui', popup_nogold())
    out('ui_shop_panel', 'ui', shop_panel())
    out('ui_reward_panel', 'ui', reward_panel())
    out('ui_video_offer', 'ui', video_offer())
    out('ui_button_wide', 'ui', button_wide())
    out('ui_button_round', 'ui', button_round())
    out('ui_close', 'ui', close())
    out('ui_home', 'ui', home())
    out('ui_sound_on', 'ui', sound(True))
    out('ui_sound_off', 'ui', sound(False))
    out('ui_star', 'ui', star(True))
    out('ui_star_empty', 'ui', star(False))
    out('ui_lock', 'ui', lock())

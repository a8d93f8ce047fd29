"""The cannon in nine looks (idle and two fire frames), its base, the bullets and the nets.

The cannon points up (+y); its pivot is the centre of the hub, 30% above the
bottom of the sprite, so it turns about the hub on the base.
"""
import math

from palette import *  # noqa: F401,F403
from svglib import Svg, darken, lighten, mix, star_points, circle_poly

# main colour, accent colour, gem colour per cannon level
LOOKS = {
    1: ('#C58B4C', '#8A5A2B', None),
    2: ('#9FB3C8', '#56708C', None),
    3: ('#3FBF7F', '#1E7A4F', None),
    4: ('#2EC4B6', '#167A80', '#FFE066'),
    5: ('#4A86E8', '#1F4E9E', '#FFE066'),
    6: ('#A77BF0', '#5B37A6', '#7FF0FF'),
    7: ('#F0566A', '#9C1F33', '#FFE066'),
    8: ('#FFD23F', '#B8741A', '#E63946'),
    9: ('#FFD23F', '#5B2A9E', '#5CF2FF'),
}
PIVOT = (0.5, 0.3)


def gun_size(level):
    return 0.8 + 0.0625 * (level - 1), 1.2 + 0.0625 * (level - 1)


def metal(s, col, horizontal=True):
    """A cylinder-like sheen: dark edges, a light band left of centre."""
    stops = [(0, darken(col, 0.35)), (0.3, lighten(col, 0.45)), (0.55, col), (1, darken(col, 0.4))]
    if horizontal:
        return s.linear(stops, x1='0%', y1='0%', x2='100%', y2='0%')
    return s.linear(stops)


def barrel(s, cx, top, bottom, w, main, accent, sw):
    s.rect(cx - w / 2, top + w * 0.3, w, bottom - top - w * 0.3, rx=w * 0.2, fill=metal(s, main), stroke=INK, sw=sw)
    # bands along the barrel
    for k in (0.45, 0.7):
        y = top + (bottom - top) * k
        s.rect(cx - w * 0.56, y, w * 1.12, w * 0.22, rx=w * 0.08, fill=metal(s, accent), stroke=INK, sw=sw * 0.6)
    # muzzle
    s.rect(cx - w * 0.66, top, w * 1.32, w * 0.5, rx=w * 0.18, fill=metal(s, accent), stroke=INK, sw=sw)
    s.rect(cx - w * 0.3, top + w * 0.08, w * 0.6, w * 0.16, rx=w * 0.08, fill=darken(accent, 0.6))


def flash(s, cx, cy, r, strong):
    g = s.radial([(0, '#FFFFFF'), (0.35, '#FFF6B0'), (0.7, '#FFB347', 0.8), (1, '#FF7A1A', 0.0)])
    if strong:
        s.poly(star_points(cx, cy, r, r * 0.45, n=8, start=-90), fill=g)
        s.circle(cx, cy, r * 0.4, fill='#FFFFFF', opacity=0.9)
    else:
        s.circle(cx, cy, r * 0.8, fill=g, opacity=0.85)
        s.circle(cx, cy, r * 0.55, fill=None, stroke='#FFF6B0', sw=max(2, r * 0.12), opacity=0.7)


def gun(level, frame):
    w, h = gun_size(level)
    s = Svg(w, h)
    W, H = s.W, s.H
    main, accent, gem = LOOKS[level]
    sw = 2.5 + level * 0.12
    cx, cy = W / 2, H * (1 - PIVOT[1])
    hub_r = W * 0.3
    recoil = {'idle': 0, 'fire_0': 0.06, 'fire_1': 0.03}[frame] * H
    top = H * 0.17 + recoil
    nb = 1 if level <= 3 else (2 if level <= 6 else 3)
    bw = W * (0.28 if nb == 1 else 0.2 if nb == 2 else 0.16)

    # side wings from level 4, bigger from 7
    if level >= 4:
        span = W * (0.46 if level < 7 else 0.5)
        for sgn in (-1, 1):
            pts = [(cx + sgn * hub_r * 0.6, cy - hub_r * 0.5), (cx + sgn * span, cy - hub_r * (1.3 if level >= 7 else 0.9)),
                   (cx + sgn * span * 0.92, cy + hub_r * 0.2), (cx + sgn * hub_r * 0.7, cy + hub_r * 0.6)]
            s.poly(pts, fill=metal(s, accent, horizontal=False), stroke=INK, sw=sw * 0.8)
            if level >= 7:
                s.poly([(cx + sgn * hub_r * 0.9, cy - hub_r * 0.3), (cx + sgn * span * 0.85, cy - hub_r * 1.0),
                        (cx + sgn * span * 0.8, cy - hub_r * 0.3)], fill=lighten(main, 0.2), stroke=INK, sw=sw * 0.5)
    # barrels
    if nb == 1:
        barrel(s, cx, top, cy, bw, main, accent, sw)
    elif nb == 2:
        for dx in (-0.12, 0.12):
            barrel(s, cx + dx * W, top + H * 0.03, cy, bw, main, accent, sw)
    else:
        for dx in (-0.19, 0.19):
            barrel(s, cx + dx * W, top + H * 0.06, cy, bw, main, accent, sw)
        barrel(s, cx, top, cy, bw * 1.15, main, accent, sw)
    # hub
    s.circle(cx, cy, hub_r, fill=s.radial([(0, lighten(main, 0.5)), (0.6, main), (1, darken(main, 0.35))],
                                          cx='40%', cy='35%', r='65%'), stroke=INK, sw=sw)
    s.circle(cx, cy, hub_r * 0.68, fill=None, stroke=darken(accent, 0.1), sw=sw * 0.9)
    for k in range(8 if level >= 5 else 6):
        a = 2 * math.pi * k / (8 if level >= 5 else 6)
        s.circle(cx + hub_r * 0.84 * math.cos(a), cy + hub_r * 0.84 * math.sin(a), hub_r * 0.06, fill=lighten(main, 0.6),
                 stroke=INK, sw=1)
    if gem:
        s.circle(cx, cy, hub_r * 0.36, fill=s.radial([(0, '#FFFFFF'), (0.3, lighten(gem, 0.3)), (1, darken(gem, 0.35))],
                                                     cx='40%', cy='35%', r='60%'), stroke=INK, sw=sw * 0.7)
    else:
        s.circle(cx, cy, hub_r * 0.3, fill=darken(accent, 0.2), stroke=INK, sw=sw * 0.6)
    if level == 9:
        for sgn in (-1, 1):
            gx, gy = cx + sgn * W * 0.38, cy - hub_r * 0.55
            s.poly(star_points(gx, gy, W * 0.06, W * 0.028, n=4), fill=gem, stroke=INK, sw=1.2)
    # top light on the whole cannon
    s.ellipse(cx - hub_r * 0.3, cy - hub_r * 0.45, hub_r * 0.35, hub_r * 0.18, rotate=-25, fill='#FFFFFF',
              opacity=0.4)
    if frame != 'idle':
        fy = top - H * 0.02
        flash(s, cx, max(W * 0.12, fy), W * (0.3 if frame == 'fire_0' else 0.24), frame == 'fire_0')
    return s


def gun_base():
    s = Svg(2.4, 0.9)
    W, H = s.W, s.H
    sw = 3
    cx = W / 2
    # stepped dais: a wide low step and a dome on it
    s.path('M%f %f L%f %f Q%f %f %f %f L%f %f Z' % (8, H, 20, H * 0.55, cx, H * 0.3, W - 20, H * 0.55, W - 8, H),
           fill=s.linear([(0, '#3C5F8A'), (1, '#1A2F52')]), stroke=INK, sw=sw)
    s.path('M%f %f Q%f %f %f %f' % (24, H * 0.62, cx, H * 0.38, W - 24, H * 0.62), stroke=GOLD, sw=4)
    s.path('M%f %f Q%f %f %f %f' % (24, H * 0.62, cx, H * 0.38, W - 24, H * 0.62), stroke=GOLD_L, sw=1.5,
           opacity=0.8)
    dome = 'M%f %f A%f %f 0 0 1 %f %f Z' % (cx - W * 0.22, H, W * 0.22, H * 0.8, cx + W * 0.22, H)
    s.path(dome, fill=s.radial([(0, '#6C97C9'), (0.7, '#2E4F7C'), (1, '#18304F')], cx='50%', cy='30%', r='70%'),
           stroke=INK, sw=sw)
    s.path('M%f %f A%f %f 0 0 1 %f %f' % (cx - W * 0.17, H, W * 0.17, H * 0.6, cx + W * 0.17, H), stroke=GOLD_M, sw=3)
    for k in range(7):
        a = math.pi * (k + 0.5) / 7
        x = cx - math.cos(a) * W * 0.195
        y = H - math.sin(a) * H * 0.7
        s.circle(x, y, 3.2, fill=GOLD_L, stroke=INK, sw=1)
    # side lamps
    for sgn in (-1, 1):
        x = cx + sgn * W * 0.36
        s.circle(x, H * 0.76, 7, fill=s.radial([(0, '#FFFFFF'), (0.4, '#7FF0FF'), (1, '#1C7FB0')]), stroke=INK, sw=2)
    return s


def bullet(level):
    main, accent, gem = LOOKS[level]
    w = 0.22 + 0.015 * (level - 1)
    h = 0.45 + 0.02 * (level - 1)
    s = Svg(w, h)
    W, H = s.W, s.H
    cx = W / 2
    # glow trail below
    s.ellipse(cx, H * 0.78, W * 0.36, H * 0.22, fill=s.radial([(0, '#FFFFFF', 0.9), (0.5, lighten(main, 0.3), 0.6),
                                                             (1, main, 0.0)]))
    # fins
    for sgn in (-1, 1):
        s.poly([(cx + sgn * W * 0.12, H * 0.5), (cx + sgn * W * 0.42, H * 0.72), (cx + sgn * W * 0.4, H * 0.84),
                (cx + sgn * W * 0.12, H * 0.74)], fill=accent, stroke=INK, sw=1.5)
    body = 'M%f %f C%f %f %f %f %f %f L%f %f L%f %f L%f %f C%f %f %f %f %f %f Z' % (
        cx, H * 0.04, cx + W * 0.3, H * 0.14, cx + W * 0.26, H * 0.4, cx + W * 0.22, H * 0.5,
        cx + W * 0.2, H * 0.76, cx - W * 0.2, H * 0.76, cx - W * 0.22, H * 0.5,
        cx - W * 0.26, H * 0.4, cx - W * 0.3, H * 0.14, cx, H * 0.04)
    s.path(body, fill=metal(s, main), stroke=INK, sw=1.8)
    s.rect(cx - W * 0.22, H * 0.5, W * 0.44, H * 0.07, fill=accent, stroke=INK, sw=1)
    if gem:
        s.circle(cx, H * 0.3, W * 0.09, fill=gem, stroke=INK, sw=1)
    s.ellipse(cx - W * 0.08, H * 0.24, W * 0.05, H * 0.1, fill='#FFFFFF', opacity=0.55)
    return s


def net_size(level):
    return round(2 * (0.42 + 0.06 * level) + 0.16, 2)


def net(level):
    main, accent, gem = LOOKS[level]
    d = net_size(level)
    s = Svg(d, d)
    W = s.W
    c = W / 2
    R = W / 2 - 6
    light = lighten(main, 0.55)
    s.circle(c, c, R, fill=s.radial([(0, main, 0.05), (0.75, main, 0.18), (1, main, 0.35)]))
    spokes = 12 + (level // 3) * 2
    rings = 3 + level // 4
    # mesh: rings that sag between spokes, then spokes; each over a dark underlay
    mesh = []
    for i in range(1, rings + 1):
        r = R * i / (rings + 0.4)
        pts = []
        for k in range(spokes * 4):
            a = 2 * math.pi * k / (spokes * 4)
            sag = 1 - 0.05 * abs(math.sin(a * spokes / 2))
            pts.append((c + r * sag * math.cos(a), c + r * sag * math.sin(a)))
        mesh.append(('M' + ' L'.join('%.1f %.1f' % p for p in pts) + 'Z'))
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        mesh.append('M%.1f %.1fL%.1f %.1f' % (c + R * 0.1 * math.cos(a), c + R * 0.1 * math.sin(a),
                                               c + R * math.cos(a), c + R * math.sin(a)))
    for d_ in mesh:
        s.path(d_, stroke=INK, sw=3.2, opacity=0.45)
    for d_ in mesh:
        s.path(d_, stroke=light, sw=1.6, opacity=0.95)
    # rim rope with knots
    s.circle(c, c, R, fill=None, stroke=INK, sw=6)
    s.circle(c, c, R, fill=None, stroke=main, sw=3.6)
    s.circle(c, c, R, fill=None, stroke=lighten(main, 0.6), sw=1.2, opacity=0.8)
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        s.circle(c + R * math.cos(a), c + R * math.sin(a), 3.6, fill=gem or accent, stroke=INK, sw=1.2)
    s.circle(c, c, R * 0.1, fill=accent, stroke=INK, sw=1.2)
    return s


def build(out):
    for level in range(1, 10):
        for frame in ('idle', 'fire_0', 'fire_1'):
            out('gun%d_%s' % (level, frame), 'guns', gun(level, frame), pivot=PIVOT)
        out('bullet%d' % level, 'bullets', bullet(level))
        out('net%d' % level, 'nets', net(level))
    out('gun_base', 'guns', gun_base())

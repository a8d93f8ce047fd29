"""Effects: rocket, explosion, bomb and its blast, the kill-all flash, coins, spark,
the bonus wave, its banner and the scrolling water overlay."""
import math
import random

from palette import *  # noqa: F401,F403
from svglib import Svg, clip_convex, darken, lighten, mix, smooth_d, star_points, fmt


def blob(cx, cy, r, n, wobble, seed, phase=0.0):
    rnd = random.Random(seed)
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n + phase
        rr = r * (1 + wobble * (rnd.random() * 2 - 1))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def rocket():
    s = Svg(0.5, 1.1)
    W, H = s.W, s.H
    cx = W / 2
    flame = s.radial([(0, '#FFFFFF'), (0.35, '#FFE066'), (0.75, '#FF8C42', 0.9), (1, '#E63946', 0.0)],
                     cx='50%', cy='20%', r='80%')
    s.path('M%f %f Q%f %f %f %f Q%f %f %f %f Z' % (cx - W * 0.16, H * 0.8, cx - W * 0.1, H * 0.93, cx, H * 0.99,
                                                 cx + W * 0.1, H * 0.93, cx + W * 0.16, H * 0.8), fill=flame)
    for sgn in (-1, 1):
        s.path('M%f %f L%f %f L%f %f L%f %f Z' % (cx + sgn * W * 0.16, H * 0.55, cx + sgn * W * 0.44, H * 0.78,
                                                 cx + sgn * W * 0.42, H * 0.86, cx + sgn * W * 0.16, H * 0.78),
               fill=s.linear([(0, lighten(RED, 0.2)), (1, darken(RED, 0.25))]), stroke=INK, sw=2.5)
    body = 'M%f %f C%f %f %f %f %f %f L%f %f L%f %f L%f %f C%f %f %f %f %f %f Z' % (
        cx, H * 0.03, cx + W * 0.34, H * 0.16, cx + W * 0.24, H * 0.4, cx + W * 0.22, H * 0.55,
        cx + W * 0.18, H * 0.82, cx - W * 0.18, H * 0.82, cx - W * 0.22, H * 0.55,
        cx - W * 0.24, H * 0.4, cx - W * 0.34, H * 0.16, cx, H * 0.03)
    s.path(body, fill=s.linear([(0, '#C9D6E3'), (0.35, '#FFFFFF'), (0.6, '#E8EEF5'), (1, '#8FA3B8')],
                               x1='0%', y1='0%', x2='100%', y2='0%'), stroke=INK, sw=2.5)
    # red nose cone
    s.path('M%f %f C%f %f %f %f %f %f Q%f %f %f %f C%f %f %f %f %f %f Z' % (
        cx, H * 0.03, cx + W * 0.2, H * 0.1, cx + W * 0.27, H * 0.18, cx + W * 0.28, H * 0.25,
        cx, H * 0.28, cx - W * 0.28, H * 0.25, cx - W * 0.27, H * 0.18, cx - W * 0.2, H * 0.1, cx, H * 0.03),
           fill=s.linear([(0, lighten(RED, 0.3)), (1, darken(RED, 0.2))]), stroke=INK, sw=2.2)
    s.circle(cx, H * 0.42, W * 0.12, fill=s.radial([(0, '#BFF4FF'), (1, '#1C7FB0')], cx='35%', cy='35%'),
             stroke=INK, sw=2.2)
    s.circle(cx, H * 0.42, W * 0.12, fill=None, stroke=GOLD_M, sw=1.2)
    s.rect(cx - W * 0.2, H * 0.62, W * 0.4, H * 0.05, fill=RED, stroke=INK, sw=1.5)
    s.path('M%f %f L%f %f' % (cx, H * 0.72, cx, H * 0.82), stroke=INK, sw=2.5)
    s.ellipse(cx - W * 0.1, H * 0.3, W * 0.04, H * 0.08, fill='#FFFFFF', opacity=0.7)
    return s


def burst(size, frame, scheme, seed):
    """Blast frames 0..3: flash, fireball, ring with smoke, fading smoke."""
    s = Svg(size, size)
    W = s.W
    c = W / 2
    R = W / 2
    hot, mid, edge, smoke = scheme
    if frame == 0:
        g = s.radial([(0, '#FFFFFF'), (0.3, '#FFFFFF'), (0.6, hot, 0.9), (1, mid, 0.0)])
        s.poly(star_points(c, c, R * 0.62, R * 0.22, n=10, start=-90), fill=g)
        s.circle(c, c, R * 0.3, fill=s.radial([(0, '#FFFFFF'), (0.6, '#FFFFFF', 0.9), (1, hot, 0.0)]))
    elif frame == 1:
        s.smooth(blob(c, c, R * 0.86, 14, 0.12, seed), fill=s.radial([(0, hot), (0.55, mid), (0.85, edge, 0.9),
                                                                    (1, edge, 0.0)]))
        s.smooth(blob(c, c, R * 0.55, 11, 0.15, seed + 1), fill=s.radial([(0, '#FFFFFF'), (0.5, '#FFFFFF', 0.9),
                                                                        (1, hot, 0.0)]))
        rnd = random.Random(seed + 2)
        for k in range(14):
            a = rnd.random() * 2 * math.pi
            d = R * (0.6 + rnd.random() * 0.3)
            s.circle(c + d * math.cos(a), c + d * math.sin(a), R * (0.02 + rnd.random() * 0.025), fill=hot,
                     stroke=darken(edge, 0.3), sw=1.5)
    elif frame == 2:
        s.circle(c, c, R * 0.9, fill=None, stroke=hot, sw=R * 0.08, opacity=0.8)
        s.circle(c, c, R * 0.9, fill=None, stroke='#FFFFFF', sw=R * 0.025, opacity=0.8)
        rnd = random.Random(seed + 3)
        for k in range(9):
            a = 2 * math.pi * k / 9 + rnd.random() * 0.4
            d = R * 0.42
            s.smooth(blob(c + d * math.cos(a), c + d * math.sin(a), R * 0.22, 8, 0.2, seed + k),
                     fill=s.radial([(0, lighten(smoke, 0.3), 0.95), (1, smoke, 0.5)]))
        s.circle(c, c, R * 0.35, fill=s.radial([(0, '#FFFFFF', 0.9), (0.5, hot, 0.7), (1, mid, 0.0)]))
    else:
        rnd = random.Random(seed + 4)
        for k in range(10):
            a = 2 * math.pi * k / 10 + rnd.random() * 0.5
            d = R * (0.55 + rnd.random() * 0.15)
            s.smooth(blob(c + d * math.cos(a), c + d * math.sin(a), R * 0.17, 8, 0.25, seed + 10 + k),
                     fill=s.radial([(0, lighten(smoke, 0.4), 0.6), (1, smoke, 0.1)]))
        s.circle(c, c, R * 0.97, fill=None, stroke=hot, sw=R * 0.025, opacity=0.35)
    return s


FIRE = ('#FFE066', '#FF8C42', '#E63946', '#7A6A78')
MAGIC = ('#FFC8F0', '#D96BFF', '#6A3FD9', '#8C7BB8')


def bomb():
    s = Svg(0.7, 0.8)
    W, H = s.W, s.H
    cx, cy, r = W * 0.47, H * 0.6, W * 0.38
    s.circle(cx, cy, r, fill=s.radial([(0, '#6B7A94'), (0.45, '#2C3547'), (1, '#10141F')], cx='35%', cy='30%',
                                      r='75%'), stroke=INK, sw=3)
    s.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.14, rotate=-35, fill='#FFFFFF', opacity=0.5)
    # cap and fuse
    s.rect(cx + r * 0.1, cy - r * 1.12, r * 0.5, r * 0.3, rx=3, fill='#8FA3B8', stroke=INK, sw=2.5,
           extra='transform="rotate(30 %s %s)"' % (fmt(cx + r * 0.35), fmt(cy - r * 0.97)))
    s.path('M%f %f Q%f %f %f %f' % (cx + r * 0.5, cy - r * 1.1, cx + r * 0.7, cy - r * 1.55, cx + r * 1.0,
                                    cy - r * 1.45), stroke='#C9A266', sw=4)
    sx, sy = cx + r * 1.02, cy - r * 1.47
    s.poly(star_points(sx, sy, W * 0.12, W * 0.04, n=6), fill=s.radial([(0, '#FFFFFF'), (0.5, '#FFE066'),
                                                                      (1, '#FF8C42')]))
    s.circle(sx, sy, W * 0.03, fill='#FFFFFF')
    # red band of the game's bomb item
    return s


def killall(frame):
    s = Svg(10, 10)
    W = s.W
    c = W / 2
    R = W / 2
    if frame == 0:
        s.circle(c, c, R * 0.5, fill=s.radial([(0, '#FFFFFF', 0.95), (0.4, '#FFF2A8', 0.7), (1, '#FFD23F', 0.0)]))
        for k in range(16):
            a = 2 * math.pi * k / 16
            l = R * (0.95 if k % 2 == 0 else 0.7)
            w = 0.05 if k % 2 == 0 else 0.035
            p = [(c + l * math.cos(a), c + l * math.sin(a)), (c + R * 0.15 * math.cos(a + w * 3), c + R * 0.15 * math.sin(a + w * 3)),
                 (c, c), (c + R * 0.15 * math.cos(a - w * 3), c + R * 0.15 * math.sin(a - w * 3))]
            s.poly(p, fill='#FFF6C8', opacity=0.75)
        s.circle(c, c, R * 0.16, fill='#FFFFFF')
    elif frame == 1:
        s.circle(c, c, R * 0.8, fill=s.radial([(0, '#FFFFFF', 0.9), (0.55, '#FFF2A8', 0.55), (0.85, '#FFFFFF', 0.3),
                                                (1, '#FFF2A8', 0.0)]))
        s.circle(c, c, R * 0.7, fill=None, stroke='#FFFFFF', sw=14, opacity=0.8)
        for k in range(24):
            a = 2 * math.pi * k / 24
            s.line(c + R * 0.76 * math.cos(a), c + R * 0.76 * math.sin(a), c + R * 0.92 * math.cos(a),
                   c + R * 0.92 * math.sin(a), stroke='#FFF2A8', sw=6, opacity=0.8)
    elif frame == 2:
        s.circle(c, c, R * 0.9, fill=s.radial([(0, '#FFFFFF', 0.0), (0.75, '#8FE3F0', 0.1), (0.92, '#FFFFFF', 0.55),
                                                (1, '#5CF2FF', 0.0)]))
        s.circle(c, c, R * 0.86, fill=None, stroke='#E8FBFF', sw=22, opacity=0.7)
        s.circle(c, c, R * 0.86, fill=None, stroke='#FFFFFF', sw=6, opacity=0.9)
        for k in range(12):
            a = 2 * math.pi * (k + 0.5) / 12
            s.poly(star_points(c + R * 0.6 * math.cos(a), c + R * 0.6 * math.sin(a), 26, 8, n=4), fill='#FFF2A8',
                   opacity=0.9)
    else:
        s.circle(c, c, R * 0.97, fill=None, stroke='#E8FBFF', sw=10, opacity=0.4)
        rnd = random.Random(77)
        for k in range(22):
            a = rnd.random() * 2 * math.pi
            d = R * (0.5 + rnd.random() * 0.45)
            s.poly(star_points(c + d * math.cos(a), c + d * math.sin(a), 14 + rnd.random() * 14, 5, n=4),
                   fill='#FFF2A8', opacity=0.5 + rnd.random() * 0.4)
    return s


def coin_face(s, cx, cy, r, sx):
    """A gold coin turned so that its face is sx (0..1) of its width; edge thickness on the right."""
    th = r * 0.16 * (1 - sx) + 1.5
    rx = max(r * sx, 0.1)
    edge = s.linear([(0, GOLD_D), (0.5, GOLD_M), (1, '#8A5210')], x1='0%', y1='0%', x2='100%', y2='0%')
    if sx < 0.08:
        s.rect(cx - th, cy - r, th * 2, 2 * r, rx=th * 0.8, fill=edge, stroke=INK, sw=2)
        s.line(cx, cy - r * 0.85, cx, cy + r * 0.85, stroke=GOLD_L, sw=1.2, opacity=0.8)
        return
    s.ellipse(cx + th, cy, rx, r, fill=edge, stroke=INK, sw=2)
    s.rect(cx, cy - r, th, 2 * r, fill=edge)
    s.ellipse(cx, cy, rx, r, fill=s.radial([(0, GOLD_L), (0.55, GOLD), (1, GOLD_M)], cx='40%', cy='35%', r='70%'),
              stroke=INK, sw=2)
    s.ellipse(cx, cy, rx * 0.74, r * 0.74, fill=None, stroke=GOLD_D, sw=1.6, opacity=0.9)
    star = [(cx + (x - cx) * sx, y) for x, y in star_points(cx, cy, r * 0.45, r * 0.2, n=5)]
    s.poly(star, fill=GOLD_M, stroke=GOLD_D, sw=1.2)
    s.ellipse(cx - rx * 0.35, cy - r * 0.45, rx * 0.22, r * 0.14, fill='#FFFFFF', opacity=0.7)


def coin(frame):
    s = Svg(0.4, 0.4)
    sx = abs(math.cos(math.radians(30 * frame)))
    coin_face(s, s.W / 2 - 2, s.H / 2, s.H / 2 - 3, sx)
    return s


def coin_burst():
    s = Svg(0.9, 0.7)
    for (x, y, r, sx) in ((30, 44, 17, 0.8), (62, 48, 17, 1.0), (46, 30, 17, 0.55), (22, 20, 12, 0.95),
                          (70, 20, 12, 0.3)):
        coin_face(s, x, y, r, sx)
    for (x, y, r) in ((82, 40, 8), (10, 52, 6), (52, 8, 7)):
        s.poly(star_points(x, y, r, r * 0.3, n=4), fill='#FFFFFF')
    return s


def spark():
    s = Svg(0.2, 0.2)
    c = s.W / 2
    s.circle(c, c, c, fill=s.radial([(0, '#FFFFFF', 0.9), (0.5, '#FFFFFF', 0.35), (1, '#FFFFFF', 0.0)]))
    s.poly(star_points(c, c, c * 0.95, c * 0.18, n=4), fill='#FFFFFF')
    return s


def wave():
    """A tall surge moving left: a foaming scalloped front on the left, water fading out to the right."""
    s = Svg(4.2, 11.0)
    W, H = s.W, s.H
    rnd = random.Random(9)
    edge = []
    y = -20.0
    while y < H + 40:
        r = 34 + rnd.random() * 26
        edge.append((y, r, 95 + 16 * math.sin(y / 140.0) + rnd.random() * 10))
        y += r * 1.25
    body = s.linear([(0, SEA_5, 0.95), (0.3, SEA_4, 0.85), (0.65, SEA_3, 0.45), (1, SEA_3, 0.0)],
                    x1='0%', y1='0%', x2='100%', y2='0%')
    s.rect(95, 0, W - 95, H, fill=body)
    # streaks in the water behind the front
    for j in range(30):
        yy = rnd.random() * H
        x = 170 + rnd.random() * 200
        s.path('M%f %f q%f %f %f %f' % (x, yy, 24, -8, 60 + rnd.random() * 40, -2), stroke='#FFFFFF', sw=3.5,
               opacity=0.2 + rnd.random() * 0.3)
    # back row of foam (light cyan), then the white front row
    for (yy, r, x) in edge:
        s.circle(x + 40, yy + r * 0.5, r * 0.8, fill=lighten(SEA_5, 0.3), opacity=0.9)
    for (yy, r, x) in edge:
        s.circle(x, yy, r, fill=s.radial([(0, '#FFFFFF'), (0.6, '#FFFFFF'), (1, FOAM)], cx='40%', cy='40%'),
                 stroke=SEA_3, sw=4)
    for (yy, r, x) in edge:
        s.circle(x + 4, yy, r - 6, fill='#FFFFFF')
        s.path('M%f %f a%f %f 0 0 0 %f %f' % (x + r * 0.2, yy - r * 0.55, r * 0.6, r * 0.6, r * 0.4, r * 0.9),
               stroke=SEA_5, sw=3, opacity=0.8)
    # spray ahead of the front
    for j in range(60):
        yy = rnd.random() * H
        s.circle(20 + rnd.random() * 50, yy, 3 + rnd.random() * 7, fill='#FFFFFF', opacity=0.5 + rnd.random() * 0.4)
    return s


def effwave():
    """A ribbon banner with a wave crest and stars, shown while the bonus wave runs."""
    s = Svg(6.0, 1.6)
    W, H = s.W, s.H
    # folded ribbon ends
    for sgn in (-1, 1):
        x0 = W / 2 + sgn * W * 0.38
        x1 = W / 2 + sgn * W * 0.49
        s.path('M%f %f L%f %f L%f %f L%f %f L%f %f Z' % (x0, H * 0.42, x1, H * 0.42, x1 - sgn * W * 0.03, H * 0.63,
                                                         x1, H * 0.84, x0, H * 0.84),
               fill=s.linear([(0, '#C7302D'), (1, '#8E1E22')]), stroke=INK, sw=3)
        s.path('M%f %f L%f %f L%f %f Z' % (x0, H * 0.84, x0 + sgn * W * 0.04, H * 0.72, x0 + sgn * W * 0.04, H * 0.84),
               fill='#5E1416')
    main = 'M%f %f Q%f %f %f %f L%f %f Q%f %f %f %f Z' % (W * 0.1, H * 0.3, W / 2, H * 0.1, W * 0.9, H * 0.3,
                                                        W * 0.9, H * 0.76, W / 2, H * 0.56, W * 0.1, H * 0.76)
    s.path(main, fill=s.linear([(0, '#FF7268'), (0.5, '#E63946'), (1, '#A82430')]), stroke=INK, sw=3.5)
    s.path('M%f %f Q%f %f %f %f' % (W * 0.12, H * 0.36, W / 2, H * 0.17, W * 0.88, H * 0.36), stroke=GOLD, sw=4)
    s.path('M%f %f Q%f %f %f %f' % (W * 0.12, H * 0.7, W / 2, H * 0.51, W * 0.88, H * 0.7), stroke=GOLD, sw=4)
    # wave crest badge in the middle
    cx, cy = W / 2, H * 0.42
    s.circle(cx, cy, H * 0.36, fill=s.radial([(0, SEA_5), (0.7, SEA_3), (1, SEA_2)], cx='40%', cy='35%'),
             stroke=INK, sw=3.5)
    s.circle(cx, cy, H * 0.36, fill=None, stroke=GOLD, sw=3)
    r = H * 0.36
    for k, dy in enumerate((-0.3, 0.05, 0.4)):
        yy = cy + dy * r
        d = 'M%f %f q%f %f %f %f t%f %f t%f %f' % (cx - r * 0.7, yy, r * 0.23, -r * 0.25, r * 0.46, 0,
                                                 r * 0.46, 0, r * 0.46, 0)
        s.path(d, stroke=INK, sw=9 - k)
        s.path(d, stroke='#FFFFFF', sw=5 - k * 0.5)
    for (x, y, r) in ((W * 0.2, H * 0.16, 16), (W * 0.8, H * 0.16, 16), (W * 0.3, H * 0.08, 10),
                      (W * 0.7, H * 0.08, 10)):
        s.poly(star_points(x, y, r, r * 0.45, n=5), fill=GOLD, stroke=INK, sw=2)
    return s


def water_overlay():
    """Caustic light cells; the pattern repeats exactly across the left and right edges."""
    s = Svg(19.2, 10.8)
    W, H = s.W, s.H
    rnd = random.Random(2024)
    cols, rows = 14, 8
    sites = []
    for j in range(rows):
        for i in range(cols):
            sites.append(((i + 0.5 + (rnd.random() - 0.5) * 0.7) * W / cols,
                          (j + 0.5 + (rnd.random() - 0.5) * 0.7) * H / rows))
    ext = [(x + ox, y + oy) for x, y in sites for ox in (-W, 0, W) for oy in (-H, 0, H)]
    cells = []
    for (x, y) in sites:
        cell = [(x - 300, y - 300), (x + 300, y - 300), (x + 300, y + 300), (x - 300, y + 300)]
        for (ox, oy) in ext:
            if (ox, oy) == (x, y) or abs(ox - x) > 320 or abs(oy - y) > 320:
                continue
            mx, my = (x + ox) / 2, (y + oy) / 2
            dx, dy = ox - x, oy - y
            # half-plane on the side of (x, y): a big square clipped by a line through (mx, my)
            px, py = -dy, dx
            L = 2000
            nx, ny = dx / math.hypot(dx, dy), dy / math.hypot(dx, dy)
            hp = [(mx + px * L / 100, my + py * L / 100), (mx - px * L / 100, my - py * L / 100),
                  (mx - px * L / 100 - nx * L, my - py * L / 100 - ny * L),
                  (mx + px * L / 100 - nx * L, my + py * L / 100 - ny * L)]
            cell = clip_convex(cell, hp)
        cells.append(((x, y), cell))
    for (x, y), cell in cells:
        shrunk = [(x + (px - x) * 0.86, y + (py - y) * 0.86) for px, py in cell]
        d = smooth_d(shrunk, tension=0.8)
        glow = 0.06 + rnd.random() * 0.07
        for shift in (-W, 0, W):
            minx = min(p[0] for p in shrunk) + shift
            maxx = max(p[0] for p in shrunk) + shift
            if maxx < -20 or minx > W + 20:
                continue
            s.body.append('<g transform="translate(%s 0)">' % fmt(shift))
            s.path(d, stroke='#FFFFFF', sw=10, opacity=glow * 0.4)
            s.path(d, stroke='#E8FBFF', sw=3, opacity=glow)
            s.end()
    return s


def build(out):
    out('rocket', 'fx', rocket())
    for f in range(4):
        out('explosion_%d' % f, 'fx', burst(4.2, f, FIRE, 11))
        out('bomb_blast_%d' % f, 'fx', burst(4.2, f, MAGIC, 23))
        out('killall_%d' % f, 'fx', killall(f))
    out('bomb', 'fx', bomb())
    for f in range(6):
        out('coin_%d' % f, 'fx', coin(f))
    out('coin_burst', 'fx', coin_burst())
    out('spark', 'fx', spark())
    out('wave', 'fx', wave())
    out('effwave', 'fx', effwave())
    out('water_overlay', 'scenes', water_overlay())

"""The twelve fish kinds, facing +x, each with three swim poses and two dying poses.

A fish is drawn in a unit box (u from the tail end 0 to the nose 1, v from the
top 0 to the bottom 1) and every point goes through a pose warp: the rear of
the body bends up or down for the swim frames, the whole fish tilts for the
dying frames. Stripes and patches are clipped to the warped body polygon so
that no clip path is needed.
"""
import math

from palette import *  # noqa: F401,F403
from svglib import Svg, clip_convex, darken, lighten, mix, smooth_poly, poly_d, smooth_d, circle_poly

SIZES = {
    1: (0.60, 0.35), 2: (0.75, 0.45), 3: (0.90, 0.60), 4: (0.90, 0.75),
    5: (0.95, 1.00), 6: (1.25, 0.55), 7: (1.60, 0.70), 8: (1.50, 1.05),
    9: (1.80, 1.20), 10: (2.50, 1.00), 11: (2.90, 1.20), 12: (3.20, 1.40),
}

# swim frames: body bend, fin phase; dying frames: tilt and flash
POSES = {
    'swim_0': dict(bend=1.0, phase=0.0, die=False, flash=False),
    'swim_1': dict(bend=0.0, phase=0.5, die=False, flash=False),
    'swim_2': dict(bend=-1.0, phase=1.0, die=False, flash=False),
    'die_0': dict(bend=1.6, phase=0.2, die=True, flash=False),
    'die_1': dict(bend=-1.6, phase=0.8, die=True, flash=True),
}


class Painter:
    """Maps unit-box points through the pose and keeps colours consistent."""

    def __init__(self, svg, pose, bend_amp=0.07, bend_from=0.62, margin=None):
        self.s = svg
        self.W, self.H = svg.W, svg.H
        self.pose = pose
        self.sw = max(2.0, min(4.2, 1.6 + 0.009 * self.W))
        m = margin if margin is not None else self.sw * 1.2
        self.mx, self.my = m, m
        self.amp = bend_amp * pose['bend']
        self.bend_from = bend_from
        self.tilt = -14 if pose['die'] else 0
        self.shrink = 0.9 if pose['die'] else 1.0

    # geometry
    def pt(self, u, v):
        # bend: the part behind bend_from swings up (bend > 0) or down
        t = max(0.0, (self.bend_from - u) / self.bend_from)
        v = v - self.amp * t * t * 1.0
        x = self.mx + u * (self.W - 2 * self.mx)
        y = self.my + v * (self.H - 2 * self.my)
        if self.pose['die']:
            cx, cy = self.W / 2, self.H / 2
            x, y = cx + (x - cx) * self.shrink, cy + (y - cy) * self.shrink
            a = math.radians(self.tilt)
            dx, dy = x - cx, y - cy
            x, y = cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)
        return (x, y)

    def pts(self, lst):
        out = []
        for p in lst:
            q = self.pt(p[0], p[1])
            out.append((q[0], q[1], p[2]) if len(p) > 2 else q)
        return out

    def scale(self):
        return (self.W - 2 * self.mx) * self.shrink

    # colours
    def c(self, col):
        return mix(col, '#FFFFFF', 0.62) if self.pose['flash'] else col

    def ink(self):
        return mix(INK, '#FFFFFF', 0.35) if self.pose['flash'] else INK

    # drawing helpers
    def grad_v(self, top, mid, bottom):
        return self.s.linear([(0, self.c(top)), (0.5, self.c(mid)), (1, self.c(bottom))])

    def shape(self, pts, fill, stroke=True, sw=None, opacity=None, tension=1.0):
        self.s.smooth(self.pts(pts), fill=fill, stroke=self.ink() if stroke else None,
                      sw=sw or self.sw, opacity=opacity, tension=tension)

    def fin(self, pts, col, rays=0, base=None, tension=1.0):
        """A fin with a light-to-dark gradient and optional rays from its base point."""
        g = self.s.linear([(0, self.c(lighten(col, 0.25))), (1, self.c(darken(col, 0.15)))])
        self.shape(pts, g, tension=tension)
        if rays and base is not None:
            poly = smooth_poly(self.pts(pts), per=8, tension=tension)
            b = self.pt(*base)
            n = len(poly)
            for k in range(1, rays + 1):
                q = poly[int(n * k / (rays + 1)) % n]
                x = b[0] + (q[0] - b[0]) * 0.82
                y = b[1] + (q[1] - b[1]) * 0.82
                self.s.line(b[0], b[1], x, y, stroke=self.c(darken(col, 0.3)), sw=max(1.0, self.sw * 0.4),
                            opacity=0.55)

    def body_poly(self, pts, tension=1.0):
        return smooth_poly(self.pts(pts), per=14, tension=tension)

    def clipped(self, body, region_uv, fill, opacity=None):
        """Fill the part of the body polygon inside a convex region given in unit-box points."""
        region = [self.pt(u, v) for u, v in region_uv]
        poly = clip_convex(body, region)
        if len(poly) >= 3:
            self.s.path(poly_d(poly), fill=fill, opacity=opacity)

    def band(self, body, u, width, fill, slant=0.0, opacity=None):
        r = [(u - width / 2 + slant, -0.2), (u + width / 2 + slant, -0.2),
             (u + width / 2 - slant, 1.2), (u - width / 2 - slant, 1.2)]
        self.clipped(body, r, fill, opacity)

    def outline(self, pts, tension=1.0, sw=None):
        self.s.smooth(self.pts(pts), fill=None, stroke=self.ink(), sw=sw or self.sw, tension=tension)

    def eye(self, u, v, r, iris=None, look=0.25):
        x, y = self.pt(u, v)
        r = r * self.shrink
        if self.pose['die']:
            self.s.circle(x, y, r, fill=self.c('#FFFFFF'), stroke=self.ink(), sw=max(1.2, self.sw * 0.7))
            d = r * 0.55
            w = max(1.4, r * 0.35)
            self.s.line(x - d, y - d, x + d, y + d, stroke=self.ink(), sw=w)
            self.s.line(x - d, y + d, x + d, y - d, stroke=self.ink(), sw=w)
            return
        self.s.circle(x, y, r, fill=self.c('#FFFFFF'), stroke=self.ink(), sw=max(1.2, self.sw * 0.7))
        pr = r * 0.62
        px, py = x + r * look, y
        if iris:
            self.s.circle(px, py, pr, fill=self.c(iris))
            self.s.circle(px, py, pr * 0.6, fill=self.c(INK))
        else:
            self.s.circle(px, py, pr, fill=self.c(INK))
        self.s.circle(px + pr * 0.35, py - pr * 0.4, max(0.8, pr * 0.38), fill='#FFFFFF')

    def highlight(self, cu, cv, ru, rv, opacity=0.35):
        x, y = self.pt(cu, cv)
        rx = ru * (self.W - 2 * self.mx) * self.shrink
        ry = rv * (self.H - 2 * self.my) * self.shrink
        self.s.ellipse(x, y, rx, ry, rotate=self.tilt, fill='#FFFFFF', opacity=opacity)

    def curve(self, pts, col=None, sw=None, opacity=None, closed=False):
        self.s.smooth(self.pts(pts), closed=closed, fill=None, stroke=col or self.ink(),
                      sw=sw or self.sw * 0.7, opacity=opacity)

    def mouth(self, pts, open_=False):
        if self.pose['die'] and open_:
            self.shape(pts + [(pts[0][0] - 0.01, (pts[0][1] + pts[-1][1]) / 2)], fill=self.c('#7A1F2B'),
                       sw=self.sw * 0.6)
        else:
            self.curve(pts, sw=self.sw * 0.6)


def standard_body(p, body_pts, top, mid, bottom, belly=None, belly_from=0.62):
    """Body fill with top light, belly patch; returns the body polygon for clipping."""
    poly = p.body_poly(body_pts)
    p.s.path(poly_d(poly), fill=p.grad_v(top, mid, bottom))
    if belly:
        g = p.s.linear([(0, p.c(belly), 0.0), (0.35, p.c(belly), 0.9), (1, p.c(lighten(belly, 0.3)))])
        p.clipped(poly, [(-0.1, belly_from), (1.2, belly_from - 0.06), (1.2, 1.3), (-0.1, 1.3)], g)
    return poly


# ---------------------------------------------------------------- kinds

def fish1(p):
    """Lime minnow: slim, teal back, lime belly, forked tail."""
    body = [(0.98, 0.52), (0.86, 0.3), (0.6, 0.2), (0.36, 0.3), (0.2, 0.44), (0.2, 0.58),
            (0.36, 0.7), (0.6, 0.78), (0.86, 0.72)]
    ph = p.pose['phase']
    p.fin([(0.24, 0.46), (0.02, 0.08 + 0.06 * ph, 'c'), (0.1, 0.5, 'c'), (0.02, 0.92 - 0.06 * ph, 'c'),
           (0.24, 0.56)], LIME, rays=3, base=(0.2, 0.51))
    p.fin([(0.44, 0.26), (0.56, 0.04, 'c'), (0.66, 0.21)], TEAL)
    p.fin([(0.48, 0.72), (0.54, 0.93, 'c'), (0.62, 0.76)], LIME)
    poly = standard_body(p, body, lighten(TEAL, 0.2), TEAL, darken(TEAL, 0.2), belly=LIME, belly_from=0.55)
    p.clipped(poly, [(0.15, 0.47), (1.0, 0.43), (1.0, 0.51), (0.15, 0.55)], p.c(YELLOW), opacity=0.9)
    p.highlight(0.66, 0.34, 0.16, 0.06)
    p.outline(body)
    p.curve([(0.8, 0.34), (0.77, 0.5), (0.8, 0.66)], opacity=0.6)
    p.eye(0.88, 0.45, p.H * 0.13)
    p.mouth([(0.985, 0.56), (0.94, 0.6)], open_=True)


def fish2(p):
    """Clownfish: orange, three white bands edged in ink, round fins."""
    body = [(0.96, 0.56), (0.86, 0.26), (0.62, 0.14), (0.38, 0.2), (0.22, 0.4), (0.22, 0.62),
            (0.38, 0.8), (0.62, 0.88), (0.86, 0.78)]
    ph = p.pose['phase']
    tail = [(0.26, 0.42), (0.1, 0.14 + 0.05 * ph), (0.02, 0.34), (0.02, 0.66), (0.1, 0.86 - 0.05 * ph), (0.26, 0.62)]
    p.fin(tail, ORANGE, rays=4, base=(0.22, 0.52))
    p.fin([(0.34, 0.22), (0.42, 0.04), (0.56, 0.02), (0.7, 0.16)], ORANGE)
    p.fin([(0.4, 0.8), (0.46, 0.98), (0.58, 0.9), (0.62, 0.86)], ORANGE)
    poly = standard_body(p, body, lighten(ORANGE, 0.3), ORANGE, darken(ORANGE, 0.18))
    for u, w in ((0.76, 0.12), (0.52, 0.13), (0.3, 0.08)):
        p.band(poly, u, w + 0.05, p.c(INK))
        p.band(poly, u, w, p.c('#FFFFFF'))
    p.highlight(0.62, 0.27, 0.16, 0.07, 0.3)
    p.outline(body)
    p.fin([(0.7, 0.6), (0.6, 0.66 + 0.04 * ph), (0.6, 0.76), (0.7, 0.68)], ORANGE)
    p.eye(0.86, 0.44, p.H * 0.12)
    p.mouth([(0.97, 0.6), (0.92, 0.64)], open_=True)


def fish3(p):
    """Blue tang: royal blue oval, dark palette mark, yellow tail."""
    body = [(0.97, 0.52), (0.88, 0.24), (0.66, 0.1), (0.4, 0.14), (0.22, 0.36), (0.2, 0.52),
            (0.24, 0.68), (0.42, 0.88), (0.66, 0.92), (0.88, 0.78)]
    ph = p.pose['phase']
    p.fin([(0.24, 0.42), (0.04, 0.12 + 0.05 * ph, 'c'), (0.1, 0.52), (0.04, 0.9 - 0.05 * ph, 'c'), (0.24, 0.62)],
          YELLOW, rays=4, base=(0.2, 0.52))
    p.fin([(0.3, 0.24), (0.44, 0.04), (0.7, 0.02), (0.84, 0.16)], ROYAL)
    p.fin([(0.3, 0.8), (0.46, 0.99), (0.7, 0.98), (0.8, 0.86)], ROYAL)
    poly = standard_body(p, body, lighten(BLUE, 0.3), BLUE, darken(BLUE, 0.2))
    # the dark "palette" mark: a curved band from the eye to the tail
    mark = [(0.84, 0.3), (0.6, 0.22), (0.36, 0.3), (0.26, 0.5), (0.34, 0.6), (0.42, 0.44), (0.6, 0.36), (0.8, 0.4)]
    p.s.smooth(p.pts(mark), fill=p.c(darken(ROYAL, 0.35)))
    p.s.smooth(p.pts([(0.4, 0.56), (0.34, 0.66), (0.42, 0.74), (0.52, 0.64)]), fill=p.c(darken(ROYAL, 0.35)))
    p.highlight(0.7, 0.22, 0.14, 0.05, 0.3)
    p.outline(body)
    p.fin([(0.66, 0.54), (0.5, 0.6), (0.48, 0.68), (0.66, 0.62)], YELLOW)
    p.eye(0.85, 0.44, p.H * 0.1)
    p.mouth([(0.975, 0.56), (0.93, 0.58)], open_=True)


def fish4(p):
    """Pufferfish: round, sandy yellow with brown spots and spines."""
    ph = p.pose['phase']
    cx, cy, ru, rv = 0.56, 0.52, 0.4, 0.43
    pts = []
    n = 14
    for k in range(n):
        a = 2 * math.pi * k / n
        pts.append((cx + ru * math.cos(a), cy + rv * math.sin(a)))
    p.fin([(0.2, 0.44), (0.03, 0.28 + 0.06 * ph), (0.0, 0.52), (0.03, 0.76 - 0.06 * ph), (0.2, 0.6)], GOLD_M,
          rays=3, base=(0.18, 0.52))
    # spines around the body
    for k in range(18):
        a = 2 * math.pi * (k + 0.5) / 18
        if math.cos(a) < -0.75:
            continue
        b1 = (cx + ru * 0.94 * math.cos(a - 0.12), cy + rv * 0.94 * math.sin(a - 0.12))
        b2 = (cx + ru * 0.94 * math.cos(a + 0.12), cy + rv * 0.94 * math.sin(a + 0.12))
        tip = (cx + ru * 1.12 * math.cos(a), cy + rv * 1.12 * math.sin(a))
        p.s.poly(p.pts([b1, tip, b2]), fill=p.c(SAND_L), stroke=p.ink(), sw=p.sw * 0.6)
    p.fin([(0.5, 0.1), (0.56, 0.0), (0.64, 0.1)], GOLD_M)
    poly = standard_body(p, pts, lighten(GOLD, 0.35), GOLD, GOLD_M, belly='#FFF6D8', belly_from=0.6)
    for (u, v, r) in ((0.42, 0.3, 0.05), (0.58, 0.24, 0.04), (0.34, 0.5, 0.045), (0.5, 0.42, 0.035),
                      (0.66, 0.36, 0.03), (0.28, 0.36, 0.03)):
        x, y = p.pt(u, v)
        p.s.circle(x, y, r * p.scale(), fill=p.c('#9A5B1E'), opacity=0.8)
    p.highlight(0.52, 0.2, 0.16, 0.06, 0.4)
    p.outline(pts)
    p.fin([(0.6, 0.58), (0.5, 0.5 + 0.1 * ph), (0.48, 0.7), (0.58, 0.68)], GOLD_M)
    p.eye(0.8, 0.4, p.H * 0.12, iris='#2EA36B')
    if p.pose['die']:
        p.shape([(0.96, 0.56), (0.9, 0.52), (0.9, 0.64)], fill=p.c('#7A1F2B'), sw=p.sw * 0.6)
    else:
        p.s.ellipse(*p.pt(0.95, 0.58), p.H * 0.035, p.H * 0.045, fill=p.c(CORAL), stroke=p.ink(), sw=p.sw * 0.6)


def fish5(p):
    """Angelfish: a tall yellow disc with ink stripes and long trailing fins."""
    ph = p.pose['phase']
    body = [(0.96, 0.5), (0.84, 0.28), (0.62, 0.2), (0.4, 0.3), (0.3, 0.5), (0.4, 0.7), (0.62, 0.8), (0.84, 0.72)]
    p.fin([(0.7, 0.22), (0.46, 0.04), (0.1 + 0.04 * ph, 0.0, 'c'), (0.36, 0.4)], YELLOW, tension=0.8)
    p.fin([(0.7, 0.78), (0.46, 0.96), (0.1 + 0.04 * ph, 1.0, 'c'), (0.36, 0.6)], YELLOW, tension=0.8)
    p.fin([(0.34, 0.44), (0.12, 0.32 + 0.04 * ph), (0.08, 0.5), (0.12, 0.68 - 0.04 * ph), (0.34, 0.56)], '#6EC6FF',
          rays=3, base=(0.3, 0.5))
    poly = standard_body(p, body, lighten(YELLOW, 0.4), YELLOW, GOLD_M)
    for u, w in ((0.78, 0.06), (0.6, 0.08), (0.42, 0.07)):
        p.band(poly, u, w, p.c(INK), slant=0.02)
    p.highlight(0.66, 0.3, 0.12, 0.05, 0.35)
    p.outline(body)
    p.eye(0.86, 0.44, p.H * 0.07)
    p.mouth([(0.965, 0.53), (0.93, 0.55)], open_=True)


def tentacle(p, base, length, width, phase, droop, col, club=False):
    """A tapering arm from base (unit box) toward -u, waving with the phase."""
    n = 10
    top, bot = [], []
    for k in range(n + 1):
        t = k / n
        u = base[0] - length * t
        v = base[1] + droop * t + 0.06 * math.sin(2 * math.pi * (t * 1.1 + phase)) * t
        w = width * (1 - 0.85 * t)
        if club and t > 0.8:
            w = width * 0.9
        top.append((u, v - w / 2))
        bot.append((u, v + w / 2))
    pts = top + list(reversed(bot))
    p.s.smooth(p.pts(pts), fill=col, stroke=p.ink(), sw=p.sw * 0.55, tension=0.7)


def squid(p, colour, spots, big):
    ph = p.pose['phase']
    squeeze = 0.02 * math.sin(math.pi * ph)
    # arms first (behind the head), then fins, mantle, head
    arm_col = p.c(darken(colour, 0.08))
    arms = [(-0.16, 0.36), (-0.08, 0.4), (0.0, 0.42), (0.06, 0.44), (0.12, 0.46)] if not big else \
        [(-0.14, 0.34), (-0.07, 0.38), (0.0, 0.41), (0.05, 0.43), (0.1, 0.45), (0.15, 0.47)]
    for i, (dv, ln) in enumerate(arms):
        tentacle(p, (0.36, 0.5 + dv * 0.8), ln * 0.7, 0.1, ph + i * 0.17, dv * 0.9, arm_col)
    if big:
        tentacle(p, (0.36, 0.47), 0.34, 0.06, ph + 0.4, -0.3, p.c(colour), club=True)
        tentacle(p, (0.36, 0.55), 0.34, 0.06, ph + 0.9, 0.3, p.c(colour), club=True)
    fin_col = lighten(colour, 0.1)
    p.fin([(0.86, 0.4), (0.93, 0.1 + squeeze * 3), (1.0, 0.48, 'c')], fin_col)
    p.fin([(0.86, 0.6), (0.93, 0.9 - squeeze * 3), (1.0, 0.52, 'c')], fin_col)
    mantle = [(1.0, 0.5, 'c'), (0.86, 0.32 + squeeze), (0.62, 0.26 + squeeze), (0.44, 0.3), (0.4, 0.5),
              (0.44, 0.7), (0.62, 0.74 - squeeze), (0.86, 0.68 - squeeze)]
    poly = standard_body(p, mantle, lighten(colour, 0.35), colour, darken(colour, 0.2))
    for (u, v, r) in spots:
        x, y = p.pt(u, v)
        p.s.circle(x, y, r * p.scale(), fill=p.c(darken(colour, 0.3)), opacity=0.75)
    p.highlight(0.7, 0.36, 0.16, 0.04, 0.4)
    p.outline(mantle)
    head = [(0.46, 0.34), (0.38, 0.33), (0.3, 0.42), (0.3, 0.58), (0.38, 0.67), (0.46, 0.66)]
    p.shape(head, p.grad_v(lighten(colour, 0.3), colour, darken(colour, 0.15)))
    p.eye(0.385, 0.46, p.H * (0.13 if not big else 0.12), iris='#FFD23F' if big else '#5FD3F3', look=-0.15)


def fish6(p):
    """Pink squid."""
    squid(p, PINK, [(0.7, 0.42, 0.018), (0.58, 0.56, 0.014), (0.8, 0.56, 0.012)], big=False)


def fish7(p):
    """Big red squid with spotted mantle and two club tentacles."""
    squid(p, '#E8453C', [(0.72, 0.4, 0.02), (0.6, 0.52, 0.018), (0.82, 0.55, 0.014), (0.52, 0.38, 0.014),
                         (0.66, 0.64, 0.014), (0.9, 0.46, 0.01)], big=True)


def fish8(p):
    """Lionfish: cream body with red stripes, fan fins and long spines."""
    ph = p.pose['phase']
    red = '#C8382E'
    body = [(0.96, 0.52), (0.86, 0.34), (0.64, 0.3), (0.4, 0.36), (0.24, 0.46), (0.24, 0.56),
            (0.4, 0.66), (0.64, 0.7), (0.86, 0.66)]
    # dorsal spines
    for k in range(8):
        u = 0.72 - k * 0.06
        b = (u, 0.34 + 0.02 * abs(k - 3) * 0.3)
        tip = (u - 0.08, 0.02 + 0.02 * k)
        p.s.line(*p.pt(*b), *p.pt(*tip), stroke=p.ink(), sw=p.sw * 1.6)
        p.s.line(*p.pt(*b), *p.pt(*tip), stroke=p.c('#FFF1E0' if k % 2 else red), sw=p.sw * 0.8)
    p.fin([(0.26, 0.46), (0.06, 0.3 + 0.05 * ph), (0.02, 0.52), (0.06, 0.74 - 0.05 * ph), (0.26, 0.56)],
          '#F3B6A0', rays=4, base=(0.24, 0.51))
    # the big fan fins below and behind
    fan = [(0.62, 0.6), (0.46, 0.98, 'c'), (0.34, 0.92), (0.24, 0.84), (0.18, 0.72 + 0.04 * ph, 'c'), (0.5, 0.58)]
    p.fin(fan, '#F08A6E', rays=6, base=(0.6, 0.6))
    poly = standard_body(p, body, '#FFF6EA', '#FBE3CF', '#EBC5A8', belly='#FFFFFF', belly_from=0.6)
    for u in (0.82, 0.7, 0.58, 0.46, 0.35):
        p.band(poly, u, 0.05, p.c(red), slant=0.03)
    p.highlight(0.62, 0.38, 0.14, 0.035, 0.4)
    p.outline(body)
    p.fin([(0.7, 0.56), (0.56, 0.8 - 0.04 * ph, 'c'), (0.44, 0.76), (0.62, 0.58)], red, rays=4, base=(0.7, 0.57))
    p.eye(0.87, 0.46, p.H * 0.07, iris='#E2582C')
    # little tentacles above the eye
    p.curve([(0.86, 0.38), (0.84, 0.26)], col=p.c(red), sw=p.sw * 0.8)
    p.mouth([(0.965, 0.55), (0.92, 0.58)], open_=True)


def fish9(p):
    """Sea turtle: domed green shell with scutes, paddling flippers."""
    ph = p.pose['phase']
    skin = '#9ACD6A'
    swing = (ph - 0.5) * 2  # -1..1
    # far flippers
    p.shape([(0.6, 0.62), (0.5, 0.88 - 0.08 * swing), (0.38, 0.96 - 0.08 * swing), (0.44, 0.8), (0.5, 0.64)],
            p.c(darken(skin, 0.25)))
    p.shape([(0.22, 0.6), (0.08, 0.76), (0.04, 0.7), (0.14, 0.6)], p.c(darken(skin, 0.25)))
    # head and neck
    head = [(0.99, 0.5), (0.96, 0.38), (0.86, 0.34), (0.76, 0.4), (0.72, 0.52), (0.8, 0.6), (0.92, 0.6)]
    p.shape(head, p.grad_v(lighten(skin, 0.3), skin, darken(skin, 0.2)))
    for (u, v) in ((0.88, 0.4), (0.82, 0.48), (0.92, 0.5)):
        x, y = p.pt(u, v)
        p.s.circle(x, y, p.H * 0.025, fill=p.c(darken(skin, 0.3)), opacity=0.6)
    # shell
    shell = [(0.8, 0.52), (0.74, 0.28), (0.54, 0.12), (0.32, 0.16), (0.14, 0.34), (0.1, 0.52), (0.3, 0.62),
             (0.6, 0.64)]
    poly = standard_body(p, shell, '#7CD36B', '#3FA34D', '#257A3A')
    # rim of the shell
    p.clipped(poly, [(0.0, 0.55), (1.0, 0.5), (1.0, 1.0), (0.0, 1.0)], p.c('#E2C76A'))
    scutes = [
        [(0.34, 0.2), (0.46, 0.16), (0.56, 0.26), (0.48, 0.38), (0.36, 0.36)],
        [(0.56, 0.26), (0.66, 0.24), (0.72, 0.38), (0.6, 0.44), (0.48, 0.38)],
        [(0.36, 0.36), (0.48, 0.38), (0.52, 0.5), (0.38, 0.54), (0.28, 0.46)],
        [(0.48, 0.38), (0.6, 0.44), (0.66, 0.52), (0.52, 0.5)],
        [(0.18, 0.36), (0.34, 0.2), (0.36, 0.36), (0.28, 0.46), (0.16, 0.48)],
    ]
    for sc in scutes:
        p.s.poly(p.pts(sc), fill=p.c('#52B85A'), stroke=p.c('#1E6B33'), sw=p.sw * 0.7, opacity=0.9)
    p.highlight(0.46, 0.2, 0.14, 0.05, 0.35)
    p.outline(shell)
    # near flippers
    fl = [(0.66, 0.56), (0.6, 0.8 + 0.12 * swing), (0.44, 0.98 + 0.02 * swing, 'c'), (0.5, 0.8), (0.52, 0.6)]
    p.shape(fl, p.grad_v(lighten(skin, 0.2), skin, darken(skin, 0.2)))
    p.shape([(0.24, 0.56), (0.1, 0.72 - 0.06 * swing), (0.02, 0.66 - 0.06 * swing, 'c'), (0.14, 0.56)],
            p.grad_v(lighten(skin, 0.2), skin, darken(skin, 0.2)))
    p.eye(0.9, 0.44, p.H * 0.06)
    p.mouth([(0.99, 0.52), (0.93, 0.55)], open_=True)


def fish10(p):
    """Sailfish: deep blue with a huge spotted sail, long bill and lunate tail."""
    ph = p.pose['phase']
    body = [(0.86, 0.5, 'c'), (0.76, 0.38), (0.52, 0.34), (0.3, 0.42), (0.16, 0.48), (0.16, 0.54),
            (0.3, 0.6), (0.52, 0.68), (0.76, 0.64)]
    p.fin([(0.18, 0.46), (0.04, 0.1 + 0.05 * ph, 'c'), (0.1, 0.5), (0.04, 0.92 - 0.05 * ph, 'c'), (0.18, 0.56)],
          ROYAL, rays=4, base=(0.16, 0.51))
    sail = [(0.72, 0.38), (0.66, 0.04, 'c'), (0.5, 0.06), (0.36, 0.14), (0.26, 0.3), (0.24, 0.44)]
    p.fin(sail, '#3E7BE0', rays=8, base=(0.48, 0.4))
    for (u, v) in ((0.58, 0.16), (0.46, 0.2), (0.36, 0.28), (0.62, 0.26), (0.5, 0.3)):
        x, y = p.pt(u, v)
        p.s.circle(x, y, p.H * 0.025, fill=p.c(INK), opacity=0.55)
    p.fin([(0.4, 0.64), (0.34, 0.84, 'c'), (0.28, 0.6)], ROYAL)
    # bill
    p.shape([(0.84, 0.46), (1.0, 0.5, 'c'), (0.84, 0.53)], p.c('#2A3F6E'), tension=0.4)
    poly = standard_body(p, body, lighten(ROYAL, 0.25), ROYAL, darken(ROYAL, 0.25), belly='#DDE8F4', belly_from=0.54)
    for u in (0.66, 0.58, 0.5, 0.42, 0.34):
        p.band(poly, u, 0.012, p.c('#7FB4FF'), opacity=0.7)
    p.highlight(0.56, 0.4, 0.14, 0.02, 0.35)
    p.outline(body)
    p.fin([(0.66, 0.56), (0.52, 0.7 + 0.03 * ph, 'c'), (0.6, 0.58)], ROYAL)
    p.eye(0.78, 0.46, p.H * 0.045, iris='#FFD23F')
    p.mouth([(0.85, 0.52), (0.8, 0.54)], open_=True)


def fish11(p):
    """Reef shark: slate blue, white belly, tall dorsal, crescent tail, grin."""
    ph = p.pose['phase']
    slate = '#5B7C99'
    body = [(0.99, 0.5), (0.92, 0.36), (0.74, 0.3), (0.5, 0.32), (0.28, 0.42), (0.16, 0.48), (0.16, 0.54),
            (0.3, 0.6), (0.52, 0.66), (0.76, 0.68), (0.94, 0.6)]
    p.fin([(0.2, 0.48), (0.08, 0.22 + 0.04 * ph), (0.02, 0.02, 'c'), (0.12, 0.5), (0.06, 0.84 - 0.04 * ph, 'c'),
           (0.2, 0.56)], darken(slate, 0.05))
    p.fin([(0.66, 0.31), (0.56, 0.04, 'c'), (0.5, 0.08), (0.44, 0.33)], darken(slate, 0.05), tension=0.7)
    p.fin([(0.34, 0.4), (0.3, 0.28, 'c'), (0.26, 0.43)], darken(slate, 0.05))
    p.fin([(0.36, 0.6), (0.32, 0.72, 'c'), (0.28, 0.58)], darken(slate, 0.05))
    poly = standard_body(p, body, lighten(slate, 0.3), slate, darken(slate, 0.2), belly='#EEF3F8', belly_from=0.54)
    p.highlight(0.62, 0.36, 0.2, 0.025, 0.35)
    p.outline(body)
    for k in range(4):
        u = 0.78 - k * 0.03
        p.curve([(u, 0.42), (u - 0.012, 0.5), (u, 0.56)], sw=p.sw * 0.5, opacity=0.7)
    p.fin([(0.72, 0.58), (0.56, 0.9 + 0.03 * ph, 'c'), (0.6, 0.66)], darken(slate, 0.05), tension=0.7)
    p.eye(0.9, 0.43, p.H * 0.045, look=0.1)
    # grin with teeth
    mouth = [(0.96, 0.58), (0.9, 0.6), (0.84, 0.58)]
    if p.pose['die']:
        p.shape([(0.97, 0.56), (0.9, 0.58), (0.84, 0.57), (0.88, 0.66), (0.95, 0.64)], p.c('#7A1F2B'),
                sw=p.sw * 0.6)
    else:
        p.curve(mouth, sw=p.sw * 0.6)
        for k in range(4):
            u = 0.95 - k * 0.03
            a, b = p.pt(u, 0.588), p.pt(u - 0.012, 0.605)
            c = p.pt(u - 0.022, 0.592)
            p.s.poly([a, b, c], fill='#FFFFFF', stroke=p.ink(), sw=1)


def fish12(p):
    """Whale shark: broad flat head, dark teal with white spots, huge tail."""
    ph = p.pose['phase']
    teal = '#2A6E8C'
    body = [(0.995, 0.5), (0.985, 0.34), (0.86, 0.24), (0.6, 0.22), (0.34, 0.34), (0.18, 0.45), (0.18, 0.55),
            (0.34, 0.66), (0.58, 0.76), (0.84, 0.76), (0.985, 0.66)]
    p.fin([(0.22, 0.47), (0.1, 0.22 + 0.04 * ph), (0.02, 0.02, 'c'), (0.12, 0.5), (0.04, 0.9 - 0.04 * ph, 'c'),
           (0.22, 0.55)], darken(teal, 0.05))
    p.fin([(0.56, 0.25), (0.47, 0.04, 'c'), (0.41, 0.08), (0.36, 0.31)], darken(teal, 0.05), tension=0.7)
    p.fin([(0.3, 0.39), (0.26, 0.28, 'c'), (0.24, 0.43)], darken(teal, 0.05))
    poly = standard_body(p, body, lighten(teal, 0.25), teal, darken(teal, 0.2), belly='#E6F0F4', belly_from=0.6)
    # ridges and the spot pattern
    p.clipped(poly, [(0.2, 0.42), (0.9, 0.33), (0.9, 0.35), (0.2, 0.44)], p.c(lighten(teal, 0.3)), opacity=0.8)
    spots = []
    for i in range(10):
        u = 0.26 + i * 0.065
        for j, v in enumerate((0.3, 0.38, 0.46, 0.54)):
            if i * 3 + j in (2, 5, 26):
                continue
            spots.append((u + (0.035 if j % 2 else 0), v + 0.01 * math.sin(i * 1.7)))
    for (u, v) in spots:
        x, y = p.pt(u, v)
        inside = len(clip_convex(poly, circle_poly(x, y, 2.2, 8))) >= 3
        if inside:
            p.s.circle(x, y, p.H * 0.02, fill=p.c('#FFF6D8'), opacity=0.95)
    for u in (0.42, 0.55, 0.68):
        p.band(poly, u, 0.008, p.c('#F2FAFF'), opacity=0.45)
    p.highlight(0.6, 0.28, 0.22, 0.025, 0.3)
    p.outline(body)
    for k in range(5):
        u = 0.82 - k * 0.025
        p.curve([(u, 0.42), (u - 0.01, 0.52), (u, 0.62)], sw=p.sw * 0.5, opacity=0.6)
    p.fin([(0.7, 0.66), (0.58, 0.97 + 0.02 * ph, 'c'), (0.62, 0.72)], darken(teal, 0.05), tension=0.7)
    p.eye(0.93, 0.42, p.H * 0.035, look=0.1)
    # the wide, flat mouth right across the front of the head
    if p.pose['die']:
        p.shape([(0.997, 0.55), (0.9, 0.57), (0.93, 0.66)], p.c('#7A1F2B'), sw=p.sw * 0.6)
    else:
        p.curve([(0.997, 0.55), (0.95, 0.58), (0.88, 0.575)], sw=p.sw * 0.8)


KINDS = {1: fish1, 2: fish2, 3: fish3, 4: fish4, 5: fish5, 6: fish6, 7: fish7, 8: fish8,
         9: fish9, 10: fish10, 11: fish11, 12: fish12}
BEND = {1: 0.09, 2: 0.07, 3: 0.06, 4: 0.05, 5: 0.05, 6: 0.04, 7: 0.04, 8: 0.05, 9: 0.0, 10: 0.06,
        11: 0.07, 12: 0.06}


def make(kind, pose_name):
    w, h = SIZES[kind]
    s = Svg(w, h)
    p = Painter(s, POSES[pose_name], bend_amp=BEND[kind], bend_from=0.62 if kind not in (6, 7) else 0.4)
    KINDS[kind](p)
    return s


def build(out):
    """out(name, group, svg) for every fish sprite."""
    for k in range(1, 13):
        for pose in POSES:
            out('fish%d_%s' % (k, pose), 'fish', make(k, pose))

"""Small SVG toolkit for the game's sprites.

Everything it writes stays inside what the game's rasteriser draws: paths,
circles, ellipses, rects, strokes, opacity, transforms and linear/radial
gradients with % coordinates, defined in <defs> before use. No text, filters,
clip paths, masks or style sheets.
"""
import math

# ---------------------------------------------------------------- colours


def hex_to_rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(r, g, b):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(c, t):
    return mix(c, '#FFFFFF', t)


def darken(c, t):
    return mix(c, '#000000', t)


def fmt(v):
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


# ---------------------------------------------------------------- geometry


def catmull_bezier(points, closed=True, tension=1.0):
    """Cubic Bezier segments through the points. A point (x, y, 'c') is a corner."""
    n = len(points)
    pts = [(p[0], p[1]) for p in points]
    corner = [len(p) > 2 and p[2] == 'c' for p in points]
    tang = []
    for i in range(n):
        if corner[i] or (not closed and (i == 0 or i == n - 1)):
            if not closed and not corner[i] and n > 1:
                j = 1 if i == 0 else n - 2
                tx, ty = (pts[j][0] - pts[i][0]) * 0.5, (pts[j][1] - pts[i][1]) * 0.5
                if i == n - 1:
                    tx, ty = -tx, -ty
                tang.append((tx * tension, ty * tension))
            else:
                tang.append((0.0, 0.0))
            continue
        a, b = pts[(i - 1) % n], pts[(i + 1) % n]
        tang.append(((b[0] - a[0]) * 0.5 * tension, (b[1] - a[1]) * 0.5 * tension))
    segs = []
    count = n if closed else n - 1
    for i in range(count):
        p0, p3 = pts[i], pts[(i + 1) % n]
        t0, t1 = tang[i], tang[(i + 1) % n]
        p1 = (p0[0] + t0[0] / 3, p0[1] + t0[1] / 3)
        p2 = (p3[0] - t1[0] / 3, p3[1] - t1[1] / 3)
        segs.append((p0, p1, p2, p3))
    return segs


def bezier_d(segs, closed=True):
    if not segs:
        return ''
    out = ['M%s %s' % (fmt(segs[0][0][0]), fmt(segs[0][0][1]))]
    for _, p1, p2, p3 in segs:
        out.append('C%s %s %s %s %s %s' % (fmt(p1[0]), fmt(p1[1]), fmt(p2[0]), fmt(p2[1]), fmt(p3[0]), fmt(p3[1])))
    if closed:
        out.append('Z')
    return ''.join(out)


def smooth_d(points, closed=True, tension=1.0):
    return bezier_d(catmull_bezier(points, closed, tension), closed)


def sample_beziers(segs, per=16):
    out = []
    for p0, p1, p2, p3 in segs:
        for k in range(per):
            t = k / per
            mt = 1 - t
            x = mt ** 3 * p0[0] + 3 * mt * mt * t * p1[0] + 3 * mt * t * t * p2[0] + t ** 3 * p3[0]
            y = mt ** 3 * p0[1] + 3 * mt * mt * t * p1[1] + 3 * mt * t * t * p2[1] + t ** 3 * p3[1]
            out.append((x, y))
    return out


def smooth_poly(points, closed=True, per=16, tension=1.0):
    return sample_beziers(catmull_bezier(points, closed, tension), per)


def poly_d(poly, closed=True):
    if not poly:
        return ''
    s = 'M' + ' L'.join('%s %s' % (fmt(x), fmt(y)) for x, y in poly)
    return s + ('Z' if closed else '')


def clip_convex(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon (either winding)."""
    def area(p):
        return sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p)))
    if area(clip) < 0:
        clip = list(reversed(clip))

    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp = out
        out = []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


def rot(p, ang_deg, c=(0, 0)):
    a = math.radians(ang_deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def circle_poly(cx, cy, r, n=48, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def star_points(cx, cy, r_out, r_in, n=5, start=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(start + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- document


class Svg:
    """One sprite: a viewBox in pixels at 100 px per world unit."""

    def __init__(self, w_units, h_units, ppu=100):
        self.w_units, self.h_units = w_units, h_units
        self.W = w_units * ppu
        self.H = h_units * ppu
        self.defs = []
        self.body = []
        self._ids = set()
        self._n = 0

    # gradients ------------------------------------------------------
    def _id(self, base):
        self._n += 1
        gid = '%s%d' % (base, self._n)
        return gid

    def linear(self, stops, x1='0%', y1='0%', x2='0%', y2='100%', user=None):
        """Linear gradient; stops are (offset 0..1, colour[, opacity]). user=(x1,y1,x2,y2) in user space."""
        gid = self._id('g')
        if user:
            head = '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">' % (
                gid, fmt(user[0]), fmt(user[1]), fmt(user[2]), fmt(user[3]))
        else:
            head = '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">' % (gid, x1, y1, x2, y2)
        self.defs.append(head + self._stops(stops) + '</linearGradient>')
        return 'url(#%s)' % gid

    def radial(self, stops, cx='50%', cy='50%', r='50%', fx=None, fy=None, user=None):
        """Radial gradient; user=(cx, cy, r) in user space."""
        gid = self._id('r')
        if user:
            head = '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">' % (
                gid, fmt(user[0]), fmt(user[1]), fmt(user[2]), fmt(user[0]), fmt(user[1]))
        else:
            head = '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">' % (
                gid, cx, cy, r, fx or cx, fy or cy)
        self.defs.append(head + self._stops(stops) + '</radialGradient>')
        return 'url(#%s)' % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            if op >= 1:
                out.append('<stop offset="%d%%" stop-color="%s"/>' % (round(off * 100), col))
            else:
                out.append('<stop offset="%d%%" stop-color="%s" stop-opacity="%.2f"/>' % (round(off * 100), col, op))
        return ''.join(out)

    # shapes ---------------------------------------------------------
    @staticmethod
    def _paint(fill=None, stroke=None, sw=None, opacity=None, fill_opacity=None, stroke_opacity=None,
               join='round', cap='round', extra=''):
        a = []
        a.append('fill="%s"' % (fill if fill else 'none'))
        if stroke:
            a.append('stroke="%s"' % stroke)
            a.append('stroke-width="%s"' % fmt(sw if sw is not None else 2))
            a.append('stroke-linejoin="%s"' % join)
            a.append('stroke-linecap="%s"' % cap)
            if stroke_opacity is not None:
                a.append('stroke-opacity="%.2f"' % stroke_opacity)
        if opacity is not None:
            a.append('opacity="%.2f"' % opacity)
        if fill_opacity is not None:
            a.append('fill-opacity="%.2f"' % fill_opacity)
        if extra:
            a.append(extra)
        return ' '.join(a)

    def path(self, d, **kw):
        if d:
            self.body.append('<path d="%s" %s/>' % (d, self._paint(**kw)))

    def smooth(self, pts, closed=True, tension=1.0, **kw):
        self.path(smooth_d(pts, closed, tension), **kw)

    def poly(self, pts, closed=True, **kw):
        if len(pts) >= 2:
            self.path(poly_d(pts, closed), **kw)

    def circle(self, cx, cy, r, **kw):
        self.body.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), self._paint(**kw)))

    def ellipse(self, cx, cy, rx, ry, rotate=0, **kw):
        t = ' transform="rotate(%s %s %s)"' % (fmt(rotate), fmt(cx), fmt(cy)) if rotate else ''
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), t, self._paint(**kw)))

    def rect(self, x, y, w, h, rx=0, **kw):
        r = ' rx="%s" ry="%s"' % (fmt(rx), fmt(rx)) if rx else ''
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), r, self._paint(**kw)))

    def line(self, x1, y1, x2, y2, stroke='#000', sw=2, **kw):
        self.path('M%s %sL%s %s' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)), stroke=stroke, sw=sw, **kw)

    def group(self, transform):
        self.body.append('<g transform="%s">' % transform)

    def end(self):
        self.body.append('</g>')

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            fmt(self.W), fmt(self.H), fmt(self.W), fmt(self.H)))
        defs = '<defs>' + ''.join(self.defs) + '</defs>' if self.defs else ''
        return head + '\n' + defs + '\n' + '\n'.join(self.body) + '\n</svg>\n'

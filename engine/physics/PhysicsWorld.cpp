#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

constexpr int kMaxGroup = 32767;  // as it always was: groups are kept to 16 bits
constexpr float kMinHalfExtent = 1e-5f;  // a flat box still has an inside
// Shapes closer than this count as touching (so do shapes that only share an
// edge or a point).
constexpr float kTouch = 10.0f * FLT_EPSILON;

bool alive(const ObjectHandle& h) {
  const GameObject* g = h.get();
  return g && !g->destroyed();
}

// A 2D shape as it stands in the world: a circle (radius r) or a box (half
// extents hx, hy along the axes (c, s) and (-s, c)), both around (x, y), with
// its bounds.
struct Placed {
  float x = 0, y = 0;
  float c = 1, s = 0;
  float r = 0;
  float hx = 0, hy = 0;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool circle = false;
  bool finite = false;  // a shape with a non-finite number in it touches nothing
};

bool boundsMeet(const Placed& a, const Placed& b) {
  return a.minX <= b.maxX + kTouch && b.minX <= a.maxX + kTouch && a.minY <= b.maxY + kTouch &&
         b.minY <= a.maxY + kTouch;
}

// A circle (centre x, y, radius r) against a circle or a box: the distance
// from its centre to the other shape against its radius.
bool circleTouchesCircle(float x, float y, float r, const Placed& b) {
  const float dx = b.x - x, dy = b.y - y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float reach = r + b.r;
  return d <= reach || d - reach < kTouch;
}

bool circleTouchesBox(float x, float y, float r, const Placed& b) {
  // The centre in the box's frame, then the nearest point of the box.
  const float dx = x - b.x, dy = y - b.y;
  const float lx = b.c * dx + b.s * dy, ly = -b.s * dx + b.c * dy;
  const float qx = std::clamp(lx, -b.hx, b.hx), qy = std::clamp(ly, -b.hy, b.hy);
  const float ex = lx - qx, ey = ly - qy;
  const float d = std::sqrt(ex * ex + ey * ey);
  return d <= r || d - r < kTouch;
}

// Separating axes: the two boxes' own edge directions.
bool boxTouchesBox(const Placed& a, const Placed& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float axes[4][2] = {{a.c, a.s}, {-a.s, a.c}, {b.c, b.s}, {-b.s, b.c}};
  for (const auto& n : axes) {
    const float dist = std::fabs(dx * n[0] + dy * n[1]);
    const float ra = a.hx * std::fabs(a.c * n[0] + a.s * n[1]) + a.hy * std::fabs(-a.s * n[0] + a.c * n[1]);
    const float rb = b.hx * std::fabs(b.c * n[0] + b.s * n[1]) + b.hy * std::fabs(-b.s * n[0] + b.c * n[1]);
    if (!(dist - ra - rb < kTouch)) return false;  // also false for NaN
  }
  return true;
}

bool touches(const Placed& a, const Placed& b) {
  if (!a.finite || !b.finite || !boundsMeet(a, b)) return false;
  if (a.circle) return b.circle ? circleTouchesCircle(a.x, a.y, a.r, b) : circleTouchesBox(a.x, a.y, a.r, b);
  if (b.circle) return circleTouchesBox(b.x, b.y, b.r, a);
  return boxTouchesBox(a, b);
}

// Two colliders of the same non-zero group never touch.
bool groupsMeet(int a, int b) { return a == 0 || a != b; }

// A set of pairs of attach ids (open addressing, cleared by what it holds,
// so its memory is kept from step to step).
class PairSet {
public:
  void clear() {
    for (std::size_t i : m_used) m_slots[i].a = 0;
    m_used.clear();
  }
  // Room for n pairs without growing while they are added.
  void reserve(std::size_t n) {
    if (m_slots.size() >= 2 * n + 16) return;
    std::size_t cap = 64;
    while (cap < 2 * n + 16) cap *= 2;
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(cap, Slot{});
    std::vector<std::size_t> used;
    used.swap(m_used);
    for (std::size_t i : used) insert(old[i].a, old[i].b);
  }
  bool contains(std::uint64_t a, std::uint64_t b) const {
    if (m_used.empty()) return false;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
      if (m_slots[i].a == 0) return false;
      if (m_slots[i].a == a && m_slots[i].b == b) return true;
    }
  }
  // The pair must not be in the set yet; reserve() must have made room.
  void insert(std::uint64_t a, std::uint64_t b) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash(a, b) & mask;
    while (m_slots[i].a != 0) i = (i + 1) & mask;
    m_slots[i] = {a, b};
    m_used.push_back(i);
  }
  std::size_t size() const { return m_used.size(); }
  // Starts fetching the line where the pair's search begins.
  void prefetchSlot(std::uint64_t a, std::uint64_t b) const {
    if (!m_slots.empty()) prefetch(&m_slots[hash(a, b) & (m_slots.size() - 1)]);
  }

private:
  struct Slot {
    std::uint64_t a = 0, b = 0;  // attach ids start at 1: a == 0 is a free slot
  };
  static std::size_t hash(std::uint64_t a, std::uint64_t b) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  std::vector<Slot> m_slots;
  std::vector<std::size_t> m_used;
};

}  // namespace

struct PhysicsWorld::Impl {
  struct Entry {
    Collider2D* collider = nullptr;
    CircleCollider2D* circle = nullptr;  // exactly one of circle / box is set
    BoxCollider2D* box = nullptr;
    ObjectHandle object;
    std::uint64_t order = 0;
    std::uint64_t attachId = 0;
    int seenGroup = 0;  // the collider's group as last read
    int group = 0;      // the group in force (0 for an out-of-range one)
    Placed at;
    float angle = 0, cosA = 1, sinA = 0;  // the heading the turn below was computed for
    bool turned = false;
  };
  // One side of a new overlap; checked again before anything is raised.
  struct Side {
    Collider2D* collider;
    ObjectHandle object;
    std::uint64_t attachId;
    std::uint64_t order;
  };
  struct Contact {
    Side a, b;
  };
  // A touching pair found in a step: entry indices, the lower creation order first.
  struct Pair {
    std::uint64_t orderA, orderB;
    std::uint32_t a, b;
  };
  struct Box {
    BoxCollider3D* box;
    ObjectHandle object;
    std::uint64_t order;
    std::uint64_t attachId;
  };
  // A grid member's bounds, stored with the other members of its cell.
  struct CellItem {
    float minX, minY, maxX, maxY;
    std::uint32_t entry;
  };

  std::vector<Entry> entries;
  std::vector<std::uint32_t> holes;  // entries detached since the last step
  std::vector<Box> boxes;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> touching3D;  // attach ids, sorted
  std::uint64_t nextAttachId = 1;
  std::vector<std::pair<int, int>> groupCounts;  // non-zero group, colliders in it

  // The pairs touching after the last step and the ones being found now.
  PairSet touching, found;
  // Scratch kept from step to step.
  std::vector<Pair> pairs, sorted;
  std::vector<std::uint32_t> radixCount;
  std::vector<Contact> batch;
  std::size_t contactRoom = 0;  // contacts the lists above hold without growing
  std::vector<std::uint32_t> loners, others;
  std::vector<std::uint32_t> memberCell;  // per member
  std::vector<CellItem> memberBox;        // per member, its bounds (read twice more below)
  std::vector<std::uint32_t> cellStart;   // per cell, where its members begin in cellItems
  std::vector<CellItem> cellItems;
  float reachX = 0, reachY = 0;           // the widest member's half extents
  double gridX = 0, gridY = 0, gridInv = 1;
  std::int32_t gridW = 0, gridH = 0;

  // ---- shapes ----

  static void place(Entry& e) {
    const Transform& t = e.collider->gameObject().transform();
    const Vec3 p = t.position();
    const float angle = t.eulerZ() * kDeg2Rad;
    const Vec3 sc = t.lossyScale();
    const float sx = std::fabs(sc.x), sy = std::fabs(sc.y);
    Placed& w = e.at;
    if (angle != e.angle || !e.turned) {  // most colliders keep their heading from step to step
      e.angle = angle;
      e.turned = true;
      e.cosA = std::cos(angle);
      e.sinA = std::sin(angle);
    }
    w.c = e.cosA;
    w.s = e.sinA;
    // The offset is scaled with the object, then turned with it.
    const float ox = e.collider->offset.x * sc.x, oy = e.collider->offset.y * sc.y;
    w.x = w.c * ox - w.s * oy + p.x;
    w.y = w.s * ox + w.c * oy + p.y;
    float ex, ey;
    if (e.circle) {
      w.circle = true;
      w.r = std::max(0.0f, e.circle->radius()) * std::max(sx, sy);
      ex = ey = w.r;
    } else {
      w.circle = false;
      const Vec2 size = e.box->size();
      w.hx = std::max(kMinHalfExtent, std::fabs(size.x) * sx * 0.5f);
      w.hy = std::max(kMinHalfExtent, std::fabs(size.y) * sy * 0.5f);
      const float ac = std::fabs(w.c), as = std::fabs(w.s);
      ex = ac * w.hx + as * w.hy;
      ey = as * w.hx + ac * w.hy;
    }
    w.minX = w.x - ex;
    w.maxX = w.x + ex;
    w.minY = w.y - ey;
    w.maxY = w.y + ey;
    w.finite = std::isfinite(w.minX) && std::isfinite(w.maxX) && std::isfinite(w.minY) && std::isfinite(w.maxY) &&
               std::isfinite(w.c) && std::isfinite(w.s);
  }

  static int validGroup(int group) {
    if (group >= 0 && group <= kMaxGroup) return group;
    Log::error("Collider2D group out of range (0.." + std::to_string(kMaxGroup) + "): " + std::to_string(group));
    return 0;
  }

  void countGroup(int group, int delta) {
    if (group == 0) return;
    for (std::size_t i = 0; i < groupCounts.size(); ++i)
      if (groupCounts[i].first == group) {
        groupCounts[i].second += delta;
        if (groupCounts[i].second == 0) {
          groupCounts[i] = groupCounts.back();
          groupCounts.pop_back();
        }
        return;
      }
    groupCounts.push_back({group, delta});
  }

  // Pose, shape and group as the collider and its object are now.
  void sync(Entry& e) {
    if (e.collider->group != e.seenGroup) {
      e.seenGroup = e.collider->group;
      const int g = validGroup(e.seenGroup);
      countGroup(e.group, -1);
      countGroup(g, +1);
      e.group = g;
    }
    place(e);
  }

  void syncAll() {
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i + 2 * kPrefetchAhead < n) prefetch(entries[i + 2 * kPrefetchAhead].collider);
      if (i + kPrefetchAhead < n) prefetch(&entries[i + kPrefetchAhead].collider->gameObject().transform());
      sync(entries[i]);
    }
  }

  // ---- entries ----

  Entry* entryOf(const Collider2D& c) {
    if (c.m_entry == 0 || c.m_entry > entries.size()) return nullptr;
    Entry& e = entries[c.m_entry - 1];
    return e.collider == &c ? &e : nullptr;
  }

  void attach(Collider2D& c) {
    if (entryOf(c)) return;
    Entry e;
    e.collider = &c;
    const ComponentKind kind = c.kind();
    e.circle = kind == componentKind<CircleCollider2D>() ? static_cast<CircleCollider2D*>(&c) : nullptr;
    e.box = kind == componentKind<BoxCollider2D>() ? static_cast<BoxCollider2D*>(&c) : nullptr;
    if (!e.circle && !e.box) return;  // only circles and boxes have shapes
    e.object = c.handle();
    e.order = c.creationOrder();
    e.attachId = nextAttachId++;
    e.seenGroup = c.group;
    e.group = validGroup(c.group);
    countGroup(e.group, +1);
    c.m_entry = entries.size() + 1;
    c.m_attachId = e.attachId;
    entries.push_back(e);
  }

  // Removes an entry; the collider itself is only touched when it still exists.
  // A detached collider leaves a hole (no collider) where its entry was; the
  // holes are filled at the start of the next step. A wave detaches
  // thousands at once: filling them then moves only the entries that stay,
  // rather than one entry (and a write to its collider) per removal.
  void detach(Collider2D& c) {
    if (Entry* e = entryOf(c)) {
      countGroup(e->group, -1);
      *e = Entry{};
      holes.push_back(static_cast<std::uint32_t>(e - entries.data()));
    }
    c.m_entry = 0;
    c.m_attachId = 0;
  }

  // Fills the holes with entries from the end, and drops the entries whose
  // objects went away without a disable callback.
  void purgeDead() {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].collider && !entries[i].object.get()) {
        countGroup(entries[i].group, -1);
        entries[i] = Entry{};
        holes.push_back(static_cast<std::uint32_t>(i));
      }
    for (const std::uint32_t h : holes) {
      while (!entries.empty() && !entries.back().collider) entries.pop_back();
      if (h >= entries.size()) continue;  // it was at the end
      entries[h] = entries.back();
      entries.pop_back();
      entries[h].collider->m_entry = h + 1;
    }
    holes.clear();
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box& b) { return !b.object.get(); }),
                boxes.end());
  }

  // ---- broad phase ----

  // The non-zero group with the most colliders (the fish): its members are
  // never paired among themselves, so they go into a grid that only the
  // others look into.
  int crowdGroup() const {
    int best = 0, count = 0;
    for (const auto& [g, n] : groupCounts)
      if (n > count || (n == count && g < best)) best = g, count = n;
    return count > 1 ? best : 0;
  }

  // The cell column / row of a coordinate, held to the grid (NaN to 0);
  // truncation is floor once the value is known to be positive.
  static std::int32_t cellOf(double v, std::int32_t cells) {
    if (!(v > 0.0)) return 0;
    if (v >= static_cast<double>(cells - 1)) return cells - 1;
    return static_cast<std::int32_t>(v);
  }
  std::int32_t cellX(double x) const { return cellOf((x - gridX) * gridInv, gridW); }
  std::int32_t cellY(double y) const { return cellOf((y - gridY) * gridInv, gridH); }

  // Sorts the entries into the crowd (members, in a grid), crowd members too
  // big for the grid (loners) and everything else (others).
  void buildGrid() {
    memberBox.clear();
    loners.clear();
    others.clear();
    const int crowd = crowdGroup();
    double minX = 0, minY = 0, maxX = 0, maxY = 0, extent = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      if (!e.at.finite) continue;
      const auto idx = static_cast<std::uint32_t>(i);
      if (crowd == 0 || e.group != crowd) {
        others.push_back(idx);
        continue;
      }
      if (memberBox.empty()) minX = e.at.minX, minY = e.at.minY, maxX = e.at.maxX, maxY = e.at.maxY;
      minX = std::min(minX, static_cast<double>(e.at.minX));
      minY = std::min(minY, static_cast<double>(e.at.minY));
      maxX = std::max(maxX, static_cast<double>(e.at.maxX));
      maxY = std::max(maxY, static_cast<double>(e.at.maxY));
      extent += std::max(e.at.maxX - e.at.minX, e.at.maxY - e.at.minY);
      memberBox.push_back({e.at.minX, e.at.minY, e.at.maxX, e.at.maxY, idx});
    }
    gridW = gridH = 0;
    if (memberBox.empty()) return;

    // Cells about the size of an average member, at most about two per member.
    const double n = static_cast<double>(memberBox.size());
    const double w = std::max(maxX - minX, 1e-6), h = std::max(maxY - minY, 1e-6);
    double cell = std::max(extent / n, 1e-6);
    const double maxCells = 2.0 * n + 16.0;
    if ((w / cell) * (h / cell) > maxCells) cell = std::sqrt(w * h / maxCells);
    gridX = minX;
    gridY = minY;
    gridInv = 1.0 / cell;
    gridW = static_cast<std::int32_t>(std::clamp(std::floor(w / cell) + 1.0, 1.0, maxCells));
    gridH = static_cast<std::int32_t>(std::clamp(std::floor(h / cell) + 1.0, 1.0, maxCells));
    while (static_cast<double>(gridW) * gridH > 4.0 * maxCells) {
      // Very long and thin: cells as long as they must be on the long side.
      if (gridW > gridH) gridW = (gridW + 1) / 2; else gridH = (gridH + 1) / 2;
    }
    const double spanX = static_cast<double>(gridW), spanY = static_cast<double>(gridH);
    gridInv = std::min(spanX / w, spanY / h) * (1.0 - 1e-9);
    if (!(gridInv > 0) || !std::isfinite(gridInv)) gridInv = 1.0 / cell;

    const std::size_t cells = static_cast<std::size_t>(gridW) * static_cast<std::size_t>(gridH);
    // Each member sits in the cell of its centre; a query looks as much
    // further as the widest member reaches. Members much wider than a cell
    // would make every query look far, so they are tested on their own.
    const double tooWide = 2.0 / gridInv;
    cellStart.assign(cells + 1, 0);
    memberCell.resize(memberBox.size());
    reachX = reachY = 0;
    std::size_t kept = 0;
    for (std::size_t m = 0; m < memberBox.size(); ++m) {
      const CellItem& p = memberBox[m];
      const float hx = 0.5f * (p.maxX - p.minX), hy = 0.5f * (p.maxY - p.minY);
      if (hx > tooWide || hy > tooWide) {
        loners.push_back(p.entry);
        continue;
      }
      reachX = std::max(reachX, hx);
      reachY = std::max(reachY, hy);
      const std::uint32_t c = static_cast<std::uint32_t>(cellY(0.5 * (static_cast<double>(p.minY) + p.maxY))) *
                                  static_cast<std::uint32_t>(gridW) +
                              static_cast<std::uint32_t>(cellX(0.5 * (static_cast<double>(p.minX) + p.maxX)));
      memberBox[kept] = p;
      memberCell[kept++] = c;
      ++cellStart[c + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) cellStart[c] += cellStart[c - 1];
    cellItems.resize(kept);
    // Filled back to front, so each cell lists its members in member order;
    // the bounds are copied so that a query reads one cell's members in a row.
    for (std::size_t m = kept; m-- > 0;) {
      cellItems[--cellStart[memberCell[m] + 1]] = memberBox[m];
    }
    // cellStart[c + 1] was counted down to the start of cell c.
    for (std::size_t c = 0; c < cells; ++c) cellStart[c] = cellStart[c + 1];
    cellStart[cells] = static_cast<std::uint32_t>(kept);
  }

  void addPair(std::uint32_t i, std::uint32_t j) {
    const Entry& a = entries[i];
    const Entry& b = entries[j];
    if (a.order <= b.order) pairs.push_back({a.order, b.order, i, j});
    else pairs.push_back({b.order, a.order, j, i});
  }

  // Every touching pair allowed by the groups, into pairs.
  void findPairs() {
    pairs.clear();
    buildGrid();
    // The others with the crowd's grid: the cells of every centre that could
    // be near enough.
    for (std::uint32_t o : others) {
      const Entry& e = entries[o];
      if (gridW > 0) {
        // Widened a little more for rounding: a cell too many costs nothing.
        const auto lo = [](double v, double reach) { return v - reach - kTouch - 1e-6 * (std::fabs(v) + reach + 1); };
        const auto hi = [](double v, double reach) { return v + reach + kTouch + 1e-6 * (std::fabs(v) + reach + 1); };
        const std::int32_t x0 = cellX(lo(e.at.minX, reachX)), x1 = cellX(hi(e.at.maxX, reachX));
        const std::int32_t y0 = cellY(lo(e.at.minY, reachY)), y1 = cellY(hi(e.at.maxY, reachY));
        for (std::int32_t y = y0; y <= y1; ++y) {
          const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(gridW);
          for (std::uint32_t k = cellStart[row + x0], end = cellStart[row + x1 + 1]; k < end; ++k) {
            const CellItem& m = cellItems[k];
            // The same test as boundsMeet, on the copy in the cell.
            if (e.at.minX > m.maxX + kTouch || m.minX > e.at.maxX + kTouch || e.at.minY > m.maxY + kTouch ||
                m.minY > e.at.maxY + kTouch)
              continue;
            if (touches(e.at, entries[m.entry].at)) addPair(o, m.entry);
          }
        }
      }
      for (std::uint32_t l : loners)
        if (touches(e.at, entries[l].at)) addPair(o, l);
    }
    // The others among themselves: sweep along x.
    std::sort(others.begin(), others.end(),
              [&](std::uint32_t a, std::uint32_t b) { return entries[a].at.minX < entries[b].at.minX; });
    for (std::size_t i = 0; i < others.size(); ++i) {
      const Entry& a = entries[others[i]];
      for (std::size_t j = i + 1; j < others.size(); ++j) {
        const Entry& b = entries[others[j]];
        if (b.at.minX > a.at.maxX + kTouch) break;
        if (groupsMeet(a.group, b.group) && touches(a.at, b.at)) addPair(others[i], others[j]);
      }
    }
  }

  // ---- dispatch ----

  static std::uint64_t keyOf(const Pair& p) { return p.orderA << 32 | p.orderB; }

  // Sorts the pairs by creation orders. Orders fit in 32 bits in practice:
  // then many pairs (a wave's thousands) are sorted by radix on one 64-bit
  // key, skipping the digits they all share; otherwise by comparison.
  void sortPairs() {
    const std::size_t n = pairs.size();
    bool narrow = n >= 256;
    for (std::size_t i = 0; narrow && i < n; ++i) narrow = ((pairs[i].orderA | pairs[i].orderB) >> 32) == 0;
    if (!narrow) {
      std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
      });
      return;
    }
    constexpr int kBits = 11;
    constexpr std::uint64_t kMask = (1u << kBits) - 1;
    sorted.resize(n);
    std::vector<Pair>* from = &pairs;
    std::vector<Pair>* to = &sorted;
    std::vector<std::uint32_t>& count = radixCount;
    for (int shift = 0; shift < 64; shift += kBits) {
      count.assign(kMask + 1, 0);
      for (const Pair& p : *from) ++count[(keyOf(p) >> shift) & kMask];
      if (count[(keyOf((*from)[0]) >> shift) & kMask] == n) continue;  // a digit they all share
      std::uint32_t sum = 0;
      for (std::uint32_t& c : count) {
        const std::uint32_t here = c;
        c = sum;
        sum += here;
      }
      for (const Pair& p : *from) (*to)[count[(keyOf(p) >> shift) & kMask]++] = p;
      std::swap(from, to);
    }
    if (from != &pairs) pairs.swap(sorted);
  }

  static Side sideOf(const Entry& e) { return {e.collider, e.object, e.attachId, e.order}; }

  // Every contact a step can start involves a collider outside the crowd
  // and, at most, every crowd member: room for as many contacts as there are
  // colliders is made as the colliders come (in powers of two), not in the
  // frame where a wave meets the whole crowd at once (growing there is
  // fresh memory, page faults included).
  void reserveContacts() {
    const std::size_t n = entries.size();
    if (n <= contactRoom) return;
    contactRoom = std::bit_ceil(n);
    // Written once now, so that their memory is the process's before it is needed.
    const auto ready = [&](auto& list) {
      list.resize(contactRoom);
      list.clear();
    };
    ready(pairs);
    ready(sorted);
    ready(batch);
    found.reserve(contactRoom);
    touching.reserve(contactRoom);
  }

  // Finds the touching pairs, keeps them for the next step and raises the
  // ones that were not touching after the last step.
  void step2D() {
    reserveContacts();
    findPairs();
    found.clear();
    found.reserve(pairs.size());
    std::size_t fresh = 0;
    const auto ids = [&](const Pair& p) {
      const std::uint64_t ia = entries[p.a].attachId, ib = entries[p.b].attachId;
      return std::pair{std::min(ia, ib), std::max(ia, ib)};
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i + kPrefetchAhead < pairs.size()) {
        // Thousands of pairs land all over both tables: their slots are asked for ahead.
        const auto [a, b] = ids(pairs[i + kPrefetchAhead]);
        found.prefetchSlot(a, b);
        touching.prefetchSlot(a, b);
      }
      const Pair& p = pairs[i];
      const auto [lo, hi] = ids(p);
      found.insert(lo, hi);
      if (!touching.contains(lo, hi)) pairs[fresh++] = p;
    }
    std::swap(touching, found);
    pairs.resize(fresh);
    sortPairs();
    // Copies: handlers may enable, disable or destroy colliders.
    std::vector<Contact> todo;
    todo.swap(batch);
    todo.clear();
    for (const Pair& p : pairs) todo.push_back({sideOf(entries[p.a]), sideOf(entries[p.b])});
    // The handlers read both objects and their components: the objects are
    // asked for further ahead, their components once the objects are in.
    for (std::size_t i = 0; i < todo.size(); ++i) {
      if (i + 4 * kPrefetchAhead < todo.size()) {
        prefetchSide(todo[i + 4 * kPrefetchAhead].a, false);
        prefetchSide(todo[i + 4 * kPrefetchAhead].b, false);
      }
      if (i + kPrefetchAhead < todo.size()) {
        prefetchSide(todo[i + kPrefetchAhead].a, true);
        prefetchSide(todo[i + kPrefetchAhead].b, true);
      }
      raise2D(todo[i].a, todo[i].b);
      raise2D(todo[i].b, todo[i].a);
    }
    todo.swap(batch);
  }

  static void prefetchSide(const Side& s, bool components) {
    if (const GameObject* g = s.object.get()) g->prefetchForWalk(components);
  }

  static bool live(const Side& s) {
    return alive(s.object) && s.collider->m_attachId == s.attachId && s.collider->isActiveAndEnabled();
  }

  static void raise2D(const Side& self, const Side& other) {
    // Most objects (every fish) have no handler: nothing to check or call.
    if (!self.object.get() || !self.object->handlesTriggerEnter2D()) return;
    if (!live(self) || !live(other)) return;
    bool first = true;  // checked just above
    self.object->forEachEnabled([&](Component& comp) {
      if (!comp.handlesTriggerEnter2D()) return;
      // A handler may disable either collider or deactivate either object.
      if (!first && (!live(self) || !live(other))) return;
      first = false;
      guarded("onTriggerEnter2D", [&] { comp.onTriggerEnter2D(*other.collider); });
    });
  }

  static bool liveBox(const Box& b) {
    return alive(b.object) && b.box->m_attachId == b.attachId && b.box->isActiveAndEnabled();
  }

  void step3D() {
    struct Placed {
      const Box* box;
      Vec3 lo, hi;
    };
    std::vector<Placed> placed;
    placed.reserve(boxes.size());
    for (const Box& b : boxes) {
      if (!liveBox(b)) continue;
      Placed p{&b, {}, {}};
      b.box->bounds(p.lo, p.hi);
      placed.push_back(p);
    }
    // Sweep along x: only boxes whose x ranges meet are compared.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.lo.x < b.lo.x; });
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<const Box*, const Box*>> fresh;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Placed& a = placed[i];
      for (std::size_t j = i + 1; j < placed.size() && placed[j].lo.x <= a.hi.x; ++j) {
        const Placed& b = placed[j];
        if (a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z || b.lo.z > a.hi.z) continue;
        const Box* first = a.box->order <= b.box->order ? a.box : b.box;
        const Box* second = first == a.box ? b.box : a.box;
        auto key = std::make_pair(first->attachId, second->attachId);
        now.push_back(key);
        if (!std::binary_search(touching3D.begin(), touching3D.end(), key)) fresh.push_back({first, second});
      }
    }
    std::sort(now.begin(), now.end());
    touching3D = std::move(now);

    // Copies: handlers may enable boxes, which grows the box list.
    std::vector<std::pair<Box, Box>> batch;
    for (const auto& [a, b] : fresh) batch.push_back({*a, *b});
    std::sort(batch.begin(), batch.end(), [](const auto& x, const auto& y) {
      return x.first.order != y.first.order ? x.first.order < y.first.order : x.second.order < y.second.order;
    });
    for (const auto& [a, b] : batch) {
      raise3D(a, b);
      raise3D(b, a);
    }
  }

  static void raise3D(const Box& self, const Box& other) {
    if (!liveBox(self) || !liveBox(other)) return;
    self.object->forEachEnabled([&](Component& comp) {
      if (!liveBox(self) || !liveBox(other)) return;
      guarded("onTriggerEnter3D", [&] { comp.onTriggerEnter3D(*other.box); });
    });
  }

};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onAttach(Engine& e) {
  e.components().listen<CircleCollider2D>(*this);
  e.components().listen<BoxCollider2D>(*this);
  e.components().listen<BoxCollider3D>(*this);
}

// Only the three kinds listened to in onAttach are announced: the exact type
// tells them apart without a failing dynamic_cast.
void PhysicsWorld::onComponentEnabled(Component& c) {
  const ComponentKind k = c.kind();
  if (k == componentKind<BoxCollider3D>()) add3D(static_cast<BoxCollider3D&>(c));
  else if (k == componentKind<BoxCollider2D>()) m_impl->attach(static_cast<BoxCollider2D&>(c));
  else if (k == componentKind<CircleCollider2D>()) m_impl->attach(static_cast<CircleCollider2D&>(c));
}

void PhysicsWorld::onComponentDisabled(Component& c) {
  const ComponentKind k = c.kind();
  if (k == componentKind<BoxCollider3D>()) remove3D(static_cast<BoxCollider3D&>(c));
  else if (k == componentKind<BoxCollider2D>()) m_impl->detach(static_cast<BoxCollider2D&>(c));
  else if (k == componentKind<CircleCollider2D>()) m_impl->detach(static_cast<CircleCollider2D&>(c));
}

void PhysicsWorld::onPhysics(Engine&) {
  Impl& m = *m_impl;
  m.purgeDead();
  m.syncAll();
  m.step2D();
  m.step3D();
}

void PhysicsWorld::onSceneUnloaded(Engine&) {
  // The scene's colliders left the world as their objects were destroyed;
  // what remains belongs to objects kept across the load.
  m_impl->purgeDead();
  auto& t = m_impl->touching3D;
  t.erase(std::remove_if(t.begin(), t.end(),
                         [&](const auto& pair) {
                           auto known = [&](std::uint64_t id) {
                             for (const auto& b : m_impl->boxes)
                               if (b.attachId == id) return true;
                             return false;
                           };
                           return !known(pair.first) || !known(pair.second);
                         }),
          t.end());
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 point, float radius) {
  std::vector<Collider2D*> out;
  if (!(radius >= 0.0f)) return out;
  Impl& m = *m_impl;
  m.purgeDead();
  m.syncAll();  // the query sees the transforms as they are now

  Placed probe;
  probe.circle = true;
  probe.x = point.x;
  probe.y = point.y;
  probe.r = radius;
  probe.minX = point.x - radius;
  probe.maxX = point.x + radius;
  probe.minY = point.y - radius;
  probe.maxY = point.y + radius;
  probe.finite = std::isfinite(point.x) && std::isfinite(point.y);
  std::vector<const Impl::Entry*> hits;
  for (const Impl::Entry& e : m.entries)
    if (touches(probe, e.at)) hits.push_back(&e);
  std::sort(hits.begin(), hits.end(), [](const Impl::Entry* a, const Impl::Entry* b) { return a->order < b->order; });
  out.reserve(hits.size());
  for (const Impl::Entry* e : hits) out.push_back(e->collider);
  return out;
}

BoxCollider3D* PhysicsWorld::touchTarget(Vec2 worldXY) const {
  BoxCollider3D* best = nullptr;
  float bestZ = 0;
  std::uint64_t bestOrder = 0;
  for (const Impl::Box& b : m_impl->boxes) {
    if (!Impl::liveBox(b) || !b.box->hitByRay(worldXY)) continue;
    Vec3 lo, hi;
    b.box->bounds(lo, hi);
    // The viewer looks along +z: the box whose front face is lowest is hit first.
    if (!best || lo.z < bestZ || (lo.z == bestZ && b.order < bestOrder)) {
      best = b.box;
      bestZ = lo.z;
      bestOrder = b.order;
    }
  }
  return best;
}

void PhysicsWorld::add3D(BoxCollider3D& b) {
  for (const Impl::Box& x : m_impl->boxes)
    if (x.box == &b) return;
  b.m_attachId = m_impl->nextAttachId++;
  m_impl->boxes.push_back({&b, b.handle(), b.creationOrder(), b.m_attachId});
}

void PhysicsWorld::remove3D(BoxCollider3D& b) {
  auto& v = m_impl->boxes;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Impl::Box& x) { return x.box == &b; }), v.end());
  b.m_attachId = 0;
}

std::size_t PhysicsWorld::colliderCount() const { return m_impl->entries.size() - m_impl->holes.size(); }

std::size_t PhysicsWorld::boxCount() const { return m_impl->boxes.size(); }

}  // namespace eng

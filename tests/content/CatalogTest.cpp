// The sprite catalogue: every name the game draws exists, and every file is
// an SVG that the game's rasteriser draws as intended.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace {

// Checks the sprite catalogue and the picture files behind it. The fixture loads catalog.json once
// for the whole suite, and each test first asserts that this load worked, then only reads the
// shared catalogue. The tests look up the names built by requiredNames, parse every entry's SVG
// with the small reader below and check its structure, compare sizes and pivots across animation
// frames and scenes, and finally rasterise every file through SDL_image and count its visible
// pixels.
const std::string kAssets = REEF_ASSET_DIR;

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened yields an empty
// string, not an error, so the caller has to test for that.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds the numbered names by loop and adds the single ones from lists. A new sprite has to be
// added here before its absence from the catalogue makes a test fail.
std::vector<std::string> requiredNames() {
  std::vector<std::string> n;
  auto add = [&n](const std::string& s) { n.push_back(s); };
  // Twelve fish with five poses each give 60 names, from fish1_swim_0 to fish12_die_1.
  for (int k = 1; k <= 12; ++k) {
    const std::string f = "fish" + std::to_string(k);
    for (const char* pose : {"_swim_0", "_swim_1", "_swim_2", "_die_0", "_die_1"}) add(f + pose);
  }
  for (int l = 1; l <= 9; ++l) {
    const std::string g = "gun" + std::to_string(l);
    add(g + "_idle");
    add(g + "_fire_0");
    add(g + "_fire_1");
    add("bullet" + std::to_string(l));
    add("net" + std::to_string(l));
  }
  for (int f = 0; f < 4; ++f) {
    add("explosion_" + std::to_string(f));
    add("bomb_blast_" + std::to_string(f));
    add("killall_" + std::to_string(f));
  }
  for (int f = 0; f < 6; ++f) add("coin_" + std::to_string(f));
  for (int c = 1; c <= 22; ++c) add("char_" + std::to_string(c));
  // hero_ counts from 0 and char_ from 1, so the 22 names of each run from hero_0 to hero_21 and
  // from char_1 to char_22.
  for (int c = 0; c < 22; ++c) add("hero_" + std::to_string(c));
  for (int b = 1; b <= 3; ++b) add("map_badge_" + std::to_string(b));
  // The level map's chart, islands, signs, stars badges and sights.
  for (int s = 0; s <= 3; ++s) add("map_stars_" + std::to_string(s));
  for (int i = 1; i <= 3; ++i) add("map_island_" + std::to_string(i));
  for (const char* s : {"map_sea", "map_path_dot", "map_sign_open", "map_sign_locked", "map_compass", "map_wreck",
                        "map_whirlpool", "map_rocks", "map_ship", "map_tentacle"})
    add(s);
  for (const char* s :
       {"gun_base", "rocket", "bomb", "coin_burst", "spark", "wave", "effwave", "bg_reef", "bg_kelp", "bg_deep",
        "bg_wreck", "water_overlay", "ui_plus", "ui_minus", "ui_wallet_panel", "ui_coin_icon", "ui_level_badge",
        "ui_exp_bar_bg", "ui_exp_bar_fill", "ui_rocket_gauge_bg", "ui_rocket_gauge_fill", "ui_item_killall",
        "ui_item_shark", "ui_item_squid", "ui_item_x2", "ui_item_x3", "ui_item_bomb", "ui_popup_panel",
        "ui_popup_nogold", "ui_shop_panel", "ui_reward_panel", "ui_video_offer", "ui_button_wide", "ui_button_round",
        "ui_close", "ui_home", "ui_sound_on", "ui_sound_off", "ui_star", "ui_star_empty", "ui_lock", "title_logo",
        "splash_bg", "home_bg", "shop_bg", "map_bg", "map_level_locked", "map_level_open", "story_bg", "win_banner",
        "gameover_banner", "status_panel", "prize_panel", "ui_money", "ui_soul", "status_board", "status_card", "status_card_glow",
        "status_pill", "status_heart", "status_power", "ui_button_blue"})
    add(s);
  return n;
}

// ------------------------------------------------------------ a small XML reader
// Just enough to check the structure of our own SVG files: elements,
// attributes, nesting. Comments and the XML declaration are skipped.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
  // The number of elements open around this one: 0 for the root, 1 for its direct children.
  int depth = 0;
  // Returns the first match, or nullptr when the key is absent. The pointer refers into attrs, so
  // it is good only while this element lives and its list is unchanged.
  const std::string* attr(const std::string& key) const {
    for (const auto& [k, v] : attrs)
      if (k == key) return &v;
    return nullptr;
  }
};

/// Parses the document into its elements in document order; returns an error text or "".
std::string parseXml(const std::string& s, std::vector<Element>& out) {
  // Names of the elements still open, outermost first. Its size gives the depth of the next
  // element, and its last entry is the only name a closing tag may carry.
  std::vector<std::string> stack;
  std::size_t i = 0;
  // Set at the first element and never cleared. The stack alone cannot reveal a second root,
  // because it is empty again once the first root has closed.
  bool root = false;
  while (true) {
    // Jumping from one '<' to the next skips text between tags without checking it.
    i = s.find('<', i);
    if (i == std::string::npos) break;
    if (s.compare(i, 4, "<!--") == 0) {
      // i stays on the closing mark, which contains no '<', so the next search moves on from
      // there.
      i = s.find("-->", i);
      if (i == std::string::npos) return "unterminated comment";
      continue;
    }
    if (s.compare(i, 2, "<?") == 0) {
      i = s.find("?>", i);
      if (i == std::string::npos) return "unterminated declaration";
      continue;
    }
    const bool closing = s.compare(i, 2, "</") == 0;
    std::size_t p = i + (closing ? 2 : 1);
    std::size_t e = p;
    while (e < s.size() && (std::isalnum(static_cast<unsigned char>(s[e])) || s[e] == ':' || s[e] == '-')) ++e;
    const std::string name = s.substr(p, e - p);
    if (name.empty()) return "empty element name at " + std::to_string(i);
    if (closing) {
      // In "<g><path></g>" the innermost open element is path, so </g> is reported as unbalanced.
      if (stack.empty() || stack.back() != name) return "unbalanced </" + name + ">";
      stack.pop_back();
      i = s.find('>', e);
      if (i == std::string::npos) return "unterminated </" + name + ">";
      continue;
    }
    if (stack.empty() && root) return "second root element <" + name + ">";
    root = true;
    Element el;
    el.name = name;
    el.depth = static_cast<int>(stack.size());
    p = e;
    bool selfClosing = false;
    while (true) {
      while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
      if (p >= s.size()) return "unterminated <" + name + ">";
      if (s[p] == '>') break;
      if (s.compare(p, 2, "/>") == 0) {
        selfClosing = true;
        // Steps from '/' to '>', so that both ways out of this loop leave p on the '>' and the
        // search can resume at p + 1.
        ++p;
        break;
      }
      std::size_t k = p;
      while (k < s.size() && s[k] != '=' && !std::isspace(static_cast<unsigned char>(s[k])) && s[k] != '>') ++k;
      const std::string key = s.substr(p, k - p);
      // Only the strict form key="value" passes: no space around '=', and double quotes only. The
      // bounds are tested first, so s[k + 1] is not read past the end.
      if (k >= s.size() || s[k] != '=' || k + 1 >= s.size() || s[k + 1] != '"')
        return "attribute " + key + " of <" + name + "> is not key=\"value\"";
      const std::size_t vEnd = s.find('"', k + 2);
      if (vEnd == std::string::npos) return "unterminated value of " + key;
      // k is at '=' and k + 1 at the opening quote, so the value starts at k + 2. For r="12" with
      // k = 1, vEnd is 5 and the length is 5 - 1 - 2 = 2.
      el.attrs.emplace_back(key, s.substr(k + 2, vEnd - k - 2));
      p = vEnd + 1;
    }
    out.push_back(el);
    // A self-closing element has no end tag, so pushing it would leave the stack unbalanced.
    if (!selfClosing) stack.push_back(name);
    i = p + 1;
  }
  if (!stack.empty()) return "<" + stack.back() + "> is never closed";
  // Because of this check, an empty error text also means that out holds at least one element,
  // which lets checkSvgEntry call els.front().
  if (!root) return "no element";
  return "";
}

// Reads numbers separated by spaces or by a comma directly after a number, so "0,0 192 108" gives
// four values. It stops silently at the first thing that is not a number, so callers check the
// count.
std::vector<double> numbers(const std::string& s) {
  std::vector<double> v;
  std::istringstream in(s);
  double d;
  while (in >> d) {
    v.push_back(d);
    if (in.peek() == ',') in.get();
  }
  return v;
}

class CatalogTest : public ::testing::Test {
protected:
  // Runs once before the suite's first test. The log capture lasts only for this function, so its
  // errors are copied into s_errors for the tests to read.
  static void SetUpTestSuite() {
    eng::LogCapture log;
    s_loaded = s_catalog.loadJson(kAssets + "/catalog.json");
    s_errors = log.errors();
  }
  static eng::SpriteCatalog s_catalog;
  static bool s_loaded;
  static std::vector<std::string> s_errors;
};
eng::SpriteCatalog CatalogTest::s_catalog;
bool CatalogTest::s_loaded = false;
std::vector<std::string> CatalogTest::s_errors;

TEST_F(CatalogTest, LoadsWithoutErrorsAndHoldsEveryNameTheGameDraws) {
  ASSERT_TRUE(s_loaded);
  // The message is evaluated only when the check fails, and then the list has a first entry.
  EXPECT_TRUE(s_errors.empty()) << s_errors.front();
  for (const std::string& name : requiredNames()) EXPECT_NE(s_catalog.find(name), nullptr) << name;
}

// Checks one catalogue entry; a failed assertion ends the check of that entry only.
void checkSvgEntry(const std::string& name, const eng::SpriteInfo& info) {
  static const std::set<std::string> forbidden = {"text", "tspan", "filter", "clipPath", "mask", "style", "use",
                                                  "image", "symbol", "pattern", "foreignObject", "script"};
  static const std::set<std::string> gradientCoords = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
  SCOPED_TRACE(name + " (" + info.file + ")");
  EXPECT_GT(info.size.x, 0.0f);
  EXPECT_GT(info.size.y, 0.0f);
  EXPECT_TRUE(info.pivot.x >= 0 && info.pivot.x <= 1 && info.pivot.y >= 0 && info.pivot.y <= 1);
  const std::string text = readFile(kAssets + "/" + info.file);
  ASSERT_FALSE(text.empty()) << "missing or empty file";
  std::vector<Element> els;
  const std::string err = parseXml(text, els);
  ASSERT_EQ(err, "");
  ASSERT_EQ(els.front().name, "svg");
  const std::string* vb = els.front().attr("viewBox");
  ASSERT_NE(vb, nullptr);
  // viewBox holds min x, min y, width and height, so the shape is box[2] / box[3]. The check
  // allows 2% of the catalogue's ratio: for 19.2 by 10.8, a ratio of 1.778, that is about 0.036,
  // so 1920 by 1080 passes and 1920 by 1000, at 1.92, does not.
  const std::vector<double> box = numbers(*vb);
  ASSERT_EQ(box.size(), 4u);
  // drawn at the catalogue size, so the picture must have the same shape
  EXPECT_NEAR(box[2] / box[3], info.size.x / info.size.y, 0.02 * info.size.x / info.size.y);
  // Filled while walking the elements in document order, so a paint that refers to a gradient
  // further down fails just like one with no definition.
  std::set<std::string> ids;
  for (const Element& el : els) {
    EXPECT_EQ(forbidden.count(el.name), 0u) << "<" << el.name << "> is not drawn by the game";
    for (const auto& [k, v] : el.attrs) {
      EXPECT_TRUE(k != "style" && k != "class" && k != "href" && k != "xlink:href" && k != "filter" &&
                  k != "clip-path" && k != "mask")
          << "attribute " << k << " on <" << el.name << ">";
      // paints may only name gradients defined before them
      const std::size_t u = v.find("url(#");
      if (u != std::string::npos) {
        // "url(#" is five characters long. For "url(#sea)" the ')' is at 8, so the length is 8 - 0
        // - 5 = 3 and ref is "sea".
        const std::string ref = v.substr(u + 5, v.find(')', u) - u - 5);
        EXPECT_EQ(ids.count(ref), 1u) << k << " uses #" << ref << " before (or without) its definition";
      }
    }
    if (el.name == "linearGradient" || el.name == "radialGradient") {
      const std::string* units = el.attr("gradientUnits");
      const bool user = units && *units == "userSpaceOnUse";
      for (const auto& [k, v] : el.attrs) {
        // Without userSpaceOnUse, a coordinate must be a percentage: x2="100%" passes and x2="1"
        // fails. With it, plain numbers are accepted.
        if (gradientCoords.count(k) && !user) {
          EXPECT_EQ(v.back(), '%') << el.name << " " << k << "=\"" << v << "\" is a plain fraction (renders flat)";
        }
      }
    }
    // Recorded after the element's own attributes were checked, so an element cannot satisfy a
    // reference to itself.
    if (const std::string* id = el.attr("id")) ids.insert(*id);
  }
}

TEST_F(CatalogTest, EveryEntryIsADrawableSvgOfItsCatalogueShape) {
  ASSERT_TRUE(s_loaded);
  // With no entries, the loop below would pass without checking anything.
  ASSERT_FALSE(s_catalog.entries().empty());
  for (const auto& [name, info] : s_catalog.entries()) checkSvgEntry(name, info);
}

TEST_F(CatalogTest, AnimationFramesShareOneSizeAndPivot) {
  ASSERT_TRUE(s_loaded);
  // One group of frames; each name in rest is compared with first, so all of them must agree with
  // each other. Frames drawn at the same spot line up only if size and pivot both match.
  struct Set {
    std::string first;
    std::vector<std::string> rest;
  };
  std::vector<Set> sets;
  for (int k = 1; k <= 12; ++k) {
    const std::string f = "fish" + std::to_string(k);
    // The dying poses are held to the swimming frame as well, so a fish keeps its framing when it
    // changes from one to the other.
    sets.push_back({f + "_swim_0", {f + "_swim_1", f + "_swim_2", f + "_die_0", f + "_die_1"}});
  }
  for (int l = 1; l <= 9; ++l) {
    const std::string g = "gun" + std::to_string(l);
    sets.push_back({g + "_idle", {g + "_fire_0", g + "_fire_1"}});
  }
  sets.push_back({"coin_0", {"coin_1", "coin_2", "coin_3", "coin_4", "coin_5"}});
  sets.push_back({"explosion_0", {"explosion_1", "explosion_2", "explosion_3"}});
  sets.push_back({"bomb_blast_0", {"bomb_blast_1", "bomb_blast_2", "bomb_blast_3"}});
  sets.push_back({"killall_0", {"killall_1", "killall_2", "killall_3"}});
  for (const Set& s : sets) {
    const eng::SpriteInfo* a = s_catalog.find(s.first);
    ASSERT_NE(a, nullptr) << s.first;
    for (const std::string& other : s.rest) {
      const eng::SpriteInfo* b = s_catalog.find(other);
      ASSERT_NE(b, nullptr) << other;
      EXPECT_TRUE(a->size == b->size && a->pivot == b->pivot) << other << " differs from " << s.first;
    }
  }
}

TEST_F(CatalogTest, ScenesAndFishKeepTheirFraming) {
  ASSERT_TRUE(s_loaded);
  struct SizeCase {
    const char* name;
    float w, h;
  };
  // full-screen pictures at 1920x1080; the wave covers the whole view height
  for (const SizeCase& c : {SizeCase{"bg_reef", 19.2f, 10.8f}, SizeCase{"bg_kelp", 19.2f, 10.8f},
                            SizeCase{"bg_deep", 19.2f, 10.8f}, SizeCase{"bg_wreck", 19.2f, 10.8f},
                            SizeCase{"water_overlay", 19.2f, 10.8f}, SizeCase{"home_bg", 19.2f, 10.8f}}) {
    const eng::SpriteInfo* i = s_catalog.find(c.name);
    ASSERT_NE(i, nullptr) << c.name;
    // Sizes are in world units: 19.2 units at 100 pixels each make the 1920 pixels of a
    // full-screen picture.
    EXPECT_FLOAT_EQ(i->size.x, c.w) << c.name;
    EXPECT_FLOAT_EQ(i->size.y, c.h) << c.name;
  }
  ASSERT_NE(s_catalog.find("wave"), nullptr);
  EXPECT_GE(s_catalog.find("wave")->size.y, 10.8f);
  // the smallest fish is a fraction of a unit, the largest shark several units long
  const eng::SpriteInfo* small = s_catalog.find("fish1_swim_0");
  const eng::SpriteInfo* big = s_catalog.find("fish12_swim_0");
  // Both pointers are read below, so a missing entry has to end the test here.
  ASSERT_TRUE(small && big);
  EXPECT_LT(small->size.x, 0.8f);
  EXPECT_GT(big->size.x, 2.5f);
  // Compares drawn areas, which catches a big fish that is long but far too thin. If the small one
  // were 0.7 by 0.4, an area of 0.28, the big one would need more than 2.8.
  EXPECT_GT(big->size.x * big->size.y, 10 * small->size.x * small->size.y);
  // the cannon turns about its base, below its centre
  for (int l = 1; l <= 9; ++l) EXPECT_LT(s_catalog.find("gun" + std::to_string(l) + "_idle")->pivot.y, 0.5f);
}

// The game's own rasteriser must draw every file: each one, rasterised at a
// quarter of its drawn size, comes out at the asked size with visible pixels.
TEST_F(CatalogTest, EverySpriteRasterisesToVisiblePixels) {
  ASSERT_TRUE(s_loaded);
  for (const auto& [name, info] : s_catalog.entries()) {
    SCOPED_TRACE(name);
    // 25 pixels per unit turns a 19.2 by 10.8 background into 480 by 270. When the shorter side is
    // under 0.32 units the scale rises to keep that side at 8 pixels: at 0.2 units it is 8 / 0.2 =
    // 40.
    const float ppu = std::max(25.0f, 8.0f / std::min(info.size.x, info.size.y));
    const int w = static_cast<int>(std::lround(info.size.x * ppu));
    const int h = static_cast<int>(std::lround(info.size.y * ppu));
    SDL_RWops* rw = SDL_RWFromFile((kAssets + "/" + info.file).c_str(), "rb");
    // A failed assertion in this loop ends the whole test, so the entries after it are not
    // rasterised.
    ASSERT_NE(rw, nullptr);
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here, ahead of the assertion that
    // could return early.
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which is why the alpha is
    // at x * 4 + 3 below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    // the rasteriser rounds the scaled size up, so it may come out one pixel larger
    EXPECT_NEAR(s->w, w, 1);
    EXPECT_NEAR(s->h, h, 1);
    // Counts pixels with an alpha above 16 of 255, about 6%, so a nearly transparent smear does
    // not pass as a picture.
    long visible = 0;
    // SDL requires some surfaces to be locked before their pixels are read.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      // pitch is the length of a row in bytes and may include padding, so rows are found with it
      // and not with the width times 4.
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x)
        if (row[x * 4 + 3] > 16) ++visible;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    EXPECT_GT(visible, 0) << "nothing drawn";
  }
}

}  // namespace

#pragma once
// The power-up items on sale: each item's count key, its price in gold, its
// picture and its title. The arena's shop panel and the shop scene both sell
// from this table, so a price is set in one place.
#include <string_view>

namespace reef {

struct ItemOnSale {
  const char* key;      // the stored count (game/persistence/PrefKeys.h)
  int price;            // gold
  const char* sprite;   // the item's picture
  const char* title;
};

// Prices, against what play earns: a minute of steady level-1 shooting pays
// about 25 to 100 gold in kills (more for a good aim), the wallet starts at
// and refills to 200, and a shot costs 1 to 9.
// - the bomb blasts one spot, about what a good volley of high-level shots
//   does: cheapest;
// - double gold for 60 s adds about one minute's earnings, triple about two;
// - every squid on screen (a school is worth 75 to 100 gold) or every shark
//   (80 or 120 gold each, but rare) pays back when they are on the screen;
// - kill-all clears the whole sea, usually more than any one kind, but the
//   sea is not always full. Two of it still leave a new player gold to shoot.
inline constexpr ItemOnSale kItemsOnSale[] = {
    {"itemnt", 90, "ui_item_killall", "KILL ALL"}, {"itemcamap", 100, "ui_item_shark", "SHARKS"},
    {"itemmuc", 60, "ui_item_squid", "SQUID"},     {"itemx2", 50, "ui_item_x2", "GOLD x2"},
    {"itemx3", 80, "ui_item_x3", "GOLD x3"},       {"itembom", 40, "ui_item_bomb", "BOMB"},
};

/// The price of the item with that count key, or -1 when none is on sale.
constexpr int itemPrice(std::string_view key) {
  for (const ItemOnSale& i : kItemsOnSale)
    if (key == i.key) return i.price;
  return -1;
}

}  // namespace reef

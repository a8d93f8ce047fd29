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

inline constexpr ItemOnSale kItemsOnSale[] = {
    {"itemnt", 300, "ui_item_killall", "Kill all"},
    {"itemcamap", 150, "ui_item_shark", "Sharks"},
    {"itemmuc", 150, "ui_item_squid", "Squid"},
    {"itemx2", 200, "ui_item_x2", "Gold x2"},
    {"itemx3", 300, "ui_item_x3", "Gold x3"},
    {"itembom", 100, "ui_item_bomb", "Bomb"},
};

/// The price of the item with that count key, or -1 when none is on sale.
constexpr int itemPrice(std::string_view key) {
  for (const ItemOnSale& i : kItemsOnSale)
    if (key == i.key) return i.price;
  return -1;
}

}  // namespace reef

#pragma once
// The external pages the menus open, set by the build (CMake cache variables
// REEF_STORE_PAGE, REEF_STORE_PAGE_2, REEF_DEVELOPER_PAGE and
// REEF_PRIVACY_PAGE); the two store page addresses need not be equal.

namespace reef {

class PageAddresses {
public:
  /// The game's store page (the start menu's rate button).
  static const char* storePage();
  /// The second store page address (the "more" menu's rate button).
  static const char* secondStorePage();
  /// The developer's page in the store.
  static const char* developerPage();
  static const char* privacyPage();
};

}  // namespace reef

/*
 * Returns page addresses compiled in from build macros; the callers decide when and how to open
 * them.
 */
#include "game/ads/PageAddresses.h"

namespace reef {

const char* PageAddresses::storePage() { return REEF_STORE_PAGE; }
const char* PageAddresses::secondStorePage() { return REEF_STORE_PAGE_2; }
const char* PageAddresses::developerPage() { return REEF_DEVELOPER_PAGE; }
const char* PageAddresses::privacyPage() { return REEF_PRIVACY_PAGE; }

}  // namespace reef

#include "game/ads/BannerDestroy.h"

// Everything of BannerDestroy is in its header.

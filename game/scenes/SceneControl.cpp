#include "game/scenes/SceneControl.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void SceneControl::onStart() { story = keys::Story.get(engine().prefs()); }

void SceneControl::LoadScene() {
  // A stored counter is untrusted: a huge one stays at the top instead of wrapping.
  if (story < std::numeric_limits<int>::max()) ++story;
  keys::Story.set(engine().prefs(), story);
  engine().prefs().save();
  engine().loadScene(scene);
}

}  // namespace reef

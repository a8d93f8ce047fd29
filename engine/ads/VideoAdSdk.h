#pragma once
// The second, video-only advert SDK: shows a video of a placement and reports
// how it ended. It lives outside the game; the host hands one in through
// AdServices. The result callback runs on the main thread from update(),
// never inside show().
#include <functional>
#include <string>

namespace eng {

class Engine;

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// "Failed", "Skipped" or "Finished".
const char* showResultName(ShowResult r);

class VideoAdSdk {
public:
  using ResultCallback = std::function<void(ShowResult)>;
  virtual ~VideoAdSdk() = default;
  /// Whether a video of the default placement can be shown now.
  virtual bool isReady() const = 0;
  /// Shows a video of the placement (empty: the default placement).
  virtual void show(const std::string& placement, ResultCallback onResult) = 0;
  void show(ResultCallback onResult) { show(std::string(), std::move(onResult)); }
  /// Delivers what happened since the last frame.
  virtual void update(Engine&) {}
};

}  // namespace eng

#pragma once
// The store's in-app review API: the game asks for a review flow, then
// launches it with the information the request returned; whether a dialog is
// really shown is the store's decision. Both steps are asynchronous
// operations that end with an error code. It lives outside the game; the host
// hands one in through ReviewServices. An operation finishes on the main
// thread, in update(), which the frame loop calls once a frame: never inside
// the call that started it.
#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

class Engine;

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2 };

/// The code's name: "NoError", "ErrorRequestingFlow", "ErrorLaunchingFlow".
const char* reviewErrorCodeName(ReviewErrorCode code);

/// What a successful request hands to the launch; it serves one launch.
struct ReviewInfo {
  std::uint64_t id = 0;
};

/// What a launch ends with besides its error code (nothing).
struct ReviewLaunched {};

/// One asynchronous step: not done until the API answers in a later frame.
template <class T>
class ReviewOperation {
public:
  bool isDone() const { return m_done; }
  ReviewErrorCode error() const { return m_error; }
  /// The result; meaningful only when done without an error.
  const T& result() const { return m_result; }

  /// The API's answer (called by the API, once).
  void finish(ReviewErrorCode error, T result = {}) {
    m_done = true;
    m_error = error;
    m_result = std::move(result);
  }

private:
  bool m_done = false;
  ReviewErrorCode m_error = ReviewErrorCode::NoError;
  T m_result{};
};

/// A client of the API, made anew for every exchange.
class ReviewClient {
public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation<ReviewInfo>> requestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation<ReviewLaunched>> launchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewApi {
public:
  virtual ~ReviewApi() = default;
  virtual std::shared_ptr<ReviewClient> makeClient() = 0;
  /// Finishes the operations that are due.
  virtual void update(Engine&) {}
};

}  // namespace eng

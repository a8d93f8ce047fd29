#pragma once
// Hints for loops that walk many heap objects (a crowd's components, its
// objects): asking for a line some places ahead lets the misses overlap
// instead of following one another. A hint only: never a fault, on any
// address, and nothing on compilers without it.

namespace eng {

/// How many places ahead the engine's walks fetch; far enough to hide a miss
/// behind the work on the places between, near enough to stay in the cache.
inline constexpr unsigned long kPrefetchAhead = 8;

inline void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

/// Every cache line of the `bytes` from p: an object that is not aligned to
/// a line straddles one more than its size says.
inline void prefetchSpan(const void* p, unsigned long bytes) {
  constexpr unsigned long kLine = 64;
  const auto* c = static_cast<const char*>(p);
  for (unsigned long at = 0; at < bytes; at += kLine) prefetch(c + at);
  prefetch(c + bytes - 1);
}

}  // namespace eng

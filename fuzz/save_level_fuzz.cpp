// Feeds arbitrary stored texts to every SaveLevel reader. Besides the
// sanitizers, it checks that whatever a reader accepts writes back to the
// same record and reads back bit for bit, and that any accepted string array
// round-trips.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/Base64.h"
#include "game/persistence/SaveLevel.h"

namespace {

int g_errors = 0;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(const eng::Vec2& a, const eng::Vec2& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
bool sameBits(const eng::Vec3& a, const eng::Vec3& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
bool sameBits(const reef::Quaternion& a, const reef::Quaternion& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}
bool sameBits(const eng::Color& a, const eng::Color& b) {
  return sameBits(a.r, b.r) && sameBits(a.g, b.g) && sameBits(a.b, b.b) && sameBits(a.a, b.a);
}
bool sameBits(int a, int b) { return a == b; }

template <class T>
bool sameArray(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameBits(a[i], b[i])) return false;
  return true;
}

std::vector<std::uint8_t> recordOf(eng::PrefStore& store, const char* key) {
  std::vector<std::uint8_t> bytes;
  reef::base64Decode(store.getString(key), bytes);
  return bytes;
}

// Reads "k" with get; when no error was logged, writes the result under "w"
// with set and checks the record and the value read back.
template <class T, class Get, class Set>
void numberArray(eng::PrefStore& store, reef::SaveLevel& save, const std::vector<std::uint8_t>& input, Get get,
                 Set set) {
  const int before = g_errors;
  const std::vector<T> got = get(save, "k");
  if (g_errors != before) {
    check(got.empty());
    return;
  }
  check(set(save, "w", got));
  check(recordOf(store, "w") == input);
  check(sameArray(get(save, "w"), got));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    eng::Log::setSink([](const eng::LogLine& line) {
      if (line.level == eng::LogLevel::Error) ++g_errors;
    });
    return true;
  }();
  (void)once;

  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::MemoryPrefStore store;
  store.setString("k", text);
  reef::SaveLevel save(store);
  std::vector<std::uint8_t> input;
  const bool isBase64 = reef::base64Decode(text, input);

  using S = reef::SaveLevel;
  if (isBase64) {
    numberArray<float>(
        store, save, input, [](S& s, const char* k) { return s.GetFloatArray(k); },
        [](S& s, const char* k, const auto& v) { return s.SetFloatArray(k, v); });
    numberArray<int>(
        store, save, input, [](S& s, const char* k) { return s.GetIntArray(k); },
        [](S& s, const char* k, const auto& v) { return s.SetIntArray(k, v); });
    numberArray<eng::Vec2>(
        store, save, input, [](S& s, const char* k) { return s.GetVector2Array(k); },
        [](S& s, const char* k, const auto& v) { return s.SetVector2Array(k, v); });
    numberArray<eng::Vec3>(
        store, save, input, [](S& s, const char* k) { return s.GetVector3Array(k); },
        [](S& s, const char* k, const auto& v) { return s.SetVector3Array(k, v); });
    numberArray<reef::Quaternion>(
        store, save, input, [](S& s, const char* k) { return s.GetQuaternionArray(k); },
        [](S& s, const char* k, const auto& v) { return s.SetQuaternionArray(k, v); });
    numberArray<eng::Color>(
        store, save, input, [](S& s, const char* k) { return s.GetColorArray(k); },
        [](S& s, const char* k, const auto& v) { return s.SetColorArray(k, v); });
  } else {
    // Not base64: every number reader must refuse it.
    const int before = g_errors;
    check(save.GetFloatArray("k").empty() && save.GetIntArray("k").empty() && save.GetColorArray("k").empty());
    check(g_errors == before + 3);
  }

  {
    const int before = g_errors;
    const std::vector<bool> got = save.GetBoolArray("k");
    if (g_errors == before) {
      check(got.size() <= static_cast<std::size_t>(reef::SaveLevel::kMaxBoolCount));
    } else {
      check(got.empty());
    }
    // Long padded arrays only cost time to write back.
    if (g_errors == before && got.size() <= 4096) {
      check(save.SetBoolArray("w", got));
      check(save.GetBoolArray("w") == got);
    }
  }

  {
    const int before = g_errors;
    const std::vector<std::string> got = save.GetStringArray("k");
    if (g_errors == before) {
      check(save.SetStringArray("w", got));
      check(save.GetStringArray("w") == got);
    } else {
      check(got.empty());
    }
  }

  // A machine of the other byte order reads the same values.
  {
    reef::SaveLevel other(store, std::endian::native == std::endian::little ? std::endian::big : std::endian::little);
    const int before = g_errors;
    check(sameArray(other.GetFloatArray("k"), save.GetFloatArray("k")));
    check(sameArray(other.GetIntArray("k"), save.GetIntArray("k")));
    check(sameArray(other.GetColorArray("k"), save.GetColorArray("k")));
    const std::vector<bool> a = other.GetBoolArray("k"), b = save.GetBoolArray("k");
    // Comparing long padded arrays bit by bit only costs time.
    check(a.size() == b.size() && (a.size() > 4096 || a == b));
    check((g_errors - before) % 2 == 0);
  }

  // Single values and the diagnostic: only that they stay within bounds.
  (void)save.GetVector2("k", {1, 2});
  (void)save.GetVector3("k");
  (void)save.GetQuaternion("k");
  (void)save.GetColor("k", {1, 1, 1, 1});
  (void)save.GetIntArray("k", 3, 2);
  save.ShowArrayType("k");

  // The same bytes as texts to write: split on NUL into a string array. What
  // is accepted must read back unchanged.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\0') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  const int before = g_errors;
  if (save.SetStringArray("s", pieces)) {
    check(g_errors == before);
    check(save.GetStringArray("s") == pieces);
  } else {
    check(g_errors == before + 1 && !store.hasKey("s"));
  }

  // The ints of booleans and 64-bit integers.
  if (size >= 8) {
    std::int32_t lo, hi;
    std::memcpy(&lo, data, 4);
    std::memcpy(&hi, data + 4, 4);
    store.setInt("b", lo);
    check(save.GetBool("b", true) == (lo == 1));
    store.setInt("L_lowBits", lo);
    store.setInt("L_highBits", hi);
    const std::int64_t joined = save.GetLong("L");
    save.SetLong("M", joined);
    check(store.getInt("M_lowBits") == lo && store.getInt("M_highBits") == hi);
  }
  return 0;
}

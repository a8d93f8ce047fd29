#include "app/lib/StoreJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace reef {

std::string formatFloat(float f) {
  if (std::isnan(f)) return std::signbit(f) ? "-nan" : "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

std::string validUtf8(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    // Continuation bytes a lead byte needs, and the range of the first one
    // (narrower after E0, ED, F0 and F4: no overlong forms, no surrogates,
    // nothing past U+10FFFF). Any other lead byte is ill-formed on its own.
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    }
    std::size_t len = 1;
    while (len <= need && i + len < text.size()) {
      const auto c = static_cast<unsigned char>(text[i + len]);
      if (c < (len == 1 ? lo : 0x80) || c > (len == 1 ? hi : 0xBF)) break;
      ++len;
    }
    if (need > 0 && len == need + 1)
      out.append(text.substr(i, len));
    else
      out.append(kReplacement);  // the lead byte and the continuation bytes that fitted it
    i += len;
  }
  return out;
}

nlohmann::json storeJson(const eng::PrefStore& store) {
  nlohmann::json all = nlohmann::json::object();
  for (const eng::PrefEntry& e : store.entries()) {
    nlohmann::json item;
    item["kind"] = eng::prefKindName(e.kind);
    if (const int* i = std::get_if<int>(&e.value)) {
      item["value"] = *i;
    } else if (const float* f = std::get_if<float>(&e.value)) {
      // The double nearest the float's shortest decimal prints as that decimal.
      if (std::isfinite(*f))
        item["value"] = std::strtod(formatFloat(*f).c_str(), nullptr);
      else
        item["value"] = formatFloat(*f);
    } else {
      item["value"] = validUtf8(std::get<std::string>(e.value));
    }
    all[validUtf8(e.key)] = std::move(item);
  }
  return all;
}

}  // namespace reef

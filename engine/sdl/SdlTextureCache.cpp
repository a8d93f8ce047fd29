#include "engine/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

// The pointer refers to the string inside m_files, and unordered_map elements do not move on a
// rehash, so it survives later insertions. An empty file yields an empty string, not nullptr.
const std::string* SdlTextureCache::fileBytes(const std::string& file) {
  if (auto it = m_files.find(file); it != m_files.end()) return &it->second;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream ss;
  ss << in.rdbuf();
  return &(m_files[file] = ss.str());
}

// "a.svg" at 64 by 32 becomes "a.svg@64x32". has() builds the same key, so both must change
// together.
std::string SdlTextureCache::keyOf(const std::string& file, int w, int h) {
  std::string key = file;
  key += '@';
  key += std::to_string(w);
  key += 'x';
  key += std::to_string(h);
  return key;
}

void SdlTextureCache::adopt(std::unique_ptr<SdlRasterAhead> ahead) {
  // dropAhead() dereferences each element, so a null pointer must not get into the list.
  if (ahead) m_ahead.push_back(std::move(ahead));
}

SDL_Surface* SdlTextureCache::takeAhead(const std::string& file, int w, int h) {
  for (auto it = m_ahead.begin(); it != m_ahead.end(); ++it)
    if ((*it)->file() == file && (*it)->width() == w && (*it)->height() == h) {
      SDL_Surface* s = (*it)->take();
      // Erasing invalidates the iterator, which is why the function returns at once. A second
      // picture of the same file and size stays queued.
      m_ahead.erase(it);
      return s;
    }
  return nullptr;
}

void SdlTextureCache::dropAhead() {
  for (const auto& a : m_ahead)
    Log::info("Picture rasterised ahead but not drawn: " + keyOf(a->file(), a->width(), a->height()));
  m_ahead.clear();
}

namespace {
SdlTextureCache::Picture pictureOf(SDL_Texture* own, const SdlAtlas::Slot& slot, bool opaque) {
  if (slot.page) return {slot.page, slot.x, slot.y, slot.w, slot.h, false};
  int w = 0, h = 0;
  SDL_QueryTexture(own, nullptr, nullptr, &w, &h);
  return {own, 0, 0, w, h, opaque};
}

// Whether no pixel of the surface lets anything behind it show through.
bool isOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel != 4) return false;
  if (f->Amask == 0) return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}
}  // namespace

void SdlTextureCache::destroy(Entry& e) {
  if (e.slot.page && m_atlas) m_atlas->release(e.slot);
  else if (e.texture) SDL_DestroyTexture(e.texture);
  e = Entry{};
}

SdlTextureCache::Picture SdlTextureCache::get(SDL_Renderer* renderer, const std::string& file, int w, int h) {
  if (!renderer || m_failed.count(file)) return {};
  std::string key = keyOf(file, w, h);
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    it->second.lastUsed = m_frame;
    return pictureOf(it->second.texture, it->second.slot, it->second.opaque);
  }
  SDL_Surface* surf = m_ahead.empty() ? nullptr : takeAhead(file, w, h);
  if (surf) {
    ++m_aheadTaken;
  } else {
    const std::string* svg = fileBytes(file);
    if (!svg) {
      m_failed.insert(file);
      Log::error("Cannot read sprite file " + file);
      return {};
    }
    surf = rasteriseSvg(*svg, w, h);
  }
  if (!surf) {
    m_failed.insert(file);
    Log::error("Cannot load sprite file " + file + ": " + IMG_GetError());
    return {};
  }
  const std::size_t bytes = static_cast<std::size_t>(surf->w) * static_cast<std::size_t>(surf->h) * 4;
  Entry entry;
  entry.bytes = bytes;
  entry.lastUsed = m_frame;
  if (!m_atlas || !m_atlas->place(renderer, surf, entry.slot)) {
    entry.slot = {};
    entry.texture = SDL_CreateTextureFromSurface(renderer, surf);
    entry.opaque = entry.texture && isOpaque(surf);
  }
  SDL_FreeSurface(surf);
  if (!entry.slot.page && !entry.texture) {
    m_failed.insert(file);
    Log::error("Cannot make a texture of " + file + ": " + SDL_GetError());
    return {};
  }
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  const Picture pic = pictureOf(entry.texture, entry.slot, entry.opaque);
  m_entries[key] = entry;
  m_bytes += bytes;
  if (m_bytes > m_budget) evict();
  return pic;
}

void SdlTextureCache::evict() {
  // Oldest first, never a texture of this frame (it may still be drawn).
  std::vector<std::pair<std::uint64_t, std::string>> order;
  order.reserve(m_entries.size());
  for (const auto& [k, e] : m_entries)
    if (e.lastUsed < m_frame) order.push_back({e.lastUsed, k});
  std::sort(order.begin(), order.end());
  for (const auto& [used, k] : order) {
    if (m_bytes <= m_budget) break;
    auto it = m_entries.find(k);
    m_bytes -= it->second.bytes;
    destroy(it->second);
    m_entries.erase(it);
  }
}

void SdlTextureCache::trim() {
  dropAhead();
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.lastUsed < m_frame) {
      m_bytes -= it->second.bytes;
      destroy(it->second);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlTextureCache::clear() {
  dropAhead();
  for (auto& [k, e] : m_entries) destroy(e);
  m_entries.clear();
  m_bytes = 0;
}

}  // namespace eng

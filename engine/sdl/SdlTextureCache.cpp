/*
 * Answers requests for an SVG file at an exact pixel size with a texture that is reused while it
 * stays cached. A request tries the held textures first, then a picture rasterised ahead, and only
 * then the file's text, which is kept by path so other sizes need no second read. Each new texture
 * is stamped with the current frame and added to the byte total; that stamp decides what evict()
 * and trim() may destroy.
 */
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

SDL_Texture* SdlTextureCache::get(SDL_Renderer* renderer, const std::string& file, int w, int h) {
  // Failures are stored by path without the size, so one failure refuses the file at all sizes.
  if (!renderer || m_failed.count(file)) return nullptr;
  std::string key = keyOf(file, w, h);
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    it->second.lastUsed = m_frame;
    return it->second.texture;
  }
  // A null surface from here is not a failure: the file is then rasterised in the normal way.
  SDL_Surface* surf = m_ahead.empty() ? nullptr : takeAhead(file, w, h);
  if (surf) {
    ++m_aheadTaken;
  } else {
    const std::string* svg = fileBytes(file);
    if (!svg) {
      m_failed.insert(file);
      Log::error("Cannot read sprite file " + file);
      return nullptr;
    }
    surf = rasteriseSvg(*svg, w, h);
  }
  if (!surf) {
    m_failed.insert(file);
    Log::error("Cannot load sprite file " + file + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
  // Four bytes per pixel, so 256 by 128 counts as 131072. The size must be read before the surface
  // is freed.
  const std::size_t bytes = static_cast<std::size_t>(surf->w) * static_cast<std::size_t>(surf->h) * 4;
  SDL_FreeSurface(surf);
  if (!tex) {
    m_failed.insert(file);
    Log::error("Cannot make a texture of " + file + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  m_entries[key] = Entry{tex, bytes, m_frame};
  m_bytes += bytes;
  // The new entry carries the current frame, which evict() skips, so tex is still valid when
  // returned.
  if (m_bytes > m_budget) evict();
  return tex;
}

void SdlTextureCache::evict() {
  // Oldest first, never a texture of this frame (it may still be drawn).
  std::vector<std::pair<std::uint64_t, std::string>> order;
  // Keys are copied so that entries can be erased while walking the sorted list. If everything was
  // used this frame, the total stays over budget.
  order.reserve(m_entries.size());
  for (const auto& [k, e] : m_entries)
    if (e.lastUsed < m_frame) order.push_back({e.lastUsed, k});
  std::sort(order.begin(), order.end());
  for (const auto& [used, k] : order) {
    if (m_bytes <= m_budget) break;
    auto it = m_entries.find(k);
    SDL_DestroyTexture(it->second.texture);
    m_bytes -= it->second.bytes;
    m_entries.erase(it);
  }
}

void SdlTextureCache::trim() {
  dropAhead();
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.lastUsed < m_frame) {
      SDL_DestroyTexture(it->second.texture);
      m_bytes -= it->second.bytes;
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

// File texts and recorded failures are kept, so textures can be made again without rereading
// files.
void SdlTextureCache::clear() {
  dropAhead();
  for (auto& [k, e] : m_entries) SDL_DestroyTexture(e.texture);
  m_entries.clear();
  m_bytes = 0;
}

}  // namespace eng

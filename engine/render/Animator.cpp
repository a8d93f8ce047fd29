/*
 * Plays named sprite states on the object's SpriteRenderer. Each update advances the state's
 * clock, moves on to a follow-up state when a non-looping one ends, and then derives frame, angle,
 * scale and colour from that clock. The state table can be shared between animators, while clock
 * and parameters are kept per animator; cached pointers are tagged with their owner's address.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {
constexpr float kFlashHz = 12;        // blinks per second of the hit flash
constexpr float kFlashPart = 0.35f;   // share of the state the flash lasts
constexpr float kDefaultSquashHz = 2;
}  // namespace

// Copies the table first when another animator shares it, so the others keep their states. The
// cached state is dropped because it may point into the old table, or may record that the current
// name was missing.
void Animator::addState(const std::string& name, AnimState state) {
  if (!m_states) m_states = std::make_shared<States>();
  else if (m_states.use_count() > 1) m_states = std::make_shared<States>(*m_states);
  (*m_states)[name] = std::move(state);
  m_stateOf = nullptr;
}

const AnimState* Animator::current() const {
  // A tag other than this means the cache was filled for another animator or has been reset. A
  // failed lookup is cached too, until addState or play changes it.
  if (m_stateOf != this) {
    m_state = nullptr;
    if (m_states)
      if (auto it = m_states->find(m_current); it != m_states->end()) m_state = &it->second;
    m_stateOf = this;
  }
  return m_state;
}

SpriteRenderer* Animator::renderer() {
  // Components stay on their object until it is destroyed, so the first
  // renderer found stays the first; none found yet is looked for again.
  if (m_rendererOf != this || !m_renderer) {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    m_rendererOf = this;
  }
  return m_renderer;
}

float Animator::getFloat(const std::string& param) const {
  auto it = m_params.find(param);
  return it == m_params.end() ? 0.0f : it->second;
}

const std::vector<std::string>& Animator::framesOf(const AnimState& s) const {
  if (!s.variantParam.empty() && !s.variants.empty()) {
    const int n = static_cast<int>(s.variants.size());
    // The parameter is truncated, then clamped: with 3 variants, 1.9 picks index 1, 5 picks 2 and
    // -2 picks 0.
    const int i = std::clamp(static_cast<int>(getFloat(s.variantParam)), 0, n - 1);
    return s.variants[static_cast<std::size_t>(i)];
  }
  return s.frames;
}

float Animator::stateLength(const AnimState& s) const {
  if (s.length > 0) return s.length;
  const auto& frames = framesOf(s);
  // Without an explicit length, 6 frames at 12 fps last 0.5 s.
  return s.fps > 0 ? static_cast<float>(frames.size()) / s.fps : 0.0f;
}

void Animator::play(const std::string& name, int /*layer*/, float normalizedTime) {
  const AnimState* s = nullptr;
  if (m_states)
    if (auto it = m_states->find(name); it != m_states->end()) s = &it->second;
  if (!s) {
    Log::error("Animator on " + gameObject().name() + " has no state " + name);
    return;
  }
  if (m_current != name) m_current = name;
  m_state = s;
  m_stateOf = this;
  float t = std::max(0.0f, normalizedTime);
  // Looping states keep a start beyond 1, so 2.25 begins a quarter into the third pass.
  if (!s->loop) t = std::min(t, 1.0f);
  m_time = t * stateLength(*s);
  apply();
}

float Animator::normalizedTime() const {
  const AnimState* s = current();
  if (!s) return 0;
  const float len = stateLength(*s);
  // A state without length counts as finished, even a looping one.
  if (len <= 0) return 1;
  const float t = m_time / len;
  return s->loop ? t : std::min(t, 1.0f);
}

void Animator::update() {
  const AnimState* cur = current();
  if (!cur) return;
  m_time += engine().time().deltaTime * speed;
  const AnimState& s = *cur;
  // A missing follow-up is tested here so that the last pose holds instead of play logging an
  // error every frame. Time past the end is dropped, and play already applies the new state.
  if (!s.loop && !s.next.empty() && m_time >= stateLength(s) && hasState(s.next)) {
    play(s.next, 0, 0);
    return;
  }
  apply();
}

void Animator::apply() {
  const AnimState* cur = current();
  if (!cur) return;
  SpriteRenderer* r = renderer();
  if (!r) return;
  const AnimState& s = *cur;
  const auto& frames = framesOf(s);
  if (!frames.empty()) {
    const int n = static_cast<int>(frames.size());
    // A small bias keeps exact frame boundaries from rounding down.
    int i = s.fps > 0 ? static_cast<int>(std::floor(m_time * s.fps + 1e-4f)) : 0;
    // The double modulo keeps the index valid when the clock runs below zero: with 4 frames, -1
    // becomes 3.
    i = s.loop ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
    const std::string& frame = frames[static_cast<std::size_t>(i)];
    if (r->sprite.name != frame) r->sprite = frame;
  }

  const float len = stateLength(s);
  // Progress stays at 1 after the first pass, so a looping state fades once and remains faded.
  const float p = len > 0 ? clamp01(m_time / len) : 1.0f;
  float angle = 0;
  Vec2 scale{1, 1};
  if (s.wobbleDegrees != 0 && s.wobbleHz > 0) angle = s.wobbleDegrees * std::sin(2 * kPi * s.wobbleHz * m_time);
  if (s.squash != 0) {
    const float hz = s.wobbleHz > 0 ? s.wobbleHz : kDefaultSquashHz;
    // The body stretches as it sways out and squeezes as it swings back.
    const float k = s.squash * std::sin(2 * kPi * hz * m_time);
    scale = {1 + k, 1 - k};
  }
  // Belly-up: the sprite mirrors about its long axis over the first half.
  if (s.flipOver) scale.y *= std::cos(kPi * clamp01(2 * p));
  // Written even when neutral, which clears the pose left by the previous state.
  r->visualAngle = angle;
  r->visualScale = scale;

  if (s.fadeOut || s.flash) {
    // The base colour is taken once, before any tint; reading it each frame would compound the
    // fade.
    if (!m_colourHeld) {
      m_baseColor = r->color;
      m_colourHeld = true;
    }
    Color c = m_baseColor;
    if (s.fadeOut) c.a = m_baseColor.a * (1 - p);
    // In a 1 s state the flash covers the first 0.35 s, tinted and plain by turns of 1/12 s,
    // starting tinted.
    if (s.flash && p < kFlashPart && static_cast<int>(std::floor(m_time * kFlashHz)) % 2 == 0) {
      c.g *= 0.45f;
      c.b *= 0.45f;
    }
    r->color = c;
  } else if (m_colourHeld) {
    r->color = m_baseColor;
    m_colourHeld = false;
  }
}

}  // namespace eng

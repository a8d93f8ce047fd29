#pragma once
// Sprite animator: named states of frames; play from a normalized time;
// float parameters; playback speed. A state may pick its frames by a float
// parameter (variants), e.g. the cannon's look by level.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer;

struct AnimState {
  std::vector<std::string> frames;  // sprite names
  float fps = 8;
  bool loop = true;
  /// When set, frames come from variants[clamp(int(param), 0, n-1)].
  std::string variantParam;
  std::vector<std::vector<std::string>> variants;
  /// Procedural motion while the state plays: body sway in degrees and squash.
  float wobbleDegrees = 0, wobbleHz = 0, squash = 0;
  /// Dying looks: fade to transparent and turn belly-up over the state's length.
  bool fadeOut = false, flipOver = false, flash = false;
  /// Length in seconds for non-looping procedural states without frames.
  float length = 0;
  /// A non-looping state that ends goes on with this state (empty: holds its last frame).
  std::string next;
};

class Animator final : public Behaviour<Animator> {
public:
  float speed = 1;

  void addState(const std::string& name, AnimState state);
  bool hasState(const std::string& name) const { return m_states && m_states->count(name) != 0; }
  /// Plays a state on a layer (only layer 0 exists) from normalizedTime in [0, 1];
  /// an unknown state logs an error and keeps the current one.
  void play(const std::string& name, int layer = 0, float normalizedTime = 0);
  void setFloat(const std::string& param, float v) { m_params[param] = v; }
  float getFloat(const std::string& param) const;
  const std::string& currentState() const { return m_current; }
  /// Position in the current state: 0 at its start, 1 at its end (beyond 1 when looping).
  float normalizedTime() const;
  /// Length of a state in seconds: `length` when set, else frames / fps.
  float stateLength(const AnimState& s) const;

  void update() override;

private:
  using States = std::map<std::string, AnimState>;
  void apply();
  const std::vector<std::string>& framesOf(const AnimState& s) const;
  /// The state named m_current, or nullptr; looked up once per change of state.
  const AnimState* current() const;
  SpriteRenderer* renderer();
  // Clones share the states until one of them adds a state (a kill clones a
  // coin burst, and a fish's states are the same for every fish of a kind).
  std::shared_ptr<States> m_states;
  // What current() and renderer() found, with the animator they were found
  // for: a clone copies them but looks again, since they belong to the original.
  mutable const AnimState* m_state = nullptr;
  mutable const Animator* m_stateOf = nullptr;
  SpriteRenderer* m_renderer = nullptr;
  const Animator* m_rendererOf = nullptr;
  std::map<std::string, float> m_params;
  std::string m_current;
  float m_time = 0;  // seconds into the state
  // The renderer's own colour while a fading or flashing state modulates it.
  Color m_baseColor;
  bool m_colourHeld = false;
};

}  // namespace eng

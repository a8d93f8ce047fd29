#pragma once
// Sprite animator: named states of frames; play from a normalized time;
// float parameters; playback speed. A state may pick its frames by a float
// parameter (variants), e.g. the cannon's look by level.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {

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

  void addState(const std::string& name, AnimState state) { m_states[name] = std::move(state); }
  bool hasState(const std::string& name) const { return m_states.count(name) != 0; }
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
  void apply();
  const std::vector<std::string>& framesOf(const AnimState& s) const;
  std::map<std::string, AnimState> m_states;
  std::map<std::string, float> m_params;
  std::string m_current;
  float m_time = 0;  // seconds into the state
  // The renderer's own colour while a fading or flashing state modulates it.
  Color m_baseColor;
  bool m_colourHeld = false;
};

}  // namespace eng

#pragma once
// How many stars a won level earns, by the time it took against the level's
// par time. The one place the rule lives.
namespace reef {

/// 3 stars within the par time, 2 within twice the par time, 1 otherwise
/// (also for a time or a par that is not a positive finite number).
int starsForTime(float seconds, float parSeconds);

/// The result of the last level won in this run, for the win screen.
struct LevelResult {
  int level = 0;  // 0: no level won yet
  int stars = 0;
  float seconds = 0;
};
/// The last result recorded (kept in memory only; the store holds the lasting record).
LevelResult& lastLevelResult();

}  // namespace reef

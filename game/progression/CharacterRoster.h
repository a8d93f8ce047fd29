#pragma once
// The character roster of the status screen: 22 characters numbered 0 to 21,
// character 0 always available, the others unlocked with soul.
#include <array>

namespace reef {

/// How many characters there are (numbers 0 .. kCharacterCount - 1).
inline constexpr int kCharacterCount = 22;

/// Soul price of unlocking each character; character 0 is free.
inline constexpr std::array<int, kCharacterCount> kUnlockPrices = {
    0,      900,    6900,   15900,  29900,  39900,  59900,  75900,  88900,  99900,  118900,
    148900, 188900, 201900, 298900, 388900, 428900, 588900, 688900, 788900, 988900, 999900};

/// True for a number of the roster (0 .. 21).
constexpr bool isCharacterNumber(int n) { return n >= 0 && n < kCharacterCount; }

/// The soul price of character n, or -1 when n is no character that can be bought (0, or outside the roster).
constexpr int unlockPrice(int n) { return n >= 1 && n < kCharacterCount ? kUnlockPrices[static_cast<unsigned>(n)] : -1; }

/// True when character n counts as unlocked with "CharacterUnlock" at `unlocked`.
constexpr bool isUnlocked(int n, int unlocked) { return n == 0 || (isCharacterNumber(n) && n <= unlocked); }

/// The text of a lock label once its character is unlocked.
inline constexpr const char* kUnlockedText = "UNLOCKED";
/// The equip label of the equipped character ...
inline constexpr const char* kEquippedText = "EQUIPPED";
/// ... and of every other one.
inline constexpr const char* kEquipText = "EQUIP";

}  // namespace reef

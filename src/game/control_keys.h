// The scan codes of the keys that steer the hero and the battle camera and work the hero's hands.
#pragma once

inline constexpr int kKeyW = 0x11;
inline constexpr int kKeyS = 0x1F;
inline constexpr int kKeyA = 0x1E;
inline constexpr int kKeyD = 0x20;
inline constexpr int kKeyE = 0x12;  // up
inline constexpr int kKeyQ = 0x10;  // down
inline constexpr int kKeyR = 0x13;  // gun cooling
inline constexpr int kKeyF = 0x21;  // the gravity catcher takes
inline constexpr int kKeyI = 0x17;  // the droid's inventory
inline constexpr int kKeyG = 0x22;  // grenade
inline constexpr int kKeyL = 0x26;  // lamp
inline constexpr int kKeyM = 0x32;  // lamp mode
inline constexpr int kCapsLock = 0x3A;
inline constexpr int kLeftShift = 0x2A;
inline constexpr int kRightShift = 0x36;
inline constexpr int kLeftCtrl = 0x1D;
inline constexpr int kRightCtrl = 0x9D;
inline constexpr int kLeftAlt = 0x38;
inline constexpr int kRightAlt = 0xB8;

// The key codes of the front end: a character key is its byte value, and the keys beyond the
// characters have codes of the front end's own, above every byte, to which each screen backend
// maps the keys of its terminal.
#pragma once

// Screen::ReadKey's answer when the terminal went away or the program was asked to end.
inline constexpr int kKeyHangup = -2;
// Screen::ReadKeyWithin's answer when no key came in the time given.
inline constexpr int kKeyNone = -1;

inline constexpr int kKeyUp = 0x100;
inline constexpr int kKeyDown = 0x101;
inline constexpr int kKeyLeft = 0x102;
inline constexpr int kKeyRight = 0x103;
inline constexpr int kKeyHome = 0x104;
inline constexpr int kKeyEnd = 0x105;
inline constexpr int kKeyPageUp = 0x106;
inline constexpr int kKeyPageDown = 0x107;
// The corners and the middle of the keypad where the terminal tells them from the keys above.
inline constexpr int kKeyUpperLeft = 0x108;   // keypad 7
inline constexpr int kKeyUpperRight = 0x109;  // keypad 9
inline constexpr int kKeyCentre = 0x10a;      // keypad 5
inline constexpr int kKeyLowerLeft = 0x10b;   // keypad 1
inline constexpr int kKeyLowerRight = 0x10c;  // keypad 3
inline constexpr int kKeyEnter = 0x10d;       // the keypad's Enter where it has a code of its own
inline constexpr int kKeyBackspace = 0x10e;   // where it has a code of its own (else 8 or 127)
// The terminal changed its size: the view is drawn again.
inline constexpr int kKeyResize = 0x10f;
// A key the front end has no use for (a function key, ...).
inline constexpr int kKeyOther = 0x110;

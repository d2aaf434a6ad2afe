#include "report/components/barcode2d/rp_2d_maxicode_tables.h"

#include <array>

namespace {

// The code sets of ISO/IEC 16023 (table of code sets A to E): the character of each value 0..63,
// -1 for the values that are no character (ECI 27, NS 31, pad, the shifts and latches 58-63; in
// sets C, D and E value 59 is a second space, which the first set holding a space, A, never needs).
// clang-format off
constexpr short kMaxiCodeSetChars[kMaxiCodeSetCount][64] = {
    // A: CR, A-Z, ECI, FS GS RS, NS, space, pad, " # $ % & ' ( ) * + , - . /, 0-9, :, 59-63.
    {13,  'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
     'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', -1,  28,  29,  30,  -1,
     ' ', -1,  '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
     '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', -1,  -1,  -1,  -1,  -1},
    // B: `, a-z, ECI, FS GS RS, NS, { pad } ~ DEL ; < = > ? [ \ ] ^ _ space , . / : @ ! |, 55-63.
    {'`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
     'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', -1,  28,  29,  30,  -1,
     '{', -1,  '}', '~', 127, ';', '<', '=', '>', '?', '[', '\\', ']', '^', '_', ' ',
     ',', '.', '/', ':', '@', '!', '|', -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1},
    // C: 192-218, ECI, FS GS RS, NS, 219-223, 170 172 177 178 179 181 185 186 188 189 190, 128-137.
    {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,
     208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, -1,  28,  29,  30,  -1,
     219, 220, 221, 222, 223, 170, 172, 177, 178, 179, 181, 185, 186, 188, 189, 190,
     128, 129, 130, 131, 132, 133, 134, 135, 136, 137, -1,  -1,  -1,  -1,  -1,  -1},
    // D: 224-250, ECI, FS GS RS, NS, 251-255, 161 168 171 175 176 180 183 184 187 191 138, 139-148.
    {224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
     240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, -1,  28,  29,  30,  -1,
     251, 252, 253, 254, 255, 161, 168, 171, 175, 176, 180, 183, 184, 187, 191, 138,
     139, 140, 141, 142, 143, 144, 145, 146, 147, 148, -1,  -1,  -1,  -1,  -1,  -1},
    // E: 0-26, ECI, pad, pad, ESC, NS, FS GS RS US, 159 160 162-167 169 173 174 182, 149-158.
    {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
     16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  -1,  -1,  -1,  27,  -1,
     28,  29,  30,  31,  159, 160, 162, 163, 164, 165, 166, 167, 169, 173, 174, 182,
     149, 150, 151, 152, 153, 154, 155, 156, 157, 158, -1,  -1,  -1,  -1,  -1,  -1},
};
// clang-format on

struct MaxiCodeSetIndex {
  std::array<std::array<signed char, 256>, kMaxiCodeSetCount> Value{};
  constexpr MaxiCodeSetIndex() {
    for (auto& set : Value) set.fill(-1);
    for (int s = 0; s < kMaxiCodeSetCount; ++s) {
      for (int v = 0; v < 64; ++v) {
        if (kMaxiCodeSetChars[s][v] >= 0) Value[s][kMaxiCodeSetChars[s][v]] = static_cast<signed char>(v);
      }
    }
  }
};
constexpr MaxiCodeSetIndex kMaxiCodeSetIndex;

}  // namespace

int MaxiCodeSetValue(TMaxiCodeSet Set, unsigned char Ch) { return kMaxiCodeSetIndex.Value[Set][Ch]; }

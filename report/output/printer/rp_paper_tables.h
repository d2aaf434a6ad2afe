// The standard paper ids of printer drivers (DMPAPER numbers) with their display names and portrait
// sizes in tenths of a millimetre, and the papers the screen placeholder printer offers.
//
// Papers measured in inches are converted through whole screen pixels (as every report length is),
// so their tenths of mm can differ by one or two between screen resolutions: 8.5 x 11 in is
// 2159 x 2794 at 96 pixels per inch.  The names are the drivers' own texts, spacing and all.
#pragma once

#include <array>
#include <string>

#include "platform/core/runtime/types.h"

inline constexpr Word kCustomPaperId = 256;

struct TrpPaperSize {
  Integer Width;   // tenths of mm, portrait
  Integer Height;  // tenths of mm, portrait
  bool operator==(const TrpPaperSize&) const = default;
};

// "Unknown" for an id outside the table.
std::string GetPaperNameById(Word Id);
// 0 x 0 for an id outside the table and for "Custom" (256).
TrpPaperSize GetPaperSizeById(Word Id);
// Whole millimetres, cut: 1234, 5678 gives "123 x 567 mm".
std::string FormatPaperSizeMM(Integer Width, Integer Height);

// The screen placeholder's papers, in the order it lists them ("Custom" first).
inline constexpr std::array<Word, 13> kScreenPaperIds = {256, 1, 5, 8, 9, 17, 39, 40, 19, 20, 21, 22, 23};

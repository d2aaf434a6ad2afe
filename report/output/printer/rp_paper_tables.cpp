/*
 * Turns a paper id into a display name or a size in tenths of a millimetre, and formats such a
 * size as text. The name and size lookups share one private binary search over a constant table,
 * so the table's ascending id order is what makes them work. Metric rows hold the answer already;
 * inch rows go through UnitsToTenthsMM first. Nothing here changes state, so calls may come in any
 * order.
 */
#include "report/output/printer/rp_paper_tables.h"

#include <algorithm>
#include <iterator>

#include "report/core/types/rp_types.h"
#include "report/core/types/rp_units.h"

namespace {

// One paper: its size in inches (Inches) or in tenths of mm.
struct PaperTableEntry {
  // The search key: a new row must go in at its place by id, or the binary search can miss it and
  // others.
  Word Id;
  const char* Name;
  bool Inches;
  // In inches 8.5 stands for 8.5 in, in metric rows 2100 stands for 210 mm, so the number means
  // nothing without the Inches flag beside it.
  float Width;
  float Height;
};

constexpr bool kIn = true;
constexpr bool kMM = false;

// Sorted by id; ids 48 and 49 are not there.
constexpr PaperTableEntry kPaperTable[] = {
    {1, "Letter 8 1/2 x 11 in", kIn, 8.5f, 11},
    {2, "Letter 8 1/2 x 11 in", kIn, 8.5f, 11},
    {3, "Tabloid 11 x 17 in", kIn, 11, 17},
    {4, "Ledger 17 x 11 in", kIn, 17, 11},
    {5, "Legal 8 1/2 x 14 in", kIn, 8.5f, 14},
    {6, "Statement 5 1/2 x 8 12 in", kIn, 5.5f, 8.5f},
    {7, "Executive 7 14 x 10 1/2 in", kIn, 7.25f, 10.5f},
    {8, "A3 297 x 420 mm", kMM, 2970, 4200},
    {9, "A4 210 x 297 mm", kMM, 2100, 2970},
    {10, "A4 Small 210 x 297 mm", kMM, 2100, 2970},
    {11, "A5 148 x 210 mm", kMM, 1480, 2100},
    {12, "B4 (JIS) 250 x 354", kMM, 2500, 3540},
    {13, "B5 (JIS) 182 x 257 mm", kMM, 1820, 2570},
    {14, "Folio 8 1/2 x 13 in", kIn, 8.5f, 13},
    {15, "Quarto 215 x 275 mm", kMM, 2150, 2750},
    {16, "10 x 14 in", kIn, 10, 14},
    {17, "11 x 17 in", kIn, 11, 17},
    {18, "Note 8 1/2 x 11 in", kIn, 8.5f, 11},
    {19, "Envelope #9 3 7/8 x 8 7/8", kIn, 3.875f, 8.875f},
    {20, "Envelope #10 4 18 x 9 1/2", kIn, 4.125f, 9.5f},
    {21, "Envelope #11 4 12 x 10 3/8", kIn, 4.5f, 10.375f},
    {22, "Envelope #12 4 276 x 11", kIn, 4.75f, 11},
    {23, "Envelope #14 5 x 11 1/2", kIn, 5, 11.5f},
    {24, "C size sheet", kIn, 17, 22},
    {25, "D size sheet", kIn, 22, 34},
    {26, "E size sheet", kIn, 34, 44},
    {27, "Envelope DL 110 x 220mm", kMM, 1100, 2200},
    {28, "Envelope C5 162 x 229 mm", kMM, 1620, 2290},
    {29, " Envelope C3  324 x 458 mm", kMM, 3240, 4580},
    {30, "Envelope C4  229 x 324 mm", kMM, 2290, 3240},
    {31, "Envelope C6  114 x 162 mm", kMM, 1140, 1620},
    {32, "Envelope C65 114 x 229 mm", kMM, 1140, 2290},
    {33, "Envelope B4  250 x 353 mm", kMM, 2500, 3530},
    {34, "Envelope B5  176 x 250 mm", kMM, 1760, 2500},
    {35, "Envelope B6  176 x 125 mm", kMM, 1760, 1250},
    {36, "Envelope 110 x 230 mm", kMM, 1100, 2300},
    {37, "Envelope Monarch 3.875 x 7.5 in", kIn, 3.875f, 7.5f},
    {38, "6 34 Envelope 3 5/8 x 6 1/2 in", kIn, 3.625f, 6.5f},
    {39, "US Std Fanfold 14 7/8 x 11 in", kIn, 14.875f, 11},
    {40, "German Std Fanfold 8 1/2 x 12 in", kIn, 8.5f, 12},
    {41, "German Legal Fanfold 8 1/2 x 13 in", kIn, 8.5f, 13},
    {42, "B4 (ISO) 250 x 353 mm", kMM, 2500, 3530},
    {43, "Japanese Postcard 100 x 148 mm", kMM, 1000, 1480},
    {44, "9 x 11 in", kIn, 9, 11},
    {45, "10 x 11 in", kIn, 10, 11},
    {46, "15 x 11 in", kIn, 15, 11},
    {47, "Envelope Invite 220 x 220 mm", kMM, 2200, 2200},
    {50, "Letter Extra 9 \\275 x 12 in", kIn, 9.275f, 12},
    {51, "Legal Extra 9 \\275 x 15 in", kIn, 9.275f, 15},
    {52, "Tabloid Extra 11.69 x 18 in", kIn, 11.69f, 18},
    {53, "A4 Extra 9.27 x 12.69 in", kIn, 9.27f, 12.69f},
    {54, "Letter Transverse 8 \\275 x 11 in", kIn, 8.275f, 11},
    {55, "A4 Transverse 210 x 297 mm", kMM, 2100, 2970},
    {56, "Letter Extra Transverse 9\\275 x 12 in", kIn, 9.275f, 12},
    {57, "SuperASuperAA4 227 x 356 mm", kMM, 2270, 3560},
    {58, "SuperBSuperBA3 305 x 487 mm", kMM, 3050, 4870},
    {59, "Letter Plus 8.5 x 12.69 in", kIn, 8.5f, 12.69f},
    {60, "A4 Plus 210 x 330 mm", kMM, 2100, 3300},
    {61, "A5 Transverse 148 x 210 mm", kMM, 1480, 2100},
    {62, "B5 (JIS) Transverse 182 x 257 mm", kMM, 1820, 2570},
    {63, "A3 Extra 322 x 445 mm", kMM, 3220, 4450},
    {64, "A5 Extra 174 x 235 mm", kMM, 1740, 2350},
    {65, "B5 (ISO) Extra 201 x 276 mm", kMM, 2010, 2760},
    {66, "A2 420 x 594 mm", kMM, 4200, 5940},
    {67, "A3 Transverse 297 x 420 mm", kMM, 2970, 4200},
    {68, "A3 Extra Transverse 322 x 445 mm", kMM, 3220, 4450},
    {118, "DMPAPER_A3_EXTRA_TRANSVERSE", kMM, 0, 0},
    {kCustomPaperId, "Custom", kMM, 0, 0},
};

// The search lands on the first row whose id is not below the key, and that row still has to
// match. For 9 it lands on the A4 row and returns it; for 48 it lands on row 50, the ids differ,
// and the result is null; for 300 it runs off the end, which is tested before the row is read. The
// pointer is into the constant table, so callers never free it.
const PaperTableEntry* FindPaperTableEntry(Word Id) {
  const auto* Found = std::lower_bound(std::begin(kPaperTable), std::end(kPaperTable), Id,
                                       [](const PaperTableEntry& Entry, Word Key) { return Entry.Id < Key; });
  return Found != std::end(kPaperTable) && Found->Id == Id ? Found : nullptr;
}

}  // namespace

std::string GetPaperNameById(Word Id) {
  const PaperTableEntry* Entry = FindPaperTableEntry(Id);
  return Entry ? Entry->Name : "Unknown";
}

// An unlisted id and a listed paper without a size both give 0 x 0, so a caller that must tell
// them apart has to ask for the name: 256 gives "Custom", 48 gives "Unknown".
TrpPaperSize GetPaperSizeById(Word Id) {
  const PaperTableEntry* Entry = FindPaperTableEntry(Id);
  if (!Entry) return {0, 0};
  // Metric rows are whole numbers small enough for a float to hold exactly, so the casts lose
  // nothing: id 9 gives 2100 x 2970.
  if (!Entry->Inches) return {static_cast<Integer>(Entry->Width), static_cast<Integer>(Entry->Height)};
  // The 0 and 1 pick the horizontal and the vertical axis for the conversion, and no printer is
  // passed.
  return {UnitsToTenthsMM(Entry->Width, utInches, 0, nullptr), UnitsToTenthsMM(Entry->Height, utInches, 1, nullptr)};
}

// Integer division drops the tenths instead of rounding them, so a Letter sheet of 2159 x 2794
// reads "215 x 279 mm".
std::string FormatPaperSizeMM(Integer Width, Integer Height) {
  return std::to_string(Width / 10) + " x " + std::to_string(Height / 10) + " mm";
}

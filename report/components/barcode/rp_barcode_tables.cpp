/*
 * Turns digits, characters and symbol values into the bar and space patterns of the symbologies.
 * The tables are constant and private; callers reach them through small functions that all end in
 * one of two lookups, by index or by character. An input without an entry gives an empty view,
 * never an error, so a caller has to test for that if its data is unchecked. The views point at
 * string literals and stay valid for the whole run.
 */
#include "report/components/barcode/rp_barcode_tables.h"

#include <cstddef>
#include <string_view>

namespace {

// UPC/EAN: the digit sets A, B and C and the parity tables of the UPC/EAN symbology standard
// (ISO/IEC 15420), including its UPC-E number-system-0 table and the add-on symbol tables.
constexpr std::array<std::string_view, 10> kUpcEanSetA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                          "0110001", "0101111", "0111011", "0110111", "0001011"};
// Each entry is the set C entry of the same digit read backwards: 0 is 1110010 in C and 0100111
// here. That makes a mistyped entry easy to find.
constexpr std::array<std::string_view, 10> kUpcEanSetB = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                                          "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each entry is the set A entry with bars and spaces exchanged: 0001101 for 0 in A becomes
// 1110010.
constexpr std::array<std::string_view, 10> kUpcEanSetC = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                                          "1001110", "1010000", "1000100", "1001000", "1110100"};
// The first digit has no modules of its own; it shows only in the choice of sets. Digit 0 takes
// set A throughout, which is why a UPC-A number reads as an EAN-13 number with a leading 0.
constexpr std::array<std::string_view, 10> kEan13Parities = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                             "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Each row holds three letters of each kind and starts with B.
constexpr std::array<std::string_view, 10> kUpcEParities = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                            "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// A supplement of 13 gives 13 mod 4 = 1, so its digits are drawn in sets A and B.
constexpr std::array<std::string_view, 4> kAddOn2Parities = {"AA", "AB", "BA", "BB"};
// Each row holds two B and three A.
constexpr std::array<std::string_view, 10> kAddOn5Parities = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                              "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

// Interleaved 2 of 5 (ISO/IEC 16390): narrow/wide per element of each digit.
constexpr std::array<std::string_view, 10> kInterleaved = {"00110", "10001", "01001", "11000", "00101",
                                                           "10100", "01100", "00011", "10010", "01010"};

// Pairs a character with its pattern, for the sets whose characters do not form a run that could
// serve as an index.
struct TablesCharElements {
  char Character;
  std::string_view Elements;
};

// Code 39 (ISO/IEC 16388): the 44 characters, bar-space-bar... with three of nine elements wide.
constexpr TablesCharElements kCode39[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}};

// Codabar (the rationalised Codabar published as AIM USS-Codabar): the 16 data characters
// and the start/stop characters A-D.
constexpr TablesCharElements kCodabar[] = {
    {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"},
    {'5', "1000010"}, {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"},
    {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
    {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"}};

// Code 128 (ISO/IEC 15417): bar, space, bar, space, bar, space widths of the symbol values 0-105.
constexpr std::array<std::string_view, kCode128ValueCount> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};

// Postnet (as the postal service publishes POSTNET): two full bars of five per digit.
constexpr std::array<std::string_view, 10> kPostnet = {"11000", "00011", "00101", "00110", "01001",
                                                       "01010", "01100", "10001", "10010", "10100"};

// Facing identification marks A, B and C of the postal service's mail-piece design standard.
constexpr TablesCharElements kFim[] = {{'A', "110010011"}, {'B', "101101101"}, {'C', "110101011"}};

// N comes from the table itself, so the bound follows its size. For a table of ten, both -1 and 10
// give an empty view.
template <std::size_t N>
std::string_view TablesDigitEntry(const std::array<std::string_view, N>& Table, Integer Index) {
  return Index >= 0 && static_cast<std::size_t>(Index) < N ? Table[static_cast<std::size_t>(Index)] : std::string_view{};
}

// Searches from the start and compares exactly. The tables hold upper-case letters, so 'a' finds
// nothing, although the data rules accept it; callers have to convert the case first.
template <std::size_t N>
std::string_view TablesCharEntry(const TablesCharElements (&Table)[N], char Character) {
  for (const TablesCharElements& entry : Table) {
    if (entry.Character == Character) return entry.Elements;
  }
  return {};
}

}  // namespace

// A Set outside the enumeration falls past the switch to an empty view, as a Digit outside 0-9
// does in the lookup.
std::string_view UpcEanDigitModules(TrpUpcEanSet Set, Integer Digit) {
  switch (Set) {
    case TrpUpcEanSet::A: return TablesDigitEntry(kUpcEanSetA, Digit);
    case TrpUpcEanSet::B: return TablesDigitEntry(kUpcEanSetB, Digit);
    case TrpUpcEanSet::C: return TablesDigitEntry(kUpcEanSetC, Digit);
  }
  return {};
}

std::string_view Ean13LeftParities(Integer FirstDigit) { return TablesDigitEntry(kEan13Parities, FirstDigit); }
// No table for number system 1 is held here, which agrees with the fixed "0" the draw command
// prints beside a UPC-E symbol.
std::string_view UpcENumberSystem0Parities(Integer CheckDigit) { return TablesDigitEntry(kUpcEParities, CheckDigit); }
std::string_view AddOn2Parities(Integer ValueMod4) { return TablesDigitEntry(kAddOn2Parities, ValueMod4); }
std::string_view AddOn5Parities(Integer SumDigit) { return TablesDigitEntry(kAddOn5Parities, SumDigit); }
// Digits are used in pairs, the first giving the widths of the bars and the second those of the
// spaces. For 12, bars 10001 and spaces 01001 interleave to 1001000011.
std::string_view Interleaved2of5Elements(Integer Digit) { return TablesDigitEntry(kInterleaved, Digit); }
// Nine elements begin and end with a bar, so a space has to be put between neighbouring
// characters; it is not part of the entry.
std::string_view Code39Elements(char Character) { return TablesCharEntry(kCode39, Character); }
std::string_view CodabarElements(char Character) { return TablesCharEntry(kCodabar, Character); }
// The six widths of a value add up to 11 modules, as 2+1+2+2+2+2 does for value 0. The stop
// character is not in the table and has no value here.
std::string_view Code128Widths(Integer Value) { return TablesDigitEntry(kCode128, Value); }
// Reading the places as 7, 4, 2, 1 and 0, the two full bars add up to the digit: 6 is 01100, or 4
// + 2. The digit 0 is the exception, with 7 + 4.
std::string_view PostnetBars(Integer Digit) { return TablesDigitEntry(kPostnet, Digit); }
// Each of the three marks reads the same from either end.
std::string_view FimPositions(char Letter) { return TablesCharEntry(kFim, Letter); }

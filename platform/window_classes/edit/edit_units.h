// Where the caret of an edit control may stop, over code page 874 text or UTF-16 units.
//
// A cluster is a spacing character followed by the Thai marks written on or under it (MAI HAN-AKAT
// 0xD1, the above and below vowels 0xD4-0xDA, the tone and other marks 0xE7-0xEE; in UTF-16 the
// same marks U+0E31, U+0E34-U+0E3A, U+0E47-U+0E4E).  A UTF-16 surrogate pair is one character,
// and so are the escapes of a character a program path spells byte by byte (platform/os/paths/path.h).
// The caret, selections made with the keyboard or the mouse, and Delete move over whole clusters;
// Backspace removes one character, so the last mark of a cluster goes first.  A mark at the start
// of the text or after a line break stands alone.  "\r\n" is one unit.
//
// Words: a word starts where a line may break, after a run of blanks or between two Thai words
// (the dictionary analysis DrawText wraps with), and at each line start.  Positions are byte or
// unit offsets, 0 .. size; a code page 874 text and its UTF-16 form have the same positions.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace edit {

// Space and tab: the blanks that word breaks and trailing-blank trimming skip.
inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool IsThaiMark(unsigned char c);
bool IsThaiMarkUnit(char16_t c);
// The Thai vowels written before their consonant (code page 874 0xE0-0xE4): a line never ends with one.
bool IsLeadingVowel(unsigned char c);
// Whether a text may be cut at pos: between clusters, not after a leading vowel, and not inside a
// Thai syllable (gdi::SplitsThaiSyllable: before SARA A, SARA AA, SARA AM, LAKKHANGYAO or a letter
// carrying THANTHAKHAT, inside "ฯลฯ" and "ฯพณฯ").
bool IsCutPoint(std::string_view text, int pos);
// How well a word of code page 874 text too wide for its line is cut at pos, from worst to best
// (gdi::ClassifyNumberCut): not at all (inside a cluster or a syllable, after a leading vowel,
// before a hyphen: "ABC|-123");
// between a number's digits and its sign, bracket, currency sign or percent sign ("-|12");
// inside a number (between two digits, ASCII or Thai, before a separator, beside a decimal point:
// "15,0|00.00", "15|,000.00"); after a number's separator ("15,|000.00", "31/|12/2567",
// "081-|234-5678"); inside the unit after a whole number ("15,000.00บา|ท"); between a whole
// number and its unit ("15,000.00|บาท"); elsewhere; at a
// no-break space (0xA0, before or after it: the words it joins part only when they do not fit
// together).
enum CutRank {
  kNoCut,
  kCutBesideSign,
  kCutInsideNumber,
  kCutAfterSeparator,
  kCutInsideUnit,
  kCutBeforeUnit,
  kCutOutsideNumber,
  kCutAtNoBreakSpace
};
CutRank RankCut(std::string_view text, int pos);

int NextCluster(std::string_view text, int pos);
int NextCluster(std::u16string_view text, int pos);
int PrevCluster(std::u16string_view text, int pos);
// The nearest cluster boundary at or before pos.
int ClusterStart(std::string_view text, int pos);
int ClusterStart(std::u16string_view text, int pos);
// Where Backspace at pos starts: one character back, or the whole "\r\n".
int BackspaceStart(std::u16string_view text, int pos);

// Sorted positions where words start (0 included when the text is not empty).
std::vector<int> WordStarts(std::u16string_view text);
// The line-break opportunities of a code page 874 text (gdi::LineBreaks: after blanks, between Thai
// words): breaks[i] is true when a line may end before byte i.  Takes the font system's lock.
std::vector<bool> LineBreaks(std::string_view text);
int NextWordStart(std::u16string_view text, int pos);   // the end of the text when there is none
int PrevWordStart(std::u16string_view text, int pos);   // 0 when there is none
// The word around pos without its trailing blanks, as a double click selects it: {begin, end}.
std::pair<int, int> WordAt(std::u16string_view text, int pos);

}  // namespace edit

// The word-break mark: what the report's code page 874 text holds where its UTF-8 data had a
// character that only marks where a word may break, and which the code page lacks.
//
// U+200B (zero-width space: Thai writers put it between words, and text copied from web pages
// carries it), U+200C (zero-width non-joiner) and U+00AD (soft hyphen) become the byte 0xDB, one
// the code page leaves undefined; the joiners U+200D, U+2060 and U+FEFF, which forbid a break and
// draw as nothing, are left out.  The layout may end a line at the mark and no output shows it: the
// text components leave it out of every text they hand the devices (rp_plain_text.h,
// rp_custom_text.h).  Any other character the code page lacks becomes '?' and is reported.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kWordBreakMark = '\xDB';

// Utf8 (well-formed UTF-8) as the report's text; Lost tells whether a character became '?'.
std::string Utf8DataToCp874(std::string_view Utf8, bool& Lost);

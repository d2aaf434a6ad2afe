// Text of a Western code page (Windows-1252) read as code page 874: how the payroll import and the
// report's text data files tell the names such a file holds ("Gómez", "Müller", "José") from Thai
// text, whose bytes they share.
#pragma once

#include <string_view>

// An ASCII letter: the letters of the Latin words both this rule and the UTF-8 one of data files
// (utf8_verdict.h) look at.
bool IsLatinLetter(unsigned char Byte);
// A byte code page 874 leaves undefined that Windows-1252 writes a character with (ü 0xFC, Ü 0xDC,
// ý 0xFD, Š 0x8A, ...): no Thai text holds it.  (0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined in
// both, and are no text.)
bool IsWesternOnlyByte(unsigned char Byte);
// Whether Text reads as a Western code page's letters: it holds a Western-only byte; a Thai
// character (0xA1-0xFB), or a run of them, stands between two Latin letters ("G๓mez" for Gómez,
// "N๚๑ez" for Núñez); a Thai vowel or tone mark stands right after a Latin letter ("Jos่" for
// José); or a leading vowel (เ แ โ ใ ไ) is not followed by a Thai consonant ("Sแnchez" for
// Sánchez).  Thai text, Latin text and the two side by side with a blank or a digit between never
// read so.
bool ReadsAsWesternText(std::string_view Text);

// TUtf8Verdict: whether a file's text without a byte order mark is UTF-8 or code page 874, decided
// from its bytes alone, the same for every reader of such files (report templates and text data
// files): UTF-8 when every byte above 0x7F belongs to a well-formed UTF-8 sequence (at least one)
// and the text holds a Thai letter (U+0E01-U+0E5B) or only characters code page 874 has; code
// page 874 otherwise.  Code page 874 Thai whose bytes happen to pair into UTF-8 ("ลด" is the
// bytes of U+0174, "รถ" those of U+00F6) decodes to letters the code page lacks and to no Thai, so
// it stays code page 874; UTF-8 Thai, or UTF-8 of the code page's own signs (the euro, the
// ellipsis, curly quotes), reads as UTF-8.
//
// Data files (IsUtf8Data) are UTF-8 in one more case: a character the code page lacks stands in a
// word with a Latin letter ("Café", "Müller", "25°C"), which Thai whose bytes pair (a Thai letter
// beside a Latin one, and every other Thai byte pairing too) hardly ever is.  Read as code page 874,
// "Café" would print "Cafรฉ" in silence; read as UTF-8 it prints "Caf?" and the reader says so.
#pragma once

#include <string>
#include <string_view>

class TUtf8Verdict {
 public:
  // The text's next bytes; a sequence may run on into the next call.
  void Feed(std::string_view Bytes);
  // The verdict over every byte fed, by the rule of templates.
  bool IsUtf8() const;
  // The verdict by the rule of data files: a character the code page lacks in a Latin word too.
  bool IsUtf8Data() const;

 private:
  std::string pending_;   // a sequence begun at the end of the bytes fed last
  bool malformed_ = false;
  bool multiByte_ = false;
  bool thai_ = false;
  bool foreign_ = false;   // a character code page 874 lacks
  // The run of letters being read (ASCII letters and characters the code page lacks, nothing
  // between them) holds an ASCII letter / such a character; latinWord_: a run held both.
  bool runLatin_ = false;
  bool runForeign_ = false;
  bool latinWord_ = false;
  void NoteCharacter(bool LatinLetter, bool Foreign);
};

// The verdict over Bytes, the whole text.
bool ReadsAsUtf8(std::string_view Bytes);

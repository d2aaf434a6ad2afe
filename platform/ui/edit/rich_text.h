// Rich text (RTF) as the rich edit keeps it: paragraphs of runs of code page 874 text, each run
// with its character format, read from RTF and written back.
//
// The reader takes the common subset a rich edit produces and cells carry: the font and colour
// tables (\fcharset per font), \ansicpg, \b \i \ul \ulnone \strike \protect \plain \f \fs \cf
// \highlight \cb \chcbpat, \pard with \ql \qc \qr \qj \li \ri \fi \sb \sa \tx, \par (also a line
// break inside the RTF text), \line (a line break inside the paragraph, kept as '\v'), \tab, \'hh
// bytes, \uN with \ucN fallback skipping, and the named quotes, dashes and bullet.
//
// Code pages: \'hh is read in the code page of the current font's \fcharset (222 Thai = 874, 0 =
// 1252), else of \ansicpg (874 when absent).  Every character is kept in code page 874 when it has
// one there (CharSet 222) and else in code page 1252 (CharSet 0: é, ü ...), so a run's bytes are
// one character each in its CharSet's code page; a character neither has becomes "?".  Groups of other destinations (the style
// sheet, document information, pictures, objects, headers, footers, field instructions and every
// group starting with \*) are skipped whole; unknown control words are ignored.  It never fails:
// text before the opening brace, unbalanced braces, numbers of any length (taken to 32 bits),
// nesting deeper than kMaxRichTextDepth (the deeper groups are skipped) and a text ending anywhere
// all read in one pass, in time linear in the input.
//
// Paragraphs: \par ends one; text after the last \par makes a last one.  Character formats hold
// what the RTF set: an empty font name, a size of 0 or the colour clDefault mean "the control's".
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphics/colors.h"

inline constexpr int kMaxRichTextDepth = 256;

inline constexpr unsigned char kRichThaiCharSet = 222, kRichLatinCharSet = 0;

struct TRichCharFormat {
  std::string FontName;      // empty: the control's font
  int SizeHalfPoints = 0;    // 0: the control's size
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = clDefault;  // clDefault: the control's font colour
  bool Strike = false;
  bool Protected = false;    // changes ask the control's OnProtectChange first
  TColor BackColor = clDefault;  // clDefault: no background of its own
  unsigned char CharSet = kRichThaiCharSet;   // the code page of the run's bytes (see above)
  bool operator==(const TRichCharFormat&) const = default;
};

struct TRichRun {
  std::string Text;   // one byte a character in Format.CharSet's code page; TAB for \tab, VT for \line
  TRichCharFormat Format;
  bool operator==(const TRichRun&) const = default;
};

enum class TRichAlignment { Left, Center, Right, Justify };

// Lengths in twips (1/1440 inch).  FirstIndent is from LeftIndent, for the paragraph's first line.
struct TRichParagraph {
  std::vector<TRichRun> Runs;
  TRichAlignment Alignment = TRichAlignment::Left;
  int LeftIndent = 0;
  int RightIndent = 0;
  int FirstIndent = 0;
  int SpaceBefore = 0;
  int SpaceAfter = 0;
  std::vector<int> Tabs{};   // ascending stops from the left edge; past the last, every half inch
  // The text with each \line as CR LF.
  std::string PlainText() const;
  bool operator==(const TRichParagraph&) const = default;
};

struct TRichDocument {
  std::vector<TRichParagraph> Paragraphs;
  // The paragraphs' texts joined by CR LF (no line break after the last), in code page 874
  // (characters it lacks as "?").
  std::string PlainText() const;
  // The same in UTF-8, every character kept.
  std::string PlainTextUtf8() const;
  // One byte a character position: the runs' bytes, CR for each paragraph break (CharCount long).
  std::string CharText() const;
  // The number of characters: each paragraph's text plus one for its break (the last has none).
  int CharCount() const;
  bool operator==(const TRichDocument&) const = default;
};

// The Unicode text of bytes in a CharSet's code page (one unit a byte).
std::u16string RichTextToUnicode(std::string_view Text, unsigned char CharSet);

// Editing at character positions as CharCount counts them (clamped to 0 .. CharCount).
// InsertRichText: each CR of Text splits the paragraph there (the new one keeps its alignment; LF
// is dropped); the other characters take the format of the character before the position, or
// after it at a paragraph's start.  DeleteRichText removes [From, To); a removed break joins two
// paragraphs into the first's alignment.
void InsertRichText(TRichDocument& Document, int Position, std::string_view Text);
// The same with the inserted characters in Format.
void InsertRichText(TRichDocument& Document, int Position, std::string_view Text, const TRichCharFormat& Format);
// The format of the character at Position (of the one before it at a paragraph's end).
TRichCharFormat RichFormatAt(const TRichDocument& Document, int Position);
// Applies Change to the format of every character in [From, To).
template <typename F>
void FormatRichText(TRichDocument& Document, int From, int To, F Change);
// True when a character in [From, To) is protected.
bool IsRichTextProtected(const TRichDocument& Document, int From, int To);
void DeleteRichText(TRichDocument& Document, int From, int To);
// The paragraph holding a character position and the position's offset in it.
void LocateRichText(const TRichDocument& Document, int Position, int& Paragraph, int& Offset);

template <typename F>
void FormatRichText(TRichDocument& Document, int From, int To, F Change) {
  int position = 0;
  for (TRichParagraph& paragraph : Document.Paragraphs) {
    std::vector<TRichRun> runs;
    for (TRichRun& run : paragraph.Runs) {
      const int start = position, end = position + int(run.Text.size());
      position = end;
      const int a = std::clamp(From, start, end) - start, b = std::clamp(To, start, end) - start;
      const auto add = [&](int offset, int count, bool changed) {
        if (count <= 0) return;
        TRichRun piece{run.Text.substr(size_t(offset), size_t(count)), run.Format};
        if (changed) Change(piece.Format);
        if (!runs.empty() && runs.back().Format == piece.Format) runs.back().Text += piece.Text;
        else runs.push_back(std::move(piece));
      };
      add(0, a, false);
      add(a, b - a, true);
      add(b, int(run.Text.size()) - b, false);
    }
    paragraph.Runs = std::move(runs);
    ++position;   // the paragraph break
  }
}

// True when the text starts as a rich text group does ("{\", spaces before it allowed).
bool IsRichText(std::string_view Text);
TRichDocument ReadRichText(std::string_view Rtf);
// RTF of the document: a font table of the fonts it names, a colour table of its colours, then
// the paragraphs; bytes above 0x7F as \'hh.  ReadRichText(WriteRichText(d)) == d for a document
// whose runs are not empty and whose adjacent runs differ in format.
std::string WriteRichText(const TRichDocument& Document);

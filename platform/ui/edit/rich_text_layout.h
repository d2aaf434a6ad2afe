// Lays rich text out in lines on a device context and draws it: the rich edit's painting,
// printing into a rectangle and size requests share it.
//
// Each paragraph starts a line, and so does the character after a \line (VT).  With word wrap a
// line may end after a run of blanks or between two Thai words (gdi::LineBreaks, over the whole
// paragraph); it ends at the last such place that keeps it within the width, and a word wider than
// the width breaks between clusters (a Thai mark stays with its base), at least one per line.
// Without word wrap a paragraph is one line.  The paragraph's indents narrow its lines (the first
// line's by FirstIndent more); its spacing before and after is part of its first and last line's
// height.  A tab moves to the paragraph's next stop, past the last one to the next half inch.  A
// line is as high as its tallest font and pieces share its baseline; an empty paragraph is as high
// as the default font.  Alignment moves each line within the width (justified lines are laid out
// as left ones).
//
// A layout may start at any character and end after any: starting inside a paragraph lays the
// paragraph's rest out as its first line's continuation (no first indent, no space before), so
// the lines from a line's start equal those of the whole text from there.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/edit/rich_text.h"

// What a character format without its own font, size or colour takes.
struct TRichTextDefaults {
  std::string FontName = "Tahoma";
  int SizeHalfPoints = 16;
  TColor Color = clBlack;
  bool operator==(const TRichTextDefaults&) const = default;
};

struct TRichPiece {
  int X = 0;            // from the layout's left
  int Width = 0;
  int Ascent = 0;
  std::string Text;     // in Format.CharSet's code page
  TRichCharFormat Format;
  int FirstChar = 0;    // the document character index of Text's first byte
};

struct TRichLine {
  int Top = 0;
  int Height = 0;
  int Baseline = 0;     // from Top
  int Width = 0;
  int EndChar = 0;      // the character index after the line (its paragraph break included)
  std::vector<TRichPiece> Pieces;
};

struct TRichLayout {
  std::vector<TRichLine> Lines;
  int Width = 0;        // the widest line
  int Height = 0;
};

// Which characters to lay out and how far down.
struct TRichLayoutRange {
  int First = 0;              // the first character laid out
  int Last = -1;              // the last one; -1 (or beyond the text): to the end
  int MaxHeight = INT_MAX;    // stop after the first line that ends below this height
};

// Width: the wrapping and alignment width in pixels (ignored for wrapping without WordWrap).
TRichLayout LayoutRichText(HDC DC, const TRichDocument& Document, const TRichTextDefaults& Defaults, int Width,
                           bool WordWrap, const TRichLayoutRange& Range = {});
// Draws the lines whose tops lie above Clip's bottom at Origin, clipped to Clip, with a
// transparent background (a run's BackColor fills behind its pieces).  The character index after
// the last line drawn.
int DrawRichText(HDC DC, const TRichLayout& Layout, const TRichTextDefaults& Defaults, TPoint Origin,
                 const TRect& Clip);

/*
 * Breaks text into rows for a rectangle, places the rows and draws them on a device context, or
 * just computes the size they need. DrawTextInRect runs the steps in a fixed order: CalcTextParams
 * turns flags and font metrics into layout parameters, MakeTextRows splits the text, PlaceTextRows
 * assigns positions and DrawTextRows paints. The parameters and the row list carry the state
 * between steps. Rows point into the caller's text rather than copying it, so that text must stay
 * alive and unchanged until drawing ends. The same font must also stay selected throughout, since
 * widths measured early decide clipping, justification and the ellipsis later.
 */
#include "controls/editors/framework/kx_draw_text_utils.h"

#include <algorithm>
#include <string_view>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/gdi/text/text_out.h"
#include "platform/gdi/text/text_state.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/window_classes/edit/edit_units.h"

namespace {

constexpr std::string_view kEllipsis = "...";
// Longest text, in bytes, measured with GetTabbedTextExtentA, whose packed result has just 16 bits
// for the width. MeasureTextExtent uses DrawTextA beyond it.
constexpr Integer kTabbedExtentLimit = 4096;

Integer TextWidth(HDC DC, const char* Text, Integer Length, bool AExpandTabs) {
  TSize size{};
  MeasureTextExtent(DC, Text, Length, size, AExpandTabs);
  return size.cx;
}

// The byte length of the cluster at Position (a letter with its marks; one byte for Latin text).
Integer ClusterLength(std::string_view Text, Integer Position) {
  return edit::NextCluster(Text, Position) - Position;
}

bool IsJustifyMode(const TkxTextLayoutParams& Params) {
  return Params.HorzMode == tofJustify || Params.HorzMode == tofJustifyAll;
}

// The break character comes from the font's metrics. A tab counts as a break whether or not tabs
// are expanded.
bool IsBreak(char C, const TkxTextLayoutParams& Params) {
  return static_cast<Byte>(C) == Params.BreakChar || C == '\t';
}

// X is also passed as the tab origin, so tab stops are counted from the start of the row and not
// from the edge of the device context.
void DrawRowText(HDC DC, const TkxTextLayoutParams& Params, Integer X, Integer Y, const char* Text, Integer Length) {
  if (Params.ExpandTabs) TabbedTextOutA(DC, X, Y, Text, Length, 0, nullptr, X);
  else TextOutA(DC, X, Y, Text, Length);
}

// The bytes of a row that fit into Width, ending at a cluster boundary, and at least one cluster.
Integer EllipsisFit(HDC DC, const TkxTextRowInfo& Row, Integer Width) {
  const std::string_view text(Row.Text, static_cast<size_t>(Row.TextLength));
  int fit = 0;
  TSize size{};
  GetTextExtentExPointA(DC, Row.Text, Row.TextLength, std::max(Width, 0), &fit, nullptr, &size);
  // GDI counts bytes and may stop inside a cluster, so the count moves back to the cluster's
  // start. If that gives 0, the first cluster is kept even though it is too wide.
  const Integer start = edit::ClusterStart(text, std::min<Integer>(fit, Row.TextLength));
  return start > 0 ? start : ClusterLength(text, 0);
}

// Starts at X and clips at the right edge when the dots overrun it: with Right 100, X 95 and a
// width of 12, the end at 107 calls for clipping. An X at or past the edge draws nothing.
void DrawEllipsis(HDC DC, const TRect& Rect, const TkxTextLayoutParams& Params, Integer X, Integer Y) {
  if (X >= Rect.Right) return;
  const TRect clip{X, Y, Rect.Right, Y + Params.RowHeight};
  const bool clipped = !Params.NoClip && X + Params.EllipsisWidth > Rect.Right;
  ExtTextOutA(DC, X, Y, clipped ? ETO_CLIPPED : 0, &clip, kEllipsis.data(), static_cast<UINT>(kEllipsis.size()),
              nullptr);
}

struct SelectionPart {
  Integer first = 0, last = 0;   // row-relative bytes [first, last)
  // Tests with <= because a selection outside the row gives a last below first.
  bool Empty() const { return last <= first; }
};

// Converts a selection in whole-text offsets to row bytes. For a row at offset 10 with 8 bytes, a
// selection of 20 bytes from 12 gives [2, 8); one of 5 bytes from 0 gives [0, -5), which is empty.
SelectionPart SelectionInRow(const TkxTextRowInfo& Row, Integer Length, Integer SelStart, Integer SelLength) {
  SelectionPart part;
  part.first = std::max<Integer>(SelStart - Row.StartOffset, 0);
  part.last = std::min<Integer>(SelStart + SelLength - Row.StartOffset, Length);
  return part;
}

// The selected part of a row: filled, drawn in the selection colour, then excluded from the
// clipping so that the plain drawing of the row leaves it alone.  Answers whether the ellipsis
// was drawn with it.
bool DrawSelectedPart(HDC DC, const TRect& RowRect, const TRect& Rect, const TkxTextLayoutParams& Params,
                      const TkxTextRowInfo& Row, Integer Length, const SelectionPart& Part, TColor SelTextColor,
                      HBRUSH Brush, bool Ellipsis) {
  // Length is above 0 here, because the caller passes a part that is not empty and lies within the
  // row.
  std::vector<int> extents(static_cast<size_t>(Length));
  int fit = 0;
  TSize size{};
  GetTextExtentExPointA(DC, Row.Text, Length, 0, &fit, extents.data(), &size);
  // The entry before the first selected byte marks the left edge: bytes [2, 5) use extents[1] and
  // extents[4]. A part starting at byte 0 has no entry before it and uses Row.X.
  const Integer left = Row.X + (Part.first == 0 ? 0 : extents[Part.first - 1]);
  const Integer right = Row.X + extents[Part.last - 1];
  const TRect selected{left, RowRect.Top, right, RowRect.Bottom};
  if (Brush != nullptr) FillRect(DC, &selected, Brush);
  const COLORREF oldColor = SetTextColor(DC, ColorToRGB(SelTextColor));
  HRGN saved = IntersectClipRectSaving(DC, selected);
  // The whole row is drawn through a clip of the selected area, so the selected letters land
  // exactly where the plain drawing would put them, even where the selection edge cuts a glyph.
  DrawRowText(DC, Params, Row.X, Row.Y, Row.Text, Length);
  RestoreSavedClipping(DC, saved);
  // The ellipsis takes the selection colour when the selection reaches the end of the drawn bytes.
  const bool ellipsisNow = Ellipsis && Part.last == Length;
  if (ellipsisNow) DrawEllipsis(DC, Rect, Params, Rect.Left + size.cx, Row.Y);
  SetTextColor(DC, oldColor);
  ExcludeClipRect(DC, selected.Left, selected.Top, selected.Right, selected.Bottom);
  return ellipsisNow;
}

// Draws one placed row: justification and clipping are set up first, then the selected part, the
// plain text and the ellipsis follow, and the device context state is put back.
void DrawOneRow(HDC DC, const TRect& Rect, const TkxTextLayoutParams& Params, const TkxTextRowInfo& Row, bool IsLast,
                bool AForceEndEllipsis, TColor SelTextColor, HBRUSH Brush, Integer SelStart, Integer SelLength) {
  const Integer rectWidth = Rect.Right - Rect.Left;
  const TRect rowRect{Rect.Left, Row.Y, Rect.Right, Row.Y + Params.RowHeight};
  // Just the last row can end in an ellipsis, either because it is too wide or because the caller
  // knows that more text follows.
  bool ellipsis = Params.EndEllipsis && IsLast && (AForceEndEllipsis || Row.Width > rectWidth);
  // A blank line has nothing to measure or select, so it leaves before any device context state
  // changes. It shows an ellipsis only when one is forced.
  if (Row.TextLength == 0) {
    if (ellipsis && AForceEndEllipsis) DrawEllipsis(DC, Rect, Params, Rect.Left, Row.Y);
    return;
  }
  // MakeTextRow sets BreakCount to 0 on the last row of a tofJustify paragraph, which keeps that
  // row unstretched here.
  const bool justified = IsJustifyMode(Params) && !ellipsis && Row.BreakCount > 0 && Row.Width < rectWidth;
  // GDI spreads the slack over the break characters: a row 180 wide in a width of 200 with 4
  // breaks gains 5 units at each. The setting stays in the device context and affects later
  // measuring too, hence the reset below.
  if (justified) SetTextJustification(DC, rectWidth - Row.Width, Row.BreakCount);
  HRGN rowClip = nullptr;
  const bool clipped = !Params.NoClip && (Row.Width > rectWidth || rowRect.Top < Rect.Top || rowRect.Bottom > Rect.Bottom);
  if (clipped) rowClip = IntersectClipRectSaving(DC, Rect);
  Integer length = Row.TextLength;
  // Room for the dots is taken off first: with a width of 100 and dots of 12, the text may use 88.
  // A forced ellipsis can therefore shorten a row that would have fitted.
  if (ellipsis) length = EllipsisFit(DC, Row, rectWidth - Params.EllipsisWidth);
  const SelectionPart part = SelectionInRow(Row, length, SelStart, SelLength);
  if (SelLength > 0 && !part.Empty() &&
      DrawSelectedPart(DC, rowRect, Rect, Params, Row, length, part, SelTextColor, Brush, ellipsis))
    ellipsis = false;
  DrawRowText(DC, Params, Row.X, Row.Y, Row.Text, length);
  if (ellipsis) DrawEllipsis(DC, Rect, Params, Rect.Left + TextWidth(DC, Row.Text, length, Params.ExpandTabs), Row.Y);
  if (justified) SetTextJustification(DC, 0, 0);
  // This also undoes the exclusion made for the selected part. An unclipped row leaves its
  // exclusion in place until DrawTextRows restores the entry clipping.
  if (clipped) RestoreSavedClipping(DC, rowClip);
}

// When the rectangle is being calculated its height is a result, so only the width has to be
// positive.
bool RectUsable(const TRect& R, bool CalcRect) {
  return CalcRect ? R.Right > R.Left : R.Right > R.Left && R.Bottom > R.Top;
}

}  // namespace

void MeasureTextExtent(HDC DC, const char* Text, Integer Length, TSize& Size, bool AExpandTabs) {
  if (!AExpandTabs) {
    GetTextExtentPoint32A(DC, Text, Length, &Size);
  } else if (Length > kTabbedExtentLimit) {
    TRect rect{0, 0, 0, 0};
    // With DT_CALCRECT nothing is drawn: the return value is the height and the rectangle is
    // widened to the text.
    Size.cy = DrawTextA(DC, Text, Length, &rect, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    Size.cx = rect.Right - rect.Left;
  } else {
    const DWORD extent = GetTabbedTextExtentA(DC, Text, Length, 0, nullptr);
    // The width is in the low word and the height in the high word: 0x00100078 means 120 wide and
    // 16 high.
    Size.cx = static_cast<Integer>(extent & 0xFFFF);
    Size.cy = static_cast<Integer>(extent >> 16);
  }
}

// Narrows the clipping and returns the previous region, or null if there was none. The caller owns
// the result and hands it to RestoreSavedClipping, which frees it.
HRGN IntersectClipRectSaving(HDC DC, const TRect& Rect) {
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn answers 1 only when a clip region was set and copied; 0 means none and -1 an error.
  if (GetClipRgn(DC, saved) != 1) {
    DeleteObject(saved);
    saved = nullptr;
  }
  IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  return saved;
}

void RestoreSavedClipping(HDC DC, HRGN& Rgn) {
  // A null region removes the clipping, which matches the null saved when there was none. GDI
  // selects a copy, so the region can be deleted right after.
  SelectClipRgn(DC, Rgn);
  if (Rgn != nullptr) DeleteObject(Rgn);
  Rgn = nullptr;
}

void MeasureTextRow(HDC DC, TkxTextRowInfo& Row, const TkxTextLayoutParams& Params) {
  TSize size{};
  MeasureTextExtent(DC, Row.Text, Row.TextLength, size, Params.ExpandTabs);
  Row.Width = size.cx;
  Row.Height = size.cy;
}

// Finds by bisection how many leading bytes fit into MaxWidth, at least 1 for non-empty text, and
// puts their width in Width. The count may end inside a cluster; MakeTextRow deals with that by
// walking whole clusters.
Integer GetFittingLength(HDC DC, const TkxTextLayoutParams& Params, const char* Text, Integer& Width,
                         Integer MaxWidth, Integer Length) {
  Integer result = 1;
  Integer w = TextWidth(DC, Text, Length, false);
  // Text over eight times too wide skips the search and reports 1 byte with a Width of 0.
  if (static_cast<double>(w) / MaxWidth > 8) {
    Width = 0;
    return 1;
  }
  Integer c = Length;
  w = TextWidth(DC, Text, c, Params.ExpandTabs);
  // Halving finds a lower bound that fits, or 1. With 100 bytes of 10 units each and a MaxWidth of
  // 365, it goes 100, 50, 25, and the search runs from 25 to 100.
  while (c > 1 && w > MaxWidth) {
    c /= 2;
    w = TextWidth(DC, Text, c, Params.ExpandTabs);
  }
  Integer lo = c, hi = Length;
  while (hi >= lo) {
    result = (lo + hi) >> 1;
    w = TextWidth(DC, Text, result, Params.ExpandTabs);
    // One remaining candidate counts as a match and ends the loop, even if it is too wide.
    const Integer d = lo == hi ? 0 : w - MaxWidth;
    if (d < 0) {
      lo = result + 1;
    } else {
      hi = result - 1;
      if (d == 0) break;
    }
  }
  // The last candidate tried may be one byte too long. In the example above the search ends on 37
  // bytes at 370 units, and this step back gives 36 at 360.
  if (w > MaxWidth && result > 1) {
    --result;
    w = TextWidth(DC, Text, result, Params.ExpandTabs);
  }
  Width = w;
  return result;
}

// Takes one row off the front of Text and moves Text and Length past it and the separators after
// it. Non-empty text gets shorter with each call, which is what ends the loop in MakeTextRows.
void MakeTextRow(HDC DC, const char*& Text, Integer& Length, TkxTextRowInfo& Row, const TkxTextLayoutParams& Params,
                 bool AIsLastRow, Integer MaxWidth) {
  Row = {};
  if (Text == nullptr) return;
  const std::string_view text(Text, static_cast<size_t>(Length));
  Integer lastBreak = -1;
  Integer width = 0;
  const Integer fit = GetFittingLength(DC, Params, Text, width, std::max<Integer>(MaxWidth, 1), Length);
  const bool justify = IsJustifyMode(Params);
  // Justified text wraps even without the word break flag.
  const bool wrapping = !Params.SingleLine && (Params.WordBreak || justify);
  const bool breakAnywhere = wrapping && Params.BreakAnywhere;
  // This last row does not wrap: it runs on through line breaks up to the right edge, where the
  // ellipsis replaces the rest.
  const bool cutLastRow = !Params.WholeRowsOnly && !Params.NoClip && !justify && AIsLastRow && Params.EndEllipsis;
  const bool measuring = wrapping || cutLastRow || Params.SingleLine;
  Integer rowLength = Length;
  for (Integer i = 0; i < Length;) {
    const Integer charLength = ClusterLength(text, i);
    const char c = Text[i];
    if (IsBreak(c, Params)) {
      ++Row.BreakCount;
      lastBreak = i;
    }
    // A line break ends the row before its own bytes, which are skipped further down. Under
    // tofJustify the row closes a paragraph, so its breaks are dropped to keep it unstretched;
    // tofJustifyAll keeps them.
    if ((c == '\r' || c == '\n') && !cutLastRow && !Params.SingleLine) {
      rowLength = i;
      if (Params.HorzMode == tofJustify) Row.BreakCount = 0;
      break;
    }
    // Clusters inside the fitting length need no measuring of their own.
    if (measuring && i + charLength > fit) {
      // A tab's width depends on where it starts, so expanded text is measured again from the
      // row's start. So is a cluster that straddles the fitting length; later ones just add their
      // own width.
      if (Params.ExpandTabs || i < fit) width = TextWidth(DC, Text, i + charLength, Params.ExpandTabs);
      else width += TextWidth(DC, Text + i, charLength, false);
      if (width > MaxWidth) {
        if (cutLastRow || Params.SingleLine) {
          // The overflowing cluster is kept, so the row measures wider than the rectangle and
          // DrawOneRow sees that it must clip it or add the ellipsis.
          rowLength = i + charLength;
          break;
        }
        if (lastBreak >= 0) {
          // The row ends after its last break: if "one two three" overflows inside "three", the
          // break at 7 gives 8 bytes, "one two ". A word with no break before it runs on unless
          // breakAnywhere is set.
          rowLength = lastBreak + 1;
          break;
        }
        if (breakAnywhere) {
          // The cut falls before the overflowing cluster, but a first cluster is taken even when
          // too wide; otherwise the row would be empty and the text would not advance.
          rowLength = i == 0 ? charLength : i;
          break;
        }
      }
    }
    i += charLength;
  }
  Row.Text = Text;
  Row.TextLength = rowLength;
  if (justify) {
    // Trailing breaks would take a share of the slack and keep the last word off the right edge.
    // "one two " becomes 7 bytes with 1 break instead of 2.
    while (Row.TextLength > 0 && IsBreak(Text[Row.TextLength - 1], Params)) {
      --Row.TextLength;
      Row.BreakCount = std::max<Integer>(Row.BreakCount - 1, 0);
    }
  }
  MeasureTextRow(DC, Row, Params);
  // Advances by the untrimmed length, so breaks trimmed above do not start the next row. Break
  // characters that follow are swallowed too.
  Text += rowLength;
  Length -= rowLength;
  while (Length > 0 && static_cast<Byte>(*Text) == Params.BreakChar) ++Text, --Length;
  if (Length > 0 && *Text == '\t') ++Text, --Length;
  bool hardBreak = false;
  // CR, LF or the pair CR LF ends one line. A second LF stays in the text and makes an empty row
  // on the next call.
  if (Length > 0 && *Text == '\r') ++Text, --Length, hardBreak = true;
  if (Length > 0 && *Text == '\n') ++Text, --Length, hardBreak = true;
  // Covers a row that wrapped just before a line break or reached the end of the text, where the
  // loop saw no line break.
  if ((hardBreak || Length == 0) && Params.HorzMode == tofJustify) Row.BreakCount = 0;
}

// Reads the metrics of the font selected in DC, so it must be called again after a font change.
void CalcTextParams(HDC DC, TkxTextOutFlags Flags, TkxTextLayoutParams& Params) {
  TEXTMETRICA tm{};
  GetTextMetricsA(DC, &tm);
  Params = {};
  Params.CharHeight = tm.tmHeight;
  Params.ExternalLeadingUsed = (Flags & tofExternalLeading) != 0;
  Params.ExternalLeading = Params.ExternalLeadingUsed ? tm.tmExternalLeading : 0;
  Params.RowHeight = Params.CharHeight + Params.ExternalLeading;
  Params.EndEllipsis = (Flags & tofEndEllipsis) != 0;
  Params.EllipsisWidth =
      Params.EndEllipsis ? TextWidth(DC, kEllipsis.data(), static_cast<Integer>(kEllipsis.size()), false) : 0;
  Params.BreakChar = static_cast<Byte>(tm.tmBreakChar);
  Params.HorzMode = Flags & tofHorzMask;
  Params.VertMode = Flags & tofVertMask;
  Params.WordBreak = (Flags & tofWordBreak) != 0;
  Params.SingleLine = (Flags & tofSingleLine) != 0;
  Params.ExpandTabs = (Flags & tofExpandTabs) != 0;
  Params.WholeRowsOnly = (Flags & tofWholeRowsOnly) != 0;
  Params.NoClip = (Flags & tofNoClip) != 0;
  Params.Bit16 = (Flags & 0x10000) != 0;
  Params.KeepLeftEdge = (Flags & tofKeepLeftEdge) != 0;
  Params.KeepTopEdge = (Flags & tofKeepTopEdge) != 0;
  Params.BreakAnywhere = (Flags & tofBreakAnywhere) != 0;   // code page 874 is no far-east code page
  Params.RowCountResult = (Flags & tofRowCountResult) != 0;
  Params.CalcRect = (Flags & tofCalcRect) != 0;
  Params.MaxCharWidth = tm.tmMaxCharWidth;
  Params.CharSet = tm.tmCharSet;
}

// The canvas must have its handle and font ready first, or the metrics would not be those of its
// font.
void CalcTextParams(TCanvas* Canvas, TkxTextOutFlags Flags, TkxTextLayoutParams& Params) {
  Canvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  CalcTextParams(Canvas->Handle(), Flags, Params);
}

// Fills Rows and RowCount. False means that the row limit stopped it with text left over; stopping
// for lack of height still answers true.
bool MakeTextRows(HDC DC, const char* Text, Integer Length, const TRect& Rect, Integer MaxLineCount,
                  Integer& RowCount, TkxTextRows& Rows, const TkxTextLayoutParams& Params) {
  RowCount = 0;
  if (Text == nullptr) return true;
  // A single-line size request needs no breaking: the whole text is measured as one row.
  if (Params.CalcRect && Params.SingleLine) {
    Rows.assign(1, TkxTextRowInfo{Text, Length});
    MeasureTextRow(DC, Rows[0], Params);
    RowCount = 1;
    return true;
  }
  const Integer height = Rect.Bottom - Rect.Top;
  const Integer width = Rect.Right - Rect.Left;
  Integer running = 0;
  bool last = false;
  const char* cursor = Text;
  Integer remaining = Length;
  const auto IsLastRow = [&] {
    if (Params.SingleLine) return true;
    // With a vertical mode other than 0, or when calculating the size, the height sets no limit
    // and only MaxLineCount can.
    if (Params.VertMode != 0 || Params.CalcRect) return MaxLineCount > 0 && RowCount == MaxLineCount;
    // The running height already includes this row. With a height of 50 and rows of 16, whole rows
    // stop at row 3, since 48 + 16 exceeds 50; otherwise row 4 is added and partly visible.
    if (Params.WholeRowsOnly && !Params.NoClip) return height < running + Params.RowHeight;
    return height < running;
  };
  Rows.clear();
  while (remaining > 0 && !last) {
    ++RowCount;
    running += Params.RowHeight;
    last = IsLastRow();
    TkxTextRowInfo row;
    MakeTextRow(DC, cursor, remaining, row, Params, last, width);
    // SelectionInRow needs this offset to map the selection onto the row.
    row.StartOffset = static_cast<Integer>(row.Text - Text);
    Rows.push_back(row);
    last = last || remaining == 0;
    if (MaxLineCount > 0 && RowCount == MaxLineCount) break;
  }
  return Params.SingleLine || Params.CalcRect || MaxLineCount <= 0 || RowCount != MaxLineCount || remaining == 0;
}

bool MakeTextRows(TCanvas* Canvas, const char* Text, Integer Length, const TRect& Rect, Integer MaxLineCount,
                  Integer& RowCount, TkxTextRows& Rows, const TkxTextLayoutParams& Params) {
  // Null text returns from the other overload before it clears the rows, so old ones are dropped
  // here.
  Rows.clear();
  return MakeTextRows(Canvas->Handle(), Text, Length, Rect, MaxLineCount, RowCount, Rows, Params);
}

// Sets X and Y of the first RowCount rows, which must exist in Rows. It may also change
// Params.RowHeight, so drawing must use the same parameters afterwards.
void PlaceTextRows(HDC, const TRect& Rect, TkxTextLayoutParams& Params, Integer RowCount, TkxTextRows& Rows) {
  const Integer height = Rect.Bottom - Rect.Top;
  const Integer width = Rect.Right - Rect.Left;
  Integer extra = 0;
  if (RowCount > 1 && Params.VertMode == tofDistributeVert) {
    // Spreads the rows so that the last one ends at the bottom. For a height of 102, characters of
    // 16 and 4 rows, the gap of 86 gives a row height of 28 and 2 left over: rows start at 0, 29,
    // 58 and 86.
    const Integer gap = height - Params.CharHeight;
    if (Params.CharHeight < static_cast<double>(gap) / (RowCount - 1)) {
      Params.RowHeight = gap / (RowCount - 1);
      extra = gap % (RowCount - 1);
    }
  }
  Integer top = Rect.Top;
  if (Params.VertMode == tofCenterVert) top = Rect.Top + (height - RowCount * Params.RowHeight) / 2;
  else if (Params.VertMode == tofBottom) top = Rect.Bottom - RowCount * Params.RowHeight + Params.ExternalLeading;
  // Centred or bottom-aligned text taller than the rectangle would start above it; this pins the
  // first row to the top.
  if (Params.KeepTopEdge) top = std::max(top, Rect.Top);
  for (Integer i = 0; i < RowCount; ++i) {
    TkxTextRowInfo& row = Rows[i];
    if (Params.HorzMode == tofCenterHorz) row.X = Rect.Left + (width - row.Width) / 2;
    else if (Params.HorzMode == tofRight) row.X = Rect.Right - row.Width;
    else row.X = Rect.Left;
    if (Params.KeepLeftEdge) row.X = std::max(row.X, Rect.Left);
    row.Y = top;
    top += Params.RowHeight;
    if (extra > 0) {
      ++top;
      --extra;
    }
  }
}

void DrawTextRows(HDC DC, const TRect& Rect, const TkxTextLayoutParams& Params, bool AForceEndEllipsis,
                  TColor SelTextColor, TColor SelBkColor, Integer SelLength, Integer SelStart, Integer RowCount,
                  const TkxTextRows& Rows) {
  // The clipping on entry comes back at the end: the selected parts are excluded from it while
  // the rows are drawn.
  HRGN entryClip = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(DC, entryClip) != 1) {
    DeleteObject(entryClip);
    entryClip = nullptr;
  }
  // An opaque background would paint over the selection fill and whatever lies behind the text.
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  HBRUSH brush = SelLength > 0 && SelBkColor != clNone ? CreateSolidBrush(ColorToRGB(SelBkColor)) : nullptr;
  const Integer count = std::min<Integer>(RowCount, static_cast<Integer>(Rows.size()));
  for (Integer i = 0; i < count; ++i)
    DrawOneRow(DC, Rect, Params, Rows[i], i == count - 1, AForceEndEllipsis, SelTextColor, brush, SelStart, SelLength);
  if (brush != nullptr) DeleteObject(brush);
  SetBkMode(DC, oldMode);
  RestoreSavedClipping(DC, entryClip);
}

Integer GetMaxRowWidth(const TkxTextRows& Rows, Integer Count) {
  Integer widest = 0;
  const Integer n = std::min<Integer>(Count, static_cast<Integer>(Rows.size()));
  for (Integer i = 0; i < n; ++i) widest = std::max(widest, Rows[i].Width);
  return widest;
}

// Caps RowCount and answers whether the last row needs a forced ellipsis. With whole rows that row
// wraps and may fit its width, so its own measurements would not show that text was left out.
bool LimitRowsToMaxLineCount(Integer MaxLineCount, bool AllFitted, const TkxTextLayoutParams& Params,
                             Integer& RowCount) {
  if (MaxLineCount <= 0 || RowCount < MaxLineCount) return false;
  RowCount = MaxLineCount;
  return !AllFitted && Params.EndEllipsis && Params.WholeRowsOnly && !Params.SingleLine;
}

// Limits the selection to the text: 5 bytes from 7 in a text of 10 become 3. A start outside the
// text selects nothing.
void ClipSelectionToText(Integer TextLength, Integer SelStart, Integer& SelLength) {
  if (SelStart < 0 || SelStart >= TextLength) SelLength = 0;
  else SelLength = std::min(SelLength, TextLength - SelStart);
}

// Returns the height from the rectangle's top to the end of the last row, or the row count on
// request. Empty text or an unusable rectangle gives 0. Rect changes only when its size is being
// calculated.
Integer DrawTextInRect(HDC DC, const char* Text, TRect& Rect, TkxTextOutFlags Flags, Integer SelStart,
                       Integer SelLength, TColor SelBkColor, TColor SelTextColor, Integer MaxLineCount,
                       Integer LeftIndent, Integer RightIndent) {
  if (Text == nullptr || *Text == '\0') return 0;
  const auto length = static_cast<Integer>(std::string_view(Text).size());
  TkxTextLayoutParams params;
  CalcTextParams(DC, Flags, params);
  TRect r{Rect.Left + LeftIndent, Rect.Top, Rect.Right - RightIndent, Rect.Bottom};
  if (!RectUsable(r, params.CalcRect)) return 0;
  TkxTextRows rows;
  Integer rowCount = 0;
  const bool allFitted = MakeTextRows(DC, Text, length, r, MaxLineCount, rowCount, rows, params);
  if (rowCount == 0) return 0;
  if (params.CalcRect) {
    if (MaxLineCount > 0) rowCount = std::min(rowCount, MaxLineCount);
    r.Right = r.Left + GetMaxRowWidth(rows, rowCount);
    if (!params.SingleLine) {
      // The rows are broken again for the narrowed width, so that they match the rectangle being
      // returned.
      MakeTextRows(DC, Text, length, r, MaxLineCount, rowCount, rows, params);
      if (MaxLineCount > 0) rowCount = std::min(rowCount, MaxLineCount);
    }
    PlaceTextRows(DC, r, params, rowCount, rows);
    r.Bottom = rows[rowCount - 1].Y + params.CharHeight;
    Rect = {r.Left - LeftIndent, r.Top, r.Right + RightIndent, r.Bottom};
  } else {
    // The limit comes before placing because centring, bottom alignment and distribution depend on
    // the final row count.
    const bool forceEllipsis = LimitRowsToMaxLineCount(MaxLineCount, allFitted, params, rowCount);
    PlaceTextRows(DC, r, params, rowCount, rows);
    ClipSelectionToText(length, SelStart, SelLength);
    DrawTextRows(DC, r, params, forceEllipsis, SelTextColor, SelBkColor, SelLength, SelStart, rowCount, rows);
  }
  const Integer height = rows[rowCount - 1].Y + params.CharHeight - r.Top;
  // A height of 0 would read as nothing drawn, so the row count is returned in that case.
  return params.RowCountResult || height == 0 ? rowCount : height;
}

Integer DrawTextInRect(TCanvas* Canvas, const char* Text, TRect& Rect, TkxTextOutFlags Flags, Integer SelStart,
                       Integer SelLength, TColor SelBkColor, TColor SelTextColor, Integer MaxLineCount,
                       Integer LeftIndent, Integer RightIndent) {
  Canvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  return DrawTextInRect(Canvas->Handle(), Text, Rect, Flags, SelStart, SelLength, SelBkColor, SelTextColor,
                        MaxLineCount, LeftIndent, RightIndent);
}

Integer DrawTextSimple(TCanvas* Canvas, const std::string& Text, TRect& Rect, TkxTextOutFlags Flags,
                       Integer MaxLineCount, Integer LeftIndent, Integer RightIndent) {
  return DrawTextInRect(Canvas, Text.c_str(), Rect, Flags, 0, 0, clNone, clNone, MaxLineCount, LeftIndent,
                        RightIndent);
}

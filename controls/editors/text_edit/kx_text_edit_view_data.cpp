/*
 * Lays out a text editor's text: the rectangle it occupies, the flags it is drawn with, its
 * selection colours and the size it needs. Calculate runs the inherited layout first, then sets
 * the text rectangle and only then the flags, because word-wrapped display measures the text
 * against that rectangle. EditValueToDrawValue puts the converted text and the selection into the
 * same view info. Both mark the view info's row cache as not initialised, so the next drawing
 * builds its rows from the new state. CalculateContentSize works apart from any view info and
 * measures the value's display text directly.
 */
#include "controls/editors/text_edit/kx_text_edit_view_data.h"

#include <algorithm>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_draw_text_utils.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"

PR_IMPLEMENT_CLASS(TkxCustomTextEditViewData)

namespace {

// A height (or width) no text reaches, small enough that row positions inside it cannot overflow.
constexpr Integer kUnlimitedExtent = 0x3FFFFFFF;
constexpr ThemedObjectType kComboBoxThemeType = 2;
// The properties' feature bit that lets a single-line text grow into rows.
constexpr Word kWordWrapFeature = 0x002;

// Both styles count as list styles wherever the extra pixel of width or margin is decided.
bool IsListStyle(TkxTextEntryStyle Style) { return Style == tesListOnly || Style == tesNoTyping; }

// Flags of word-wrapped layout: single line replaced by word break and whole rows.
TkxTextOutFlags WordWrapped(TkxTextOutFlags Flags) {
  // GetTextFlags sets the single-line flag in every case, so it has to be taken out here before
  // word break can have an effect.
  return (Flags & ~tofSingleLine) | tofWordBreak | tofWholeRowsOnly;
}

// The number of rows Text takes in a rectangle Width wide and unlimited in height.
Integer CountRows(TCanvas* Canvas, const std::string& Text, Integer Width, TkxTextOutFlags Flags,
                  Integer MaxLineCount = 0) {
  // The far bottom edge keeps the height from limiting the count; only Width and MaxLineCount can.
  TRect r{0, 0, Width, kUnlimitedExtent};
  return DrawTextInRect(Canvas, Text.c_str(), r, Flags | tofCalcRect | tofRowCountResult, 0, 0, clNone, clNone,
                        MaxLineCount);
}

bool WordWrapsSingleLine(const TkxCustomEditViewData& AViewData) {
  // The host's option bit and the properties' feature bit must both be set; with either one
  // missing the text stays on a single row.
  return (AViewData.OptionBits & 2) != 0 && (AViewData.Properties()->GetButtonsFeatureFlags() & kWordWrapFeature) != 0;
}

// Null for a view info of another class; the callers then stop after whatever the inherited part
// has filled in.
TkxCustomTextEditViewInfo* AsTextViewInfo(TkxCustomEditViewInfo& AViewInfo) {
  return dynamic_cast<TkxCustomTextEditViewInfo*>(&AViewInfo);
}

}  // namespace

// --- Unit routines ---

TSize CalculateTextEditContentSize(TCanvas* Canvas, TkxCustomEditViewData& AViewData, const std::string& Text,
                                   bool AAddExtents, Integer ALineCount, const TkxEditSizeProperties& ASizeProperties,
                                   TkxTextOutFlags Flags) {
  // The font must be on the canvas before the line height is taken, since every later measurement
  // uses it too. The canvas keeps this font afterwards.
  Canvas->Font()->Assign(AViewData.GetEditStyle()->GetEffectiveFont());
  const Integer lineHeight = Canvas->TextHeight("Zg");
  const TSize extents = AViewData.GetMetricMargins();
  const auto* textViewData = dynamic_cast<const TkxCustomTextEditViewData*>(&AViewData);
  // The extra pixel belongs to list-style controls, except those drawn natively as a combo box. It
  // narrows the wrapping width when a width is given and widens the result when none is.
  const bool extraPixel = textViewData != nullptr && !AViewData.IsInplace && IsListStyle(textViewData->EditingStyle()) &&
                          !(AViewData.NativeStyle && textViewData->IsComboBoxLook());
  const bool emptyNeedsNoHeight = (AViewData.OptionBits & 1) != 0;
  const Integer emptyHeight = emptyNeedsNoHeight ? 0 : lineHeight;
  TSize size{0, 0};
  if (ASizeProperties.Width >= 0) {
    if (ALineCount > 0) {
      // A given line count needs no measuring: width 100 with 3 lines of 16 gives 100 by 48,
      // before the vertical extents.
      size = TSize{ASizeProperties.Width, ALineCount * lineHeight};
    } else {
      // Only the wrapping width is reduced, not the reported one: an in-place editor given 100
      // wraps at 98 and still reports 100. The two deductions never meet, because extraPixel is
      // false in place.
      const Integer width = ASizeProperties.Width - (AViewData.IsInplace ? 2 : 0) - (extraPixel ? 1 : 0);
      if (width > 0) {
        size.cx = ASizeProperties.Width;
        if (Text.empty()) {
          size.cy = emptyHeight;
        } else {
          Integer rows = CountRows(Canvas, Text, width, WordWrapped(Flags) & ~tofVertMask);
          // A limit of 0 or less means no limit. With 5 rows, a limit of 3 and a line height of
          // 16, the height is 48.
          if (ASizeProperties.MaxLineCount > 0) rows = std::min(rows, ASizeProperties.MaxLineCount);
          size.cy = rows * lineHeight;
        }
      } else {
        // No room is left to wrap in, so the width stays 0 and a text that isn't empty counts as
        // one line.
        size.cy = Text.empty() ? emptyHeight : lineHeight;
      }
    }
  } else {
    if ((Flags & tofSingleLine) == 0 || WordWrapsSingleLine(AViewData)) {
      // A given line count takes precedence over the size properties' limit, and a negative limit
      // becomes 0.
      const Integer maxLines = ALineCount > 0 ? ALineCount : std::max<Integer>(ASizeProperties.MaxLineCount, 0);
      TRect r{0, 0, kUnlimitedExtent, kUnlimitedExtent};
      // The measuring call shrinks r to the text, so its width is that of the widest row. For an
      // empty text, or when nothing was laid out, r is still the huge starting rectangle and must
      // not be used.
      const bool laidOut = !Text.empty() && DrawTextInRect(Canvas, Text.c_str(), r, WordWrapped(Flags) | tofCalcRect,
                                                           0, 0, clNone, clNone, maxLines) > 0;
      size.cx = laidOut ? r.Right - r.Left : 0;
      size.cy = ALineCount > 0 ? ALineCount * lineHeight : lineHeight;
    } else {
      size.cy = lineHeight;
      size.cx = Text.empty() ? 0 : Canvas->TextWidth(Text);
    }
    if (extraPixel) ++size.cx;
    // Only a measured width gets the horizontal extents; a width given by the caller is reported
    // as it came.
    if (AAddExtents) size.cx += extents.cx;
  }
  // A height of 0, as for an empty text under option bit 0 with a width given, stays 0. Otherwise
  // a line of 16 with vertical extents of 4 gives 20.
  if (size.cy > 0) size.cy += extents.cy;
  return size;
}

TRect GetTextEditTextMargins(const TkxCustomEditViewData& AViewData) {
  const TkxEditMetrics& m = AViewData.EditorMetrics;
  TRect margins{m.ContentOffsetLeft, m.ContentOffsetTop, m.ContentOffsetRight, m.ContentOffsetBottom};
  const auto* textViewData = dynamic_cast<const TkxCustomTextEditViewData*>(&AViewData);
  if (AViewData.IsInplace || textViewData == nullptr || !IsListStyle(textViewData->EditingStyle())) return margins;
  // Both margins change together, so the text area moves down one pixel and keeps its height:
  // offsets of 2 and 2 become 3 and 1.
  if (AViewData.VertAlignment == taTopJustify) {
    ++margins.Top;
    --margins.Bottom;
  }
  if (AViewData.HorzAlignment == taRightJustify) ++margins.Right;
  else ++margins.Left;
  return margins;
}

void CalculateTextRect(TCanvas* Canvas, TkxCustomTextEditViewData& AViewData, TkxCustomTextEditViewInfo& AViewInfo) {
  const TRect margins = AViewData.GetTextMargins();
  const TRect& client = AViewInfo.ClientRect;
  TRect r{client.Left + margins.Left, client.Top + margins.Top, client.Right - margins.Right,
          client.Bottom - margins.Bottom};
  if (!AViewData.IsInplace) {
    if (AViewInfo.Font != nullptr) Canvas->Font()->Assign(AViewInfo.Font);
    const Integer lineHeight = Canvas->TextHeight("Zg");
    // The rectangle is only ever extended here, never shortened. With a client area from 0 to 20,
    // margins of 3 and a line of 16, the bottom moves from 17 to 19; the client's bottom edge is
    // the limit.
    if (lineHeight > r.Bottom - r.Top) r.Bottom = std::min(r.Top + lineHeight, client.Bottom);
  }
  AViewInfo.TextRect = r;
}

void CalcWordWrapDisplayFlags(TCanvas* Canvas, TkxCustomTextEditViewData& AViewData,
                              TkxCustomTextEditViewInfo& AViewInfo) {
  // Without a font nothing can be measured, and the view info's flags stay as they are.
  if (AViewInfo.Font == nullptr) return;
  const TkxTextOutFlags flags = AViewData.GetTextFlags();
  // Stored before measuring, so that a text of one row can return below with its single-line flags
  // in place.
  AViewInfo.TextFlags = flags;
  Canvas->Font()->Assign(AViewInfo.Font);
  const TRect margins = AViewData.GetTextMargins();
  const TRect& text = AViewInfo.TextRect;
  const TkxEditMetrics& m = AViewData.EditorMetrics;
  // Adding the margins back gives the client width, from which the metric margins and content
  // offsets are taken. A text rectangle 96 wide with margins of 2 and 2 gives 100; metric margins
  // of 6 and offsets of 2 and 2 leave 90, or 91 when right-aligned.
  const Integer width = (text.Right - text.Left) + margins.Left + margins.Right - AViewData.GetMetricMargins().cx -
                        m.ContentOffsetLeft - m.ContentOffsetRight + (AViewData.HorzAlignment == taRightJustify ? 1 : 0);
  const TkxTextOutFlags wrapped = WordWrapped(flags);
  const Integer rows = AViewInfo.Text.empty() ? 0 : CountRows(Canvas, AViewInfo.Text, width, wrapped);
  if (rows <= 1) return;
  AViewInfo.TextFlags = wrapped;
  TkxTextLayoutParams params;
  CalcTextParams(Canvas, wrapped, params);
  // Rows that overflow must start at the top, or centring or bottom alignment would push the first
  // ones out of sight. Three rows of 15 need 45, so in a height of 40 the vertical flags go.
  if (rows * params.RowHeight > text.Bottom - text.Top) AViewInfo.TextFlags &= ~tofVertMask;
}

// --- The view data ---

TkxCustomTextEditViewData::TkxCustomTextEditViewData(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                                     bool AIsInplace)
    : TkxCustomEditViewData(AProperties, AStyle, AIsInplace) {
  // The base took the properties' settings while only its own part existed.
  UsesProviderDisplayFormat = Properties()->UsesProviderDisplayFormat();
}

// Null when the properties are not a text editor's. Callers must allow for that: EditingStyle then
// answers free text, and ValueToDisplayText gives the plain string.
TkxCustomTextEditProperties* TkxCustomTextEditViewData::TextProperties() const {
  return dynamic_cast<TkxCustomTextEditProperties*>(Properties());
}

TkxTextEntryStyle TkxCustomTextEditViewData::EditingStyle() const {
  const TkxCustomTextEditProperties* properties = TextProperties();
  return properties != nullptr ? properties->GetEditingStyle() : tesFreeText;
}

bool TkxCustomTextEditViewData::IsEditClass() const { return Edit != nullptr && Edit->UsesInnerEditBounds(); }

void TkxCustomTextEditViewData::CalculateTextLayout(TCanvas* Canvas, TkxCustomTextEditViewInfo& AViewInfo) {
  const TkxCustomTextEditProperties* properties = TextProperties();
  const bool multiLine = properties != nullptr && properties->IsMultiLine();
  // Multi-line properties never take the wrapping path, which is meant for single-line text.
  if (!multiLine && WordWrapsSingleLine(*this)) CalcWordWrapDisplayFlags(Canvas, *this, AViewInfo);
  else AViewInfo.TextFlags = GetTextFlags();
  // Added last, because both branches above assign the flags afresh and would drop it.
  if ((AViewInfo.PaintOptions & 0x8) != 0) AViewInfo.TextFlags |= tofEndEllipsis;
  AViewInfo.ComboBoxLook = IsComboBoxLook();
}

void TkxCustomTextEditViewData::DisplayValueToText(const Variant& Value, TkxCustomTextEditViewInfo& AViewInfo) {
  AViewInfo.Text = VarToStr(Value);
  if (const TkxCustomTextEditProperties* properties = TextProperties()) properties->ApplyEchoMode(AViewInfo.Text);
  // Rows built from the former text must not be drawn again.
  AViewInfo.TextOutData.Initialized = false;
}

TkxTextOutFlags TkxCustomTextEditViewData::GetTextFlags() const {
  TkxTextOutFlags flags = tofSingleLine | tofKeepLeftEdge | tofKeepTopEdge;
  // Left and top alignment add no flag of their own; they are what remains when none of these is
  // set.
  if (HorzAlignment == taRightJustify) flags |= tofRight;
  else if (HorzAlignment == taCenter) flags |= tofCenterHorz;
  if (VertAlignment == taBottomJustify) flags |= tofBottom;
  else if (VertAlignment == taVCenter) flags |= tofCenterVert;
  return flags;
}

TRect TkxCustomTextEditViewData::GetTextMargins() const { return GetTextEditTextMargins(*this); }

void TkxCustomTextEditViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                          TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // Must come first: the text rectangle is cut from the client rectangle found here.
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  TkxCustomTextEditViewInfo* info = AsTextViewInfo(AViewInfo);
  if (info == nullptr) return;
  info->DrawSelectionBar = false;
  info->EditingStyle = EditingStyle();
  info->IsEditClass = IsEditClass();
  // The editor base opens no popup; drop-down descendants lay out their own.
  info->PopupOpen = false;
  CalculateTextRect(Canvas, *this, *info);
  info->MaxLineCount = GetMaxLineCount();
  info->VertAlignment = TkxEditVertAlignment(VertAlignment);
  info->TextOutData.Initialized = false;
  CalculateTextLayout(Canvas, *info);
}

void TkxCustomTextEditViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue,
                                                     TkxCustomEditViewInfo& AViewInfo) {
  TkxCustomTextEditViewInfo* info = AsTextViewInfo(AViewInfo);
  if (info == nullptr) return;
  info->Text = HideText ? std::string() : MakeDisplayText(AEditValue);
  info->TextOutData.Initialized = false;
  // The selection is copied unclipped; PrepareTextOutData cuts it to the text when the rows are
  // built.
  CalculateSelection(*info);
}

std::string TkxCustomTextEditViewData::ValueToDisplayText(const Variant& Value) const {
  const TkxCustomTextEditProperties* properties = TextProperties();
  if (properties == nullptr) return VarToStr(Value);
  std::string text;
  if (UsesProviderDisplayFormat) text = VarToStr(Value);
  else properties->FormatValueToText(Value, IsEditorFocused(), text);
  // Echoing comes after either conversion, so a formatted value is echoed just as a plain one is.
  properties->ApplyEchoMode(text);
  return text;
}

void TkxCustomTextEditViewData::CalculateSelection(TkxCustomTextEditViewInfo& AViewInfo) const {
  AViewInfo.SelStart = SelStart;
  AViewInfo.SelLength = SelLength;
  // With nothing selected, the view info's selection colours are left as they were.
  if (SelLength == 0) return;
  // System colours are resolved to RGB first, since flipping the bits of a system colour's index
  // would give no real inverse. For example, 0x0000FF becomes 0xFFFF00.
  const auto inverse = [](TColor Color) { return TColor(ColorToRGB(Color) ^ 0xFFFFFF); };
  if (SelTextColor == clDefault && SelBackgroundColor == clDefault) {
    // A selection in clHighlight would not show on a style that already has that colour.
    const bool highlightStyle = GetEditStyle()->Color() == clHighlight;
    AViewInfo.SelBackgroundColor = highlightStyle ? clBlack : clHighlight;
    AViewInfo.SelTextColor = highlightStyle ? clWhite : clHighlightText;
  } else if (SelBackgroundColor == clDefault) {
    AViewInfo.SelTextColor = SelTextColor;
    AViewInfo.SelBackgroundColor = inverse(SelTextColor);
  } else {
    AViewInfo.SelBackgroundColor = SelBackgroundColor;
    AViewInfo.SelTextColor = SelTextColor != clDefault ? SelTextColor : inverse(SelBackgroundColor);
  }
}

TSize TkxCustomTextEditViewData::CalculateContentSize(TCanvas* Canvas, const Variant& Value,
                                                      const TkxEditSizeProperties& ASize) {
  const TSize inherited = inherited::CalculateContentSize(Canvas, Value, ASize);
  // The line count of 0 makes the rows be measured, and the result is added to the inherited size
  // in both directions.
  const TSize text = CalculateTextEditContentSize(Canvas, *this, MakeDisplayText(Value), true, 0, ASize, GetTextFlags());
  return TSize{inherited.cx + text.cx, inherited.cy + text.cy};
}

TRect TkxCustomTextEditViewData::GetClientExtent(TCanvas* Canvas, const TkxCustomEditViewInfo& AViewInfo) const {
  TRect extent = inherited::GetClientExtent(Canvas, AViewInfo);
  if (!IsInplace && IsComboBoxLook() &&
      CanUseNativeTheme(GetEditStyle()->LookAndFeel()->NativeStyle(), kComboBoxThemeType))
    ++extent.Right;
  return extent;
}

void TkxCustomTextEditViewData::ApplyPropertiesSettings() {
  inherited::ApplyPropertiesSettings();
  // Repeats the constructor's reading, so that settings applied later reach an existing view data
  // too.
  UsesProviderDisplayFormat = Properties()->UsesProviderDisplayFormat();
}

Integer TkxCustomTextEditViewData::GetNativeState() const {
  const Integer state = inherited::GetNativeState();
  if (!IsInplace && NativeStyle && IsDwmCompositionActive() && EditingStyle() == tesListOnly && IsComboBoxLook() &&
      state != 4)
    return 1;
  return state;
}

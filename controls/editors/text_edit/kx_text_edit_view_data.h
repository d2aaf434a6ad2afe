// TkxCustomTextEditViewData (unit kxTextEdit): the layout of a text editor.  To the editor's
// layout it adds the text rectangle (the client rectangle less the text margins, no taller than
// one line for a control), the text-out flags from the alignment, word-wrapped display of an
// unfocused single-line text (option bit 1, with feature bit $002 of the properties), the
// selection and its colours, the size a text needs, and the value-to-text conversion.
//
// Option bits (set by a host): bit 0, an empty text needs no height; bit 1, an unfocused
// single-line text may be shown on several rows.  The text margins are the editor metrics'
// content offsets; the extents are their sums with the corrections (GetMetricMargins).
#pragma once

#include <string>

#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/editors/framework/kx_text_out_flags.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"

class TkxCustomTextEditViewData : public TkxCustomEditViewData {
  PR_CLASS(TkxCustomTextEditViewData, TkxCustomEditViewData)

 public:
  TkxCustomTextEditViewData(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle, bool AIsInplace);
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomTextEditViewData(AProperties, AStyle, AIsInplace);
  }

  // --- Operations added ---
  // The inner edit shows the text: the editor's UsesInnerEditBounds.
  virtual bool IsEditClass() const;
  virtual Integer GetMaxLineCount() const { return MaxLineCount; }
  // Drop-down descendants answer True to be painted as a combo box.
  virtual bool IsComboBoxLook() const { return false; }
  // The view info's text flags (word-wrapped display or GetTextFlags, plus the end ellipsis the
  // paint options ask for) and combo-box look.
  virtual void CalculateTextLayout(TCanvas* Canvas, TkxCustomTextEditViewInfo& AViewInfo);
  // The view info's text: Value as a string, echoed.
  virtual void DisplayValueToText(const Variant& Value, TkxCustomTextEditViewInfo& AViewInfo);
  // From the alignment, always single-line and keeping the left and top edges.
  virtual TkxTextOutFlags GetTextFlags() const;
  virtual TRect GetTextMargins() const;

  // --- Overrides ---
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // The text (none with hide-text) and the selection.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // With the provider's display format the plain text, else the properties' value text for the
  // editor's focus; echoed (a conversion that raises leaves no text to echo).
  std::string ValueToDisplayText(const Variant& Value) const override;
  TSize CalculateContentSize(TCanvas* Canvas, const Variant& Value, const TkxEditSizeProperties& ASize) override;
  // One pixel more on the right for a control painted as a themed combo box.
  TRect GetClientExtent(TCanvas* Canvas, const TkxCustomEditViewInfo& AViewInfo) const override;
  void ApplyPropertiesSettings() override;
  // A themed list-only control painted as a combo box under desktop composition shows normal (1)
  // unless disabled.
  Integer GetNativeState() const override;

  // The view info's selection and its colours: both unset give black on white over a style of
  // colour clHighlight, else clHighlightText on clHighlight; a text colour alone gets its inverse
  // as background; a background gets the text colour set or its inverse.
  void CalculateSelection(TkxCustomTextEditViewInfo& AViewInfo) const;
  TkxCustomTextEditProperties* TextProperties() const;
  TkxTextEntryStyle EditingStyle() const;

  bool UsesProviderDisplayFormat = false;
};

// The size Text needs (see the class comment for the option bits): one "Zg" line per row in the
// style's font; with a width limit the text wraps into it, without one it is as wide as its
// widest row (or its single-line extent); a list-style control adds a pixel of width; AAddExtents
// adds the horizontal extents; a height above 0 gets the vertical extents.
TSize CalculateTextEditContentSize(TCanvas* Canvas, TkxCustomEditViewData& AViewData, const std::string& Text,
                                   bool AAddExtents, Integer ALineCount, const TkxEditSizeProperties& ASizeProperties,
                                   TkxTextOutFlags Flags);
// The view data's text margins, one pixel further in for a list-style control (top with top
// alignment, else nothing vertically; right with right alignment, else left).
TRect GetTextEditTextMargins(const TkxCustomEditViewData& AViewData);
// The client rectangle less the text margins; a control's is at most one "Zg" line high (never
// below the client rectangle).
void CalculateTextRect(TCanvas* Canvas, TkxCustomTextEditViewData& AViewData, TkxCustomTextEditViewInfo& AViewInfo);
// Word-wrapped display of a single-line text that takes more than one row in the space left for
// text; top-aligned when its rows do not fit the text rectangle.
void CalcWordWrapDisplayFlags(TCanvas* Canvas, TkxCustomTextEditViewData& AViewData,
                              TkxCustomTextEditViewInfo& AViewInfo);

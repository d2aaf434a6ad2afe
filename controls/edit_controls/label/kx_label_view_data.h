// TkxCustomLabelViewData (unit kxLabel): the layout of a label.  To the editor's layout it adds
// the label's settings copied into the view info (the effects, the angle, the glyph, the
// alignment), its text area and text margins, and the size its text needs for auto size: the text
// measured in the style's font, turned by the angle (the box of the turned text), plus the depth
// and the raised or lowered style's extra pixels.
//
// Sizes: the editor's fixed part (the border) is added by the framework's MeasureEditor, so the
// content size covers what lies inside the client rectangle: the text area, which a bordered
// control keeps one pixel in on the left and on the right, and in place the text margins.
#pragma once

#include <string>

#include "controls/edit_controls/label/kx_label_properties.h"
#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/editors/framework/kx_text_out_flags.h"

class TkxCustomLabelViewData : public TkxCustomEditViewData {
  PR_CLASS(TkxCustomLabelViewData, TkxCustomEditViewData)

 public:
  using TkxCustomEditViewData::TkxCustomEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomLabelViewData(AProperties, AStyle, AIsInplace);
  }

  TkxCustomLabelProperties* LabelProperties() const { return static_cast<TkxCustomLabelProperties*>(Properties()); }

  // The text-out flags of the label's alignment: the DrawText flags of CalculateLabelTextFlags
  // (without prefixes; word wrap only unrotated; the end ellipsis of a host's paint option) mapped
  // by MapDrawTextFlagsToTextOutFlags.
  virtual TkxTextOutFlags GetDrawTextFlags() const;
  // The host asked for an end ellipsis (paint option bit 3).
  bool HasEndEllipsisOption() const;

  // --- Overrides ---
  // The value's string form.
  std::string ValueToDisplayText(const Variant& Value) const override { return VarToStr(Value); }
  // The framework's layout, then (not in a host's measuring pass) the label's part: see the class
  // comment.  Native painting is off for a label without a border.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // The view info's text := the display text of the value.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // An empty text measures as one blank, so an empty label keeps one line's height.
  TSize CalculateContentSize(TCanvas* Canvas, const Variant& AEditValue, const TkxEditSizeProperties& ASize) override;

 private:
  // The pixels the painting leaves between the client rectangle and the text area, (left + right,
  // top + bottom).
  TSize GetTextAreaExtents() const;
};

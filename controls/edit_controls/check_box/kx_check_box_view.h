// The check box's layout and looks (unit kxCheckBox): the glyph routines (GetCheckGlyphIndex,
// DrawCheckBoxGlyph, the check-mark mask), TkxCustomCheckBoxViewData and TkxCustomCheckBoxViewInfo.
//
// Layout: the box (the glyph's size, centred vertically) sits at the left (taLeftJustify, caption
// 3 pixels after it), at the right (taRightJustify, caption still left-aligned, ending 3 pixels
// before it) or centred without caption (taCenter).  A standalone box keeps 2 pixels from every
// edge, its caption 2 pixels left and right, 1 above and 2 below.  The focus rectangle frames what
// the caption needs (the whole text area with FullFocusRect), grown by 1.
//
// The glyph: a user strip (Glyph, GlyphCount cells), else the painter of a skin, else the visual
// style's check-box part (state 1 + 4 x state + glyph state), else the classic frame by the style's
// border style with the platform's frame control inside, or for ultra-flat and Office 2003 a flat
// face with the check mark drawn through the mask (raster operation 0x00B8074A: the brush where
// the mask is black, the destination where it is white).
#pragma once

#include <memory>

#include "controls/edit_controls/check_box/kx_check_box_properties.h"
#include "controls/editors/framework/kx_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "controls/foundation/looks/kx_painter.h"

class TBitmap;

// The look of the box under the mouse and keys.
PR_ENUM(TkxCheckGlyphState, cgsNormal, cgsHot, cgsPressed, cgsDisabled)

// The cell of a user strip: columns unchecked 0, checked 1, grayed 2, plus a glyph state's worth
// of cells (3 when grayed is supported, the count is a multiple of 3 or odd, else 2) when pressed.
// An index past the strip that is also past the cells of one state is taken modulo those cells;
// one still past the strip (a count of 1 or 2) is taken modulo the count.
Integer GetCheckGlyphIndex(TkxCheckBoxState AState, TkxCheckGlyphState AGlyphState, bool ASupportGrayed,
                           Integer AGlyphCount);

struct TkxCheckBoxGlyphParams {
  TRect CheckRect{};
  TkxCheckBoxState State = cbsUnchecked;
  TkxCheckGlyphState GlyphState = cgsNormal;
  TBitmap* Glyph = nullptr;   // usable strip, or null
  Integer GlyphCount = 0;
  TkxEditBorderStyle BorderStyle = ebsNone;
  bool NativeStyle = false;
  TColor BorderColor = clBtnShadow;
  TColor BackgroundColor = clWindow;
  bool DrawBackground = true;
  bool Designing = false;
  bool Focused = false;
  bool SupportGrayed = true;
  TkxLookAndFeelPainterClass Painter = nullptr;
  TkxCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
};

void DrawCheckBoxGlyph(TkxCanvas& Canvas, const TkxCheckBoxGlyphParams& P);
// The mask of the check mark (standard check-box size; black where the checked and unchecked
// system images differ), made at the unit's start and freed at its end.
TBitmap* GetCheckMarkMask();
void BuildCheckMarkMask();
void FreeCheckMarkMask();

class TkxCustomCheckBoxViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxCustomCheckBoxViewInfo, TkxCustomTextEditViewInfo)

 public:
  TkxCustomCheckBoxViewInfo() = default;
  static TkxContainerViewInfo* Create() { return new TkxCustomCheckBoxViewInfo(); }

  // Background (the box left out unless it shows what lies beneath), the box, the caption, the
  // focus rectangle.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  // The caption in the text rectangle.
  void DrawText(TkxCanvas& Canvas) override;
  // Also the state and the glyph state.
  void Assign(TObject* Source) override;
  // The framework's region and, when the state or the glyph state changed, the box.
  std::unique_ptr<TkxRegion> GetRepaintRegion(TkxContainerViewInfo* AOldViewInfo) override;
  void OffsetRects(Integer DX, Integer DY) override;
  // Invalidates the box (moved by the left and top offsets) on the window when the state or the
  // glyph state differs from AOld or without AOld; answers whether anything changed.
  bool RepaintCheckBox(TWinControl* AControl, const TkxCustomCheckBoxViewInfo* AOld);
  TkxCheckBoxGlyphParams GlyphParams(TkxLookAndFeelPainterClass APainter) const;

  TAlignment CheckAlignment = taLeftJustify;   // taCenter: box only
  Integer CheckBorderOffset = 0;
  TkxEditBorderStyle CheckBorderStyle = ebsNone;
  TBitmap* Glyph = nullptr;   // the properties' strip, not owned
  Integer GlyphCount = 0;
  TRect CheckBoxRect{};
  TkxCheckGlyphState CheckGlyphState = cgsNormal;
  TRect FocusRect{};
  bool HasGlyph = false;
  bool TextColorAssigned = false;
  TkxCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
  TkxCheckBoxState State = cbsUnchecked;
  TkxLookAndFeelPainterClass Painter = nullptr;
  bool Designing = false;
  bool HostedAsInnerControl = false;
};

class TkxCustomCheckBoxViewData : public TkxCustomEditViewData {
  PR_CLASS(TkxCustomCheckBoxViewData, TkxCustomEditViewData)

 public:
  using TkxCustomEditViewData::TkxCustomEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomCheckBoxViewData(AProperties, AStyle, AIsInplace);
  }

  TkxCustomCheckBoxProperties* CheckBoxProperties() const {
    return static_cast<TkxCustomCheckBoxProperties*>(Properties());
  }
  // The library's text flags of the caption.
  virtual TkxTextFlags GetDrawTextFlags() const;

  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // The value's state (checked for value-less drawing) and the focus rectangle again.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  // No border of the editor's own.
  TkxEditBorderStyle GetEffectiveBorderStyle() const override { return ebsNone; }
  // The box, the caption and their margins.
  void GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                        TSize& MinContentSize) override;

  // Set by the check box before each calculation: its caption and whether Space is held.
  std::string Caption;
  bool SpaceKeyPressed = false;
  bool HostedAsInnerControl = false;

 private:
  TAlignment EffectiveAlignment() const;
  TSize GetGlyphSize(const TkxCustomCheckBoxViewInfo& AInfo) const;
  void CalcCheckBoxRects(TkxCustomCheckBoxViewInfo& AInfo, TSize AGlyphSize) const;
  TkxCheckGlyphState CalculateGlyphState(const TkxCustomCheckBoxViewInfo& AInfo, TPoint P, Integer Button,
                                         TShiftState Shift) const;
  void CalculateFocusRect(TCanvas* Canvas, TkxCustomCheckBoxViewInfo& AInfo) const;
};

// The spin edit's layout and painting: TkxSpinEditViewData places the spin buttons (vertical pair,
// horizontal pair at the right, or one at each edge; the fast buttons outside them) when the
// framework lays out the last button, and marks the button a spin key holds as pressed;
// TkxSpinEditViewInfo paints each button in its look: the "Spin" theme class, or a classic arrow
// (double for the fast buttons, embossed when disabled) inside the border of the button style, the
// hot-flat and ultra-flat styles with the border sides of the button's place.
#pragma once

#include "controls/edit_controls/spin_edit/kx_spin_edit_properties.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"

// The themed class of the spin buttons (the theme manager's type 13).
inline constexpr ThemedObjectType kSpinThemeType = 13;

class TkxSpinEditViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxSpinEditViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxSpinEditViewInfo(); }

  // The spin button (0 .. 3) of button view info AIndex.
  Integer SpinButtonOf(Integer AIndex) const { return Button(AIndex).ButtonIndex; }

  void PaintButton(TkxCanvas& Canvas, Integer AIndex) override;
  // Then the delimiter line, unless the buttons are custom-painted.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  void Assign(TObject* Source) override;
  void OffsetRects(Integer DX, Integer DY) override;

  TkxSpinEditButtonsPosition Position = sbpVert;
  // The line between the arrow buttons of the themed look; empty when none.
  TRect DelimiterRect{};

 private:
  // The hot-flat and ultra-flat border sides chosen by the button's number, place and count.
  void PaintSpinButtonBorder(TkxCanvas& Canvas, Integer AIndex, TColor& BackgroundColor, TColor& ContentColor,
                             TRect& ContentRect, TRect& BackgroundRect);
  void PaintSpinArrow(TkxCanvas& Canvas, Integer AIndex, TColor ContentColor, const TRect& R);
};

class TkxSpinEditViewData : public TkxCustomTextEditViewData {
  PR_CLASS(TkxSpinEditViewData, TkxCustomTextEditViewData)

 public:
  using TkxCustomTextEditViewData::TkxCustomTextEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxSpinEditViewData(AProperties, AStyle, AIsInplace);
  }

  // Only for the last button laid out (view info index 0): every spin button at once.
  void PlaceButton(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TRect& R, Integer AIndex) override;
  // The "Spin" part and state: parts 1 (up) and 2 (down) of the vertical pair, 3 and 4 otherwise.
  // The spin buttons follow the look and feel's native style wherever the "Spin" class opens, even
  // when the edit class does not (the built-in style draws spin buttons but no edit frame).
  void CalculateButtonNativeInfo(TkxEditButtonViewInfo& AButton) override;
  // The keyboard-pressed button; a mouse press only while no key holds one.
  bool IsButtonPressedByEdit(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) override;
  bool CanPressButton(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) override;

  // The widths of an arrow button and of a fast button for the current look.
  Integer ArrowButtonWidth(TCanvas* Canvas) const;

 private:
  bool ThemedButtons() const;
  TkxSpinEditButtonsPosition position_ = sbpVert;
};

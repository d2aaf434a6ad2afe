/*
 * Prepares a label for painting and measures it for auto size. Calculate lets the framework fill
 * the view info, then adds the label's flags, settings and rectangles; EditValueToDrawValue
 * supplies the text. CalculateContentSize works apart from the view info: it measures the text on
 * the canvas, turns the resulting box and adds the depth, style and border pixels. Both paths wrap
 * only text whose normalised angle is 0, and they must keep the same condition for the measured
 * size to fit what is painted.
 */
#include "controls/edit_controls/label/kx_label_view_data.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "controls/edit_controls/label/kx_label_view_info.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"

PR_IMPLEMENT_CLASS(TkxCustomLabelViewData)

bool TkxCustomLabelViewData::HasEndEllipsisOption() const {
  return (ComposePaintOptions() & kxEndEllipsisPaintOption) != 0;
}

TkxTextOutFlags TkxCustomLabelViewData::GetDrawTextFlags() const {
  const TkxCustomLabelProperties* properties = LabelProperties();
  // Alignment is not a const method, hence the cast; the alignment is only read here.
  const TkxEditAlignment* alignment = const_cast<TkxCustomLabelProperties*>(properties)->Alignment();
  return MapDrawTextFlagsToTextOutFlags(CalculateLabelTextFlags(
      0, alignment->Horz(), alignment->Vert(), false, true, 0,
      properties->WordWrap() && NormalizeLabelAngle(properties->Angle()) == 0, HasEndEllipsisOption()));
}

void TkxCustomLabelViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                       TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // The inherited step comes first because the code below reads ClientRect, BorderStyle and
  // NativeStyle from the view info.
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  if (IsInplace && (ABounds.Bottom == INT_MAX || ABounds.Right >= INT_MAX)) return;   // a host measuring
  auto& info = static_cast<TkxCustomLabelViewInfo&>(AViewInfo);
  info.IsEditClass = false;
  info.DrawSelectionBar = false;
  info.PopupOpen = false;
  info.TextFlags = GetDrawTextFlags();
  // Without a border the label gives up native drawing, even if the inherited step chose it.
  if (info.NativeStyle && info.BorderStyle == ebsNone) info.NativeStyle = false;
  // In place, or without an edit, the transparency stays as the inherited step left it.
  if (!IsInplace && Edit != nullptr) info.Transparent = Edit->Transparent();
  info.TakeSettings(*LabelProperties());
  info.TextArea = info.ClientRect;
  // The text view info's base line follows the text area and the vertical alignment.
  info.TextRect = info.ClientRect;
  info.VertAlignment = info.Alignment()->Vert();
  if (Edit != nullptr) info.ControlPosition = TPoint{Edit->Left(), Edit->Top()};
  info.TextMargins = GetTextEditTextMargins(*this);
  info.NeedsRedraw = true;
}

void TkxCustomLabelViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue,
                                                  TkxCustomEditViewInfo& AViewInfo) {
  static_cast<TkxCustomLabelViewInfo&>(AViewInfo).Text = MakeDisplayText(AEditValue);
}

// These pixels are taken off the available width before measuring and added to the result
// afterwards, so both uses must see the same numbers.
TSize TkxCustomLabelViewData::GetTextAreaExtents() const {
  if (IsInplace) {
    const TRect margins = GetTextEditTextMargins(*this);
    return TSize{margins.Left + margins.Right, margins.Top + margins.Bottom};
  }
  return TSize{GetEditStyle()->BorderStyle() != ebsNone ? 2 : 0, 0};
}

TSize TkxCustomLabelViewData::CalculateContentSize(TCanvas* Canvas, const Variant& AEditValue,
                                                   const TkxEditSizeProperties& ASize) {
  // The canvas belongs to the caller, so its font is saved here and put back on each way out.
  LOGFONTA saved{};
  const bool fontSaved = GetCanvasLogFont(Canvas, saved);
  const ScopeExit restoreFont([&] {
    if (fontSaved) SetCanvasFontFromLogFont(Canvas, saved);
  });
  const TkxCustomLabelProperties* properties = LabelProperties();
  std::string text = MakeDisplayText(AEditValue);
  // An empty string would measure with no height; a space gives an empty label the height of one
  // line.
  if (text.empty()) text = " ";
  const bool trueType = SetRotatedCanvasFont(Canvas, GetEditStyle()->GetEffectiveFont(), properties->Angle());
  // A font that is not TrueType was not turned, so its text is measured flat whatever the Angle
  // setting.
  const Integer angle = trueType ? NormalizeLabelAngle(properties->Angle()) : 0;
  // The size is read from the canvas font, so this must follow SetRotatedCanvasFont.
  const Integer styleOffset = LabelStyleOffset(properties->LabelStyle(), Canvas->Font()->Size());
  const TPoint depth = properties->GetDepthDelta();
  const TSize extents = GetTextAreaExtents();
  bool wrap = properties->WordWrap() && angle == 0;
  Integer width = 0;
  // With a width of 100, raised letters at 10 points (1), a horizontal depth of 3 and a border
  // (2), 94 pixels remain for the text.
  if (ASize.Width >= 0) width = ASize.Width - styleOffset - depth.X - extents.cx;
  else if (IsInplace) wrap = false;
  // Turned text is measured with prefixes off, when "&" would count as a character; "&File" is
  // therefore measured as "File".
  if (angle != 0 && properties->ShowAccelChar()) text = StripHotKeyPrefixes(text);
  TRect r{0, 0, width, 0};
  // The turned font has to be in the device context before DrawTextA. With DT_CALCRECT that call
  // paints nothing and only adjusts r.
  Canvas->RequiredState({csHandleValid, csFontValid});
  DrawTextA(Canvas->Handle(), text.c_str(), Integer(text.size()), &r,
            DT_CALCRECT | CalculateLabelTextFlags(0, taLeftJustify, taTopJustify,
                                                  properties->ShowAccelChar() && angle == 0, true, 0, wrap, false));
  Integer w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (angle != 0) {
    // Computes the upright box around the turned text; the absolute values make it hold in all
    // four quadrants, and adding 0.5 before Trunc rounds to the nearest pixel. A text of 100 x 20
    // at 30 degrees gives 86.6 + 10 = 96.6, so 97 wide, and 50 + 17.3 = 67.3, so 67 high.
    const double a = angle * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    // The new width is held apart because the height on the next line still needs the old w.
    const Integer turnedWidth = Integer(Trunc(std::abs(w * c) + std::abs(h * s) + 0.5));
    h = Integer(Trunc(std::abs(w * s) + std::abs(h * c) + 0.5));
    w = turnedWidth;
  }
  return TSize{w + depth.X + styleOffset + extents.cx, h + depth.Y + styleOffset + extents.cy};
}

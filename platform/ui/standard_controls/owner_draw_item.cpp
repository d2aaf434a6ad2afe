/*
 * Turns the state bits of a Windows owner-draw request into a set and paints one item from that
 * request. The caller's canvas is pointed at the request's device context, given the control's
 * font and brush, and then left to the caller's callback, which receives the set.
 */
#include "platform/ui/standard_controls/owner_draw_item.h"

#include "platform/ui/graphics/brush.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/ui/controls/win_control.h"

TOwnerDrawState OwnerDrawStateOf(UINT ItemState) {
  static constexpr struct {
    UINT bit;
    TOwnerDrawStateItem item;
  } kBits[] = {{ODS_SELECTED, odSelected}, {ODS_GRAYED, odGrayed},   {ODS_DISABLED, odDisabled},
               {ODS_CHECKED, odChecked},   {ODS_FOCUS, odFocused},   {ODS_DEFAULT, odDefault},
               {ODS_COMBOBOXEDIT, odComboBoxEdit}};
  TOwnerDrawState state;
  for (const auto& b : kBits)
    if ((ItemState & b.bit) != 0) state.Include(b.item);
  return state;
}

void PaintOwnerDrawItem(TControlCanvas& Canvas, TWinControl& Control, const DRAWITEMSTRUCT& Draw,
                        TFunctionRef<void(TOwnerDrawState State)> Paint, bool FocusRect) {
  const TOwnerDrawState state = OwnerDrawStateOf(Draw.itemState);
  // itemID is unsigned, so the cast makes 0xFFFFFFFF come out as -1 and the test fails for it.
  const bool item = int(Draw.itemID) >= 0;
  Canvas.PaintOn(Draw.hDC, [&] {
    Canvas.Font()->Assign(Control.Font());
    Canvas.Brush()->Assign(Control.Brush());
    // Must follow the two Assign calls, which would overwrite the highlight colours.
    if (item && state.Contains(odSelected)) {
      Canvas.Brush()->SetColor(clHighlight);
      Canvas.Font()->SetColor(clHighlightText);
    }
    if (item)
      Paint(state);
    else
      Canvas.FillRect(Draw.rcItem);
    // Comes last so that neither Paint nor the fill covers the frame.
    if (FocusRect && state.Contains(odFocused)) Canvas.DrawFocusRect(Draw.rcItem);
  });
}

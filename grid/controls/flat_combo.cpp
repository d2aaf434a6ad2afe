// The flat look of the grid library's combo boxes; see flat_combo.h.
#include "grid/controls/flat_combo.h"

#include "grid/controls/zav_uni_combo.h"
#include "grid/foundation/base/cell_drawing.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/key_state.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"

namespace {

// ColorToRGB turns system colours such as clBtnFace into real ones before the brush is made. The
// frame is one pixel thick and lies inside R.
void FrameIn(HDC DC, const TRect& R, TColor Color) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color));
  FrameRect(DC, &R, brush);
  DeleteObject(brush);
}

// The high bit of the key state means the button is down now, which makes the value negative.
bool IsMouseButtonDown() { return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0; }

}  // namespace

// The colours are saved at once so that EnabledChanged has something to restore even if no
// disabling came first. With a scroll bar 17 pixels wide the button starts at 21.
template <class Combo>
TFlatCombo<Combo>::TFlatCombo(TComponent* AOwner)
    : Combo(AOwner),
      oldColor_(this->Color()),
      oldParentColor_(this->ParentColor()),
      buttonWidth_(GetSystemMetrics(SM_CXVSCROLL) + 4) {}

template <class Combo>
void TFlatCombo<Combo>::SetButtonWidth(Integer Value) {
  // A width outside 14 to 32 is ignored, not clamped: 40 leaves the former width in place.
  if (Value < 14 || Value > 32) return;
  buttonWidth_ = Value;
  this->Invalidate();
}

template <class Combo>
void TFlatCombo<Combo>::SetFlat(bool Value) {
  if (Value == flat_) return;
  flat_ = Value;
  // The 3D border is the opposite of the flat look, so the two change together.
  this->SetCtl3D(!Value);
  this->Invalidate();
}

template <class Combo>
void TFlatCombo<Combo>::SetEtched(bool Value) {
  if (Value == etched_) return;
  etched_ = Value;
  this->Invalidate();
}

template <class Combo>
void TFlatCombo<Combo>::SetDropWidth(Integer Value) {
  dropWidth_ = Value;
  // Zero or less is stored but not sent, so an existing window keeps its present drop-down width.
  if (Value > 0 && this->HandleAllocated()) SendMessageA(this->Handle(), CB_SETDROPPEDWIDTH, WPARAM(Value), 0);
}

template <class Combo>
bool TFlatCombo<Combo>::IsHot() const {
  // In the form designer the combo is not hot, whatever the mouse or the focus does.
  if (this->ComponentState().Contains(csDesigning)) return false;
  return mouseInControl_ || (Screen != nullptr && Screen->ActiveControl() == this);
}

template <class Combo>
bool TFlatCombo<Combo>::ShowsFocusBorder() const {
  return focusBorder_ && IsHot();
}

template <class Combo>
bool TFlatCombo<Combo>::ShowsButtonEdge() const {
  return (this->ComponentState().Contains(csDesigning) && this->Enabled()) || IsHot() || this->Focused();
}

template <class Combo>
void TFlatCombo<Combo>::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      // A combo that is not flat falls through to its ordinary painting.
      if (flat_) return WMPaint(Message);
      break;
    case WM_NCPAINT:
      // The standard frame is drawn first, then the flat borders over it; the other order would
      // hide them.
      Combo::Dispatch(Message);
      if (flat_) RedrawBorders();
      return;
    case CM_ENTER:
    case CM_EXIT:
      Combo::Dispatch(Message);
      if (!this->ComponentState().Contains(csDesigning)) RedrawBorders();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      Combo::Dispatch(Message);
      MouseChanged(Message.Msg == CM_MOUSEENTER);
      return;
    case CM_ENABLEDCHANGED:
      // Runs before the inherited handling, which then finds the colours already switched.
      EnabledChanged();
      break;
    case CN_COMMAND: {
      Combo::Dispatch(Message);
      const WORD code = HIWORD(Message.WParam);
      // The notification code is in the high word. Only the button strip is repainted, since its
      // edge depends on DroppedDown: client width 120 and button 21 give 99 to 120. The handle is
      // checked after the dispatch because handlers have run by then.
      if ((code == CBN_DROPDOWN || code == CBN_CLOSEUP) && this->HandleAllocated()) {
        TRect button = this->ClientRect();
        button.Left = button.Right - buttonWidth_;
        InvalidateRect(this->Handle(), &button, FALSE);
      }
      return;
    }
  }
  Combo::Dispatch(Message);
}

template <class Combo>
void TFlatCombo<Combo>::MouseChanged(bool Inside) {
  // Repeated notices stop here, so the borders are redrawn only when the state really changes.
  if (!this->Enabled() || mouseInControl_ == Inside) return;
  mouseInControl_ = Inside;
  RedrawBorders();
  if (Inside && autoFocus_ && this->CanFocus()) this->SetFocus();
}

// A flat combo shows its parent's colour while disabled.
template <class Combo>
void TFlatCombo<Combo>::EnabledChanged() {
  if (!flat_) return;
  if (!this->Enabled()) {
    // Both values must be saved before SetParentColor, which replaces the combo's own colour.
    oldColor_ = this->Color();
    oldParentColor_ = this->ParentColor();
    this->SetParentColor(true);
  } else {
    // Colour first: setting it turns ParentColor off in the class library, so the saved flag has
    // to be restored last.
    this->SetColor(oldColor_);
    this->SetParentColor(oldParentColor_);
  }
}

// A device context that comes in WParam is painted into as it is; otherwise BeginPaint supplies
// one and must be matched by EndPaint.
template <class Combo>
void TFlatCombo<Combo>::WMPaint(TMessage& Message) {
  PAINTSTRUCT ps{};
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  const bool begun = dc == nullptr;
  if (begun) dc = BeginPaint(this->Handle(), &ps);
  const int saved = SaveDC(dc);
  if (this->Style() != csSimple) {
    const TRect client = this->ClientRect();
    FillRect(dc, &client, this->Brush()->Handle());
    DrawButton(dc);
  }
  // Handing the context on makes the inherited painting use it, with the button strip already
  // clipped out, instead of beginning a paint of its own.
  Message.WParam = WPARAM(dc);
  Combo::Dispatch(Message);   // the window's own field and text around the button
  // Lifts the clipping DrawButton added, which matters when the context belongs to the caller.
  RestoreDC(dc, saved);
  if (begun) {
    EndPaint(this->Handle(), &ps);
    // The context is no longer valid after EndPaint, so it must not stay in the message.
    Message.WParam = 0;
  }
  RedrawBorders();
}

// The button at the client's right, ButtonWidth wide, one pixel in; the strip it stands in is
// kept from the window's own painting.
template <class Combo>
void TFlatCombo<Combo>::DrawButton(HDC DC) {
  const Integer clientWidth = this->ClientWidth(), clientHeight = this->ClientHeight();
  TRect button{clientWidth - buttonWidth_, 0, this->Width(), this->Height()};
  InflateRect(&button, -1, -1);
  // The themed button is tried only with isWinXP_ set; when that drawing reports failure, the
  // classic one is used.
  if (!isWinXP_ || !DrawThemedComboButton(DC, this->Handle(), button, IsMouseButtonDown() ? 3 : 1))
    DrawFrameControl(DC, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
  // With a client width of 120 and a button of 21, the strip from 95 to 122 is closed to later
  // painting.
  ExcludeClipRect(DC, clientWidth - buttonWidth_ - 4, 0, clientWidth + 2, clientHeight);
}

template <class Combo>
void TFlatCombo<Combo>::RedrawBorders() {
  if (!flat_ || !this->HandleAllocated()) return;
  // The window's context, not the client's, because the borders lie at the outer edge of the whole
  // window.
  HDC dc = GetWindowDC(this->Handle());
  TRect r{0, 0, this->Width(), this->Height()};
  TWinControl* parent = this->Parent();
  const TColor outer = ShowsFocusBorder() || parent == nullptr ? clBtnFace : parent->Brush()->Color();
  if (ShowsFocusBorder()) {
    // BF_ADJUST shrinks r by the edge just drawn, so this branch needs no InflateRect; the other
    // shrinks r itself. Either way the next two frames lie inside.
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  } else {
    FrameIn(dc, r, outer);
    InflateRect(&r, -1, -1);
  }
  FrameIn(dc, r, outer);
  InflateRect(&r, -1, -1);
  FrameIn(dc, r, this->Color());
  if (this->Style() != csSimple) DrawButtonBorder(dc, this->ClientWidth(), this->ClientHeight());
  ReleaseDC(this->Handle(), dc);
}

// A raised (etched) edge round the button while the combo is hot or focused, flat while dropped
// down; else plain button face round the arrow.
template <class Combo>
void TFlatCombo<Combo>::DrawButtonBorder(HDC DC, Integer ClientWidth, Integer ClientHeight) {
  // Keeps the arrow drawn by DrawButton: with a client width of 120 and a button of 21, columns
  // 103 to 116 are left alone and only the rim round them is painted.
  ExcludeClipRect(DC, ClientWidth - buttonWidth_ + 4, 4, ClientWidth - 4, ClientHeight - 4);
  TRect r{ClientWidth - buttonWidth_ - 2, 0, this->Width(), this->Height()};
  InflateRect(&r, -2, -2);
  if (ShowsButtonEdge()) {
    DrawEdge(DC, &r, etched_ ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (this->DroppedDown() ? BF_FLAT : 0));
  } else {
    const TRect face{r.Left, r.Top + 1, r.Right - 1, r.Bottom - 1};
    FillRect(DC, &face, GetSysColorBrush(COLOR_BTNFACE));
  }
  ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
}

// These are the two combo classes the template is built for; a third needs its own line here.
template class TFlatCombo<TCustomComboBox>;
template class TFlatCombo<TCustomUNIComboBox>;

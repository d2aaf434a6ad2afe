// The embedded-button behaviour of the edits with a button; see edit_with_button.h.
#include "grid/controls/edit_with_button.h"

#include <algorithm>
#include <cstdlib>

#include "grid/controls/embedded_button_edit.h"
#include "grid/controls/zav_edit.h"
#include "grid/controls/zav_uni.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

namespace {
constexpr Integer kButtonSize = 18;
}   // namespace

template <class Edit>
TEditWithButton<Edit>::TEditWithButton(TComponent* AOwner) : Edit(AOwner), button_(new TZavEditButton(this)) {
  button_->SetBounds(0, 0, kButtonSize, kButtonSize);
  button_->SetVisible(true);
  button_->SetParent(this);
  button_->SetFocusControl(this);
  // The sender passed on is the edit, not the button, just as for F4 in KeyDown.
  button_->OnClick = [this](TObject*) { DoClickBtn(this); };
  // Without this the class library would copy the component's name into the text when the control
  // is named.
  this->SetControlStyle(this->ControlStyle() - TControlStyle{csSetCaption});
  // The class library's auto-size would also fit the edit around its button; the height rule of
  // the size message keeps the edit high enough instead.
  this->SetAutoSize(false);
}

template <class Edit>
void TEditWithButton<Edit>::DoClickBtn(TObject* Sender) {
  OnClickBtn(Sender);
}

template <class Edit>
void TEditWithButton<Edit>::SetRightAlign(bool Value) {
  if (rightAlign_ == Value) return;
  rightAlign_ = Value;
  // rightAlign_ is read only in CreateParams, so an existing window must be made again; otherwise
  // the next creation picks it up.
  if (this->HandleAllocated()) this->RecreateWnd();
}

template <class Edit>
void TEditWithButton<Edit>::SetButtonWidth(Integer Value) {
  buttonWidth_ = Value;
  button_->SetBounds(button_->Left(), button_->Top(), Value, button_->Height());
  // With no window yet there is nothing to format; CreateWnd sets the rectangle later.
  if (this->HandleAllocated()) SetEditRect();
}

template <class Edit>
void TEditWithButton<Edit>::SetIsWinXP(bool Value) {
  isWinXP_ = Value;
  button_->Button()->SetIsWinXP(Value);
}

template <class Edit>
std::string TEditWithButton<Edit>::ButtonCaption() const {
  return button_->ButtonCaption();
}

template <class Edit>
void TEditWithButton<Edit>::SetButtonCaption(const std::string& Value) {
  button_->SetButtonCaption(Value);
}

template <class Edit>
TBitmap* TEditWithButton<Edit>::Glyph() const {
  return button_->Glyph();
}

template <class Edit>
void TEditWithButton<Edit>::SetGlyph(TBitmap* Value) {
  button_->SetGlyph(Value);
}

template <class Edit>
void TEditWithButton<Edit>::CreateParams(TCreateParams& Params) {
  Edit::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | ES_MULTILINE;
  if (rightAlign_) Params.Style |= ES_RIGHT;
}

template <class Edit>
void TEditWithButton<Edit>::CreateWnd() {
  Edit::CreateWnd();
  // A new window starts with its default rectangle, so this is repeated at each creation,
  // including the one SetRightAlign causes.
  SetEditRect();
}

// With a client width of 100 and a button of 18, the text ends at 100 - 18 - 3 = 79; a unit space
// of 20 moves that to 59, and the extra gap to 56. EM_SETRECTNP sets the rectangle without
// redrawing the text.
template <class Edit>
void TEditWithButton<Edit>::SetEditRect() {
  const Integer edge = this->BorderStyle() == bsSingle ? 1 : 2;
  Integer right = this->ClientWidth() - button_->Width() - unitSize_ - 3;
  if (unitSize_ > 0) right -= 3;
  TRect format{edge, edge, right, this->ClientHeight() + 1};
  SendMessageA(this->Handle(), EM_SETRECTNP, 0, LPARAM(&format));
}

// The font height is negative when it measures characters without leading, hence the abs. A height
// of -11 gives 11 + 11 / 4 = 13; -24 gives 24 + 13 / 4 = 27.
template <class Edit>
Integer TEditWithButton<Edit>::GetMinHeight() {
  const Integer fontHeight = std::abs(this->Font()->Height());
  const Integer systemHeight = 13;   // the system font's height at the classic metrics
  return fontHeight + std::min(fontHeight, systemHeight) / 4;
}

template <class Edit>
void TEditWithButton<Edit>::PlaceButton() {
  // False means the edit was just made higher; the size message from that comes back here and
  // places the button.
  if (FitEmbeddedButton(*this, *button_, GetMinHeight())) SetEditRect();
}

template <class Edit>
void TEditWithButton<Edit>::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call goes first and takes Key by reference, so a handler that changes Key there
  // keeps F4 from clicking.
  Edit::KeyDown(Key, Shift);
  if (Key == VK_F4) DoClickBtn(this);
}

template <class Edit>
void TEditWithButton<Edit>::WndProc(TMessage& Message) {
  SelectAllOnEntering(*this, Message.Msg, false);
  switch (Message.Msg) {
    case WM_CHAR:
      // Only editorEnabled_ is tested here; a read-only edit window refuses typed characters by
      // itself.
      if (!editorEnabled_) return;
      break;
    case WM_CUT:
    case WM_PASTE:
      if (RefusesClipboardEdit(Message.Msg, editorEnabled_, this->ReadOnly())) return;
      break;
    case WM_SIZE:
      // The edit handles its new size first, because PlaceButton works from the resulting width
      // and height.
      Edit::WndProc(Message);
      PlaceButton();
      return;
    default: break;
  }
  Edit::WndProc(Message);
}

// The definitions are in this file only, so another edit class needs its own line here to link.
template class TEditWithButton<TCustomEdit>;
template class TEditWithButton<TCustomUNIEdit>;

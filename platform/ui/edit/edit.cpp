/*
 * Maps the control's properties onto the styles and messages of an EDIT window. CreateParams turns
 * fields into styles and CreateWnd sends the values that need a message; later, a setter either
 * messages the live window or re-creates it. Notifications return through Dispatch, where
 * CNCommand and CMTextChanged lead to Change. The selection, undo and clipboard methods keep
 * nothing in fields and talk to the window directly.
 */
#include "platform/ui/edit/edit.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/edit/edit_publishing.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TCustomEdit)

PR_PUBLISH(TEdit) { PublishEditMembers(p); }

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
  SetBounds(Left(), Top(), 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetAutoSize(true);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  // The class is registered first, since the window is about to be based on it by name.
  RegisterEditClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, "EDIT");
  Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (borderStyle_ == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
  if (passwordChar_ != 0) Params.Style |= ES_PASSWORD;
  if (readOnly_) Params.Style |= ES_READONLY;
  if (oemConvert_) Params.Style |= ES_OEMCONVERT;
  if (charCase_ == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (charCase_ == ecLowerCase) Params.Style |= ES_LOWERCASE;
  // The sense is inverted: the style keeps the selection visible without the focus.
  if (!hideSelection_) Params.Style |= ES_NOHIDESEL;
}

void TCustomEdit::CreateWnd() {
  // Text given to the window while it is being created is no edit, so CNCommand ignores EN_CHANGE
  // as long as this is set.
  creating_ = true;
  inherited::CreateWnd();
  creating_ = false;
  // A new window knows none of these values, so they are sent after each creation. The limit comes
  // from the virtual WindowMaxLength, which lets a masked edit give its mask's width.
  SendMessageA(Handle(), EM_LIMITTEXT, WPARAM(WindowMaxLength()), 0);
  // The cast stops a character above 0x7F, negative where char is signed, from being sign-extended
  // into a huge WPARAM.
  if (passwordChar_ != 0) SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
  SendMessageA(Handle(), EM_SETMODIFY, modified_, 0);
  AdjustHeight();
}

void TCustomEdit::DestroyWnd() {
  // The flag must be read while the window still exists; CreateWnd gives it to the next one.
  modified_ = Modified();
  inherited::DestroyWnd();
}

bool TCustomEdit::IsMultiLineWindow() {
  // Asking the window itself also recognises a derived class that adds the style in its
  // CreateParams.
  return HandleAllocated() && (DWORD(GetWindowLongPtrA(Handle(), GWL_STYLE)) & ES_MULTILINE) != 0;
}

void TCustomEdit::AdjustHeight() {
  if (!AutoSize() || !HandleAllocated() || IsMultiLineWindow()) return;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font()->Handle());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Room for the border chosen in CreateParams: a font 16 high gives 24 with the 3D edge, 22 with
  // the plain border and 16 with none.
  const Integer extra = borderStyle_ == bsNone ? 0 : Ctl3D() ? 8 : 6;
  SetBounds(Left(), Top(), Width(), tm.tmHeight + extra);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWndIfAllocated();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (charCase_ == Value) return;
  charCase_ = Value;
  RecreateWndIfAllocated();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (hideSelection_ == Value) return;
  hideSelection_ = Value;
  RecreateWndIfAllocated();
}

void TCustomEdit::SetMaxLength(Integer Value) {
  // There is no early return for an equal value: TCustomMaskEdit::SetEditMask passes the unchanged
  // MaxLength to make the window take the new mask's width.
  maxLength_ = Value;
  if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, WPARAM(WindowMaxLength()), 0);
}

void TCustomEdit::SetPasswordChar(char Value) {
  if (passwordChar_ == Value) return;
  passwordChar_ = Value;
  // The window is re-created because ES_PASSWORD comes and goes with the character; CreateWnd then
  // sends the character itself.
  RecreateWndIfAllocated();
}

void TCustomEdit::SetReadOnly(bool Value) {
  readOnly_ = Value;
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, Value, 0);
}

void TCustomEdit::SetOEMConvert(bool Value) {
  if (oemConvert_ == Value) return;
  oemConvert_ = Value;
  RecreateWndIfAllocated();
}

bool TCustomEdit::Modified() {
  // Typing sets the flag in the window only, so the field counts just while there is no window.
  return HandleAllocated() ? SendMessageA(Handle(), EM_GETMODIFY, 0, 0) != 0 : modified_;
}

void TCustomEdit::SetModified(bool Value) {
  modified_ = Value;
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETMODIFY, Value, 0);
}

Integer TCustomEdit::SelStart() {
  DWORD start = 0, end = 0;
  SendMessageA(Handle(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return Integer(start);
}

// Equal ends place the caret and drop any selection, so SelStart has to be set before SelLength.
void TCustomEdit::SetSelStart(Integer Value) { SendMessageA(Handle(), EM_SETSEL, WPARAM(Value), LPARAM(Value)); }

Integer TCustomEdit::SelLength() {
  DWORD start = 0, end = 0;
  SendMessageA(Handle(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
  return Integer(end - start);
}

void TCustomEdit::SetSelLength(Integer Value) {
  const Integer start = SelStart();
  SendMessageA(Handle(), EM_SETSEL, WPARAM(start), LPARAM(start + Value));
}

std::string TCustomEdit::SelText() {
  const std::string text = Text();
  const Integer start = SelStart();
  return text.substr(std::size_t(start), std::size_t(SelLength()));
}

void TCustomEdit::SetSelText(const std::string& Value) {
  // The 0 makes the replacement one that cannot be undone, unlike the TRUE in
  // TCustomMaskEdit::Apply.
  SendMessageA(Handle(), EM_REPLACESEL, 0, LPARAM(Value.c_str()));
}

// Without a window there is nothing to undo, so the answer is false and Handle() is not called.
bool TCustomEdit::CanUndo() { return HandleAllocated() && SendMessageA(Handle(), EM_CANUNDO, 0, 0) != 0; }
void TCustomEdit::Undo() { SendMessageA(Handle(), WM_UNDO, 0, 0); }
void TCustomEdit::ClearUndo() { SendMessageA(Handle(), EM_EMPTYUNDOBUFFER, 0, 0); }
void TCustomEdit::Clear() { SetText(""); }
void TCustomEdit::ClearSelection() { SendMessageA(Handle(), WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageA(Handle(), WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { SendMessageA(Handle(), WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageA(Handle(), WM_PASTE, 0, 0); }
void TCustomEdit::SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }

void TCustomEdit::Change() { OnChange(this); }

void TCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return CNCommand(Message);
    case CM_ENTER: return CMEnter(Message);
    case CM_TEXTCHANGED: return CMTextChanged(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case WM_SETFONT: return WMSetFont(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TCustomEdit::CNCommand(TMessage& Message) {
  if (HIWORD(Message.WParam) == EN_CHANGE && !creating_) Change();
}

void TCustomEdit::CMEnter(TMessage& Message) {
  // Selecting comes before the inherited handling, so an OnEnter handler can still change the
  // selection.
  if (autoSelect_ && !ControlState().Contains(csLButtonDown) && !IsMultiLineWindow()) SelectAll();
  inherited::Dispatch(Message);
}

void TCustomEdit::CMTextChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // A single-line window reports a set text with EN_CHANGE, so calling Change here as well would
  // fire OnChange twice. A multi-line window sends none for WM_SETTEXT, and a missing window
  // cannot.
  if (!HandleAllocated() || IsMultiLineWindow()) Change();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // The height depends on the font, so it is measured again; without a window this waits for
  // CreateWnd.
  AdjustHeight();
}

// A new font resets the margins to none, as the class library does for single-line edits.
void TCustomEdit::WMSetFont(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!IsMultiLineWindow()) SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

/*
 * Puts a Win32 edit control inside the container editor that owns it and lets that container see
 * keys and default messages first. A message passes WndProc, Dispatch and DefaultHandler; the key
 * methods on the way note in keyConsumed_ whether the container took the key. The helper presents
 * the edit as IkxInnerTextEdit and shares its private state, notably the countdown of IME bytes
 * that redirects the selection to a saved copy. Container handlers may free the container and this
 * edit with it, so the key paths check a link before touching members again.
 */
#include "controls/editors/text_edit/kx_inner_text_edit.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/controls/control_types.h"
#include "platform/user/input/caret.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TkxCustomInnerTextEditHelper)
PR_IMPLEMENT_CLASS(TkxCustomInnerTextEdit)

namespace {

// An in-place editor, an editor whose popup Enter or Escape just closed and (Enter) an editor
// without BeepOnEnter drop the Enter or Escape character; dropping it spends the one-shot swallow.
bool SwallowsEnterOrEscape(TkxCustomEdit* Container, char Key) {
  auto* text = dynamic_cast<TkxCustomTextEdit*>(Container);
  const bool swallows = Container->IsInPlaceMode() ||
                        (text != nullptr && (text->SwallowEnterEscape() || (Key == '\r' && !text->BeepOnEnter())));
  if (swallows && text != nullptr) text->SetSwallowEnterEscape(false);
  return swallows;
}

// The x coordinate EM_POSFROMCHAR reports for a character (its low 16 bits, signed).
SmallInt CharX(HWND Window, Integer Index) {
  // The coordinate is negative for a character scrolled out on the left: a low word of 0xFFFB must
  // read as -5, not 65531, or comparisons with the caret fail.
  return static_cast<SmallInt>(LOWORD(static_cast<DWORD>(SendMessageA(Window, EM_POSFROMCHAR, WPARAM(Index), 0))));
}

}  // namespace

// --- State routines ---

void SaveInnerEditState(IkxInnerTextEdit* Edit, bool ASaveText, TkxCustomInnerTextEditPrevState& State) {
  State.TextSaved = ASaveText;
  if (ASaveText) State.PrevText = VarToStr(Edit->GetEditValue());
  State.PrevSelStart = Edit->GetSelStart();
  State.PrevSelLength = Edit->GetSelLength();
}

bool HasInnerEditStateChanged(IkxInnerTextEdit* Edit, const TkxCustomInnerTextEditPrevState& State) {
  // A lost window counts as a change and ends the comparison before the selection is asked for.
  if (!Edit->GetInnerControlOwnControl()->HandleAllocated()) return true;
  if (Edit->GetSelStart() != State.PrevSelStart || Edit->GetSelLength() != State.PrevSelLength) return true;
  if (!State.TextSaved) return false;
  return !SameText(VarToStr(Edit->GetEditValue()), State.PrevText);
}

// --- TkxCustomInnerTextEditHelper ---

TkxCustomInnerTextEditHelper::TkxCustomInnerTextEditHelper(TkxCustomInnerTextEdit* AEdit)
    : TkxInterfacedPersistent(nullptr), edit_(AEdit) {}

TWinControl* TkxCustomInnerTextEditHelper::GetInnerControlOwnControl() { return edit_; }

TkxContainer* TkxCustomInnerTextEditHelper::GetInnerControlContainer() { return edit_->GetInnerControlContainer(); }

// Goes straight to the window class, past WndProc and Dispatch, so neither the container nor the
// handlers here see the message.
LRESULT TkxCustomInnerTextEditHelper::CallDefWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcA(edit_->DefWndProc(), edit_->WindowHandle(), Msg, WParam, LParam);
}

Variant TkxCustomInnerTextEditHelper::GetEditValue() { return Variant(edit_->Text()); }

TNotifyEvent TkxCustomInnerTextEditHelper::GetOnChange() { return edit_->OnChange; }

bool TkxCustomInnerTextEditHelper::GetReadOnly() { return edit_->ReadOnly(); }

void TkxCustomInnerTextEditHelper::LockBounds(bool ALock) {
  // Locks nest: two locks need two unlocks before SetBounds works again, and an unlock without a
  // lock is ignored.
  if (ALock) ++edit_->lockBoundsCount_;
  else if (edit_->lockBoundsCount_ > 0) --edit_->lockBoundsCount_;
}

void TkxCustomInnerTextEditHelper::SafelySetFocus() {
  const bool autoSelect = edit_->AutoSelect();
  // Taking the focus with AutoSelect on would select the whole text and lose the caret position;
  // the scope exit restores the property even if SetFocus throws.
  edit_->SetAutoSelect(false);
  const ScopeExit restoreAutoSelect([&] { edit_->SetAutoSelect(autoSelect); });
  edit_->SetFocus();
}

void TkxCustomInnerTextEditHelper::SetEditValue(const Variant& Value) {
  const std::string text = VarToStr(Value);
  const bool differs = edit_->Text() != text;
  edit_->SetText(text);
  if (differs && edit_->ComponentState().Contains(csDesigning)) edit_->Change();
}

void TkxCustomInnerTextEditHelper::SetParent(TWinControl* AParent) { edit_->SetParent(AParent); }

void TkxCustomInnerTextEditHelper::SetOnChange(const TNotifyEvent& Value) { edit_->OnChange = Value; }

void TkxCustomInnerTextEditHelper::SetReadOnly(bool Value) { edit_->SetReadOnly(Value); }

void TkxCustomInnerTextEditHelper::ClearSelection() { edit_->ClearSelection(); }

void TkxCustomInnerTextEditHelper::CopyToClipboard() { edit_->CopyToClipboard(); }

TAlignment TkxCustomInnerTextEditHelper::GetAlignment() { return edit_->alignment_; }

bool TkxCustomInnerTextEditHelper::GetAutoSelect() { return edit_->AutoSelect(); }

TEditCharCase TkxCustomInnerTextEditHelper::GetCharCase() { return edit_->CharCase(); }

TkxEditEchoMode TkxCustomInnerTextEditHelper::GetEchoMode() { return edit_->echoMode_; }

bool TkxCustomInnerTextEditHelper::GetHideSelection() { return edit_->HideSelection(); }

// The trail byte is reported while both bytes are still due, so the handlers of the first byte can
// see it; after that WMChar has counted down and the answer is '\0'.
char TkxCustomInnerTextEditHelper::GetImeLastChar() { return edit_->imeCharCount_ == 2 ? edit_->imeLastChar_ : '\0'; }

TImeMode TkxCustomInnerTextEditHelper::GetImeMode() { return edit_->ImeMode(); }

std::string TkxCustomInnerTextEditHelper::GetImeName() { return edit_->ImeName(); }

bool TkxCustomInnerTextEditHelper::GetKeyConsumed() { return edit_->keyConsumed_; }

Integer TkxCustomInnerTextEditHelper::GetMaxLength() { return edit_->MaxLength(); }

bool TkxCustomInnerTextEditHelper::GetOEMConvert() { return edit_->OEMConvert(); }

TNotifyEvent TkxCustomInnerTextEditHelper::GetOnSelChange() { return edit_->OnSelChange; }

char TkxCustomInnerTextEditHelper::GetPasswordChar() { return edit_->passwordChar_; }

Integer TkxCustomInnerTextEditHelper::GetSelLength() {
  // Until the bytes of an IME character have arrived, the selection is the one held in the saved
  // copy, not the one the partial input leaves in the window.
  return edit_->imeCharCount_ > 0 ? savedSelLength_ : edit_->SelLength();
}

Integer TkxCustomInnerTextEditHelper::GetSelStart() { return edit_->imeCharCount_ > 0 ? savedSelStart_ : edit_->SelStart(); }

std::string TkxCustomInnerTextEditHelper::GetSelText() { return edit_->SelText(); }

void TkxCustomInnerTextEditHelper::SelectAll() {
  if (edit_->HandleAllocated()) edit_->SelectAll();
}

void TkxCustomInnerTextEditHelper::SetAlignment(TAlignment Value) {
  TkxCustomEdit* container = edit_->GetContainer();
  // The override comes before the comparison, so asking an edit that is already left-aligned for
  // centre does not recreate the window.
  if (container != nullptr && container->GetActiveProperties()->UseLeftAlignmentOnEditing()) Value = taLeftJustify;
  if (edit_->alignment_ == Value) return;
  edit_->alignment_ = Value;
  // CreateParams turns the alignment into a window style, so a new value takes effect by building
  // the window again.
  edit_->RecreateWnd();
}

void TkxCustomInnerTextEditHelper::SetAutoSelect(bool Value) { edit_->SetAutoSelect(Value); }

void TkxCustomInnerTextEditHelper::SetCharCase(TEditCharCase Value) { edit_->SetCharCase(Value); }

void TkxCustomInnerTextEditHelper::SetEchoMode(TkxEditEchoMode Value) {
  if (edit_->echoMode_ == Value) return;
  edit_->echoMode_ = Value;
  edit_->UpdateEchoMode();
}

void TkxCustomInnerTextEditHelper::SetHideSelection(bool Value) { edit_->SetHideSelection(Value); }

void TkxCustomInnerTextEditHelper::SetKeyConsumed(bool Value) { edit_->keyConsumed_ = Value; }

void TkxCustomInnerTextEditHelper::SetImeMode(TImeMode Value) { edit_->SetImeMode(Value); }

void TkxCustomInnerTextEditHelper::SetImeName(const std::string& Value) { edit_->SetImeName(Value); }

void TkxCustomInnerTextEditHelper::SetMaxLength(Integer Value) { edit_->SetMaxLength(Value); }

void TkxCustomInnerTextEditHelper::SetOEMConvert(bool Value) { edit_->SetOEMConvert(Value); }

void TkxCustomInnerTextEditHelper::SetOnSelChange(TNotifyEvent Value) { edit_->OnSelChange = std::move(Value); }

void TkxCustomInnerTextEditHelper::SetPasswordChar(char Value) {
  if (edit_->passwordChar_ == Value) return;
  edit_->passwordChar_ = Value;
  if (edit_->echoMode_ == eemPassword) edit_->UpdateEchoMode();
}

void TkxCustomInnerTextEditHelper::SetSelLength(Integer Value) {
  if (!edit_->HandleAllocated()) return;
  // During IME input the value goes to the saved copy, and WMChar applies it after the last byte
  // if the container has a completion to show.
  if (edit_->imeCharCount_ > 0) savedSelLength_ = Value;
  else edit_->SetSelLength(Value);
}

void TkxCustomInnerTextEditHelper::SetSelStart(Integer Value) {
  if (!edit_->HandleAllocated()) return;
  if (edit_->imeCharCount_ > 0) savedSelStart_ = Value;
  else edit_->SetSelStart(Value);
}

void TkxCustomInnerTextEditHelper::SetSelText(const std::string& Value) { edit_->SetSelText(Value); }

void TkxCustomInnerTextEditHelper::SaveSelection() {
  // Asks the edit itself: WMImeChar has already set imeCharCount_, so the helper's own GetSelStart
  // would answer with the old saved value.
  savedSelStart_ = edit_->SelStart();
  savedSelLength_ = edit_->SelLength();
}

// --- TkxCustomInnerTextEdit ---

TkxCustomInnerTextEdit::TkxCustomInnerTextEdit(TComponent* AOwner)
    : TkxCustomInnerTextEdit(AOwner, [](TkxCustomInnerTextEdit* AEdit) {
        return std::make_unique<TkxCustomInnerTextEditHelper>(AEdit);
      }) {}

// The factory runs before the body, on an edit still being built, so a helper's constructor may
// store the pointer but should not use the edit yet.
TkxCustomInnerTextEdit::TkxCustomInnerTextEdit(TComponent* AOwner, THelperClass AHelperClass)
    : TCustomEdit(AOwner), helper_(AHelperClass(this)) {
  TControlStyle style = ControlStyle();
  style.Include(csDoubleClicks);
  SetControlStyle(style);
  SetParentColor(true);
  SetParentFont(false);
  UpdateEchoMode();
  // SetBounds ignores calls while creating_ is true, so the settings above cannot resize the edit.
  creating_ = false;
}

TkxCustomInnerTextEdit::~TkxCustomInnerTextEdit() = default;

TkxContainer* TkxCustomInnerTextEdit::GetInnerControlContainer() { return GetContainer(); }

TkxCustomEdit* TkxCustomInnerTextEdit::GetContainer() const { return dynamic_cast<TkxCustomEdit*>(Owner()); }

// Finds the caret's character by halving, which relies on x coordinates growing with the index.
// With characters at 0, 10, 20 and 30 and the caret at 20, low and high go 0..3, 1..3, 1..2; low's
// 10 does not match, high's 20 does, and the answer is 2. A caret at 40 ends with 2..3, matches
// neither 20 nor 30 and gives high + 1 = 4, the end of the text.
Integer TkxCustomInnerTextEdit::GetCaretCharIndex() {
  const Integer length = Integer(Text().size());
  // The caret of an empty text can only be at 0; there is no character to probe.
  if (length == 0 || !HandleAllocated()) return 0;
  TPoint caret{};
  GetCaretPos(&caret);
  const HWND window = WindowHandle();
  Integer low = 0, high = length - 1;
  do {
    const Integer middle = (low + high) / 2;
    if (CharX(window, middle) < caret.X) low = middle;
    else high = middle;
  } while (high - low >= 2);
  if (CharX(window, low) == caret.X) return low;
  return CharX(window, high) == caret.X ? high : high + 1;
}

bool TkxCustomInnerTextEdit::CanFocus() {
  TkxCustomEdit* container = GetContainer();
  return container != nullptr ? container->CanFocus() : TCustomEdit::CanFocus();
}

void TkxCustomInnerTextEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (creating_ || lockBoundsCount_ > 0) return;
  TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TkxCustomInnerTextEdit::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style &= ~(ES_CENTER | ES_RIGHT | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME);
  if (alignment_ == taRightJustify) Params.Style |= ES_RIGHT;
  else if (alignment_ == taCenter) Params.Style |= ES_CENTER;
  Params.Style |= ES_AUTOHSCROLL;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

void TkxCustomInnerTextEdit::CreateWnd() {
  if (TkxContainer* container = GetContainer()) container->ResetInnerControlBounds();
  TCustomEdit::CreateWnd();
  UpdateMargins();
}

void TkxCustomInnerTextEdit::UpdateMargins() {
  if (HandleAllocated()) SendMessageA(WindowHandle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 1));
}

void TkxCustomInnerTextEdit::UpdateEchoMode() {
  // A zero password character makes the edit show plain text; other modes need a nonzero one,
  // hence the "*" when none is set.
  if (echoMode_ == eemNormal) return SetPasswordChar('\0');
  SetPasswordChar(passwordChar_ == '\0' ? '*' : passwordChar_);
}

bool TkxCustomInnerTextEdit::PaintsThroughBuffer() const {
  const TkxCustomEdit* container = GetContainer();
  return container != nullptr && const_cast<TkxCustomEdit*>(container)->PaintsOnGlass() && IsDwmCompositionActive();
}

// Draws the edit into an off-screen buffer by WM_PRINTCLIENT and copies it over in one step. If no
// buffer is to be had, the same drawing goes straight to DC and the alpha step is skipped.
void TkxCustomInnerTextEdit::PaintWindowBuffered(HDC DC) {
  const TRect client = ClientRect();
  HDC paintDC = nullptr;
  const HPAINTBUFFER buffer = kdUxTheme::BeginBufferedPaint(DC, client, BPBF_TOPDOWNDIB, nullptr, paintDC);
  const HDC target = buffer != nullptr ? paintDC : DC;
  helper_->CallDefWndProc(WM_PRINTCLIENT, WPARAM(target), PRF_CLIENT);
  if (buffer == nullptr) return;
  // GDI text drawing leaves the alpha bytes at zero, which desktop composition would show as
  // see-through on glass; 255 makes the whole buffer opaque.
  kdUxTheme::BufferedPaintSetAlpha(buffer, nullptr, 255);
  kdUxTheme::EndBufferedPaint(buffer, TRUE);
}

void TkxCustomInnerTextEdit::PaintWindowClientBuffered() {
  const HDC dc = GetDC(WindowHandle());
  PaintWindowBuffered(dc);
  ReleaseDC(WindowHandle(), dc);
}

void TkxCustomInnerTextEdit::WndProc(TMessage& Message) {
  TkxCustomEdit* container = GetContainer();
  if (container != nullptr && container->HandleInnerControlKeyMessage(Message)) return;
  if (Message.Msg == WM_PAINT && PaintsThroughBuffer()) {
    PAINTSTRUCT paint{};
    // A DC passed in WParam belongs to the sender and is used as it is; otherwise BeginPaint
    // supplies one and validates the update region, without which WM_PAINT would keep coming.
    const HDC dc = Message.WParam != 0 ? reinterpret_cast<HDC>(Message.WParam) : BeginPaint(WindowHandle(), &paint);
    PaintWindowBuffered(dc);
    if (Message.WParam == 0) EndPaint(WindowHandle(), &paint);
    Message.Result = 0;
    return;
  }
  // With automatic dragging the press belongs to the container's drag, so it does not reach the
  // edit and moves no caret.
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && container != nullptr &&
      container->DragMode() == dmAutomatic && !container->ComponentState().Contains(csDesigning)) {
    container->BeginDrag(false);
    return;
  }
  TCustomEdit::WndProc(Message);
}

void TkxCustomInnerTextEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN: return WMKeyDown(Message);
    case WM_CHAR: return WMChar(Message);
    case WM_IME_CHAR: return WMImeChar(Message);
    case WM_IME_COMPOSITION: {
      TkxCustomEdit* container = GetContainer();
      if (container == nullptr || container->RequestEditing()) DefaultHandler(Message);
      return;
    }
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return WMFocus(Message);
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_NCPAINT: Message.Result = 0; return;
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO: return EditingMessage(Message);
    case EM_SETSEL:
      DefaultHandler(Message);
      if (OnSelChange) OnSelChange(this);
      return;
    case WM_SIZE:
      TCustomEdit::Dispatch(Message);
      return UpdateMargins();
    case KXM_REPAINTONGLASS:
      if (!repaintOnGlassPending_) return;
      // The flag must still be set while painting: drawing asks for the colours again, and
      // CNCtlColor would otherwise post another repaint without end.
      PaintWindowClientBuffered();
      repaintOnGlassPending_ = false;
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC: return CNCtlColor(Message);
    default: TCustomEdit::Dispatch(Message);
  }
}

void TkxCustomInnerTextEdit::DefaultHandler(TMessage& Message) {
  TkxCustomEdit* container = GetContainer();
  if (container != nullptr && container->HandleInnerControlMessage(Message)) return;
  TCustomEdit::DefaultHandler(Message);
}

void TkxCustomInnerTextEdit::WMKeyDown(TMessage& Message) {
  TkxCustomEdit* container = GetContainer();
  const TkxScopedObjectLink containerLink(container);
  TkxCustomInnerTextEditPrevState state;
  // The snapshot and the cleared flag must precede the dispatch; together they show afterwards
  // whether the key was taken or had an effect.
  SaveInnerEditState(helper_.get(), true, state);
  keyConsumed_ = false;
  TCustomEdit::Dispatch(Message);
  // A key handler that freed the editor freed this edit with it.
  if (container != nullptr && !containerLink.Alive()) return;
  Word key = Word(Message.WParam);
  // A left arrow at position 0 changes nothing and goes on to the container's handler; at position
  // 3 it moves the caret and stops here.
  if (container != nullptr && !keyConsumed_ && key != 0 && !HasInnerEditStateChanged(helper_.get(), state)) {
    container->RunAfterKeyDownHandler(key, KeyDataToShiftState(Integer(Message.LParam)));
    Message.WParam = key;
  }
}

void TkxCustomInnerTextEdit::WMChar(TMessage& Message) {
  const TkxScopedObjectLink containerLink(GetContainer());
  // Tells an edit without a container from one whose container died during the dispatch.
  const bool hosted = GetContainer() != nullptr;
  TkxCustomInnerTextEditPrevState state;
  SaveInnerEditState(helper_.get(), true, state);
  keyConsumed_ = false;
  TCustomEdit::Dispatch(Message);
  if (hosted && !containerLink.Alive()) return;
  auto* container = dynamic_cast<TkxCustomTextEdit*>(GetContainer());
  // One WM_CHAR arrives per byte: a two-byte character counts 2, 1, 0, and at 0 the helper works
  // on the real selection again.
  if (imeCharCount_ > 0 && --imeCharCount_ == 0) {
    imeLastChar_ = '\0';
    // The search placed its completion in the saved selection while the bytes came; show it now.
    if (container != nullptr && container->FindSelection()) {
      // The start goes first, as setting it collapses the selection and would undo a length set
      // before.
      SetSelStart(helper_->SavedSelStart());
      SetSelLength(helper_->SavedSelLength());
    }
  }
  // A character the editor left to the edit that changed its text or selection ends a completion.
  if (container != nullptr && !keyConsumed_ && HasInnerEditStateChanged(helper_.get(), state))
    container->SetFindSelection(false);
}

void TkxCustomInnerTextEdit::WMImeChar(TMessage& Message) {
  // The high byte is the lead byte: 0x82A0 gives two pending bytes with 0xA0 kept, 0x0041 gives
  // one pending byte and keeps '\0'.
  const Byte lead = Byte(Message.WParam >> 8);
  imeCharCount_ = lead != 0 ? 2 : 1;
  imeLastChar_ = lead != 0 ? char(Byte(Message.WParam)) : '\0';
  // Must precede DefaultHandler, which turns the character into WM_CHAR messages that replace the
  // selection.
  helper_->SaveSelection();
  DefaultHandler(Message);
}

void TkxCustomInnerTextEdit::WMGetDlgCode(TMessage& Message) {
  TCustomEdit::Dispatch(Message);
  Message.Result |= DLGC_WANTCHARS;
  TkxCustomEdit* container = GetContainer();
  if (container == nullptr) return;
  // A non-negative key state means Ctrl is up, so Ctrl+Tab is not claimed and stays with the form.
  if (container->WantsTabKey() && GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
  // With these states Enter and Escape must reach the edit; the form would otherwise use them for
  // its default and cancel buttons.
  if (container->IsInPlaceMode() || container->HasOpenPopup()) Message.Result |= DLGC_WANTALLKEYS;
}

void TkxCustomInnerTextEdit::CNCtlColor(TMessage& Message) {
  TCustomEdit::Dispatch(Message);
  // The edit also draws outside WM_PAINT, for instance while typing, and asks for its colours
  // first. The repaint is posted so that it comes after that drawing, and the flag folds several
  // requests into one.
  if (repaintOnGlassPending_ || !PaintsThroughBuffer()) return;
  repaintOnGlassPending_ = true;
  PostMessageA(WindowHandle(), KXM_REPAINTONGLASS, 0, 0);
}

void TkxCustomInnerTextEdit::WMFocus(TMessage& Message) {
  TCustomEdit::Dispatch(Message);
  TkxCustomEdit* container = GetContainer();
  if (container == nullptr || ComponentState().Contains(csDestroying)) return;
  // Focus coming from the container's own window stays within the same editor, so no change is
  // reported.
  if (Message.Msg == WM_SETFOCUS && container->HandleAllocated() &&
      reinterpret_cast<HWND>(Message.WParam) == container->WindowHandle())
    return;
  container->DoFocusChanged();
}

void TkxCustomInnerTextEdit::EditingMessage(TMessage& Message) {
  TkxCustomEdit* container = GetContainer();
  if (container == nullptr) return DefaultHandler(Message);
  if (Message.Msg == WM_UNDO) {
    DefaultHandler(Message);
    return container->AfterUndo();
  }
  // Read-only stops paste and clear here; cut goes on, because it turns into a copy below.
  if (Message.Msg != WM_CUT && ReadOnly()) return;
  const ScopedValue<bool> user(container->userAction_, true);
  switch (Message.Msg) {
    case WM_CUT:
      if (ReadOnly()) container->CopyToClipboard();
      else container->CutToClipboard();
      return;
    case WM_PASTE: return container->PasteFromClipboard();
    default: return container->ClearSelection();
  }
}

void TkxCustomInnerTextEdit::Click() {
  TCustomEdit::Click();
  if (TkxCustomEdit* container = GetContainer()) container->Click();
}

void TkxCustomInnerTextEdit::DblClick() {
  TCustomEdit::DblClick();
  if (TkxCustomEdit* container = GetContainer()) container->DblClick();
}

void TkxCustomInnerTextEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomEdit::MouseDown(Button, Shift, X, Y);
  TkxCustomEdit* container = GetContainer();
  if (container == nullptr) return;
  const TkxScopedObjectLink link(container);
  container->SetInnerMouseDown(true);
  const ScopeExit atEnd([&] {
    if (link.Alive()) container->SetInnerMouseDown(false);
  });
  // The edit's offset is added to reach the container's coordinates: X 10 in an edit at Left 3
  // becomes 13.
  container->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TkxCustomInnerTextEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomEdit::MouseMove(Shift, X, Y);
  if (TkxCustomEdit* container = GetContainer()) container->MouseMove(Shift, X + Left(), Y + Top());
}

void TkxCustomInnerTextEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomEdit::MouseUp(Button, Shift, X, Y);
  if (TkxCustomEdit* container = GetContainer()) container->MouseUp(Button, Shift, X + Left(), Y + Top());
}

// The container handles the key first; one it sets to 0 is marked consumed, and the base class
// does not see it.
void TkxCustomInnerTextEdit::KeyDown(Word& Key, TShiftState Shift) {
  keyConsumed_ = false;
  TkxCustomEdit* container = GetContainer();
  if (container != nullptr) {
    const TkxScopedObjectLink containerLink(container);
    try {
      container->KeyDown(Key, Shift);
    } catch (...) {
      // A throwing handler counts as having taken the key; the flag may be written just while the
      // container lives, since the edit dies with it.
      if (containerLink.Alive()) keyConsumed_ = true;
      throw;
    }
    if (!containerLink.Alive()) {
      Key = 0;
      return;
    }
    if (Key == 0) keyConsumed_ = true;
  }
  if (Key != 0) TCustomEdit::KeyDown(Key, Shift);
}

void TkxCustomInnerTextEdit::KeyPress(char& Key) {
  keyConsumed_ = false;
  if (Key == '\t' && !TypesChar(Key)) Key = '\0';
  TkxCustomEdit* container = GetContainer();
  if (Key != '\0' && container != nullptr) {
    const TkxScopedObjectLink containerLink(container);
    try {
      container->KeyPress(Key);
    } catch (...) {
      if (containerLink.Alive()) keyConsumed_ = true;
      throw;
    }
    if (!containerLink.Alive()) {
      Key = '\0';
      return;
    }
    if (Key == '\0') keyConsumed_ = true;
  }
  // SwallowsEnterOrEscape stands last because it clears the one-shot flag, which must not be spent
  // on other keys. Dropping the character also keeps a single-line edit from beeping.
  if ((Key == '\r' || Key == '\x1b') && container != nullptr && !TypesChar(Key) && SwallowsEnterOrEscape(container, Key))
    Key = '\0';
  if (Key != '\0') TCustomEdit::KeyPress(Key);
}

void TkxCustomInnerTextEdit::KeyUp(Word& Key, TShiftState Shift) {
  keyConsumed_ = false;
  // Neither the container nor the base class sees the release of Tab, which may belong to a press
  // that moved the focus here from another control.
  if (Key == VK_TAB) Key = 0;
  TkxCustomEdit* container = GetContainer();
  if (Key != 0 && container != nullptr) {
    const TkxScopedObjectLink containerLink(container);
    try {
      container->KeyUp(Key, Shift);
    } catch (...) {
      if (containerLink.Alive()) keyConsumed_ = true;
      throw;
    }
    if (!containerLink.Alive()) {
      Key = 0;
      return;
    }
    if (Key == 0) keyConsumed_ = true;
  }
  if (Key != 0) TCustomEdit::KeyUp(Key, Shift);
}

/*
 * Edits text under a mask by handing keys, pastes, selection moves and value changes to a mode
 * object, which is replaced when the properties ask for another mask kind. Without a mask, most
 * entry points go straight to the plain text editor. A value the mask cannot hold may still be
 * shown, marked by outsideMask_, until an edit starts over from the empty text. Flags raised for
 * the length of a scope tell the editor's own keys, selection moves and pastes from the user's,
 * and keep the mark while text is being shown.
 */
#include "controls/editors/mask_edit/kx_mask_edit.h"

#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/mask_edit/kx_mask_edit_reg_expr_mode.h"
#include "controls/editors/mask_edit/kx_mask_edit_standard_mode.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxCustomMaskEdit)

PR_PUBLISH(TkxMaskEdit) { PublishTextEditMembers(p); }

namespace {

bool IsRegExprMode(const TkxMaskEditCustomMode& Mode) { return Mode.GetModeKind() != emkStandard; }

inline constexpr TResStringRec sEditValueNotInMask = {64883, "'%s' does not fit the edit mask '%s'"};

EkxMaskEditError NotInMaskError(const std::string& Text, const std::string& Mask) {
  return EkxMaskEditError(Format(LoadResStringOrReplacement(&sEditValueNotInMask), {Text, Mask}));
}

}  // namespace

TkxCustomMaskEdit::TkxCustomMaskEdit(TComponent* AOwner, bool AIsInplace,
                                     TkxCustomEditPropertiesClass APropertiesClass, TkxInnerEditClass AInnerEditClass)
    : TkxCustomTextEdit(AOwner, AIsInplace, APropertiesClass, AInnerEditClass) {
  // The editor starts in the standard mode; PropertiesChanged swaps it later if needed. The mode
  // must exist before GetMaskEmptyString, which asks it for the empty text.
  mode_.reset(ActiveProperties()->GetModeClass(emkStandard)(this, ActiveProperties()));
  ActiveProperties()->SetEmptyMaskText(GetMaskEmptyString());
}

TkxCustomMaskEdit::~TkxCustomMaskEdit() = default;

// --- What the modes use ---

std::string TkxCustomMaskEdit::GetDisplayedText() { return ReadDisplayText(); }

void TkxCustomMaskEdit::WriteDisplayedText(const std::string& Text) { DataBinding()->SetDisplayValue(Variant(Text)); }

void TkxCustomMaskEdit::SetSelStartInternally(Integer Value) {
  // The flag makes InnerSelectionChanged ignore this move, so the mode does not synchronise with a
  // selection being set on its behalf.
  const ScopedValue<bool> internal(internalSelectionChange_, true);
  SetSelStart(Value);
}

void TkxCustomMaskEdit::SetSelLengthInternally(Integer Value) {
  const ScopedValue<bool> internal(internalSelectionChange_, true);
  SetSelLength(Value);
}

void TkxCustomMaskEdit::SendKeyDown(Word Key) {
  // KeyDown, KeyPress and KeyUp skip the base handling while this flag is set, so a key the editor
  // sends itself is not treated as typed.
  const ScopedValue<bool> internal(internalKey_, true);
  SendKeyDownMessage(this, Key);
}

void TkxCustomMaskEdit::SendChar(char Ch) {
  const ScopedValue<bool> internal(internalKey_, true);
  SendCharMessage(this, Ch);
}

bool TkxCustomMaskEdit::CanEnterChar(char&, Integer) { return true; }

void TkxCustomMaskEdit::ApplyTextAsDisplayValue() { SetDisplayValueCore(Variant(Text())); }

void TkxCustomMaskEdit::AssignEditValueStrictly(const Variant& Value) {
  TkxCustomMaskEditProperties* properties = ActiveProperties();
  // The check comes before the assignment, so a value that is refused with an exception leaves the
  // editor's value as it was.
  if (!properties->ValueFitsMask(Value)) throw NotInMaskError(VarToStr(Value), properties->EditMask());
  AssignEditValue(Value);
}

std::string TkxCustomMaskEdit::GetMaskEmptyString() { return IsMasked() ? mode_->GetEmptyString() : std::string(); }

// --- Properties ---

void TkxCustomMaskEdit::ReplaceMode(TkxEditMaskKind Kind) {
  TkxCustomMaskEditProperties* properties = ActiveProperties();
  // Read before the reset, which destroys the old mode. The mask is dropped only when crossing
  // between standard and the other kinds; a change among the others keeps it.
  const bool wasStandard = mode_->GetModeKind() == emkStandard;
  mode_.reset(properties->GetModeClass(Kind)(this, properties));
  // The classic syntax and regular expressions do not share masks.
  if (wasStandard != (Kind == emkStandard)) properties->RestoreEditMask(std::string());
}

void TkxCustomMaskEdit::ApplyPropertiesToMode(bool& KindChanged, bool& MaskChanged, bool& CaseChanged,
                                              bool& EchoChanged) {
  TkxCustomMaskEditProperties* properties = ActiveProperties();
  // A copy is taken because ReplaceMode may clear the mask in the properties, while the steps
  // below still need the one that was asked for.
  const std::string mask = properties->EditMask();
  MaskChanged = mode_->EditMaskText() != mask || properties->IsFormatChanging();
  KindChanged = mode_->GetModeKind() != properties->MaskKind();
  CaseChanged = properties->CharCase() != mode_->KnownCharCase;
  EchoChanged = properties->EchoMode() != knownEchoMode_;
  bool maskEmptied = false;
  if (KindChanged) {
    // The new mode takes over the case the old one knew, so the steps that run before
    // KnownCharCase is updated below see the same case as before.
    const Byte knownCharCase = mode_->KnownCharCase;
    ReplaceMode(properties->MaskKind());
    mode_->KnownCharCase = knownCharCase;
    // Notes that ReplaceMode cleared a mask. If only the kind changed, the mask stays cleared; if
    // a new mask came along with the kind, MaskChanged is also true and the branch below puts it
    // back.
    maskEmptied = properties->StoredEditMask().empty() && !mask.empty();
    const std::string now = properties->EditMask();
    mode_->ApplyEditMask(now);
    if (!TkxCustomMaskEditProperties::IsMaskEmpty(now)) mode_->UpdateEditValueFromMask();
    properties->SetEmptyMaskText(GetMaskEmptyString());
  }
  if (MaskChanged) {
    const bool masked = !TkxCustomMaskEditProperties::IsMaskEmpty(mask);
    if (masked) properties->SetMaxLength(0);
    mode_->ApplyEditMask(mask);
    // Restored after ApplyEditMask has returned, so a mask that makes it throw is not put back
    // into the properties.
    if (maskEmptied) properties->RestoreEditMask(mask);
    if (masked) mode_->UpdateEditValueFromMask();
    else if (!IsRegExprMode(*mode_) && HandleAllocated() && SelLength() == 1) SetSelLengthInternally(0);
    properties->SetEmptyMaskText(GetMaskEmptyString());
  }
  if (CaseChanged && properties->CharCase() == ecNormal) {
    // The inner edit's own case conversion is switched off first, so the value rebuilt from the
    // mask is not converted again on its way in.
    if (IkxInnerTextEdit* inner = GetInnerTextEdit()) inner->SetCharCase(ecNormal);
    mode_->UpdateEditValueFromMask();
  }
  mode_->KnownCharCase = Byte(properties->CharCase());
  const bool innerAvailable = InnerEdit() != nullptr && !IsInnerEditUnavailable();
  // A Null value in an available inner edit is left alone rather than reformatted.
  if ((!innerAvailable || !GetEditValue().IsNull()) && IsMasked()) mode_->Reformat();
}

void TkxCustomMaskEdit::PropertiesChanged(TObject* Sender) {
  TkxCustomMaskEditProperties* properties = ActiveProperties();
  bool kindChanged = false, maskChanged = false, caseChanged = false, echoChanged = false;
  // The mode setup writes to the properties from within their own change notification
  // (SetMaxLength, RestoreEditMask, SetEmptyMaskText), so the writes are enclosed in an update.
  // The scope exit closes it even when applying the mask throws.
  properties->BeginUpdate();
  {
    // A mask that cannot be used leaves the editor without one; later changes still arrive.
    const ScopeExit endUpdate([&] { properties->EndUpdate(false); });
    ApplyPropertiesToMode(kindChanged, maskChanged, caseChanged, echoChanged);
  }
  if (!IsMasked()) SetOutsideMask(false);
  if (auto* regExprMode = dynamic_cast<TkxMaskEditRegExprMode*>(mode_.get())) regExprMode->ApplyCaseInsensitive();
  Integer selStart = 0, selLength = 0;
  // The selection is saved and put back around the base call, and only when a window exists to
  // hold one.
  echoChanged = echoChanged && HandleAllocated();
  if (echoChanged) {
    selStart = SelStart();
    selLength = SelLength();
  }
  TkxCustomTextEdit::PropertiesChanged(Sender);
  if (echoChanged) {
    SetSelStartInternally(selStart);
    SetSelLengthInternally(selLength);
  }
  // Recorded after the work is done: if applying the mask threw, the next call still sees the echo
  // mode as changed.
  knownEchoMode_ = properties->EchoMode();
  if (!(kindChanged || maskChanged || caseChanged)) return;
  // The text is handled again because its format changed, not its content, so a value shown
  // outside the mask keeps its mark.
  const ScopedValue<bool> keep(keepMark_, true);
  HandleTextChanged();
}

// --- Text and values ---

void TkxCustomMaskEdit::HandleTextChanged() {
  // A text change that arrives without keepMark_ replaces the marked text, so the mark no longer
  // applies.
  if (!keepMark_) SetOutsideMask(false);
  RefreshMaskedText();
  TkxCustomTextEdit::HandleTextChanged();
}

void TkxCustomMaskEdit::RefreshMaskedText() {
  const std::string displayed = GetDisplayedText();
  // A text outside the mask, or without one, is cached as displayed, since formatting would alter
  // what the mask cannot hold.
  maskedText_ = mode_ != nullptr && IsMasked() && !outsideMask_ ? mode_->FormatText(displayed, true) : displayed;
}

void TkxCustomMaskEdit::SetOutsideMask(bool Value) {
  if (outsideMask_ == Value) return;
  outsideMask_ = Value;
  RefreshStateFromCursor(false);
}

// Sets the mark before Show runs, so handlers called while the text is written see the right
// state, and keepMark_ stops HandleTextChanged from clearing it. The refresh at the end covers a
// mark that changed while the text stayed equal.
void TkxCustomMaskEdit::ShowMarked(bool OutsideMask, const std::function<void()>& Show) {
  {
    const ScopedValue<bool> keep(keepMark_, true);
    SetOutsideMask(OutsideMask);
    Show();
  }
  RefreshMaskedText();
}

void TkxCustomMaskEdit::ShowText(const std::string& Text, bool OutsideMask) {
  ShowMarked(OutsideMask, [&] { WriteDisplayedText(Text); });
}

// Replaces a marked text with the mask's empty text. False means there was nothing to replace or a
// focused editor was refused editing; true means the old text was given up, and callers test
// outsideMask_ again to learn whether they can go on with their own input.
bool TkxCustomMaskEdit::StartOverOutsideMask() {
  if (!outsideMask_ || (Focused() && !RequestEditing())) return false;
  WriteDisplayedText(mode_->GetFormattedText(std::string(), false));
  if (outsideMask_) return true;   // a change handler gave a value the mask cannot hold: it stands
  const std::string empty = GetDisplayedText();
  mode_->SyncWithText(empty);
  // A regular expression is typed from the end of what is there, a standard mask from its first
  // position.
  SetSelStart(IsRegExprMode(*mode_) ? Integer(empty.size()) : 0);
  return true;
}

void TkxCustomMaskEdit::FillViewDataState(TkxCustomEditViewData& ViewData) {
  TkxCustomTextEdit::FillViewDataState(ViewData);
  // Set after the base has filled the state, so the mark's colour wins over the normal text
  // colour.
  if (outsideMask_) ViewData.TextColor = clRed;
}

std::string TkxCustomMaskEdit::FormatForDisplay(const std::string& Text) {
  // The first branch gives the form with blanks and literals, used while editing, for regular
  // expressions, or when the properties ask for it at all times.
  if (InternalFocused() || IsRegExprMode(*mode_) || ActiveProperties()->AlwaysShowBlanksAndLiterals())
    return mode_->GetFormattedText(Text, true);
  return mode_->FormatText(Text, true);
}

void TkxCustomMaskEdit::SetDisplayValueCore(const Variant& Value) {
  if (!IsMasked()) return TkxCustomTextEdit::SetDisplayValueCore(Value);
  TkxCustomMaskEditProperties* properties = ActiveProperties();
  const std::string text = VarToStr(Value);
  const bool loading = ComponentState().Contains(csLoading);
  // A text the mask cannot hold whole is shown unformatted. During a paste this does not apply,
  // because the inserted text must take the mask's form.
  const bool kept = !pasting_ && !properties->MaskHoldsWhole(text, true);
  // While loading the text is kept as read; Loaded shows it again.
  ShowMarked(kept && properties->IsEditValueMaskText(), [&] {
    TkxCustomTextEdit::SetDisplayValueCore(loading || kept ? Value : Variant(FormatForDisplay(text)));
  });
  // Uses the text as it stands after showing, which may differ from Value. While loading this is
  // left out; Loaded passes the text through here again.
  if (!loading) mode_->SyncWithText(Text());
}

void TkxCustomMaskEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) {
  if (!IsMasked()) return TkxCustomTextEdit::DisplayValueToEditValue(DisplayValue, EditValue, AEditFocused);
  const std::string text = VarToStr(DisplayValue);
  // A text the mask cannot hold whole (an item of the lookup list) is its own value, as one shown
  // outside the mask is.
  if (outsideMask_ || !ActiveProperties()->TextFitsMask(text, true)) {
    EditValue = Variant(text);
    return;
  }
  auto* standard = dynamic_cast<TkxMaskEditStandardMode*>(mode_.get());
  // Without focus, such a mask's display has already been through FormatText in FormatForDisplay,
  // so the text is taken as it is instead of being formatted twice.
  const bool keepsDisplay = !InternalFocused() && standard != nullptr && !standard->Mask().SaveLiterals() &&
                            !ActiveProperties()->AlwaysShowBlanksAndLiterals();
  EditValue = Variant(keepsDisplay ? text : mode_->FormatText(text, true));
}

void TkxCustomMaskEdit::InternalSetEditValue(const Variant& Value) {
  TkxCustomMaskEditProperties* properties = ActiveProperties();
  // A number (or any other value) stays the value it is (a masked spin edit holds numbers).
  if (!IsMasked() || !VarIsStr(Value) || VarToStr(Value).empty() || !properties->IsEditValueMaskText() ||
      !properties->ValueFitsMask(Value))
    return TkxCustomTextEdit::InternalSetEditValue(Value);
  TkxCustomTextEdit::InternalSetEditValue(Variant(mode_->FormatText(VarToStr(Value), false)));
}

void TkxCustomMaskEdit::SynchronizeDisplayValue() {
  // The mark is worked out afresh from the value each time it is shown, so it follows a value set
  // from outside as well as a changed mask.
  ShowMarked(!ActiveProperties()->ValueFitsMask(GetEditValue()), [&] { TkxCustomTextEdit::SynchronizeDisplayValue(); });
  if (IsMasked() && CanSyncModeWithText()) mode_->SyncWithText(Text());
}

void TkxCustomMaskEdit::AfterUndo() {
  // Undo changes the text without going through the mode, which therefore has to take it over
  // again.
  if (IsMasked() && CanSyncModeWithText()) mode_->SyncWithText(Text());
}

void TkxCustomMaskEdit::Loaded() {
  TkxCustomTextEdit::Loaded();
  // Showing the loaded text again is not a change of value, so change events are locked, and the
  // scope exit unlocks them even on an exception.
  LockChangeEvents(true);
  const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false); });
  ApplyTextAsDisplayValue();
}

// --- Keys ---

void TkxCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (!internalKey_) TkxCustomTextEdit::KeyDown(Key, Shift);
}

void TkxCustomMaskEdit::KeyPress(char& Key) {
  if (!internalKey_) TkxCustomTextEdit::KeyPress(Key);
}

void TkxCustomMaskEdit::KeyUp(Word& Key, TShiftState Shift) {
  if (!internalKey_) TkxCustomTextEdit::KeyUp(Key, Shift);
}

// Returns true when the key should go on to the plain editor and false when it is used up here;
// DoEditKeyDown then sets it to 0.
bool TkxCustomMaskEdit::RouteKeyDown(Word Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_UP:
    case VK_DOWN: {
      if (HandlesUpDownKeys()) return true;
      // The handler takes the key by reference, so it gets a copy; whatever it makes of it, the
      // key is used up here.
      Word key = Key;
      RunAfterKeyDownHandler(key, Shift);
      return false;
    }
    case VK_LEFT:
    case VK_RIGHT: {
      const bool left = Key == VK_LEFT;
      if (ctrl) {
        SendKeyDown(left ? VK_HOME : VK_END);
        return left ? mode_->PressHome() : mode_->PressEnd();
      }
      // Read before the press, which can move the caret: a press that only just reaches the edge
      // must not also count as leaving the editor.
      const bool atEdge = left ? mode_->IsCaretAtStart() : mode_->IsCaretAtEnd();
      if (left ? mode_->PressLeft() : mode_->PressRight()) return true;
      if (atEdge) {
        // A host (a grid) may move to the neighbouring cell.
        Word key = Key;
        RunAfterKeyDownHandler(key, Shift);
      }
      return false;
    }
    case VK_DELETE:
      if (Shift.Contains(ssShift) && SelLength() != 0) return true;   // a cut (CutToClipboard)
      // Starting over has already emptied the text, so there is nothing left for Delete or
      // Shift+Delete to remove.
      if (StartOverOutsideMask()) return false;
      if (!Shift.Contains(ssShift)) return mode_->PressDelete();
      // Backspace: a held Shift would make the step left a selecting one.
      shiftHeld_ = false;
      return mode_->PressBackspace();
    case VK_HOME: return mode_->PressHome();
    case VK_END: return mode_->PressEnd();
    default: return true;
  }
}

void TkxCustomMaskEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const TShortCut shortCut = ShortCut(Key, Shift);
  // The test against 0 keeps a key without a shortcut value from matching an unset clear key.
  if (!IsMasked() || (shortCut != 0 && shortCut == ActiveProperties()->ClearKey()) || IsClickKey(Key, Shift))
    return TkxCustomTextEdit::DoEditKeyDown(Key, Shift);
  if (!CanKeyDownProceed(Key, Shift)) {
    // The key handler still gets to run for a refused key, but the key itself goes no further.
    RunAfterKeyDownHandler(Key, Shift);
    Key = 0;
    return;
  }
  if (Key == VK_TAB) return TkxCustomTextEdit::DoEditKeyDown(Key, Shift);
  shiftHeld_ = Shift.Contains(ssShift);
  if (!RouteKeyDown(Key, Shift)) Key = 0;
  if (Key != 0) TkxCustomTextEdit::DoEditKeyDown(Key, Shift);
}

void TkxCustomMaskEdit::DoEditKeyPress(char& Key) {
  if (!IsMasked()) return TkxCustomTextEdit::DoEditKeyPress(Key);
  if (Key == '\t' || Key == '\x1b' || !CanKeyPressProceed(Key)) {
    Key = 0;
    return;
  }
  // Enter is left in Key for the caller and is not offered to the mask.
  if (Key == '\r') return;
  // Control characters other than Backspace are the edit's commands (Ctrl+C, Ctrl+V and Ctrl+X,
  // Ctrl+A, Ctrl+Z): a mask position that takes any character must not take them as text.
  if (static_cast<unsigned char>(Key) < 32 && Key != '\b') return TkxCustomTextEdit::DoEditKeyPress(Key);
  // With a marked text on show, typing "1" first empties it and then goes on, so "1" lands in the
  // empty mask. Backspace stops at the emptying, and if a handler put another unfit value in place
  // the key is dropped.
  if (StartOverOutsideMask() && (Key == '\b' || outsideMask_)) {
    Key = 0;
    return;
  }
  // The mode returns true when the inner edit should process the character itself, false when it
  // has already dealt with it.
  const bool leftToTheEdit = Key == '\b' ? mode_->PressBackspace() : mode_->PressChar(Key);
  if (!leftToTheEdit) Key = 0;
}

// --- Mouse ---

void TkxCustomMaskEdit::DblClick() {
  if (IsMasked()) mode_->DblClickSelect();
  TkxCustomTextEdit::DblClick();
}

void TkxCustomMaskEdit::DoEnter() {
  if (IsMasked() && ActiveProperties()->AutoSelect()) mode_->DblClickSelect();
  TkxCustomTextEdit::DoEnter();
}

void TkxCustomMaskEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && IsMasked()) mode_->SyncSelection();
  TkxCustomTextEdit::MouseDown(Button, Shift, X, Y);
}

void TkxCustomMaskEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (Shift.Contains(ssLeft) && IsMasked()) {
    // A drag extends the selection as a held Shift does, so the mode sees Shift as down for this
    // one synchronisation; the previous state then returns.
    const ScopedValue<bool> shift(shiftHeld_, true);
    mode_->SyncSelection();
  }
  TkxCustomTextEdit::MouseMove(Shift, X, Y);
}

void TkxCustomMaskEdit::InnerSelectionChanged() {
  // mode_ is null until this class's constructor body has run, so a selection change that early is
  // ignored.
  if (!internalSelectionChange_ && mode_ != nullptr && IsMasked()) mode_->SyncSelection();
}

// --- Clipboard ---

bool TkxCustomMaskEdit::PasteFits(const std::string& AText) {
  auto* standard = dynamic_cast<TkxMaskEditStandardMode*>(mode_.get());
  // Only the standard mode can tell beforehand; for the other kinds the paste goes ahead and the
  // mode deals with it.
  if (standard == nullptr) return true;
  // A text outside the mask gives way to the empty text first, so the paste lands at its start.
  return outsideMask_ ? ActiveProperties()->TextFitsMask(AText, true) : standard->PasteFitsWhole(AText);
}

void TkxCustomMaskEdit::SetSelText(const std::string& AText) {
  if (!IsMasked()) return TkxCustomTextEdit::SetSelText(AText);
  // Tested before the text or the mode is touched, so a refused text leaves both as they were.
  if (!PasteFits(AText)) throw NotInMaskError(AText, ActiveProperties()->EditMask());
  if (StartOverOutsideMask() && outsideMask_) return;
  // The mode is told the length in bytes and prepared before the base inserts the text, then
  // finishes in AfterPaste. In between, pasting_ makes SetDisplayValueCore format the text instead
  // of keeping it as unfit.
  mode_->PasteLength = Integer(AText.size());
  mode_->BeginPaste();
  {
    const ScopedValue<bool> pasting(pasting_, true);
    TkxCustomTextEdit::SetSelText(AText);
  }
  mode_->AfterPaste();
}

void TkxCustomMaskEdit::PasteFromClipboard() {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return;
  if (!IsMasked()) return TkxCustomTextEdit::PasteFromClipboard();
  // Line ends closing the clipboard text are removed first, so a value copied together with its
  // line break can still fit the mask.
  const std::string pasted(WithoutClosingLineEnds(ClipboardText(HandleAllocated() ? WindowHandle() : nullptr)));
  // Checked here although SetSelText checks too: a paste by the user gets a beep where a call from
  // code gets an exception.
  if (!PasteFits(pasted)) return void(MessageBeep(0));
  SetSelText(pasted);
}

void TkxCustomMaskEdit::CutToClipboard() {
  if (!IsMasked()) return TkxCustomTextEdit::CutToClipboard();
  if (SelLength() == 0) return;
  if (Focused() && !RequestEditing()) return;
  // The copy comes before any removal, while the selection and a text outside the mask are still
  // there.
  CopyToClipboard();
  if (StartOverOutsideMask()) return;
  // When the mode leaves the deletion to the edit, a Backspace sent as an internal key removes the
  // selection without passing through the mask's key handling.
  if (mode_->PressDelete()) SendChar('\b');
}

// --- The inner edit's window procedure ---

void TkxCustomMaskEdit::HookInnerEditWndProc() {
  if (!IsMasked()) return TkxCustomTextEdit::HookInnerEditWndProc();
  IkxCustomInnerEdit* inner = InnerEdit();
  if (inner == nullptr || redrawSuspended_) return;
  TWinControl* control = inner->GetInnerControlOwnControl();
  if (!control->HandleAllocated()) return;
  // Under a mask the inner edit's painting is switched off instead of hooking its window
  // procedure, so intermediate texts do not show.
  SendMessageA(control->WindowHandle(), WM_SETREDRAW, FALSE, 0);
  redrawSuspended_ = true;
}

void TkxCustomMaskEdit::UnhookInnerEditWndProc() {
  // Decided by the flag and not by IsMasked, since the mask may have changed since the hook; what
  // was suspended must be resumed.
  if (!redrawSuspended_) return TkxCustomTextEdit::UnhookInnerEditWndProc();
  // Cleared before the early returns, so an inner edit or window that has gone meanwhile does not
  // block the next suspension.
  redrawSuspended_ = false;
  IkxCustomInnerEdit* inner = InnerEdit();
  if (inner == nullptr) return;
  TWinControl* control = inner->GetInnerControlOwnControl();
  if (!control->HandleAllocated()) return;
  SendMessageA(control->WindowHandle(), WM_SETREDRAW, TRUE, 0);
  // Changes made while redrawing was off were not painted, so the whole control is repainted.
  control->Invalidate();
}

/*
 * Keeps three things in step for a single-line text editor: the edit value, the display text held
 * by the inner edit, and the text the view info draws when the inner edit is not shown.
 * SynchronizeDisplayValue carries the edit value to the display, and SynchronizeEditValue carries
 * it back. Keys and characters pass through DoEditKeyDown and DoEditKeyPress, which navigate the
 * lookup list or complete the typed text from it before the inner edit gets them. Two flags steer
 * most paths: userAction_ marks a change as the user's, which brings in the length limit and
 * RequestEditing, and findSelection_ marks the inner selection as the untyped tail of a lookup
 * match. The lookup data is optional and its pointer may be null.
 */
#include "controls/editors/text_edit/kx_text_edit.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "controls/editors/values/kx_number_text.h"
#include "controls/foundation/classes/kx_variants.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TkxCustomTextEdit)

PR_PUBLISH(TkxTextEdit) { PublishTextEditMembers(p); }

namespace {

// The default inner edit, used when the constructor is given no inner edit class.
TWinControl* CreateInnerTextEdit(TkxCustomEdit* AOwner) { return new TkxCustomInnerTextEdit(AOwner); }

// The display text of an edit value the properties do not accept, shown while unfocused.
std::string UnacceptedValueText(const Variant& Value) {
  if (Value.VarType() == varDate) return FormatDateTime("", Value.AsDateTime());
  try {
    return VarToStr(Value);
  } catch (const EVariantError&) {
    // A value that has no string form shows as empty text, so that refreshing the display does not
    // throw.
    return std::string();
  }
}

}  // namespace

// --- Life cycle ---

TkxCustomTextEdit::TkxCustomTextEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                                     TkxInnerEditClass AInnerEditClass)
    : TkxCustomEdit(AOwner, AIsInplace, APropertiesClass,
                    AInnerEditClass != nullptr ? AInnerEditClass : &CreateInnerTextEdit) {
  // An inner edit need not implement IkxInnerTextEdit. One that does not still gets its colour,
  // but the editor hears nothing of its selection changes.
  if (IkxCustomInnerEdit* inner = InnerEdit()) {
    inner->GetInnerControlOwnControl()->SetColor(clWindow);
    if (IkxInnerTextEdit* text = GetInnerTextEdit()) {
      TNotifyEvent onSelChange;
      onSelChange = [this](TObject*) { InnerSelectionChanged(); };
      text->SetOnSelChange(onSelChange);
    }
  }
  SetBounds(Left(), Top(), 121, 21);
  // Lookup data exists only when the properties name a class for it. For that reason the methods
  // below test lookupData_ as well as UseLookupData().
  if (const TkxTextEditLookupDataClass lookupClass =
          static_cast<TkxCustomTextEditProperties*>(Properties())->GetLookupDataClass()) {
    lookupData_.reset(lookupClass(this));
    lookupData_->OnSelectItem = [this](TObject* Sender) { HandleLookupSelection(Sender); };
  }
  // Paired with RemoveListener in the destructor. Without that call the format controller would
  // keep a pointer to a destroyed editor.
  GetFormatController()->AddListener(this);
}

// The text is read while this class can still work it out. From then on textSaved_ makes
// AnsweredText return the copy, so text requests during the rest of the teardown touch neither the
// inner edit nor the lookup data. With inSetText_ raised, WMSetText passes the WM_SETTEXT below to
// the base instead of treating it as a new edit value.
TkxCustomTextEdit::~TkxCustomTextEdit() {
  savedText_ = Text();
  textSaved_ = true;
  // The base's own text answers once this class is gone: it takes the saved text.
  const ScopedValue<bool> guard(inSetText_, true);
  Perform(WM_SETTEXT, 0, LPARAM(savedText_.c_str()));
  GetFormatController()->RemoveListener(this);
  lookupData_.reset();
}

void TkxCustomTextEdit::Loaded() {
  TkxCustomEdit::Loaded();
  RefreshStateFromCursor(false);
}

IkxInnerTextEdit* TkxCustomTextEdit::GetInnerTextEdit() const { return dynamic_cast<IkxInnerTextEdit*>(InnerEdit()); }

// Answers 0 when there is no inner edit, or when its control is of another family than
// TkxCustomInnerTextEdit.
Integer TkxCustomTextEdit::GetCaretCharIndex() {
  IkxCustomInnerEdit* inner = InnerEdit();
  auto* control = inner != nullptr ? dynamic_cast<TkxCustomInnerTextEdit*>(inner->GetInnerControlOwnControl()) : nullptr;
  return control != nullptr ? control->GetCaretCharIndex() : 0;
}

// --- Selection ---

Integer TkxCustomTextEdit::SelStart() {
  const TkxTextEntryStyle style = EditingStyle();
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  // In tesListOnly the inner selection has a meaning only while findSelection_ marks a match.
  // Otherwise this and SelLength both answer 0, whatever the inner edit has selected.
  if (inner == nullptr || style == tesNoTyping || (style == tesListOnly && !findSelection_)) return 0;
  return inner->GetSelStart();
}

void TkxCustomTextEdit::SetSelStart(Integer Value) {
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  // Only tesNoTyping blocks the write. In tesListOnly the inner selection can be set even while
  // SelStart would answer 0.
  if (inner != nullptr && EditingStyle() != tesNoTyping) inner->SetSelStart(Value);
}

Integer TkxCustomTextEdit::SelLength() {
  const TkxTextEntryStyle style = EditingStyle();
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  if (inner == nullptr || style == tesNoTyping || (style == tesListOnly && !findSelection_)) return 0;
  return inner->GetSelLength();
}

void TkxCustomTextEdit::SetSelLength(Integer Value) {
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  if (inner != nullptr && EditingStyle() != tesNoTyping) inner->SetSelLength(Value);
}

void TkxCustomTextEdit::SetSelection(Integer AStart, Integer ALength) {
  SetSelStart(AStart);
  SetSelLength(ALength);
}

std::string TkxCustomTextEdit::SelText() {
  // Gives an empty string in the styles and states where SelStart and SelLength answer 0.
  return ReadDisplayText().substr(std::size_t(SelStart()), std::size_t(SelLength()));
}

void TkxCustomTextEdit::SelectAllText() {
  if (IkxInnerTextEdit* inner = GetInnerTextEdit()) inner->SelectAll();
}

void TkxCustomTextEdit::SetFindSelection(bool Value) {
  // Without a window the request is dropped and the flag keeps its old value.
  if (!HandleAllocated() || findSelection_ == Value) return;
  findSelection_ = Value;
  RecalcViewInfoAtCursor();
  UpdateDisplayText();
}

// Works out the text that replacing the selection with AText would give, and whether it may be
// done, but writes nothing to the display. ANewSelStart is the caret position behind the inserted
// text. Callers either write ANewText themselves or use the call as a permission check and let the
// inner edit do the replacing.
bool TkxCustomTextEdit::PrepareSelTextChange(const std::string& AText, std::string& ANewText, Integer& ANewSelStart) {
  ANewText.clear();
  const TkxTextEntryStyle style = EditingStyle();
  if (UserAction() && style == tesNoTyping) return false;
  if (style == tesListOnly || style == tesNoTyping) SelectAllText();
  const std::string text = ReadDisplayText();
  // Both ends are clamped to the text, because substr throws when the start lies past the end.
  const std::size_t selStart = std::min<std::size_t>(std::size_t(SelStart()), text.size());
  const std::size_t selEnd = std::min<std::size_t>(selStart + std::size_t(SelLength()), text.size());
  TkxCustomTextEditProperties* properties = ActiveProperties();
  const std::size_t maxLength = std::size_t(properties->MaxLength());
  if (UserAction() && (style == tesFreeText || style == tesNoTyping) && maxLength > 0) {
    // Each byte of the code page is one character, as the inner edit counts them.
    ANewText = text.substr(0, selStart) + AText;
    // The limit is applied twice: first to the text up to the caret, then to the whole. With a
    // limit of 6, text "abcdef", "cd" selected and "XYZ" inserted, the first cut leaves "abXYZ"
    // and the caret at 5; adding "ef" makes 7 characters, cut to "abXYZe".
    ANewText.resize(std::min(ANewText.size(), maxLength));
    ANewSelStart = Integer(ANewText.size());
    // The limit falls before the selection, as when a text already longer than the limit has its
    // caret beyond it: with limit 3 and selection start 5 the cut leaves 3 characters. Nothing
    // could be inserted there, so the change is refused.
    if (std::size_t(ANewSelStart) < selStart) return false;
    ANewText += text.substr(selEnd);
    ANewText.resize(std::min(ANewText.size(), maxLength));
  } else {
    // In tesListOnly the new text replaces the whole display text, since parts of a list entry are
    // not edited.
    ANewText = style == tesListOnly ? AText : text.substr(0, selStart) + AText + text.substr(selEnd);
    ANewSelStart = Integer(selStart + AText.size());
  }
  bool accepted = properties->CheckEditValue(ANewText, InternalFocused());
  // Editing is requested after the text has been accepted, so a refused text does not put the
  // editor into edit state.
  if (accepted && UserAction()) accepted = RequestEditing();
  return accepted;
}

void TkxCustomTextEdit::SetSelText(const std::string& AText) {
  // The change counts as the user's only while the editor has the focus. Unfocused, it skips the
  // length limit and RequestEditing, and SetDisplayValueCore updates the edit value at once.
  const ScopedValue<bool> user(userAction_, Focused());
  std::string newText;
  Integer newSelStart = 0;
  if (!PrepareSelTextChange(AText, newText, newSelStart)) return;
  SetDisplayValueCore(Variant(newText));
  SetSelStart(newSelStart);
}

// Unlike SetSelText, which rewrites the whole display value, the focused path lets the inner edit
// replace its own selection with EM_REPLACESEL and its undo argument TRUE, so the user can undo
// it. newText and newSelStart serve only the check.
void TkxCustomTextEdit::ReplaceSelectionUndoably(const std::string& AText) {
  if (!Focused()) return SetSelText(AText);
  const ScopedValue<bool> user(userAction_, true);
  std::string newText;
  Integer newSelStart = 0;
  // The inner edit replaces; its change notification brings the new text back.
  if (PrepareSelTextChange(AText, newText, newSelStart))
    GetInnerTextEdit()->CallDefWndProc(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(AText.c_str()));
}

void TkxCustomTextEdit::ClearSelection() {
  if (SelLength() == 0) return;
  const ScopedValue<bool> user(userAction_, Focused());
  std::string text = ReadDisplayText();
  const Integer start = SelStart();
  // The start is clamped because erase throws for a position past the end of the text; a length
  // that is too long is cut by erase itself.
  text.erase(std::min<std::size_t>(std::size_t(start), text.size()), std::size_t(SelLength()));
  // The caret goes back to where the selection began only if the shortened text was accepted; a
  // refusal leaves text and selection as they were.
  if (TrySetDisplayText(text)) SetSelStart(start);
}

// --- Clipboard ---

void TkxCustomTextEdit::CopyToClipboard() {
  const TkxTextEntryStyle style = EditingStyle();
  if (style == tesListOnly || style == tesNoTyping) SelectAllText();
  // SelLength answers 0 without an inner text edit, so a positive length also ensures that the
  // pointer used here is not null. CutToClipboard relies on the same.
  if (SelLength() > 0) GetInnerTextEdit()->CopyToClipboard();
}

void TkxCustomTextEdit::CutToClipboard() {
  if (SelLength() == 0) return;
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  // Without the focus this is copy followed by replacing the selection with nothing, both done by
  // the editor.
  if (!Focused()) {
    inner->CopyToClipboard();
    return SetSelText(std::string());
  }
  const ScopedValue<bool> user(userAction_, true);
  std::string newText;
  Integer newSelStart = 0;
  // The inner edit cuts; its change notification brings the new text back.
  if (PrepareSelTextChange(std::string(), newText, newSelStart)) inner->CallDefWndProc(WM_CUT, 0, 0);
}

void TkxCustomTextEdit::PasteFromClipboard() {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return;
  const std::string pasted = ClipboardText(HandleAllocated() ? WindowHandle() : nullptr);
  if (!Focused()) return SetSelText(pasted);
  const ScopedValue<bool> user(userAction_, true);
  std::string newText;
  Integer newSelStart = 0;
  // The pasted text fetched above serves only the check; WM_PASTE makes the inner edit read the
  // clipboard itself.
  if (PrepareSelTextChange(pasted, newText, newSelStart)) GetInnerTextEdit()->CallDefWndProc(WM_PASTE, 0, 0);
}

// --- Values ---

std::string TkxCustomTextEdit::ReadDisplayText() {
  IkxCustomInnerEdit* inner = InnerEdit();
  return inner != nullptr ? VarToStr(inner->GetEditValue()) : std::string();
}

void TkxCustomTextEdit::ApplyDisplayValue(const Variant& Value) {
  if (IkxCustomInnerEdit* inner = InnerEdit()) inner->SetEditValue(Value);
}

// Here the display text is the edit value, taken over unchanged, and the focus flag plays no part.
void TkxCustomTextEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  EditValue = DisplayValue;
}

// Carries the edit value to the display. A value the properties accept, or that they cannot
// validate, is prepared for display. A refused value shows as the default edit value while
// focused, so the user starts from something valid, and as its plain text while unfocused, so that
// it stays visible.
void TkxCustomTextEdit::SynchronizeDisplayValue() {
  TkxCustomTextEditProperties* properties = ActiveProperties();
  const Variant value = GetEditValue();
  const bool focused = InternalFocused();
  Variant display;
  if (!properties->CanValidate() || properties->AcceptsEditValue(value, focused))
    properties->PrepareValue(value, display, focused);
  else if (Focused())
    properties->GetDefaultEditValue(display);
  else
    display = Variant(UnacceptedValueText(value));
  SaveModifiedState();
  {
    // Showing a value is not an edit: the modified state saved above comes back even if the
    // binding throws.
    const ScopeExit restoreModified([&] { RestoreModifiedState(); });
    // HandleTextChanged hands this flag to IsEditValueFormatted, which can so tell text set from
    // the value from text being typed.
    const ScopedValue<bool> setting(settingDisplayValue_, true);
    DataBinding()->SetDisplayValue(display);
  }
  ResetLookupSearch();
  UpdateDisplayText();
}

// Carries the display text back to the edit value. When the properties do not compare on setting,
// the old value is not fetched and the set is always reported as a change.
void TkxCustomTextEdit::SynchronizeEditValue() {
  TkxCustomTextEditProperties* properties = ActiveProperties();
  const bool compares = properties->ComparesOnValueSet();
  const Variant previous = compares ? GetEditValue() : Variant();
  DisplayValueToEditValue(Variant(ReadDisplayText()), editValue_, InternalFocused());
  const bool changed = !compares || !VarSameTypeAndValue(previous, editValue_);
  // A user's change marks the edit modified; a change made by the program clears the
  // modified-after-enter state instead.
  if (UserAction()) SetEditModified(true);
  else SetModifiedAfterEnter(false);
  ReportEditValueSet(changed);
}

void TkxCustomTextEdit::SetDisplayValueCore(const Variant& Value) {
  DataBinding()->SetDisplayValue(Value);
  // During a user action the edit value is left behind the display on purpose, and a running
  // lookup search keeps its findSelection_. Outside one, the edit value follows at once.
  if (UserAction()) return;
  ResetLookupSearch();
  SynchronizeEditValue();
  SetModifiedAfterEnter(false);
}

// The check gets a copy, and what is written afterwards is that copy as the check left it. False
// means that the text was refused or that editing was not allowed, and the display is unchanged.
bool TkxCustomTextEdit::TrySetDisplayText(const std::string& Text) {
  std::string value = Text;
  bool accepted = ActiveProperties()->CheckEditValue(value, InternalFocused());
  if (accepted && UserAction()) accepted = RequestEditing();
  if (accepted) SetDisplayValueCore(Variant(value));
  return accepted;
}

void TkxCustomTextEdit::SetTextIfEditingAllowed(const std::string& Value) {
  if (!RequestEditing()) return;
  SetText(Value);
  SetEditModified(true);
}

void TkxCustomTextEdit::InternalSetDisplayValue(const Variant& Value) {
  TkxCustomTextEditProperties* properties = ActiveProperties();
  // Only free typing can bring a text that is not in the list. The events run before the base sets
  // the value, so a handler can still add the text to the list.
  if (EditingStyle() == tesFreeText && properties->UseLookupData() && lookupData_ != nullptr) {
    const std::string text = VarToStr(Value);
    if (!lookupData_->ContainsText(text)) DoOnNewLookupDisplayText(text);
  }
  TkxCustomEdit::InternalSetDisplayValue(Value);
}

void TkxCustomTextEdit::DoOnNewLookupDisplayText(const std::string& AText) {
  auto* own = static_cast<TkxCustomTextEditProperties*>(Properties());
  // The editor's own handler runs first, then the one of the shared repository properties; when
  // both are assigned, both run.
  if (own->OnNewLookupDisplayText) own->OnNewLookupDisplayText(this, AText);
  auto* shared = static_cast<TkxCustomTextEditProperties*>(RepositoryProperties());
  if (shared != nullptr && shared->OnNewLookupDisplayText) shared->OnNewLookupDisplayText(this, AText);
}

Integer TkxCustomTextEdit::GetItemIndex() {
  if (lookupData_ == nullptr) return -1;
  Variant key;
  lookupData_->GetCurrentKey(key);
  return LookupKeyToItemIndex(key);
}

Integer TkxCustomTextEdit::LookupKeyToItemIndex(const Variant& Key) {
  // Here a lookup key is the item's index itself; a null or empty key stands for no item.
  return Key.IsNull() || Key.IsEmpty() ? -1 : Integer(Key.AsInteger());
}

TObject* TkxCustomTextEdit::GetItemObject() {
  const Integer index = GetItemIndex();
  return index == -1 ? nullptr : ActiveProperties()->LookupItems()->Objects(index);
}

// Goes by way of the display text: key to text, then text to edit value. Without lookup data the
// text is empty.
void TkxCustomTextEdit::LookupKeyToEditValue(const Variant& Key, Variant& Value) {
  std::string text;
  if (lookupData_ != nullptr) lookupData_->GetDisplayText(Key, text);
  DisplayValueToEditValue(Variant(text), Value, false);
}

// Takes the item selected in the lookup list as the new edit value. If the value differs and
// editing is refused, the method stops before anything is written.
void TkxCustomTextEdit::HandleLookupSelection(TObject*) {
  if (lookupData_ == nullptr) return;
  Variant key, value;
  lookupData_->GetCurrentKey(key);
  LookupKeyToEditValue(key, value);
  const bool changed = !IsSameVariantValue(value, GetEditValue());
  if (changed && !RequestEditing()) return;
  SaveModifiedState();
  {
    // The assignment itself leaves the modified state alone; SetEditModified below then marks it
    // only when the value really changed.
    const ScopeExit restoreModified([&] { RestoreModifiedState(); });
    InternalSetEditValue(value);
  }
  if (changed) SetEditModified(true);
  SelectAllText();
  RecalcViewInfoAtCursor();
}

void TkxCustomTextEdit::SetItemIndex(Integer Value) {
  const Integer before = GetItemIndex();
  // Clicks are held back while the key and the value are set, so that one Click at the end stands
  // for the whole change, and only if the index moved.
  LockClick(true);
  {
    const ScopeExit unlockClick([&] { LockClick(false); });
    Variant key, value;
    ItemIndexToLookupKey(Value, key);
    if (lookupData_ != nullptr) {
      lookupData_->SetCurrentKey(key);
      // The key is read back because the lookup data may not have settled on the one asked for;
      // the edit value must match the key it really has.
      lookupData_->GetCurrentKey(key);
    }
    LookupKeyToEditValue(key, value);
    if (!IsSameVariantValue(value, GetEditValue())) AssignEditValue(value);
  }
  if (GetItemIndex() == before) return;
  SetModifiedAfterEnter(false);
  Click();
}

// Says whether a key would alter the value. With a usable lookup list the vertical keys do so by
// moving to another item, but not while a popup is open, and Up and Down not together with Alt.
bool TkxCustomTextEdit::IsValueChangingKey(Word Key, TShiftState Shift) {
  const bool changing = TkxCustomEdit::IsValueChangingKey(Key, Shift) || Key == VK_DELETE;
  if (!ActiveProperties()->UseLookupData() || lookupData_ == nullptr || lookupData_->IsEmpty() ||
      !CanNavigateLookupByKey(false))
    return changing;
  switch (Key) {
    case VK_PRIOR:
    case VK_NEXT: return !HasOpenPopup();
    case VK_UP:
    case VK_DOWN: return !Shift.Contains(ssAlt) && !HasOpenPopup();
    default: return changing;
  }
}

bool TkxCustomTextEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TkxCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  const bool usable = CanNavigateLookupByKey(true) && !HasOpenPopup() && ActiveProperties()->UseLookupData() &&
                      lookupData_ != nullptr && !lookupData_->IsEmpty() && CanProcessMouseWheel(Shift);
  // The wheel message counts as handled even when RequestEditing refuses. Turning the wheel away
  // from the user, a positive delta, goes to the previous item.
  if (usable && RequestEditing()) NavigateLookup(WheelDelta > 0 ? lgPrevious : lgNext);
  return usable;
}

// Callers must have checked that lookupData_ exists, as it is used here without a test.
void TkxCustomTextEdit::NavigateLookup(TkxLookupGoDirection ADirection) {
  Variant before, after;
  lookupData_->GetCurrentKey(before);
  // Change events stay locked until the method ends, so the move, the modified mark and an
  // immediate post are finished before the lock is released. Clicks are locked only around the
  // move itself.
  LockChangeEvents(true);
  const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false); });
  {
    LockClick(true);
    const ScopeExit unlockClick([&] { LockClick(false); });
    lookupData_->Go(ADirection, false);
  }
  lookupData_->GetCurrentKey(after);
  // At either end of the list the key may not move; then nothing is marked modified or posted.
  if (!IsSameVariantValue(before, after)) {
    MarkUserModified();
    if (IsEditingActive() && ActiveProperties()->ImmediatePost() && ValidateInput(true)) InternalPostEditValue(false);
  }
}

void TkxCustomTextEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const TkxTextEntryStyle style = EditingStyle();
  // In tesListOnly these keys end the current match instead of moving a caret or deleting. They
  // are cleared so that the inner edit never acts on them, except when the combination is the
  // clear key or a click key, which take the normal path.
  if (style == tesListOnly && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DELETE) &&
      ShortCut(Key, Shift) != ActiveProperties()->ClearKey() && !IsClickKey(Key, Shift)) {
    findSelection_ = false;
    RunAfterKeyDownHandler(Key, Shift);
    Key = 0;
    return;
  }
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  // The key is announced as consumed beforehand and the mark is taken back at the end only if the
  // key is still there. If a handler on the way sets Key to 0, the mark stays.
  if (inner != nullptr) inner->SetKeyConsumed(true);
  const Word keyIn = Key;
  // Both are noted before the base call, since handlers run by it may clear the key or end the
  // match.
  const bool hadFindSelection = findSelection_;
  TkxCustomEdit::DoEditKeyDown(Key, Shift);
  // Enter accepts a match: the completed text is selected as a whole.
  if (keyIn == VK_RETURN && hadFindSelection) SelectAllText();
  if (Key != 0) HandleEditingKey(Key, Shift, style);
  if (Key == VK_END && SelLength() == 0 && style != tesListOnly) findSelection_ = false;
  if (Key != 0 && inner != nullptr) inner->SetKeyConsumed(false);
}

void TkxCustomTextEdit::HandleEditingKey(Word& Key, TShiftState Shift, TkxTextEntryStyle Style) {
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
      if (!Shift.Contains(ssShift) && SelLength() > 0) {
        // An arrow key without Shift collapses the selection to one of its ends rather than moving
        // by a character. With start 2 and length 3, Right puts the caret at 5 and Left at 2.
        SetSelection(Key == VK_RIGHT ? SelStart() + SelLength() : SelStart(), 0);
        Key = 0;
      }
      findSelection_ = false;
      return;
    case VK_DELETE:
      // In tesListAssisted the text must stay a list entry, so Delete is swallowed after the
      // key-down handler has run. The other styles let the inner edit delete and just end the
      // match.
      if (Style != tesListAssisted) {
        findSelection_ = false;
        return;
      }
      RunAfterKeyDownHandler(Key, Shift);
      Key = 0;
      return;
    case VK_HOME:
    case VK_END:
      // Home and End go through the list only in tesListOnly; elsewhere they remain caret keys of
      // the inner edit.
      if (Style == tesListOnly) NavigateLookupByKey(Key, Shift);
      return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: {
      NavigateLookupByKey(Key, Shift);
      IkxInnerTextEdit* inner = GetInnerTextEdit();
      // A vertical key the lookup did not use is left to a multi-line inner edit, which needs it
      // to move between lines. In a single-line edit it is swallowed, or it would move the caret
      // sideways.
      if (Key == 0 || (inner != nullptr && inner->GetMultiLine())) return;
      RunAfterKeyDownHandler(Key, Shift);
      Key = 0;
      return;
    }
    default: return;
  }
}

void TkxCustomTextEdit::NavigateLookupByKey(Word& Key, TShiftState Shift) {
  if (!ActiveProperties()->UseLookupData() || lookupData_ == nullptr || !CanNavigateLookupByKey(false) ||
      lookupData_->IsEmpty())
    return;
  const bool ctrl = Shift.Contains(ssCtrl);
  // The initial direction serves VK_DOWN, which has no case of its own below.
  TkxLookupGoDirection direction = lgNext;
  switch (Key) {
    case VK_PRIOR: direction = ctrl ? lgFirst : lgPageUp; break;
    case VK_NEXT: direction = ctrl ? lgLast : lgPageDown; break;
    case VK_END: direction = lgLast; break;
    case VK_HOME: direction = lgFirst; break;
    case VK_UP: direction = lgPrevious; break;
    default: break;
  }
  NavigateLookup(direction);
  Key = 0;
}

void TkxCustomTextEdit::DoEditKeyPress(char& Key) {
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  // The same mark as in DoEditKeyDown: it stays set if the character is used up here or by a
  // handler, and is taken back if the inner edit is to type it.
  if (inner != nullptr) inner->SetKeyConsumed(true);
  TkxCustomEdit::DoEditKeyPress(Key);
  if (Key == '\0') return;
  incrementalSearchTyping_ = false;
  const TkxTextEntryStyle style = EditingStyle();
  const bool lookupInUse = ActiveProperties()->UseLookupData() && lookupData_ != nullptr;
  Variant keyBefore, keyAfter;
  if (lookupInUse) lookupData_->GetCurrentKey(keyBefore);
  bool found = false;
  {
    // Everything the search writes counts as the user's, so SetDisplayValueCore does not push
    // half-typed text into the edit value.
    const ScopedValue<bool> user(userAction_, true);
    // Clearing the key here also keeps SearchOnBackspace from running: Backspace just ends the
    // match.
    if (style == tesListOnly && Key == '\b' && !ActiveProperties()->FindSelectionInListOnly()) {
      Key = '\0';
      findSelection_ = false;
    }
    LockClick(true);
    const ScopeExit unlockClick([&] {
      LockClick(false);
      incrementalSearchTyping_ = false;
    });
    if (lookupInUse && Key == '\b') found = SearchOnBackspace(Key, style);
    else if (lookupInUse && static_cast<unsigned char>(Key) >= 32) found = SearchOnCharacter(Key, style);
  }
  if (lookupInUse) {
    lookupData_->GetCurrentKey(keyAfter);
    if (!IsSameVariantValue(keyBefore, keyAfter)) MarkUserModified();
  }
  // After a match the display already contains the typed character, so the inner edit must not
  // type it again.
  if (found) Key = '\0';
  if (Key != '\0' && inner != nullptr) inner->SetKeyConsumed(false);
}

bool TkxCustomTextEdit::SearchOnBackspace(char& Key, TkxTextEntryStyle Style) {
  bool found = false;
  if (ActiveProperties()->IsIncrementalSearchActive()) {
    const std::string text = ReadDisplayText();
    // Backspace in a text without a running match treats the part before the caret as typed and
    // selects the rest. With "Apple" and the caret at 3, "le" becomes the tail, the typed part
    // "App" shrinks to "Ap", and the search starts again from that.
    if (Style == tesListAssisted && !text.empty() && !findSelection_) {
      SetSelLength(Integer(text.size()) - SelStart());
      findSelection_ = true;
    }
    if (findSelection_) {
      // Code page 874 has no lead bytes: one byte is one character.
      std::string typed = text.substr(0, std::min<std::size_t>(std::size_t(SelStart()), text.size()));
      if (!typed.empty()) typed.pop_back();
      incrementalSearchTyping_ = true;
      found = ApplyIncrementalSearch(typed);
    }
  }
  // In tesListOnly the inner edit never deletes a character itself, whether or not the search
  // found anything.
  if (Style == tesListOnly) Key = '\0';
  return found;
}

// Builds the text to search for from the current text and the new character, then tries it against
// the list. Returns true when a match is shown. Otherwise the list styles drop the character by
// clearing Key, while free typing leaves it for the inner edit.
bool TkxCustomTextEdit::SearchOnCharacter(char& Key, TkxTextEntryStyle Style) {
  const bool listStyle = Style == tesListAssisted || Style == tesListOnly;
  const std::string text = ReadDisplayText();
  const Integer selStart = SelStart();
  const Integer selLength = SelLength();
  // In free typing, completion starts with the caret at the end of the text, with a selection or
  // during a match. A character typed in the middle of plain text is not completed.
  const bool caretAllows = listStyle || (selLength == 0 && std::size_t(selStart) == text.size()) || findSelection_ ||
                           selLength > 0;
  if (!ActiveProperties()->IsIncrementalSearchActive() || !caretAllows) return false;
  incrementalSearchTyping_ = true;
  const bool hadFindSelection = findSelection_;
  const std::string alone(1, Key);
  const std::size_t at = std::min<std::size_t>(std::size_t(selStart), text.size());
  bool found = false;
  std::string typed;
  if (selLength > 0) {
    // The character replaces the selection and whatever follows it: with "Apple", "le" selected
    // and "r" typed, the search is for "Appr".
    typed = text.substr(0, at) + Key;
  } else if (Style != tesListOnly) {
    typed = text;
    typed.insert(at, 1, Key);
  } else if (hadFindSelection) {
    // The whole text is matched and nothing is selected: first try to extend it, and if that fails
    // start a new search with the character alone.
    typed = text + Key;
    found = ApplyIncrementalSearch(typed);
    if (!found) typed = alone;
  } else {
    typed = alone;
  }
  if (!found) found = ApplyIncrementalSearch(typed);
  const bool flag = ActiveProperties()->FindSelectionInListOnly();
  // A second chance in tesListOnly: when the longer text is not in the list, the character starts
  // a new search of its own.
  if (Style == tesListOnly && !flag && !found) {
    typed = alone;
    found = ApplyIncrementalSearch(typed);
  }
  if (!listStyle || found) return found;
  Key = '\0';
  // The failed search has just cleared findSelection_. Restoring it keeps the previous match
  // alive, so the next key still extends or shortens it.
  if (Style == tesListAssisted && !ReadDisplayText().empty()) findSelection_ = true;
  if (Style == tesListOnly && flag && hadFindSelection) findSelection_ = true;
  return false;
}

// Looks T up in the list and, if found, shows T followed by the rest of the entry with that rest
// selected. On a match T takes the text as Locate left it.
bool TkxCustomTextEdit::ApplyIncrementalSearch(std::string& T) {
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  const char imeChar = inner != nullptr ? inner->GetImeLastChar() : '\0';
  std::string text = T;
  // While the trail byte of an IME character is still to come, the search already includes it,
  // because half a character would match nothing sensible.
  if (imeChar != '\0') text += imeChar;
  std::string tail;
  const bool found = lookupData_->Locate(text, tail, false);
  if (found) {
    T = text;
    if (imeChar != '\0' && !T.empty()) {
      // The trail byte goes back into the tail, as WM_CHAR will still deliver it. If "A" and a
      // lead byte were typed, T again ends with the lead byte and the tail begins with the trail
      // byte.
      tail.insert(tail.begin(), T.back());
      T.pop_back();
    }
  }
  findSelection_ = found;
  // With nothing typed there is no match to extend. The text is emptied, except in tesListOnly,
  // where the shown entry stays.
  if (T.empty()) {
    if (EditingStyle() != tesListOnly) SetDisplayValueCore(Variant(std::string()));
    findSelection_ = false;
  }
  if (found) {
    // Set through the binding rather than SetDisplayValueCore, which outside a user action would
    // end the search just begun. For "Ap" and the tail "ple" the display is "Apple" with start 2
    // and length 3, so the next character replaces the tail.
    DataBinding()->SetDisplayValue(Variant(T + tail));
    SetSelection(Integer(T.size()), Integer(tail.size()));
  }
  UpdateDisplayText();
  return found;
}

void TkxCustomTextEdit::DoExit() {
  TkxCustomEdit::DoExit();
  // A match does not outlive the focus: the next typing starts a new search.
  findSelection_ = false;
}

void TkxCustomTextEdit::ResetLookupSearch() {
  if (ActiveProperties()->UseLookupData()) findSelection_ = false;
}

bool TkxCustomTextEdit::IsValidChar(char Key) {
  // The cast keeps the index within 0 to 255; a negative char would become a huge index, for which
  // test throws.
  return TkxCustomEdit::IsValidChar(Key) || ActiveProperties()->AcceptedChars().test(static_cast<unsigned char>(Key));
}

void TkxCustomTextEdit::CheckEditingFormat() {
  TkxCustomTextEditProperties* properties = ActiveProperties();
  // The editing format applies only to numeric values with defined bounds, while the data is in
  // edit state and the inner edit can be used.
  if (DataBinding()->IsInEditState() && properties->IsEditValueNumeric() && InnerEdit() != nullptr &&
      !IsInnerEditUnavailable() && properties->IsValueBoundsDefined())
    ApplyEditingFormat();
}

bool TkxCustomTextEdit::IsStandaloneWithoutDataStorage() {
  return !IsInPlaceMode() && !DataBinding()->GetDefaultValuesProvider()->IsStorageBacked();
}

void TkxCustomTextEdit::RefreshDisplayAfterChange() {
  ActiveProperties()->Changed();
  SynchronizeDisplayValue();
}

void TkxCustomTextEdit::HandleTextChanged() {
  // Change events are held until the end, so a reformatting of the separators belongs to the same
  // change as the typing that caused it.
  LockChangeEvents(true, true);
  const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false, true); });
  TkxCustomEdit::HandleTextChanged();
  UpdateDisplayText();
  TkxCustomTextEditProperties* properties = ActiveProperties();
  if (Focused() && properties->IsEditValueNumeric() && properties->IsEditValueFormatted(settingDisplayValue_))
    ReformatThousandSeparators();
}

void TkxCustomTextEdit::ReformatThousandSeparators() {
  std::string text = Text();
  FormatNumberWithThousandSeparators(text);
  // Text that is not a number yet stays as typed.
  if (!IsNumericText(text)) return;
  const char separator = FormatSettings.ThousandSeparator;
  const std::string before = Text().substr(0, std::size_t(SelStart()));
  // The caret is kept by counting the characters before it that are not separators, since
  // separators come and go. With a comma as separator, "12345" and the caret behind the 4 give a
  // count of 4; in "12,345" the fourth such character is at index 4, so the caret goes to 5, still
  // behind the 4.
  const auto digits = std::size_t(std::count_if(before.begin(), before.end(), [separator](char c) { return c != separator; }));
  ApplyDisplayValue(Variant(text));
  if (digits == 0) return;
  const std::string now = Text();
  std::size_t passed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != separator && ++passed == digits) return SetSelStart(Integer(i + 1));
  }
}

void TkxCustomTextEdit::KeyPress(char& Key) {
  // With no popup open, the swallow flag is lowered before the base sees an Escape that was
  // already handled.
  if (Key == char(VK_ESCAPE) && escapeHandled_ && swallowEnterEscape_ && !HasOpenPopup()) swallowEnterEscape_ = false;
  TkxCustomEdit::KeyPress(Key);
}

bool TkxCustomTextEdit::IsValueChangingChar(char Ch) {
  // Besides printable characters these are Backspace, Ctrl+V and Ctrl+X in their control codes.
  // Ctrl+C does not change the text and is left out.
  return Ch == '\b' || Ch == '\x16' || Ch == '\x18' || static_cast<unsigned char>(Ch) >= 32;
}

// --- Display ---

bool TkxCustomTextEdit::UsesInnerEditBounds() {
  const TkxTextEntryStyle style = EditingStyle();
  if (style != tesFreeText && style != tesListAssisted) return false;
  if (InnerEdit() == nullptr || IsInnerEditUnavailable() || IsDesigning()) return false;
  // True means that the inner edit shows the text; false means that the editor draws it and
  // CalcInnerControlBounds hides the inner edit. Unfocused, only left-justified text is left to
  // the inner edit.
  return Focused() || ActiveProperties()->Alignment()->Horz() == taLeftJustify;
}

Integer TkxCustomTextEdit::GetBaseLine() {
  auto* viewInfo = static_cast<TkxCustomTextEditViewInfo*>(GetViewInfo());
  return viewInfo != nullptr ? viewInfo->GetTextBaseLine() : 0;
}

void TkxCustomTextEdit::FillViewDataState(TkxCustomEditViewData& ViewData) {
  TkxCustomEdit::FillViewDataState(ViewData);
  const TkxTextEntryStyle style = EditingStyle();
  if (style != tesListOnly && style != tesNoTyping) return;
  ViewData.SelStart = 0;
  ViewData.SelLength = 0;
  if (style == tesNoTyping || !findSelection_ || !ActiveProperties()->FindSelectionInListOnly()) return;
  const auto* viewInfo = static_cast<TkxCustomTextEditViewInfo*>(GetViewInfo());
  if (viewInfo != nullptr && viewInfo->DrawSelectionBar) {
    // With a selection bar it is the typed part that is marked, not the tail, and the two
    // highlight colours change places. For "Apple" with "le" selected the marked part starts at 0
    // and is 3 long.
    ViewData.SelLength = Integer(viewInfo->Text.size()) - SelLength();
    ViewData.SelTextColor = clHighlight;
    ViewData.SelBackgroundColor = clHighlightText;
  } else {
    ViewData.SelStart = SelStart();
    ViewData.SelLength = SelLength();
    ViewData.SelTextColor = clHighlightText;
    ViewData.SelBackgroundColor = clHighlight;
  }
}

void TkxCustomTextEdit::UpdateDisplayText() {
  // The view info keeps the text it draws whenever the inner edit does not show it; layouts
  // leave it alone.
  auto* viewInfo = static_cast<TkxCustomTextEditViewInfo*>(GetViewInfo());
  const std::unique_ptr<TkxCustomEditViewData> viewData = CreateViewData();
  auto* textViewData = dynamic_cast<TkxCustomTextEditViewData*>(viewData.get());
  const bool drawsText = viewInfo != nullptr && textViewData != nullptr;
  // The text is refreshed before the window test, so that it is current even when no window exists
  // yet.
  if (drawsText) textViewData->DisplayValueToText(Variant(InternalGetEditingText()), *viewInfo);
  if (!HandleAllocated()) return;
  RecalcViewInfoAtCursor();
  // The list styles draw their own selection (FillViewDataState); the others leave it to the inner edit.
  const TkxTextEntryStyle style = EditingStyle();
  if (drawsText && (style == tesListOnly || style == tesNoTyping)) textViewData->CalculateSelection(*viewInfo);
  InvalidateControlRect(this, TRect{0, 0, Width(), Height()}, false);
}

void TkxCustomTextEdit::UpdateDisplayByEditingStyle() {
  if (InnerEdit() == nullptr || IsInnerEditUnavailable()) return;
  const TkxTextEntryStyle style = EditingStyle();
  if (style != tesListAssisted && style != tesListOnly) {
    // Outside the list styles the display is refreshed from the data, unless the user has already
    // changed it since entering.
    if (!ModifiedAfterEnter()) DataBinding()->UpdateDisplayValue();
    return;
  }
  // In the list styles the display is normally rebuilt from the edit value. Typing not yet
  // validated, or a standalone editor without storage, has its text in the display alone, so that
  // text is checked instead.
  if (!((ModifiedAfterEnter() && !editValidated_) || IsStandaloneWithoutDataStorage())) return SynchronizeDisplayValue();
  std::string text = ReadDisplayText();
  // A text the changed properties still accept stays; otherwise the default value takes its place
  // below.
  if (ActiveProperties()->CheckEditValue(text, true)) return;
  Variant empty;
  ActiveProperties()->GetDefaultEditValue(empty);
  SaveModifiedState();
  {
    const ScopeExit restoreModified([&] { RestoreModifiedState(); });
    DataBinding()->SetDisplayValue(empty);
  }
  // The edit value follows the replaced text only if the user has not modified it since entering.
  if (!ModifiedAfterEnter()) SynchronizeEditValue();
}

void TkxCustomTextEdit::PropertiesChanged(TObject* Sender) {
  TkxCustomTextEditProperties* properties = ActiveProperties();
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  if (inner != nullptr && !IsInnerEditUnavailable() && !UsesInnerEditBounds()) UpdateDisplayText();
  if (lookupData_ != nullptr && properties->UseLookupData()) {
    lookupData_->UpdateList();
    // During an incremental search the display is in the middle of being changed, and
    // synchronizing from it would disturb the item just located.
    if (!incrementalSearchTyping_) lookupData_->SyncFromText();
  }
  if (inner != nullptr) {
    imeMode_ = properties->ImeMode();
    imeName_ = properties->ImeName();
    inner->SetAlignment(properties->GetEffectiveHorzAlignment());
    // In a container's cell the inner edit never selects by itself.
    inner->SetAutoSelect(properties->AutoSelect() && !IsInPlaceMode());
    inner->SetCharCase(properties->CharCase());
    inner->SetEchoMode(properties->EchoMode());
    inner->SetHideSelection(properties->HideSelection());
    inner->SetImeMode(properties->ImeMode());
    inner->SetImeName(properties->ImeName());
    inner->SetMaxLength(properties->MaxLength());
    inner->SetOEMConvert(properties->OEMConvert());
    inner->SetPasswordChar(properties->PasswordChar());
    CheckEditingFormat();
    // While a value is being posted the display is left alone, since replacing it could change the
    // text under way.
    if (!posting_) UpdateDisplayByEditingStyle();
  }
  UpdateDisplayText();
  TkxCustomEdit::PropertiesChanged(Sender);
  if (inner != nullptr) inner->GetInnerControlOwnControl()->Invalidate();
}

// --- The inner edit ---

Integer TkxCustomTextEdit::GetInnerEditTextHeight() {
  // The inner edit's font decides, as it is the inner edit that has to fit; the editor's own font
  // stands in when there is none.
  IkxCustomInnerEdit* inner = InnerEdit();
  TFont* font = inner != nullptr ? inner->GetInnerControlOwnControl()->Font() : Font();
  return GetSharedScreenCanvas()->FontHeight(font);
}

TkxInnerControlClip TkxCustomTextEdit::CalcInnerControlBounds(const TRect& R, TControl* AControl) {
  // When the editor draws the text itself, the inner edit gets an empty area marked as not
  // visible.
  if (!UsesInnerEditBounds()) return TkxInnerControlClip{false, TRect{}};
  return TkxCustomEdit::CalcInnerControlBounds(R, AControl);
}

void TkxCustomTextEdit::AdjustInnerControlBounds() { AdjustInnerEditPosition(); }

void TkxCustomTextEdit::AdjustInnerEditPosition() {
  IkxCustomInnerEdit* inner = InnerEdit();
  if (inner == nullptr || adjustingInnerEdit_) return;
  // Moving the inner edit can lead back here, so the flag stops the recursion.
  const ScopedValue<bool> adjusting(adjustingInnerEdit_, true);
  const Integer h = GetInnerEditTextHeight();
  const TRect c = GetViewInfo()->ClientRect;
  Integer top = c.Top;
  switch (ActiveProperties()->Alignment()->Vert()) {
    case taTopJustify: break;
    case taBottomJustify: top = c.Bottom - h; break;
    // For a client area from 2 to 19 and a text height of 13 the top is 2 + (17 - 13) / 2 = 4.
    case taVCenter: top = c.Top + (c.Bottom - c.Top - h) / 2; break;
  }
  // A text higher than the client area would start above it; it is kept at the top edge and loses
  // its lower part instead.
  top = std::max(top, c.Top);
  TWinControl* control = inner->GetInnerControlOwnControl();
  const TRect bounds{c.Left, top, c.Right, top + h};
  // Unchanged bounds are not set again, which saves a needless move and repaint.
  if (control->BoundsRect() != bounds) control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  TRect clip = c;
  // In a cell the inner edit is clipped by one pixel at the top and the bottom.
  if (IsInPlaceMode()) {
    ++clip.Top;
    --clip.Bottom;
  }
  AlignControls(control, clip);
}

void TkxCustomTextEdit::UpdateInnerEditAppearance() {
  IkxCustomInnerEdit* inner = InnerEdit();
  if (inner == nullptr || creating_) return;
  TWinControl* control = inner->GetInnerControlOwnControl();
  // The bounds stay locked while colour and font change; placing the inner edit is left to
  // AdjustInnerEditPosition.
  inner->LockBounds(true);
  const ScopeExit unlockBounds([&] { inner->LockBounds(false); });
  control->SetColor(GetViewInfo()->BackgroundColor);
  // A temporary font collects the style's font and the text colour, so the control takes both in
  // one assignment.
  const auto font = std::make_unique<TFont>();
  font->Assign(GetActiveStyle()->GetEffectiveFont());
  font->SetColor(GetViewInfo()->TextColor);
  control->Font()->Assign(font.get());
}

bool TkxCustomTextEdit::RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  if (!HandleAllocated() || IsDestroying()) return false;
  const bool changed = TkxCustomEdit::RefreshContainer(P, Button, Shift, IsMouseEvent);
  if (changed) UpdateInnerEditAppearance();
  // Double buffering is on while the editor draws the text itself and off while the inner edit
  // shows it. It is set on every call, since focus and style can change the answer.
  SetDoubleBuffered(!UsesInnerEditBounds());
  return changed;
}

TkxEditSizeProperties TkxCustomTextEdit::GetEditSizeProperties() {
  if (GetViewInfo() == nullptr) return TkxCustomEdit::GetEditSizeProperties();
  return TkxEditSizeProperties{-1, 1, -1};
}

void TkxCustomTextEdit::PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) {
  TkxCustomEdit::PrepareForClick(EditData);
  if (!HandleAllocated()) return;
  // The caret goes to the start first, so that without AutoSelect no old selection remains.
  SetSelStart(0);
  if (ActiveProperties()->AutoSelect()) SelectAllText();
}

void TkxCustomTextEdit::InnerEditWndProc(TMessage& Message) {
  if (Message.Msg != WM_SETFOCUS) return TkxCustomEdit::InnerEditWndProc(Message);
  // The focus message waits until the window procedure is unhooked.
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  // The automatic selection is made now, although the message itself is held back.
  if (inner != nullptr && inner->GetAutoSelect()) SelectAllText();
}

void TkxCustomTextEdit::UnhookInnerEditWndProc() {
  // Read before the base call, which ends the hooking.
  const bool wasHooked = innerWndProcHooked_;
  TkxCustomEdit::UnhookInnerEditWndProc();
  IkxInnerTextEdit* inner = GetInnerTextEdit();
  if (!wasHooked || inner == nullptr || IsDestroying()) return;
  TWinControl* control = inner->GetInnerControlOwnControl();
  if (!control->HandleAllocated() || !control->Focused()) return;
  const bool autoSelect = inner->GetAutoSelect();
  // The selection was already made when the focus message was held back. Sending it again with
  // automatic selection on would select everything once more and undo what a click or key has
  // selected since.
  inner->SetAutoSelect(false);
  const ScopeExit restoreAutoSelect([&] { inner->SetAutoSelect(autoSelect); });
  SendMessageA(control->WindowHandle(), WM_SETFOCUS, 0, 0);
}

// --- Messages ---

void TkxCustomTextEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETTEXT: return WMGetText(Message);
    // Taken from the same source as WMGetText, so the length a caller allocates for fits the text
    // it then receives.
    case WM_GETTEXTLENGTH: Message.Result = LRESULT(AnsweredText().size()); return;
    case WM_SETTEXT: return WMSetText(Message);
    case WM_CLEAR: return WMClear();
    default: return TkxCustomEdit::Dispatch(Message);
  }
}

// The copy saved by the destructor answers once it exists; before that, the current editing text
// does.
std::string TkxCustomTextEdit::AnsweredText() { return textSaved_ ? savedText_ : InternalGetEditingText(); }

void TkxCustomTextEdit::WMGetText(TMessage& Message) {
  Message.Result = 0;
  if (Integer(Message.WParam) < 1) return;
  const std::string text = AnsweredText();
  // WParam is the buffer size including the terminating zero. With a size of 4 and the text
  // "Apple", "App" and the zero are copied and the result is 3. A size of 0 has already returned,
  // leaving the buffer untouched.
  const std::size_t n = std::min<std::size_t>(text.size(), std::size_t(Message.WParam) - 1);
  char* buffer = reinterpret_cast<char*>(Message.LParam);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  Message.Result = LRESULT(n);
}

void TkxCustomTextEdit::WMSetText(TMessage& Message) {
  // A WM_SETTEXT that arrives while one is being handled, or from the destructor, goes to the base
  // and does not set the edit value again.
  if (inSetText_) return TkxCustomEdit::Dispatch(Message);
  Message.Result = 0;
  const ScopedValue<bool> guard(inSetText_, true);
  const char* text = reinterpret_cast<const char*>(Message.LParam);
  // A null pointer counts as empty text. The result stays 0 when the text is not taken.
  if (InternalSetEditingText(text != nullptr ? std::string(text) : std::string())) Message.Result = 1;
}

void TkxCustomTextEdit::WMClear() {
  const ScopedValue<bool> user(userAction_, true);
  // WM_CLEAR does nothing in a read-only editor or when the binding has no data to edit.
  if (!ActiveProperties()->ReadOnly() && DataBinding()->DataAvailable()) ClearSelection();
}

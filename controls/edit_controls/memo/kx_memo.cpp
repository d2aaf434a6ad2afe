/*
 * Implements a multi-line text editor: its properties, its layout and drawing, an inner edit
 * window that holds the text, and the outer control around it. Settings flow from the properties
 * through PropertiesChanged into the inner window, and values through the helper's SetEditValue.
 * Text set or replaced in the window comes back through WMSetText and EMReplaceSel to the outer
 * control. InternalTextSetting is the shared counter that breaks this circle: while it is above
 * zero, the inner window does not report its text as a change. The scroll bars are brought up to
 * date after changes of text, size, font or scroll position.
 */
#include "controls/edit_controls/memo/kx_memo.h"

#include <algorithm>
#include <memory>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "controls/foundation/controls/kx_scroll_bar.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/edit/memo_strings.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

// Default(...) sets nothing; it names the value that need not be stored, so it has to agree with
// what the constructor leaves. AutoSelect is published as false because the constructor clears it.
// MaxLength and ReadOnly ask a method instead.
PR_PUBLISH(TkxMemoProperties) {
  using P = TkxMemoProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(false);
  p.Property("CharCase", &P::CharCase, &P::SetCharCase).Default(ecNormal);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("ScrollBars", &P::ScrollBars, &P::SetScrollBars).Default(ssNone);
  p.Property("VisibleLineCount", &P::VisibleLineCount, &P::SetVisibleLineCount).Default(0);
  p.Property("WantReturns", &P::WantReturns, &P::SetWantReturns).Default(true);
  p.Property("WantTabs", &P::WantTabs, &P::SetWantTabs).Default(false);
  p.Property("WordWrap", &P::WordWrap, &P::SetWordWrap).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxMemo) {
  using E = TkxMemo;
  PublishAlign(p);
  PublishAnchors(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ImeMode", &E::ImeMode, &E::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &E::ImeName, &E::SetImeName);
  // While the control is being read, Lines returns a temporary list; Loaded turns that list into
  // the edit value once reading is over.
  p.Property("Lines", &E::Lines, &E::SetLines);
  PublishParentColor(p, false);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  PublishShowHint(p);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  PublishEditorEvents(p);
}

PR_IMPLEMENT_CLASS(TkxCustomMemoProperties)
PR_IMPLEMENT_CLASS(TkxCustomMemoViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomMemoViewData)
PR_IMPLEMENT_CLASS(TkxCustomInnerMemoHelper)
PR_IMPLEMENT_CLASS(TkxCustomInnerMemo)
PR_IMPLEMENT_CLASS(TkxCustomMemo)
PR_IMPLEMENT_CLASS(TkxFilterMemoHelper)

namespace {

// Registering and unregistering both take their classes from here, so the two cannot drift apart.
TkxEditorUnitClasses MemoUnitClasses() {
  return {ClassOf<TkxMemo>(), ClassOf<TkxMemoProperties>(), ClassOf<TkxFilterMemoHelper>(), &sMemoRegistryText};
}

// Handed to the outer control's base constructor, which needs a plain function to make the inner
// control.
TWinControl* CreateInnerMemo(TkxCustomEdit* AOwner) { return new TkxCustomInnerMemo(AOwner); }

// A horizontal bar also means that lines are not wrapped when drawn, and that their width no
// longer follows the window's.
bool HasHorizontalBar(TScrollStyle Value) { return Value == ssHorizontal || Value == ssBoth; }

}  // namespace

const Unit kxMemoUnit = {"kxMemo", [] { RegisterEditorUnitClasses(MemoUnitClasses()); },
                         [] { UnregisterEditorUnitClasses(MemoUnitClasses()); }};

std::string NormalizeMemoLineBreaks(const std::string& Text) {
  std::string result;
  result.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\n' && i + 1 < Text.size() && Text[i + 1] == '\r') {
      result += "\r\n\r\n";
      ++i;
    } else {
      result += Text[i];
    }
  }
  return result;
}

// --- TkxCustomMemoProperties ---

TkxCustomMemoProperties::TkxCustomMemoProperties(TPersistent* AOwner) : TkxCustomTextEditProperties(AOwner) {
  // These two calls are where a memo's starting values differ from those of its base class.
  SetAutoSelect(false);
  Alignment()->SetVert(taTopJustify);
}

void TkxCustomMemoProperties::SetScrollBars(TScrollStyle Value) {
  if (StoreIfChanged(scrollBars_, Value)) Changed();
}

// Negative counts become 0, which stands for no fixed number of lines; setting -3 on a memo that
// has 0 therefore changes nothing and raises no Changed.
void TkxCustomMemoProperties::SetVisibleLineCount(Integer Value) {
  if (StoreIfChanged(visibleLineCount_, std::max<Integer>(Value, 0))) Changed();
}

void TkxCustomMemoProperties::SetWantReturns(bool Value) {
  if (StoreIfChanged(wantReturns_, Value)) Changed();
}

void TkxCustomMemoProperties::SetWantTabs(bool Value) {
  if (StoreIfChanged(wantTabs_, Value)) Changed();
}

void TkxCustomMemoProperties::SetWordWrap(bool Value) {
  if (StoreIfChanged(wordWrap_, Value)) Changed();
}

void TkxCustomMemoProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomMemoProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // The setters below each call Changed, so they run inside one update. The scope exit closes it
  // even when an assignment throws.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  inherited::Assign(Source);
  SetScrollBars(source->ScrollBars());
  SetVisibleLineCount(source->VisibleLineCount());
  SetWantReturns(source->WantReturns());
  SetWantTabs(source->WantTabs());
  SetWordWrap(source->WordWrap());
}

void TkxCustomMemoProperties::FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus,
                                                std::string& Text) const {
  inherited::FormatDisplayText(Value, AEditFocused, AByFocus, Text);
  if (AEditFocused) return;
  // Without the focus only the first line is shown: "one\r\ntwo" becomes "one", and a text that
  // begins with a line break becomes empty. If there is no break, find_first_of returns the
  // largest size_t, and the minimum falls to the text's size or the limit.
  const std::size_t lineEnd = Text.find_first_of("\r\n");
  Text.resize(std::min({lineEnd, Text.size(), kxMemoDisplayTextLimit}));
}

// Without a provider the answer is true; only a provider that reports blob data turns it off.
bool TkxCustomMemoProperties::HasExternalDisplayText(bool) const {
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  return provider == nullptr || !provider->IsBlobData();
}

TkxCustomEditViewDataClass TkxCustomMemoProperties::GetViewDataClass() const { return &TkxCustomMemoViewData::Create; }

TkxEditViewInfoClass TkxCustomMemoProperties::GetViewInfoClass() const { return &TkxCustomMemoViewInfo::Create; }

TClass TkxCustomMemoProperties::GetEditClass() const { return ClassOf<TkxMemo>(); }

// --- TkxCustomMemoViewInfo ---

void TkxCustomMemoViewInfo::DrawText(TkxCanvas& Canvas) {
  // The text ends at its first NUL: of "ab", NUL, "cd" only "ab" is drawn. Text itself is
  // shortened, so the next paint has nothing left to cut.
  const std::size_t nul = Text.find('\0');
  if (nul != std::string::npos) {
    Text.resize(nul);
    // The prepared text output was made for the longer text and must be built again.
    TextOutData.Initialized = false;
  }
  inherited::DrawText(Canvas);
}

// --- TkxCustomMemoViewData ---

const TkxCustomMemoProperties* TkxCustomMemoViewData::MemoProperties() const {
  // Null when the properties are of another class; the methods below test for that and fall back
  // to plain behaviour.
  return dynamic_cast<const TkxCustomMemoProperties*>(Properties());
}

void TkxCustomMemoViewData::GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                                             TSize& MinContentSize) {
  inherited::GetFixedPartSize(Canvas, AViewInfo, FixedSize, MinContentSize);
  const TkxCustomMemoProperties* properties = MemoProperties();
  if (properties == nullptr) return;
  // Room for the horizontal bar is added only when there is a control, since a view without one
  // has no bar to show.
  if (Edit != nullptr && HasHorizontalBar(properties->ScrollBars())) FixedSize.cy += GetSystemScrollBarSize().cy;
  if (properties->VisibleLineCount() <= 0 || Canvas == nullptr) return;
  // This changes the font of the caller's canvas, and it is not put back here.
  Canvas->Font()->Assign(GetEditStyle()->GetEffectiveFont());
  // "Zg" has both a tall letter and one that reaches below the base line. With three lines of 13
  // pixels and standalone margins of 1 + 3, the content is at least 43 pixels high.
  const Integer rows = GetTextMarginsSize().cy + properties->VisibleLineCount() * Canvas->TextHeight("Zg");
  MinContentSize.cy = std::max(MinContentSize.cy, rows);
}

TSize TkxCustomMemoViewData::CalculateContentSize(TCanvas* Canvas, const Variant& Value,
                                                  const TkxEditSizeProperties& ASize) {
  const TkxCustomMemoProperties* properties = MemoProperties();
  const Integer lines = properties != nullptr ? properties->VisibleLineCount() : 0;
  return CalculateTextEditContentSize(Canvas, *this, MakeDisplayText(Value), true, lines, ASize, GetTextFlags());
}

Integer TkxCustomMemoViewData::GetMaxLineCount() const {
  const TkxCustomMemoProperties* properties = MemoProperties();
  if (properties != nullptr && properties->VisibleLineCount() > 0) return properties->VisibleLineCount();
  return inherited::GetMaxLineCount();
}

TkxTextOutFlags TkxCustomMemoViewData::GetTextFlags() const {
  TkxTextOutFlags flags = tofWholeRowsOnly | tofExpandTabs | tofKeepLeftEdge;
  const TkxCustomMemoProperties* properties = MemoProperties();
  // Wrapping needs WordWrap and no horizontal bar. A word wider than the line may then be broken
  // at any character, not just at blanks.
  if (properties != nullptr && !HasHorizontalBar(properties->ScrollBars()) && properties->WordWrap())
    flags |= tofWordBreak | tofBreakAnywhere;
  if (HorzAlignment == taRightJustify) flags |= tofRight;
  else if (HorzAlignment == taCenter) flags |= tofCenterHorz;
  return flags;
}

// Standalone, the bottom margin is two pixels larger, so GetTextMarginsSize gives a height of 4
// instead of 2.
TRect TkxCustomMemoViewData::GetTextMargins() const { return IsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3}; }

TSize TkxCustomMemoViewData::GetTextMarginsSize() const {
  const TRect m = GetTextMargins();
  return TSize{m.Left + m.Right, m.Top + m.Bottom};
}

// --- TkxCustomInnerMemoHelper ---

TkxCustomInnerMemoHelper::TkxCustomInnerMemoHelper(TkxCustomInnerTextEdit* AEdit)
    : TkxCustomInnerTextEditHelper(AEdit), edit_(AEdit) {}

// The unchecked cast holds because TkxCustomInnerMemo's constructor makes this helper for itself.
// That happens while its base class is still being built, so the helper's constructor must not
// call this.
TkxCustomInnerMemo* TkxCustomInnerMemoHelper::Memo() const { return static_cast<TkxCustomInnerMemo*>(edit_); }

void TkxCustomInnerMemoHelper::SetEditValue(const Variant& Value) {
  const std::string text = VarToStr(Value);
  TkxCustomInnerMemo* inner = Memo();
  TkxCustomMemo* memo = inner->GetMemo();
  // With no window yet, or outside a memo, there are no change events to hold back and the text is
  // simply stored.
  if (!inner->HandleAllocated() || memo == nullptr) return inner->SetText(text);
  memo->LockChangeEvents(true, true);
  // Setting the lines sends text messages to the inner window; the counter keeps WMSetText and
  // EMReplaceSel from passing them on as the user's changes. The scope exit undoes both locks in
  // reverse order, also on an exception.
  ++inner->InternalTextSetting;
  const ScopeExit unlock([&] {
    --inner->InternalTextSetting;
    memo->LockChangeEvents(false, true);
  });
  if (memo->IsInPlaceMode() && inner->WordWrap()) inner->Lines()->Clear();
  inner->Lines()->SetText(text);
}

TPoint TkxCustomInnerMemoHelper::GetCaretPos() {
  if (!Memo()->HandleAllocated()) return TPoint{0, 0};
  DWORD end = 0;
  SendMessageA(Memo()->Handle(), EM_GETSEL, 0, LPARAM(&end));
  const auto line = Integer(SendMessageA(Memo()->Handle(), EM_LINEFROMCHAR, WPARAM(end), 0));
  const auto start = Integer(SendMessageA(Memo()->Handle(), EM_LINEINDEX, WPARAM(line), 0));
  return TPoint{Integer(end) - start, line};
}

TStrings* TkxCustomInnerMemoHelper::GetLines() { return Memo()->Lines(); }

TScrollStyle TkxCustomInnerMemoHelper::GetScrollBars() { return Memo()->ScrollBars(); }

bool TkxCustomInnerMemoHelper::GetWantReturns() { return Memo()->WantReturns(); }

bool TkxCustomInnerMemoHelper::GetWantTabs() { return Memo()->WantTabs(); }

bool TkxCustomInnerMemoHelper::GetWordWrap() { return Memo()->WordWrap(); }

void TkxCustomInnerMemoHelper::SetCaretPos(TPoint Value) {
  const auto at = SendMessageA(Memo()->Handle(), EM_LINEINDEX, WPARAM(Value.Y), 0) + Value.X;
  // Equal start and end place the caret without selecting text. Column 2 in a line that starts at
  // 4 gives position 6, the reverse of GetCaretPos.
  SendMessageA(Memo()->Handle(), EM_SETSEL, WPARAM(at), LPARAM(at));
}

void TkxCustomInnerMemoHelper::SetScrollBars(TScrollStyle Value) { Memo()->SetScrollBars(Value); }

void TkxCustomInnerMemoHelper::SetWantReturns(bool Value) { Memo()->SetWantReturns(Value); }

void TkxCustomInnerMemoHelper::SetWantTabs(bool Value) { Memo()->SetWantTabs(Value); }

void TkxCustomInnerMemoHelper::SetWordWrap(bool Value) { Memo()->SetWordWrap(Value); }

// --- TkxCustomInnerMemo ---

TkxCustomInnerMemo::TkxCustomInnerMemo(TComponent* AOwner)
    : TkxCustomInnerTextEdit(AOwner,
                             [](TkxCustomInnerTextEdit* AEdit) -> std::unique_ptr<TkxCustomInnerTextEditHelper> {
                               // The base class calls this while it is being constructed, before
                               // lines_ exists.
                               return std::make_unique<TkxCustomInnerMemoHelper>(AEdit);
                             }),
      lines_(std::make_unique<TMemoStrings>(this)) {
  SetParentFont(true);
}

TkxCustomInnerMemo::~TkxCustomInnerMemo() = default;

TkxCustomMemo* TkxCustomInnerMemo::GetMemo() const { return dynamic_cast<TkxCustomMemo*>(GetContainer()); }

// Scroll bars and wrapping are window styles fixed at creation, so a change recreates an existing
// window. A handle fetched before the call may be stale afterwards.
void TkxCustomInnerMemo::SetScrollBars(TScrollStyle Value) {
  if (StoreIfChanged(scrollBars_, Value)) RecreateWndIfAllocated();
}

void TkxCustomInnerMemo::SetWordWrap(bool Value) {
  if (StoreIfChanged(wordWrap_, Value)) RecreateWndIfAllocated();
}

void TkxCustomInnerMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  AddMemoStyles(Params, wordWrap_, scrollBars_);
  // A new height leaves the lines as they are, so the whole window need not be repainted. A new
  // width matters only when the text wraps to it, hence the test on the next line.
  Params.WindowClass.style &= ~UINT(CS_VREDRAW);
  if (HasHorizontalBar(scrollBars_) || !wordWrap_) Params.WindowClass.style &= ~UINT(CS_HREDRAW);
}

void TkxCustomInnerMemo::CreateWnd() {
  // Read before the window is created, so that it can be compared with what the new window holds.
  const std::string text = Text();
  {
    // Creating the window is not a change by the user. The block ends before the scroll bars are
    // updated, so the counter is back at its old value by then.
    const ScopedValue<Integer> setting(InternalTextSetting, InternalTextSetting + 1);
    inherited::CreateWnd();
    if (Lines()->Text() != text) Lines()->SetText(text);
  }
  if (TkxCustomMemo* memo = GetMemo()) memo->PostUpdateScrollBars();
}

// Other characters get false here, including Tab and Enter when the matching option is off.
bool TkxCustomInnerMemo::TypesChar(char Key) const {
  if (Key == '\t') return wantTabs_;
  return Key == '\r' && wantReturns_;
}

void TkxCustomInnerMemo::KeyUp(Word& Key, TShiftState Shift) {
  // Goes straight to TCustomEdit, past the key-up handling of the classes in between, because this
  // Tab was typed as text.
  if (Key == VK_TAB && wantTabs_) return TCustomEdit::KeyUp(Key, Shift);
  inherited::KeyUp(Key, Shift);
}

void TkxCustomInnerMemo::WndProc(TMessage& Message) {
  if (Message.Msg != CN_KEYDOWN || Word(Message.WParam) != VK_ESCAPE) return inherited::WndProc(Message);
  // Set only while this Escape is being handled. A WM_GETDLGCODE that arrives meanwhile then
  // leaves out DLGC_WANTALLKEYS, so the dialog can use the key.
  const ScopedValue<bool> escape(escapePressed_, true);
  inherited::WndProc(Message);
}

void TkxCustomInnerMemo::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      inherited::Dispatch(Message);
      if (escapePressed_) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
      return;
    case EM_REPLACESEL: return EMReplaceSel(Message);
    case WM_SETTEXT: return WMSetText(Message);
    case WM_SETFONT:
      // The text starts at the window's edge whatever the font: the memo draws its own margins.
      inherited::Dispatch(Message);
      SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
      return;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
      // The edit window must have taken its new size before the scroll bars are read from it.
      inherited::Dispatch(Message);
      if (TkxCustomMemo* memo = GetMemo()) memo->UpdateScrollBars(true);
      return;
    case WM_CHAR:
      // Without WantReturns Enter stays with the form (the default button); Ctrl+Enter's LF types.
      if (char(Message.WParam) == '\r' && !wantReturns_) return;
      return inherited::Dispatch(Message);
    default: inherited::Dispatch(Message);
  }
}

void TkxCustomInnerMemo::EMReplaceSel(TMessage& Message) {
  const char* replacement = reinterpret_cast<const char*>(Message.LParam);
  // The string has to live until DefaultHandler returns, as the message points into it. A null
  // replacement counts as empty text, which deletes the selection.
  const std::string normalized = NormalizeMemoLineBreaks(replacement != nullptr ? replacement : "");
  Message.LParam = LPARAM(normalized.c_str());
  DefaultHandler(Message);
  // The sender's pointer goes back into the message, since the local string is freed on return.
  Message.LParam = LPARAM(replacement);
  if (TkxCustomMemo* memo = GetMemo(); memo != nullptr && InternalTextSetting == 0) memo->HandleTextChanged();
}

void TkxCustomInnerMemo::WMSetText(TMessage& Message) {
  // The window takes the text first, because Text() is read from it below.
  inherited::Dispatch(Message);
  TkxCustomMemo* memo = GetMemo();
  if (InternalTextSetting > 0 || memo == nullptr) return;
  // Assigning the value can write it back into this window; the raised counter stops that second
  // WM_SETTEXT at the test above.
  const ScopedValue<Integer> setting(InternalTextSetting, InternalTextSetting + 1);
  memo->AssignEditValue(Variant(Text()));
}

// --- TkxCustomMemo ---

TkxCustomMemo::TkxCustomMemo(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomTextEdit(AOwner, AIsInplace, APropertiesClass, &CreateInnerMemo) {
  SetBounds(Left(), Top(), 185, 89);
}

TkxCustomMemo::~TkxCustomMemo() = default;

// Null before the inner control exists or when it is not a memo, so callers have to test the
// result.
TkxCustomInnerMemo* TkxCustomMemo::InnerMemo() const {
  return InnerEdit() != nullptr ? dynamic_cast<TkxCustomInnerMemo*>(InnerEdit()->GetInnerControlOwnControl())
                                : nullptr;
}

IkxInnerMemo* TkxCustomMemo::GetInnerMemo() const {
  TkxCustomInnerMemo* inner = InnerMemo();
  return inner != nullptr ? inner->MemoHelper() : nullptr;
}

TStrings* TkxCustomMemo::Lines() const {
  // The list is made on first use and handed out instead of the inner window's lines. Otherwise
  // the result can be null, which SetLines allows for.
  if (ComponentState().Contains(csReading)) {
    if (readLines_ == nullptr) readLines_ = std::make_unique<TStringList>();
    return readLines_.get();
  }
  TkxCustomInnerMemo* inner = InnerMemo();
  return inner != nullptr ? inner->Lines() : nullptr;
}

void TkxCustomMemo::SetLines(TStrings* Value) {
  if (TStrings* lines = Lines()) lines->Assign(Value);
}

// Ctrl+Enter makes a line break even without WantReturns. ATyped tells a character from a key
// press: a Tab that arrives as a character counts as input even without WantTabs.
bool TkxCustomMemo::IsMemoInputKey(Word Key, TShiftState Shift, bool ATyped) {
  const TkxCustomMemoProperties* properties = ActiveProperties();
  if (Key == VK_RETURN) return properties->WantReturns() || Shift.Contains(ssCtrl);
  if (Key == VK_TAB) return properties->WantTabs() || ATyped;
  return false;
}

bool TkxCustomMemo::IsValueChangingKey(Word Key, TShiftState Shift) {
  return inherited::IsValueChangingKey(Key, Shift) || IsMemoInputKey(Key, Shift, false);
}

bool TkxCustomMemo::IsValueChangingChar(char Ch) {
  // Tab and Enter have the same codes as characters and as virtual keys, 9 and 13, so one test
  // serves both. The Byte cast keeps characters from 0x80 up from being sign-extended: 0xE9 stays
  // 0x00E9.
  return inherited::IsValueChangingChar(Ch) || IsMemoInputKey(Word(Byte(Ch)), CurrentShiftState(), true);
}

bool TkxCustomMemo::WantsTabKey() { return inherited::WantsTabKey() || ActiveProperties()->WantTabs(); }

void TkxCustomMemo::KeyDown(Word& Key, TShiftState Shift) {
  if (IsInPlaceMode() && Key == VK_RETURN) {
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool wantReturns = ActiveProperties()->WantReturns();
    // The line break stays with the memo; the host never sees this Enter.
    if (ctrl != wantReturns) return DoEditKeyDown(Key, Shift);
  }
  inherited::KeyDown(Key, Shift);
}

void TkxCustomMemo::DoEditKeyDown(Word& Key, TShiftState Shift) {
  inherited::DoEditKeyDown(Key, Shift);
  // Shift or Alt rules out select all; AltGr arrives as Ctrl+Alt and would otherwise trigger it.
  // Key is tested after the inherited call, so a handler that set it to 0 prevents the selection.
  const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
  if (Key != 'A' || !ctrlOnly) return;
  TStrings* lines = Lines();
  if (lines == nullptr || lines->Count() == 0) return;
  SelectAllText();
  RunAfterKeyDownHandler(Key, Shift);
  // Cleared last, so the after-key handler still sees the A while later processing does not.
  Key = 0;
}

void TkxCustomMemo::PropertiesChanged(TObject* Sender) {
  TkxCustomInnerMemo* inner = InnerMemo();
  if (inner != nullptr && !IsInnerEditUnavailable()) {
    const TkxCustomMemoProperties* properties = ActiveProperties();
    if (inner->ScrollBars() != properties->ScrollBars()) {
      // NeedsScrollBars answers false until this is set, so it comes before the update of the
      // bars. It is not cleared here again, even when the bars go back to none.
      scrollBarsApplied_ = true;
      UpdateScrollBarsPresence();
      inner->SetScrollBars(properties->ScrollBars());
      if (HandleAllocated()) RecreateWnd();
    }
    inner->SetWantReturns(properties->WantReturns());
    inner->SetWantTabs(properties->WantTabs());
    inner->SetWordWrap(properties->WordWrap());
  }
  inherited::PropertiesChanged(Sender);
}

void TkxCustomMemo::HandleTextChanged() {
  inherited::HandleTextChanged();
  PostUpdateScrollBars();
}

void TkxCustomMemo::AdjustInnerEditPosition() {
  TkxCustomInnerMemo* inner = InnerMemo();
  if (inner == nullptr) return;
  const TRect c = GetViewInfo()->ClientRect;
  const TRect bounds{c.Left - 2, c.Top - 2, c.Right + 2, c.Bottom + 2};
  // Moving the inner window makes it update the scroll bars, so unchanged bounds are left alone.
  // It reaches two pixels past the client rectangle on each side: (3,3)-(183,87) gives
  // (1,1)-(185,89).
  if (inner->BoundsRect() != bounds) inner->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  // AlignControls gets a copy, so the view info's rectangle cannot be changed through it.
  TRect clip = c;
  AlignControls(inner, clip);
}

bool TkxCustomMemo::IsHeightAutomatic() { return !IsInPlaceMode() && ActiveProperties()->VisibleLineCount() >= 1; }

bool TkxCustomMemo::NeedsScrollBars() { return scrollBarsApplied_ && ActiveProperties()->ScrollBars() != ssNone; }

void TkxCustomMemo::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& ScrollPos) {
  TkxCustomInnerMemo* inner = InnerMemo();
  if (inner == nullptr || !inner->HandleAllocated()) return;
  TkxCustomInnerMemoHelper* helper = inner->MemoHelper();
  // Laid out as in WM_HSCROLL and WM_VSCROLL, with the position in the high word and the code in
  // the low one: position 12 with code 5 is 0x000C0005.
  const WPARAM command = WPARAM(ScrollPos) << 16 | WPARAM(Code);
  if (Kind == sbHorizontal) {
    helper->CallDefWndProc(WM_HSCROLL, command, 0);
    // The edit window may stop short of the requested position, so the caller gets back the one it
    // really reached.
    ScrollPos = GetScrollPos(inner->Handle(), SB_HORZ);
  } else {
    // Single line steps are asked for directly, one line up or down; the other codes go to the
    // window's default handling.
    if (Code == scLineUp || Code == scLineDown)
      SendMessageA(inner->Handle(), EM_LINESCROLL, 0, Code == scLineUp ? -1 : 1);
    else
      helper->CallDefWndProc(WM_VSCROLL, command, 0);
    ScrollPos = GetScrollPos(inner->Handle(), SB_VERT);
  }
  UpdateScrollBars(true);
}

void TkxCustomMemo::Dispatch(TMessage& Message) {
  // The inherited handling comes first, so the bars are measured against the finished state. The
  // inner window's scroll notifications arrive as WM_COMMAND with their code in the high word.
  inherited::Dispatch(Message);
  switch (Message.Msg) {
    case WM_COMMAND: {
      const Word code = HIWORD(DWORD(Message.WParam));
      if (code == EN_HSCROLL || code == EN_VSCROLL) UpdateScrollBars(true);
      return;
    }
    case WM_WINDOWPOSCHANGED:
    case WM_NCCALCSIZE:
    case CM_WININICHANGE: UpdateScrollBars(true); return;
    default: return;
  }
}

void TkxCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass.style &= ~UINT(CS_VREDRAW);
  // The same rule as for the inner window. Without an inner memo no text wraps to the width, so
  // the full redraw is dropped too.
  const TkxCustomInnerMemo* inner = InnerMemo();
  if (inner == nullptr || HasHorizontalBar(inner->ScrollBars()) || !inner->WordWrap())
    Params.WindowClass.style &= ~UINT(CS_HREDRAW);
}

void TkxCustomMemo::NotifyFontChanged() {
  inherited::NotifyFontChanged();
  UpdateScrollBars(true);
}

void TkxCustomMemo::Loaded() {
  inherited::Loaded();
  // Moving the list out frees it when this method ends. If no lines were read, the edit value
  // stays as it is.
  const std::unique_ptr<TStringList> lines = std::move(readLines_);
  if (lines == nullptr || lines->Count() == 0) return;
  // The lines joined by CR LF, as the memo's text holds them (no break after the last).
  std::string text = lines->Text();
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  AssignEditValue(Variant(text));
}

// --- TkxFilterMemoHelper ---

TClass TkxFilterMemoHelper::GetFilterEditorClass() const { return ClassOf<TkxMemo>(); }

// The same four operators are offered whatever the properties or the value type, as the arguments
// are not looked at.
TkxFilterOperators TkxFilterMemoHelper::GetSupportedFilterOperators(TkxCustomEditProperties*, TkxValueTypeClass,
                                                                    bool) const {
  return FilterOperatorBit(7) | FilterOperatorBit(8) | FilterOperatorBit(9) | FilterOperatorBit(10);
}

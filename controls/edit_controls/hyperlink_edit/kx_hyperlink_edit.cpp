/*
 * Completes, draws and opens the link that a text editor holds. Validation and opening both go
 * through AddPrefix, and the key and mouse handlers all end in StartLink, where OnStartClick
 * handlers replace the call to the shell. The look has two sources: with an editor,
 * TkxHyperLinkStyle reads the link colour from the active properties; without one, the view info's
 * DrawText builds the link font itself. The hand cursor is kept by the pair handShown_ and
 * savedCursor_, which entering, leaving and click preparation share.
 */
#include "controls/edit_controls/hyperlink_edit/kx_hyperlink_edit.h"

#include <memory>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/framework/kx_inner_edit.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/user/windows/window_styles.h"

PR_PUBLISH(TkxHyperLinkEditProperties) {
  using P = TkxHyperLinkEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoComplete", &P::AutoComplete, &P::SetAutoComplete).Stored(false);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(false);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true);
  p.Property("LinkColor", &P::LinkColor, &P::SetLinkColor).Default(clBlue);
  p.Property("LookupItems", &P::LookupItems, &P::SetLookupItems);
  p.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::SetLookupItemsSorted).Default(false);
  // Not stored here because DefineProperties writes the same name under its own condition.
  p.Property("Prefix", &P::Prefix, &P::SetPrefix).Stored(false);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  // 16397 is 16384 for Ctrl plus 13 for Enter. It has to equal the initial value of startKey_,
  // since a value equal to the default is left out of the stream.
  p.Property("StartKey", &P::StartKey, &P::SetStartKey).Default(16397);
  p.Property("SingleClick", &P::SingleClick, &P::SetSingleClick).Default(false);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("UsePrefix", &P::UsePrefix, &P::SetUsePrefix).Default(upAlways);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(false);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnStartClick", &P::OnStartClick);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxHyperLinkEdit) { PublishTextEditMembers(p); }

PR_IMPLEMENT_CLASS(TkxCustomHyperLinkEditProperties)
PR_IMPLEMENT_CLASS(TkxHyperLinkStyle)
PR_IMPLEMENT_CLASS(TkxHyperLinkEditViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomHyperLinkEdit)
PR_IMPLEMENT_CLASS(TkxFilterHyperLinkEditHelper)

namespace {
TkxEditorUnitClasses HyperLinkEditUnitClasses() {
  return {ClassOf<TkxHyperLinkEdit>(), ClassOf<TkxHyperLinkEditProperties>(), ClassOf<TkxFilterHyperLinkEditHelper>(),
          &sHyperLinkEditRegistryText};
}
}  // namespace

// Both steps build their list with the same function, so what is unregistered matches what was
// registered.
const Unit kxHyperLinkEditUnit = {"kxHyperLinkEdit", [] { RegisterEditorUnitClasses(HyperLinkEditUnitClasses()); },
                                  [] { UnregisterEditorUnitClasses(HyperLinkEditUnitClasses()); }};

// --- TkxCustomHyperLinkEditProperties ---

TkxCustomHyperLinkEditProperties::TkxCustomHyperLinkEditProperties(TPersistent* AOwner)
    : TkxCustomTextEditProperties(AOwner), prefix_(LoadResStringOrReplacement(&sHyperLinkEditDefaultPrefix)) {
  // Must agree with Default(false) in the published list, or an unwritten AutoSelect would come
  // back with another value.
  SetAutoSelect(false);
}

// Calls Changed only when the value differs. The prefix, start key and prefix mode are stored
// without it, as they are read at the moment of use.
void TkxCustomHyperLinkEditProperties::SetLinkColor(TColor Value) {
  if (StoreIfChanged(linkColor_, Value)) Changed();
}

void TkxCustomHyperLinkEditProperties::SetSingleClick(bool Value) {
  if (StoreIfChanged(singleClick_, Value)) Changed();
}

std::string TkxCustomHyperLinkEditProperties::AddPrefix(const std::string& AText) const {
  const std::string text = Trim(AText);
  if (prefix_.empty() || text.empty() || text.compare(0, prefix_.size(), prefix_) == 0) return text;
  // The text is already trimmed, so this can only remove blanks at the start of the prefix.
  return Trim(prefix_ + text);
}

void TkxCustomHyperLinkEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomHyperLinkEditProperties*>(Source);
  // A null source or one of another class lands here and is left to the base.
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // Ends the update on every way out, an exception included, so BeginUpdate is always matched.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  inherited::Assign(Source);
  SetLinkColor(source->LinkColor());
  SetPrefix(source->Prefix());
  SetSingleClick(source->SingleClick());
  SetStartKey(source->StartKey());
  SetUsePrefix(source->UsePrefix());
  OnStartClick = source->OnStartClick;
}

void TkxCustomHyperLinkEditProperties::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      "Prefix", [this](TReader* Reader) { SetPrefix(Reader->ReadString()); },
      [this](TWriter* Writer) { Writer->WriteString(prefix_); },
      prefix_ != LoadResStringOrReplacement(&sHyperLinkEditDefaultPrefix));
}

void TkxCustomHyperLinkEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                            TkxCustomEdit* AEdit) {
  // Runs before the inherited validation, which thus gets the completed text. A blank value stays
  // empty, as AddPrefix adds nothing to it.
  if (usePrefix_ == upAlways) DisplayValue = Variant(AddPrefix(VarToStr(DisplayValue)));
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

Word TkxCustomHyperLinkEditProperties::GetButtonsFeatureFlags() const {
  return Word(inherited::GetButtonsFeatureFlags() | (singleClick_ ? 1 : 0));
}

TkxContainerStyleClass TkxCustomHyperLinkEditProperties::GetStyleClass() const { return &TkxHyperLinkStyle::Create; }

TkxEditViewInfoClass TkxCustomHyperLinkEditProperties::GetViewInfoClass() const {
  return &TkxHyperLinkEditViewInfo::Create;
}

TClass TkxCustomHyperLinkEditProperties::GetEditClass() const { return ClassOf<TkxHyperLinkEdit>(); }

// --- TkxHyperLinkStyle ---

TColor TkxHyperLinkStyle::GetTextColor() const {
  // Direct access gives the style's own colour. Otherwise the colour comes from the active
  // properties, which is why PropertiesChanged has to mark the style as changed.
  if (DirectAccess()) return inherited::GetTextColor();
  auto* edit = dynamic_cast<TkxCustomHyperLinkEdit*>(GetOwnerContainer());
  return edit != nullptr ? edit->ActiveProperties()->LinkColor() : TColor(clBlue);
}

TFontStyles TkxHyperLinkStyle::GetTextStyle() const {
  TFontStyles styles = inherited::GetTextStyle();
  styles.Include(fsUnderline);
  return styles;
}

// --- TkxHyperLinkEditViewInfo ---

void TkxHyperLinkEditViewInfo::DrawText(TkxCanvas& Canvas) {
  // With an editor the style already supplies colour and underline; without a font there is
  // nothing to derive the link font from.
  if (Edit != nullptr || Font == nullptr) return inherited::DrawText(Canvas);
  // A local copy, so the underline never reaches the font object that the host handed in.
  TFont link;
  link.Assign(Font);
  TFontStyles styles = link.Style();
  styles.Include(fsUnderline);
  link.SetStyle(styles);
  const TColor text = TextColor;
  TFont* const own = Font;
  if (!Selected) TextColor = LinkColor;
  Font = &link;
  // Declared after link, so it runs before link is destroyed and Font is never left pointing at a
  // dead object, even when drawing throws.
  const ScopeExit restore([&] {
    Font = own;
    TextColor = text;
  });
  inherited::DrawText(Canvas);
}

// --- TkxCustomHyperLinkEdit ---

TkxCustomHyperLinkEdit::TkxCustomHyperLinkEdit(TComponent* AOwner, bool AIsInplace,
                                               TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomTextEdit(AOwner, AIsInplace, APropertiesClass) {}

void TkxCustomHyperLinkEdit::StartLink() {
  TkxCustomHyperLinkEditProperties* own = static_cast<TkxCustomHyperLinkEditProperties*>(Properties());
  auto* item = dynamic_cast<TkxCustomHyperLinkEditProperties*>(RepositoryProperties());
  bool handled = false;
  // Both handlers run when both are set, the editor's own first; a single one is enough to keep
  // the shell out.
  for (TkxCustomHyperLinkEditProperties* source : {own, item}) {
    if (source == nullptr || !source->OnStartClick) continue;
    source->OnStartClick(this);
    handled = true;
  }
  if (handled) return;
  TkxCustomHyperLinkEditProperties* properties = ActiveProperties();
  std::string text = Trim(ReadDisplayText());
  // Needed with upAlways too, since the displayed text may not have been validated yet.
  if (properties->UsePrefix() != upNever) text = properties->AddPrefix(text);
  if (text.empty()) return;
  // Without a window handle the shell gets a null owner window.
  ShellExecuteA(HandleAllocated() ? Handle() : nullptr, "OPEN", text.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void TkxCustomHyperLinkEdit::KeyDown(Word& Key, TShiftState Shift) {
  const TShortCut key = ShortCut(Key, Shift);
  // A StartKey of 0 means no start key; without the test, a key that yields no shortcut code would
  // match it.
  if (key != 0 && key == ActiveProperties()->StartKey()) {
    StartLink();
    // Marks the key as used; the base class does not see it either.
    Key = 0;
    return;
  }
  TkxCustomTextEdit::KeyDown(Key, Shift);
}

void TkxCustomHyperLinkEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TkxCustomTextEdit::MouseDown(Button, Shift, X, Y);
  const TPoint p{X, Y};
  // SingleClick is excluded because MouseUp then opens the link, and a double click would
  // otherwise open it by both routes.
  if (Button == mbLeft && Shift.Contains(ssDouble) && !ActiveProperties()->SingleClick() &&
      PtInRect(&GetViewInfo()->ClientRect, p))
    StartLink();
}

void TkxCustomHyperLinkEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TkxCustomTextEdit::MouseUp(Button, Shift, X, Y);
  const TPoint p{X, Y};
  // Requiring an empty selection lets the user drag over text: marking 5 characters gives a
  // SelLength of 5 and opens nothing.
  if (Button == mbLeft && ActiveProperties()->SingleClick() && SelLength() == 0 &&
      PtInRect(&GetViewInfo()->ClientRect, p))
    StartLink();
}

void TkxCustomHyperLinkEdit::ShowHandCursor() {
  // A cursor other than crDefault is respected. Once the hand is shown, a second call must not
  // save the hand as the cursor to restore.
  if (!ActiveProperties()->SingleClick() || Cursor() != crDefault || handShown_) return;
  savedCursor_ = Cursor();
  handShown_ = true;
  // The inner edit is a control with its own cursor, so both have to be set, and both restored on
  // leaving.
  if (InnerEdit() != nullptr) InnerEdit()->GetInnerControlOwnControl()->SetCursor(crKxHandPoint);
  SetCursor(crKxHandPoint);
}

void TkxCustomHyperLinkEdit::DoMouseEnter(TControl* AControl) {
  TkxCustomTextEdit::DoMouseEnter(AControl);
  ShowHandCursor();
}

void TkxCustomHyperLinkEdit::DoMouseLeave(TControl* AControl) {
  TkxCustomTextEdit::DoMouseLeave(AControl);
  // Tests the flag and not SingleClick, so the cursor is restored even if SingleClick was switched
  // off while the hand was showing.
  if (!handShown_) return;
  handShown_ = false;
  if (InnerEdit() != nullptr) InnerEdit()->GetInnerControlOwnControl()->SetCursor(savedCursor_);
  SetCursor(savedCursor_);
}

void TkxCustomHyperLinkEdit::PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) {
  // Shows the hand without waiting for DoMouseEnter; a later enter finds handShown_ set and does
  // nothing more.
  ShowHandCursor();
  TkxCustomTextEdit::PrepareForClick(EditData);
}

void TkxCustomHyperLinkEdit::SelectAllText() {
  // Selecting everything in place would leave a selection, and MouseUp would then refuse to open
  // the link.
  if (IsInPlaceMode() && ActiveProperties()->SingleClick()) return;
  TkxCustomTextEdit::SelectAllText();
}

void TkxCustomHyperLinkEdit::PropertiesChanged(TObject* Sender) {
  TkxCustomTextEdit::PropertiesChanged(Sender);
  // The style takes LinkColor from the properties, so its look can change although none of its own
  // values did.
  GetStyle()->MarkChanged();
}

// --- TkxFilterHyperLinkEditHelper ---

TClass TkxFilterHyperLinkEditHelper::GetFilterEditorClass() const { return ClassOf<TkxHyperLinkEdit>(); }

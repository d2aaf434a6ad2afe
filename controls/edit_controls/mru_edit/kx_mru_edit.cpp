/*
 * Keeps a text editor's drop-down list in most recently used order. The properties object holds
 * the list, its size limit and the buttons, and the editor feeds it through AddMRUItem. Text
 * enters the list when Enter is pressed, when a lookup selection is made, and just before the
 * display value or editing text is replaced. A new entry goes to the front and the list is then
 * trimmed from the end. Event handlers may destroy the editor, so methods that run them hold an
 * object link and test it before touching members again.
 */
#include "controls/edit_controls/mru_edit/kx_mru_edit.h"

#include "controls/edit_controls/combo_box/kx_combo_box_publishing.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit_publishing.h"
#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxCustomMRUEditProperties)
PR_IMPLEMENT_CLASS(TkxCustomMRUEdit)

PR_PUBLISH(TkxMRUEditProperties) {
  using P = TkxMRUEditProperties;
  PublishDropDownTextHead(p);
  p.Property("ClickKey", &P::ClickKey, &P::SetClickKey).Default(16397);
  PublishComboBoxDropDownSettings(p);
  p.Property("ItemHeight", &P::ItemHeight, &P::SetItemHeight).Default(0);
  // The recent entries are kept in this ordinary lookup list, so they are published along with the
  // properties.
  p.Property("LookupItems", &P::LookupItems, &P::SetLookupItems);
  p.Property("MaskKind", &P::MaskKind, &P::SetMaskKind).Default(emkStandard);
  p.Property("EditMask", &P::EditMask, &P::SetEditMask);
  p.Property("MaxItemCount", &P::MaxItemCount, &P::SetMaxItemCount).Default(0);
  PublishComboBoxPopupSettings(p);
  p.Property("ShowEllipsis", &P::ShowEllipsis, &P::SetShowEllipsis).Default(true);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnButtonClick", &P::OnButtonClick);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnDeleteLookupItem", &P::OnDeleteLookupItem);
  PublishComboBoxEvents(p);
}

PR_PUBLISH(TkxMRUEdit) { PublishTextEditMembers(p); }

namespace {

inline constexpr TResStringRec sMRUEditRegistryText = {
    65162,
    "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within a dropdown window"};

// Registering and unregistering both take their classes from here, so the two cannot drift apart.
TkxEditorUnitClasses MRUEditUnitClasses() {
  return {ClassOf<TkxMRUEdit>(), ClassOf<TkxMRUEditProperties>(), ClassOf<TkxFilterTextEditHelper>(),
          &sMRUEditRegistryText};
}

}  // namespace

const Unit kxMRUEditUnit = {"kxMRUEdit", [] { RegisterEditorUnitClasses(MRUEditUnitClasses()); },
                            [] { UnregisterEditorUnitClasses(MRUEditUnitClasses()); }};

// --- TkxCustomMRUEditProperties ---

TkxCustomMRUEditProperties::TkxCustomMRUEditProperties(TPersistent* AOwner) : TkxCustomComboBoxProperties(AOwner) {
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(false); });
  TkxEditButton* ellipsis = Buttons()->Add();
  SetArrowButtonIndex(1);
  ellipsis->SetKind(bkEllipsis);
  ellipsis->SetDefault(true);
  SetDropDownListStyle(lsEditList);
  SetExactLookup(true);
}

void TkxCustomMRUEditProperties::Assign(TPersistent* Source) {
  // A source of another type has no limit or ellipsis setting to copy, so it is left to the base
  // alone.
  auto* source = dynamic_cast<TkxCustomMRUEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  SetMaxItemCount(source->maxItemCount_);
  SetShowEllipsis(source->showEllipsis_);
  OnButtonClick = source->OnButtonClick;
  OnDeleteLookupItem = source->OnDeleteLookupItem;
}

TClass TkxCustomMRUEditProperties::GetEditClass() const { return ClassOf<TkxMRUEdit>(); }

void TkxCustomMRUEditProperties::Changed() {
  const Integer glyphButton = showEllipsis_ ? 1 : 0;
  // SetKind below may report a change and lead back here; the flag makes a nested call skip the
  // kind selection. The count check covers a collection that lacks the button.
  if (!updatingKinds_ && glyphButton < Buttons()->Count()) {
    updatingKinds_ = true;
    const ScopeExit release([this] { updatingKinds_ = false; });
    TkxEditButton* button = Buttons()->Items(glyphButton);
    // A bitmap that cannot be painted counts as no glyph, so the button falls back to its ellipsis
    // or down arrow.
    const bool glyph = button->HasGlyph() && IsBitmapPaintable(button->Glyph());
    button->SetKind(glyph ? bkGlyph : showEllipsis_ ? bkEllipsis : bkDown);
  }
  inherited::Changed();
}

void TkxCustomMRUEditProperties::SetMaxItemCount(Integer Value) {
  // Zero means no limit, and negative values are stored as zero.
  if (Value < 0) Value = 0;
  if (Value == maxItemCount_) return;
  maxItemCount_ = Value;
  TrimMRUItems();
  Changed();
}

void TkxCustomMRUEditProperties::SetShowEllipsis(bool Value) {
  // Button 1 is accessed below, so with fewer than two buttons the request is ignored and the
  // setting keeps its old value.
  if (Value == showEllipsis_ || Buttons()->Count() < 2) return;
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  // Set before the buttons are touched, because Changed reads it to choose which button gets its
  // kind.
  showEllipsis_ = Value;
  Buttons()->Items(1)->SetVisible(Value);
  SetArrowButtonIndex(Value ? 1 : 0);
  Changed();
}

void TkxCustomMRUEditProperties::TrimMRUItems() {
  if (maxItemCount_ <= 0) return;
  TStringList* items = LookupItems();
  while (items->Count() > maxItemCount_) {
    // The handler runs before the deletion, so the index it receives still refers to the entry.
    // With a limit of 3 and 5 entries it gets 4, then 3.
    OnDeleteLookupItem(this, items->Count() - 1);
    items->Delete(items->Count() - 1);
  }
}

// --- TkxCustomMRUEdit ---

void TkxCustomMRUEdit::AddMRUItem(const std::string& AText) {
  if (AText.empty()) return;
  TkxCustomMRUEditProperties* properties = ActiveProperties();
  TStringList* items = properties->LookupItems();
  const Integer index = items->IndexOf(AText);
  if (index == 0) return;
  // A known text is only moved, with no event and no trimming: adding B to A, B, C gives B, A, C.
  if (index > 0) {
    items->Move(index, 0);
  } else {
    const TkxScopedObjectLink self(this);
    // The event comes before the insertion. With a limit of 3, adding D to A, B, C gives D, A, B,
    // C, and trimming then drops C.
    DoOnNewLookupDisplayText(AText);
    if (!self.Alive()) return;
    items->Insert(0, AText);
    properties->TrimMRUItems();
  }
  // The current item follows its text to its new place.
  if (TkxComboBoxLookupData* lookup = ComboLookupData()) lookup->SetCurrentIndex(lookup->FindItem(Text()));
}

void TkxCustomMRUEdit::ButtonClicked(Integer AButtonIndex) {
  // AButtonIndex selects an entry of the view info; that entry's own ButtonIndex is what
  // identifies the button in the properties.
  if (GetViewInfo()->Button(AButtonIndex).ButtonIndex != 1) return;
  const TkxScopedObjectLink self(this);
  Properties()->OnButtonClick(this);
  // The editor's own properties are notified first, then those of the repository, if there are any
  // and the editor still exists.
  if (self.Alive() && RepositoryProperties() != nullptr)
    static_cast<TkxCustomMRUEditProperties*>(RepositoryProperties())->OnButtonClick(this);
}

void TkxCustomMRUEdit::HandleLookupSelection(TObject* Sender) {
  const TkxScopedObjectLink self(this);
  inherited::HandleLookupSelection(Sender);
  // A selection made during a double click leaves the order alone, as does one for which editing
  // is refused.
  if (self.Alive() && !cycling_ && RequestEditing()) AddMRUItem(Text());
}

void TkxCustomMRUEdit::DblClick() {
  const TkxScopedObjectLink self(this);
  cycling_ = true;
  const ScopeExit done([&] {
    // The flag is a member, so it must not be written once the double click has destroyed the
    // editor.
    if (self.Alive()) cycling_ = false;
  });
  inherited::DblClick();
}

void TkxCustomMRUEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_RETURN && !Shift.Contains(ssAlt)) {
    IkxTextEditLookupData* lookup = GetLookupDataInterface();
    auto* list = lookup != nullptr ? dynamic_cast<TkxCustomEditListBox*>(lookup->GetList()) : nullptr;
    // Enter adds the typed text unless an open popup has an item selected; in that case the key
    // goes straight to the base.
    if (!IsPopupVisible() || list == nullptr || list->ItemIndex() == -1) {
      const TkxScopedObjectLink self(this);
      AddMRUItem(Text());
      if (!self.Alive()) {
        // The key is consumed because no editor is left to handle it.
        Key = 0;
        return;
      }
    }
  }
  inherited::DoEditKeyDown(Key, Shift);
}

void TkxCustomMRUEdit::InternalSetDisplayValue(const Variant& Value) {
  const TkxScopedObjectLink self(this);
  // Text() still returns the outgoing text here, so it must be recorded before the base replaces
  // it.
  AddMRUItem(Text());
  if (self.Alive()) inherited::InternalSetDisplayValue(Value);
}

bool TkxCustomMRUEdit::InternalSetEditingText(const std::string& AText) {
  const TkxScopedObjectLink self(this);
  AddMRUItem(Text());
  // False is also the result when adding the old text destroyed the editor; the new text is then
  // not set.
  return self.Alive() && inherited::InternalSetEditingText(AText);
}

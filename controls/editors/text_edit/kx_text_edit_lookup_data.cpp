/*
 * Tracks two positions in the editor's lookup items: currentKey_, the selected item, and
 * itemIndex_, the highlighted one, with -1 for none in both. Typed text goes through LocateText to
 * SetCurrentIndex, which moves both; with a visible list, Go normally moves just the highlight,
 * and SelectItem later turns it into the key. SetCurrentKey fires OnSelectItem so that the editor
 * can take over the item's text. The list box is optional and belongs to the popup, so it is
 * reached through a watcher that forgets it when it is freed.
 */
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"

#include <algorithm>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_edit_list_box.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/foundation/container/kx_container_style.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"

PR_IMPLEMENT_CLASS(TkxCustomTextEditLookupData)

namespace {

bool SameTextIgnoringCase(const std::string& A, const std::string& B) { return AnsiUpperCase(A) == AnsiUpperCase(B); }

// Item index of a key variant; -2 (no item, not "none") for a key that has no integer value or
// one beyond the 32-bit range (which would otherwise wrap to a small index).
Integer KeyIndex(const Variant& Key) {
  Int64 index = -2;
  try {
    index = Key.AsInt64();
  } catch (const Exception&) {
    // SetCurrentIndex ignores -2, so an unreadable key leaves the current item alone, whereas -1
    // would clear it.
    return -2;
  }
  // For example 4294967297 would become 1 in the cast and select the second item; here it gives
  // -2.
  return index < -2 || index > Int64(0x7FFFFFFF) ? -2 : Integer(index);
}

}  // namespace

// Holds the list through a free notification: the popup that owns the list frees it with itself,
// and a lookup outliving the popup must not reach it afterwards.
class TkxCustomTextEditLookupData::TListWatch : public TComponent {
 public:
  TListWatch() : TComponent(nullptr) {}
  // Withdraws the registration, so that a list that lives longer does not notify a destroyed
  // watcher.
  ~TListWatch() override { SetList(nullptr); }
  TkxCustomEditListBox* List() const { return list_; }
  void SetList(TkxCustomEditListBox* Value) {
    // The old list is released before the pointer is overwritten, as the watcher is registered
    // with at most one list at a time.
    if (list_ != nullptr) list_->RemoveFreeNotification(this);
    list_ = Value;
    if (list_ != nullptr) list_->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Other components can be reported here too, hence the comparison. The list is already going
    // away, so the pointer is just cleared.
    if (Operation == opRemove && AComponent == list_) list_ = nullptr;
  }

 private:
  TkxCustomEditListBox* list_ = nullptr;
};

TkxCustomTextEditLookupData::TkxCustomTextEditLookupData(TPersistent* AOwner)
    : TkxInterfacedPersistent(AOwner), listWatch_(std::make_unique<TListWatch>()) {}

// Defined here because TListWatch is incomplete in the header, where unique_ptr could not delete
// it.
TkxCustomTextEditLookupData::~TkxCustomTextEditLookupData() = default;

TkxCustomEditListBox* TkxCustomTextEditLookupData::List() const { return listWatch_->List(); }

TWinControl* TkxCustomTextEditLookupData::GetList() { return List(); }

bool TkxCustomTextEditLookupData::IsListVisible() const { return List() != nullptr && List()->IsVisible(); }

// --- Owner ---

TkxCustomEdit* TkxCustomTextEditLookupData::GetEdit() const { return dynamic_cast<TkxCustomEdit*>(GetOwner()); }

TkxCustomTextEditProperties* TkxCustomTextEditLookupData::GetActiveProperties() const {
  TkxCustomEdit* edit = GetEdit();
  return edit != nullptr ? dynamic_cast<TkxCustomTextEditProperties*>(edit->GetActiveProperties()) : nullptr;
}

bool TkxCustomTextEditLookupData::IsOwnerRequestingEditing() const {
  TkxCustomEdit* edit = GetEdit();
  return edit != nullptr && edit->IsRequestingEditing();
}

bool TkxCustomTextEditLookupData::OwnerAgreesToEdit() const {
  TkxCustomEdit* edit = GetEdit();
  return edit != nullptr && edit->RequestEditing();
}

std::string TkxCustomTextEditLookupData::OwnerText() const {
  TkxCustomEdit* edit = GetEdit();
  return edit != nullptr ? edit->Text() : std::string();
}

// --- Items ---

void TkxCustomTextEditLookupData::GetItem(Integer AIndex, std::string& Text) {
  // Neither the properties nor the index is checked. Callers compare the index with GetItemCount
  // first, which is 0 without properties.
  Text = GetActiveProperties()->LookupItems()->Strings(AIndex);
}

Integer TkxCustomTextEditLookupData::GetItemCount() {
  TkxCustomTextEditProperties* properties = GetActiveProperties();
  return properties != nullptr ? properties->LookupItems()->Count() : 0;
}

Integer TkxCustomTextEditLookupData::FindItem(const std::string& AText) {
  std::string item;
  for (Integer i = 0; i < GetItemCount(); ++i) {
    GetItem(i, item);
    if (SameTextIgnoringCase(item, AText)) return i;
  }
  return -1;
}

void TkxCustomTextEditLookupData::SetCurrentIndex(Integer AIndex) {
  // Also drops the -2 that KeyIndex gives for unusable keys.
  if (AIndex < -1 || AIndex >= GetItemCount()) return;
  currentKey_ = AIndex;
  SetListItemIndex(AIndex);
}

void TkxCustomTextEditLookupData::SetListItemIndex(Integer AIndex) {
  // Repeating the same index does nothing, except for -1, which must still reach the list to
  // scroll it back.
  if (AIndex < -1 || AIndex >= GetItemCount() || (AIndex == itemIndex_ && AIndex != -1)) return;
  if (TkxCustomEditListBox* list = List(); list != nullptr && GetItemCount() > 0) {
    // Through item 0 first, so that -1 scrolls the list back to its start.
    if (AIndex == -1) list->SetItemIndex(0);
    list->SetItemIndex(AIndex);
  }
  itemIndex_ = AIndex;
}

// --- List ---

void TkxCustomTextEditLookupData::SyncItemIndexFromList() {
  // Takes the list's own selection as the highlight and leaves currentKey_ as it is: the item is
  // not selected until SelectItem runs.
  if (List() != nullptr) itemIndex_ = List()->ItemIndex();
}

void TkxCustomTextEditLookupData::UpdateListItemCount() {
  if (List() != nullptr) List()->SetItemCount(GetItemCount());
}

void TkxCustomTextEditLookupData::CreateListBox(TWinControl* AParent) {
  if (List() == nullptr) {
    const TkxEditListBoxClass listClass = GetListBoxClass();
    if (listClass == nullptr) return;
    // The parent becomes the owner, so the popup frees the list and the watcher drops the pointer.
    // A later call with no list makes a new one.
    listWatch_->SetList(listClass(AParent));
  }
  TkxCustomEditListBox* list = List();
  if (TkxCustomEdit* edit = GetEdit(); edit != nullptr) {
    TkxContainerStyle* style = edit->GetCurrentStyle();
    list->SetColor(style->Color());
    list->Font()->Assign(style->GetEffectiveFont());
    list->Canvas()->Font()->Assign(list->Font());
  }
  list->SetParent(AParent);
  list->OnItemSelected = [this](TObject*) { SyncItemIndexFromList(); };
  // The count comes before the index, so that the highlight refers to an item the list already
  // has.
  UpdateListItemCount();
  list->SetItemIndex(itemIndex_);
  list->ListInitialized();
  // Comes last because it may move the highlight just set to the item that matches the editor's
  // text.
  SyncFromText();
}

void TkxCustomTextEditLookupData::SetVisualAreaBounds(const TRect& Bounds) {
  if (List() != nullptr) List()->SetBoundsRect(Bounds);
}

// In the list's client rectangle: the list's bounds are in its parent's coordinates, and testing
// the mapped point against them would answer wrongly along the edges of a list not at the
// parent's origin.
bool TkxCustomTextEditLookupData::IsMouseOverList(const TPoint& ScreenPoint) {
  TkxCustomEditListBox* list = List();
  if (list == nullptr) return false;
  const TPoint point = list->ScreenToClient(ScreenPoint);
  const TRect client{0, 0, list->Width(), list->Height()};
  // PtInRect leaves out the right and bottom edges: in a list 100 wide, x from 0 to 99 hits.
  return PtInRect(&client, point) != FALSE;
}

void TkxCustomTextEditLookupData::DoSelectItem() {
  if (OnSelectItem) OnSelectItem(this);
}

// --- Search ---

bool TkxCustomTextEditLookupData::LocateText(std::string& AText, std::string& ATail, bool AFromCurrent, bool AExact) {
  const Integer count = GetItemCount();
  // Whole-item search. A miss here clears the current key in every editing style and leaves AText
  // and ATail as they were.
  if (count > 0 && AExact && GetActiveProperties()->ExactLookup()) {
    const Integer index = FindItem(AText);
    if (index != -1) ATail.clear();
    SetCurrentIndex(index);
    return index != -1;
  }
  const std::size_t length = AText.size();
  std::string item;
  // Starts after the highlight or at item 0 and does not wrap: with itemIndex_ 2, the search
  // begins at 3. An empty text matches nothing.
  for (Integer i = (AFromCurrent ? itemIndex_ : -1) + 1; count > 0 && length > 0 && i < count; ++i) {
    GetItem(i, item);
    // With items "Apple" and "Apricot", "apr" fails against "App" and matches "Apr": AText becomes
    // "Apr" and ATail "icot". An item shorter than the typed text yields a shorter prefix and
    // cannot match.
    const std::string prefix = item.substr(0, length);
    if (!SameTextIgnoringCase(prefix, AText)) continue;
    AText = prefix;
    ATail = item.substr(prefix.size());
    SetCurrentIndex(i);
    return true;
  }
  TkxCustomTextEditProperties* properties = GetActiveProperties();
  const TkxTextEntryStyle style = properties != nullptr ? properties->GetEditingStyle() : tesFreeText;
  // In the list styles a mistyped prefix keeps the current item, so further typing does not lose
  // it.
  const bool resets = style == tesListAssisted ? AExact || AText.empty() : style == tesListOnly ? AExact : true;
  if (resets) SetCurrentIndex(-1);
  return false;
}

void TkxCustomTextEditLookupData::SyncFromText() {
  // While the editor is asking for permission to edit, the position must stay put.
  if (IsOwnerRequestingEditing()) return;
  std::string text = OwnerText();
  // An index of -1 passes and yields an empty text, so an empty editor without a highlight is
  // already in step. An index left beyond a shortened list skips the comparison and is searched
  // anew.
  if (itemIndex_ < GetItemCount()) {
    std::string shown;
    GetDisplayText(Variant(itemIndex_), shown);
    if (SameTextIgnoringCase(shown, text)) return;
  }
  std::string tail;
  LocateText(text, tail, false, true);
}

// --- Interface ---

void TkxCustomTextEditLookupData::SyncListToCurrentKey() {
  if (!IsOwnerRequestingEditing()) SetListItemIndex(currentKey_);
}

void TkxCustomTextEditLookupData::GetDisplayText(const Variant& Key, std::string& Text) {
  const Integer index = KeyIndex(Key);
  if (index >= 0 && index < GetItemCount()) GetItem(index, Text);
  else Text.clear();
}

void TkxCustomTextEditLookupData::Go(TkxLookupGoDirection ADirection, bool ACircular) {
  const Integer count = GetItemCount();
  if (count == 0) return;
  // Moves from the highlight, or from the current key when nothing is highlighted.
  const Integer i = itemIndex_ != -1 ? itemIndex_ : currentKey_;
  const Integer last = count - 1;
  const Integer rows = GetActiveProperties()->GetDropDownRowCount();
  Integer target = i;
  switch (ADirection) {
    case lgFirst: target = 0; break;
    case lgLast: target = last; break;
    case lgNext: target = i != last ? i + 1 : ACircular ? 0 : i; break;
    // From item 0 or from no item, a circular move goes to the last item; otherwise the position
    // stays as it is.
    case lgPrevious: target = i - 1 >= 0 ? i - 1 : ACircular ? last : i; break;
    case lgPageUp:
      // A page overlaps by one row: with 8 rows, item 12 goes to 5. Near the top it stops at 0,
      // and only a circular move from 0 reaches the last item.
      if (i == -1) target = ACircular ? last : -1;
      else target = i == 0 && ACircular ? last : std::max(i - rows + 1, 0);
      break;
    case lgPageDown:
      // With 8 rows and 10 items, no item goes to 7 and item 5 would go to 12, which is cut to 9.
      // From 9 a circular move returns to 0.
      target = i == -1 ? rows - 1 : i + rows - 1;
      if (target >= count) target = ACircular && i == last ? 0 : last;
      break;
  }
  // Without a visible list the item is selected at once and the editor's text follows; an open
  // list only moves its highlight, the text changing when the user confirms, unless the
  // properties ask the text to follow and the editor agrees to edit.
  if (!IsListVisible() || (GetActiveProperties()->UpdateTextOnListNavigation() && OwnerAgreesToEdit()))
    SetCurrentKey(Variant(target));
  else
    SetListItemIndex(target);
}

void TkxCustomTextEditLookupData::SelectItem() {
  if (itemIndex_ == -1) return;
  // The editor is asked only when the key would change; if it refuses, the highlight stays and
  // nothing is selected.
  if (itemIndex_ != currentKey_ && !OwnerAgreesToEdit()) return;
  const Integer before = currentKey_;
  SetCurrentKey(Variant(itemIndex_));
  // A changed key was announced by SetCurrentKey. Confirming the item that is already current is
  // announced here, so the user's choice still reaches the editor.
  if (currentKey_ == before) DoSelectItem();
}

void TkxCustomTextEditLookupData::SetCurrentKey(const Variant& Key) {
  const Integer before = currentKey_;
  const Integer index = KeyIndex(Key);
  SetCurrentIndex(index);
  auto* owner = dynamic_cast<IkxLookupOwner*>(GetOwner());
  if (owner != nullptr) owner->SetIncrementalSearchTyping(true);
  // Clears the typing flag on every way out, also when the OnSelectItem handler throws; otherwise
  // the editor would stop following its own text.
  const ScopeExit endTyping([&] {
    if (owner != nullptr) owner->SetIncrementalSearchTyping(false);
  });
  // Compares the stored key, not the requested one, because an index out of range was ignored.
  if (currentKey_ != before) {
    DoSelectItem();
  } else if (index >= 0 && index < GetItemCount()) {
    std::string item;
    GetItem(index, item);
    // The key is unchanged but the text may have been edited since. The comparison respects case,
    // so "apple" over the item "Apple" is announced and can be replaced.
    if (OwnerText() != item) DoSelectItem();
  }
}

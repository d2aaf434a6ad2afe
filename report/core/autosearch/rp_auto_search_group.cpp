/*
 * Keeps a list of criteria in which some entries are owned and others only listed. Entries join
 * through AddChild or InsertChild and leave through RemoveChild, and these overrides make and drop
 * the notification link along with the list entry. That link brings the freeing of a listed
 * criterion to Notify, which takes it out. AssignGroup and the destructor empty the list through
 * ReleaseFields, which tells the two kinds of entry apart by their Parent.
 */
#include "report/core/autosearch/rp_auto_search_group.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/utilities/rp_property_utils.h"

PR_PUBLISH(TrpAutoSearchGroup) {
  p.Property("Description", &TrpAutoSearchGroup::Description, &TrpAutoSearchGroup::SetDescription);
  p.Property("TabOrder", &TrpAutoSearchGroup::TabOrder, &TrpAutoSearchGroup::SetTabOrder).NoDefault();
}

TrpAutoSearchGroup::~TrpAutoSearchGroup() {
  Destroying();
  // This must come before ReleaseFields, because the data view is found through the first
  // criterion and an empty group has none.
  if (TComponent* view = GetDataView()) SetOrdPropByName(view, "AutoSearchTabOrder", tabOrder_);
  ReleaseFields();
}

void TrpAutoSearchGroup::AddChild(TrpRelative* Child) {
  TrpRelative::AddChild(Child);
  AddNotify(Child);
}

void TrpAutoSearchGroup::InsertChild(Integer Index, TrpRelative* Child) {
  TrpRelative::InsertChild(Index, Child);
  AddNotify(Child);
}

void TrpAutoSearchGroup::RemoveChild(TrpRelative* Child) {
  TrpRelative::RemoveChild(Child);
  RemoveNotify(Child);
}

void TrpAutoSearchGroup::AddField(TrpAutoSearchField* Field) {
  if (Field == nullptr || IndexOfChild(Field) >= 0) return;
  AddChild(Field);
}

void TrpAutoSearchGroup::AssignGroup(const TrpAutoSearchGroup* Source) {
  if (Source == this) return;
  description_ = Source->description_;
  tabOrder_ = Source->tabOrder_;
  // Released, not freed: criteria listed from a report stay the report's.
  ReleaseFields();
  for (Integer i = 0; i < Source->FieldCount(); ++i) {
    auto copy = std::make_unique<TrpAutoSearchField>(nullptr);
    copy->Assign(Source->GetField(i));
    // Until the copy has its parent the smart pointer frees it if Assign raises; afterwards the
    // group owns it, so the pointer lets go.
    copy->SetParent(this);
    copy.release();
  }
}

void TrpAutoSearchGroup::ReleaseFields() {
  for (Integer i = ChildCount() - 1; i >= 0; --i) {
    // Freeing one criterion may take more than one entry out of the list, so the index is checked
    // again before it is used.
    if (i >= ChildCount()) continue;
    TrpRelative* field = Children(i);
    // An owned criterion leaves the list as it is freed (it drops its parent first).
    if (field->Parent() == this) FreeObject(field);
    else RemoveChild(field);
  }
}

void TrpAutoSearchGroup::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TrpAutoSearchGroup*>(Source)) {
    AssignGroup(source);
    return;
  }
  TrpRelative::Assign(Source);
}

void TrpAutoSearchGroup::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpRelative::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || ComponentState().Contains(csDestroying)) return;
  // A listed criterion of someone else is being freed: it is in its last stage of destruction, so
  // it is only compared, never called.
  for (Integer i = 0; i < ChildCount(); ++i) {
    if (static_cast<TrpCommunicator*>(Children(i)) == Sender) {
      // The inherited removal is called on purpose: this class's own RemoveChild would also call
      // RemoveNotify with the dying criterion. AddField lists a criterion once, so the search can
      // stop here.
      TrpRelative::RemoveChild(Children(i));
      return;
    }
  }
}

TrpAutoSearchField* TrpAutoSearchGroup::GetField(Integer Index) const {
  return dynamic_cast<TrpAutoSearchField*>(Children(Index));
}

TComponent* TrpAutoSearchGroup::GetDataView() const {
  const TrpAutoSearchField* first = ChildCount() > 0 ? GetField(0) : nullptr;
  return first != nullptr ? first->DataView() : nullptr;
}

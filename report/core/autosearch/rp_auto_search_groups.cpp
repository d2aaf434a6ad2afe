/*
 * Files criteria into groups keyed by the description of their data view, and copies whole sets of
 * groups. BuildGroups and AssignGroups both start from an empty list; the first lists the caller's
 * criteria as they are, while the second makes copies that the new groups own. AddField reads the
 * key and tab position from the data view and lets GetGroupForDescription find or make the group.
 * The unit's start and end routines register and unregister the classes involved.
 */
#include "report/core/autosearch/rp_auto_search_groups.h"

#include <memory>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_field_rtti.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/utilities/rp_property_utils.h"

PR_IMPLEMENT_CLASS(TrpAutoSearchGroups)

void TrpAutoSearchGroups::BuildGroups(const std::vector<TrpAutoSearchField*>& Fields) {
  // The old groups go first, and each writes its tab order to its data view as it is freed.
  // AddField then reads it back, so a TabOrder changed from 0 to 3 in an old group survives the
  // rebuild.
  FreeGroups();
  for (TrpAutoSearchField* field : Fields) AddField(field);
}

void TrpAutoSearchGroups::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TrpAutoSearchGroups*>(Source)) {
    AssignGroups(source);
    return;
  }
  TrpRelative::Assign(Source);
}

void TrpAutoSearchGroups::AssignGroups(const TrpAutoSearchGroups* Source) {
  // Assigning the object to itself must stop here, since FreeGroups would empty the source before
  // it is copied.
  if (Source == this) return;
  FreeGroups();
  for (Integer i = 0; i < Source->GroupCount(); ++i) {
    auto group = std::make_unique<TrpAutoSearchGroup>(nullptr);
    group->Assign(Source->GetGroup(i));
    // The parent frees the group from here on; before this the smart pointer does, should the
    // copying raise an error.
    group->SetParent(this);
    group.release();
  }
}

void TrpAutoSearchGroups::AddField(TrpAutoSearchField* Field) {
  if (Field == nullptr) return;
  std::string description;
  Integer tabOrder = 0;
  // Without a data view the key stays empty and the tab order 0.
  if (TComponent* view = Field->DataView()) {
    description = GetStrPropByName(view, "Description");
    tabOrder = static_cast<Integer>(GetOrdPropByName(view, "AutoSearchTabOrder"));
  }
  TrpAutoSearchGroup* group = GetGroupForDescription(description);
  group->SetTabOrder(tabOrder);
  group->AddField(Field);
}

TrpAutoSearchGroup* TrpAutoSearchGroups::GetGroupForDescription(const std::string& Description) {
  if (const Integer index = IndexOfDescription(Description); index >= 0) return GetGroup(index);
  auto* group = new TrpAutoSearchGroup(this);
  group->SetParent(this);
  group->SetDescription(Description);
  return group;
}

Integer TrpAutoSearchGroups::IndexOfDescription(const std::string& Text) const {
  for (Integer i = 0; i < GroupCount(); ++i) {
    const TrpAutoSearchGroup* group = GetGroup(i);
    // A child that is not a group comes back from GetGroup as nil and is passed over, but it still
    // counts in the index.
    if (group != nullptr && group->Description() == Text) return i;
  }
  return -1;
}

void TrpAutoSearchGroups::FreeGroups() { FreeChildren(); }

void TrpAutoSearchGroups::GetFields(std::vector<TrpAutoSearchField*>& Fields) const {
  Fields.clear();
  for (Integer i = 0; i < GroupCount(); ++i) {
    const TrpAutoSearchGroup* group = GetGroup(i);
    if (group == nullptr) continue;
    for (Integer j = 0; j < group->FieldCount(); ++j)
      if (TrpAutoSearchField* field = group->GetField(j)) Fields.push_back(field);
  }
}

TrpAutoSearchGroup* TrpAutoSearchGroups::GetGroup(Integer Index) const {
  if (Index < 0 || Index >= GroupCount()) return nullptr;
  return dynamic_cast<TrpAutoSearchGroup*>(Children(Index));
}

namespace {

void InitializeAutoSearch() {
  RegisterClasses(
      {TrpAutoSearchField::StaticClass(), TrpAutoSearchGroup::StaticClass(), TrpAutoSearchGroups::StaticClass()});
  RegisterRTTIClass(&TscTrpAutoSearchFieldRTTI::Class());
}

void FinalizeAutoSearch() {
  // Undoes InitializeAutoSearch in reverse order.
  UnregisterRTTIClass(&TscTrpAutoSearchFieldRTTI::Class());
  UnRegisterClasses(
      {TrpAutoSearchField::StaticClass(), TrpAutoSearchGroup::StaticClass(), TrpAutoSearchGroups::StaticClass()});
}

}  // namespace

const Unit rpAutoSearchUnit = {"rpAutoSearch", InitializeAutoSearch, FinalizeAutoSearch};

// TrpAutoSearchGroups: the auto-search criteria filed into groups by data view, for the auto-search
// dialog (one page per group) and for background printing (which carries a report's criteria to
// the report of its worker thread).  Made with no owner by whoever keeps it; its children are the
// groups (TrpAutoSearchGroup) in the order their descriptions first appeared.
//
// A criterion's group is named by the "Description" of its data view (criteria without a data view
// share the group with the empty description), and the group's TabOrder is the "AutoSearchTabOrder"
// of the data view of the last criterion filed into it.  Freeing the groups frees every group, and
// each group writes its TabOrder back to its data view.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/units.h"
#include "report/core/autosearch/rp_auto_search_group.h"

class TrpAutoSearchField;

class TrpAutoSearchGroups : public TrpRelative {
  PR_CLASS(TrpAutoSearchGroups, TrpRelative)

 public:
  explicit TrpAutoSearchGroups(TComponent* AOwner) : TrpRelative(AOwner) {}

  // Virtual operations added, in the order of the class's slots.
  // Frees every group, then files each criterion of Fields, in order (AddField).
  virtual void BuildGroups(const std::vector<TrpAutoSearchField*>& Fields);

  // From other groups AssignGroups; any other source: the inherited assignment.
  void Assign(TPersistent* Source) override;
  // Frees every group, then adds a group (no owner) assigned from each of Source's, in order: the
  // criteria the new groups hold are copies they own.
  void AssignGroups(const TrpAutoSearchGroups* Source);

  // Files Field into the group of its data view's description, whose TabOrder it then sets.
  void AddField(TrpAutoSearchField* Field);
  // The first group whose Description is Text (case-sensitively); a new one at the end, owned by
  // this object, when there is none.
  TrpAutoSearchGroup* GetGroupForDescription(const std::string& Description);
  // The index of the first group whose Description is Text (case-sensitively); -1 when none.
  Integer IndexOfDescription(const std::string& Text) const;
  // Frees every group, last first.
  void FreeGroups();
  // Clears Fields, then appends every criterion of every group, groups and criteria in order.
  void GetFields(std::vector<TrpAutoSearchField*>& Fields) const;

  Integer GroupCount() const { return ChildCount(); }
  // The group at Index; nil when Index is not below the group count.
  TrpAutoSearchGroup* GetGroup(Integer Index) const;
};

// Registers the criterion and both group classes for streaming; unregisters them at exit.
extern const Unit rpAutoSearchUnit;

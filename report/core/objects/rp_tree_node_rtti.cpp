/*
 * Maps the names a script uses to calls on TrpTreeNode. GetPropList and GetPropRec tell which
 * members exist and of what kind, GetParams describes arguments, and CallMethod, GetPropValue and
 * SetPropValue do the work on a live object. Names are compared without regard to case, and a name
 * or object that is not handled here goes on to the inherited description. A new member has to be
 * added to each of the methods that concern it, or it is listed but cannot be used.
 */
#include "report/core/objects/rp_tree_node_rtti.h"

#include <array>

#include "platform/core/strings/ansi_strings.h"
#include "report/core/objects/rp_tree_node.h"
#include "report/core/scripting/sc_property_table.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpTreeNodeRTTI)

namespace {

using TreeNodeWalk = TrpTreeNode* (TrpTreeNode::*)() const;

struct TreeNodeWalkEntry {
  const char* name;
  TreeNodeWalk walk;
};

// One table serves the name list, the property record and the call, so a walk entered here is
// known to all three. An entry has to be a const method without arguments that returns a node; the
// array's size changes with the number of entries.
constexpr std::array<TreeNodeWalkEntry, 7> kTreeNodeWalks = {{
    {"GetFirstChild", &TrpTreeNode::GetFirstChild},
    {"GetLastChild", &TrpTreeNode::GetLastChild},
    {"GetLastChildDescendent", &TrpTreeNode::GetLastChildDescendent},
    {"GetNext", &TrpTreeNode::GetNext},
    {"GetNextSibling", &TrpTreeNode::GetNextSibling},
    {"GetPrevious", &TrpTreeNode::GetPrevious},
    {"GetPreviousSibling", &TrpTreeNode::GetPreviousSibling},
}};

const TreeNodeWalkEntry* FindTreeNodeWalk(std::string_view Name) {
  for (const TreeNodeWalkEntry& entry : kTreeNodeWalks)
    if (SameText(Name, entry.name)) return &entry;
  return nullptr;
}

// Without a parameter list, or with one too short, the result is dropped. The call that produced
// Node has already run by then: Add without Params still adds its node.
void TreeNodeResult(TscParamList* Params, Integer Index, TObject* Node) {
  if (Params != nullptr && Index < Params->Count()) Params->SetParamValue(Index, Node);
}

}  // namespace

TClass TscTrpTreeNodeRTTI::RefClass() const { return TrpTreeNode::StaticClass(); }

void TscTrpTreeNodeRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"AbsoluteChildNodeCount", "ChildNodeCount", "ChildNodes", "Level", "ParentNode"})
    AddPropName(Names, name);
  for (const char* name : {"Add", "CloneNode"}) AddMethodName(Names, name);
  for (const TreeNodeWalkEntry& entry : kTreeNodeWalks) AddMethodName(Names, entry.name);
}

bool TscTrpTreeNodeRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "AbsoluteChildNodeCount") || SameText(Name, "ChildNodeCount") || SameText(Name, "Level"))
    PropToRec(Name, sdtInteger, true, Rec);
  else if (SameText(Name, "ParentNode")) ClassPropToRec("ParentNode", TrpTreeNode::StaticClass(), false, Rec);
  else if (SameText(Name, "ChildNodes")) ArrayPropToRec("ChildNodes", Rec);
  else if (SameText(Name, "Add") || SameText(Name, "Assign") || SameText(Name, "CloneNode") ||
           FindTreeNodeWalk(Name) != nullptr)
    MethodToRec(Name, SameText(Name, "Assign") || SameText(Name, "CloneNode"), Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTrpTreeNodeRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                    Byte Flag) const {
  // Nil also fails this cast, so it takes the inherited path like an object of another class.
  auto* node = dynamic_cast<TrpTreeNode*>(Object);
  if (node == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (const TreeNodeWalkEntry* entry = FindTreeNodeWalk(MethodName)) {
    TreeNodeResult(Params, 0, (node->*entry->walk)());
  } else if (SameText(MethodName, "Add")) {
    TreeNodeResult(Params, 0, node->Add());
  } else if (SameText(MethodName, "CloneNode")) {
    // Both arguments are read before the clone is made, since its result goes into the same list.
    // A new parent that is nil or no tree node becomes nil, and the clone is then a root.
    const bool recurse = ScParam<bool>(Params, 1);
    auto* parent = dynamic_cast<TrpTreeNode*>(ScParam<TObject*>(Params, 0));
    TreeNodeResult(Params, 2, node->CloneNode(parent, recurse));
  } else if (SameText(MethodName, "ChildNodes")) {
    // The array property is read as a method: the index comes in as parameter 0 and the node goes
    // out in parameter 1, the layout GetParams declares.
    TreeNodeResult(Params, 1, node->ChildNodes(ScParam<Integer>(Params, 0)));
  } else {
    // "Assign" also ends here: GetPropRec describes it, but the call itself is left to the
    // inherited description.
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

std::unique_ptr<TscParamList> TscTrpTreeNodeRTTI::GetParams(std::string_view MethodName) const {
  if (SameText(MethodName, "CloneNode")) {
    auto params = std::make_unique<TscParamList>();
    params->AddParam("aNewParent", sdtClass, TrpTreeNode::StaticClass());
    params->AddParam("aRecurse", sdtBoolean);
    return params;
  }
  if (SameText(MethodName, "ChildNodes")) {
    auto params = std::make_unique<TscParamList>();
    params->AddParam("Index", sdtInteger);
    params->AddParam("Result", sdtClass, TrpTreeNode::StaticClass());
    return params;
  }
  // The walks and "Add" have no entry above, so their parameter lists come from the inherited
  // description too.
  return inherited::GetParams(MethodName);
}

bool TscTrpTreeNodeRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* node = dynamic_cast<TrpTreeNode*>(Object);
  if (node == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Counted anew over the whole subtree at each read, so a script loop that tests it repeats that
  // work every time round.
  if (SameText(Name, "AbsoluteChildNodeCount")) Value.IntegerValue = node->AbsoluteChildNodeCount();
  else if (SameText(Name, "ChildNodeCount")) Value.IntegerValue = node->ChildNodeCount();
  else if (SameText(Name, "Level")) Value.IntegerValue = node->Level();
  else if (SameText(Name, "ParentNode")) Value.ObjectValue = node->ParentNode();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpTreeNodeRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* node = dynamic_cast<TrpTreeNode*>(Object);
  if (node == nullptr || !SameText(Name, "ParentNode")) return inherited::SetPropValue(Object, Name, Value);
  // A value that is nil or no tree node arrives as nil, which takes the node from its parent and
  // makes it a root.
  node->SetParentNode(dynamic_cast<TrpTreeNode*>(Value.ObjectValue));
  return true;
}

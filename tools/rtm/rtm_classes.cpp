/*
 * Builds a Markdown reference from the class registry and the published property tables.
 * ReportClassReference filters and sorts the registered classes and feeds them to a Reference,
 * which appends their text at once and collects the held objects and enumerations their properties
 * mention. Finish writes those collections out, so it has to come after the last class is added.
 */
#include "tools/rtm/rtm_classes.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/forms/form.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/objects/rp_tree_node.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"

namespace {

// Devices, pages, draw commands and outline nodes are made by a run, never named by a template.
bool IsTemplateClass(TClass Class) {
  // A descendant of one of these is refused here even if its name and ancestry would pass the test
  // below.
  for (TClass made : {TrpDevice::StaticClass(), TrpPage::StaticClass(), TrpDrawCommand::StaticClass(),
                      TrpTreeNode::StaticClass(), TCustomForm::StaticClass()})
    if (Class->InheritsFrom(made)) return false;
  return Class->ClassName().starts_with("Trp") && Class->InheritsFrom(TrpCommunicator::StaticClass());
}

// A persistent object a property holds by value (its sub-properties are written with a dotted
// path), as opposed to a reference to a component.
TClass HeldObjectClass(const TPropInfo& Prop) {
  if (Prop.Kind() != tkClass) return nullptr;
  const TClass cls = Prop.PropType->ClassType();
  return cls != nullptr && !cls->InheritsFrom(TComponent::StaticClass()) ? cls : nullptr;
}

std::string DefaultText(const TPropInfo& Prop) {
  // This test comes first so that a property that is never stored says so even when it also
  // declares a default.
  if (Prop.Stored == TStoredKind::Never) return "not stored";
  if (Prop.Default == NoDefault) return "";
  switch (Prop.Kind()) {
    case tkEnumeration: return GetEnumName(Prop.PropType, Prop.Default);
    // Going through Cardinal keeps the mask to 32 bits: a default of -2147483648 becomes
    // 0x80000000, bit 31 alone, where a direct widening would also set bits 32 to 63.
    case tkSet: return SetToString(Prop.PropType, static_cast<UInt64>(static_cast<Cardinal>(Prop.Default)));
    case tkInteger: case tkChar: case tkWChar: case tkInt64: return IntToStr(Prop.Default);
    default: return "";
  }
}

class Reference {
 public:
  void AddClass(TClass Class) {
    text_ += "### " + Class->ClassName() + "\n\n";
    if (Class->ClassParent() != nullptr) text_ += "Parent: " + Class->ClassParent()->ClassName() + ".\n\n";
    AddProperties(Class);
  }

  std::string Finish() {
    // Held objects may lead to further ones: each is written once, in name order.
    std::set<std::string> written;
    while (true) {
      // AddClass can insert into held_ while this loop runs, so each pass searches again from the
      // start. A class discovered late is found even if its name sorts before those already
      // written, and two classes that hold each other still end the loop, since written bars a
      // second visit.
      auto next = std::find_if(held_.begin(), held_.end(), [&](const auto& e) { return !written.count(e.first); });
      if (next == held_.end()) break;
      if (written.empty()) text_ += "## Objects held by properties\n\n";
      written.insert(next->first);
      AddClass(next->second);
    }
    text_ += "## Enumerations and sets\n\n";
    for (const auto& [name, type] : enums_) {
      // A set is listed by the names of its element type, which CompType points to.
      const TTypeInfo* values = type->Kind == tkSet ? type->CompType : type;
      std::string list;
      for (const std::string& value : values->Names) list += (list.empty() ? "" : ", ") + value;
      text_ += "- " + name + (type->Kind == tkSet ? " (set of " + values->Name + ")" : "") + ": " + list + "\n";
    }
    return text_;
  }

 private:
  void AddProperties(TClass Class) {
    const std::vector<TPropInfo>& props = GetPropInfos(Class);
    if (props.empty()) {
      text_ += "No published properties.\n\n";
      return;
    }
    text_ += "| Property | Type | Default |\n|---|---|---|\n";
    for (const TPropInfo& prop : props) {
      const TTypeInfo* type = prop.PropType;
      std::string typeName = type->Kind == tkClass && type->ClassType() != nullptr ? type->ClassType()->ClassName()
                             : type->Kind == tkMethod                              ? "event"
                                                                                   : type->Name;
      // The map is keyed by type name, so an enumeration shared by many properties is listed once.
      if (type->Kind == tkEnumeration && type->Name != "Boolean" && type->Name != "bool") enums_[type->Name] = type;
      if (type->Kind == tkSet && type->CompType != nullptr) enums_[type->Name] = type;
      // This also runs for the held classes that Finish writes, which is how objects nested inside
      // them are reached.
      if (const TClass held = HeldObjectClass(prop)) held_[held->ClassName()] = held;
      text_ += "| " + prop.Name + " | " + typeName + " | " + DefaultText(prop) + " |\n";
    }
    text_ += "\n";
  }

  std::string text_;
  std::map<std::string, TClass> held_;
  std::map<std::string, const TTypeInfo*> enums_;
};

}  // namespace

std::string ReportClassReference() {
  std::vector<TClass> classes = RegisteredClasses();
  std::erase_if(classes, [](TClass c) { return !IsTemplateClass(c); });
  // Sorting by name makes the output independent of the order in which classes were registered.
  std::sort(classes.begin(), classes.end(), [](TClass a, TClass b) { return a->ClassName() < b->ClassName(); });
  Reference reference;
  for (TClass cls : classes) reference.AddClass(cls);
  return "## Report classes\n\n" + reference.Finish();
}

// The registry of report component classes that a report designer places in bands: for each
// class its toolbar, its place on the toolbar and its hint.  Registering a class also registers it
// for streaming (RegisterClass), so that a report stream can create its components by class name.
//
// The registry is a process-wide list, made on the first registration and mapping class names to
// their entries (it owns them).  RegisterReportComponent and UnregisterReportComponent work
// through two hooks that the registry's unit installs at start-up and removes at exit; before and
// after that they raise EComponentError.  Registration happens at start-up, on the main thread.
#pragma once

#include <string>

#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/units.h"

// One registered class.
class TrpRegComponent : public TObject {
  PR_CLASS(TrpRegComponent, TObject)

 public:
  TrpRegComponent(TClass ComponentClass, const std::string& ToolbarName, Integer ToolbarPosition, Integer HintMessage,
                  const std::string& Hint, Cardinal Instance);

  // The module holding the class's resources, 0 for the program itself.
  Cardinal Instance() const { return instance_; }
  TClass ComponentClass() const { return componentClass_; }
  Integer ToolbarPosition() const { return toolbarPosition_; }
  const std::string& ToolbarName() const { return toolbarName_; }
  // A literal hint; empty when the hint is the library message HintMessage (0 when literal).
  const std::string& Hint() const { return hint_; }
  Integer HintMessage() const { return hintMessage_; }

 private:
  Cardinal instance_;
  TClass componentClass_;
  Integer toolbarPosition_;
  std::string toolbarName_;
  std::string hint_;
  Integer hintMessage_;
};

// The registry's list: class name -> TrpRegComponent (its object, which the list owns: freed with
// the list, or with its line by DeleteEntry).
class TrpRegList : public TStringList {
  PR_CLASS(TrpRegList, TStringList)

 public:
  TrpRegList() = default;
  ~TrpRegList() override;
  void DeleteEntry(Integer Index);
};

// EComponentError "Unable to register component classes." without the registry's unit.
void RegisterReportComponent(TClass ComponentClass, const std::string& ToolbarName, Integer ToolbarPosition,
                             Integer HintMessage, const std::string& Hint, Cardinal Instance);
// EComponentError "Unable to unregister component classes." without the registry's unit.
void UnregisterReportComponent(TClass ComponentClass);
// The registry (nil before the first registration and after the unit's exit).
TrpRegList* ReportComponentRegistry();

// Installs the register and unregister hooks at start-up; at exit removes them and frees the
// registry with its entries.
extern const Unit rpCmpRegUnit;

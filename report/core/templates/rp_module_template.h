// TrpReportModuleTemplate: the template of a report module, a relative of the report library that
// is saved and loaded on its own.  A load moves the module's contents into BackupModule, reads
// the stream's module (NewModule) and moves its contents into the module; a failed load moves the
// backup's contents back.  The one reference the module keeps (IrpReportModule) is read before a
// load and put back after it.  Read names that clash beside the module become unique (references
// in the stream are not redirected).  A stream holding anything but one module is refused.
#pragma once

#include <memory>

#include "report/core/templates/rp_template.h"

class TrpRelative;

// What a module class offers its template: the reference it keeps across a load.
class IrpReportModule {
 public:
  virtual TComponent* ModuleLink() const = 0;
  virtual void SetModuleLink(TComponent* Value) = 0;

 protected:
  ~IrpReportModule() = default;
};

class TrpReportModuleTemplate : public TrpTemplate {
  PR_CLASS(TrpReportModuleTemplate, TrpTemplate)

 public:
  explicit TrpReportModuleTemplate(TComponent* AModule);
  ~TrpReportModuleTemplate() override;

  TrpRelative* Module() const { return module_; }
  TrpRelative* NewModule() const { return newModule_; }
  TrpRelative* BackupModule() const { return backupModule_.get(); }
  TComponent* SavedModuleLink() const { return savedModuleLink_; }

  void New() override;
  bool BeforeLoad() override;
  void ComponentRead(TComponent* Component) override;
  void ReaderSetName(TReader* Reader, TComponent* Component, std::string& Name) override;
  void AfterLoad(bool Success) override;

 private:
  TrpRelative* module_;
  TrpRelative* newModule_ = nullptr;
  TComponent* savedModuleLink_ = nullptr;
  std::unique_ptr<TrpRelative> backupModule_;
};

// Registers the class for streaming; unregisters it at exit.
extern const Unit rpModuleUnit;

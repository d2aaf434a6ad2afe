/*
 * Loads or clears one module of the report library by moving contents between instances of the
 * same class. During a load the base class calls BeforeLoad, then ReaderSetName and ComponentRead
 * while the stream is read, and at the end AfterLoad, which keeps either the module read or the
 * backup. AfterLoad also drops the pointers the earlier calls set, so the next load starts with
 * none.
 */
#include "report/core/templates/rp_module_template.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"

PR_IMPLEMENT_CLASS(TrpReportModuleTemplate)

namespace {

constexpr Integer kMessageModuleTemplateInvalid = 49;

}  // namespace

TrpReportModuleTemplate::TrpReportModuleTemplate(TComponent* AModule)
    : TrpTemplate(AModule), module_(dynamic_cast<TrpRelative*>(AModule)) {}

TrpReportModuleTemplate::~TrpReportModuleTemplate() = default;

void TrpReportModuleTemplate::New() {
  if (module_ != nullptr) {
    std::unique_ptr<TrpRelative> fresh(CreateInstance<TrpRelative>(module_->ClassType(), nullptr));
    // Transfer moves a fresh instance's contents in, so the module object itself stays the same
    // and pointers to it remain valid.
    module_->Transfer(fresh.get());
  }
  TrpTemplate::New();
}

bool TrpReportModuleTemplate::BeforeLoad() {
  TrpTemplate::BeforeLoad();
  // False ends LoadFromStream before the stream is read, and AfterLoad is then not called.
  if (module_ == nullptr) return false;
  if (auto* module = dynamic_cast<IrpReportModule*>(module_)) savedModuleLink_ = module->ModuleLink();
  backupModule_.reset(CreateInstance<TrpRelative>(module_->ClassType(), nullptr));
  backupModule_->IncludeState(kStateTemplateLoading);
  backupModule_->Transfer(module_);
  module_->IncludeState(kStateTemplateLoading);
  return true;
}

void TrpReportModuleTemplate::ComponentRead(TComponent* Component) {
  // One module of the module's class and nothing else.
  if (module_ == nullptr || newModule_ != nullptr || !Component->InheritsFrom(module_->ClassType()))
    throw EInvalidTemplateError(LoadMessageText(kMessageModuleTemplateInvalid));
  // The class test above makes the static cast hold: module_'s class is itself a TrpRelative.
  newModule_ = static_cast<TrpRelative*>(Component);
}

void TrpReportModuleTemplate::ReaderSetName(TReader* Reader, TComponent* Component, std::string& Name) {
  // One module of the module's class, refused before its children are read when it is not.
  if (Reader->Parent() == nullptr &&
      (module_ == nullptr || newModule_ != nullptr || !Component->InheritsFrom(module_->ClassType())))
    throw EInvalidTemplateError(LoadMessageText(kMessageModuleTemplateInvalid));
  TrpTemplate::ReaderSetName(Reader, Component, Name);
  TComponent* owner = module_ != nullptr ? module_->Owner() : nullptr;
  // A name changes only when the reader's root is the module's owner and that owner already holds
  // a component of that name; otherwise it stays as read.
  if (owner == nullptr || Reader->Root() != owner || owner->FindComponent(Name) == nullptr) return;
  Name = module_->GetUniqueName(Component);
}

void TrpReportModuleTemplate::AfterLoad(bool Success) {
  if (module_ != nullptr) {
    if (Success && newModule_ != nullptr)
      module_->Transfer(newModule_);
    else if (backupModule_ != nullptr)
      module_->Transfer(backupModule_.get());
  }
  backupModule_.reset();
  // On failure the template freed what it read already.
  if (Success) FreeObject(newModule_);
  newModule_ = nullptr;
  if (module_ != nullptr) {
    // The link goes back after either Transfer, so neither the contents read nor the backup's
    // decide it.
    if (auto* module = dynamic_cast<IrpReportModule*>(module_)) module->SetModuleLink(savedModuleLink_);
    module_->ExcludeState(kStateTemplateLoading);
  }
  TrpTemplate::AfterLoad(Success);
}

namespace {

void InitializeModuleTemplate() { RegisterClass(TrpReportModuleTemplate::StaticClass()); }

void FinalizeModuleTemplate() { UnRegisterClass(TrpReportModuleTemplate::StaticClass()); }

}  // namespace

const Unit rpModuleUnit = {"rpModule", InitializeModuleTemplate, FinalizeModuleTemplate};

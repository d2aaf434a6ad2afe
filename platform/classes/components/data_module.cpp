/*
 * Carries a data module from construction to destruction, telling two process-wide hooks about it.
 * The constructor reports the module, AfterConstruction loads its images before OnCreate fires,
 * BeforeDestruction fires OnDestroy, and the destructor reports it gone.
 */
#include "platform/classes/components/data_module.h"

#include <utility>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"

namespace {

// Built on first call, so modules constructed during static initialization still find a valid,
// empty hook.
TDataModuleListHook& AddDataModuleHook() {
  static TDataModuleListHook hook;
  return hook;
}

TDataModuleListHook& RemoveDataModuleHook() {
  static TDataModuleListHook hook;
  return hook;
}

}  // namespace

void SetDataModuleListHooks(TDataModuleListHook Add, TDataModuleListHook Remove) {
  AddDataModuleHook() = std::move(Add);
  RemoveDataModuleHook() = std::move(Remove);
}

PR_PUBLISH(TDataModule) {
  p.Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder);
  p.Property("OnCreate", &TDataModule::OnCreate);
  p.Property("OnDestroy", &TDataModule::OnDestroy);
}

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {
  if (AddDataModuleHook()) AddDataModuleHook()(this);
}

TDataModule::~TDataModule() {
  // Descendant parts are already destroyed here, so the hook may use Module only as a TDataModule.
  if (RemoveDataModuleHook()) RemoveDataModuleHook()(this);
}

void TDataModule::AfterConstruction() {
  TComponent::AfterConstruction();
  // A plain TDataModule, or one in design state, skips the image read and goes straight to
  // DoCreate.
  if (ClassType() != TDataModule::StaticClass() && !ComponentState().Contains(csDesigning) &&
      !InitInheritedComponent(this, TDataModule::StaticClass()))
    throw EResNotFound(Format(classes_text::kResNotFound, {ClassName()}));
  DoCreate();
}

void TDataModule::BeforeDestruction() {
  Destroying();
  if (!destroyed_) {
    // Set before the handler runs, so a repeated or nested BeforeDestruction cannot fire OnDestroy
    // twice, even if it raised.
    destroyed_ = true;
    DoDestroy();
  }
  TComponent::BeforeDestruction();
}

void TDataModule::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TDataModule::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TDataModule::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TComponent::GetChildren(Proc, Root);
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (!Components(i)->HasParent()) Proc(Components(i));
}

// TDataModule: a container of non-visual components whose image (the components and their
// properties) is embedded as a text form and read when the module is constructed.
//
// Construct a descendant with NewObject<TMyModule>(owner) (or by class reference): once the whole
// C++ object exists, AfterConstruction reads the images of its classes (form_image.h; a class
// below TDataModule without any image raises EResNotFound "Resource TMyModule not found") and runs
// OnCreate.  Free it with FreeObject (or let its owner free it): BeforeDestruction runs OnDestroy
// while the object is still whole.  Its children in a stream are the components it owns that
// have no parent.
//
// The program's data modules are listed by whoever installs the list hooks (the screen of the
// class library does while it exists): a module is added when it is constructed and removed when it
// is destroyed, so the list never holds a freed module.
#pragma once

#include <functional>

#include "platform/classes/components/component.h"
#include "platform/classes/components/event.h"

class TDataModule;

using TDataModuleListHook = std::function<void(TDataModule* Module)>;
// Installs the hooks called with each module made and each module destroyed (nil: none); answers
// nothing, since only the screen installs them and it clears them when it goes.
void SetDataModuleListHooks(TDataModuleListHook Add, TDataModuleListHook Remove);

class TDataModule : public TComponent {
  PR_CLASS(TDataModule, TComponent)

 public:
  explicit TDataModule(TComponent* AOwner);
  ~TDataModule() override;

  void AfterConstruction() override;
  void BeforeDestruction() override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool Value) { oldCreateOrder_ = Value; }
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

 protected:
  virtual void DoCreate();
  virtual void DoDestroy();

 private:
  bool oldCreateOrder_ = false;
  bool destroyed_ = false;
};

// TrpBackgroundContainerAdapter: builds the private copy of a request's report and stays its
// listener while it prints.
//
// The copy is a new instance of the report owner's class (its "container") in which the component
// of the report's Name is looked up; the request's template stream is then loaded into it, its
// auto-search criteria take the request's values (rp_auto_search_rtti.h) and it is set to print without any dialog to the request's device, files, printer setup and pages.
// Windows are single-threaded: the container (a form among what it may create) is constructed and
// freed on the interface thread, through TThread::Synchronize, which the interface thread serves
// while its caller waits in the hand-shake; the rest runs on the worker.  Each side holds the
// global name-space write lock while it creates or frees components.
//
// Failures of CreateContainer are recorded (Failed, FailureText), not raised; after the first
// nothing further is done and no container remains.  Loading the template raises as it does; the
// constructor then frees what it built.
//
// The walkie-talkie hears the copy's events: at the start of generation every device of the
// copy's publisher takes the request's page request; at each page end a cancel asked for from
// another thread (CancelRequested) cancels the copy on the worker, where the copy runs.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "platform/classes/components/object.h"
#include "platform/core/runtime/types.h"

class TComponent;
class TObject;
class TrpBackgroundPrintRequest;
class TrpCommunicator;
class TrpPageRequest;
class TrpPrinterSetup;
class TrpProducer;
class TscParamList;

class TrpBackgroundContainerAdapter {
 public:
  // CancelRequested (may be nil) is read at each page end of the copy.
  TrpBackgroundContainerAdapter(TrpBackgroundPrintRequest* Request, const std::atomic<bool>* CancelRequested);
  ~TrpBackgroundContainerAdapter();
  TrpBackgroundContainerAdapter(const TrpBackgroundContainerAdapter&) = delete;
  TrpBackgroundContainerAdapter& operator=(const TrpBackgroundContainerAdapter&) = delete;

  // Makes the container and finds the copy in it, recording the first failure.
  void CreateContainer(TrpBackgroundPrintRequest* Request);

  bool Failed() const { return failed_; }
  const std::string& FailureText() const { return failureText_; }
  TrpProducer* Producer() const { return producer_; }
  TComponent* Container() const { return container_.get(); }

 private:
  void Build(TrpBackgroundPrintRequest* Request);
  void Release();
  // On the interface thread: a new instance of OwnerClass, nil when none came (freed when its
  // construction raised).
  std::unique_ptr<TComponent, TObjectDeleter> NewContainer(TClass OwnerClass);
  void FreeContainer();
  void ContainerException(TObject* Sender, Exception* E);
  void WalkieTalkieEvent(TObject* Sender, TrpCommunicator* Communicator, Integer EventID, TscParamList* Params);
  void RecordFailure(const std::string& Text);

  bool failed_ = false;
  std::string failureText_;
  TrpProducer* producer_ = nullptr;
  std::unique_ptr<TComponent, TObjectDeleter> container_;
  std::unique_ptr<TrpPageRequest> pageRequest_;
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  std::unique_ptr<TrpCommunicator, TObjectDeleter> walkieTalkie_;
  const std::atomic<bool>* cancelRequested_;
};

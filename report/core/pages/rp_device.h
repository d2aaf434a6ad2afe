// TrpDevice: the base of every output device (printer, files, archive, PDF, the preview's screen).
//
// A device says in its own PageRequest which pages it wants, receives the pages of a publish cycle
// one by one from its publisher and outputs those it asked for.  While AwaitingPages it takes part
// in the publisher's page dispatch; the last requested final page ends the waiting, EndJob starts
// it again.  Devices with JoinsStack join the publisher's stack named StackKey when attached:
// only the top device of a stack receives pages.
//
// Job states: idle -> StartJob -> busy and waiting -> pages -> EndJob -> idle and waiting again;
// CancelJob from any state -> idle and JobCancelled; ResetPageRequest clears JobCancelled.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "report/core/objects/rp_communicator.h"

class TrpDrawCommand;
class TrpPage;
class TrpPageRequest;
class TrpPublisher;
class TscParamList;

using TrpPageEvent = Event<void(TObject* Sender, TObject* Page)>;

// The communicator events of the page protocol ("Page": the page received).
inline constexpr Integer kEventDeviceReceivedPage = 98;
inline constexpr Integer kEventPublisherReceivedPage = 99;
inline constexpr Integer kEventPagesNeeded = 100;
inline constexpr Integer kEventPublisherReset = 109;

// Sends EventID from Sender with the one parameter "Page"; nothing when no listener wants it.
void SendPageEvent(TrpCommunicator* Sender, Integer EventID, TrpPage* Page);
// The page of such an event (a class-typed parameter); nil without parameters.
TrpPage* PageOfEvent(TscParamList* Params);

class TrpDevice : public TrpCommunicator {
  PR_CLASS(TrpDevice, TrpCommunicator)

 public:
  explicit TrpDevice(TComponent* AOwner);
  ~TrpDevice() override;

  virtual void SetJoinsStack(bool Value);   // ignored while attached or JobRunning
  virtual void SetStackKey(const std::string& Value);   // likewise
  virtual void SetStatus(const std::string& Value) { statusText_ = Value; }
  // The name the device class is registered under; the base answers its class name.
  virtual std::string DeviceName() const { return ClassName(); }
  virtual void CancelJob();
  // Draws one command; the base draws nothing and answers False.
  virtual bool Draw(TrpDrawCommand* /*DrawCommand*/) { return false; }
  virtual bool Redraw(TrpDrawCommand* /*DrawCommand*/) { return false; }
  virtual void EndJob();
  // Whether pages that are not final are skipped (the screen answers False).
  virtual bool RequiresFinalPages() const { return true; }
  // Descendants call this first, then output the page when JobRunning, not JobCancelled,
  // PageWanted and not DiscardPage.
  virtual void ReceivePage(TrpPage* Page);
  virtual void ResetPageRequest();
  virtual void StartJob();
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

  // Every command of Page whose Left and Top lie on the paper, in page order.
  void DrawPage(TrpPage* Page);
  // Asks the publisher for the pages of the device's request (nothing without a publisher); the
  // jobs end once the device has them, also when this raises.
  void RequestPages();

  bool Active() const { return active_; }
  void SetActive(bool Value);   // ignored while JobRunning
  bool JobRunning() const { return jobRunning_; }
  bool JobCancelled() const { return jobCancelled_; }
  bool AwaitingPages() const { return awaitingPages_; }
  bool DiscardPage() const { return discardPage_; }
  bool PageWanted() const { return pageWanted_; }
  TObject* CancelDialog() const { return cancelDialog_; }
  void SetCancelDialog(TObject* Value) { cancelDialog_ = Value; }
  Integer LanguageIndex() const { return languageIndex_; }
  void SetLanguageIndex(Integer Value) { languageIndex_ = Value; }
  TrpPageRequest* PageRequest() const { return pageRequest_.get(); }
  void SetPageRequest(TrpPageRequest* Value);   // copies
  TrpPublisher* Publisher() const { return publisher_; }
  void SetPublisher(TrpPublisher* Value);
  bool JoinsStack() const { return joinsStack_; }
  const std::string& StackKey() const { return stackKey_; }
  const std::string& StatusText() const { return statusText_; }

  TNotifyEvent OnJobCancelled;
  TNotifyEvent OnPageRequest;
  TrpPageEvent OnPageArrived;
  TNotifyEvent OnJobStarted;
  TNotifyEvent OnJobEnded;
  TNotifyEvent OnPublisherChanged;

 private:
  void UpdateAwaitingPages(const TrpPage* Page);

  bool active_ = true;
  bool jobRunning_ = false;
  bool jobCancelled_ = false;
  TObject* cancelDialog_ = nullptr;
  bool discardPage_ = false;
  bool pageWanted_ = false;
  Integer languageIndex_ = 0;
  std::unique_ptr<TrpPageRequest> pageRequest_;
  TrpPublisher* publisher_ = nullptr;
  bool joinsStack_ = false;
  std::string stackKey_;
  std::string statusText_;
  bool awaitingPages_ = true;
};

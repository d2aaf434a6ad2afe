// TrpCommunicator: the base of every report object.
//
// It adds four services to the component:
// - two-way notification links (AddNotify / RemoveNotify): each side hears of the other's
//   destruction (Notify operation 0) and user-name changes (operation 3);
// - event notifications: an object sends numbered events 0..255 with an optional parameter list
//   to its listeners (AddEventNotify); a listener receives only the codes of its own EventMask, and
//   listeners are called in the order of their sort keys (GetEventNotifySortKey): the listeners
//   registered up to the last one with a key are sorted by key (letter case ignored, empty keys
//   first, equal keys in registration order), those registered after it follow in registration
//   order;
// - a 16-bit state word whose bits descendants define (IncludeState / ExcludeState);
// - a user name, unique within the owner or within the tree of parent objects, by which scripts
//   and designers refer to the object.
// It also carries the references to a designer and a design notifier, nil at run time, through
// which design-time changes are announced.
//
// Dispatch of an event calls each listener that was registered when the call began and is still
// registered when its turn comes, once, in the order of the list as it was then: listeners may add
// and remove listeners (themselves included), and free objects, during their call.  When the
// sender itself is freed by a listener the dispatch ends at once.
//
// Invariants: an object is linked with another iff each is in the other's link list; a listener is
// in at most one place of the listener list, and is linked with the sender.  Both lists are empty
// after construction and after the last removal.  Interfaces are not reference counted (_AddRef and
// _Release answer -1): report objects live by their owners.
#pragma once

#include <bitset>
#include <memory>
#include <string>

#include "platform/classes/components/component.h"
#include "platform/classes/components/event.h"
#include "platform/classes/components/interface.h"
#include "report/core/objects/rp_communicator_list.h"

class TrpCommunicator;
class TrpDesigner;
class TrpDesignNotifier;
class TrpFormDesigner;
class TscParamList;

using TrpEventMask = std::bitset<256>;
using TrpNotifyEvent = Event<void(TObject* Sender, TrpCommunicator* Communicator, Byte Operation)>;
using TrpEventNotifyEvent =
    Event<void(TObject* Sender, TrpCommunicator* Communicator, Integer EventID, TscParamList* Params)>;

// Notification operations sent to linked objects.
inline constexpr Byte kNotifyRemove = 0;
inline constexpr Byte kNotifyDataLinkChanged = 2;
inline constexpr Byte kNotifyUserNameChanged = 3;

// Bits of the state word that the report objects of this library use.
inline constexpr Word kStateDesign = 1;
inline constexpr Word kStatePassedDown = 8;       // the report passes it to its bands and components
inline constexpr Word kStateLoadingWork = 32;     // loading work that must also run while reading
inline constexpr Word kStateNoDesignNotify = 64;
inline constexpr Word kStateTemplateLoading = 128;
inline constexpr Word kStateTemplateSaving = 256;
inline constexpr Word kStateUpdating = 512;

class TrpCommunicator : public TComponent, public IInterface {
  PR_CLASS(TrpCommunicator, TComponent)

 public:
  explicit TrpCommunicator(TComponent* AOwner);
  ~TrpCommunicator() override;

  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  // Links.  AddNotify answers Other's index in this object's link list.
  Integer AddNotify(TrpCommunicator* Other);
  void RemoveNotify(TrpCommunicator* Other);
  Integer GetNotifyCount() const { return notifyList_.Count(); }
  TrpCommunicator* GetNotify(Integer Index) const;
  // Notify(Sender, Operation) on every linked object, last first.
  void SendNotify(TrpCommunicator* Sender, Byte Operation);
  virtual void Notify(TrpCommunicator* Sender, Byte Operation);

  // Events.
  void AddEventNotify(TrpCommunicator* Listener);
  void RemoveEventNotify(TrpCommunicator* Listener);
  void SendEventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params);
  // True when a linked object (any link, not only a listener) wants EventID; never above 255.
  bool HasEventNotify(Integer EventID) const;
  virtual void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params);
  virtual std::string GetEventNotifySortKey() const { return {}; }
  Integer GetEventNotifyCount();
  TrpCommunicator* GetEventNotify(Integer Index);
  // The codes this object wants as a listener; descendants fill it, usually when constructed.
  TrpEventMask& EventMask() { return eventMask_; }
  const TrpEventMask& EventMask() const { return eventMask_; }

  // State word.
  using TComponent::ExcludeState;
  using TComponent::IncludeState;
  Word State() const { return state_; }
  bool HasState(Word Bits) const { return (state_ & Bits) != 0; }
  virtual void IncludeState(Word Bits);
  virtual void ExcludeState(Word Bits);
  virtual void StateChanged(Word /*ChangedBits*/) {}

  // User names.
  virtual std::string GetUserName() const { return userName_; }
  virtual void SetUserName(const std::string& Value);
  virtual bool IsValidUserName(const std::string& Name);
  virtual TComponent* FindUserName(const std::string& Name);
  static TrpCommunicator* FindUserNameIn(const std::string& Name, TComponent* Owner);
  virtual std::string GetDefaultUserName();
  virtual std::string GetUniqueUserName(TComponent* Component);
  virtual std::string GetUniqueName(TComponent* Component);
  virtual void ChangeOwner(TComponent* NewOwner);
  TrpCommunicator* GetParentCommunicator() const;
  void SetName(const std::string& NewName) override;
  void Loaded() override;

  // Design-time hooks; all do nothing without a designer or notifier.
  virtual TrpDesigner* GetDesigner() const { return designer_; }
  virtual void SetDesigner(TrpDesigner* Value) { designer_ = Value; }
  TrpFormDesigner* GetFormDesigner() const;
  TrpDesignNotifier* GetDesignNotifier() const;
  // Links this object with a notifier (the topmost object's is the one used); nil unlinks.
  void SetDesignNotifier(TrpDesignNotifier* Value);
  virtual void PropertyChanging(const std::string& PropertyName);
  virtual void DesignModified();
  virtual void Change() { DesignModified(); }
  virtual void DesignNotify(Integer Code, Integer Value, TObject* Object);

  TrpNotifyEvent OnNotify;
  TrpEventNotifyEvent OnEventNotify;

 protected:
  // Sets a user name without checks or notifications.
  void StoreUserName(const std::string& Value) { userName_ = Value; }
  // The user name changed (whoever keeps names, as a report its objects', follows).
  virtual void UserNameChanged() {}
  // Component's class name without its first `cut` characters, followed by the lowest positive
  // number that no other component of Owner of Component's class (or a descendant) has after that
  // base in its Name; the base alone without Owner.
  static std::string UniqueNameIn(TComponent* Owner, TComponent* Component, std::size_t cut);

 private:
  struct ListenerGuard;
  void MakeListenersWritable();
  void SortPendingListeners();
  bool RemoveListener(TrpCommunicator* Listener);

  TrpDesigner* designer_ = nullptr;
  Word state_ = 0;
  TrpCommunicatorList notifyList_;
  // Shared with the dispatches under way, which read the list as it was when they began: a
  // change made while one runs copies the list first.
  std::shared_ptr<TrpCommunicatorList> eventNotifyList_;
  std::shared_ptr<ListenerGuard> guard_;
  // The first `sortPending_` listeners are to be sorted by key before the list is next read.
  Integer sortPending_ = 0;
  TrpEventMask eventMask_;
  TrpDesignNotifier* designNotifier_ = nullptr;
  std::string userName_;
};

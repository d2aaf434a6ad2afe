/*
 * Links report objects to each other, sends them numbered events, keeps their user names unique
 * and passes design changes to a notifier. Links are two-way, and a listener is also linked, so an
 * object that is destroyed is dropped from its partners' link and listener lists through Notify.
 * Event dispatch walks a shared snapshot of the listener list, while a version counter tells it
 * when a call has changed the real one. Name searches climb to the topmost parent object before
 * they look through an owner's components; design notifications use the notifier of that same
 * topmost object.
 */
#include "report/core/objects/rp_communicator.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/locale/collation.h"
#include "report/core/objects/rp_design_notifier.h"
#include "report/core/objects/rp_designer.h"

PR_IMPLEMENT_CLASS(TrpCommunicator)

// What a dispatch under way needs to know after each call: whether the listener list changed (then
// each further listener is looked up before it is called) and whether the sender still exists.
struct TrpCommunicator::ListenerGuard {
  // Grows with each change of the listener list and once more when the sender is destroyed, so one
  // comparison tells a dispatch whether anything happened.
  UInt64 version = 0;
  bool alive = true;
};

TrpCommunicator::TrpCommunicator(TComponent* AOwner)
    : TComponent(AOwner), guard_(std::make_shared<ListenerGuard>()) {}

TrpCommunicator::~TrpCommunicator() {
  // The partners are told first, while this object's link list still exists. The guard is marked
  // afterwards; a dispatch that is still running holds its own reference to it and can read it
  // when this object is gone.
  SendNotify(this, kNotifyRemove);
  guard_->alive = false;
  ++guard_->version;
}

// --- links -------------------------------------------------------------------------------------

Integer TrpCommunicator::AddNotify(TrpCommunicator* Other) {
  if (Other == nullptr) return -1;
  if (notifyList_.Contains(Other)) return notifyList_.IndexOf(Other);
  // Both sides at once, without searching either list (a sender may have thousands of links).
  notifyList_.Append(Other);
  // The other side may already hold this link on its own, and a second entry would outlive a
  // single Remove.
  if (!Other->notifyList_.Contains(this)) Other->notifyList_.Append(this);
  return notifyList_.Count() - 1;
}

void TrpCommunicator::RemoveNotify(TrpCommunicator* Other) {
  // The mutual calls end by themselves: A removes B, B removes A, and the call back to A finds no
  // B left and stops.
  if (notifyList_.Remove(Other) >= 0) Other->RemoveNotify(this);
}

TrpCommunicator* TrpCommunicator::GetNotify(Integer Index) const {
  if (Index < 0 || Index >= notifyList_.Count()) return nullptr;
  return notifyList_[Index];
}

void TrpCommunicator::SendNotify(TrpCommunicator* Sender, Byte Operation) {
  // Runs from the end because a receiver may unlink itself during the call. The index is tested
  // again since one call can remove several links.
  for (Integer i = notifyList_.Count() - 1; i >= 0; --i)
    if (i < notifyList_.Count()) notifyList_[i]->Notify(Sender, Operation);
}

void TrpCommunicator::Notify(TrpCommunicator* Sender, Byte Operation) {
  if (Operation == kNotifyRemove) {
    if (designNotifier_ == Sender) designNotifier_ = nullptr;
    // Takes the sender out of the lists directly; RemoveNotify would call back into an object that
    // is being destroyed.
    notifyList_.Remove(Sender);
    RemoveListener(Sender);
  }
  OnNotify(this, Sender, Operation);
}

// --- events ------------------------------------------------------------------------------------

void TrpCommunicator::MakeListenersWritable() {
  // A dispatch under way keeps reading the list it began with.
  if (eventNotifyList_.use_count() > 1) eventNotifyList_ = std::make_shared<TrpCommunicatorList>(*eventNotifyList_);
  // Counts as a change even when no copy was needed, so that a dispatch under way checks its
  // remaining listeners.
  ++guard_->version;
}

void TrpCommunicator::AddEventNotify(TrpCommunicator* Listener) {
  if (Listener == nullptr) return;
  if (eventNotifyList_ == nullptr) eventNotifyList_ = std::make_shared<TrpCommunicatorList>();
  if (eventNotifyList_->Contains(Listener)) return;
  MakeListenersWritable();
  eventNotifyList_->Append(Listener);
  // A listener with a key re-sorts every listener registered so far (those with empty keys go
  // first); the sort waits until the list is next read, so that registering many is linear.
  if (!Listener->GetEventNotifySortKey().empty()) sortPending_ = eventNotifyList_->Count();
  // The link lets the listener's destruction reach Notify, which takes it off the listener list;
  // without it a dead pointer would stay there.
  AddNotify(Listener);
}

bool TrpCommunicator::RemoveListener(TrpCommunicator* Listener) {
  if (eventNotifyList_ == nullptr || !eventNotifyList_->Contains(Listener)) return false;
  MakeListenersWritable();
  const Integer index = eventNotifyList_->Remove(Listener);
  // The part still to be sorted is a prefix of the list: with 5 pending, removing index 2 leaves 4
  // pending, while removing index 6 leaves 5.
  if (index < sortPending_) --sortPending_;
  if (eventNotifyList_->Empty()) eventNotifyList_.reset();
  return true;
}

void TrpCommunicator::RemoveEventNotify(TrpCommunicator* Listener) {
  // Links are not counted, so a link that was also made with AddNotify goes together with the
  // listener entry.
  if (RemoveListener(Listener)) RemoveNotify(Listener);
}

// Sorts only the pending prefix. With the keys "", "b", "", "a", "" and 4 pending, the result is
// "", "", "a", "b", followed by the untouched last one.
void TrpCommunicator::SortPendingListeners() {
  if (sortPending_ == 0 || eventNotifyList_ == nullptr) return;
  const Integer count = std::min(sortPending_, eventNotifyList_->Count());
  sortPending_ = 0;
  // Keys are fetched once for each listener, so the comparisons work on fixed strings and make no
  // virtual calls.
  std::vector<std::pair<std::string, TrpCommunicator*>> keyed;
  keyed.reserve(static_cast<std::size_t>(count));
  for (Integer i = 0; i < count; ++i) keyed.emplace_back((*eventNotifyList_)[i]->GetEventNotifySortKey(), (*eventNotifyList_)[i]);
  // The stable sort keeps listeners with equal keys in registration order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
  std::vector<TrpCommunicator*> order;
  order.reserve(static_cast<std::size_t>(eventNotifyList_->Count()));
  for (const auto& entry : keyed) order.push_back(entry.second);
  for (Integer i = count; i < eventNotifyList_->Count(); ++i) order.push_back((*eventNotifyList_)[i]);
  MakeListenersWritable();
  eventNotifyList_->Reorder(std::move(order));
}

Integer TrpCommunicator::GetEventNotifyCount() {
  SortPendingListeners();
  return eventNotifyList_ == nullptr ? 0 : eventNotifyList_->Count();
}

TrpCommunicator* TrpCommunicator::GetEventNotify(Integer Index) {
  SortPendingListeners();
  if (eventNotifyList_ == nullptr || Index < 0 || Index >= eventNotifyList_->Count()) return nullptr;
  return (*eventNotifyList_)[Index];
}

void TrpCommunicator::SendEventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  if (eventNotifyList_ == nullptr || EventID < 0 || EventID > 255) return;
  // Must come before the snapshot and the version are taken, as sorting may replace the list and
  // raises the version.
  SortPendingListeners();
  // Holding this second reference is what makes MakeListenersWritable copy the list instead of
  // changing the one being walked.
  const std::shared_ptr<TrpCommunicatorList> listeners = eventNotifyList_;
  // A listener may free this object. After each call the local guard is asked first, and members
  // are touched only when it says the sender is alive.
  const std::shared_ptr<ListenerGuard> guard = guard_;
  const UInt64 version = guard->version;
  UInt64 indexedVersion = version;
  std::unordered_set<TrpCommunicator*> registered;
  const auto code = static_cast<std::size_t>(EventID);
  for (TrpCommunicator* listener : listeners->Items()) {
    if (guard->version != version) {
      // The list changed during a call: the sender may be gone, and so may this listener.
      if (!guard->alive || eventNotifyList_ == nullptr) return;
      // The lookup set is rebuilt only when the version has moved since the last build, so one
      // change costs one pass over the list and not one for each remaining listener.
      if (indexedVersion != guard->version) {
        registered.clear();
        registered.insert(eventNotifyList_->Items().begin(), eventNotifyList_->Items().end());
        indexedVersion = guard->version;
      }
      // The pointer is only compared here, not followed, because a listener that is no longer
      // registered may have been freed.
      if (!registered.contains(listener)) continue;
    }
    if (listener->eventMask_[code]) listener->EventNotify(Sender, EventID, Params);
  }
}

bool TrpCommunicator::HasEventNotify(Integer EventID) const {
  if (EventID < 0 || EventID > 255) return false;
  const auto& links = notifyList_.Items();
  // Looks at the links and not at the listeners, so a true answer does not promise that
  // SendEventNotify will reach anyone.
  return std::any_of(links.begin(), links.end(),
                     [EventID](TrpCommunicator* c) { return c->eventMask_[static_cast<std::size_t>(EventID)]; });
}

void TrpCommunicator::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  OnEventNotify(this, Sender, EventID, Params);
}

// --- state -------------------------------------------------------------------------------------

void TrpCommunicator::IncludeState(Word Bits) {
  const Word changed = static_cast<Word>(Bits & ~state_);
  state_ |= Bits;
  // StateChanged gets all the bits asked for, not just the new ones: with state 1, including 9
  // makes the state 9 and passes 9, though only 8 is new. Nothing is called when no bit changes.
  if (changed != 0) StateChanged(Bits);
}

void TrpCommunicator::ExcludeState(Word Bits) {
  const Word changed = static_cast<Word>(Bits & state_);
  state_ &= static_cast<Word>(~Bits);
  if (changed != 0) StateChanged(Bits);
}

// --- user names --------------------------------------------------------------------------------

void TrpCommunicator::SetUserName(const std::string& Value) {
  if (!IsValidIdent(Value)) return;
  PropertyChanging("UserName");
  std::string name = Value;
  if (!IsValidUserName(Value)) {
    // A taken name that already ends in a number is refused; any other gets the first number free.
    const char last = Value.back();
    if (last >= '1' && last <= '9') return;
    // With Label and Label1 held by others, a request for Label ends as Label2. A numbered name
    // that this object itself holds also ends the search.
    for (Integer n = 1;; ++n) {
      name = Value + IntToStr(n);
      TComponent* holder = FindUserName(name);
      if (holder == nullptr || holder == this) break;
    }
  }
  // Reached with the old name when the search came back to this object's own: Label1 asking for a
  // taken Label stays Label1, and nobody is notified.
  if (name == userName_) return;
  userName_ = name;
  UserNameChanged();
  // The new name is stored before the partners hear of it, so GetUserName already answers with it
  // during their Notify.
  SendNotify(this, kNotifyUserNameChanged);
  Change();
}

bool TrpCommunicator::IsValidUserName(const std::string& Name) {
  if (!IsValidIdent(Name)) return false;
  TComponent* holder = FindUserName(Name);
  return holder == nullptr || holder == this;
}

TComponent* TrpCommunicator::FindUserName(const std::string& Name) {
  // The topmost parent decides, so objects of one tree share a single set of names whatever their
  // own owners are.
  if (TrpCommunicator* parent = GetParentCommunicator()) return parent->FindUserName(Name);
  return FindUserNameIn(Name, Owner());
}

TrpCommunicator* TrpCommunicator::FindUserNameIn(const std::string& Name, TComponent* Owner) {
  if (Owner == nullptr) return nullptr;
  for (Integer i = 0; i < Owner->ComponentCount(); ++i) {
    auto* communicator = dynamic_cast<TrpCommunicator*>(Owner->Components(i));
    // Letter case is ignored, so Total and TOTAL count as the same name.
    if (communicator != nullptr && SameText(communicator->GetUserName(), Name)) return communicator;
  }
  return nullptr;
}

std::string TrpCommunicator::GetDefaultUserName() {
  // rpLabel1 of a TrpLabel gives Label1: the two letters after the class name's T are cut.
  std::string result = Name();
  const std::string& cls = ClassName();
  if (result.size() >= 2 && cls.size() >= 3 && result.compare(0, 2, cls, 1, 2) == 0) result.erase(0, 2);
  if (!IsValidUserName(result)) result = GetUniqueUserName(this);
  return result;
}

std::string TrpCommunicator::UniqueNameIn(TComponent* Owner, TComponent* Component, std::size_t cut) {
  const std::string& cls = Component->ClassName();
  // For class TrpLabel, a cut of 1 gives the base rpLabel and a cut of 3 gives Label.
  const std::string base = cls.size() > cut ? cls.substr(cut) : std::string();
  if (Owner == nullptr) return base;
  std::set<Integer> used;
  for (Integer i = 0; i < Owner->ComponentCount(); ++i) {
    TComponent* other = Owner->Components(i);
    if (other == Component || !other->InheritsFrom(Component->ClassType())) continue;
    const std::string& name = other->Name();
    if (name.compare(0, base.size(), base) != 0) continue;
    Integer n = 0;
    // Text after the base that is not a positive number is passed over. With base rpLabel, the
    // names rpLabel1, rpLabel3 and rpLabelX leave 1 and 3 in use, so the result is rpLabel2.
    if (TryStrToInt(std::string_view(name).substr(base.size()), n) && n > 0) used.insert(n);
  }
  Integer n = 1;
  while (used.contains(n)) ++n;
  return base + IntToStr(n);
}

std::string TrpCommunicator::GetUniqueUserName(TComponent* Component) {
  if (TrpCommunicator* parent = GetParentCommunicator()) return parent->GetUniqueUserName(Component);
  return UniqueNameIn(Component->Owner(), Component, 3);
}

std::string TrpCommunicator::GetUniqueName(TComponent* Component) {
  // An object without an owner looks among its own components instead.
  return UniqueNameIn(Owner() != nullptr ? Owner() : this, Component, 1);
}

void TrpCommunicator::ChangeOwner(TComponent* NewOwner) {
  if (NewOwner == Owner()) return;
  if (Owner() != nullptr) Owner()->RemoveComponent(this);
  // Checked before the object is inserted; afterwards the search could find this object under its
  // own name.
  if (NewOwner != nullptr && FindUserNameIn(userName_, NewOwner) != nullptr) {
    userName_ = GetUniqueUserName(this);
    UserNameChanged();
  }
  if (NewOwner != nullptr) NewOwner->InsertComponent(this);
}

TrpCommunicator* TrpCommunicator::GetParentCommunicator() const {
  if (!HasParent()) return nullptr;
  return dynamic_cast<TrpCommunicator*>(GetParentComponent());
}

void TrpCommunicator::SetName(const std::string& NewName) {
  const std::string old = Name();
  // Must be worked out before the name changes. For the old name rpLabel1, the user names "",
  // rpLabel1 and Label1 follow the new name, while one such as Total is kept.
  const bool follows = userName_.empty() || userName_ == old || (old.size() >= 2 && userName_ == old.substr(2));
  TComponent::SetName(NewName);
  const TComponentState state = ComponentState();
  // While the object is being read its user name is left alone and no event is sent, unless
  // kStateLoadingWork is set; Loaded fills a user name that is still empty.
  if ((state.Contains(csReading) || state.Contains(csLoading)) && !HasState(kStateLoadingWork)) return;
  if (follows) SetUserName(GetDefaultUserName());
  SendEventNotify(this, 111, nullptr);
}

void TrpCommunicator::Loaded() {
  TComponent::Loaded();
  if (userName_.empty() && IsPublishedProp(ClassType(), "UserName")) SetUserName(GetDefaultUserName());
}

// --- design time -------------------------------------------------------------------------------

TrpFormDesigner* TrpCommunicator::GetFormDesigner() const {
  // The nearest designer on the way up wins, whereas GetDesignNotifier asks only the topmost
  // object.
  for (const TrpCommunicator* c = this; c != nullptr; c = c->GetParentCommunicator())
    if (TrpDesigner* designer = c->GetDesigner()) return designer->FormDesigner();
  return nullptr;
}

TrpDesignNotifier* TrpCommunicator::GetDesignNotifier() const {
  const TrpCommunicator* top = this;
  while (TrpCommunicator* parent = top->GetParentCommunicator()) top = parent;
  return top->designNotifier_;
}

void TrpCommunicator::SetDesignNotifier(TrpDesignNotifier* Value) {
  if (designNotifier_ == Value) return;
  // Unlinking does not clear designNotifier_, so the old notifier is unlinked before the field is
  // overwritten. The link to the new one lets Notify reset the field when that notifier is
  // destroyed.
  if (designNotifier_ != nullptr) RemoveNotify(designNotifier_);
  designNotifier_ = Value;
  if (Value != nullptr) AddNotify(Value);
}

void TrpCommunicator::PropertyChanging(const std::string& PropertyName) {
  TrpDesignNotifier* notifier = GetDesignNotifier();
  if (notifier == nullptr) return;
  // Fire carries only the object, so the property name has to be handed over beforehand.
  notifier->SetPropertyChange(this, PropertyName);
  notifier->Fire(2, 2, this);
}

void TrpCommunicator::DesignModified() {
  // An object being destroyed announces no change, and its parents are not walked for a notifier.
  if (ComponentState().Contains(csDestroying)) return;
  if (TrpDesignNotifier* notifier = GetDesignNotifier()) notifier->Fire(2, 10, this);
}

namespace {

struct Channel {
  // Group 0 means that no channel takes the code.
  Integer group, position;
};

// The channel of a design notification code, {0, 0} for codes no channel takes; codes whose
// channel depends on the object are decided by the caller.
Channel ChannelOf(Integer code) {
  switch (code) {
    case 1125: return {1, 7};
    case 1127: return {4, 12};
    case 1129: return {4, 15};
    case 1131: return {2, 10};
    case 1132: return {2, 3};
    case 1134: return {4, 11};
    case 1135: return {3, 12};
    case 1136: return {2, 4};
    case 1137: return {1, 2};
    case 1138: return {1, 1};
    case 1139: return {1, 8};
    case 1140: return {1, 6};
    case 1145: return {4, 4};
    case 1146: return {4, 8};
    case 1147: return {4, 7};
    case 1148: return {4, 3};
    case 1149: return {4, 6};
    case 1151: return {2, 1};
    case 1152: return {2, 11};
    case 1153: return {2, 12};
    case 1154: return {4, 10};
    case 1155: return {4, 9};
    case 1156: return {4, 17};
    default: return {0, 0};
  }
}

// Whether object's class is, or descends from, a class of that name.
bool IsOfClassNamed(const TObject* object, const char* name) {
  // Compares names up the ancestor chain, so the class needs no declaration here; a nil object
  // gives false.
  for (TClass c = object != nullptr ? object->ClassType() : nullptr; c != nullptr; c = c->ClassParent())
    if (c->ClassNameIs(name)) return true;
  return false;
}

// Whether object's class inherits from the class registered for streaming as "TrpReport".
bool InheritsFromRegisteredReport(const TObject* object) {
  const TClass report = GetClass("TrpReport");
  // While no class is registered under that name the answer is false, and code 1142 then fires
  // position 2 instead of 1.
  return object != nullptr && report != nullptr && object->InheritsFrom(report);
}

}  // namespace

void TrpCommunicator::DesignNotify(Integer Code, Integer /*Value*/, TObject* Object) {
  TrpDesignNotifier* notifier = GetDesignNotifier();
  if (notifier == nullptr) return;
  // These codes depend on the object's class or fire twice, so they are settled before the table
  // is asked. For 1126, an object descending from TrpReport fires group 4 first and then group 3.
  switch (Code) {
    case 1124:
      if (IsOfClassNamed(Object, "TrpCustomReport")) notifier->Fire(4, 13, Object);
      else notifier->Fire(2, 9, Object);
      return;
    case 1126:
      notifier->Fire(4, 5, Object);
      if (IsOfClassNamed(Object, "TrpReport")) notifier->Fire(3, 18, Object);
      return;
    case 1128:
      notifier->Fire(2, 8, Object);
      notifier->Fire(3, 8, Object);
      return;
    case 1142: notifier->Fire(4, InheritsFromRegisteredReport(Object) ? 1 : 2, Object); return;
    case 1143: notifier->Fire(4, InheritsFromRegisteredReport(Object) ? 16 : 14, Object); return;
    default: break;
  }
  const Channel channel = ChannelOf(Code);
  // A code unknown to both the switch and the table fires nothing: 1151 goes to group 2, position
  // 1, while 1130 is dropped.
  if (channel.group != 0) notifier->Fire(channel.group, channel.position, Object);
}

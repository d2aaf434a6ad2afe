// TrpCommunicator: two-way links, listeners in sort-key order, dispatch while listeners change the
// list, user names and the state word.
#include "report/core/objects/rp_communicator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"

namespace {

// A listener with a sort key and a handler run inside EventNotify.
class TrpLabel : public TrpCommunicator {
  PR_CLASS(TrpLabel, TrpCommunicator)

 public:
  explicit TrpLabel(TComponent* AOwner, std::string key = {}) : TrpCommunicator(AOwner), key_(std::move(key)) {
    EventMask().set(10);
  }
  std::string GetEventNotifySortKey() const override { return key_; }
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override {
    TrpCommunicator::EventNotify(Sender, EventID, Params);
    if (Log != nullptr) Log->push_back(key_);
    if (OnEvent) OnEvent();
  }
  std::vector<std::string>* Log = nullptr;
  std::function<void()> OnEvent;

 private:
  std::string key_;
};

PR_PUBLISH(TrpLabel) { p.Property("UserName", &TrpLabel::GetUserName, &TrpLabel::SetUserName); }

std::vector<TrpCommunicator*> Listeners(TrpCommunicator& sender) {
  std::vector<TrpCommunicator*> listeners;
  for (Integer i = 0; i < sender.GetEventNotifyCount(); ++i) listeners.push_back(sender.GetEventNotify(i));
  return listeners;
}

TEST(Communicator, LinksAreTwoWayAndForgetAFreedObject) {
  TrpCommunicator a(nullptr), b(nullptr);
  EXPECT_EQ(a.AddNotify(&b), 0);
  EXPECT_EQ(a.AddNotify(&b), 0);
  EXPECT_EQ(a.GetNotifyCount(), 1);
  EXPECT_EQ(b.GetNotifyCount(), 1);
  b.RemoveNotify(&a);
  EXPECT_EQ(a.GetNotifyCount(), 0);
  EXPECT_EQ(b.GetNotifyCount(), 0);
  EXPECT_EQ(a.GetNotify(0), nullptr);

  std::vector<std::string> heard;
  auto listener = std::make_unique<TrpLabel>(nullptr);
  a.AddEventNotify(listener.get());
  b.AddEventNotify(listener.get());
  a.OnNotify = [&](TObject*, TrpCommunicator*, Byte operation) { heard.push_back("a" + std::to_string(operation)); };
  listener.reset();
  EXPECT_EQ(heard, std::vector<std::string>{"a0"});
  EXPECT_EQ(a.GetEventNotifyCount(), 0);
  EXPECT_EQ(b.GetEventNotifyCount(), 0);
  EXPECT_EQ(a.GetNotifyCount(), 0);
  a.SendEventNotify(&a, 10, nullptr);   // nobody left to call
}

TEST(Communicator, ListenersHearTheCodesOfTheirMaskInSortKeyOrder) {
  TrpCommunicator sender(nullptr);
  TrpLabel b(nullptr, "B"), empty(nullptr, ""), a(nullptr, "A");
  for (TrpLabel* listener : {&b, &empty, &a}) sender.AddEventNotify(listener);
  sender.AddEventNotify(&b);   // registered once
  EXPECT_EQ(Listeners(sender), (std::vector<TrpCommunicator*>{&empty, &a, &b}));

  std::vector<std::string> log;
  for (TrpLabel* listener : {&b, &empty, &a}) listener->Log = &log;
  a.EventMask().reset(10);
  sender.SendEventNotify(&sender, 10, nullptr);
  sender.SendEventNotify(&sender, 11, nullptr);
  sender.SendEventNotify(&sender, 266, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"", "B"}));
  EXPECT_TRUE(sender.HasEventNotify(10));
  EXPECT_FALSE(sender.HasEventNotify(11));
  EXPECT_FALSE(sender.HasEventNotify(266));
  // A listener registered without a key after keyed ones stays behind them until the next keyed one.
  TrpLabel late(nullptr), c(nullptr, "C");
  sender.AddEventNotify(&late);
  EXPECT_EQ(Listeners(sender).back(), &late);
  sender.AddEventNotify(&c);
  EXPECT_EQ(Listeners(sender), (std::vector<TrpCommunicator*>{&empty, &late, &a, &b, &c}));
}

// Each listener registered when the dispatch began and still registered when its turn comes is
// called once, whatever the listeners do to the list.
TEST(Communicator, DispatchCallsEachListenerOnceWhileTheListChanges) {
  struct Case {
    const char* what;
    // Run by listener "1" of listeners 1, 2, 3 (and the spare "4").
    std::function<void(TrpCommunicator& sender, std::vector<TrpLabel*>& l)> action;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"adds another", [](TrpCommunicator& s, auto& l) { s.AddEventNotify(l[3]); }, {"1", "2", "3"}},
      {"removes itself", [](TrpCommunicator& s, auto& l) { s.RemoveEventNotify(l[0]); }, {"1", "2", "3"}},
      {"removes a later one", [](TrpCommunicator& s, auto& l) { s.RemoveEventNotify(l[1]); }, {"1", "3"}},
      {"frees a later one", [](TrpCommunicator&, auto& l) { FreeObject(std::exchange(l[2], nullptr)); }, {"1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrpCommunicator sender(nullptr);
    std::vector<TrpLabel*> l;
    for (const char* key : {"1", "2", "3", "4"}) l.push_back(new TrpLabel(nullptr, key));
    std::vector<std::string> calls;
    for (TrpLabel* listener : l) listener->Log = &calls;
    for (int i = 0; i < 3; ++i) sender.AddEventNotify(l[i]);
    l[0]->OnEvent = [&] { c.action(sender, l); };
    sender.SendEventNotify(&sender, 10, nullptr);
    EXPECT_EQ(calls, c.calls);
    for (TrpLabel* listener : l) FreeObject(listener);
  }

  // The second listener removes the first and adds another: the third is still called, the new
  // one is not (it was not registered when the dispatch began).
  TrpCommunicator sender(nullptr);
  TrpLabel one(nullptr, "1"), two(nullptr, "2"), three(nullptr, "3"), zero(nullptr, "0");
  std::vector<std::string> calls;
  for (TrpLabel* listener : {&one, &two, &three, &zero}) listener->Log = &calls;
  for (TrpLabel* listener : {&one, &two, &three}) sender.AddEventNotify(listener);
  two.OnEvent = [&] {
    sender.RemoveEventNotify(&one);
    sender.AddEventNotify(&zero);
  };
  sender.SendEventNotify(&sender, 10, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3"}));

  // A listener that frees the sender ends the dispatch.
  auto doomed = std::make_unique<TrpCommunicator>(nullptr);
  TrpLabel killer(nullptr, "k"), after(nullptr, "z");
  calls.clear();
  killer.Log = after.Log = &calls;
  doomed->AddEventNotify(&killer);
  doomed->AddEventNotify(&after);
  killer.OnEvent = [&] { doomed.reset(); };
  doomed->SendEventNotify(doomed.get(), 10, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"k"});
}

TEST(Communicator, UserNamesAreUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* taken = new TrpLabel(&owner);
  auto* other = new TrpLabel(&owner);
  auto* subject = new TrpLabel(&owner);
  taken->SetUserName("Label1");
  subject->SetUserName("Label1");   // taken and ends in a digit: refused
  EXPECT_EQ(subject->GetUserName(), "");
  subject->SetUserName("1Label");   // no identifier
  EXPECT_EQ(subject->GetUserName(), "");
  other->SetUserName("Label");
  subject->SetUserName("label");   // letter case ignored: Label is taken, and so is Label1
  EXPECT_EQ(subject->GetUserName(), "label2");
  EXPECT_EQ(TrpCommunicator::FindUserNameIn("LABEL2", &owner), subject);
}

TEST(Communicator, RenamingCarriesADerivedUserNameAlong) {
  TComponent owner(nullptr);
  auto* label = new TrpLabel(&owner);
  label->SetName("rpLabel1");
  EXPECT_EQ(label->GetUserName(), "Label1");
  label->SetName("rpLabel2");
  EXPECT_EQ(label->GetUserName(), "Label2");
  label->SetUserName("Total");
  label->SetName("rpLabel3");
  EXPECT_EQ(label->GetUserName(), "Total");
  // A new object of the class gets the lowest free number after its class name less "Trp".
  auto* fresh = new TrpLabel(&owner);
  EXPECT_EQ(label->GetUniqueUserName(fresh), "Label1");
  EXPECT_EQ(label->GetUniqueName(fresh), "rpLabel1");
}

TEST(Communicator, StateChangesAreReportedOnlyForBitsThatChange) {
  struct Watching : TrpCommunicator {
    using TrpCommunicator::TrpCommunicator;
    void StateChanged(Word bits) override { reported.push_back(bits); }
    std::vector<Word> reported;
  };
  Watching c(nullptr);
  c.IncludeState(1 | 8);
  c.IncludeState(8);
  c.ExcludeState(32);
  c.ExcludeState(1 | 32);
  EXPECT_EQ(c.reported, (std::vector<Word>{9, 33}));
  EXPECT_EQ(c.State(), 8);
}

}  // namespace

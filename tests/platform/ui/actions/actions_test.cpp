// Actions and their links: what an action's state does to a button, a check box and a speed
// button, where setting a value on the client breaks the link, which properties a linked client
// does not write, clicks through the action, action lists' shortcuts through the form, the
// idle update, and target-seeking actions offered to the controls.
#include <string>
#include <vector>

#include "demo_form.h"
#include "platform/ui/actions/action_list.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/bars/speed_button.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Gives each test a form with one action list and one action that has a caption, a hint and a
// handler. The form owns the list and the action, and controls made with Add are both owned by it
// and parented to it. Tests read executed_ to see how often the handler ran and for which
// component.
class ActionsTest : public UiTest {
 protected:
  ActionsTest() {
    form_ = NewForm("Main", false);
    list_ = new TActionList(form_);
    list_->SetName("Actions");
    action_ = new TAction(form_);
    action_->SetName("SaveAction");
    action_->SetActionList(list_);
    action_->SetCaption("&Save");
    action_->SetHint("Save the file");
    // The sender is the action when the call comes through it, and then the component that invoked
    // it is recorded, null if there was none. When a control runs the handler directly, the cast
    // to TBasicAction fails and the control itself is recorded.
    action_->SetOnExecute(NotifyEvent([this](TObject* sender) {
      auto* action = dynamic_cast<TBasicAction*>(sender);
      executed_.push_back(action != nullptr ? action->ActionComponent() : dynamic_cast<TComponent*>(sender));
    }));
  }

  // Creates a named control of type T at the given top. Each is 24 high, so tops of 10, 40 and 70
  // keep the controls from overlapping and a driven click reaches the intended one.
  template <class T>
  T* Add(const char* name, Integer top) {
    auto* control = new T(form_);
    control->SetName(name);
    control->SetParent(form_);
    control->SetBounds(10, top, 80, 24);
    return control;
  }

  TForm* form_;
  TActionList* list_;
  TAction* action_;
  std::vector<TComponent*> executed_;   // each execution's ActionComponent (the sender without an action)
};

TEST_F(ActionsTest, ALinkedButtonFollowsTheActionAndClicksThroughIt) {
  auto* button = Add<TButton>("Button1", 10);
  button->SetAction(action_);
  EXPECT_EQ(button->Caption(), "&Save");
  EXPECT_EQ(button->Hint(), "Save the file");
  EXPECT_TRUE(button->ControlStyle().Contains(csActionClient));

  // Changes made after linking must reach the button as well, not just the values copied when the
  // action was set.
  action_->SetCaption("Save &as");
  action_->SetEnabled(false);
  EXPECT_EQ(button->Caption(), "Save &as");
  EXPECT_FALSE(button->Enabled());

  action_->SetEnabled(true);
  form_->Show();
  driver_->Click(button);
  ASSERT_EQ(executed_.size(), 1u);
  EXPECT_EQ(executed_[0], button);                 // the invoking component while it executes
  EXPECT_EQ(action_->ActionComponent(), nullptr);  // and none afterwards
}

TEST_F(ActionsTest, AValueSetOnTheClientBreaksTheLinkForThatPropertyOnly) {
  auto* button = Add<TButton>("Button1", 10);
  button->SetAction(action_);
  button->SetCaption("Keep");
  // The caption now differs from the action's, so this change must stop at the action, while the
  // hint below still matches and is passed on.
  action_->SetCaption("Other");
  action_->SetHint("New hint");
  EXPECT_EQ(button->Caption(), "Keep");
  EXPECT_EQ(button->Hint(), "New hint");

  // An OnClick of its own runs instead of the action.
  bool ownClick = false;
  button->OnClick = [&](TObject*) { ownClick = true; };
  button->Click();
  EXPECT_TRUE(ownClick);
  EXPECT_TRUE(executed_.empty());
}

TEST_F(ActionsTest, LinkedPropertiesAreNotWrittenUnlinkedOnesAre) {
  auto* button = Add<TButton>("Button1", 10);
  button->SetAction(action_);
  action_->SetEnabled(false);
  std::string written = FormImageText(button);
  // The action belongs to another root than the button being written, so its name carries the
  // form's name in front.
  EXPECT_NE(written.find("Action = Main.SaveAction"), std::string::npos) << written;
  // Enabled is false on the button at this point, yet it is left out because the value comes from
  // the action.
  for (const char* linked : {"Caption", "Hint", "Enabled", "OnClick"})
    EXPECT_EQ(written.find(linked), std::string::npos) << linked << " in\n" << written;

  // Once the caption differs from the action's it counts as the button's own and has to be
  // written.
  button->SetCaption("Own");
  written = FormImageText(button);
  EXPECT_NE(written.find("Caption = 'Own'"), std::string::npos) << written;
}

TEST_F(ActionsTest, ReadingAFormImageLinksTheActionAndKeepsTheClientsOwnValues) {
  // Button1 names Open before the list that contains it appears, so the reference can be bound
  // only after the later objects exist. The caption also comes before the action, which checks
  // that linking does not overwrite it.
  TForm* form = ReadForm(
      "object Image: TForm\n"
      "  object Button1: TButton\n"
      "    Caption = 'Mine'\n"
      "    Action = Open\n"
      "  end\n"
      "  object List: TActionList\n"
      "    object Open: TAction\n"
      "      Caption = '&Open'\n"
      "      Hint = 'Open a file'\n"
      "      ShortCut = 16463\n"
      "    end\n"
      "  end\n"
      "end\n");
  auto* button = dynamic_cast<TButton*>(form->FindComponent("Button1"));
  auto* open = dynamic_cast<TAction*>(form->FindComponent("Open"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->ActionList(), form->FindComponent("List"));
  // 16463 is 16384 + 79: the Ctrl flag plus the code of the letter O.
  EXPECT_EQ(open->ShortCut(), 'O' | scCtrl);
  EXPECT_EQ(button->Action(), open);
  EXPECT_EQ(button->Caption(), "Mine");   // a value of its own is kept when the image is read
  EXPECT_EQ(button->Hint(), "Open a file");
}

TEST_F(ActionsTest, AnActionsHandlerStreamsByName) {
  // The image is read into an existing TDemoForm, because the handler's name has to be found among
  // that class's own methods.
  auto* demo = NewObject<TDemoForm>(Application, TCustomForm::CreateNewTag{});
  ReadFormImageText(
      "object Demo: TDemoForm\n"
      "  object List: TActionList\n"
      "    object Ok: TAction\n"
      "      Caption = 'OK'\n"
      "      OnExecute = OkButtonClick\n"
      "    end\n"
      "  end\n"
      "end\n",
      demo);
  auto* ok = dynamic_cast<TAction*>(demo->FindComponent("Ok"));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->Execute());
  EXPECT_EQ(demo->okClicks, 1);
  const std::string written = FormImageText(demo);
  // The six spaces are two for each of the three levels form, list and action, plus the property's
  // own place inside the action, and lines end in CR LF.
  EXPECT_NE(written.find("      OnExecute = OkButtonClick\r\n"), std::string::npos) << written;
  // Without a handler the action is written too, without the event.
  auto* plain = new TAction(form_);
  plain->SetName("Plain");
  EXPECT_EQ(FormImageText(plain), "object Plain: TAction\r\nend\r\n");
}

TEST_F(ActionsTest, CheckBoxesAndSpeedButtonsFollowChecked) {
  auto* check = Add<TCheckBox>("Check1", 10);
  auto* speed = Add<TSpeedButton>("Speed1", 40);
  // A grouped speed button normally cannot be released without another going down. Allowing all up
  // lets the last check see it raised.
  speed->SetAllowAllUp(true);
  action_->SetGroupIndex(3);
  check->SetAction(action_);
  speed->SetAction(action_);
  EXPECT_EQ(speed->GroupIndex(), 3);

  action_->SetChecked(true);
  EXPECT_TRUE(check->Checked());
  EXPECT_TRUE(speed->Down());
  action_->SetChecked(false);
  EXPECT_FALSE(check->Checked());
  EXPECT_FALSE(speed->Down());
}

TEST_F(ActionsTest, AutoCheckToggles_AGroupKeepsOneChecked) {
  auto* other = new TAction(form_);
  other->SetActionList(list_);
  // Both actions share the list and the nonzero group index, which is what makes checking one
  // uncheck the other.
  for (TAction* a : {action_, other}) {
    a->SetAutoCheck(true);
    a->SetGroupIndex(1);
  }
  // Starts unchecked, so the automatic toggle turns it on.
  action_->Execute();
  EXPECT_TRUE(action_->Checked());
  other->SetChecked(true);
  EXPECT_FALSE(action_->Checked());
  other->Execute();   // a checked action of a group stays checked
  EXPECT_TRUE(other->Checked());
}

TEST_F(ActionsTest, ActionListShortCutsFireThroughTheFormWhileEnabled) {
  action_->SetShortCut(VK_F5);
  auto* field = Add<TButton>("Field", 10);
  form_->Show();
  // The button has the focus but no link to the action, so the key can reach the action only by
  // way of the form.
  field->SetFocus();
  driver_->Settle();
  driver_->PressKey(VK_F5);
  EXPECT_EQ(executed_.size(), 1u);

  action_->SetEnabled(false);
  action_->OnUpdate = [](TObject*) {};   // keeps the update from enabling it
  // The count stays at the 1 left by the first key press, which shows that the disabled action did
  // not run.
  driver_->PressKey(VK_F5);
  EXPECT_EQ(executed_.size(), 1u);
}

TEST_F(ActionsTest, IdleUpdatesTheActionsOfVisibleClients_AnActionWithoutHandlerIsDisabled) {
  auto* button = Add<TButton>("Button1", 10);
  button->SetAction(action_);
  Integer updates = 0;
  action_->OnUpdate = [&](TObject*) { ++updates; };
  form_->Show();
  driver_->Settle();
  EXPECT_GT(updates, 0);

  auto* idle = new TAction(form_);   // no OnExecute, no OnUpdate, nobody takes it
  auto* other = Add<TButton>("Button2", 40);
  other->SetAction(idle);
  // Linking alone must leave the button enabled, so that the change seen below can be credited to
  // the idle update.
  ASSERT_TRUE(other->Enabled());
  driver_->Settle();
  EXPECT_FALSE(idle->Enabled());
  EXPECT_FALSE(other->Enabled());
}

TEST_F(ActionsTest, FreeingTheActionUnlinksItsClients) {
  auto* button = Add<TButton>("Button1", 10);
  button->SetAction(action_);
  // The form owns the action, but deleting it early is allowed: it detaches itself from its owner
  // and from the linked button. action_ must not be used after this.
  delete action_;
  EXPECT_EQ(button->Action(), nullptr);
  EXPECT_EQ(button->ActionLink(), nullptr);
  EXPECT_FALSE(button->ControlStyle().Contains(csActionClient));
  button->Click();   // the handler it took from the action still runs
  // With the action gone the button itself is the sender, so the fixture's handler records the
  // button.
  EXPECT_EQ(executed_, (std::vector<TComponent*>{button}));
}

// An action that works on one control it accepts as target, logging what ran on which.
class TTargetAction : public TAction {
 public:
  explicit TTargetAction(TComponent* AOwner) : TAction(AOwner) {}
  // While Accepted is null this turns down every real control, which the last part of the test
  // below relies on.
  bool HandlesTarget(TObject* Target) override { return Target == Accepted; }
  void ExecuteTarget(TObject* Target) override { Log.push_back("execute " + Name(Target)); }
  void UpdateTarget(TObject* Target) override { Log.push_back("update " + Name(Target)); }
  // The target must be a non-null TComponent, since the cast is not checked.
  static std::string Name(TObject* Target) { return static_cast<TComponent*>(Target)->Name(); }

  TObject* Accepted = nullptr;
  std::vector<std::string> Log;
};

// A control that serves every action itself, whatever the action's own target test says.
class TServingButton : public TButton {
 public:
  explicit TServingButton(TComponent* AOwner) : TButton(AOwner) {}
  // The assignment also yields the result true, which tells the dispatcher that the action has
  // been taken and the search can end.
  bool ExecuteAction(TBasicAction*) override { return Served = true; }
  bool UpdateAction(TBasicAction*) override { return Served = true; }
  bool Served = false;
};

TEST_F(ActionsTest, AControlTakesATargetActionItHandles_TheFormsDispatchGoesThroughTheControl) {
  auto* first = Add<TButton>("First", 10);
  auto* second = Add<TButton>("Second", 40);
  auto* action = new TTargetAction(form_);
  action->Accepted = second;
  struct Case {
    TControl* control;
    bool execute;
    bool taken;
    const char* logged;
  };
  // Each control is asked directly, once to execute and once to update. A null `logged` means that
  // the control must decline and the action must log nothing.
  const Case cases[] = {
      {second, true, true, "execute Second"}, {second, false, true, "update Second"},
      {first, true, false, nullptr},          {first, false, false, nullptr},
  };
  for (const Case& c : cases) {
    action->Log.clear();
    const bool taken = c.execute ? c.control->ExecuteAction(action) : c.control->UpdateAction(action);
    EXPECT_EQ(taken, c.taken) << c.control->Name() << " " << c.execute;
    EXPECT_EQ(action->Log, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }

  form_->Show();
  // The focus goes to the control that declines, so the dispatch has to move past it to reach
  // Second.
  first->SetFocus();
  driver_->Settle();
  // Drops whatever was logged while the form settled, leaving only the calls made by Execute to
  // compare.
  action->Log.clear();
  EXPECT_TRUE(action->Execute());   // no handler of its own: updated, then offered to the form's controls
  EXPECT_EQ(action->Log, (std::vector<std::string>{"update Second", "execute Second"}));

  auto* serving = Add<TServingButton>("Serving", 70);
  // No control passes the action's own test now, so only the serving button's overrides can take
  // it. They never call back into the action, hence the empty log.
  action->Accepted = nullptr;
  action->Log.clear();
  EXPECT_TRUE(action->Execute());
  EXPECT_TRUE(serving->Served);
  EXPECT_TRUE(action->Log.empty());
}

}  // namespace
}  // namespace uitest

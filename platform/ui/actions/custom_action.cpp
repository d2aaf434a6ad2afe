/*
 * Holds the state an action shares with its clients and pushes each change out to them. Most
 * setters are a single ChangeLinked call; SetChecked does the same steps by hand because it also
 * needs a guard against re-entry and has to clear the rest of its group. Execute builds on both:
 * it updates, may toggle Checked, then runs the inherited chain.
 */
#include "platform/ui/actions/custom_action.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/actions/action_link.h"

PR_PUBLISH(TCustomAction) {}

// The defaults repeat the initial values of the fields in the header, such as -1 for ImageIndex,
// and have to stay in step with them.
PR_PUBLISH(TAction) {
  p.Property("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).Default(false);
  p.Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
  p.Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).Default(false);
  p.Property("DisableIfNoHandler", &TCustomAction::DisableIfNoHandler, &TCustomAction::SetDisableIfNoHandler)
      .Default(true);
  p.Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
  p.Property("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).Default(0);
  p.Property("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).Default(0);
  p.Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
  p.Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).Default(-1);
  p.Property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut).Default(0);
  p.Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
  p.Property("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute);
  p.Property("OnUpdate", &TBasicAction::OnUpdate);
}

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

template <class F>
void TCustomAction::ForEachLink(F Apply) {
  // Walks a copy, so a client that adds or removes links in response does not disturb the loop.
  for (TBasicActionLink* client : std::vector<TBasicActionLink*>(Clients()))
    if (auto* link = dynamic_cast<TActionLink*>(client)) Apply(*link);
}

template <class V, class S>
void TCustomAction::ChangeLinked(V& Field, const V& Value, S Setter) {
  if (Value == Field) return;
  // The links must run while Field still has the old value. When "Open" becomes "Load", a control
  // showing "Open" is compared with "Open" and follows; had Field been stored first, it would no
  // longer match and would stay behind.
  ForEachLink([&](TActionLink& link) { (link.*Setter)(Value); });
  Field = Value;
  Change();
}

bool TCustomAction::Execute() {
  // Update handlers may change enabled_, and both lines below depend on it.
  Update();
  // Outside a group each run flips Checked; with a nonzero GroupIndex a run can only turn it on.
  // The toggle precedes the handlers, so OnExecute sees the new state.
  if (enabled_ && autoCheck_ && (!checked_ || groupIndex_ == 0)) SetChecked(!checked_);
  return enabled_ && TContainedAction::Execute();
}

void TCustomAction::SetCaption(const std::string& Value) { ChangeLinked(caption_, Value, &TActionLink::SetCaption); }

void TCustomAction::SetChecked(bool Value) {
  if (checking_ || Value == checked_) return;
  checking_ = true;
  // Resets the guard on every way out, exceptions included; left set, it would make later calls do
  // nothing.
  const ScopeExit atEnd([&] { checking_ = false; });
  ForEachLink([&](TActionLink& link) { link.SetChecked(Value); });
  checked_ = Value;
  // checked_ is already true here, so handlers of the actions being cleared can briefly see two
  // checked ones.
  if (checked_) UncheckGroup();
  Change();
}

void TCustomAction::UncheckGroup() {
  if (groupIndex_ <= 0 || ActionList() == nullptr) return;
  for (Integer i = 0; i < ActionList()->ActionCount(); ++i) {
    auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
    if (other != nullptr && other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
  }
}

void TCustomAction::SetEnabled(bool Value) { ChangeLinked(enabled_, Value, &TActionLink::SetEnabled); }

void TCustomAction::SetHelpContext(Integer Value) {
  ChangeLinked(helpContext_, Value, &TActionLink::SetHelpContext);
}

void TCustomAction::SetHint(const std::string& Value) { ChangeLinked(hint_, Value, &TActionLink::SetHint); }

void TCustomAction::SetImageIndex(Integer Value) { ChangeLinked(imageIndex_, Value, &TActionLink::SetImageIndex); }

void TCustomAction::SetShortCut(TShortCut Value) { ChangeLinked(shortCut_, Value, &TActionLink::SetShortCut); }

void TCustomAction::SetVisible(bool Value) { ChangeLinked(visible_, Value, &TActionLink::SetVisible); }

void TCustomAction::SetAutoCheck(bool Value) { ChangeLinked(autoCheck_, Value, &TActionLink::SetAutoCheck); }

void TCustomAction::SetGroupIndex(Integer Value) {
  ChangeLinked(groupIndex_, Value, &TActionLink::SetGroupIndex);
  // An action that is already checked when it enters a group takes over from the one checked
  // there.
  if (checked_) UncheckGroup();
}

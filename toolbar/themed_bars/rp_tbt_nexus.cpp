#include "toolbar/themed_bars/rp_tbt_nexus.h"

#include <algorithm>
#include <memory>

#include "platform/ui/controls/control.h"
#include "toolbar/support/rp_tb_grad_fill.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"

namespace {

TrpTBTTheme* currentTheme = nullptr;

// Left alive past static destruction: the finalisation frees the broadcaster, not the exit.
std::unique_ptr<TrpTBTNexus>& NexusSlot() {
  static auto* slot = new std::unique_ptr<TrpTBTNexus>();
  return *slot;
}

void InitializeThemedLayer() {
  currentTheme = nullptr;
  if (!IsThemeRegistered("Default")) RegisterTheme("Default", NewTheme<TrpTBTDefaultTheme>);
  NexusSlot() = std::make_unique<TrpTBTNexus>("Default");
  SetCurrentTheme("Office2003");
}

void FinalizeThemedLayer() { NexusSlot().reset(); }

}  // namespace

const Unit rpTBTUnit = {"rpTBT", InitializeThemedLayer, FinalizeThemedLayer};

TrpTBTNexus::TrpTBTNexus(const std::string& DefaultThemeName) {
  currentTheme = GetTheme(DefaultThemeName);
  AddThemeListener(this);
}

TrpTBTNexus::~TrpTBTNexus() {
  RemoveThemeListener(this);
  if (currentTheme != nullptr) ReleaseTheme(currentTheme);
  currentTheme = nullptr;
}

void TrpTBTNexus::AddNotifie(TControl* Control) {
  if (std::find(notifies_.begin(), notifies_.end(), Control) == notifies_.end()) notifies_.push_back(Control);
}

void TrpTBTNexus::RemoveNotifie(TControl* Control) { std::erase(notifies_, Control); }

void TrpTBTNexus::Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam) {
  for (size_t i = 0; i < notifies_.size();) {
    TControl* control = notifies_[i];
    TMessage message{Msg, WParam, LParam, 0};
    control->Dispatch(message);
    if (i < notifies_.size() && notifies_[i] == control) ++i;
  }
}

void TrpTBTNexus::SetTheme(const std::string& Name) {
  if (!IsThemeRegistered(Name)) return;
  ReleaseTheme(currentTheme);
  currentTheme = GetTheme(Name);
  for (WPARAM step : {TSC_BEFOREVIEWCHANGE, TSC_VIEWCHANGE, TSC_AFTERVIEWCHANGE}) Broadcast(TBM_THEMECHANGE, step, 1);
}

std::string TrpTBTNexus::GetThemeName() const { return currentTheme != nullptr ? currentTheme->Name() : std::string(); }

void TrpTBTNexus::ThemeMessage(TMessage& Message) {
  if (Message.Msg == TBT_THEMECHANGE) Broadcast(TBM_THEMECHANGE, Message.WParam, 0);
}

TrpTBTTheme* CurrentTheme() {
  // A program that paints themed controls without listing the units gets them started here.
  if (ThemeNexus() == nullptr) InitializeUnits({rpTBGradFillUnit, rpTBTThemesUnit, rpTBTUnit});
  return currentTheme;
}

TrpTBTNexus* ThemeNexus() { return NexusSlot().get(); }

void SetCurrentTheme(const std::string& Name) {
  CurrentTheme();   // started on first use, as for painting
  if (ThemeNexus() != nullptr) ThemeNexus()->SetTheme(Name);
}

std::string ActiveThemeName() {
  CurrentTheme();
  return ThemeNexus() != nullptr ? ThemeNexus()->GetThemeName() : std::string();
}

void AddThemeNotification(TControl* Control) {
  CurrentTheme();   // a control made before any theme use still hears the first switch
  if (ThemeNexus() != nullptr) ThemeNexus()->AddNotifie(Control);
}

void RemoveThemeNotification(TControl* Control) {
  if (ThemeNexus() != nullptr) ThemeNexus()->RemoveNotifie(Control);
}

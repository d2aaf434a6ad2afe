// TBalloonSettings; see balloon_settings.h.
#include "grid/string_grid/settings/balloon_settings.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the balloon settings and defines the two members that do more than store one value:
// the Enable setter, which notifies, and Assign, which copies silently. The defaults must match
// the initial values declared in the header.
PR_PUBLISH(TBalloonSettings) {
  p.Property("AutoHideDelay", &TBalloonSettings::AutoHideDelay, &TBalloonSettings::SetAutoHideDelay).Default(-1);
  p.Property("BackgroundColor", &TBalloonSettings::BackgroundColor, &TBalloonSettings::SetBackgroundColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("Enable", &TBalloonSettings::Enable, &TBalloonSettings::SetEnable).Default(false);
  p.Property("InitialDelay", &TBalloonSettings::InitialDelay, &TBalloonSettings::SetInitialDelay).Default(-1);
  p.Property("ReshowDelay", &TBalloonSettings::ReshowDelay, &TBalloonSettings::SetReshowDelay).Default(-1);
  p.Property("TextColor", &TBalloonSettings::TextColor, &TBalloonSettings::SetTextColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("Transparency", &TBalloonSettings::Transparency, &TBalloonSettings::SetTransparency).Default(0);
}

void TBalloonSettings::SetEnable(bool Value) {
  // Stored first, so the handler can read Enable from the sender; setting the same value again
  // notifies too.
  enable_ = Value;
  OnEnableChange(this);
}

// The cast also yields null for a null Source, which leaves the settings unchanged. Writing
// enable_ directly bypasses SetEnable, so a caller that relies on OnEnableChange must set Enable
// itself.
void TBalloonSettings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TBalloonSettings*>(Source);
  if (source == nullptr) return;
  TextColor_ = source->TextColor_;
  BackgroundColor_ = source->BackgroundColor_;
  InitialDelay_ = source->InitialDelay_;
  AutoHideDelay_ = source->AutoHideDelay_;
  ReshowDelay_ = source->ReshowDelay_;
  enable_ = source->enable_;
}

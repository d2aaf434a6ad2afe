// TSpeedButtonActionLink: the action link of speed buttons, with the rules of a button of a group
// (TGroupButtonActionLink, platform/ui/standard_controls/button_action_link.h).
#pragma once

#include "platform/ui/bars/speed_button.h"
#include "platform/ui/standard_controls/button_action_link.h"

class TSpeedButtonActionLink : public TGroupButtonActionLink<TSpeedButton> {
  PR_CLASS(TSpeedButtonActionLink, TControlActionLink)

 public:
  using TGroupButtonActionLink::TGroupButtonActionLink;
};

/*
 * Forwards InitCommonControls to the tooltip class registration and nothing else.
 */
#include "platform/shims/libraries/init_common_controls.h"

#include "platform/shims/libraries/tooltip_window.h"

void InitCommonControls() { RegisterTooltipClass(); }

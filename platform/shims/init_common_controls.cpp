/*
 * Makes InitCommonControls register the tooltip window class, its only step.
 */
#include "platform/shims/init_common_controls.h"

#include "platform/shims/tooltip_window.h"

void InitCommonControls() { RegisterTooltipClass(); }

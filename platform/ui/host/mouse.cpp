/*
 * Defines the process's mouse settings object and asks the system for the wheel setting.
 */
#include "platform/ui/host/mouse.h"

#include "platform/user/system/system_parameters.h"

TMouse Mouse;

Integer TMouse::WheelScrollLines() const {
  UINT lines = 0;
  if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
  return Integer(lines);
}

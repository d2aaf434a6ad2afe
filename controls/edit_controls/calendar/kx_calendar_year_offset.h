// CalendarYearOffset (unit kxCalendar): the number the calendar and its month list add to every
// year they show, 543 when the system's short date format shows Buddhist-era years, else 0.  It is
// a display offset only: computed dates never carry it.  0 at start; the program's start-up sets it
// once (InitCalendarOffset, app/forms/program_environment.h) and nothing else changes it.
#pragma once

#include "platform/core/runtime/types.h"

extern Word CalendarYearOffset;

/*
 * Defines the display offset; being a Word, it never lowers a year.
 */
#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"

Word CalendarYearOffset = 0;

// The texts of system variables (dates, times, page numbers) and the event codes of variables.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"
#include "platform/gdi/objects/geometry.h"
#include "report/core/types/rp_types.h"

// Text for the system variable VarType on page PageNo of PageCount (both taken as 1 unless
// HasPageInfo) printed at PrintDateTime.  "Page" and "of" are messages 18 and 16 of the current
// language; LanguageIndex is accepted for callers and not used.  vtDocumentName leaves Text as it
// is (the caller fills the document name).
void FormatSystemVariable(TrpVarType VarType, Integer PageNo, Integer PageCount, double PrintDateTime,
                          Integer LanguageIndex, bool HasPageInfo, std::string& Text);
void FormatCalcValue(TrpVarType VarType, Integer PageNo, Integer PageCount, double PrintDateTime, Integer LanguageIndex,
                     bool HasPageInfo, std::string& Text);
// The communicator event code a variable listens to for its reset and calculation timing.
Integer VarEventTypeToEventCode(TrpVarEventType EventType);
void MakeRect(Integer Left, Integer Top, Integer Right, Integer Bottom, TRect& Rect);

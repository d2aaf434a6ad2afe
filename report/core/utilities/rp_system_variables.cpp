/*
 * Turns a system variable's type and the current page state into display text, and maps variable
 * event types to event codes through a fixed table. FormatCalcValue is a plain pass-through to
 * FormatSystemVariable, so both give the same text.
 */
#include "report/core/utilities/rp_system_variables.h"

#include <array>

#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/system/clock.h"
#include "report/core/types/rp_messages.h"

namespace {

constexpr Integer kMessageOf = 16;
constexpr Integer kMessagePage = 18;

// By TrpVarEventType value.
constexpr std::array<Integer, 12> kVarEventCodes = {35, 39, 21, 17, 19, 15, 13, 14, 28, 27, 29, 30};

// With page 2, count 5 and "of" as the message, this gives "2 of 5"; vtPageSetDesc puts the page
// word before it.
std::string PageSetText(Integer PageNo, Integer PageCount) {
  return IntToStr(PageNo) + " " + LoadMessageText(kMessageOf) + " " + IntToStr(PageCount);
}

}  // namespace

void FormatSystemVariable(TrpVarType VarType, Integer PageNo, Integer PageCount, double PrintDateTime,
                          Integer /*LanguageIndex*/, bool HasPageInfo, std::string& Text) {
  const Integer page = HasPageInfo ? PageNo : 1;
  const Integer pageCount = HasPageInfo ? PageCount : 1;
  switch (VarType) {
    case vtDate: Text = DateTimeToStr(Date()); break;
    case vtDateTime: Text = DateTimeToStr(Now()); break;
    case vtDocumentName: break;
    // PrintDateTime is used only with page info; without it the current time stands in.
    case vtPrintDateTime: Text = DateTimeToStr(HasPageInfo ? PrintDateTime : Now()); break;
    case vtPageCount: Text = IntToStr(pageCount); break;
    case vtPageSet: Text = PageSetText(page, pageCount); break;
    case vtPageSetDesc: Text = LoadMessageText(kMessagePage) + " " + PageSetText(page, pageCount); break;
    case vtPageNo: Text = IntToStr(page); break;
    case vtPageNoDesc: Text = LoadMessageText(kMessagePage) + " " + IntToStr(page); break;
    case vtTime: Text = TimeToStr(Time()); break;
  }
}

void FormatCalcValue(TrpVarType VarType, Integer PageNo, Integer PageCount, double PrintDateTime, Integer LanguageIndex,
                     bool HasPageInfo, std::string& Text) {
  FormatSystemVariable(VarType, PageNo, PageCount, PrintDateTime, LanguageIndex, HasPageInfo, Text);
}

// The enum value is the index, so the table must follow the enum's order: value 2 gives 21. A
// value outside 0 to 11 makes at() throw std::out_of_range.
Integer VarEventTypeToEventCode(TrpVarEventType EventType) { return kVarEventCodes.at(EventType); }

void MakeRect(Integer Left, Integer Top, Integer Right, Integer Bottom, TRect& Rect) {
  Rect = TRect{Left, Top, Right, Bottom};
}

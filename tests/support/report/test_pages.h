// Shared by the page tests: the page units started once, and pages built in one line.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/object.h"
#include "report/core/pages/rp_page.h"

using PagePtr = std::unique_ptr<TrpPage, TObjectDeleter>;

void StartPageUnits();
// Page No of Count: final, first/last flags from the numbers, PageNo/PageCount as the absolute ones.
PagePtr MakeTestPage(Integer No, Integer Count, bool Final = true);

class TrpDrawText;
// A text command in Tahoma 10 at 10 mm from the left and Top, Width wide and Height high (thousandths
// of a mm), added to Page (which owns it); answers the command.
TrpDrawText* AddTestText(TrpPage* Page, Integer Top, const std::string& Text, Integer Width = 80000,
                         Integer Height = 5000);

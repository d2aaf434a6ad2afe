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

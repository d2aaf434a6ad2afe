/*
 * Builds pages and text commands with fixed defaults for the page tests. StartPageUnits comes
 * first, starting the core units before the page units.
 */
#include "tests/support/report/test_pages.h"

#include "platform/core/runtime/units.h"
#include "report/core/report_core_units.h"
#include "report/core/printables/rp_font.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/draw_commands/rp_pages_units.h"

void StartPageUnits() {
  InitializeUnits(ReportCoreUnits());
  InitializeUnits(ReportPagesUnits());
}

PagePtr MakeTestPage(Integer No, Integer Count, bool Final) {
  PagePtr page(NewObject<TrpPage>(nullptr));
  page->SetAbsolutePageNo(No);
  page->SetAbsolutePageCount(Count);
  page->SetPageNo(No);
  page->SetPageCount(Count);
  // Page 1 of 1 is both first and last, page 2 of 3 neither.
  page->SetFirstPage(No == 1);
  page->SetLastPage(No == Count);
  page->SetFinal(Final);
  return page;
}

TrpDrawText* AddTestText(TrpPage* Page, Integer Top, const std::string& Text, Integer Width, Integer Height) {
  auto* text = NewObject<TrpDrawText>(nullptr);
  text->SetLeft(10000);
  text->SetTop(Top);
  text->SetWidth(Width);
  text->SetHeight(Height);
  text->Font()->SetName("Tahoma");
  text->Font()->SetSize(10);
  text->SetText(Text);
  // The page owns the command from here on, so the returned pointer is for use while the page
  // lives, not for deleting.
  Page->AddDrawCommand(text);
  return text;
}

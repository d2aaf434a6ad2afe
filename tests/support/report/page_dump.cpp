#include "tests/support/report/page_dump.h"

#include "report/core/seams/rp_page.h"
#include "report/output/pages/rp_page_dump.h"

// The tools' line: a memo's wrapped lines show as its text.
std::string DumpDrawCommand(const TrpDrawCommand* Command) { return PageDumpCommandLine(Command); }

std::string DumpPage(const TrpPage* Page) {
  std::string dump;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) dump += DumpDrawCommand(Page->GetDrawCommands(i)) + "\n";
  return dump;
}

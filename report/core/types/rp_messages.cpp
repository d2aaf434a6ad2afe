#include "report/core/types/rp_messages.h"

#include <algorithm>
#include <iterator>

#include "platform/core/res_string.h"

namespace {

// Sorted by identifier.
constexpr TResStringRec kMessages[] = {
    {kReportMessageBase + 5, "Cancel"},
    {kReportMessageBase + 38, "As"},
    {kReportMessageBase + 39, "Name"},
    {kReportMessageBase + 45, "Record not found:"},
    {kReportMessageBase + 46, "File not found:"},
    {kReportMessageBase + 47, "Error reading template from database."},
    {kReportMessageBase + 49, "Invalid Template Format"},
    {kReportMessageBase + 50, "Ignore the error and continue?"},
    {kReportMessageBase + 53, "Cannot store a template to a field of this type."},
    // Hints for a designer's default property of a printable: the caption, or the data field of a
    // data-aware one.  The catalogue that comes with the library has no text for them.
    {kReportMessageBase + 154, "Caption"},
    {kReportMessageBase + 203, "Data Field"},
    {kReportMessageBase + 1023, "Cannot generate report."},
};

}  // namespace

std::string LoadMessageText(Integer N) {
  const Integer id = kReportMessageBase + N;
  const auto* found = std::lower_bound(std::begin(kMessages), std::end(kMessages), id,
                                       [](const TResStringRec& r, Integer key) { return r.Identifier < key; });
  if (found == std::end(kMessages) || found->Identifier != id) return {};
  return LoadResString(found);
}

/*
 * Looks up built-in message texts by binary search in a table fixed at compile time. The rows hold
 * full resource identifiers, so callers pass the base plus the message number, not the number
 * alone. The resource manager comes here when no language module has a text, and also once it has
 * been destroyed. Texts leave with their angle-bracket placeholders still in place;
 * FormatMessageText fills those later from its arguments.
 */
#include "report/core/messages/rp_message_table.h"

#include <algorithm>
#include <iterator>

#include "platform/core/res_string.h"
#include "report/core/types/rp_messages.h"

namespace {

// Turns a message number into the identifier stored in the table: with the base of 43000, number 5
// becomes 43005. It is constexpr because the table and the order check below are evaluated by the
// compiler.
constexpr Integer MessageId(Integer N) { return kReportMessageBase + N; }

// Sorted by identifier.  Numbers 1-100 and 1000-1093 as the library words them (not every number
// has a text), the two designer hints 154 and 203, and 415, a band's print position below the
// page's printable area, worded here.
constexpr TResStringRec kProgramMessages[] = {
    {MessageId(2), "Accessing data..."},
    {MessageId(4), "Calculating page <page> for report <documentname>"},
    {MessageId(5), "Cancel"},
    {MessageId(6), "Close"},
    {MessageId(8), "There are no printers connected to your computer."},
    {MessageId(10), "Drawing page <page> of <pagecount> for report <documentname>"},
    {MessageId(12), "Report Emulation Text File"},
    {MessageId(16), "of"},
    {MessageId(17), "OK"},
    {MessageId(18), "Page"},
    {MessageId(23), "Print Preview"},
    {MessageId(27), "Printing page <page> for report <documentname> on the <printername>"},
    {MessageId(28), "Printing page <page> of <pagecount> for report <documentname> on the <printername>"},
    {MessageId(32), "No pages entered."},
    {MessageId(33), "Please specify file name before continuing."},
    {MessageId(34), "Archive File"},
    {MessageId(37), "Text File"},
    {MessageId(38), "As"},
    {MessageId(39), "Name"},
    {MessageId(40), "Could not open DataSet."},
    {MessageId(42), "Unable to convert position for column <columnno>."},
    {MessageId(43), "Unable to find position for column <columnno>."},
    {MessageId(45), "Record not found:"},
    {MessageId(46), "File not found:"},
    {MessageId(47), "Error reading template from database."},
    {MessageId(49), "Invalid Template Format"},
    {MessageId(50), "Ignore the error and continue?"},
    {MessageId(53), "Cannot store a template to a field of this type."},
    {MessageId(54), "Show all data where the"},
    {MessageId(55), "and the"},
    {MessageId(56), "is not a valid date."},
    {MessageId(57), "is not a valid time."},
    {MessageId(58), "is not a valid datetime."},
    {MessageId(59), "is not a valid number."},
    {MessageId(60), "Value must be either True or False."},
    {MessageId(61), "Search value must be entered."},
    {MessageId(62), "and"},
    {MessageId(63), "Add to list"},
    {MessageId(64), "Remove from list"},
    {MessageId(65), "Search"},
    {MessageId(66), "indicates that this search value must be entered."},
    {MessageId(67), "Unable to open file: <filename>."},
    // Hints for a designer's default property of a printable: the caption, or the data field of a
    // data-aware one.  The catalogue that comes with the library has no text for them.
    {MessageId(154), "Caption"},
    {MessageId(203), "Data Field"},
    {MessageId(415), "The band's print position lies below the printable area of the page"},
    {MessageId(1020), "Windows cannot print due to a problem with the current printer setup."},
    {MessageId(1023), "Cannot generate report."},
    {MessageId(1024), "Invalid Value"},
    {MessageId(1025), "Move Tab &Left"},
    {MessageId(1026), "Move Tab &Right"},
    {MessageId(1028), "Count"},
    {MessageId(1029), "Sum"},
    {MessageId(1030), "Minimum"},
    {MessageId(1031), "Maximum"},
    {MessageId(1032), "Average"},
    {MessageId(1033), "Show all values of the <name> field."},
    {MessageId(1034), "No Data Found"},
    {MessageId(1036), "has any value."},
    {MessageId(1040), "Main"},
    {MessageId(1069), "<FindText>"},
    {MessageId(1074), "File"},
    {MessageId(1075), "New"},
    {MessageId(1076), "Report"},
    {MessageId(1077), "File Name"},
    {MessageId(1078), "File Type"},
    {MessageId(1079), "Advanced"},
    {MessageId(1080), "Options"},
    {MessageId(1081), "To"},
    {MessageId(1082), "From"},
    {MessageId(1083), "CC"},
    {MessageId(1084), "BCC"},
    {MessageId(1085), "Attach"},
    {MessageId(1086), "Reply To"},
    {MessageId(1087), "Subject"},
    {MessageId(1088), "Preview"},
    {MessageId(1089), "Delete File"},
    {MessageId(1090), "Connection"},
    {MessageId(1091), "Login"},
    {MessageId(1092), "Send"},
};

// The binary search gives wrong answers on an unsorted table, so a row added out of order stops
// the build here. Equal identifiers do pass this check, and the search would then find only the
// first of them, so a new number must not already be present.
static_assert(std::is_sorted(std::begin(kProgramMessages), std::end(kProgramMessages),
                             [](const TResStringRec& a, const TResStringRec& b) {
                               return a.Identifier < b.Identifier;
                             }));

}  // namespace

std::string ProgramMessageText(Integer Id) {
  // Finds the first row whose identifier is not below Id. For 43005 that is the row of number 5
  // itself. For 43003, which has no row, it is the next one, 43004. For anything above 44092, the
  // last identifier, it is the end of the table.
  const auto* found = std::lower_bound(std::begin(kProgramMessages), std::end(kProgramMessages), Id,
                                       [](const TResStringRec& r, Integer key) { return r.Identifier < key; });
  // The end must be tested before the identifier is read, since there is no row there. The second
  // test turns a gap into an empty text: 43003 lands on 43004 and must not answer that row's
  // wording.
  if (found == std::end(kProgramMessages) || found->Identifier != Id) return {};
  return LoadResString(found);
}

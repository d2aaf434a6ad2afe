// Where a page or column total counts a record.  The engine reads a record before its detail band
// prints it, sometimes on an earlier page or column, and the band may print it in parts over pages;
// at every pass of the band that prints part of the current record it sends kEventRecordOnPage.  A
// page or column total (a data-bound total or a variable) counts the record once, at the first such
// pass that lays out the value it sums, so each page's and column's total holds the records whose
// values print there.
#pragma once

#include <functional>

class TrpComponent;
class TrpCustomReport;

// At a pass of Report's detail band that prints part of the current record: whether the record
// counts in it.  It does when a component of the band for which Sums holds was laid out in the pass
// (due to print, and completed or begun there, drawn or left blank, as a repeated value is), when
// the band has no such component or does not print, and at the latest in the pass that completes
// the record.
bool RecordCountsInPass(const TrpCustomReport* Report, const std::function<bool(const TrpComponent&)>& Sums);

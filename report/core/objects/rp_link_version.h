// The version of the links that tie report objects into a tree of reports: a child report's parent
// (its sub-report), a component's band, a band's report, a report's parent report.  Every change of such a link moves
// the version on, so that an answer found by walking the links (a child report's main report,
// which every object of every nested report asks for at every record: a walk as long as the
// reports are deep) may be kept for as long as the version stays.  Any thread may move it on; a
// change made by another thread only makes an answer be found again.
#pragma once

#include "platform/core/runtime/types.h"

// Never 0, so that 0 may stand for "never found".
UInt64 ReportLinksVersion();
void ReportLinksChanged();

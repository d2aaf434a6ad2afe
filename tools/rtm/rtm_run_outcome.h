// Whether the report runs of an rtm command made pages: a report whose data has no record tells so
// (OnNoData), and one that then makes no page (NoDataBehaviors holding ndBlankPage) cancels its own
// run (OnCancel), so that no device writes anything.  A print must not end as if it had written its
// file: the command asks NoPageMessage after the run and fails with it.  The texts a report-text
// file could not place are kept here too, for the command to name whichever way it printed, and
// the texts their boxes did not show (numbers printed as the fill mark, texts of boxes lower than one
// line).
//
// The reports rtm makes report here, the copies a background print makes on its worker thread too
// (TRtmOwner watches each report it makes once a template is loaded into it: a template brings the
// report's events with it), so the state is the process's and atomic.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpReport;

class TRtmRunOutcome {
 public:
  // Binds Report's OnNoData, OnCancel, OnPrintingComplete, OnHiddenNumber and OnTextTooLow (rtm's
  // reports have no other handlers for them).
  static void Watch(TrpReport* Report);
  // The texts (or their ends) that no row of their box held in the report-text files of the runs
  // since the last call, "page N: TEXT" (code page 874) in the order met; taking them forgets them.
  static std::vector<std::string> TakeUnplacedTexts();
  // The texts of the runs since the last call that their boxes did not show, once per component
  // and page: a number printed as the fill mark, "page N: COMPONENT prints ### for TEXT ...", and a
  // text of a box lower than one line, "page N: COMPONENT prints nothing of TEXT: ..." (code page
  // 874), in the order met; taking them forgets them.
  static std::vector<std::string> TakeUnshownTexts();
  // Why nothing was made when a run was cancelled, NotMade saying what ("out.pdf was not
  // written"): the run made no page (PagesMade, the publisher's count, is 0), or it was cancelled
  // after PagesMade pages (a template's event); "" when no run was cancelled.  Data names the data
  // read ("Employees: data/none.csv"; may be empty); CriteriaAcceptedNone: the data's records were
  // there but the report's search criteria accepted none of them.
  static std::string NoPageMessage(const std::string& NotMade, const std::string& Data, bool CriteriaAcceptedNone,
                                   Integer PagesMade);
  // The same words for a run known to have made no page (a listing, which no device ends and so
  // no cancel reports), whether or not its data had records.
  static std::string WhyNoPage(const std::string& NotMade, const std::string& Data, bool CriteriaAcceptedNone);
  // Whether a run since the last Forget reached its end without a cancel (a background copy's too).
  static bool RanWhole();
  // Forgets what the runs so far told: no data without records, no cancel, no run whole, no
  // unplaced text, no number printed as the fill mark.
  static void Forget();
};

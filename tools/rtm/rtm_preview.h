// rtm preview: a template's report shown in the report library's preview form, as a person sees
// it (rtm_preview.cpp).
#pragma once

#include <string>

class TScriptedRun;
class TrpReport;

// Shows the report in the preview form and returns when the form closes.  A template with
// auto-search criteria shows the auto-search dialog first (its Cancel previews nothing).  While a
// script plays, each new state of the preview is noted in the transcript: "Page 1 of 8, zoom
// 100%, outline 9 entries" (or "outline hidden"), followed once a text search has shown a result by
// status panel 1 and the enabled search buttons: ", Found 2 of 12, buttons First Prior Next Last
// Done".  A Theme named draws the form's bars in that theme until the form closes, without saving
// it as the user's choice (empty: the saved theme).  SIGTERM, SIGINT or SIGHUP closes the form as
// its close box does.  A close during a print from the preview cancels the print, and the form
// closes once it has stopped: answers the preview's words for what that print did not make ("Print
// cancelled: nothing was sent to the printer ReportTest"), else "" (a print cancelled by Escape or
// the Cancel button, which the preview stays open to tell, is no print cut by the close).
std::string RtmPreview(TrpReport* Report, TScriptedRun& Run, const std::string& Theme);

// Refuses (Exception) a theme name no theme is registered under, listing the registered names.
void RtmCheckTheme(const std::string& Name);

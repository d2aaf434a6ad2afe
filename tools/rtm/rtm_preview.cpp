#include "tools/rtm/rtm_preview.h"

#include <optional>
#include <string>

#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/scripts/scripted_run.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/messages/program_end_requests.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page.h"
#include "report/core/reports/rp_report.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/preview/window/rp_outline_viewer.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/window/rp_print_preview.h"
#include "report/preview/text_search/rp_text_search_preview.h"
#include "report/preview/viewer/rp_viewer.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "tools/rtm/rtm_search_filter.h"

namespace {

// The text search's part of the state: what status panel 1 reads and which search buttons are
// enabled, Done by its caption ("Found 2 of 12...more..., buttons First Prior Next Last Done", or
// "... Cancel" in the middle of a search); nothing before a search.
std::string RtmSearchState(TrpPreview* Preview) {
  auto* search = dynamic_cast<TrpTextSearchPreview*>(Preview->SearchPreview());
  TStatusBar* bar = Preview->StatusBar();
  if (search == nullptr || bar == nullptr || bar->Panels()->Count() < 2) return {};
  const std::string found = bar->Panels()->Items(1)->Text();
  if (found.empty()) return {};
  std::string state = ", " + found + ", buttons";
  const std::pair<TControl*, const char*> buttons[] = {{search->FirstButton(), "First"}, {search->PriorButton(), "Prior"},
                                                       {search->NextButton(), "Next"},   {search->LastButton(), "Last"}};
  for (const auto& [button, name] : buttons)
    if (button->Enabled()) state += std::string(" ") + name;
  // Done reads Cancel while a search runs: a state noted in the middle of one shows it.
  if (search->DoneButton()->Enabled()) state += " " + search->DoneButton()->Caption();
  return state;
}

// What the preview shows now, in one line.
std::string RtmPreviewState(TrpPreview* Preview) {
  TrpViewer* viewer = Preview->Viewer();
  const TrpPage* page = viewer->GetCurrentPage();
  if (page == nullptr) return "no page";
  std::string state = page->AbsolutePageCount() > 0 ? page->GetPageOfPagesText() : page->GetPageNoText();
  state += ", zoom " + IntToStr(viewer->GetCalculatedZoom()) + "%";
  const TrpOutlineViewer* outline = Preview->OutlineViewer();
  state += outline->Visible() ? ", outline " + IntToStr(outline->Items()->Count()) + " entries" : ", outline hidden";
  return state + RtmSearchState(Preview);
}

// Notes every new state of the preview of the form the report just made.
void RtmWatchPreview(TrpReport* Report, TScriptedRun& Run, std::string& Last) {
  auto* form = dynamic_cast<TrpPrintPreview*>(Report->PreviewForm());
  auto* preview = form != nullptr ? dynamic_cast<TrpPreview*>(form->Preview()) : nullptr;
  if (preview == nullptr) return;
  // A page shown while the report is still being generated may not know its page count yet: the
  // state is noted once the viewer is idle, and again whenever it changes.
  auto note = [preview, &Run, &Last](TObject*) {
    if (preview->Viewer()->GetBusy()) return;
    const std::string state = RtmPreviewState(preview);
    if (state == Last) return;
    Last = state;
    Run.Note(state);
  };
  preview->OnPageChange = note;
  preview->Viewer()->OnPrintStateChange = note;
  // A zoom button changes the zoom without a page change: noted as its click ends.
  for (const TrpPreviewActionType action : {paWholePage, paPageWidth, pa100Percent}) {
    TrpTBTItem* button = preview->ActionButton(action);
    button->OnClick = [click = button->OnClick, note](TObject* Sender) {
      click(Sender);
      note(Sender);
    };
  }
  // A search action (event 103) may change what was found without changing the page.
  preview->OnEventNotify = [note, preview](TObject*, TrpCommunicator* Sender, Integer EventID, TscParamList*) {
    if (Sender == preview->SearchPreview() && EventID == kEventSearchStateChange) note(preview);
  };
}

// Keeps in Cut what a print from the preview of the form the report just made did not make when a
// close of the form cut it.
void RtmWatchPrintCut(TrpReport* Report, std::string& Cut) {
  auto* form = dynamic_cast<TrpPrintPreview*>(Report->PreviewForm());
  TrpCustomPreview* preview = form != nullptr ? form->Preview() : nullptr;
  if (preview == nullptr) return;
  preview->AfterPrint = [preview, &Cut](TObject*) {
    const TrpViewer* viewer = preview->Viewer();
    Cut = viewer->PrintCancelled() && preview->CloseWaits() ? viewer->PrintOutcome() : std::string();
  };
}

}  // namespace

void RtmCheckTheme(const std::string& Name) {
  if (IsThemeRegistered(Name)) return;
  std::string names;
  for (const std::string& registered : RegisteredThemeNames()) names += (names.empty() ? "" : ", ") + registered;
  throw Exception("unknown theme " + Name + "; the registered themes are " + names);
}

std::string RtmPreview(TrpReport* Report, TScriptedRun& Run, const std::string& Theme) {
  // The template's auto-search criteria narrow the records to the values entered in the dialog; a
  // template without criteria asks for no dialog (and the preview shows no Search Data button).
  Report->SetShowAutoSearchDialog(Report->GetAutoSearchFieldCount() > 0);
  TRtmSearchFilter searchFilter;
  Report->OnGetAutoSearchValues = [Report, &searchFilter](TObject*) { searchFilter.Apply(Report->Owner(), Report); };
  std::string last;
  // The form's first toolbar has made the saved theme current by the time the form is created: the
  // run's own theme comes after it, through the theme switch alone, which saves nothing.
  std::string savedTheme;
  // A termination signal closes the preview as its close box does, and rtm ends as after that close
  // (the search's copies removed); before the form stands one ends rtm with them removed too.  The
  // requests name the form as soon as it stands: a dialog its first run lets in (an e-mail pressed
  // as the pages were made) passes a request it cancelled on to the form.
  std::optional<user::ProgramEndRequests> endRequests;
  std::string cut;
  Report->OnPreviewFormCreate = [Report, &Run, &last, &Theme, &savedTheme, &endRequests, &cut](TObject*) {
    if (!Theme.empty()) {
      savedTheme = ActiveThemeName();
      SetCurrentTheme(Theme);
    }
    Run.Note("theme " + ActiveThemeName());
    RtmWatchPreview(Report, Run, last);
    RtmWatchPrintCut(Report, cut);
    endRequests.emplace(Report->PreviewForm()->Handle());
  };
  const ScopeExit release([Report, &savedTheme] {
    Report->OnGetAutoSearchValues = nullptr;
    Report->OnPreviewFormCreate = nullptr;
    if (!savedTheme.empty()) SetCurrentTheme(savedTheme);
  });
  // A scripted run fails in a modal loop its script has no step for: no cancel dialog.
  Report->SetShowCancelDialog(false);
  Report->SetDeviceType(TrpScreenDevice::DeviceTypeName());
  // Not modal: the pages are made before the first input is taken (a modal preview starts them
  // from a timer after it is shown, which a person, or a script's first step, could overtake).
  Report->SetModalPreview(false);
  Report->Print();
  while (Report->PreviewForm() != nullptr && !Application->Terminated()) Application->HandleMessage();
  return cut;
}

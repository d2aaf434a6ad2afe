// The preview's toolbar: its buttons by action code, their hints, and keeping their state in line
// with the viewer and the report.
#include <algorithm>
#include <utility>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/standard_controls/panel.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/window/rp_custom_search_preview.h"
#include "report/preview/window/rp_outline_viewer.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/viewer/rp_viewer.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "report/toolbar/rp_toolbar.h"

namespace {

constexpr Integer kMsgPreviewCancel = 5;
constexpr Integer kMsgPreviewClose = 6;
constexpr Integer kMsgShowFindText = 1054;
constexpr Integer kMsgHideFindText = 1055;
constexpr Integer kMsgPageEditHint = 18;   // "Page"
// What the zoom edit holds, as its hint names it (the library has no message for it).
constexpr const char* kZoomEditHint = "Zoom";
// The zoom and page edits' width, in pixels.
constexpr Integer kPreviewEditWidth = 37;
// The outline pane's width, in pixels.
constexpr Integer kOutlinePanelWidth = 125;

// The hint message of each button, by action code (0: set elsewhere or none).
constexpr Integer kActionHints[] = {22, 1093, 1021, 0, 30, 31, 1, 13, 29, 15, 14, 0};
// The component name of each button, by action code: scripts press them by these names.
constexpr const char* kActionButtonNames[] = {"PrintButton",     "EmailButton",     "AutoSearchButton",
                                              "TextSearchButton", "WholePageButton", "PageWidthButton",
                                              "Zoom100Button",   "FirstPageButton", "PriorPageButton",
                                              "NextPageButton",  "LastPageButton",  "CancelButton"};

}  // namespace

TrpTBTItem* TrpPreview::ActionButton(TrpPreviewActionType Action) const {
  // The array has paClose elements, so paClose itself would index one past the end; it is mapped
  // to the slot of the button it shares.
  return buttons_[Action == paClose ? paCancel : Action];
}

void TrpPreview::BeginToolbarUpdate() {
  // Updates nest, and only the outermost pair reaches the toolbar. When BeforePreview calls
  // LanguageChanged the count runs 1, 2, 1, 0, and the items are released once, at 0. Each Begin
  // therefore needs its End, which the callers ensure with ScopeExit.
  if (toolbarUpdates_++ == 0) toolbar_->Items()->BeginSubitemsUpdate();
}

void TrpPreview::EndToolbarUpdate() {
  if (--toolbarUpdates_ == 0) toolbar_->Items()->EndSubitemsUpdate();
}

void TrpPreview::CreateToolbar() {
  dock_ = new TrpDock(Parent());
  dock_->SetParent(Parent());
  dock_->SetAlign(alTop);
  dock_->SetShowHint(true);
  toolbar_ = new TrpToolbar(Parent());
  toolbar_->SetImages(GetToolImageList());
  toolbar_->SetDockMode(dmCannotFloatOrChangeDocks);
  toolbar_->Init(dock_);
  toolbar_->SetCurrentDock(dock_);
  // The items are added after the toolbar has its images and its dock, and the dock is arranged
  // once they are all there.
  CreateToolbarItems();
  dock_->ArrangeToolbars();
  outlinePanel_ = new TPanel(Parent());
  outlinePanel_->SetParent(Parent());
  outlinePanel_->SetAlign(alLeft);
  outlinePanel_->SetWidth(kOutlinePanelWidth);
  outlinePanel_->SetBevelOuter(bvNone);
  outlinePanel_->SetBevelInner(bvNone);
  outlinePanel_->SetShowHint(true);
  outlinePanel_->SetColor(clBtnFace);
  outlinePanel_->SetParentBackground(false);
  // Created without a parent, so it does not show yet; ArrangeSearchPanel moves it into the
  // outline pane once there is a search preview.
  searchPanel_ = new TPanel(Parent());
  searchPanel_->SetBevelOuter(bvNone);
  searchPanel_->SetBevelInner(bvNone);
  searchPanel_->SetColor(clBtnFace);
  searchPanel_->SetParentBackground(false);
}

TrpTBTItem* TrpPreview::AddActionButton(const char* Image, TrpPreviewActionType Action) {
  TrpTBTItem* button = toolbar_->AddButton();
  button->SetImageIndex(GetToolImageList()->GetImageIndex(Image));
  // The tag is how ItemClick learns which action to perform, and the same code picks the button's
  // name and its slot in buttons_, so the three must agree.
  button->SetTag(Action);
  button->SetName(kActionButtonNames[Action]);
  button->OnClick.Bind(this, &TrpPreview::ItemClickAndFocus);
  buttons_[Action] = button;
  return button;
}

TrpTBTEditItem* TrpPreview::AddAcceptingEdit(const char* Name) {
  TrpTBTEditItem* edit = toolbar_->AddEditItem();
  edit->SetName(Name);
  edit->SetEditWidth(kPreviewEditWidth);
  // Lets the edit accept its text also when it is left by a click, and not by Enter alone.
  edit->ExtendedAccept = true;
  return edit;
}

void TrpPreview::AddGap() {
  toolbar_->AddSpacer();
  toolbar_->AddSpacer();
}

void TrpPreview::CreateToolbarItems() {
  BeginToolbarUpdate();
  ScopeExit end([this] { EndToolbarUpdate(); });
  AddActionButton("RPPRINT", paPrint);
  AddActionButton("RPEMAIL", paEmail)->Hint = LoadMessageText(kActionHints[paEmail]);
  AddGap();
  AddActionButton("RPAUTOSEARCH", paAutoSearch);
  TrpTBTItem* textSearch = AddActionButton("RPTEXTSEARCH", paTextSearch);
  // A group of its own, apart from the zoom buttons' group 1, so that checking this button does
  // not release a zoom button.
  textSearch->SetGroupIndex(2);
  textSearch->AutoCheck = true;
  AddGap();
  for (auto [image, action] : {std::pair{"RPZOOMWHOLEPAGE", paWholePage}, std::pair{"RPZOOMPAGEWIDTH", paPageWidth},
                               std::pair{"RPZOOM100PERCENT", pa100Percent}}) {
    TrpTBTItem* zoom = AddActionButton(image, action);
    // The shared group makes the three zoom buttons exclude one another; whole page starts out
    // pressed.
    zoom->SetGroupIndex(1);
    zoom->AutoCheck = true;
  }
  buttons_[paWholePage]->SetChecked(true);
  zoomEdit_ = AddAcceptingEdit("ZoomEdit");
  zoomEdit_->OnAcceptText.Bind(this, &TrpPreview::ZoomAccept);
  AddGap();
  AddActionButton("RPFIRSTPAGE", paFirstPage);
  AddActionButton("RPPRIORPAGE", paPriorPage);
  pageNoEdit_ = AddAcceptingEdit("PageNoEdit");
  pageNoEdit_->OnAcceptText.Bind(this, &TrpPreview::PageNoAccept);
  AddActionButton("RPNEXTPAGE", paNextPage);
  AddActionButton("RPLASTPAGE", paLastPage);
  AddGap();
  // Built by hand because this button shows a caption and no image. It starts disabled and is
  // enabled by the first PrintStateChanged.
  TrpTBTItem* close = toolbar_->AddButton();
  close->SetTag(paCancel);
  close->SetName(kActionButtonNames[paCancel]);
  close->OnClick.Bind(this, &TrpPreview::ItemClickAndFocus);
  close->SetCaption(LoadMessageText(kMsgPreviewCancel));
  close->SetEnabled(false);
  buttons_[paCancel] = close;
}

void TrpPreview::SetCloseCaption(bool Busy) {
  TrpTBTItem* close = buttons_[paCancel];
  close->SetCaption(LoadMessageText(Busy ? kMsgPreviewCancel : kMsgPreviewClose));
  // Measured after the caption is set, so the rectangle reflects the new text. If one caption gave
  // 60 pixels and the other needs 50, the maximum keeps the button at 60.
  const TRect place = toolbar_->ItemRect(close);
  close->SetMinWidth(std::max(close->MinWidth(), place.Right - place.Left));
}

void TrpPreview::SetHints() {
  // Stops before paCancel, whose caption speaks for itself. A 0 in the table means no fixed
  // message: the text search hint depends on the button's state and is chosen below.
  for (Integer action = paPrint; action < paCancel; ++action)
    if (kActionHints[action] != 0) buttons_[action]->Hint = LoadMessageText(kActionHints[action]);
  buttons_[paTextSearch]->Hint =
      LoadMessageText(buttons_[paTextSearch]->Checked() ? kMsgHideFindText : kMsgShowFindText);
  // The edits show no caption: their hints name them, for the mouse user and a screen reader.
  zoomEdit_->Hint = kZoomEditHint;
  pageNoEdit_->Hint = LoadMessageText(kMsgPageEditHint);
}

void TrpPreview::LanguageChanged() {
  TrpCustomPreview::LanguageChanged();
  BeginToolbarUpdate();
  ScopeExit end([this] { EndToolbarUpdate(); });
  // Captions in another language may need another width, so the next ArrangeSearchPanel sizes the
  // outline pane afresh.
  searchPanelSized_ = false;
  outlineViewer_->LanguageChanged(nullptr);
  SetHints();
  // Must come before SetCloseCaption, which never lowers the minimum: a wide caption of the old
  // language would otherwise keep the button wide.
  buttons_[paCancel]->SetMinWidth(0);   // the captions' widths in the new language
  SetCloseCaption(false);
}

void TrpPreview::ToggleTextSearch() {
  TrpCustomPreview::ToggleTextSearch();
  ShowTextSearchButtonState();
}

void TrpPreview::ShowTextSearchButtonState() {
  // The button is down exactly while the panel shows, whoever showed it: a template may open the
  // preview with its panel shown.
  TrpCustomSearchPreview* search = SearchPreview();
  TrpTBTItem* button = buttons_[paTextSearch];
  if (button == nullptr) return;   // the toolbar is not made yet
  // Checked follows the panel and not the click, so the button is also right when AutoCheck
  // flipped it but the panel did not change. The hint is chosen from the state just set.
  button->SetChecked(search != nullptr && search->IsPanelVisible());
  button->Hint = LoadMessageText(button->Checked() ? kMsgHideFindText : kMsgShowFindText);
}

void TrpPreview::SetZoomButtons() {
  // The pressed button is derived from the viewer's setting, so a zoom typed as a percentage that
  // matches none of the three leaves them all up.
  const TrpZoomSettingType zoom = Viewer()->ZoomSetting();
  for (auto [action, setting] : {std::pair{paWholePage, zsWholePage}, std::pair{paPageWidth, zsPageWidth},
                                 std::pair{pa100Percent, zs100Percent}}) {
    buttons_[action]->SetEnabled(true);
    buttons_[action]->SetChecked(zoom == setting);
  }
}

void TrpPreview::UpdateSearchButtons() {
  TrpProducer* report = Report();
  if (report == nullptr) return;
  // Both searches wait until the viewer is idle. Visibility is separate: it follows the report's
  // settings, so a running job greys the buttons without making them vanish.
  const bool idle = !Viewer()->GetBusy();
  const bool textSearch = report->TextSearchSettings()->Enabled();
  buttons_[paAutoSearch]->SetEnabled(idle);
  buttons_[paAutoSearch]->SetVisible(report->ShowAutoSearchDialog());
  buttons_[paTextSearch]->SetEnabled(textSearch && idle);
  buttons_[paTextSearch]->SetVisible(textSearch);
}

void TrpPreview::DisableToolbar() {
  // The Cancel/Close button is left out on purpose of this list, so the preview can still be
  // closed after a cancelled job.
  for (auto action : {paPrint, paEmail, paWholePage, paPageWidth, pa100Percent, paFirstPage, paPriorPage, paNextPage,
                      paLastPage})
    buttons_[action]->SetEnabled(false);
  pageNoEdit_->SetEnabled(false);
  TrpTBTItem* textSearch = buttons_[paTextSearch];
  // An open find panel is put away through the ordinary toggle, so that panel and button change
  // together. The button is then released explicitly and disabled last, when the toggle can no
  // longer affect it.
  if (textSearch->Checked()) {
    ToggleTextSearch();
    textSearch->SetChecked(false);
  }
  textSearch->SetEnabled(false);
}

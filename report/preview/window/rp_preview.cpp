/*
 * Builds the standard preview window and keeps its parts in step. The constructor creates toolbar,
 * outline pane, splitter, viewer panel and key receiver, mostly owned by the parent window, so the
 * preview tracks their removal by notification. Toolbar clicks run through ItemClick to
 * PerformPreviewAction, while keys and wheel turns arrive through the key receiver. BeforePreview
 * resets everything for a new report; after that PageChanged and PrintStateChanged refresh edits,
 * buttons and outline inside a counted toolbar update.
 */
#include "report/preview/window/rp_preview.h"

#include <algorithm>
#include <limits>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/bars/splitter.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/scrolling/control_scroll_bar.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/virtual_keys.h"
#include "report/core/pages/rp_page.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/reports/rp_report.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "report/preview/window/rp_custom_search_preview.h"
#include "report/preview/window/rp_outline_viewer.h"
#include "report/preview/window/rp_page_reading.h"
#include "report/preview/window/rp_preview_edit.h"
#include "report/preview/viewer/rp_viewer.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "report/toolbar/rp_toolbar.h"

PR_IMPLEMENT_CLASS(TrpPreview)

namespace {

// The search panel's height in the outline pane, in pixels.
constexpr Integer kSearchPanelHeight = 80;
// A wheel turn scrolls its delta divided by this many pixels (a 120 notch: 24 pixels).
constexpr Integer kWheelDeltaPerPixel = 5;
constexpr Integer kMsgOf = 16;
constexpr Integer kMsgPage = 18;

// The page as a screen reader names it: "Page 2 of 14", or "Page 2" while the count is not known.
std::string PageName(const TrpPage* Page) {
  std::string name = LoadMessageText(kMsgPage) + " " + IntToStr(Page->AbsolutePageNo());
  if (Page->AbsolutePageCount() > 0) name += " " + LoadMessageText(kMsgOf) + " " + IntToStr(Page->AbsolutePageCount());
  return name;
}

// The zoom typed, as a number: 0 for text that is not one.  A positive number too large for an
// Integer is as far out of range as 99999 and reads as the largest, which the viewer clamps to
// 250 alike.
Integer TypedZoom(const std::string& Text) {
  Integer zoom = 0;
  if (TryStrToInt(Text, zoom)) return zoom;
  const std::string number = Trim(Text);
  const std::size_t first = !number.empty() && number[0] == '+' ? 1 : 0;
  // The size test matters because all_of is true for an empty range: without it an empty text or a
  // lone "+" would read as the largest zoom.
  const bool digits = number.size() > first &&
                      std::all_of(number.begin() + std::ptrdiff_t(first), number.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::numeric_limits<Integer>::max() : 0;
}

}  // namespace

TrpPreview::TrpPreview(TComponent* AOwner) : TrpCustomPreview(AOwner) {
  EventMask().set(std::size_t(kEventOutlineVisibility));
  // The toolbar comes first because CreateToolbar also makes outlinePanel_, the parent of the
  // outline viewer, and the splitter below takes its measures from that viewer.
  CreateToolbar();
  CreateOutlineViewer();
  splitter_ = new TSplitter(Parent());
  splitter_->SetParent(Parent());
  splitter_->SetAlign(alLeft);
  splitter_->SetAutoSnap(false);
  splitter_->SetBeveled(false);
  splitter_->SetWidth(2);
  // Pane and splitter are both aligned left; a left edge beyond the pane's own places the splitter
  // after it.
  splitter_->SetLeft(outlineViewer_->Width());
  splitter_->SetMinSize(outlineViewer_->Width());
  Viewer()->IsReady();
  Viewer()->ScreenDevice()->SetActive(false);
  viewerPanel_ = new TPanel(Parent());
  viewerPanel_->SetParent(Parent());
  viewerPanel_->SetBevelOuter(bvNone);
  viewerPanel_->SetBevelInner(bvNone);
  viewerPanel_->SetAlign(alClient);
  Viewer()->SetParent(viewerPanel_);
  Viewer()->SetAlign(alNone);
  // Leaves a border of 2 pixels on each side (a panel of 800 by 600 holds a viewer of 796 by 596),
  // and the four anchors keep it when the panel is resized.
  Viewer()->SetBounds(2, 2, viewerPanel_->Width() - 4, viewerPanel_->Height() - 4);
  Viewer()->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  keyReceiver_ = new TrpEdit(Parent());
  keyReceiver_->SetName("KeyReceiver");
  keyReceiver_->SetParent(Parent());
  keyReceiver_->SetBounds(0, 0, 0, 0);
  keyReceiver_->OnKeyDown.Bind(this, &TrpPreview::KeyReceiverKeyDown);
  keyReceiver_->OnKeyPress.Bind(this, &TrpPreview::KeyReceiverKeyPress);
  keyReceiver_->OnMouseWheel.Bind(this, &TrpPreview::KeyReceiverMouseWheel);
  // The page shows that it has the keys (the receiver, of no size, cannot).
  keyReceiver_->OnFocusChange = [this](TObject*) {
    if (Viewer() != nullptr && keyReceiver_ != nullptr) Viewer()->SetFocusFrame(keyReceiver_->HasKeys());
  };
  keyReceiver_->PageText = [this] { return PageTextInReadingOrder(Viewer()->GetCurrentPage()); };
  keyReceiver_->PagePlace = [this] {
    // BoundsRect is relative to the viewer's parent, so the parent converts the corner to screen
    // coordinates; width and height carry over unchanged.
    const TRect box = Viewer()->BoundsRect();
    const TPoint corner = Viewer()->Parent()->ClientToScreen(TPoint{box.Left, box.Top});
    return TRect{corner.X, corner.Y, corner.X + box.Width(), corner.Y + box.Height()};
  };
  keyReceiver_->FreeNotification(this);
}

TrpPreview::~TrpPreview() {
  // The receiver belongs to the parent window and can outlive the preview. Its callbacks capture
  // this preview, so they are emptied before the object goes; a null pointer means the receiver
  // went first and there is nothing to undo.
  if (keyReceiver_ != nullptr) {
    keyReceiver_->OnFocusChange = nullptr;
    keyReceiver_->PageText = nullptr;
    keyReceiver_->PagePlace = nullptr;
    keyReceiver_->RemoveFreeNotification(this);
  }
  if (outlineViewer_ == nullptr) return;
  outlineViewer_->Communicator()->RemoveEventNotify(this);
  outlineViewer_->RemoveFreeNotification(this);
}

void TrpPreview::CreateOutlineViewer() {
  // Owned by the window, as the toolbar's items are, so that it is found by name on the form.
  outlineViewer_ = new TrpOutlineViewer(Parent());
  outlineViewer_->SetName("OutlineViewer");
  outlineViewer_->SetParent(outlinePanel_);
  outlineViewer_->SetBounds(2, 2, outlinePanel_->Width() - 4, outlinePanel_->Height() - 4);
  outlineViewer_->SetAlign(alClient);
  outlineViewer_->SetVisible(false);
  outlineViewer_->SetViewer(Viewer());
  outlineViewer_->SetPreview(this);
  // A tab stop, so that the keyboard reaches the outline; Escape gives the keyboard back to the page.
  outlineViewer_->SetTabStop(true);
  // Escape counts without modifier keys alone, and zeroing Key marks it as used up; other keys go
  // on to the tree.
  outlineViewer_->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
    if (Key != VK_ESCAPE || !Shift.Empty()) return;
    Key = 0;
    FocusKeyReceiver();
  };
  outlineViewer_->Communicator()->AddEventNotify(this);
  // The outline viewer goes with the window: forget it when it goes first.
  outlineViewer_->FreeNotification(this);
}

void TrpPreview::Notification(TComponent* AComponent, TOperation Operation) {
  TrpCustomPreview::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Clearing the pointers here is what the destructor and FocusKeyReceiver rely on when they test
  // for null: the window may free these controls before the preview.
  if (AComponent == outlineViewer_) outlineViewer_ = nullptr;
  if (AComponent == keyReceiver_) keyReceiver_ = nullptr;
}

void TrpPreview::FocusKeyReceiver() {
  if (keyReceiver_ == nullptr) return;
  try {
    keyReceiver_->SetFocus();
  } catch (const EInvalidOperation&) {
    // A receiver that cannot take the focus now (its form hidden) is left as it is.
  }
}

void TrpPreview::KeyReceiverKeyDown(TObject*, Word& Key, TShiftState Shift) {
  KeyDown(Key, Shift);
  TPoint at;
  if (GetCursorPos(&at)) SetCursorPos(at.X, at.Y);
}

void TrpPreview::KeyReceiverKeyPress(TObject*, char& Key) {
  // Enter is swallowed by zeroing the character, so the edit has nothing to process; other
  // characters pass unchanged.
  if (Key == '\r') Key = 0;
}

void TrpPreview::KeyReceiverMouseWheel(TObject*, TShiftState, Integer WheelDelta, TPoint, bool& Handled) {
  TrpScrollBox* box = Viewer()->ScrollBox();
  if (box == nullptr) return;
  TControlScrollBar* bar = box->VertScrollBar();
  // A positive delta lowers the position, which scrolls up: from 200, a delta of 120 gives 176.
  // The integer division drops the remainder, so a delta below 5 moves nothing.
  bar->SetPosition(bar->Position() - WheelDelta / kWheelDeltaPerPixel);
  Handled = true;
}

void TrpPreview::ItemClick(TObject* Sender) {
  auto action = static_cast<TrpPreviewActionType>(static_cast<TComponent*>(Sender)->Tag());
  TrpCustomSearchPreview* search = SearchPreview();
  // One button serves both actions and carries the tag paCancel. It means close once neither the
  // viewer nor a text search has work left to cancel.
  if (action == paCancel && !Viewer()->GetBusy() && (search == nullptr || !search->IsSearchRunning()))
    action = paClose;
  PerformPreviewAction(action);
}

void TrpPreview::ItemClickAndFocus(TObject* Sender) {
  ItemClick(Sender);
  // The find panel, once shown from its button, keeps the keyboard in its find box; every other
  // button gives it back to the page.
  const auto action = static_cast<TrpPreviewActionType>(static_cast<TComponent*>(Sender)->Tag());
  // The state is read after the click has run, so a click that hides the find panel finds the
  // button up and falls through to the page.
  if (action == paTextSearch && buttons_[paTextSearch]->Checked()) return;
  FocusKeyReceiver();
}

void TrpPreview::PageNoAccept(TObject*, std::string& Text, bool&) {
  // Text that is no number reads as 0 and leaves the page alone, while a negative number goes to
  // page 1. The edit is then rewritten from the viewer, so it shows the page really reached and
  // not what was typed.
  const Integer pageNo = StrToIntDef(Text, 0);
  if (pageNo < 0) GotoPage(1);
  else if (pageNo > 0) GotoPage(pageNo);
  Text = IntToStr(Viewer()->GetAbsolutePageNo());
  FocusKeyReceiver();
}

void TrpPreview::ZoomAccept(TObject*, std::string& Text, bool&) {
  std::string number = Text;
  if (const auto percent = number.find('%'); percent != std::string::npos) number.erase(percent, 1);
  const Integer zoom = TypedZoom(number);
  // Zero, negative and unreadable entries keep the present zoom. The text is set last, so that it
  // shows the zoom the viewer arrived at: "75%" loses its sign, is applied as 75 and comes back
  // from GetCalculatedZoom.
  if (zoom > 0) SetZoomPercentage(zoom);
  FocusKeyReceiver();
  Text = IntToStr(Viewer()->GetCalculatedZoom()) + "%";
}

void TrpPreview::SetZoomSetting(TrpZoomSettingType Value) {
  TrpCustomPreview::SetZoomSetting(Value);
  ShowZoomText();
  TStatusBar* bar = StatusBar();
  if (bar != nullptr && bar->HandleAllocated() && Parent()->HandleAllocated() && Parent()->Visible()) {
    try {
      bar->SetFocus();
    } catch (const EInvalidOperation&) {
      // As for the key receiver: a bar that cannot take the focus now keeps none.
    }
  }
}

void TrpPreview::ShowZoomText() { zoomEdit_->SetText(IntToStr(Viewer()->GetCalculatedZoom()) + "%"); }

void TrpPreview::BeforePreview() {
  BeginToolbarUpdate();
  initializing_ = true;
  // Runs on every way out, exceptions included. While initializing_ is set ReapplyZoom returns at
  // once, so showing or hiding the outline pane during set-up does not zoom the viewer again.
  ScopeExit done([this] {
    EndToolbarUpdate();
    initializing_ = false;
  });
  // Read before the inherited call so that a search preview which appears during that call can be
  // told from an older one: its controls are created once, in searchPanel_, and must exist before
  // ArrangeSearchPanel lays them out.
  const bool hadSearch = SearchPreview() != nullptr;
  TrpCustomPreview::BeforePreview();
  TrpCustomSearchPreview* search = SearchPreview();
  if (search != nullptr && !hadSearch) search->CreateControls(searchPanel_);
  ArrangeSearchPanel();
  if (search != nullptr) {
    try {
      search->BeforePreview();
    } catch (const ESearchError& e) {
      // A failing search is reported here and the rest of the set-up still runs, so the buttons
      // and the outline are reset all the same.
      Application->ShowException(e);
    }
  }
  // With no page on display yet there is nowhere to move; UpdatePageButtons enables these again as
  // pages arrive.
  for (auto action : {paFirstPage, paPriorPage, paNextPage, paLastPage}) buttons_[action]->SetEnabled(false);
  SetZoomButtons();
  buttons_[paPrint]->SetEnabled(true);
  buttons_[paEmail]->SetVisible(Report() != nullptr && Report()->EmailSettings()->Enabled());
  UpdateSearchButtons();
  outlineViewer_->ClearOutline();
  outlineViewer_->ClearOutline();
  ApplyOutlineSettings();
  LanguageChanged();
  StatusChanged();
}

void TrpPreview::ApplyOutlineSettings() {
  auto* report = dynamic_cast<TrpReport*>(Report());
  // Outline settings are read from a TrpReport; for another producer, or none, the outline is
  // hidden.
  if (report == nullptr) {
    SetOutlineVisible(false);
    return;
  }
  TrpOutlineReportSettings* settings = report->OutlineSettings();
  showOutline_ = settings->Enabled() && settings->Visible();
  SetOutlineVisible(showOutline_);
  // The popup menu depends on Enabled alone, so an outline that starts hidden but enabled has its
  // menu ready.
  if (settings->Enabled()) outlineViewer_->AttachPopupMenu();
}

void TrpPreview::Cancel() {
  TrpCustomPreview::Cancel();
  DisableToolbar();
}

void TrpPreview::ViewerReset() { outlineViewer_->ClearOutline(); }

bool TrpPreview::GetOutlineVisible() { return outlineViewer_->GetShowOutline(); }

void TrpPreview::SetOutlineVisible(bool Value) {
  outlineViewer_->SetShowOutline(Value);
  PanelsChanged();
}

void TrpPreview::PanelsChanged() {
  // Taken before the pane is changed, so that the zoom is reapplied just when the pane appears or
  // disappears, which is when the viewer's width changes.
  const bool before = outlinePanel_->Visible();
  // The search panel counts only while it sits in the outline pane; until ArrangeSearchPanel puts
  // it there it must not hold the pane open.
  const bool searchShown = searchPanel_->Parent() == outlinePanel_ && searchPanel_->Visible();
  outlinePanel_->SetVisible(outlineViewer_->Visible() || searchShown);
  showOutline_ = outlineViewer_->Visible();
  ShowTextSearchButtonState();
  if (outlinePanel_->Visible() != before) ReapplyZoom();
}

void TrpPreview::ReapplyZoom() {
  if (initializing_) return;
  Viewer()->SetDisplaySuspended(false);
  // Setting the same value again has the zoom worked out for the new width. It goes straight to
  // the viewer because this class's own SetZoomSetting would also try to focus the status bar.
  Viewer()->SetZoomSetting(Viewer()->ZoomSetting());
}

void TrpPreview::ArrangeSearchPanel() {
  TrpCustomSearchPreview* search = SearchPreview();
  if (search == nullptr) return;
  searchPanel_->SetParent(outlinePanel_);
  searchPanel_->SetTabOrder(0);   // Tab meets the find box above the outline, as they show
  searchPanel_->SetAlign(alTop);
  searchPanel_->SetAnchors(TAnchors{akLeft, akTop});
  searchPanel_->SetHeight(kSearchPanelHeight);
  search->ArrangeVertically();
  // The width is set once, because this method runs again on each page change and would otherwise
  // undo a width the user dragged with the splitter. LanguageChanged clears the flag, so new
  // captions get a fresh width.
  if (!searchPanelSized_) {
    searchPanelSized_ = true;
    outlinePanel_->SetWidth(search->RequiredWidth());
  }
  splitter_->SetMinSize(search->RequiredWidth());
}

void TrpPreview::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomPreview::EventNotify(Sender, EventID, Params);
  // The inherited handler sees every event; the rest is for the visibility event of this preview's
  // own outline viewer.
  if (EventID != kEventOutlineVisibility || Sender != outlineViewer_->Communicator()) return;
  UpdateOutlineForPage();
  PanelsChanged();
}

void TrpPreview::UpdateOutlineForPage() {
  TrpPage* page = Viewer()->GetCurrentPage();
  if (page == nullptr || !outlineViewer_->Visible()) return;
  // The nodes must be brought up to date first: ScrollToPage looks the page up in an index of
  // existing nodes. A hidden outline is skipped above and catches up through EventNotify when it
  // is shown.
  outlineViewer_->UpdateOutline(page);
  outlineViewer_->ScrollToPage(page->AbsolutePageNo());
}

void TrpPreview::PageChanged() {
  if (PreviewCancelled()) return;
  {
    // The inner block closes the toolbar update before the inherited PageChanged runs, so the
    // toolbar is no longer held back by this method at that point.
    BeginToolbarUpdate();
    ScopeExit end([this] { EndToolbarUpdate(); });
    pageNoEdit_->SetText(IntToStr(Viewer()->GetAbsolutePageNo()));
    const TrpPage* shown = Viewer()->GetCurrentPage();
    if (shown != nullptr && keyReceiver_ != nullptr) keyReceiver_->SetPageName(PageName(shown));
    ShowZoomText();
    buttons_[paPrint]->SetEnabled(true);
    buttons_[paEmail]->SetEnabled(Report() != nullptr && Report()->EmailSettings()->Enabled());
    SetZoomButtons();
    UpdatePageButtons();
    TrpPage* page = Viewer()->GetCurrentPage();
    // The first page settles whether a wanted but hidden outline opens: it does if the page
    // carries an outline command. A refusal also clears showOutline_ through PanelsChanged, so the
    // question is not asked again.
    if (page != nullptr && !outlineViewer_->Visible() && showOutline_ && page->AbsolutePageNo() == 1 &&
        !Viewer()->IsUpdating())
      SetOutlineVisible(page->GetOutlineDrawCommand() != nullptr);
    UpdateOutlineForPage();
    UpdateSearchButtons();
    ArrangeSearchPanel();
  }
  TrpCustomPreview::PageChanged();
}

void TrpPreview::UpdatePageButtons() {
  TrpPage* page = Viewer()->GetCurrentPage();
  // Without a page both ends count as reached and all four buttons go off. On page 1 of 14 the
  // first two are off and the last two on.
  const bool first = page == nullptr || page->AbsolutePageNo() <= 1;
  const bool last = page == nullptr || page->LastPage();
  buttons_[paFirstPage]->SetEnabled(!first);
  buttons_[paPriorPage]->SetEnabled(!first);
  buttons_[paNextPage]->SetEnabled(!last);
  buttons_[paLastPage]->SetEnabled(!last);
}

void TrpPreview::PrintStateChanged() {
  {
    BeginToolbarUpdate();
    ScopeExit end([this] { EndToolbarUpdate(); });
    UpdateSearchButtons();
    const bool busy = Viewer()->GetBusy();
    SetToolbarCursor(busy ? crAppStart : crDefault);
    zoomEdit_->SetEnabled(!busy);
    pageNoEdit_->SetEnabled(!busy);
    // This button stays enabled in both states, since it cancels a running job and closes an idle
    // preview.
    buttons_[paCancel]->SetEnabled(true);
    SetCloseCaption(busy);
    if (!busy && Viewer()->ScreenDevice()->JobCancelled()) DisableToolbar();
  }
  // Setting the pointer to its present position moves nothing, but prompts the system to ask for
  // the cursor shape again, so the change made by SetToolbarCursor shows without a mouse move.
  TPoint at;
  if (GetCursorPos(&at)) SetCursorPos(at.X, at.Y);
}

void TrpPreview::SetToolbarCursor(TCursor Cursor) {
  Viewer()->SetCursor(Cursor);
  toolbar_->SetCursor(Cursor);
  if (StatusBar() != nullptr) StatusBar()->SetCursor(Cursor);
}

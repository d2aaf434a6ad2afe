/*
 * Builds and runs the text search panel of the preview: the find box, four navigation buttons,
 * Find, Done and a popup menu of options. Clicks and keys become calls of PerformSearchAction, and
 * UpdateStatus brings the outcome back to the buttons, the status bar and the description for
 * screen readers. The menu's check marks hold the chosen options until ControlsToSettings copies
 * them to the settings; SettingsToControls goes the other way. The controls can be missing, before
 * CreateControls or after they were freed, so methods called from outside the panel ask
 * ControlsMade first.
 */
#include "report/preview/text_search/rp_text_search_preview.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/input/virtual_keys.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/text_search/rp_text_search_engine.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/viewer/rp_viewer.h"
#include "report/preview/window/rp_page_reading.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "report/toolbar/rp_menus.h"
#include "report/toolbar/rp_tool_resources.h"

PR_IMPLEMENT_CLASS(TrpTextSearchPreview)

namespace {

// Library message numbers of the panel's texts.
enum : Integer {
  kSearchMsgOf = 16,
  kSearchMsgCancel = 5,
  kSearchMsgMore = 1045,
  kSearchMsgDone = 1046,
  kSearchMsgFound = 1048,
  kSearchMsgDoneHint = 1049,
  kSearchMsgCancelled = 1051,
  kSearchMsgFindEditHint = 1052,
  kSearchMsgFindHint = 1053,
  kSearchMsgCurrentPage = 1056,
  kSearchMsgFirstPage = 1057,
  kSearchMsgFindFirst = 1058,
  kSearchMsgFindLast = 1059,
  kSearchMsgFindNext = 1060,
  kSearchMsgFindPrior = 1061,
  kSearchMsgShowAll = 1062,
  kSearchMsgCaseSensitive = 1063,
  kSearchMsgWholeWord = 1064,
  kSearchMsgFindText = 1072,
  kSearchMsgPlaceholder = 1069,
  kSearchMsgFoundLine = 1152,
  kSearchMsgFoundPage = 1153,
};

// Sizes in pixels.
constexpr Integer kFindEditWidth = 115;
constexpr Integer kNavButtonWidth = 23;
constexpr Integer kNavButtonHeight = 22;
// Also the least width of Find and Done when ArrangeVertically fits them to their captions.
constexpr Integer kPushButtonWidth = 55;
constexpr Integer kPushButtonHeight = 23;
// Before each option named in status panel 1.
constexpr const char* kOptionGap = "          ";

// Bottom and Right give the first pixel past the control, so adding 2 leaves a gap of exactly 2
// pixels.
Integer Bottom(const TControl* Control) { return Control->Top() + Control->Height(); }
Integer Right(const TControl* Control) { return Control->Left() + Control->Width(); }

}  // namespace

// The panel's own owner (the preview's window) when it has one, so that the controls are found by
// name on the form, as the preview's edits are; they live exactly as long as the panel does.
TComponent* TrpTextSearchPreview::ControlOwner() const {
  return SearchPanel()->Owner() != nullptr ? SearchPanel()->Owner() : SearchPanel();
}

void TrpTextSearchPreview::CreateControls(TWinControl* Panel) {
  TrpSearchPreview::CreateControls(Panel);
  findEdit_ = new TEdit(ControlOwner());
  findEdit_->SetParent(Panel);
  findEdit_->SetWidth(kFindEditWidth);
  findEdit_->SetText(TextSearchSettings()->DefaultString());
  findEdit_->SetAutoSelect(true);
  findEdit_->SetTag(101);
  findEdit_->SetName("FindEdit");
  findEdit_->OnKeyPress = [this](TObject* Sender, char& Key) { EditKeyPress(Sender, Key); };
  // EditKeyDown takes Escape for itself and passes the other keys on to the preview's stored
  // handler.
  findEdit_->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
  findEdit_->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { SelectPlaceholder(); };
  firstButton_ = NewNavigationButton("FirstButton", 102, "RPFIRSTPAGE", saFirst);
  priorButton_ = NewNavigationButton("PriorButton", 103, "RPPRIORPAGE", saPrior);
  nextButton_ = NewNavigationButton("NextButton", 104, "RPNEXTPAGE", saNext);
  lastButton_ = NewNavigationButton("LastButton", 105, "RPLASTPAGE", saLast);
  findButton_ = NewPushButton("FindButton", 106, &TrpTextSearchPreview::FindClick);
  doneButton_ = NewPushButton("DoneButton", 107, &TrpTextSearchPreview::DoneClick);
  // There is nothing to cancel or clear yet; Search enables the button.
  doneButton_->SetEnabled(false);
  optionsMenu_ = CreatePopupMenu(Panel);
  Panel->SetPopupMenu(optionsMenu_);
  // The controls may belong to the form and not to the panel, so the preview asks to be told when
  // one of them is freed. Without that, its pointers could outlive the controls.
  for (TComponent* control : {static_cast<TComponent*>(findEdit_), static_cast<TComponent*>(firstButton_),
                              static_cast<TComponent*>(priorButton_), static_cast<TComponent*>(nextButton_),
                              static_cast<TComponent*>(lastButton_), static_cast<TComponent*>(findButton_),
                              static_cast<TComponent*>(doneButton_), static_cast<TComponent*>(optionsMenu_)})
    control->FreeNotification(this);
  // Comes last because it writes to every button and menu item, and ends with UpdateStatus, which
  // uses them too.
  LanguageChanged();
}

void TrpTextSearchPreview::Notification(TComponent* AComponent, TOperation Operation) {
  TrpSearchPreview::Notification(AComponent, Operation);
  // Ignores insertions, and removals that arrive once the controls are already forgotten.
  if (Operation != opRemove || AComponent == nullptr || !ControlsMade()) return;
  const TComponent* controls[] = {findEdit_,   firstButton_, priorButton_, nextButton_,
                                  lastButton_, findButton_,  doneButton_,  optionsMenu_};
  // One control going means the panel is going, so the first removal drops all the pointers and
  // not just its own.
  for (const TComponent* control : controls)
    if (AComponent == control) return ForgetControls();
}

void TrpTextSearchPreview::ForgetControls() {
  findEdit_ = nullptr;
  firstButton_ = priorButton_ = nextButton_ = lastButton_ = nullptr;
  findButton_ = doneButton_ = nullptr;
  optionsMenu_ = nullptr;
  // The menu items are not registered for notification themselves; they are forgotten together
  // with their menu.
  showAllItem_ = caseSensitiveItem_ = wholeWordItem_ = firstPageItem_ = currentPageItem_ = nullptr;
}

TrpTBTButton* TrpTextSearchPreview::NewNavigationButton(const char* Name, Integer Tag, const char* ImageName, TrpSearchActionType Action) {
  auto* button = new TrpTBTButton(ControlOwner());
  button->SetParent(SearchPanel());
  button->SetBounds(0, 0, kNavButtonWidth, kNavButtonHeight);
  // Stays disabled until UpdateButtons finds a match to move to.
  button->SetEnabled(false);
  button->SetButtonStyle(bsFlat);
  button->SetImages(GetToolImageList());
  button->SetImageIndex(GetToolImageList()->GetImageIndex(ImageName));
  button->SetTag(Tag);
  button->SetName(Name);
  button->SetCaption("");   // it shows its image alone: its hint names it, for a screen reader too
  button->SetTabStop(true);
  // The action is captured by value, so each of the four buttons keeps its own.
  button->OnClick = [this, Action](TObject*) { PerformSearchAction(Action); };
  button->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { LeaveOnEscape(Key, Shift); };
  return button;
}

TButton* TrpTextSearchPreview::NewPushButton(const char* Name, Integer Tag, TClickHandler Click) {
  auto* button = new TButton(ControlOwner());
  button->SetParent(SearchPanel());
  button->SetBounds(0, 0, kPushButtonWidth, kPushButtonHeight);
  button->SetTag(Tag);
  button->SetName(Name);
  // Click is a pointer to a method of this class, bound here to this preview.
  button->OnClick.Bind(this, Click);
  button->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { LeaveOnEscape(Key, Shift); };
  return button;
}

void TrpTextSearchPreview::LeaveOnEscape(Word& Key, TShiftState Shift) {
  // Only a bare Escape counts; with Shift, Ctrl or Alt held the key passes on unchanged.
  if (Key != VK_ESCAPE || !Shift.Empty()) return;
  // A zero key counts as handled, so the Escape does not travel on to the preview, where it would
  // close the window.
  Key = 0;
  LeavePanel();
}

// No focus is moved here; leaving is announced as an event, and acting on it is up to the
// receiver.
void TrpTextSearchPreview::LeavePanel() { SendEventNotify(this, kEventSearchPanelLeft, nullptr); }

void TrpTextSearchPreview::SetControlEnabled(TWinControl* Control, bool Enabled) {
  // The focus moves to the find box before the control is disabled, since a disabled control
  // cannot keep the keyboard. CanFocus is asked first because the box itself may be hidden or
  // disabled.
  if (!Enabled && Control->Focused() && findEdit_->CanFocus()) findEdit_->SetFocus();
  Control->SetEnabled(Enabled);
}

TrpPopupMenuBase* TrpTextSearchPreview::CreatePopupMenu(TComponent* AOwner) {
  auto* menu = NewObject<TrpPopupMenuBase>(AOwner);
  // The framework's popup windows slide in from where they open: a menu opened below its point
  // unrolls from top to bottom.
  menu->SetAutoPopup(true);
  // These three options are independent of each other, so each click only flips its own check
  // mark.
  showAllItem_ = NewOption(menu, &TrpTextSearchPreview::OptionClick);
  caseSensitiveItem_ = NewOption(menu, &TrpTextSearchPreview::OptionClick);
  wholeWordItem_ = NewOption(menu, &TrpTextSearchPreview::OptionClick);
  menu->AddSeparator();
  // These two are alternatives and share a handler that keeps exactly one of them checked.
  firstPageItem_ = NewOption(menu, &TrpTextSearchPreview::StartPageClick);
  currentPageItem_ = NewOption(menu, &TrpTextSearchPreview::StartPageClick);
  return menu;
}

TrpTBTItem* TrpTextSearchPreview::NewOption(TrpPopupMenuBase* Menu, TClickHandler Click) {
  TrpTBTItem* item = Menu->AddItem();
  item->OnClick.Bind(this, Click);
  return item;
}

void TrpTextSearchPreview::OptionClick(TObject* Sender) {
  // The cast relies on NewOption being the place that binds this handler, and it binds it to menu
  // items.
  auto* item = static_cast<TrpTBTItem*>(Sender);
  item->SetChecked(!item->Checked());
  OptionChosen();
}

void TrpTextSearchPreview::StartPageClick(TObject* Sender) {
  auto* item = static_cast<TrpTBTItem*>(Sender);
  TrpTBTItem* other = item == firstPageItem_ ? currentPageItem_ : firstPageItem_;
  item->SetChecked(!item->Checked());
  // The other item gets the opposite of the new state. Clicking the unchecked one selects it, and
  // clicking the checked one switches to its partner, so the pair is never both on or both off.
  other->SetChecked(!item->Checked());
  OptionChosen();
}

void TrpTextSearchPreview::OptionChosen() {
  // Only marks the change. The settings object keeps its old values until ControlsToSettings
  // copies the check marks.
  SetSettingsChanged(true);
  findButton_->SetEnabled(true);
}

void TrpTextSearchPreview::SettingsToControls() {
  if (!ControlsMade()) return;
  const TrpTextSearchSettings* settings = TextSearchSettings();
  showAllItem_->SetChecked(settings->ShowAll());
  caseSensitiveItem_->SetChecked(settings->CaseSensitive());
  wholeWordItem_->SetChecked(settings->WholeWord());
  // One setting drives both items, which gives the pair the opposite states that StartPageClick
  // maintains.
  firstPageItem_->SetChecked(!settings->SearchFromCurrentPage());
  currentPageItem_->SetChecked(settings->SearchFromCurrentPage());
}

void TrpTextSearchPreview::ControlsToSettings() {
  if (!ControlsMade()) return;
  TrpTextSearchSettings* settings = TextSearchSettings();
  settings->SetShowAll(showAllItem_->Checked());
  settings->SetCaseSensitive(caseSensitiveItem_->Checked());
  settings->SetWholeWord(wholeWordItem_->Checked());
  // Reading one item of the pair is enough, since the other is its opposite.
  settings->SetSearchFromCurrentPage(currentPageItem_->Checked());
  settings->SetDefaultString(findEdit_->Text());
  // Besides being stored as the default, the text becomes the search text, which NeedsNewSearch
  // compares with the box.
  SetSearchText(findEdit_->Text());
}

void TrpTextSearchPreview::EditKeyPress(TObject*, char& Key) {
  if (Key != '\r') return;
  // Enter is used up here, so the edit does not process it as a typed character.
  Key = 0;
  SetSearchText(findEdit_->Text());
  // Set even when the text is the same as before, so that Enter counts as a change like choosing
  // an option does.
  SetSettingsChanged(true);
  PerformSearchAction(saSearch);
}

void TrpTextSearchPreview::FindClick(TObject*) {
  try {
    PerformSearchAction(saSearch);
  } catch (const Exception& e) {
    // A failed search is reported in a message here, so the exception does not leave the click
    // handler.
    if (Application != nullptr) Application->ShowException(e);
  }
}

// Done, and Cancel while a search runs, end the panel's use: the page takes the keys first, so
// that the button, disabled by the end of the search, never holds them.
void TrpTextSearchPreview::DoneClick(TObject*) {
  LeavePanel();
  // The caption tells which action the button stands for, so it must be one of the two texts that
  // ShowDoneCaption sets. A third caption would leave the panel without cancelling or clearing
  // anything.
  if (doneButton_->Caption() == LoadMessageText(kSearchMsgCancel)) PerformSearchAction(saCancel);
  else if (doneButton_->Caption() == LoadMessageText(kSearchMsgDone)) PerformSearchAction(saClear);
}

// Escape belongs to the find box while it has the keyboard: it clears a text typed there, and from
// an empty box (or one holding the placeholder) it leaves the panel for the page; it never reaches
// the preview, where it closes the window.  Every other key goes to the handler the preview stored.
void TrpTextSearchPreview::EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && Shift.Empty()) {
    Key = 0;
    const std::string text = findEdit_->Text();
    if (!text.empty() && text != LoadMessageText(kSearchMsgPlaceholder)) findEdit_->SetText("");
    else LeavePanel();
    return;
  }
  KeyDownHandler()(Sender, Key, Shift);
}

// A click into the box while it holds the placeholder "<FindText>" selects all of it, so that what
// is typed replaces it (a click would otherwise put the caret inside it).  A selection the user
// made by dragging stays.
void TrpTextSearchPreview::SelectPlaceholder() {
  if (findEdit_->Text() == LoadMessageText(kSearchMsgPlaceholder) && findEdit_->SelLength() == 0)
    findEdit_->SelectAll();
}

void TrpTextSearchPreview::SetBusy(bool On) {
  TrpSearchPreview::SetBusy(On);
  // While a search is busy the button reads Cancel, and DoneClick acts on that caption.
  if (ControlsMade()) ShowDoneCaption(On);
}

void TrpTextSearchPreview::ShowDoneCaption(bool Busy) {
  // Caption and hint change together; the caption is more than a label, as DoneClick compares it
  // to choose its action.
  doneButton_->SetCaption(LoadMessageText(Busy ? kSearchMsgCancel : kSearchMsgDone));
  doneButton_->SetHint(LoadMessageText(Busy ? kSearchMsgCancel : kSearchMsgDoneHint));
}

void TrpTextSearchPreview::BeforePreview() {
  TrpSearchPreview::BeforePreview();
  if (!ControlsMade()) return;
  // The box is filled from the stored default text, which ControlsToSettings wrote when an earlier
  // preview ended.
  findEdit_->SetText(TextSearchSettings()->DefaultString());
  SettingsToControls();
}

void TrpTextSearchPreview::AfterPreview() {
  TrpSearchPreview::AfterPreview();
  if (!ControlsMade()) return;
  doneButton_->SetEnabled(false);
  // Saves the box and the check marks for the next preview. It runs before UpdateStatus, which
  // reads the settings.
  ControlsToSettings();
  UpdateStatus();
}

bool TrpTextSearchPreview::Search() {
  // Enabled before the search starts, because the button has to work as Cancel while the search is
  // running.
  if (ControlsMade()) doneButton_->SetEnabled(true);
  return TrpSearchPreview::Search();
}

void TrpTextSearchPreview::ClearSearch() {
  TrpSearchPreview::ClearSearch();
  // Disabled after the base has cleared the search, so a status update made during the clearing
  // cannot leave it enabled.
  if (ControlsMade()) doneButton_->SetEnabled(false);
}

void TrpTextSearchPreview::ActivatePanel() {
  TrpSearchPreview::ActivatePanel();
  if (!ControlsMade()) return;
  findEdit_->SetEnabled(true);
  findButton_->SetEnabled(true);
}

void TrpTextSearchPreview::ToggleSearchPanel() {
  TrpSearchPreview::ToggleSearchPanel();
  // The base has already toggled the panel, so SearchVisible tells the new state; closing the
  // panel takes no focus.
  if (!SearchVisible() || !ControlsMade() || !findEdit_->CanFocus()) return;
  findEdit_->SetFocus();
  // With the old text selected, typing replaces it at once.
  findEdit_->SelectAll();
}

void TrpTextSearchPreview::HandleSearchError(const Exception& E) {
  TrpSearchPreview::HandleSearchError(E);
  // The box goes back to the text the search holds, so the two agree again after a failure.
  if (ControlsMade()) findEdit_->SetText(SearchText());
}

bool TrpTextSearchPreview::NeedsNewSearch() {
  if (TrpSearchPreview::NeedsNewSearch()) return true;
  // A text edited in the box since the last search calls for a new one, even when no option has
  // changed.
  return ControlsMade() && SearchText() != findEdit_->Text();
}

void TrpTextSearchPreview::UpdateStatus() {
  TrpSearchPreview::UpdateStatus();
  if (!ControlsMade()) return;
  UpdateButtons();
  // Writes panel 1 of the status bar from scratch, and ShowOptionsText then appends to it. In the
  // other order the options would be overwritten.
  ShowFoundText();
  ShowOptionsText();
  TellFoundPlace();
}

void TrpTextSearchPreview::StatusChange() {
  TrpSearchPreview::StatusChange();
  if (!SearchVisible() || !ControlsMade()) return;
  ShowFoundText();
  ShowOptionsText();
}

// Without Show All an active search navigates: Prior and First while a match lies before the
// current one, Next and Last while one may lie after it (pages remain unsearched, or the current
// match is not the last); Done while there are matches or the search runs.  Otherwise nothing
// navigates and Done is there while a search is active.
void TrpTextSearchPreview::UpdateButtons() {
  const bool navigates = !TextSearchSettings()->ShowAll() && IsSearchActive();
  const bool found = navigates && (EngineHasOccurrences() || IsSearchRunning());
  const bool before = found && !AtFirstOccurrence();
  const bool after = found && !(AllPagesSearched() && AtLastOccurrence());
  // Goes through SetControlEnabled because a click can disable the very button that was clicked:
  // Next on reaching the last match, for one, still has the focus at that moment.
  SetControlEnabled(priorButton_, before);
  SetControlEnabled(firstButton_, before);
  SetControlEnabled(nextButton_, after);
  SetControlEnabled(lastButton_, after);
  SetControlEnabled(doneButton_, navigates ? found : IsSearchActive());
}

std::string TrpTextSearchPreview::FoundText() const {
  // Tested before the active state, so a cancelled search says so whether or not it still counts
  // as active.
  if (IsCancelled()) return LoadMessageText(kSearchMsgCancelled);
  if (!IsSearchActive()) return {};
  const Integer count = Engine() != nullptr ? Engine()->GetOccurrenceCount() : 0;
  // With Show All only the count follows. Otherwise the 0-based index is shown from 1, so index 2
  // among 7 matches gives 3 and 7 with the word for "of" between them.
  std::string text = LoadMessageText(kSearchMsgFound) + " ";
  if (TextSearchSettings()->ShowAll()) text += IntToStr(count);
  else text += IntToStr(CurrentIndex() + 1) + " " + LoadMessageText(kSearchMsgOf) + " " + IntToStr(count);
  // Pages are still unsearched, so the count may grow; the added text says so.
  if (!AllPagesSearched()) text += LoadMessageText(kSearchMsgMore);
  return text;
}

std::string TrpTextSearchPreview::FoundPlace() const {
  if (!IsSearchActive() || IsCancelled() || TextSearchSettings()->ShowAll() || CurrentIndex() < 0 ||
      Engine() == nullptr || Viewer() == nullptr)
    return {};
  const TrpTextSearchOccurrence* found = Engine()->CurrentOccurrence();
  const TrpPage* page = Viewer()->GetCurrentPage();
  // The viewer may show a different page from the one with the current match; then no place is
  // given, as the line would be looked up on the wrong page.
  if (found == nullptr || page == nullptr || page->AbsolutePageNo() != Engine()->GetCurrentPageNo()) return {};
  const TPageReading reading = ReadPage(page, [this](const TrpDrawCommand* Command) { return IsPageMark(Command); });
  // As an unsigned value, a negative index becomes huge and fails the size test in the next line.
  const auto command = std::size_t(found->DrawCommandIndex());
  const Integer first = command < reading.FirstLines.size() ? reading.FirstLines[command] : -1;
  const std::string pageNo = IntToStr(page->AbsolutePageNo());
  std::string place;
  if (first < 0) {
    place = FormatMessageText(kSearchMsgFoundPage, {SearchText(), pageNo});   // a text the page's reading lacks
  } else {
    const Integer line = first + std::max<Integer>(found->LineNumber(), 1) - 1;
    place = FormatMessageText(kSearchMsgFoundLine, {ReadingLine(reading.Text, line), pageNo, IntToStr(line + 1)});
  }
  return place + ". " + FoundText();
}

void TrpTextSearchPreview::TellFoundPlace() {
  // An empty place is set as well, which removes the description of an earlier match. The same
  // text goes to each control in the list, because any of them may have the focus when it is read
  // out.
  const std::string place = FoundPlace();
  for (TWinControl* control : {static_cast<TWinControl*>(findEdit_), static_cast<TWinControl*>(firstButton_),
                               static_cast<TWinControl*>(priorButton_), static_cast<TWinControl*>(nextButton_),
                               static_cast<TWinControl*>(lastButton_), static_cast<TWinControl*>(findButton_)})
    control->SetAccessibleDescription(place);
}

void TrpTextSearchPreview::ShowFoundText() {
  TStatusBar* bar = StatusBar();
  // A bar in simple mode shows one text and not its panels, so there is nothing to write.
  if (bar == nullptr || bar->SimplePanel()) return;
  // Names the base class on purpose: this class's own StatusChange calls ShowFoundText, and a
  // plain call would recurse without end.
  TrpSearchPreview::StatusChange();
  std::string text = FoundText();
  // The text is passed as a variable so that it can be changed before it is shown.
  AdjustFoundText(text);
  if (bar->Panels()->Count() > 1) bar->Panels()->Items(1)->SetText(text);
}

void TrpTextSearchPreview::ShowOptionsText() {
  TStatusBar* bar = StatusBar();
  if (bar == nullptr || bar->SimplePanel() || bar->Panels()->Count() < 2 || !IsSearchActive() || IsCancelled()) return;
  // Starts from what the panel shows now, so ShowFoundText must have rewritten it just before;
  // otherwise each call would add the options once more.
  std::string text = bar->Panels()->Items(1)->Text();
  const TrpTextSearchSettings* settings = TextSearchSettings();
  // The menu captions serve as the option names, so the status bar follows the language of the
  // menu.
  if (settings->ShowAll()) text += kOptionGap + showAllItem_->Caption();
  if (settings->CaseSensitive()) text += kOptionGap + caseSensitiveItem_->Caption();
  if (settings->WholeWord()) text += kOptionGap + wholeWordItem_->Caption();
  bar->Panels()->Items(1)->SetText(text);
}

void TrpTextSearchPreview::LanguageChanged() {
  if (!ControlsMade()) return;
  findEdit_->SetHint(LoadMessageText(kSearchMsgFindEditHint));
  firstButton_->SetHint(LoadMessageText(kSearchMsgFindFirst));
  priorButton_->SetHint(LoadMessageText(kSearchMsgFindPrior));
  nextButton_->SetHint(LoadMessageText(kSearchMsgFindNext));
  lastButton_->SetHint(LoadMessageText(kSearchMsgFindLast));
  findButton_->SetCaption(LoadMessageText(kSearchMsgFindText));
  findButton_->SetHint(LoadMessageText(kSearchMsgFindHint));
  ShowDoneCaption(false);
  showAllItem_->SetCaption(LoadMessageText(kSearchMsgShowAll));
  caseSensitiveItem_->SetCaption(LoadMessageText(kSearchMsgCaseSensitive));
  wholeWordItem_->SetCaption(LoadMessageText(kSearchMsgWholeWord));
  firstPageItem_->SetCaption(LoadMessageText(kSearchMsgFirstPage));
  currentPageItem_->SetCaption(LoadMessageText(kSearchMsgCurrentPage));
  // Runs after the captions are set, since the status text is built from them.
  UpdateStatus();
}

void TrpTextSearchPreview::ArrangeVertically() {
  if (!ControlsMade()) return;
  findEdit_->SetLeft(5);
  findEdit_->SetTop(5);
  const Integer navTop = Bottom(findEdit_) + 2;
  // The row is set in a little from the box's left edge at 5. With buttons 23 pixels wide they
  // start at 11, 36, 61 and 86.
  Integer left = 11;
  for (TrpTBTButton* button : {firstButton_, priorButton_, nextButton_, lastButton_}) {
    button->SetBounds(left, navTop, button->Width(), button->Height());
    left = Right(button) + 2;
  }
  // This bitmap is never shown; its canvas only measures captions in the button's font.
  TBitmap scratch;
  scratch.Canvas()->Font()->Assign(findButton_->Font());
  // A caption of 60 pixels gives a width of 70, while one of 40 stays at the minimum of 55.
  const Integer findWidth = std::max(kPushButtonWidth, scratch.Canvas()->TextWidth(findButton_->Caption()) + 10);
  // Done is at least as wide as Find, and wider when its current caption needs it.
  const Integer doneWidth = std::max(findWidth, scratch.Canvas()->TextWidth(doneButton_->Caption()) + 10);
  const Integer pushTop = Bottom(firstButton_) + 2;
  findButton_->SetBounds(5, pushTop, findWidth, findButton_->Height());
  doneButton_->SetBounds(Right(findButton_) + 6, pushTop, doneWidth, doneButton_->Height());
  // Done ends the widest row, so its right edge plus a margin of 5 sets the width. With both
  // buttons at 55, that is 5 + 55 + 6 + 55 + 5 = 126.
  SetRequiredWidth(Right(doneButton_) + 5);
}

void TrpTextSearchPreview::ArrangeHorizontally() {
  if (!ControlsMade()) return;
  findEdit_->SetBounds(2, 2, findEdit_->Width(), findEdit_->Height());
  TControl* previous = findEdit_;
  for (TControl* control : {static_cast<TControl*>(firstButton_), static_cast<TControl*>(priorButton_),
                            static_cast<TControl*>(nextButton_), static_cast<TControl*>(lastButton_),
                            static_cast<TControl*>(findButton_), static_cast<TControl*>(doneButton_)}) {
    // Each control is placed from the right edge of the one before it, so a change of width moves
    // all that follow. The list must therefore stay in the order from left to right.
    control->SetBounds(Right(previous) + 5, 2, control->Width(), control->Height());
    previous = control;
  }
  // Measured after the loop, when Done has its final place. With the widths set at creation, the
  // box ends at 117 and Done at 349.
  SearchPanel()->SetWidth(Right(doneButton_));
  SetRequiredWidth(SearchPanel()->Width());
}

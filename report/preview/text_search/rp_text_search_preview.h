// TrpTextSearchPreview: the search preview every report preview embeds, with the controls of its
// search panel: a find box (Enter searches, and the key goes no further: no beep), First / Prior /
// Next / Last buttons, Find Text, Done (reading Cancel while a search runs) and the panel's option
// menu (Show All, Case Sensitive, Whole Word, and the exclusive pair "Start Search on First Page" /
// "Start Search on Current Page"; a menu choice changes the options and never searches).  Status
// panel 1 shows what was found: "Found 3 of 12", "Found 12" with Show All, "...more..." appended
// while pages remain unsearched, "Text Search Cancelled" after a cancel.  Captions and hints are the
// library's messages, set again on every language change.
//
// By keyboard the panel keeps the keys through a search: Enter in the find box and the buttons
// leave them where they were, and a button disabled while it has them (Find Next on the last match)
// hands them to the find box.  Only Escape and Done give them to the page (event 106).  What a
// search found is told where the keys are: the find box's, the navigation buttons' and Find Text's
// accessible description is the found place ("Total due (page 2, line 3). Found 1 of 4"), the line
// of the page's reading that holds the match, its page and line, and the found text; a reader
// speaks its change while one of them has the focus.
#pragma once

#include <string>

#include "report/preview/text_search/rp_search_preview.h"

class TButton;
class TEdit;
class TrpPopupMenuBase;
class TrpTBTButton;
class TrpTBTItem;

class TrpTextSearchPreview : public TrpSearchPreview {
  PR_CLASS(TrpTextSearchPreview, TrpSearchPreview)

 public:
  using TrpSearchPreview::TrpSearchPreview;

  void CreateControls(TWinControl* Panel) override;
  void ArrangeVertically() override;
  virtual void ArrangeHorizontally();
  void BeforePreview() override;
  void AfterPreview() override;
  void ActivatePanel() override;
  // Shown from the toolbar, the panel gives the find box the keyboard with its text selected.
  void ToggleSearchPanel() override;
  void StatusChange() override;
  void LanguageChanged() override;

  virtual void AdjustFoundText(std::string&) {}
  virtual void SettingsToControls();
  virtual TrpPopupMenuBase* CreatePopupMenu(TComponent* AOwner);

  // The find box's key press: Enter (13) searches and is swallowed (set to 0).
  void EditKeyPress(TObject* Sender, char& Key);
  void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void SelectPlaceholder();

  TEdit* FindEdit() const { return findEdit_; }
  TrpTBTButton* FirstButton() const { return firstButton_; }
  TrpTBTButton* PriorButton() const { return priorButton_; }
  TrpTBTButton* NextButton() const { return nextButton_; }
  TrpTBTButton* LastButton() const { return lastButton_; }
  TButton* FindButton() const { return findButton_; }
  TButton* DoneButton() const { return doneButton_; }
  TrpPopupMenuBase* OptionsMenu() const { return optionsMenu_; }
  TrpTBTItem* ShowAllItem() const { return showAllItem_; }
  TrpTBTItem* CaseSensitiveItem() const { return caseSensitiveItem_; }
  TrpTBTItem* WholeWordItem() const { return wholeWordItem_; }
  TrpTBTItem* FirstPageItem() const { return firstPageItem_; }
  TrpTBTItem* CurrentPageItem() const { return currentPageItem_; }

 protected:
  // A control freed before this object (the window going first) takes all the controls with it
  // for this object: they are never touched again.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ControlsToSettings() override;
  void ClearSearch() override;
  void HandleSearchError(const Exception& E) override;
  bool NeedsNewSearch() override;
  bool Search() override;
  void SetBusy(bool On) override;
  void UpdateStatus() override;

 private:
  TrpTBTButton* NewNavigationButton(const char* Name, Integer Tag, const char* ImageName, TrpSearchActionType Action);
  using TClickHandler = void (TrpTextSearchPreview::*)(TObject*);
  TButton* NewPushButton(const char* Name, Integer Tag, TClickHandler Click);
  // Escape on one of the panel's buttons gives the page the keyboard back.
  void LeaveOnEscape(Word& Key, TShiftState Shift);
  // The person leaves the panel: the preview gives the page the keys (event 106).
  void LeavePanel();
  // Enables or disables a control of the panel; one disabled while it has the keys gives them to
  // the find box first (disabled, it would leave them to the form, and the preview to the page).
  void SetControlEnabled(TWinControl* Control, bool Enabled);
  TrpTBTItem* NewOption(TrpPopupMenuBase* Menu, TClickHandler Click);
  void OptionClick(TObject* Sender);
  void StartPageClick(TObject* Sender);
  void OptionChosen();
  void FindClick(TObject* Sender);
  void DoneClick(TObject* Sender);
  void UpdateButtons();
  void ShowFoundText();
  void ShowOptionsText();
  std::string FoundText() const;
  // Where the search stands, as a reader hears it (see above); empty without a current match on
  // the page shown (no search, Show All, a cancel, another page shown).
  std::string FoundPlace() const;
  void TellFoundPlace();
  void ShowDoneCaption(bool Busy);
  TComponent* ControlOwner() const;
  void ForgetControls();
  bool ControlsMade() const { return findEdit_ != nullptr; }

  TrpTBTItem* caseSensitiveItem_ = nullptr;
  TrpTBTItem* currentPageItem_ = nullptr;
  TrpTBTButton* firstButton_ = nullptr;
  TrpTBTItem* firstPageItem_ = nullptr;
  TrpTBTButton* lastButton_ = nullptr;
  TrpTBTButton* nextButton_ = nullptr;
  TrpPopupMenuBase* optionsMenu_ = nullptr;
  TrpTBTButton* priorButton_ = nullptr;
  TButton* findButton_ = nullptr;
  TButton* doneButton_ = nullptr;
  TEdit* findEdit_ = nullptr;
  TrpTBTItem* showAllItem_ = nullptr;
  TrpTBTItem* wholeWordItem_ = nullptr;
};

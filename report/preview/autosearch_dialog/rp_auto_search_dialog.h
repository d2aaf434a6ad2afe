// TrpAutoSearchDialog: the preview library's form for the report's auto-search criteria ("Search"):
// one panel per criterion above the mandatory-marker legend and OK / Cancel.  OK checks every panel
// and closes only when all values are valid, writing them into the criteria then; Cancel and the
// close box leave the criteria as they were.  Registered for TrpCustomAutoSearchDialog by the unit
// rpAutoSearchDialog.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/runtime/units.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/preview/autosearch_dialog/rp_auto_search_notebook.h"

class TButton;
class TLabel;
class TPanel;
class TrpSearchMarker;

class TrpAutoSearchDialog : public TrpCustomAutoSearchDialog {
  PR_CLASS(TrpAutoSearchDialog, TrpCustomAutoSearchDialog)

 public:
  explicit TrpAutoSearchDialog(TComponent* AOwner);
  ~TrpAutoSearchDialog() override;

  // The dialog's own groups: it lists the report's criteria in them without owning them.
  TrpAutoSearchGroups* GetAutoSearchGroups() override { return groups_.get(); }
  // Copies Groups into the dialog's own.
  void SetAutoSearchGroups(TrpAutoSearchGroups* Groups) override;
  // The first call builds the panels; every call sizes the form to them: the client height only
  // shrinks to the content, the client width is the content's, between 438 and what a client
  // width of 1000 gives.
  void Init() override;
  // Files the criteria into the dialog's groups.
  void SetAutoSearchFields(const std::vector<TComponent*>& List) override;

  // Hooks, empty here: may replace a criterion's panel class, and see each panel made.
  virtual void GetPanelClass(TObject* Sender, TrpAutoSearchField* Field, TClass& PanelClass);
  virtual void PanelCreated(TObject* Sender, TrpAutoSearchField* Field, TrpAutoSearchPanel* Panel);

  TrpAutoSearchNotebook* Notebook() const { return notebook_.get(); }
  TButton* OKButton() const { return btnOK_; }
  TButton* CancelButton() const { return btnCancel_; }
  TLabel* MandatoryLabel() const { return lblMandatory_; }
  TrpSearchMarker* MandatoryShape() const { return shpMandatory_; }
  TPanel* ButtonPanel() const { return pnlButtons_; }

 protected:
  void LanguageChanged() override;

 private:
  void CreateFormControls();
  void btnOKClick(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDestroy();
  void SizeForm();
  void GiveKeysToFirstPanel();

  std::unique_ptr<TrpAutoSearchGroups> groups_;
  std::unique_ptr<TrpAutoSearchNotebook> notebook_;
  TPanel* pnlBottom_ = nullptr;
  TrpSearchMarker* shpMandatory_ = nullptr;
  TLabel* lblMandatory_ = nullptr;
  TPanel* pnlButtons_ = nullptr;
  TButton* btnOK_ = nullptr;
  TButton* btnCancel_ = nullptr;
};

// Registers TrpAutoSearchDialog for TrpCustomAutoSearchDialog; unregisters the abstract class at
// exit.
extern const Unit rpAutoSearchDialogUnit;

// The template dialogs: the forms registered for the abstract template dialogs of rp_dialogs.h.
// The error dialog shows a reader error and answers Ignore (mrIgnore), Cancel (mrCancel) or
// Ignore All (mrAll); the template dialog picks or types the name of a template stored in a
// database table, to open (mode 0) or to save (mode 1).
//
// TrpTemplateErrorDialog and TrpTemplateDialog are built from their
// text form images; their captions are report messages, set whenever their language is set or they
// are activated.
#pragma once

#include <memory>
#include <string>

#include "platform/core/runtime/units.h"
#include "report/core/producer/rp_dialogs.h"

class TBevel;
class TButton;
class TEdit;
class THeader;
class TLabel;
class TListBox;
class TStrings;
class TrpDataPipeline;

// Asks whether a reader error is ignored once (Enter), ends the load (Escape) or is ignored for
// the rest of the load.
class TrpTemplateErrorDialog : public TrpCustomTemplateErrorDialog {
  PR_CLASS(TrpTemplateErrorDialog, TrpCustomTemplateErrorDialog)

 public:
  explicit TrpTemplateErrorDialog(TComponent* AOwner);
  std::string GetMessage() const override;
  void SetMessage(const std::string& Value) override;

  TBevel* Bevel1 = nullptr;
  TLabel* lblMessage = nullptr;
  TButton* btnIgnore = nullptr;
  TButton* btnCancel = nullptr;
  TButton* btnIgnoreAll = nullptr;

 protected:
  void LanguageChanged() override;
};

// Lists the template names of a table and takes the one picked or typed: in open mode a name that
// no record holds is refused ("Record not found: NAME"); in save mode an existing name is
// overwritten only after a Yes, and an empty name is refused.
class TrpTemplateDialog : public TrpCustomTemplateDialog {
  PR_CLASS(TrpTemplateDialog, TrpCustomTemplateDialog)

 public:
  explicit TrpTemplateDialog(TComponent* AOwner);
  std::string GetTemplateName() const override;
  TStrings* GetTemplateNames() const override;
  void SetDataPipeline(TrpDataPipeline* Value) override;
  void SetTemplateName(const std::string& Value) override;
  void SetTemplateNames(TStrings* Value) override;

  void lbxTemplatesClick(TObject* Sender);
  void lbxTemplatesDblClick(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  THeader* hdrList = nullptr;
  TListBox* lbxTemplates = nullptr;
  TLabel* lblTemplateName = nullptr;
  TEdit* edtTemplateName = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;

 protected:
  void Activate() override;

 private:
  // Whether a record holds the name typed.
  bool TemplateRecordExists() const;

  TrpDataPipeline* pipeline_ = nullptr;
};

// Registers the template dialogs for their abstract classes; unregisters them at exit.
extern const Unit rpTemplateDialogsUnit;

// The template dialogs.  The abstract ones are what the templates ask of them: the error dialog
// shows a reader error and answers Ignore (mrIgnore), Cancel (mrCancel) or Ignore All (mrAll); the
// template dialog picks or types the name of a template stored in a database table, to open (mode
// 0) or to save (mode 1).  Callers find the form class through the dialog registry.
//
// TrpTemplateErrorDialog and TrpTemplateDialog are the forms registered for them, built from their
// text form images; their captions are report messages, set whenever their language is set or they
// are activated.
#pragma once

#include <memory>
#include <string>

#include "platform/core/runtime/units.h"
#include "report/core/hooks/rp_dialogs.h"

class TBevel;
class TButton;
class TEdit;
class THeaderControl;
class TLabel;
class TListBox;
class TStrings;
class TrpDataPipeline;

class TrpCustomTemplateErrorDialog : public TrpForm {
  PR_CLASS(TrpCustomTemplateErrorDialog, TrpForm)

 public:
  using TrpForm::TrpForm;
  virtual std::string MessageText() const { return {}; }
  virtual void SetMessageText(const std::string& /*Value*/) {}
};

class TrpCustomTemplateDialog : public TrpForm {
  PR_CLASS(TrpCustomTemplateDialog, TrpForm)

 public:
  using TrpForm::TrpForm;
  // Virtual operations, in the order of their slots.
  virtual std::string GetTemplateName() const { return {}; }
  virtual TStrings* GetTemplateNames() const { return nullptr; }
  virtual void SetDataPipeline(TrpDataPipeline* Value) { dataPipeline_ = Value; }
  virtual void SetTemplateName(const std::string& /*Value*/) {}
  virtual void SetTemplateNames(TStrings* /*Value*/) {}

  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // 0 open, 1 save.
  Integer Mode() const { return mode_; }
  void SetMode(Integer Value) { mode_ = Value; }
  const std::string& NameField() const { return nameField_; }
  void SetNameField(const std::string& Value) { nameField_ = Value; }

 private:
  TrpDataPipeline* dataPipeline_ = nullptr;
  Integer mode_ = 0;
  std::string nameField_;
};

// Asks whether a reader error is ignored once (Enter), ends the load (Escape) or is ignored for
// the rest of the load.
class TrpTemplateErrorDialog : public TrpCustomTemplateErrorDialog {
  PR_CLASS(TrpTemplateErrorDialog, TrpCustomTemplateErrorDialog)

 public:
  explicit TrpTemplateErrorDialog(TComponent* AOwner);
  std::string MessageText() const override;
  void SetMessageText(const std::string& Value) override;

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

  THeaderControl* hdrList = nullptr;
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

// TrpEmailDialog: where the user edits a report's e-mail before it is sent: recipients, copies,
// subject, body, further attachments, the exported file's name and format, and the connection
// login.  It is the form registered for TrpCustomEmailDialog (rpEmailDialogUnit) and builds all of
// its controls in code.  Its commands live in a menu bar (File, Options, Connection) and a toolbar
// (Send) on a dock along its top.
//
// The optional rows (From, Bcc, Attachments, Reply-To, file name, format panel) start hidden on
// every dialog, except that the Bcc and Attachments rows show when the settings given fill them:
// what the message carries is in sight before Send.  Showing a row moves every row below it, and
// the body memo, down by the row's height + 6 pixels and shortens the memo as much; hiding it
// moves them back.  Send reads blind copies and attachments only from rows that are shown.  Esc
// closes the dialog as File | Close does (Cancel: nothing is sent).  The dialog reads and writes
// only its own copy of the settings (EmailSettings).
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/units.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/toolbar/rp_toolbar.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TOpenDialog;
class TPanel;
class TSaveDialog;
class TStatusBar;
class TrpEmailDialog;
class TrpEmailMenu;
class TrpEmailToolbar;

PR_ENUM(TrpEmailRow, erFrom, erBcc, erAttachments, erReplyTo, erFileName, erFormat)

// The dialog's submenus: each keeps the dialog its entries act on.
class TrpEmailSubMenu : public TrpSubMenuItem {
  PR_CLASS(TrpEmailSubMenu, TrpSubMenuItem)

 public:
  explicit TrpEmailSubMenu(TrpEmailDialog* Dialog) : TrpSubMenuItem(nullptr), dialog_(Dialog) {}

 protected:
  TrpEmailDialog* dialog_;
};

class TrpEmailFileMenu : public TrpEmailSubMenu {
  PR_CLASS(TrpEmailFileMenu, TrpEmailSubMenu)

 public:
  using TrpEmailSubMenu::TrpEmailSubMenu;
  void CreateItems() override;
  void LanguageChanged() override;
  TrpTBTItem* NewItem = nullptr;
  TrpTBTItem* CloseItem = nullptr;
};

class TrpEmailReportMenu : public TrpEmailSubMenu {
  PR_CLASS(TrpEmailReportMenu, TrpEmailSubMenu)

 public:
  using TrpEmailSubMenu::TrpEmailSubMenu;
  void CreateItems() override;
  void LanguageChanged() override;
  TrpTBTItem* FileNameItem = nullptr;
  TrpTBTItem* FormatItem = nullptr;
};

class TrpEmailOptionsMenu : public TrpEmailSubMenu {
  PR_CLASS(TrpEmailOptionsMenu, TrpEmailSubMenu)

 public:
  using TrpEmailSubMenu::TrpEmailSubMenu;
  void CreateItems() override;
  void LanguageChanged() override;
  TrpEmailReportMenu* ReportMenu = nullptr;
  TrpTBTItem* AttachmentsItem = nullptr;
  TrpTBTItem* BccItem = nullptr;
  TrpTBTItem* FromItem = nullptr;
  TrpTBTItem* ReplyToItem = nullptr;
  TrpTBTItem* PreviewItem = nullptr;
};

class TrpEmailConnectionMenu : public TrpEmailSubMenu {
  PR_CLASS(TrpEmailConnectionMenu, TrpEmailSubMenu)

 public:
  using TrpEmailSubMenu::TrpEmailSubMenu;
  void CreateItems() override;
  void LanguageChanged() override;
  TrpTBTItem* LoginItem = nullptr;
};

// The menu bar: File, Options (with its Report submenu) and Connection.
class TrpEmailMenu : public TrpToolbar {
  PR_CLASS(TrpEmailMenu, TrpToolbar)

 public:
  TrpEmailMenu(TComponent* AOwner, TrpEmailDialog* Dialog);
  void CreateItems() override;
  void LanguageChanged() override;
  TrpEmailFileMenu* FileMenu = nullptr;
  TrpEmailOptionsMenu* OptionsMenu = nullptr;
  TrpEmailConnectionMenu* ConnectionMenu = nullptr;

 private:
  TrpEmailDialog* dialog_;
};

// The toolbar: its one button sends.
class TrpEmailToolbar : public TrpToolbar {
  PR_CLASS(TrpEmailToolbar, TrpToolbar)

 public:
  TrpEmailToolbar(TComponent* AOwner, TrpEmailDialog* Dialog);
  void CreateItems() override;
  void LanguageChanged() override;
  TrpTBTItem* SendButton = nullptr;

 private:
  TrpEmailDialog* dialog_;
};

class TrpEmailDialog : public TrpCustomEmailDialog {
  PR_CLASS(TrpEmailDialog, TrpCustomEmailDialog)

 public:
  explicit TrpEmailDialog(TComponent* AOwner);
  ~TrpEmailDialog() override;

  // Copies Settings into the dialog's settings, then fills the controls from them.
  void SetEmailSettings(TrpEmailSettings* Settings) override;
  // Builds the controls (called by the constructor).
  virtual void BuildControls();

  // Send: the controls read back into the settings and checked; when valid the dialog closes
  // with OK.  A missing recipient or file name shows why and leaves it open.
  void ehSendClick(TObject* Sender);
  // Shows or hides an optional row (see the header).
  void ToggleRow(TrpEmailRow Row);
  bool RowShown(TrpEmailRow Row) const { return rowShown_[Row]; }
  // File | New: every edit and the memo emptied, and the settings' host, user name and password.
  void NewMessage();
  // Connection | Login: the login dialog over the settings' host, user name and password.
  void ShowLoginDialog();
  // Options | Preview: inverts the settings' PreviewInEmailClient.
  void TogglePreview();
  // The rows' buttons: further attachments chosen with dlgOpenAtt, the file name with dlgSaveFile.
  void ChooseAttachments(TObject* Sender);
  void ChooseFileName(TObject* Sender);

  TrpEmailMenu* Menu() const { return menu_.get(); }
  TrpEmailToolbar* Toolbar() const { return toolbar_.get(); }
  TStatusBar* sbEmailStatus = nullptr;
  TOpenDialog* dlgOpenAtt = nullptr;
  TSaveDialog* dlgSaveFile = nullptr;

 protected:
  void LanguageChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  void ShowRow(TrpEmailRow Row);
  // The least size shows every row in sight and a few lines of the body (made smaller, To, CC and
  // Subject went out of sight under the bars); it follows the rows shown.
  void KeepRowsInSight();
  TEdit* NewRowEdit(const char* Name, Integer Top, bool Shown);
  TLabel* NewRowLabel(const char* Name, Integer MessageId, Integer Top, bool Shown);
  // The controls of a row and of every row below it.
  std::vector<TControl*> RowControls(TrpEmailRow Row) const;
  std::vector<TControl*> ControlsBelow(TrpEmailRow Row) const;
  void ReadSettingsBack();

  TrpDock* dock_ = nullptr;
  // Freed by the dialog, or first by their owner (the dialog's parent), which then takes them out here.
  std::unique_ptr<TrpEmailMenu, TObjectDeleter> menu_;
  std::unique_ptr<TrpEmailToolbar, TObjectDeleter> toolbar_;
  TEdit* edtFrom_ = nullptr;
  TEdit* edtTo_ = nullptr;
  TEdit* edtCc_ = nullptr;
  TEdit* edtBcc_ = nullptr;
  TEdit* edtSubject_ = nullptr;
  TEdit* edtAttachments_ = nullptr;
  TEdit* edtReplyTo_ = nullptr;
  TEdit* edtFileName_ = nullptr;
  TLabel* lblFrom_ = nullptr;
  TLabel* lblTo_ = nullptr;
  TLabel* lblCc_ = nullptr;
  TLabel* lblBcc_ = nullptr;
  TLabel* lblSubject_ = nullptr;
  TLabel* lblReplyTo_ = nullptr;
  TButton* btnAttachments_ = nullptr;
  TButton* btnFileName_ = nullptr;
  TMemo* memBody_ = nullptr;
  TPanel* pnlFormat_ = nullptr;
  TPanel* grpFormat_ = nullptr;
  TLabel* lblFormat_ = nullptr;
  TComboBox* cboFormat_ = nullptr;
  TCheckBox* chkDeleteFile_ = nullptr;
  std::unique_ptr<TStringList> formats_;
  bool rowShown_[6] = {};
};

// Registers TrpEmailDialog for TrpCustomEmailDialog; its finalisation removes the registration.
extern const Unit rpEmailDialogUnit;

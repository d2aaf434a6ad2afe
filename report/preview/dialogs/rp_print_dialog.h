// TrpPrintDialog: the form shown for the abstract print dialog.  The user picks a printer (the
// printers of the printer list, "Screen" and "Default" left out), the pages (all, the page on
// display, or a typed list), odd or even pages, copies (1-999) and collation, background printing,
// and optionally a file device with a file name instead of the printer.  The choices go into the
// page request, the printer's setup and the dialog's result fields, read by the producer after
// ShowModal answers mrOk.  It edits the copies of the page request and background-print settings
// its base class keeps.  The dialog fills its controls once, at its first activation.
//
// OK keeps the dialog open (with a message) for a page list that names no page or is refused by
// the page-list parser, a print-to-file choice without a file name, an existing file the user does
// not want replaced, and a printer that cannot be used.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/scrolling/up_down.h"
#include "platform/ui/standard_controls/owner_draw_item.h"
#include "report/core/producer/rp_dialogs.h"

class TBevel;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TImage;
class TImageList;
class TLabel;
class TPanel;
class TRadioButton;
class TSaveDialog;
class TrpPrinter;
class TrpUpDown;

// Message 459, shown when printers are installed but the chosen one cannot be used.
inline constexpr Integer kMsgPrinterUnusable = 459;

class TrpPrintDialog : public TrpCustomPrintDialog {
  PR_CLASS(TrpPrintDialog, TrpCustomPrintDialog)

 public:
  explicit TrpPrintDialog(TComponent* AOwner);
  ~TrpPrintDialog() override;

  // The default extension and file filter of the chosen file device.
  const std::string& DefaultExt() const { return defaultExt_; }
  const std::string& FileFilter() const { return fileFilter_; }

  // Event handlers of the form's controls.
  void btnOKClick(TObject* Sender);
  void btnPrinterPropertiesClick(TObject* Sender);
  void cbxPrintersChange(TObject* Sender);
  void cbxPrintersDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
  void rdbAllClick(TObject* Sender);
  void rdbCurrentPageClick(TObject* Sender);
  void edtPagesClick(TObject* Sender);
  void rdbPagesWndProc(TMessage& Message);
  void edtPageRangeKeyPress(TObject* Sender, char& Key);
  void edtCopiesExit(TObject* Sender);
  void CopiesUpDownClick(TObject* Sender, TUDBtnType Button);
  void cbxCollateClick(TObject* Sender);
  void lblCollateClick(TObject* Sender);
  void cbxPrintWhatChange(TObject* Sender);
  void cbxPrintToFileClick(TObject* Sender);
  void lblPrintToFileClick(TObject* Sender);
  void btnPrintToFileClick(TObject* Sender);
  void edtPrintToFileNameChange(TObject* Sender);
  void cbxPrintToFileTypesChange(TObject* Sender);
  void cbxBackgroundPrintingClick(TObject* Sender);

  TPanel* pnlPrint = nullptr;
  TPanel* pnlPrintToFile = nullptr;
  TPanel* pnlBottom = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
  TBevel* bvlPrinter = nullptr;
  TBevel* bvlPageRange = nullptr;
  TBevel* bvlCopies = nullptr;
  TLabel* lblPrinter = nullptr;
  TLabel* lblPrinterName = nullptr;
  TComboBox* cbxPrinters = nullptr;
  TButton* btnPrinterProperties = nullptr;
  TLabel* lblNoPrintersInstalled = nullptr;
  TLabel* lblPrinterType = nullptr;
  TLabel* lblPrinterTypeDesc = nullptr;
  TLabel* lblPrinterWhere = nullptr;
  TLabel* lblPrinterWhereDesc = nullptr;
  TLabel* lblPageRange = nullptr;
  TRadioButton* rdbAll = nullptr;
  TRadioButton* rdbCurrentPage = nullptr;
  TRadioButton* rdbPages = nullptr;
  TEdit* edtPageRange = nullptr;
  TLabel* lblPageRangeDescription = nullptr;
  TLabel* lblCopies = nullptr;
  TLabel* lblNumberOfCopies = nullptr;
  TEdit* edtCopies = nullptr;
  TCheckBox* cbxCollate = nullptr;
  TLabel* lblCollate = nullptr;
  TImage* imgCollate = nullptr;
  TLabel* lblPrintWhat = nullptr;
  TComboBox* cbxPrintWhat = nullptr;
  TCheckBox* cbxBackgroundPrinting = nullptr;
  TBevel* bvlPrintToFile = nullptr;
  TCheckBox* cbxPrintToFile = nullptr;
  TLabel* lblPrintToFile = nullptr;
  TLabel* lblPrintToFileType = nullptr;
  TComboBox* cbxPrintToFileTypes = nullptr;
  TLabel* lblPrintToFileWhere = nullptr;
  TEdit* edtPrintToFileName = nullptr;
  TButton* spbPrintToFile = nullptr;   // a push button, so that Tab reaches it
  TSaveDialog* SaveDialog1 = nullptr;
  TImageList* imlPrinterTypes = nullptr;

 protected:
  void Activate() override;
  void LanguageChanged() override;

 private:
  // Form image and set-up (rp_print_dialog_form.cpp).
  void BuildPrinterFrame();
  void BuildPageRangeFrame();
  void BuildCopiesFrame();
  void BuildPrintToFilePanel();
  void BuildButtons();
  void BindHandlers();
  void DrawCollationPictures();
  void WidenForCaptions();
  void LayoutPageRange();
  void GrowForm(Integer Delta);

  void ShowPrinters();
  void ShowPrinterInfo();
  void ShowPageRequest();
  void ShowCollation();
  void ShowPrintToFile();
  void ShowBackgroundPrinting();
  void AddFileTypes(TClass BaseClass);
  void SelectFileType(TClass DeviceClass);
  TClass SelectedFileType() const;
  void UpdateFileControls();
  void ShowCopiesFor(bool ToFile);
  void StoreFileName();
  bool SelectTypeOfName(const std::string& Name);
  // The name the chosen class writes to (the archive's or the text file's).
  std::string& FileNameOf(TClass DeviceClass);
  // Print to file is offered and checked, with a file type chosen.
  bool FileChosen() const;

  // OK's steps; each answers whether the dialog may close.
  bool AcceptPageList();
  bool AcceptFileName();
  void StoreChoices();
  bool AcceptPrinter();

  bool initializing_ = false;
  TrpPrinter* printer_ = nullptr;
  TImageList* collationImages_ = nullptr;
  bool setUpDone_ = false;
  TrpUpDown* copiesUpDown_ = nullptr;
  TWndMethod pagesRadioProc_;   // the radio button Pages' own window procedure
  bool copiesResting_ = false;  // at 1 while a file is chosen
  std::string typedCopies_;     // the number they showed before
  std::string defaultExt_;
  std::string fileFilter_;
};

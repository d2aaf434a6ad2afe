#include "report/preview/dialogs/rp_print_dialog.h"

#include <memory>
#include <vector>

#include "platform/core/runtime/scoped_value.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/files/file_ops.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/ui/bars/speed_button.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/standard_controls/radio_button.h"
#include "platform/user/system/message_beep.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/preview/dialogs/rp_up_down.h"

PR_IMPLEMENT_CLASS(TrpPrintDialog)

namespace {

constexpr Integer kMsgNoPrinters = 8, kMsgNoPages = 32, kMsgNoFileName = 33;
constexpr Integer kMinCopies = 1, kMaxCopies = 999;

// An instance of a file device class, for what only an instance answers (extension, filter,
// description).
std::unique_ptr<TrpFileDevice> NewFileDevice(TClass DeviceClass) {
  return std::unique_ptr<TrpFileDevice>(CreateInstance<TrpFileDevice>(DeviceClass, nullptr));
}

bool IsArchiveClass(TClass DeviceClass) {
  return DeviceClass != nullptr && DeviceClass->InheritsFrom(TrpArchiveDevice::StaticClass());
}

TObject* ClassAsObject(TClass DeviceClass) { return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(DeviceClass)); }

// The folder part of a path, its last separator included ("" without one).
std::string ExtractFolder(const std::string& Path) {
  const std::size_t slash = Path.find_last_of('/');
  return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

// Name with Ext added when it has no extension, or after its trailing dot.
std::string CompleteFileName(const std::string& Name, const std::string& Ext) {
  const std::size_t dot = Name.find_last_of('.');
  const std::size_t slash = Name.find_last_of('/');
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasDot) return Name + "." + Ext;
  if (dot + 1 == Name.size()) return Name + Ext;
  return Name;
}

std::string DeviceNameOf(TClass DeviceClass) {
  std::vector<TrpDeviceClassEntry> entries;
  GetDeviceClasses(entries);
  for (const TrpDeviceClassEntry& entry : entries) {
    if (entry.DeviceClass == DeviceClass) return entry.DeviceName;
  }
  return {};
}

// The installed printer of exactly that name; nil when the list has none.
TrpPrinterInfo* InstalledPrinter(const std::string& Name) {
  TrpPrinterInfo* info = GetGlobalPrinterList()->GetPrinterInfo(Name);
  return info != nullptr && SameText(info->Name(), Name) ? info : nullptr;
}

void ShowWarning(const std::string& Text) { MessageDlg(Text, mtWarning, TMsgDlgButtons{mbOK}, 0); }

void SetTextIfChanged(TEdit* Edit, const std::string& Text) {
  if (Edit->Text() != Text) Edit->SetText(Text);
}

}  // namespace

void TrpPrintDialog::Activate() {
  TrpCustomPrintDialog::Activate();
  printer_ = dynamic_cast<TrpPrinter*>(Printer);
  if (printer_ == nullptr || setUpDone_) return;
  setUpDone_ = true;
  const ScopedValue initializing(initializing_, true);
  ShowPrinters();
  ShowPageRequest();
  ShowPrintToFile();
  ShowBackgroundPrinting();
}

// ---- printers ----

void TrpPrintDialog::ShowPrinters() {
  TrpPrinterSetup* setup = printer_->GetPrinterSetup();
  auto names = std::make_unique<TStringList>();
  const TStrings* listed = setup->GetPrinterNames();
  for (Integer i = 0; i < listed->Count(); ++i) {
    const std::string name = listed->Strings(i);
    if (!SameText(name, "Screen") && !SameText(name, "Default")) names->Add(name);
  }
  TStrings* items = cbxPrinters->Items();
  items->Clear();
  if (names->Count() == 0) {
    cbxPrinters->SetVisible(false);
    btnPrinterProperties->SetVisible(false);
    lblNoPrintersInstalled->SetCaption(LoadMessageText(kMsgNoPrinters));
    lblNoPrintersInstalled->SetVisible(true);
    ShowPrinterInfo();
    return;
  }
  names->Sort();
  for (Integer i = 0; i < names->Count(); ++i) {
    const TrpPrinterInfo* info = InstalledPrinter(names->Strings(i));
    // A set object marks a printer of the network.
    items->AddObject(names->Strings(i), info != nullptr && !info->IsLocal() ? reinterpret_cast<TObject*>(1) : nullptr);
  }
  std::string wanted = setup->PrinterName();
  if (SameText(wanted, "Default")) wanted = GetGlobalPrinterList()->GetDefaultPrinterName();
  Integer index = items->IndexOf(wanted);
  if (index < 0) {
    index = 0;
    setup->SetPrinterName(items->Strings(0));
  }
  cbxPrinters->SetItemIndex(index);
  ShowPrinterInfo();
}

void TrpPrintDialog::ShowPrinterInfo() {
  const Integer index = cbxPrinters->ItemIndex();
  const TrpPrinterInfo* info = index >= 0 ? InstalledPrinter(cbxPrinters->Items()->Strings(index)) : nullptr;
  lblPrinterTypeDesc->SetCaption(info != nullptr ? info->Device().value_or("") : "");
  lblPrinterWhereDesc->SetCaption(info != nullptr ? info->Port().value_or("") : "");
}

void TrpPrintDialog::cbxPrintersDrawItem(TWinControl* /*Control*/, Integer Index, TRect Rect,
                                         TOwnerDrawState /*State*/) {
  TCanvas* canvas = cbxPrinters->Canvas();
  canvas->FillRect(Rect);
  TStrings* items = cbxPrinters->Items();
  const bool inRange = Index >= 0 && Index < items->Count();
  const bool network = !inRange || items->Objects(Index) != nullptr;
  imlPrinterTypes->Draw(canvas, Rect.Left + 1, Rect.Top, network ? 1 : 0);
  if (inRange) canvas->TextOut(Rect.Left + 21, Rect.Top + 2, items->Strings(Index));
}

void TrpPrintDialog::cbxPrintersChange(TObject* /*Sender*/) {
  const Integer index = cbxPrinters->ItemIndex();
  if (printer_ == nullptr || index < 0) return;
  printer_->GetPrinterSetup()->SetPrinterName(cbxPrinters->Items()->Strings(index));
  ShowPrinterInfo();
}

void TrpPrintDialog::btnPrinterPropertiesClick(TObject* /*Sender*/) {
  if (printer_ == nullptr || !printer_->ShowProperties()) return;
  ShowPrinterInfo();
  PrinterChanged = true;
}

// ---- pages, copies, collation ----

void TrpPrintDialog::ShowPageRequest() {
  TrpPageRequest* request = PageRequest();
  std::string separator = ",";
  switch (request->PageSetting()) {
    case psPageList: rdbPages->SetChecked(true); break;
    case psSinglePage: rdbCurrentPage->SetChecked(true); break;
    case psPageRange:
      rdbPages->SetChecked(true);
      separator = "-";
      break;
    default: rdbAll->SetChecked(true); break;
  }
  if (rdbPages->Checked()) {
    std::string text;
    const TStrings* pages = request->PageList();
    for (Integer i = 0; i < pages->Count(); ++i) text += (i > 0 ? separator : "") + Trim(pages->Strings(i));
    edtPageRange->SetText(text);
  }
  cbxPrintWhat->SetItemIndex(cbxPrintWhat->Items()->IndexOfObject(reinterpret_cast<TObject*>(request->PageRange())));
  TrpPrinterSetup* setup = printer_->GetPrinterSetup();
  edtCopies->SetText(IntToStr(setup->Copies()));
  cbxCollate->SetChecked(setup->Collation());
  ShowCollation();
}

void TrpPrintDialog::ShowCollation() {
  collationImages_->GetBitmap(cbxCollate->Checked() ? 0 : 1, imgCollate->Picture()->Bitmap());
  imgCollate->Invalidate();
}

void TrpPrintDialog::rdbAllClick(TObject* /*Sender*/) {
  if (!initializing_) edtPageRange->SetText("");
}

void TrpPrintDialog::rdbCurrentPageClick(TObject* /*Sender*/) {
  if (!initializing_) edtPageRange->SetText("");
}

// Pages' access key checks it and gives the keys straight to the page list with its text selected,
// so that what is typed next replaces the pages shown (those of a former print too); the radio
// button keeps its caption and key, which a reader is offered.
void TrpPrintDialog::rdbPagesWndProc(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR && IsAccel(MessageCharCode(Message), rdbPages->Caption()) &&
      edtPageRange->CanFocus()) {
    rdbPages->SetChecked(true);
    edtPageRange->SetFocus();
    edtPageRange->SelectAll();
    Message.Result = 1;
    return;
  }
  pagesRadioProc_(Message);
}

void TrpPrintDialog::edtPagesClick(TObject* /*Sender*/) {
  if (!initializing_) rdbPages->SetChecked(true);
}

void TrpPrintDialog::edtPageRangeKeyPress(TObject* /*Sender*/, char& /*Key*/) {
  if (!rdbPages->Checked()) rdbPages->SetChecked(true);
}

void TrpPrintDialog::cbxPrintWhatChange(TObject* /*Sender*/) {
  const Integer index = cbxPrintWhat->ItemIndex();
  if (initializing_ || index < 0) return;
  PageRequest()->SetPageRange(
      static_cast<TrpPageRangeType>(reinterpret_cast<std::intptr_t>(cbxPrintWhat->Items()->Objects(index))));
}

void TrpPrintDialog::edtCopiesExit(TObject* /*Sender*/) {
  edtCopies->SetText(IntToStr(StrToIntDef(edtCopies->Text(), 1)));
}

void TrpPrintDialog::CopiesUpDownClick(TObject* /*Sender*/, TUDBtnType Button) {
  const Integer copies = StrToIntDef(edtCopies->Text(), kMinCopies);
  if (Button == btPrev && copies > kMinCopies) edtCopies->SetText(IntToStr(copies - 1));
  if (Button == btNext && copies < kMaxCopies) edtCopies->SetText(IntToStr(copies + 1));
}

void TrpPrintDialog::cbxCollateClick(TObject* /*Sender*/) {
  if (printer_ != nullptr) printer_->GetPrinterSetup()->SetCollation(cbxCollate->Checked());
  ShowCollation();
}

void TrpPrintDialog::lblCollateClick(TObject* /*Sender*/) { cbxCollate->SetChecked(!cbxCollate->Checked()); }

// ---- background printing ----

void TrpPrintDialog::ShowBackgroundPrinting() {
  TrpBackgroundPrintSettings* settings = GetBackgroundPrintSettings();
  const bool designing = (Options & kPrintDialogDesigning) != 0;
  cbxBackgroundPrinting->SetVisible(!designing && settings->Enabled());
  if (!designing) cbxBackgroundPrinting->SetChecked(settings->Active());
}

void TrpPrintDialog::cbxBackgroundPrintingClick(TObject* /*Sender*/) {
  GetBackgroundPrintSettings()->SetActive(cbxBackgroundPrinting->Checked());
}

// ---- print to file ----

void TrpPrintDialog::ShowPrintToFile() {
  cbxPrintToFileTypes->Items()->Clear();
  if (!AllowPrintToArchive && !AllowPrintToFile) {
    SetClientHeight(ClientHeight() - pnlPrintToFile->Height());
    return;
  }
  pnlPrintToFile->SetVisible(true);
  if (AllowPrintToArchive) AddFileTypes(TrpArchiveDevice::StaticClass());
  if (AllowPrintToFile) AddFileTypes(TrpFileDevice::StaticClass());
  TClass chosen = GetDeviceClassByName(DeviceType);
  SelectFileType(chosen);
  // Printing to paper (the preview's Print): the file type offered is the one the text file's
  // name says by its extension (a report.pdf offers PDF), else the first.
  if (!cbxPrintToFile->Checked()) {
    SelectTypeOfName(TextFileName);
    chosen = SelectedFileType();
  }
  SaveDialog1->SetFileName(IsArchiveClass(chosen) ? ArchiveFileName : TextFileName);
  UpdateFileControls();
}

// Selects the listed file type whose default extension is the name's (any case), unless the type
// selected has it already (two types may share "txt"); nothing when none has it.  Answers whether
// the selection changed.
bool TrpPrintDialog::SelectTypeOfName(const std::string& Name) {
  const std::string::size_type dot = Name.rfind('.');
  if (dot == std::string::npos || Name.find('/', dot) != std::string::npos) return false;
  const std::string extension = Name.substr(dot + 1);
  TStrings* items = cbxPrintToFileTypes->Items();
  const TClass selected = SelectedFileType();
  if (selected != nullptr && SameText(NewFileDevice(selected)->DefaultExt(), extension)) return false;
  for (Integer i = 0; i < items->Count(); ++i) {
    const auto cls = reinterpret_cast<TClass>(items->Objects(i));
    if (!SameText(NewFileDevice(cls)->DefaultExt(), extension)) continue;
    cbxPrintToFileTypes->SetItemIndex(i);
    return true;
  }
  return false;
}

void TrpPrintDialog::AddFileTypes(TClass BaseClass) {
  std::vector<TrpDeviceClassEntry> entries;
  GetDeviceClasses(entries);
  const bool archives = BaseClass == TrpArchiveDevice::StaticClass();
  for (const TrpDeviceClassEntry& entry : entries) {
    const TClass cls = entry.DeviceClass;
    if (cls == BaseClass || !cls->InheritsFrom(BaseClass) || (!archives && IsArchiveClass(cls))) continue;
    cbxPrintToFileTypes->Items()->AddObject(NewFileDevice(cls)->Description(LanguageIndex()), ClassAsObject(cls));
  }
}

void TrpPrintDialog::SelectFileType(TClass DeviceClass) {
  TStrings* items = cbxPrintToFileTypes->Items();
  cbxPrintToFileTypes->SetItemIndex(items->Count() > 0 ? 0 : -1);
  if (DeviceClass == nullptr || !DeviceClass->InheritsFrom(TrpFileDevice::StaticClass())) return;
  const Integer index = items->IndexOfObject(ClassAsObject(DeviceClass));
  if (index < 0) return;
  cbxPrintToFileTypes->SetItemIndex(index);
  cbxPrintToFile->SetChecked(true);
}

TClass TrpPrintDialog::SelectedFileType() const {
  const Integer index = cbxPrintToFileTypes->ItemIndex();
  if (index < 0) return nullptr;
  return reinterpret_cast<TClass>(cbxPrintToFileTypes->Items()->Objects(index));
}

std::string& TrpPrintDialog::FileNameOf(TClass DeviceClass) {
  return IsArchiveClass(DeviceClass) ? ArchiveFileName : TextFileName;
}

void TrpPrintDialog::UpdateFileControls() {
  const bool enabled = cbxPrintToFile->Checked();
  spbPrintToFile->SetEnabled(enabled);
  cbxPrintToFileTypes->SetEnabled(enabled);
  edtPrintToFileName->SetEnabled(enabled);
  ShowCopiesFor(enabled && pnlPrintToFile->Visible());
  const auto showSaveName = [this] {
    const std::string& name = SaveDialog1->FileName();
    if (name.empty()) return;
    SaveDialog1->SetInitialDir(ExtractFolder(name));
    SetTextIfChanged(edtPrintToFileName, name);
  };
  showSaveName();
  const TClass chosen = SelectedFileType();
  if (chosen == nullptr) return;
  SaveDialog1->SetFileName(FileNameOf(chosen));
  showSaveName();
  const auto device = NewFileDevice(chosen);
  defaultExt_ = device->DefaultExt();
  fileFilter_ = device->FileFilter();
  SaveDialog1->SetDefaultExt(defaultExt_);
  SaveDialog1->SetFilter(fileFilter_);
}

// A file holds each page once: copies are for paper, so while a file is chosen their box rests at
// 1, and the number typed comes back when paper is chosen again.
void TrpPrintDialog::ShowCopiesFor(bool ToFile) {
  edtCopies->SetEnabled(!ToFile);
  copiesUpDown_->SetEnabled(!ToFile);
  cbxCollate->SetEnabled(!ToFile);
  if (ToFile == copiesResting_) return;
  copiesResting_ = ToFile;
  if (ToFile) typedCopies_ = edtCopies->Text();
  edtCopies->SetText(ToFile ? IntToStr(kMinCopies) : typedCopies_);
}

void TrpPrintDialog::StoreFileName() {
  const TClass chosen = SelectedFileType();
  if (chosen != nullptr) FileNameOf(chosen) = edtPrintToFileName->Text();
}

void TrpPrintDialog::cbxPrintToFileClick(TObject* /*Sender*/) {
  if (!initializing_) UpdateFileControls();
}

void TrpPrintDialog::lblPrintToFileClick(TObject* /*Sender*/) {
  cbxPrintToFile->SetChecked(!cbxPrintToFile->Checked());
  UpdateFileControls();
}

void TrpPrintDialog::btnPrintToFileClick(TObject* /*Sender*/) {
  if (!SaveDialog1->Execute()) return;
  SetTextIfChanged(edtPrintToFileName, SaveDialog1->FileName());
  StoreFileName();
  UpdateFileControls();
}

void TrpPrintDialog::edtPrintToFileNameChange(TObject* /*Sender*/) {
  if (initializing_) return;
  const std::string typed = edtPrintToFileName->Text();
  // A name with another type's extension switches to that type, which then keeps the name.
  if (SelectTypeOfName(typed)) FileNameOf(SelectedFileType()) = typed;
  SaveDialog1->SetFileName(typed);
  StoreFileName();
  UpdateFileControls();
}

void TrpPrintDialog::cbxPrintToFileTypesChange(TObject* /*Sender*/) { UpdateFileControls(); }

// ---- OK ----

bool TrpPrintDialog::AcceptPageList() {
  auto pages = std::make_unique<TStringList>();
  try {
    ParsePageList(edtPageRange->Text(), pages.get(), true);
  } catch (const EConvertError& error) {
    // A list the parser refuses (too many pages, a number out of range) is the user's to mend.
    ShowWarning(error.Message());
    SetActiveControl(edtPageRange);
    return false;
  }
  if (pages->Count() == 0) {
    ShowWarning(LoadMessageText(kMsgNoPages));
    SetActiveControl(edtPageRange);
    return false;
  }
  PageRequest()->SetPageList(pages.get());
  PageRequest()->SetPageSetting(psPageList);
  return true;
}

bool TrpPrintDialog::FileChosen() const {
  return pnlPrintToFile->Visible() && cbxPrintToFile->Checked() && SelectedFileType() != nullptr;
}

// The existence check is made on the name the chosen file device will write: the typed name
// completed with the default extension.
bool TrpPrintDialog::AcceptFileName() {
  if (!FileChosen()) return true;
  const std::string typed = Trim(edtPrintToFileName->Text());
  if (typed.empty()) {
    ShowWarning(LoadMessageText(kMsgNoFileName));
    SetActiveControl(edtPrintToFileName);
    return false;
  }
  const std::string name = CompleteFileName(typed, defaultExt_);
  if (!FileExists(name)) return true;
  MessageBeep(MB_ICONWARNING);
  const std::string question = name + " already exists.\nDo you want to replace it?";
  return MessageDlg(question, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

void TrpPrintDialog::StoreChoices() {
  // The copies first: a text that is no number raises before anything changed.
  const Integer copies = StrToInt(edtCopies->Text());
  if (rdbCurrentPage->Checked()) PageRequest()->SetPageSetting(psSinglePage);
  if (!FileChosen()) printer_->GetPrinterSetup()->SetCopies(copies);
  PrintToFile = false;
  PrintToArchive = false;
  if (!FileChosen()) return;
  const TClass chosen = SelectedFileType();
  FileNameOf(chosen) = CompleteFileName(Trim(edtPrintToFileName->Text()), defaultExt_);
  DeviceType = DeviceNameOf(chosen);
  PrintToArchive = IsArchiveClass(chosen);
  PrintToFile = !PrintToArchive;
}

// Without an installed printer the printer list still has its "Screen" entry, whose context would
// do: printing to paper is refused then whatever context the printer has.
bool TrpPrintDialog::AcceptPrinter() {
  if (PrintToFile || PrintToArchive) return true;
  if (cbxPrinters->Items()->Count() == 0) {
    ShowWarning(LoadMessageText(kMsgNoPrinters));
    return false;
  }
  if (printer_->GetDeviceContext() != nullptr) return true;
  ShowWarning(LoadMessageText(kMsgPrinterUnusable));
  return false;
}

void TrpPrintDialog::btnOKClick(TObject* /*Sender*/) {
  if (printer_ == nullptr) return;
  if (rdbPages->Checked() && !AcceptPageList()) return;
  // The file checks run whatever pages are chosen: a page list never excuses an empty name or an
  // unasked overwrite.
  if (!AcceptFileName()) return;
  StoreChoices();
  if (!AcceptPrinter()) return;
  SetModalResult(mrOk);
}

/*
 * Lets the user edit one message's settings and accept them; the sending itself is left to the
 * caller, once the modal result is mrOk. SetEmailSettings fills the controls from the settings,
 * and ehSendClick writes them back before it checks them. Login data and the preview choice have
 * no control to wait in and go straight to the settings. Menu items show and hide the optional
 * rows through ToggleRow, which moves everything below, shrinks or grows the body and keeps
 * rowShown_ and the check marks in step. The menu and toolbar may be freed by their owner first,
 * so the dialog follows their removal in Notification.
 */
#include "report/delivery/email/rp_email_dialog.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/controls/size_constraints.h"
#include "platform/user/input/virtual_keys.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/delivery/email/rp_email_login_dialog.h"
#include "toolbar/support/rp_tb_common.h"

PR_IMPLEMENT_CLASS(TrpEmailSubMenu)
PR_IMPLEMENT_CLASS(TrpEmailFileMenu)
PR_IMPLEMENT_CLASS(TrpEmailReportMenu)
PR_IMPLEMENT_CLASS(TrpEmailOptionsMenu)
PR_IMPLEMENT_CLASS(TrpEmailConnectionMenu)
PR_IMPLEMENT_CLASS(TrpEmailMenu)
PR_IMPLEMENT_CLASS(TrpEmailToolbar)
PR_IMPLEMENT_CLASS(TrpEmailDialog)

namespace {

// Pixels of the dialog's layout.
constexpr Integer kEmailRowLeft = 85;
// The edits end at 85 + 840 = 925, as the body does (25 + 900), which leaves 25 pixels to the
// right in a client area 950 wide.
constexpr Integer kEmailRowWidth = 840;
constexpr Integer kEmailRowHeight = 19;
// With the row height this gives the 25 pixel step between rows: 55, 80, 105, 130.
constexpr Integer kEmailRowGap = 6;
constexpr Integer kEmailLabelLeft = 25;
// The least client area: the bars' items and the rows' labels with an edit of some 250 pixels
// beside them, and three lines of the body.
constexpr Integer kEmailLeastClientWidth = 360;
constexpr Integer kEmailLeastBodyHeight = 48;

// Message numbers of the captions.
constexpr Integer kMsgClose = 6, kMsgFile = 1074, kMsgNew = 1075, kMsgReport = 1076, kMsgFileName = 1077,
                  kMsgFileType = 1078, kMsgAdvanced = 1079, kMsgOptions = 1080, kMsgTo = 1081, kMsgFrom = 1082,
                  kMsgCc = 1083, kMsgBcc = 1084, kMsgAttach = 1085, kMsgReplyTo = 1086, kMsgSubject = 1087,
                  kMsgPreview = 1088, kMsgDeleteFile = 1089, kMsgConnection = 1090, kMsgLogin = 1091, kMsgSend = 1092;

// A caption keeps a translation's own accelerator, else its first letter is one ("&Send").
std::string WithAccessKey(const std::string& Caption) {
  return FindAccelChar(Caption) != '\0' ? Caption : "&" + Caption;
}

// The item's click event owns the action and drops the sender. The actions passed in capture the
// menu, so they read its dialog_ at the time of the click.
TrpTBTItem* NewMenuItem(TrpSubMenuItem* Menu, std::function<void()> Action) {
  TrpTBTItem* item = Menu->AddItem();
  item->OnClick = [action = std::move(Action)](TObject*) { action(); };
  return item;
}

// An item whose check mark shows whether its row (or setting) is on: it checks itself as it is
// clicked, so a screen reader knows it as a check menu item also while it is clear; its action
// then sets the mark to what it did.
TrpTBTItem* NewToggleItem(TrpSubMenuItem* Menu, std::function<void()> Action) {
  TrpTBTItem* item = NewMenuItem(Menu, std::move(Action));
  item->AutoCheck = true;
  return item;
}

}  // namespace

// ---- menus ----

void TrpEmailFileMenu::CreateItems() {
  NewItem = NewMenuItem(this, [this] { dialog_->NewMessage(); });
  NewItem->SetImageIndex(GetToolImageList()->GetImageIndex("RPNEW"));
  AddSeparator();
  CloseItem = NewMenuItem(this, [this] { dialog_->Close(); });
  // Has to follow the creation of the items, since it sets the caption of each through its
  // pointer.
  LanguageChanged();
}

// The menu bar's captions carry their access keys (Alt+F, Alt+O, Alt+C), underlined as the tool's
// other menus show them: Alt+letter opens the menu at once, where a first letter without an access
// key only marked it, and its entries waited for Down.
void TrpEmailFileMenu::LanguageChanged() {
  SetCaption(WithAccessKey(LoadMessageText(kMsgFile)));
  NewItem->SetCaption(LoadMessageText(kMsgNew));
  CloseItem->SetCaption(LoadMessageText(kMsgClose));
}

void TrpEmailReportMenu::CreateItems() {
  FileNameItem = NewToggleItem(this, [this] { dialog_->ToggleRow(erFileName); });
  FormatItem = NewToggleItem(this, [this] { dialog_->ToggleRow(erFormat); });
  LanguageChanged();
}

void TrpEmailReportMenu::LanguageChanged() {
  SetCaption(LoadMessageText(kMsgReport));
  FileNameItem->SetCaption(LoadMessageText(kMsgFileName));
  FormatItem->SetCaption(LoadMessageText(kMsgAdvanced));
}

void TrpEmailOptionsMenu::CreateItems() {
  ReportMenu = NewObject<TrpEmailReportMenu>(dialog_);
  Add(ReportMenu);
  AddSeparator();
  AttachmentsItem = NewToggleItem(this, [this] { dialog_->ToggleRow(erAttachments); });
  BccItem = NewToggleItem(this, [this] { dialog_->ToggleRow(erBcc); });
  FromItem = NewToggleItem(this, [this] { dialog_->ToggleRow(erFrom); });
  ReplyToItem = NewToggleItem(this, [this] { dialog_->ToggleRow(erReplyTo); });
  AddSeparator();
  PreviewItem = NewToggleItem(this, [this] { dialog_->TogglePreview(); });
  // Captions the report submenu as well, so that menu's own items have to exist by now.
  LanguageChanged();
}

void TrpEmailOptionsMenu::LanguageChanged() {
  SetCaption(WithAccessKey(LoadMessageText(kMsgOptions)));
  ReportMenu->LanguageChanged();
  AttachmentsItem->SetCaption(LoadMessageText(kMsgAttach));
  BccItem->SetCaption(LoadMessageText(kMsgBcc));
  FromItem->SetCaption(LoadMessageText(kMsgFrom));
  ReplyToItem->SetCaption(LoadMessageText(kMsgReplyTo));
  PreviewItem->SetCaption(LoadMessageText(kMsgPreview));
}

void TrpEmailConnectionMenu::CreateItems() {
  LoginItem = NewMenuItem(this, [this] { dialog_->ShowLoginDialog(); });
  LanguageChanged();
}

void TrpEmailConnectionMenu::LanguageChanged() {
  SetCaption(WithAccessKey(LoadMessageText(kMsgConnection)));
  LoginItem->SetCaption(LoadMessageText(kMsgLogin));
}

TrpEmailMenu::TrpEmailMenu(TComponent* AOwner, TrpEmailDialog* Dialog) : TrpToolbar(AOwner), dialog_(Dialog) {
  SetName("Menu");
  SetMenuBar(true);
  SetDockMode(dmCannotFloatOrChangeDocks);
}

// No captions are set here, because each of the three menus captions itself at the end of its own
// CreateItems.
void TrpEmailMenu::CreateItems() {
  FileMenu = NewObject<TrpEmailFileMenu>(dialog_);
  Items()->Add(FileMenu);
  OptionsMenu = NewObject<TrpEmailOptionsMenu>(dialog_);
  Items()->Add(OptionsMenu);
  ConnectionMenu = NewObject<TrpEmailConnectionMenu>(dialog_);
  Items()->Add(ConnectionMenu);
}

void TrpEmailMenu::LanguageChanged() {
  FileMenu->LanguageChanged();
  OptionsMenu->LanguageChanged();
  ConnectionMenu->LanguageChanged();
}

TrpEmailToolbar::TrpEmailToolbar(TComponent* AOwner, TrpEmailDialog* Dialog) : TrpToolbar(AOwner), dialog_(Dialog) {
  SetDockMode(dmCannotFloatOrChangeDocks);
}

void TrpEmailToolbar::CreateItems() {
  SendButton = AddButton();
  SendButton->SetMinWidth(70);
  SendButton->SetDisplayMode(nbdmImageAndText);
  SendButton->SetImageIndex(GetToolImageList()->TryGetImageIndex("RPEMAIL"));
  SendButton->OnClick.Bind(dialog_, &TrpEmailDialog::ehSendClick);
  LanguageChanged();
}

// Alt+S sends.
void TrpEmailToolbar::LanguageChanged() { SendButton->SetCaption(WithAccessKey(LoadMessageText(kMsgSend))); }

// ---- the dialog ----

TrpEmailDialog::TrpEmailDialog(TComponent* AOwner)
    : TrpCustomEmailDialog(AOwner), formats_(std::make_unique<TStringList>()) {
  SetCaption("DuvudiDuzoder Email");
  // Esc closes the dialog from whichever control has the focus (the body memo wants every key).
  SetKeyPreview(true);
  // This and the other controls are owned by the dialog, which frees them. Only the two bars,
  // which can have another owner, are held in smart pointers.
  sbEmailStatus = new TStatusBar(this);
  sbEmailStatus->SetName("sbEmailStatus");
  sbEmailStatus->SetParent(this);
  dlgOpenAtt = new TOpenDialog(this);
  dlgOpenAtt->SetName("dlgOpenAtt");
  dlgOpenAtt->SetTitle("Insert Attachment");
  // Several files can be picked at once, which is why ChooseAttachments reads the list Files and
  // not a single name.
  dlgOpenAtt->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing});
  dlgSaveFile = new TSaveDialog(this);
  dlgSaveFile->SetName("dlgSaveFile");
  dlgSaveFile->SetTitle("File Name");
  dlgSaveFile->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
  BuildControls();
}

TrpEmailDialog::~TrpEmailDialog() {
  // The bars belong to the dialog's parent (none for a dialog of its own): they go with it.
  menu_.reset();
  toolbar_.reset();
}

void TrpEmailDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TrpCustomEmailDialog::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A bar reported here is already being destroyed by someone else, so the pointer is let go
  // without deleting; a reset would free it twice. When the dialog's own destructor frees a bar,
  // reset has cleared the pointer before the deletion starts, so the comparison fails and nothing
  // is released.
  if (AComponent == menu_.get()) menu_.release();
  if (AComponent == toolbar_.get()) toolbar_.release();
}

TEdit* TrpEmailDialog::NewRowEdit(const char* Name, Integer Top, bool Shown) {
  auto* edit = new TEdit(this);
  edit->SetName(Name);
  edit->SetParent(this);
  edit->SetBounds(kEmailRowLeft, Top, kEmailRowWidth, kEmailRowHeight);
  // Anchored on both sides, the edit grows with the dialog and keeps its distance from the right
  // edge.
  edit->SetAnchors({akLeft, akTop, akRight});
  edit->SetText("");
  edit->SetVisible(Shown);
  return edit;
}

TLabel* TrpEmailDialog::NewRowLabel(const char* Name, Integer MessageId, Integer Top, bool Shown) {
  auto* label = new TLabel(this);
  label->SetName(Name);
  label->SetParent(this);
  label->SetAutoSize(false);
  label->SetBounds(kEmailLabelLeft, Top, 40, 13);
  label->SetCaption(LoadMessageText(MessageId) + ":");
  label->SetVisible(Shown);
  return label;
}

void TrpEmailDialog::BuildControls() {
  // The size is set before any control is placed, because an anchored control keeps the distances
  // to the edges that it has when it is placed.
  SetClientWidth(950);
  SetClientHeight(650);
  dock_ = new TrpDock(this);
  dock_->SetParent(this);
  dock_->SetAlign(alTop);
  dock_->SetHeight(200);
  TComponent* barOwner = Parent();
  menu_.reset(new TrpEmailMenu(barOwner, this));
  menu_->Init(this);
  // Asks for the removal notice that Notification acts on. Without it, a menu freed by its owner
  // would leave menu_ pointing at freed memory for the destructor to delete again. The toolbar
  // needs the same.
  menu_->FreeNotification(this);
  menu_->SetCurrentDock(dock_);
  toolbar_.reset(new TrpEmailToolbar(barOwner, this));
  toolbar_->Init(this);
  toolbar_->FreeNotification(this);
  toolbar_->SetCurrentDock(dock_);
  toolbar_->LanguageChanged();

  // The tops are those of the form with the optional rows hidden, so a hidden row shares its place
  // with the row that it will push down. From and To both start at 55, and showing From moves To
  // to 80; Bcc and Subject both start at 105. The visibility given here has to agree with the
  // initial rowShown_, or the first toggle would shift the rows the wrong way.
  edtFrom_ = NewRowEdit("edtFrom", 55, false);
  edtTo_ = NewRowEdit("edtTo", 55, true);
  edtCc_ = NewRowEdit("edtCc", 80, true);
  edtBcc_ = NewRowEdit("edtBcc", 105, false);
  edtSubject_ = NewRowEdit("edtSubject", 105, true);
  edtAttachments_ = NewRowEdit("edtAttachments", 130, false);
  edtReplyTo_ = NewRowEdit("edtReplyTo", 130, false);
  edtFileName_ = NewRowEdit("edtFileName", 130, false);

  lblFrom_ = NewRowLabel("lblFrom", kMsgFrom, 58, false);
  lblTo_ = NewRowLabel("lblTo", kMsgTo, 58, true);
  lblCc_ = NewRowLabel("lblCc", kMsgCc, 83, true);
  lblBcc_ = NewRowLabel("lblBcc", kMsgBcc, 108, false);
  lblSubject_ = NewRowLabel("lblSubject", kMsgSubject, 108, true);
  lblReplyTo_ = NewRowLabel("lblReplyTo", kMsgReplyTo, 130, false);
  // A row's button stands where its label would: a push button that takes the keys (Tab reaches it
  // just before its edit) and has an access key (Alt+A, Alt+R), as the print dialog's "..." has.
  auto newRowButton = [this](const char* Name, Integer MessageId, TEdit* Edit,
                             void (TrpEmailDialog::*Handler)(TObject*)) {
    auto* button = new TButton(this);
    button->SetName(Name);
    button->SetParent(this);
    button->SetBounds(21, 130, 50, 19);
    button->SetCaption(WithAccessKey(LoadMessageText(MessageId)) + "...");
    button->SetVisible(false);
    button->SetTabOrder(Edit->TabOrder());
    button->OnClick.Bind(this, Handler);
    return button;
  };
  btnAttachments_ = newRowButton("btnAttachments", kMsgAttach, edtAttachments_, &TrpEmailDialog::ChooseAttachments);
  btnFileName_ = newRowButton("btnFileName", kMsgReport, edtFileName_, &TrpEmailDialog::ChooseFileName);

  memBody_ = new TMemo(this);
  memBody_->SetName("memBody");
  memBody_->SetParent(this);
  // The body ends at 145 + 460 = 605, 45 pixels above the bottom of the client area. ToggleRow
  // keeps that lower edge where it is.
  memBody_->SetBounds(25, 145, 900, 460);
  memBody_->SetAnchors({akLeft, akTop, akRight, akBottom});
  memBody_->SetScrollBars(ssVertical);
  memBody_->Lines()->Clear();
  // No label names the body: a reader hears it by this name (the library has no message for it).
  memBody_->SetAccessibleName("Message");

  // The format row is one panel holding its controls, so showing or moving the panel takes the
  // list and the check box with it.
  pnlFormat_ = new TPanel(this);
  pnlFormat_->SetName("pnlFormat");
  pnlFormat_->SetParent(this);
  pnlFormat_->SetBounds(kEmailRowLeft, 130, 350, 42);
  pnlFormat_->SetBevelOuter(bvLowered);
  pnlFormat_->SetCaption("");
  pnlFormat_->SetVisible(false);
  grpFormat_ = new TPanel(this);
  grpFormat_->SetParent(pnlFormat_);
  grpFormat_->SetBounds(10, 1, 215, 37);
  grpFormat_->SetCaption("");
  lblFormat_ = new TLabel(this);
  lblFormat_->SetParent(grpFormat_);
  lblFormat_->SetBounds(8, 14, 45, 13);
  lblFormat_->SetCaption(LoadMessageText(kMsgFileType) + ":");
  cboFormat_ = new TComboBox(this);
  cboFormat_->SetName("cboFormat");
  cboFormat_->SetParent(grpFormat_);
  cboFormat_->SetBounds(57, 11, 152, 21);
  cboFormat_->SetText("");
  // An access key in the label's caption then moves the focus to the list.
  lblFormat_->SetFocusControl(cboFormat_);
  chkDeleteFile_ = new TCheckBox(this);
  chkDeleteFile_->SetName("chkDeleteFile");
  chkDeleteFile_->SetParent(pnlFormat_);
  chkDeleteFile_->SetBounds(255, 14, 74, 16);
  chkDeleteFile_->SetCaption(LoadMessageText(kMsgDeleteFile));

  std::vector<TrpDeviceClassEntry> devices;
  GetDeviceClasses(devices);
  // The chosen format makes the file to attach, so the screen and the printer are not offered.
  for (const TrpDeviceClassEntry& device : devices)
    if (device.DeviceName != "Screen" && device.DeviceName != "Printer") formats_->Add(device.DeviceName);
  // The list takes the order of formats_, so an index found in formats_ can be used to select an
  // entry in the list.
  cboFormat_->Items()->Assign(formats_.get());
  // Runs last because it measures the body as it has been placed.
  KeepRowsInSight();
}

// Sets the smallest window size at which the shown rows and a strip of the body still fit. The
// body's top already includes the rows above it, so the limit follows the rows shown. With the
// first layout it is 145 + 48 + 45 = 238 pixels of client height; with the attachments row shown
// the body starts at 170 and the limit becomes 263.
void TrpEmailDialog::KeepRowsInSight() {
  const Integer belowBody = ClientHeight() - (memBody_->Top() + memBody_->Height());
  const Integer leastClientHeight = memBody_->Top() + kEmailLeastBodyHeight + belowBody;
  // Constraints apply to the whole window, so the frame, which is the difference between outer and
  // client size, is added to the client limit. The height is treated likewise.
  Constraints()->SetMinWidth(Width() - ClientWidth() + kEmailLeastClientWidth);
  Constraints()->SetMinHeight(Height() - ClientHeight() + leastClientHeight);
}

void TrpEmailDialog::LanguageChanged() {
  // Either bar may be gone already, let go in Notification when its owner freed it.
  if (menu_ != nullptr) menu_->LanguageChanged();
  if (toolbar_ != nullptr) toolbar_->LanguageChanged();
}

void TrpEmailDialog::SetEmailSettings(TrpEmailSettings* Settings) {
  // The base class takes the settings first. What follows reads EmailSettings(), the same object
  // that ReadSettingsBack and the login dialog write to.
  TrpCustomEmailDialog::SetEmailSettings(Settings);
  TrpEmailSettings* s = EmailSettings();
  // The lists are edited as one line of comma text, in which an entry containing a space or comma
  // stands in double quotes.
  edtTo_->SetText(s->Recipients()->CommaText());
  edtCc_->SetText(s->CarbonCopy()->CommaText());
  edtBcc_->SetText(s->BlindCarbonCopy()->CommaText());
  edtAttachments_->SetText(s->Attachments()->CommaText());
  edtSubject_->SetText(s->Subject());
  edtFrom_->SetText(s->FromAddress());
  edtReplyTo_->SetText(s->ReplyTo());
  memBody_->Lines()->SetText(s->Body()->Text());
  edtFileName_->SetText(s->FileName());
  chkDeleteFile_->SetChecked(s->DeleteFileAfterSend());
  // A format that is not registered gives -1, which leaves the list with no entry selected.
  cboFormat_->SetItemIndex(formats_->IndexOf(s->ReportFormat()));
  menu_->OptionsMenu->PreviewItem->SetChecked(s->PreviewInEmailClient());
  // A blind copy or an attachment the settings name (a template's) is shown, never sent unseen.
  if (!edtBcc_->Text().empty()) ShowRow(erBcc);
  if (!edtAttachments_->Text().empty()) ShowRow(erAttachments);
}

// Copies the controls into the settings. Host, user name, password and preview are left out
// because ShowLoginDialog and TogglePreview have stored them already.
void TrpEmailDialog::ReadSettingsBack() {
  TrpEmailSettings* s = EmailSettings();
  s->Recipients()->SetCommaText(edtTo_->Text());
  s->CarbonCopy()->SetCommaText(edtCc_->Text());
  // A row the user hid sends nothing: only what is in sight goes with the message.
  s->BlindCarbonCopy()->SetCommaText(rowShown_[erBcc] ? edtBcc_->Text() : std::string());
  s->Attachments()->SetCommaText(rowShown_[erAttachments] ? edtAttachments_->Text() : std::string());
  s->SetSubject(edtSubject_->Text());
  s->SetFromAddress(edtFrom_->Text());
  s->SetReplyTo(edtReplyTo_->Text());
  s->Body()->SetText(memBody_->Lines()->Text());
  // Read even while its row is hidden: the name filled in beforehand is still in the edit, and
  // ehSendClick refuses an empty one, so the user need not open the row just to send.
  s->SetFileName(edtFileName_->Text());
  s->SetReportFormat(cboFormat_->Text());
  s->SetDeleteFileAfterSend(chkDeleteFile_->Checked());
}

void TrpEmailDialog::ehSendClick(TObject*) {
  // The checks below look at the settings, so the controls have to be read first. After a refused
  // send the settings keep what was typed and the dialog stays open.
  ReadSettingsBack();
  const char* problem = nullptr;
  // Copies and blind copies do not count here; a message needs at least one entry in To.
  if (EmailSettings()->Recipients()->Count() == 0) problem = "At least one recipient required.";
  else if (EmailSettings()->FileName().empty()) problem = "Please choose a file name.";
  if (problem != nullptr) {
    MessageBoxA(Handle(), problem, "Email Error", MB_OK);
    return;
  }
  // Ends ShowModal with the one result on which TrpEmail::ShowEmailDialog goes on to send; any
  // other makes it return false.
  SetModalResult(mrOk);
}

// Gives the controls that appear and move together as one row. The first has to be the tallest
// part, the edit or the panel, because ToggleRow takes the row's height from it.
std::vector<TControl*> TrpEmailDialog::RowControls(TrpEmailRow Row) const {
  switch (Row) {
    case erFrom: return {edtFrom_, lblFrom_};
    case erBcc: return {edtBcc_, lblBcc_};
    case erAttachments: return {edtAttachments_, btnAttachments_};
    case erReplyTo: return {edtReplyTo_, lblReplyTo_};
    case erFileName: return {edtFileName_, btnFileName_};
    case erFormat: return {pnlFormat_};
  }
  return {};
}

// Lists what has to move when Row is shown or hidden, hidden rows included, so that each is in the
// right place when it is shown later. To, Cc and Subject have no row value of their own and are
// named by hand. For erBcc the result is Subject and the four later rows; for erFormat it is empty
// and only the body moves.
std::vector<TControl*> TrpEmailDialog::ControlsBelow(TrpEmailRow Row) const {
  std::vector<TControl*> below;
  if (Row == erFrom) below = {edtTo_, lblTo_, edtCc_, lblCc_};
  if (Row <= erBcc) below.insert(below.end(), {edtSubject_, lblSubject_});
  if (Row == erFrom) below.insert(below.end(), {edtBcc_, lblBcc_});
  // Rows after Row lie below it, so the order of TrpEmailRow has to match the order on the form.
  // Bcc is passed over because the erFrom case has added it already; listed twice, it would move
  // 50 pixels and not 25.
  for (int r = Row + 1; r <= erFormat; ++r)
    if (r != erBcc) {
      const std::vector<TControl*> row = RowControls(TrpEmailRow(r));
      below.insert(below.end(), row.begin(), row.end());
    }
  return below;
}

// Flips one row and lays out the form again in steps relative to the current positions. Each call
// therefore has to be undone by exactly one opposite call, which rowShown_ keeps track of.
void TrpEmailDialog::ToggleRow(TrpEmailRow Row) {
  rowShown_[Row] = !rowShown_[Row];
  const bool shown = rowShown_[Row];
  const std::vector<TControl*> row = RowControls(Row);
  for (TControl* control : row) control->SetVisible(shown);
  // An edit row moves the rest by 19 + 6 = 25 pixels and the format panel by 42 + 6 = 48,
  // downwards when shown and upwards when hidden.
  const Integer shift = (shown ? 1 : -1) * (row.front()->Height() + kEmailRowGap);
  for (TControl* control : ControlsBelow(Row)) control->SetTop(control->Top() + shift);
  // What the top gains the height loses, so the lower edge stays put: showing the attachments row
  // turns top 145 and height 460 into 170 and 435, both ending at 605.
  memBody_->SetBounds(memBody_->Left(), memBody_->Top() + shift, memBody_->Width(), memBody_->Height() - shift);
  // Has to come after the body has moved, as the least height is worked out from its top.
  KeepRowsInSight();
  TrpEmailOptionsMenu* options = menu_->OptionsMenu;
  // Indexed by Row, so the entries have to stand in the order of TrpEmailRow. A new row needs its
  // place here as well as in RowControls and within the loop of ControlsBelow.
  TrpTBTItem* items[] = {options->FromItem,
                         options->BccItem,
                         options->AttachmentsItem,
                         options->ReplyToItem,
                         options->ReportMenu->FileNameItem,
                         options->ReportMenu->FormatItem};
  // A click has checked the item itself, but a row opened through ShowRow had no click, so the
  // mark is set from the row's state in both cases.
  items[Row]->SetChecked(shown);
}

// Only ever opens a row, so loading settings a second time does not hide one that is already in
// sight.
void TrpEmailDialog::ShowRow(TrpEmailRow Row) {
  if (!rowShown_[Row]) ToggleRow(Row);
}

// Esc with no modifier closes the dialog as Cancel would; an open format list takes it first.
void TrpEmailDialog::KeyDown(Word& Key, TShiftState Shift) {
  // The base class goes first and may use up the key by changing it, in which case the test below
  // no longer sees Esc.
  TrpCustomEmailDialog::KeyDown(Key, Shift);
  if (Key != VK_ESCAPE || !Shift.Empty() || cboFormat_->DroppedDown()) return;
  // Zero marks the key as handled, so the focused control does not act on it too.
  Key = 0;
  Close();
}

// Empties the text and the login data, but leaves the format, the delete mark, the preview choice
// and the shown rows as they are. The text reaches the settings only on Send, while the login data
// is held nowhere else and is cleared there at once.
void TrpEmailDialog::NewMessage() {
  for (TEdit* edit : {edtFrom_, edtTo_, edtCc_, edtBcc_, edtSubject_, edtAttachments_, edtReplyTo_, edtFileName_})
    edit->SetText("");
  memBody_->Lines()->Clear();
  EmailSettings()->SetHostAddress("");
  EmailSettings()->SetUserName("");
  EmailSettings()->SetPassword("");
}

void TrpEmailDialog::ShowLoginDialog() {
  // Made without an owner, so the smart pointer alone frees it, on the cancelled path as well.
  const std::unique_ptr<TrpEmailLoginDialog> login(NewObject<TrpEmailLoginDialog>(nullptr));
  login->SetHostAddress(EmailSettings()->HostAddress());
  login->SetUserName(EmailSettings()->UserName());
  login->SetPassword(EmailSettings()->Password());
  // A cancelled login leaves the stored host, user name and password untouched.
  if (login->ShowModal() != mrOk) return;
  EmailSettings()->SetHostAddress(login->HostAddress());
  EmailSettings()->SetUserName(login->UserName());
  EmailSettings()->SetPassword(login->Password());
}

void TrpEmailDialog::TogglePreview() {
  // The setting decides the new state, not the item's mark, which the click has already flipped;
  // the mark is then set to match.
  const bool preview = !EmailSettings()->PreviewInEmailClient();
  EmailSettings()->SetPreviewInEmailClient(preview);
  menu_->OptionsMenu->PreviewItem->SetChecked(preview);
}

void TrpEmailDialog::ChooseAttachments(TObject*) {
  if (!dlgOpenAtt->Execute()) return;
  const std::string chosen = dlgOpenAtt->Files()->CommaText();
  const std::string before = edtAttachments_->Text();
  // New files are added to those already listed. Both parts are comma text, so one comma joins
  // them: Notes.txt and "Annual Report.pdf" become Notes.txt,"Annual Report.pdf".
  edtAttachments_->SetText(before.empty() ? chosen : before + "," + chosen);
}

void TrpEmailDialog::ChooseFileName(TObject*) {
  if (dlgSaveFile->Execute()) edtFileName_->SetText(dlgSaveFile->FileName());
}

// Registers the dialog under its base class, the key by which TrpEmail::ShowEmailDialog looks it
// up. Before this unit has started, or after it has ended, that lookup finds no class from here.
const Unit rpEmailDialogUnit = {
    "rpEmailDialog", [] { RegisterDialogClass(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass()); },
    [] { UnregisterDialogClass(TrpCustomEmailDialog::StaticClass()); }};

// The print dialog's controls, their places, their captions in the report's language and the
// layout that follows the captions' widths.
#include <algorithm>
#include <memory>

#include "platform/gdi/objects/geometry.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/standard_controls/bevel.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/standard_controls/radio_button.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/preview/dialogs/rp_dialog_controls.h"
#include "report/preview/dialogs/rp_meta_bitmap.h"
#include "report/preview/dialogs/rp_print_dialog.h"
#include "report/preview/dialogs/rp_up_down.h"

namespace {

// Message numbers of the captions.
constexpr Integer kMsgAll = 3, kMsgCancel = 5, kMsgCopies = 7, kMsgCurrentPage = 9, kMsgPageRangeHint = 11,
                  kMsgOK = 17, kMsgPageRange = 19, kMsgPages = 20, kMsgPrint = 22, kMsgPrinter = 25,
                  kMsgPrintToFile = 26, kMsgName = 1010, kMsgType = 1011, kMsgWhere = 1012, kMsgProperties = 1013,
                  kMsgNumberOfCopies = 1014, kMsgCollate = 1015, kMsgPrintWhat = 1016, kMsgAllPagesInRange = 1017,
                  kMsgOddPages = 1018, kMsgEvenPages = 1019, kMsgPrintInBackground = 1073;

// The size of one collation picture in pixels. DrawCollationPictures makes it the cell size of the
// image list, and imgCollate, at 103 by 53, has room for one cell.
constexpr Integer kCollationWidth = 102, kCollationHeight = 53;
// The mask colour of the collation pictures and printer icons, which they never paint with.
constexpr TColor kCollationMask = 128;
// The properties button's own width, and the least width of the collate label that stretches the
// copies frame.
constexpr Integer kPropertiesWidth = 75, kCollateLabelWidth = 60;
// The right edge the print-what label is aligned to.
constexpr Integer kPrintWhatRight = 285;
// Space below the page-range description, in thousandths of a millimetre.
constexpr Integer kPageRangeMargin = 2381;

// Caption with an access key on the first Letter (in either case) when it has none yet; a caption
// without that letter (another language's) stays as it is.
std::string WithAccessKey(const std::string& Caption, char Letter) {
  // A caption that brings its own key keeps it. LanguageChanged can therefore pass the file
  // button's caption through here again and again: "..." becomes "&..." once and then comes back
  // unchanged.
  if (!GetHotkey(Caption).empty()) return Caption;
  const auto same = [Letter](char c) { return UpCase(c) == UpCase(Letter); };
  const auto at = std::find_if(Caption.begin(), Caption.end(), same);
  if (at == Caption.end()) return Caption;
  std::string marked = Caption;
  // The mark goes in front of the first match, so "Print to file" with F becomes "Print to &file"
  // and "Type:" with y becomes "T&ype:".
  marked.insert(std::size_t(at - Caption.begin()), 1, '&');
  return marked;
}

// Owner frees the control, while Parent is the window it shows on. The dialog's fields are
// therefore plain pointers, and its destructor deletes none of them.
template <class T>
T* NewControl(TComponent* Owner, const char* Name, TWinControl* Parent, TRect Bounds) {
  auto* control = new T(Owner);
  PlaceControl(control, Name, Parent, Bounds);
  return control;
}

TLabel* NewLabel(TComponent* Owner, const char* Name, TWinControl* Parent, Integer Left, Integer Top,
                 const std::string& Caption) {
  // The 40 by 13 box is only a starting size: with auto-sizing on, the label follows its caption,
  // also when LanguageChanged replaces the text. A label that needs a fixed box has to turn
  // auto-sizing off before its bounds are set, as lblPageRangeDescription does.
  auto* label = NewControl<TLabel>(Owner, Name, Parent, Bounds(Left, Top, 40, 13));
  label->SetCaption(Caption);
  label->SetAutoSize(true);
  return label;
}

TPanel* NewTopPanel(TComponent* Owner, const char* Name, TWinControl* Parent, Integer Height) {
  auto* panel = NewControl<TPanel>(Owner, Name, Parent, Bounds(0, 0, 482, Height));
  // Top alignment stretches the panel across its parent and stacks it with the other top-aligned
  // panels by their Top values, so a panel that grows pushes down those below it.
  panel->SetAlign(alTop);
  panel->SetBevelOuter(bvNone);
  panel->SetCaption("");
  return panel;
}

// A 16-pixel printer on the mask colour: a grey body, a white sheet coming out of it, and for a
// printer of the network a cable under it.
void DrawPrinterIcon(TBitmap* Bitmap, bool Network) {
  constexpr TColor kGrey = 0x808080, kSilver = 0xC0C0C0, kBlack = 0;
  Bitmap->SetSize(16, 16);
  TCanvas* canvas = Bitmap->Canvas();
  const auto fill = [canvas](TRect Rect, TColor Color) {
    canvas->Brush()->SetColor(Color);
    canvas->FillRect(Rect);
  };
  // The fills go from back to front, each over the one before. A rectangle's right and bottom
  // edges are not painted, so the sheet covers columns 4 to 11 and rows 1 to 5, and the silver
  // body leaves a grey frame one pixel wide. This first fill covers the whole bitmap, so nothing
  // of an earlier icon remains.
  fill(TRect{0, 0, 16, 16}, kCollationMask);
  fill(TRect{4, 1, 12, 6}, clWindow);     // the sheet
  fill(TRect{1, 6, 15, 12}, kGrey);       // the body's frame
  fill(TRect{2, 7, 14, 11}, kSilver);     // the body
  fill(TRect{3, 8, 5, 9}, kBlack);        // the light
  if (Network) fill(TRect{7, 12, 9, 16}, kBlack);
}

// Moves a control down (or up) by Delta.
void MoveBy(TControl* Control, Integer Delta) { Control->SetTop(Control->Top() + Delta); }
// The top or left edge stays where it is and the far edge moves; a negative Delta shrinks the
// control.
void GrowBy(TControl* Control, Integer Delta) { Control->SetHeight(Control->Height() + Delta); }
void WidenBy(TControl* Control, Integer Delta) { Control->SetWidth(Control->Width() + Delta); }

}  // namespace

// The order of the steps matters. Panels come before the frames placed on them, edtCopies before
// the up-down that aligns itself to it, and the up-down before BindHandlers. LanguageChanged comes
// last because it sets captions on controls from all the builders and then lays the form out by
// the widths of the texts. Though virtual, it runs this class's version when called from here.
TrpPrintDialog::TrpPrintDialog(TComponent* AOwner) : TrpCustomPrintDialog(AOwner) {
  SetUpDialogForm(this, 482, 388, false);
  SetCaption("Print");
  SetBorderIcons({biSystemMenu});
  // The three heights add up to the client height set above: 253 + 95 + 40 = 388. The Top values
  // 253 and 348 give the stacking order, with the file panel between the other two.
  pnlPrint = NewTopPanel(this, "pnlPrint", this, 253);
  pnlPrintToFile = NewTopPanel(this, "pnlPrintToFile", this, 95);
  pnlPrintToFile->SetTop(253);
  pnlPrintToFile->SetVisible(false);
  pnlBottom = NewTopPanel(this, "pnlBottom", this, 40);
  pnlBottom->SetTop(348);
  BuildPrinterFrame();
  BuildPageRangeFrame();
  BuildCopiesFrame();
  BuildPrintToFilePanel();
  BuildButtons();
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->SetDefaultExt("txt");
  SaveDialog1->SetFilter("Text files|*.TXT|All files|*.*");
  SaveDialog1->SetOptions({ofHideReadOnly, ofPathMustExist, ofShareAware});
  DrawCollationPictures();
  copiesUpDown_ = TrpUpDown::CreateForEdit(edtCopies);
  // These four labels lie across the top line of their frames (lblPrinter starts at 2, its frame
  // at 8). An opaque background interrupts the line behind the text; a transparent one would let
  // it run through the letters.
  for (TLabel* label : {lblPrinter, lblPageRange, lblPrintToFile, lblCopies}) label->SetTransparent(false);
  BindHandlers();
  LanguageChanged();
}

// The form's base class frees rdbPages only after this class's members are gone. Handing back the
// saved window procedure first keeps the button's last messages from reaching a handler of a
// half-destroyed dialog.
TrpPrintDialog::~TrpPrintDialog() { rdbPages->WindowProc = pagesRadioProc_; }

void TrpPrintDialog::BuildPrinterFrame() {
  bvlPrinter = NewControl<TBevel>(this, "bvlPrinter", pnlPrint, Bounds(8, 8, 466, 97));
  bvlPrinter->SetShape(bsFrame);
  lblPrinter = NewLabel(this, "lblPrinter", pnlPrint, 16, 2, "Printer");
  lblPrinterName = NewLabel(this, "lblPrinterName", pnlPrint, 20, 29, "&Name:");
  cbxPrinters = NewControl<TComboBox>(this, "cbxPrinters", pnlPrint, Bounds(84, 25, 300, 22));
  // The items are painted by cbxPrintersDrawItem; the fixed height of 16 matches the 16-pixel
  // printer icons.
  cbxPrinters->SetStyle(csOwnerDrawFixed);
  cbxPrinters->SetItemHeight(16);
  btnPrinterProperties = NewDialogButton(this, "btnPrinterProperties", pnlPrint, Bounds(392, 24, kPropertiesWidth, 25),
                                         "&Properties", mrNone);
  // It starts at the same left edge as the printer list, 84, and is hidden at first, so only one
  // of the two should be visible at a time.
  lblNoPrintersInstalled = NewLabel(this, "lblNoPrintersInstalled", pnlPrint, 84, 29, "");
  lblNoPrintersInstalled->SetVisible(false);
  lblPrinterType = NewLabel(this, "lblPrinterType", pnlPrint, 20, 56, "Type:");
  lblPrinterTypeDesc = NewLabel(this, "lblPrinterTypeDesc", pnlPrint, 84, 56, "");
  lblPrinterWhere = NewLabel(this, "lblPrinterWhere", pnlPrint, 20, 78, "Where:");
  lblPrinterWhereDesc = NewLabel(this, "lblPrinterWhereDesc", pnlPrint, 84, 78, "");
  lblPrinterName->SetFocusControl(cbxPrinters);
  imlPrinterTypes = new TImageList(this);
  imlPrinterTypes->SetName("imlPrinterTypes");
  auto icon = std::make_unique<TBitmap>();
  // The order fixes the image indexes: 0 is the plain printer, 1 the network printer. Code that
  // picks an icon depends on it.
  for (const bool network : {false, true}) {
    DrawPrinterIcon(icon.get(), network);
    imlPrinterTypes->AddMasked(icon.get(), kCollationMask);
  }
}

void TrpPrintDialog::BuildPageRangeFrame() {
  bvlPageRange = NewControl<TBevel>(this, "bvlPageRange", pnlPrint, Bounds(8, 113, 250, 105));
  bvlPageRange->SetShape(bsFrame);
  lblPageRange = NewLabel(this, "lblPageRange", pnlPrint, 16, 107, "Page range");
  // The three radio buttons exclude one another because they share the parent pnlPrint. Another
  // radio button placed directly on that panel would join the same group.
  rdbAll = NewControl<TRadioButton>(this, "rdbAll", pnlPrint, Bounds(20, 126, 120, 17));
  rdbAll->SetCaption("&All");
  rdbAll->SetChecked(true);
  rdbCurrentPage = NewControl<TRadioButton>(this, "rdbCurrentPage", pnlPrint, Bounds(20, 147, 120, 17));
  rdbCurrentPage->SetCaption("Curre&nt page");
  rdbPages = NewControl<TRadioButton>(this, "rdbPages", pnlPrint, Bounds(20, 168, 60, 17));
  rdbPages->SetCaption("Pa&ges:");
  edtPageRange = NewControl<TEdit>(this, "edtPageRange", pnlPrint, Bounds(84, 166, 166, 21));
  edtPageRange->SetText("");
  lblPageRangeDescription = NewLabel(this, "lblPageRangeDescription", pnlPrint, 24, 190, "");
  // Auto-sizing goes off before the bounds are set, so that the text wraps within 217 pixels
  // instead of stretching on one line. LayoutPageRange later replaces the height of 26 by what the
  // wrapped text needs.
  lblPageRangeDescription->SetAutoSize(false);
  lblPageRangeDescription->SetWordWrap(true);
  lblPageRangeDescription->SetBounds(24, 190, 217, 26);
  // This row lies below the frame, whose bottom is at 113 + 105 = 218. LayoutPageRange has to move
  // it whenever the frame's height changes.
  lblPrintWhat = NewLabel(this, "lblPrintWhat", pnlPrint, 250, 228, "P&rint:");
  cbxPrintWhat = NewControl<TComboBox>(this, "cbxPrintWhat", pnlPrint, Bounds(290, 224, 184, 21));
  cbxPrintWhat->SetStyle(csDropDownList);
  lblPrintWhat->SetFocusControl(cbxPrintWhat);
  cbxBackgroundPrinting = NewControl<TCheckBox>(this, "cbxBackgroundPrinting", pnlPrint, Bounds(8, 226, 200, 17));
  cbxBackgroundPrinting->SetCaption("Background Printing");
}

void TrpPrintDialog::BuildCopiesFrame() {
  bvlCopies = NewControl<TBevel>(this, "bvlCopies", pnlPrint, Bounds(266, 113, 208, 105));
  bvlCopies->SetShape(bsFrame);
  lblCopies = NewLabel(this, "lblCopies", pnlPrint, 274, 107, "Copies");
  lblNumberOfCopies = NewLabel(this, "lblNumberOfCopies", pnlPrint, 278, 130, "Number of &copies");
  edtCopies = NewControl<TEdit>(this, "edtCopies", pnlPrint, Bounds(400, 126, 60, 21));
  // Three characters limit the typed number to 999. The limit does not keep out an empty text or
  // 0.
  edtCopies->SetMaxLength(3);
  edtCopies->SetText("1");
  imgCollate = NewControl<TImage>(this, "imgCollate", pnlPrint, Bounds(278, 155, 103, 53));
  imgCollate->SetTransparent(true);
  // The box has no caption of its own; lblCollate beside it serves as one. A click on that label
  // does not reach the box by itself, which is why the label has its own handler.
  cbxCollate = NewControl<TCheckBox>(this, "cbxCollate", pnlPrint, Bounds(390, 172, 17, 17));
  cbxCollate->SetCaption("");
  lblCollate = NewLabel(this, "lblCollate", pnlPrint, 408, 174, "Colla&te");
  lblNumberOfCopies->SetFocusControl(edtCopies);
  lblCollate->SetFocusControl(cbxCollate);
}

void TrpPrintDialog::BuildPrintToFilePanel() {
  bvlPrintToFile = NewControl<TBevel>(this, "bvlPrintToFile", pnlPrintToFile, Bounds(8, 8, 466, 82));
  bvlPrintToFile->SetShape(bsFrame);
  // The check box and its label sit on the frame's top line (y = 8) and together act as the
  // frame's heading. As with the collate box, the label is a separate control with its own click
  // handler.
  cbxPrintToFile = NewControl<TCheckBox>(this, "cbxPrintToFile", pnlPrintToFile, Bounds(14, 1, 17, 17));
  cbxPrintToFile->SetCaption("");
  lblPrintToFile = NewLabel(this, "lblPrintToFile", pnlPrintToFile, 32, 2, "Print to fi&le");
  lblPrintToFileType = NewLabel(this, "lblPrintToFileType", pnlPrintToFile, 20, 30, "Type:");
  cbxPrintToFileTypes = NewControl<TComboBox>(this, "cbxPrintToFileTypes", pnlPrintToFile, Bounds(84, 26, 300, 21));
  cbxPrintToFileTypes->SetStyle(csDropDownList);
  lblPrintToFileWhere = NewLabel(this, "lblPrintToFileWhere", pnlPrintToFile, 20, 58, "Where:");
  edtPrintToFileName = NewControl<TEdit>(this, "edtPrintToFileName", pnlPrintToFile, Bounds(84, 54, 300, 21));
  edtPrintToFileName->SetText("");
  lblPrintToFile->SetFocusControl(cbxPrintToFile);
  lblPrintToFileType->SetFocusControl(cbxPrintToFileTypes);
  lblPrintToFileWhere->SetFocusControl(edtPrintToFileName);
  spbPrintToFile = NewDialogButton(this, "spbPrintToFile", pnlPrintToFile, Bounds(392, 53, 23, 23), "...", mrNone);
}

void TrpPrintDialog::BuildButtons() {
  // With mrNone a click does not close the form by itself, so btnOKClick can refuse and leave the
  // dialog open. Cancel carries mrCancel and closes at once.
  btnOK = NewDialogButton(this, "btnOK", pnlBottom, Bounds(318, 8, 75, 25), "OK", mrNone);
  btnOK->SetDefault(true);
  btnCancel = NewDialogButton(this, "btnCancel", pnlBottom, Bounds(399, 8, 75, 25), "Cancel", mrCancel);
  btnCancel->SetCancel(true);
}

// Runs after the controls have been built, so the texts and checks set by the builders do not call
// the handlers. It must run only once: a second run would save the dialog's own rdbPagesWndProc as
// the button's original procedure.
void TrpPrintDialog::BindHandlers() {
  btnOK->OnClick.Bind(this, &TrpPrintDialog::btnOKClick);
  btnPrinterProperties->OnClick.Bind(this, &TrpPrintDialog::btnPrinterPropertiesClick);
  cbxPrinters->OnChange.Bind(this, &TrpPrintDialog::cbxPrintersChange);
  cbxPrinters->OnDrawItem.Bind(this, &TrpPrintDialog::cbxPrintersDrawItem);
  rdbAll->OnClick.Bind(this, &TrpPrintDialog::rdbAllClick);
  rdbCurrentPage->OnClick.Bind(this, &TrpPrintDialog::rdbCurrentPageClick);
  // The original has to be saved before the next line replaces it; the destructor puts it back.
  pagesRadioProc_ = rdbPages->WindowProc;
  rdbPages->WindowProc.Bind(this, &TrpPrintDialog::rdbPagesWndProc);
  edtPageRange->OnClick.Bind(this, &TrpPrintDialog::edtPagesClick);
  edtPageRange->OnKeyPress.Bind(this, &TrpPrintDialog::edtPageRangeKeyPress);
  edtCopies->OnExit.Bind(this, &TrpPrintDialog::edtCopiesExit);
  copiesUpDown_->OnClick.Bind(this, &TrpPrintDialog::CopiesUpDownClick);
  cbxCollate->OnClick.Bind(this, &TrpPrintDialog::cbxCollateClick);
  lblCollate->OnClick.Bind(this, &TrpPrintDialog::lblCollateClick);
  cbxPrintWhat->OnChange.Bind(this, &TrpPrintDialog::cbxPrintWhatChange);
  cbxPrintToFile->OnClick.Bind(this, &TrpPrintDialog::cbxPrintToFileClick);
  lblPrintToFile->OnClick.Bind(this, &TrpPrintDialog::lblPrintToFileClick);
  spbPrintToFile->OnClick.Bind(this, &TrpPrintDialog::btnPrintToFileClick);
  edtPrintToFileName->OnChange.Bind(this, &TrpPrintDialog::edtPrintToFileNameChange);
  cbxPrintToFileTypes->OnChange.Bind(this, &TrpPrintDialog::cbxPrintToFileTypesChange);
  cbxBackgroundPrinting->OnClick.Bind(this, &TrpPrintDialog::cbxBackgroundPrintingClick);
}

void TrpPrintDialog::DrawCollationPictures() {
  collationImages_ = new TImageList(this);
  // The cell size is set before any picture is added, since changing it on a filled image list
  // empties the list.
  collationImages_->SetWidth(kCollationWidth);
  collationImages_->SetHeight(kCollationHeight);
  auto picture = std::make_unique<TBitmap>();
  // The collated picture becomes image 0 and the uncollated one image 1; whoever shows them
  // depends on this order.
  TrpMetaBitmap::DrawPicture<TrpCollationBitmap>(picture.get());
  collationImages_->AddMasked(picture.get(), kCollationMask);
  TrpMetaBitmap::DrawPicture<TrpNonCollationBitmap>(picture.get());
  collationImages_->AddMasked(picture.get(), kCollationMask);
}

// Replaces the starting captions given by the builders, so a text changed only there does not show
// if it is set again here. The two layout steps at the end measure the new captions and must stay
// after them.
void TrpPrintDialog::LanguageChanged() {
  const auto withColon = [](Integer N) { return LoadMessageText(N) + ":"; };
  SetCaption(LoadMessageText(kMsgPrint));
  lblPrinter->SetCaption(LoadMessageText(kMsgPrinter));
  lblPrinterName->SetCaption(withColon(kMsgName));
  lblPrinterType->SetCaption(withColon(kMsgType));
  lblPrinterWhere->SetCaption(withColon(kMsgWhere));
  btnPrinterProperties->SetCaption(LoadMessageText(kMsgProperties));
  lblCollate->SetCaption(LoadMessageText(kMsgCollate));
  lblPageRange->SetCaption(LoadMessageText(kMsgPageRange));
  rdbAll->SetCaption(LoadMessageText(kMsgAll));
  rdbCurrentPage->SetCaption(LoadMessageText(kMsgCurrentPage));
  rdbPages->SetCaption(LoadMessageText(kMsgPages));
  lblPageRangeDescription->SetCaption(LoadMessageText(kMsgPageRangeHint));
  lblCopies->SetCaption(LoadMessageText(kMsgCopies));
  lblNumberOfCopies->SetCaption(withColon(kMsgNumberOfCopies));
  lblPrintWhat->SetCaption(LoadMessageText(kMsgPrintWhat));
  // The list is rebuilt because its texts are translated. Each item's object slot holds a
  // page-setting value cast to a pointer, not an object: cast it back, and never dereference or
  // free it. Clearing drops the selection, so index 0, all pages in the range, is selected
  // afterwards.
  cbxPrintWhat->Items()->Clear();
  cbxPrintWhat->Items()->AddObject(LoadMessageText(kMsgAllPagesInRange), reinterpret_cast<TObject*>(prAll));
  cbxPrintWhat->Items()->AddObject(LoadMessageText(kMsgOddPages), reinterpret_cast<TObject*>(prOddPages));
  cbxPrintWhat->Items()->AddObject(LoadMessageText(kMsgEvenPages), reinterpret_cast<TObject*>(prEvenPages));
  cbxPrintWhat->SetItemIndex(0);
  // The file's fields are reached by their labels' keys too: F, y and W, which no other caption of
  // the dialog takes, and "." for the button that chooses the file.
  lblPrintToFile->SetCaption(WithAccessKey(LoadMessageText(kMsgPrintToFile), 'F'));
  lblPrintToFileType->SetCaption(WithAccessKey(withColon(kMsgType), 'y'));
  lblPrintToFileWhere->SetCaption(WithAccessKey(withColon(kMsgWhere), 'W'));
  spbPrintToFile->SetCaption(WithAccessKey(spbPrintToFile->Caption(), '.'));
  btnOK->SetCaption(LoadMessageText(kMsgOK));
  btnCancel->SetCaption(LoadMessageText(kMsgCancel));
  cbxBackgroundPrinting->SetCaption(LoadMessageText(kMsgPrintInBackground));
  WidenForCaptions();
  LayoutPageRange();
}

// Widens the printer frame, its panel and the form together, so that the frame keeps its distance
// from the form's right edge.
void TrpPrintDialog::GrowForm(Integer Delta) {
  WidenBy(bvlPrinter, Delta);
  WidenBy(pnlPrint, Delta);
  SetClientWidth(ClientWidth() + Delta);
}

// Makes room for long captions in two steps. The properties button goes first, because it may move
// the printer frame's right edge, which the collate step then reads as its limit.
void TrpPrintDialog::WidenForCaptions() {
  const Integer propertiesText = MeasureTextWidth(Font(), btnPrinterProperties->Caption());
  if (propertiesText > kPropertiesWidth) {
    // The button gets 15 pixels beyond its text, and the form grows by as much as the button did:
    // text + 15 - 75 = text - 60. A 90-pixel text gives a 105-pixel button and a form 30 pixels
    // wider, so the button's gap to the frame's edge stays the same.
    btnPrinterProperties->SetWidth(propertiesText + 15);
    GrowForm(propertiesText - 60);
  }
  const Integer collateText = MeasureTextWidth(Font(), lblCollate->Caption());
  if (collateText < kCollateLabelWidth) return;
  const Integer collateRight = lblCollate->Left() + collateText;
  // With the label at 408 and the printer frame ending at 474, an 80-pixel text ends at 488: the
  // copies frame becomes 488 - 266 = 222 wide and the overhang is 14.
  bvlCopies->SetWidth(collateRight - bvlCopies->Left());
  const Integer printerRight = bvlPrinter->Left() + bvlPrinter->Width();
  const Integer overhang = collateRight - printerRight;
  if (overhang <= 0) {
    // The text ends within the printer frame, so the copies frame is drawn out to the same right
    // edge and the two stay flush.
    bvlCopies->SetWidth(printerRight - bvlCopies->Left());
    return;
  }
  // The button moves by the overhang and the printer frame grows by it, so the button keeps its
  // place at the frame's right end, and that end now meets the copies frame's.
  btnPrinterProperties->SetLeft(btnPrinterProperties->Left() + overhang);
  GrowForm(overhang);
}

// Fits the height of the frames to the wrapped page-range description and shifts everything below
// by the same amount.
void TrpPrintDialog::LayoutPageRange() {
  TLabel* hint = lblPageRangeDescription;
  const Integer lines = CountWrappedLines(Font(), hint->Caption(), hint->Width());
  hint->SetHeight(MeasureLineHeight(Font()) * lines);
  lblPrintWhat->SetWidth(MeasureTextWidth(Font(), lblPrintWhat->Caption()));
  // The width is set first because the left edge is derived from it. The text then ends at 285,
  // five pixels before the list at 290, however long the translation is.
  lblPrintWhat->SetLeft(kPrintWhatRight - lblPrintWhat->Width());
  const Integer margin = static_cast<Integer>(FromMMThousandths(kPageRangeMargin, utScreenPixels, 1, nullptr));
  // The difference between the bottom the frame needs and the one it has. With a description 26
  // high and a margin of 9, it is 190 + 26 + 9 - 218 = 7; a 13-pixel description gives -6, and
  // everything moves up. Since the current bottom is what is measured, a second call with the same
  // text gives 0.
  const Integer delta = hint->Top() + hint->Height() + margin - (bvlPageRange->Top() + bvlPageRange->Height());
  // The two frames stand side by side and grow alike to keep their bottoms level. The casts give
  // the braced list a single element type.
  for (TControl* frame : {static_cast<TControl*>(bvlPageRange), static_cast<TControl*>(bvlCopies)}) GrowBy(frame, delta);
  for (TControl* row : {static_cast<TControl*>(lblPrintWhat), static_cast<TControl*>(cbxPrintWhat),
                        static_cast<TControl*>(cbxBackgroundPrinting)})
    MoveBy(row, delta);
  // The panels below follow through their top alignment; the form needs the same change in height
  // so that the button row is neither cut off nor left with a gap.
  GrowBy(pnlPrint, delta);
  SetClientHeight(ClientHeight() + delta);
}

/*
 * Holds one report's print settings and converts page lengths between the caller's units and a
 * page kept in thousandths of a millimetre. A geometry setter tries its change on workPageDef_,
 * lets the validation event refuse it, then alters pageDef_ and fires the change event. Paper
 * names, ids and sizes are found by position in the parallel lists of the printer entry in
 * printerInfo_. While a stream is read, paper lengths and the paper id are only noted: Loaded must
 * run afterwards to settle the lengths, and GetPaperName settles the id.
 */
#include "report/core/pages/rp_printer_setup.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/core/strings/ansi_strings.h"
#include "platform/classes/components/component.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/format_settings.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/hooks/rp_printer_directory.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"

// The lengths are registered with Stored(false) so that a stream holding them can be read, while
// writing leaves them to the unit-free integers of DefineProperties. The defaults must match the
// member initialisers: a value equal to its default is left out of the stream and comes back from
// the initialiser.
PR_PUBLISH(TrpPrinterSetup) {
  p.Property("BinName", &TrpPrinterSetup::BinName, &TrpPrinterSetup::SetBinName);
  p.Property("Collation", &TrpPrinterSetup::Collation, &TrpPrinterSetup::SetCollation).Default(true);
  p.Property("Copies", &TrpPrinterSetup::Copies, &TrpPrinterSetup::SetCopies).Default(1);
  p.Property("DocumentName", &TrpPrinterSetup::DocumentName, &TrpPrinterSetup::SetDocumentName);
  p.Property("Duplex", &TrpPrinterSetup::Duplex, &TrpPrinterSetup::SetDuplex).Default(dpNone);
  p.Property("MarginBottom", &TrpPrinterSetup::MarginBottom, &TrpPrinterSetup::SetMarginBottom).Stored(false);
  p.Property("MarginLeft", &TrpPrinterSetup::MarginLeft, &TrpPrinterSetup::SetMarginLeft).Stored(false);
  p.Property("MarginRight", &TrpPrinterSetup::MarginRight, &TrpPrinterSetup::SetMarginRight).Stored(false);
  p.Property("MarginTop", &TrpPrinterSetup::MarginTop, &TrpPrinterSetup::SetMarginTop).Stored(false);
  p.Property("Orientation", &TrpPrinterSetup::Orientation, &TrpPrinterSetup::SetOrientation).Default(poPortrait);
  p.Property("PaperHeight", &TrpPrinterSetup::PaperHeight, &TrpPrinterSetup::SetPaperHeight).Stored(false);
  p.Property("PaperName", &TrpPrinterSetup::PaperName, &TrpPrinterSetup::SetPaperName);
  p.Property("PaperWidth", &TrpPrinterSetup::PaperWidth, &TrpPrinterSetup::SetPaperWidth).Stored(false);
  p.Property("PrinterName", &TrpPrinterSetup::PrinterName, &TrpPrinterSetup::SetPrinterName);
}

namespace {

// The axis argument of the unit conversions: widths and left or right margins pass 0, heights and
// top or bottom margins pass 1.
constexpr Integer kSetupHorizontal = 0;
constexpr Integer kSetupVertical = 1;
constexpr Word kSetupCustomPaperId = 256;
constexpr const char* kSetupCustomPaper = "Custom";
constexpr const char* kSetupDefaultName = "Default";
constexpr const char* kSetupCurrentName = "Current";

TrpPaperLists SetupPaperLists(TrpPrinterInfo* Entry) { return GetPrinterDirectory()->GetPaperLists(Entry); }

// The printer's lists hold numbers as text. Text that does not start with a number gives 0, which
// NamedPaperSize treats as no size.
Integer SetupListNumber(const TStrings* List, Integer Index) {
  return static_cast<Integer>(std::strtol(List->Strings(Index).c_str(), nullptr, 10));
}

// The common paper names templates and people use, and the stem of each paper's standard
// (PWG) name, which print spoolers list: "iso_a4_210x297mm" for "A4".
// Each with its standard portrait size in thousandths of a millimetre.
struct TrpCommonPaper {
  const char* name;
  const char* stem;
  Integer width;
  Integer height;
};
constexpr TrpCommonPaper kCommonPapers[] = {
    {"A3", "iso_a3", 297000, 420000},        {"A4", "iso_a4", 210000, 297000},
    {"A5", "iso_a5", 148000, 210000},        {"B5", "iso_b5", 176000, 250000},
    {"Letter", "na_letter", 215900, 279400}, {"Legal", "na_legal", 215900, 355600},
    {"Executive", "na_executive", 184150, 266700}};

// The character after the stem must be an underscore, so "iso_a4" accepts "iso_a4_210x297mm" but
// "na_letter" rejects a name starting "na_letter-plus".
bool HasStem(const std::string& Listed, const std::string& Stem) {
  return Listed == Stem || (Listed.size() > Stem.size() && Listed.starts_with(Stem) && Listed[Stem.size()] == '_');
}

}  // namespace

// Fills pageDef_ directly instead of through the setters, so no unit conversion, validation or
// event takes place. printerName_ is still "Default" here, so the entry fetched last is the one
// the directory gives for that name.
TrpPrinterSetup::TrpPrinterSetup(TComponent* AOwner)
    : owner_(AOwner), workPageDef_(std::make_unique<TrpPageDef>()), pageDef_(std::make_unique<TrpPageDef>()) {
  const bool letter = FormatSettings.DecimalSeparator == '.';
  pageDef_->SetmmWidth(letter ? 215900 : 210000);
  pageDef_->SetmmHeight(letter ? 279401 : 297000);
  pageDef_->SetmmMarginLeft(6350);
  pageDef_->SetmmMarginRight(6350);
  pageDef_->SetmmMarginTop(6350);
  pageDef_->SetmmMarginBottom(6350);
  printerInfo_ = GetPrinterDirectory()->GetPrinterInfo(printerName_);
}

TrpPrinterSetup::~TrpPrinterSetup() = default;

// Copies the fields directly, without validation or change events. A null source, or one of
// another class, goes to the base class.
void TrpPrinterSetup::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TrpPrinterSetup*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (other == this) return;
  // Takes both locks together without deadlock, even when another thread assigns in the opposite
  // direction at the same time.
  std::scoped_lock guard(lock_, other->lock_);
  collation_ = other->collation_;
  copies_ = other->copies_;
  delegateCopies_ = other->delegateCopies_;
  documentName_ = other->documentName_;
  printerName_ = other->printerName_;
  duplex_ = other->duplex_;
  orientation_ = other->orientation_;
  pageDef_->Assign(other->pageDef_.get());
  paperName_ = other->paperName_;
  binName_ = other->binName_;
  units_ = other->units_;
  printerInfo_ = GetPrinterDirectory()->GetPrinterInfo(printerName_);
  // A waiting id belonged to the old paper; left in place, the next GetPaperName would replace the
  // name just copied.
  storedPaperId_ = 0;
}

void TrpPrinterSetup::AssignSetup(TrpPrinterSetup* Source) {
  Assign(Source);
  if (Source == nullptr || Source == this) return;
  std::scoped_lock guard(lock_, Source->lock_);
  // Must follow Assign, which has just cleared the id.
  storedPaperId_ = Source->storedPaperId_;
}

bool TrpPrinterSetup::IsEqual(const TrpPrinterSetup* Other) const {
  if (Other == nullptr) return false;
  if (Other == this) return true;
  std::scoped_lock guard(lock_, Other->lock_);
  // Compares resolved names, so a setup on "Default" equals one that names the default printer
  // outright. The nested call locks again, which the recursive mutex allows.
  return GetResolvedPrinterName() == Other->GetResolvedPrinterName() && binName_ == Other->binName_ &&
         collation_ == Other->collation_ && copies_ == Other->copies_ && delegateCopies_ == Other->delegateCopies_ &&
         documentName_ == Other->documentName_ && duplex_ == Other->duplex_ &&
         orientation_ == Other->orientation_ && pageDef_->IsEqual(*Other->pageDef_);
}

bool TrpPrinterSetup::IsSamePaper(const TrpPrinterSetup* Other) const {
  if (Other == nullptr) return false;
  if (Other == this) return true;
  std::scoped_lock guard(lock_, Other->lock_);
  return GetResolvedPrinterName() == Other->GetResolvedPrinterName() && orientation_ == Other->orientation_ &&
         paperName_ == Other->paperName_;
}

bool TrpPrinterSetup::HoldsAssigned(const TrpPrinterSetup* Other) const {
  if (Other == nullptr) return false;
  if (Other == this) return true;
  std::scoped_lock guard(lock_, Other->lock_);
  // Compares printerName_ as stored, unlike IsEqual, because Assign copies the stored text:
  // "Default" and the default printer's own name count as different here.
  return collation_ == Other->collation_ && copies_ == Other->copies_ && delegateCopies_ == Other->delegateCopies_ &&
         documentName_ == Other->documentName_ && printerName_ == Other->printerName_ && duplex_ == Other->duplex_ &&
         orientation_ == Other->orientation_ && pageDef_->IsEqual(*Other->pageDef_) && paperName_ == Other->paperName_ &&
         binName_ == Other->binName_ && units_ == Other->units_ && storedPaperId_ == 0;
}

// Narrower than the test in NotificationsEnabled: an owner that is loading but no longer reading
// silences events, yet paper lengths written then go straight to the page instead of waiting.
bool TrpPrinterSetup::OwnerReading() const { return owner_ != nullptr && owner_->ComponentState().Contains(csReading); }

bool TrpPrinterSetup::NotificationsEnabled() const {
  std::lock_guard guard(lock_);
  if (owner_ != nullptr) {
    const TComponentState state = owner_->ComponentState();
    if (state.Contains(csLoading) || state.Contains(csReading)) return false;
  }
  return notificationFlag_;
}

void TrpPrinterSetup::SetNotificationFlag(bool Value) {
  std::lock_guard guard(lock_);
  notificationFlag_ = Value;
}

// Returns null for the units that need no printer, so callers can pass the result to a conversion
// without testing the unit. The event handler is asked first; the global printer serves when there
// is no handler or it supplies nothing.
TObject* TrpPrinterSetup::GetPrinter() const {
  std::lock_guard guard(lock_);
  if (units_ != utPrinterPixels) return nullptr;
  TObject* printer = nullptr;
  if (OnGetPrinter) OnGetPrinter(const_cast<TrpPrinterSetup*>(this), printer);
  return printer != nullptr ? printer : GetGlobalPrinter();
}

// "Default" is looked up on each call rather than replaced in printerName_, so the setup keeps
// following the default printer.
std::string TrpPrinterSetup::GetResolvedPrinterName() const {
  std::lock_guard guard(lock_);
  return printerName_ == kSetupDefaultName ? GetPrinterDirectory()->DefaultPrinterName() : printerName_;
}

const TStrings* TrpPrinterSetup::GetPrinterNames() const { return GetPrinterDirectory()->PrinterNames(); }

const TStrings* TrpPrinterSetup::GetPaperNames() const {
  std::lock_guard guard(lock_);
  return SetupPaperLists(printerInfo_).PaperNames;
}

const TStrings* TrpPrinterSetup::GetBinNames() const {
  std::lock_guard guard(lock_);
  return SetupPaperLists(printerInfo_).BinNames;
}

Integer TrpPrinterSetup::GetBin() const {
  std::lock_guard guard(lock_);
  if (printerInfo_ == nullptr || binName_ == kSetupDefaultName) return -1;
  const TrpPaperLists lists = SetupPaperLists(printerInfo_);
  // BinNames and Bins run in parallel: the position of the name picks the number. The bounds test
  // covers a Bins list shorter than the names.
  const Integer index = lists.BinNames->IndexOf(binName_);
  if (index < 0 || index >= lists.Bins->Count()) return -1;
  return SetupListNumber(lists.Bins, index);
}

// Tries the name as given, then as a common paper: "a4" matches the table's "A4", whose stem finds
// the first listed name such as "iso_a4_210x297mm". Callers hold the lock and have checked that
// printerInfo_ is not null.
Integer TrpPrinterSetup::IndexOfPaperName(const std::string& Name) const {
  const TStrings* names = SetupPaperLists(printerInfo_).PaperNames;
  const Integer index = names->IndexOf(Name);
  if (index >= 0) return index;
  for (const TrpCommonPaper& paper : kCommonPapers) {
    if (!SameText(Name, paper.name)) continue;
    for (Integer i = 0; i < names->Count(); ++i)
      if (HasStem(names->Strings(i), paper.stem)) return i;
  }
  return -1;
}

std::string TrpPrinterSetup::ListedPaperName(const std::string& Name) const {
  std::lock_guard guard(lock_);
  if (printerInfo_ == nullptr) return Name;
  const Integer index = IndexOfPaperName(Name);
  return index < 0 ? Name : SetupPaperLists(printerInfo_).PaperNames->Strings(index);
}

Word TrpPrinterSetup::GetPaperSize() const {
  std::lock_guard guard(lock_);
  if (printerInfo_ == nullptr) return 0;
  Integer index = IndexOfPaperName(paperName_);
  // An unlisted name, "Custom" for instance, gets a second chance by page size. If the size
  // matches no paper either, the lookup of "Custom" normally fails too and the custom id is
  // returned.
  if (index < 0) {
    const std::optional<std::string> name = FindPaperNameBySize(PaperHeight(), PaperWidth());
    index = name ? IndexOfPaperName(*name) : -1;
  }
  const TrpPaperLists lists = SetupPaperLists(printerInfo_);
  if (index < 0 || index >= lists.Papers->Count()) return kSetupCustomPaperId;
  return static_cast<Word>(SetupListNumber(lists.Papers, index));
}

std::string TrpPrinterSetup::FindPaperNameById(Integer Id) const {
  std::lock_guard guard(lock_);
  if (printerInfo_ == nullptr) return {};
  const TrpPaperLists lists = SetupPaperLists(printerInfo_);
  // Ids are listed as decimal text, so the number is turned into text for the search. An empty
  // result means that the printer does not list the id.
  const Integer index = lists.Papers->IndexOf(std::to_string(Id));
  if (index < 0 || index >= lists.PaperNames->Count()) return {};
  return lists.PaperNames->Strings(index);
}

// Leaves Width and Height untouched when the name cannot be resolved. SetUnits and SetPaperName
// rely on this: they fill both with the current page size beforehand.
void TrpPrinterSetup::GetPaperSizeForName(const std::string& Name, float& Width, float& Height) const {
  std::lock_guard guard(lock_);
  if (printerInfo_ == nullptr) return;
  const TrpPaperLists lists = SetupPaperLists(printerInfo_);
  const Integer index = IndexOfPaperName(Name);
  if (index < 0 || index >= lists.PaperWidths->Count()) return;
  const Integer w = SetupListNumber(lists.PaperWidths, index);
  const Integer h = index < lists.PaperHeights->Count() ? SetupListNumber(lists.PaperHeights, index) : 0;
  TObject* printer = GetPrinter();
  const bool portrait = orientation_ == poPortrait;
  // The lists give portrait sizes in tenths of a millimetre. For 2100 by 2970 in landscape, Width
  // comes from 2970 and Height from 2100.
  Width = TenthsMMToUnits(portrait ? w : h, units_, kSetupHorizontal, printer);
  Height = TenthsMMToUnits(portrait ? h : w, units_, kSetupVertical, printer);
}

// Takes Height before Width, the reverse of GetPaperSizeForName; both are floats, so the compiler
// will not notice an exchange.
std::optional<std::string> TrpPrinterSetup::FindPaperNameBySize(float Height, float Width) const {
  std::lock_guard guard(lock_);
  if (printerInfo_ == nullptr) return std::nullopt;
  TObject* printer = GetPrinter();
  const bool portrait = orientation_ == poPortrait;
  // Turns a landscape page back to portrait, the way the lists are kept, before comparing.
  const Integer pw = portrait ? UnitsToTenthsMM(Width, units_, kSetupHorizontal, printer)
                              : UnitsToTenthsMM(Height, units_, kSetupVertical, printer);
  const Integer ph = portrait ? UnitsToTenthsMM(Height, units_, kSetupVertical, printer)
                              : UnitsToTenthsMM(Width, units_, kSetupHorizontal, printer);
  const TrpPaperLists lists = SetupPaperLists(printerInfo_);
  for (Integer i = 0; i < lists.PaperHeights->Count() && i < lists.PaperWidths->Count(); ++i) {
    // The tolerance of 10 is in tenths of a millimetre. A page of 2105 by 2965 matches a listed
    // 2100 by 2970, both sides being off by 5; a width of 2115 would not. The first match in list
    // order wins.
    if (std::abs(ph - SetupListNumber(lists.PaperHeights, i)) <= 10 &&
        std::abs(pw - SetupListNumber(lists.PaperWidths, i)) <= 10) {
      return i < lists.PaperNames->Count() ? lists.PaperNames->Strings(i) : std::string(kSetupCustomPaper);
    }
  }
  return std::string(kSetupCustomPaper);
}

void TrpPrinterSetup::ApplyPendingPaperSize() {
  std::lock_guard guard(lock_);
  pageDef_->SetmmHeight(ToMMThousandths(pendingHeight_, units_, kSetupVertical, nullptr));
  pageDef_->SetmmWidth(ToMMThousandths(pendingWidth_, units_, kSetupHorizontal, nullptr));
}

// Pending lengths are applied first, then a paper name read alone may set the page. The size goes
// straight into pageDef_, with no validation or event.
void TrpPrinterSetup::Loaded() {
  std::lock_guard guard(lock_);
  if (paperSizePending_) {
    paperSizePending_ = false;
    ApplyPendingPaperSize();
  }
  const bool nameOnly = paperNameRead_ && !paperLengthsRead_;
  // Cleared before the early returns, so that what this stream gave cannot influence the next one.
  paperNameRead_ = paperLengthsRead_ = false;
  if (!nameOnly) return;
  const std::optional<std::pair<Integer, Integer>> size = NamedPaperSize();
  if (!size) return;
  const bool portrait = orientation_ == poPortrait;
  // For "A4" found in the common table, portrait gives 210000 by 297000 and landscape 297000 by
  // 210000.
  pageDef_->SetmmWidth(portrait ? size->first : size->second);
  pageDef_->SetmmHeight(portrait ? size->second : size->first);
}

std::optional<std::pair<Integer, Integer>> TrpPrinterSetup::NamedPaperSize() const {
  std::lock_guard guard(lock_);
  if (printerInfo_ != nullptr) {
    const TrpPaperLists lists = SetupPaperLists(printerInfo_);
    const Integer index = IndexOfPaperName(paperName_);
    if (index >= 0 && index < lists.PaperWidths->Count() && index < lists.PaperHeights->Count()) {
      // Tenths of a millimetre become thousandths: 2100 * 100 = 210000. A zero on either side is
      // no usable size, so the common papers are tried instead.
      const Integer width = SetupListNumber(lists.PaperWidths, index) * 100;
      const Integer height = SetupListNumber(lists.PaperHeights, index) * 100;
      if (width > 0 && height > 0) return std::pair{width, height};
    }
  }
  // Accepts the short name in any case and also a stored standard name such as "iso_a4_210x297mm",
  // so a name saved for one printer still has a size on another that does not list it.
  for (const TrpCommonPaper& paper : kCommonPapers)
    if (SameText(paperName_, paper.name) || HasStem(paperName_, paper.stem)) return std::pair{paper.width, paper.height};
  return std::nullopt;
}

bool TrpPrinterSetup::ValidatePageDef(TrpPageDef* PageDef) {
  // Starts as true, so a handler that leaves the flag alone accepts the page. During silence the
  // handler is not asked and the change passes.
  bool valid = true;
  if (OnValidatePageDef && NotificationsEnabled()) OnValidatePageDef(this, PageDef, valid);
  return valid;
}

void TrpPrinterSetup::DoPageDefChange() {
  if (OnPageDefChange && NotificationsEnabled()) OnPageDefChange(this);
}

void TrpPrinterSetup::DoSettingsChange() {
  if (OnSettingsChange && NotificationsEnabled()) OnSettingsChange(this);
}

float TrpPrinterSetup::Length(Integer Value, Integer Axis) const {
  std::lock_guard guard(lock_);
  return FromMMThousandths(Value, units_, Axis, GetPrinter());
}

// Reads units_ without locking; the setters that call it already hold the lock.
Integer TrpPrinterSetup::Thousandths(float Value, Integer Axis) const {
  return ToMMThousandths(Value, units_, Axis, GetPrinter());
}

// No exchange for landscape is needed in these getters: pageDef_ holds the page as turned, since
// SetOrientation swaps its width and height.
float TrpPrinterSetup::PaperWidth() const { return Length(pageDef_->mmWidth(), kSetupHorizontal); }
float TrpPrinterSetup::PaperHeight() const { return Length(pageDef_->mmHeight(), kSetupVertical); }
float TrpPrinterSetup::MarginLeft() const { return Length(pageDef_->mmMarginLeft(), kSetupHorizontal); }
float TrpPrinterSetup::MarginRight() const { return Length(pageDef_->mmMarginRight(), kSetupHorizontal); }
float TrpPrinterSetup::MarginTop() const { return Length(pageDef_->mmMarginTop(), kSetupVertical); }
float TrpPrinterSetup::MarginBottom() const { return Length(pageDef_->mmMarginBottom(), kSetupVertical); }
float TrpPrinterSetup::GetPrintableWidth() const { return Length(pageDef_->GetPrintableWidth(), kSetupHorizontal); }
float TrpPrinterSetup::GetPrintableHeight() const { return Length(pageDef_->GetPrintableHeight(), kSetupVertical); }

// Set names the page definition's setter, so one routine serves all four margins. It runs first on
// a copy of the page, which the handler may refuse while pageDef_ is still unchanged. The change
// event fires even if the new margin equals the old one.
void TrpPrinterSetup::ChangeMargin(float Value, void (TrpPageDef::*Set)(Integer), Integer Axis) {
  std::lock_guard guard(lock_);
  if (!(Value >= 0)) return;  // negative or no number
  const Integer thousandths = Thousandths(Value, Axis);
  workPageDef_->Assign(pageDef_.get());
  (workPageDef_.get()->*Set)(thousandths);
  if (!ValidatePageDef(workPageDef_.get())) return;
  (pageDef_.get()->*Set)(thousandths);
  DoPageDefChange();
}

void TrpPrinterSetup::SetMarginLeft(float Value) { ChangeMargin(Value, &TrpPageDef::SetmmMarginLeft, kSetupHorizontal); }
void TrpPrinterSetup::SetMarginRight(float Value) {
  ChangeMargin(Value, &TrpPageDef::SetmmMarginRight, kSetupHorizontal);
}
void TrpPrinterSetup::SetMarginTop(float Value) { ChangeMargin(Value, &TrpPageDef::SetmmMarginTop, kSetupVertical); }
void TrpPrinterSetup::SetMarginBottom(float Value) {
  ChangeMargin(Value, &TrpPageDef::SetmmMarginBottom, kSetupVertical);
}

void TrpPrinterSetup::ChangePaperSize(float Value, void (TrpPageDef::*Set)(Integer), Integer Axis, float& Pending) {
  std::lock_guard guard(lock_);
  if (OwnerReading()) {
    paperLengthsRead_ = true;
    // The first length read saves both current sizes. If the stream gives only a width of 8.5, the
    // pending height keeps the page's present height and ApplyPendingPaperSize can write both.
    if (!paperSizePending_) {
      pendingWidth_ = PaperWidth();
      pendingHeight_ = PaperHeight();
      paperSizePending_ = true;
    }
    // Pending refers to pendingWidth_ or pendingHeight_, so this must come after the block above,
    // which would otherwise overwrite the value read.
    Pending = Value;
    return;
  }
  if (!(Value >= 0)) return;
  const Integer thousandths = Thousandths(Value, Axis);
  workPageDef_->Assign(pageDef_.get());
  (workPageDef_.get()->*Set)(thousandths);
  if (!ValidatePageDef(workPageDef_.get())) return;
  (pageDef_.get()->*Set)(thousandths);
  // The name follows the new size: a listed paper within tolerance, else "Custom". Without a
  // printer entry the old name stays.
  if (std::optional<std::string> name = FindPaperNameBySize(PaperHeight(), PaperWidth())) paperName_ = *name;
  DoPageDefChange();
}

void TrpPrinterSetup::SetPaperWidth(float Value) {
  ChangePaperSize(Value, &TrpPageDef::SetmmWidth, kSetupHorizontal, pendingWidth_);
}
void TrpPrinterSetup::SetPaperHeight(float Value) {
  ChangePaperSize(Value, &TrpPageDef::SetmmHeight, kSetupVertical, pendingHeight_);
}

// Exchanges the page's width and height and leaves the margins as they are. Setting the same
// orientation again returns early; otherwise a second call would turn the page back.
void TrpPrinterSetup::SetOrientation(TPrinterOrientation Value) {
  std::lock_guard guard(lock_);
  if (Value == orientation_) return;
  workPageDef_->Assign(pageDef_.get());
  workPageDef_->SetmmWidth(pageDef_->mmHeight());
  workPageDef_->SetmmHeight(pageDef_->mmWidth());
  if (!ValidatePageDef(workPageDef_.get())) return;
  orientation_ = Value;
  // Kept aside because the next line overwrites the width that becomes the height.
  const Integer width = pageDef_->mmWidth();
  pageDef_->SetmmWidth(pageDef_->mmHeight());
  pageDef_->SetmmHeight(width);
  DoPageDefChange();
}

void TrpPrinterSetup::SetUnits(TrpUnitType Value) {
  std::lock_guard guard(lock_);
  if (Value == units_) return;
  units_ = Value;
  // During silence only the unit changes. The page is held in thousandths of a millimetre, so it
  // stays valid and the getters simply report it in the new unit.
  if (!NotificationsEnabled()) return;
  float width = PaperWidth();
  float height = PaperHeight();
  // GetPaperName runs first because it may settle a waiting id or a custom size into paperName_,
  // which is then looked up. A listed paper gives its own size; otherwise the page's current size
  // goes through the new unit and back.
  if (GetPaperName() != kSetupCustomPaper) GetPaperSizeForName(paperName_, width, height);
  pageDef_->SetmmWidth(Thousandths(width, kSetupHorizontal));
  pageDef_->SetmmHeight(Thousandths(height, kSetupVertical));
  DoPageDefChange();
}

void TrpPrinterSetup::SetPaperName(const std::string& Value) {
  std::lock_guard guard(lock_);
  if (!NotificationsEnabled() || Value == kSetupCustomPaper) {
    paperName_ = Value;
    // Tells Loaded that the stream gave a name; without a paper length beside it, the page takes
    // its size from that name.
    if (OwnerReading()) paperNameRead_ = true;
    return;
  }
  // Settles a waiting id before the new name is stored. Otherwise the next GetPaperName would
  // resolve the old id and replace the name set here.
  if (storedPaperId_ != 0) GetPaperName();
  if (Value.find("Envelope") != std::string::npos) orientation_ = poLandscape;
  // The current size is the starting value, so a name the printer does not list keeps the page as
  // it is.
  float width = PaperWidth();
  float height = PaperHeight();
  GetPaperSizeForName(Value, width, height);
  workPageDef_->Assign(pageDef_.get());
  workPageDef_->SetmmWidth(Thousandths(width, kSetupHorizontal));
  workPageDef_->SetmmHeight(Thousandths(height, kSetupVertical));
  if (!ValidatePageDef(workPageDef_.get())) return;
  paperName_ = ListedPaperName(Value);
  pageDef_->SetmmWidth(workPageDef_->mmWidth());
  pageDef_->SetmmHeight(workPageDef_->mmHeight());
  DoPageDefChange();
}

// A getter that changes state: a waiting id is looked up once and then dropped, found or not. A
// name of "Custom" is matched against the printer's papers on each call, so it can become a listed
// name after the printer changes.
std::string TrpPrinterSetup::GetPaperName() {
  std::lock_guard guard(lock_);
  if (storedPaperId_ != 0) {
    std::string name = FindPaperNameById(storedPaperId_);
    if (!name.empty()) paperName_ = std::move(name);
    storedPaperId_ = 0;
  }
  if (paperName_ == kSetupCustomPaper) {
    if (std::optional<std::string> name = FindPaperNameBySize(PaperHeight(), PaperWidth())) paperName_ = *name;
  }
  return paperName_;
}

void TrpPrinterSetup::SetPrinterName(const std::string& Value) {
  std::lock_guard guard(lock_);
  std::string name = Value == kSetupCurrentName ? std::string(kSetupDefaultName) : Value;
  const bool notifying = NotificationsEnabled();
  // Must be taken before printerInfo_ changes, because the id comes from the old printer's list.
  const Word oldId = notifying ? GetPaperSize() : 0;
  TrpPrinterInfo* entry = GetPrinterDirectory()->GetPrinterInfo(name);
  // An unknown printer leaves the name, entry and paper as they were.
  if (entry == nullptr) return;
  // Stores the directory's own name for the entry, but keeps "Default" as a word so that the
  // choice still follows the default printer.
  if (name != kSetupDefaultName) name = GetPrinterDirectory()->EntryName(entry);
  printerName_ = std::move(name);
  printerInfo_ = entry;
  if (!notifying) return;
  // Looks up the old paper's id in the new printer's list, then falls back to the page size. 0 and
  // 256 stand for no particular paper and are not looked up. Only the paper's name changes here;
  // the page keeps its size.
  std::string paper = oldId != 0 && oldId != kSetupCustomPaperId ? FindPaperNameById(oldId) : std::string();
  if (paper.empty()) paper = FindPaperNameBySize(PaperHeight(), PaperWidth()).value_or(paperName_);
  paperName_ = std::move(paper);
  DoSettingsChange();
}

// Writing an equal value does nothing, so listeners hear of real changes only.
template <class T>
void TrpPrinterSetup::ChangeSetting(T& Field, const T& Value) {
  std::lock_guard guard(lock_);
  if (Field == Value) return;
  Field = Value;
  DoSettingsChange();
}

void TrpPrinterSetup::SetBinName(const std::string& Value) {
  ChangeSetting(binName_, Value == kSetupCurrentName ? std::string(kSetupDefaultName) : Value);
}
void TrpPrinterSetup::SetCollation(bool Value) { ChangeSetting(collation_, Value); }
void TrpPrinterSetup::SetCopies(Integer Value) {
  // Zero and negative counts are ignored and the old value stays.
  if (Value >= 1) ChangeSetting(copies_, Value);
}
void TrpPrinterSetup::SetDocumentName(const std::string& Value) { ChangeSetting(documentName_, Value); }
void TrpPrinterSetup::SetDuplex(TrpDuplexType Value) { ChangeSetting(duplex_, Value); }

void TrpPrinterSetup::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  std::lock_guard guard(lock_);
  auto* ancestor = dynamic_cast<TrpPrinterSetup*>(Filer->Ancestor());
  // Declares one integer with its reader and writer. The inner lambdas copy what they use, so they
  // do not depend on this call's locals. Values go straight into pageDef_, with no unit
  // conversion, validation or event.
  const auto stored = [&](const char* name, Integer value, Integer ancestorValue, auto read, bool length = true) {
    Filer->DefineProperty(
        name,
        [read, length](TReader* r) {
          read(length ? TrpHReaderUtils::ReadLength(r) : TrpHReaderUtils::ReadIntegerOrFloat(r));
        },
        [value](TWriter* w) { w->WriteInteger(value); }, ancestor == nullptr || value != ancestorValue);
  };
  TrpPageDef* def = pageDef_.get();
  // Without an ancestor the page stands in for the old one, only so that the calls below have an
  // object to read; the values are then written regardless.
  TrpPageDef* old = ancestor != nullptr ? ancestor->pageDef_.get() : def;
  stored("mmMarginBottom", def->mmMarginBottom(), old->mmMarginBottom(), [def](Integer v) { def->SetmmMarginBottom(v); });
  stored("mmMarginLeft", def->mmMarginLeft(), old->mmMarginLeft(), [def](Integer v) { def->SetmmMarginLeft(v); });
  stored("mmMarginRight", def->mmMarginRight(), old->mmMarginRight(), [def](Integer v) { def->SetmmMarginRight(v); });
  stored("mmMarginTop", def->mmMarginTop(), old->mmMarginTop(), [def](Integer v) { def->SetmmMarginTop(v); });
  stored("mmPaperHeight", def->mmHeight(), old->mmHeight(), [this, def](Integer v) {
    def->SetmmHeight(v);
    // Counts as a paper length, so Loaded will not replace the size with that of a paper name read
    // from the same stream.
    paperLengthsRead_ = true;
  });
  stored("mmPaperWidth", def->mmWidth(), old->mmWidth(), [this, def](Integer v) {
    def->SetmmWidth(v);
    paperLengthsRead_ = true;
  });
  // An id, not a length, hence the final false that selects the plain number reader. Reading only
  // stores it; GetPaperName looks it up later.
  stored("PaperSize", GetPaperSize(), ancestor != nullptr ? ancestor->GetPaperSize() : 0,
         [this](Integer v) { storedPaperId_ = static_cast<Word>(v); }, false);
}

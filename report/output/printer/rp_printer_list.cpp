/*
 * Keeps the process-wide list of printers and finds an entry by name, device or description. The
 * list is built once from the spooler, with two fixed entries in front, and the default printer is
 * worked out right after, because that search needs the finished entries. Capabilities are read
 * later, when an entry is first asked for them: the raw spooler data goes into a new object, is
 * normalised there and only then stored in the entry. One mutex guards the two globals, a
 * recursive one each list, and a plain one each entry's capabilities.
 */
#include "report/output/printer/rp_printer_list.h"

#include <strings.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/shims/printing/print_spooler.h"
#include "report/output/printer/rp_paper_tables.h"

namespace {

// Paper ids the table does not know start here, one per size.
constexpr Word kFirstOwnPaperId = 257;
// A destination's paper is a table paper when both sides agree within this, tenths of mm.
constexpr Integer kPaperMatchTenthsMM = 10;

// The first table paper of this portrait size; 0 when none.
Word TablePaperIdOfSize(Integer Width, Integer Height) {
  // Stops short of the custom id, so a spooler size is never taken for "Custom". Sides are
  // compared in the given order, so a landscape size does not match its portrait paper. For a
  // table paper 2100 wide, widths from 2090 to 2110 match.
  for (Word Id = 1; Id < kCustomPaperId; ++Id) {
    const TrpPaperSize Size = GetPaperSizeById(Id);
    if (Size.Width == 0) continue;
    if (std::abs(Size.Width - Width) <= kPaperMatchTenthsMM && std::abs(Size.Height - Height) <= kPaperMatchTenthsMM) {
      return Id;
    }
  }
  return 0;
}

// What the spooler tells of Device, in the capabilities' raw lists (tenths of mm).
void ReadSpoolerCapabilities(const std::string& Device, TrpPrinterCapabilities* Caps) {
  TPrintSpooler* Spooler = GetPrintSpooler();
  TPrintDestination Destination;
  // Returning here leaves the lists empty, which normalising turns into the single paper "Custom"
  // and the single bin "Default".
  if (!Spooler || !Spooler->GetDestination(Device, Destination)) return;
  Word NextOwnPaperId = kFirstOwnPaperId;
  for (const TPrintMedia& Media : Destination.Media) {
    // The spooler's lengths are divided by 10 and rounded to tenths of a millimetre: 21590 becomes
    // 2159.
    const Integer Width = static_cast<Integer>(std::lround(Media.Width / 10.0));
    const Integer Height = static_cast<Integer>(std::lround(Media.Length / 10.0));
    Word Id = TablePaperIdOfSize(Width, Height);
    // The first unmatched medium gets 257, the next 258, and so on, which keeps these ids clear of
    // the custom id 256.
    if (Id == 0) Id = NextOwnPaperId++;
    Caps->PaperNames()->Add(Media.Name);
    Caps->Papers()->Add(std::to_string(Id));
    Caps->PaperWidths()->Add(std::to_string(Width));
    Caps->PaperHeights()->Add(std::to_string(Height));
  }
  const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
  for (std::size_t I = 0; I < Bins.size(); ++I) {
    Caps->BinNames()->Add(Destination.Sources[I]);
    Caps->Bins()->Add(std::to_string(Bins[I]));
  }
  Caps->SetMultipleCopies(Destination.MaxCopies > 2);
}

bool SameTextIgnoringCase(const std::string& A, const std::string& B) { return strcasecmp(A.c_str(), B.c_str()) == 0; }

// A queue's port, the place the print dialog shows under "Where:": the queue's location, else the
// device it sends to (without the user name and password an address may hold); none when the
// spooler says neither.
std::optional<std::string> PortOf(const TPrintDestination& Destination) {
  if (!Destination.Location.empty()) return Destination.Location;
  if (!Destination.DeviceAddress.empty()) return AddressWithoutCredentials(Destination.DeviceAddress);
  return std::nullopt;
}

}  // namespace

PR_IMPLEMENT_CLASS(TrpPrinterInfo)
PR_IMPLEMENT_CLASS(TrpScreenPrinterInfo)
PR_IMPLEMENT_CLASS(TrpPrinterList)

TrpPrinterInfo::TrpPrinterInfo(const std::string& Name, std::optional<std::string> Driver,
                               std::optional<std::string> Device, std::optional<std::string> Port, bool IsLocal)
    : name_(Name), driver_(std::move(Driver)), device_(std::move(Device)), port_(std::move(Port)), isLocal_(IsLocal) {}

TrpPrinterInfo::~TrpPrinterInfo() {
  std::lock_guard Guard(lock_);
  capabilities_.reset();
}

TrpPrinterCapabilities* TrpPrinterInfo::GetCapabilities() {
  std::lock_guard Guard(lock_);
  if (!capabilities_) {
    // The object is filled in a local and stored last, so an exception on the way leaves
    // capabilities_ empty and the next call reads again. The entry keeps ownership of what it
    // returns.
    auto Caps = std::make_unique<TrpPrinterCapabilities>(name_);
    if (device_) ReadSpoolerCapabilities(*device_, Caps.get());
    Caps->NormalisePapers();
    Caps->NormaliseBins();
    capabilities_ = std::move(Caps);
  }
  return capabilities_.get();
}

// The device is set to "Screen" so that FindNameByDevice can find this entry as the fallback
// default. With no port, its description is empty.
TrpScreenPrinterInfo::TrpScreenPrinterInfo()
    : TrpPrinterInfo(kScreenPrinterName, std::nullopt, std::string(kScreenPrinterName), std::nullopt, true) {}

TrpPrinterCapabilities* TrpScreenPrinterInfo::GetCapabilities() {
  // The lock is not recursive, so the inherited GetCapabilities must not be called while it is
  // held. The lists are filled in step here and are not normalised.
  std::lock_guard Guard(Lock());
  if (!capabilities_) {
    auto Caps = std::make_unique<TrpPrinterCapabilities>(Name());
    Caps->Bins()->Add(kAutoBinNumber);
    Caps->BinNames()->Add(kDefaultBinName);
    for (Word Id : kScreenPaperIds) {
      const TrpPaperSize Size = GetPaperSizeById(Id);
      Caps->Papers()->Add(std::to_string(Id));
      Caps->PaperNames()->Add(GetPaperNameById(Id));
      Caps->PaperWidths()->Add(std::to_string(Size.Width));
      Caps->PaperHeights()->Add(std::to_string(Size.Height));
    }
    capabilities_ = std::move(Caps);
  }
  return capabilities_.get();
}

std::string GetPrinterDescription(TrpPrinterInfo* Info) {
  std::lock_guard Guard(Info->Lock());
  // An empty port still counts as present: device "None" with port "" gives "None on ", while a
  // missing port gives an empty string.
  if (!Info->Device() || !Info->Port()) return {};
  return *Info->Device() + " on " + *Info->Port();
}

void SplitCommaList(const std::string& Text, TStrings* List) {
  List->Clear();
  std::string::size_type Start = 0;
  // "A,, B" gives "A", an empty item and "B"; "A," gives just "A", because Start then equals the
  // text's length and the loop ends.
  while (Start < Text.size()) {
    while (Start < Text.size() && Text[Start] == ' ') ++Start;
    const std::string::size_type Comma = Text.find(',', Start);
    List->Add(Text.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
    if (Comma == std::string::npos) break;
    Start = Comma + 1;
  }
}

TrpPrinterList::TrpPrinterList() : printers_(std::make_unique<TStringList>()) {
  BuildPrinterList();
  GetDefaultPrinterName();
}

TrpPrinterList::~TrpPrinterList() {
  std::lock_guard Guard(lock_);
  entries_.clear();
  printers_.reset();
}

void TrpPrinterList::BuildPrinterList() {
  std::lock_guard Guard(lock_);
  entries_.clear();
  printers_->Clear();
  // Both fixed entries go in at 0, so the second pushes the first down: "Default" ends at 0,
  // "Screen" at 1, and the destinations follow from 2.
  InsertEntry(0, kScreenPrinterName, EntryPtr(new TrpScreenPrinterInfo()));
  InsertEntry(0, kDefaultPrinterName,
              EntryPtr(new TrpPrinterInfo(kDefaultPrinterName, std::nullopt, std::nullopt, std::nullopt, true)));
  TPrintSpooler* Spooler = GetPrintSpooler();
  if (!Spooler) return;
  for (const std::string& Name : Spooler->DestinationNames()) {
    TPrintDestination Destination;
    // A destination the spooler cannot describe is still listed, and counts as local.
    const bool IsLocal = !Spooler->GetDestination(Name, Destination) || Destination.IsLocal;
    InsertEntry(printers_->Count(), Name,
                EntryPtr(new TrpPrinterInfo(Name, std::nullopt, Name, PortOf(Destination), IsLocal)));
  }
}

void TrpPrinterList::InsertEntry(Integer Index, const std::string& Name, EntryPtr Info) {
  // The entry is stored in entries_ first, so it has an owner before the names point to it. Growth
  // of the vector moves the smart pointers, not the entries, so those pointers stay valid.
  entries_.push_back(std::move(Info));
  printers_->InsertObject(Index, Name, entries_.back().get());
}

std::string TrpPrinterList::GetDefaultPrinterName() {
  // FindNameByDevice takes the same lock again, which works because it is recursive.
  std::lock_guard Guard(lock_);
  TPrintSpooler* Spooler = GetPrintSpooler();
  TStringList Items;
  SplitCommaList(Spooler ? Spooler->DefaultDestinationName() : std::string(), &Items);
  // Only the part before the first comma names the device: "Laser,drv,port" is looked up as
  // "Laser".
  const std::string Device = Items.Count() > 0 && !Items.Strings(0).empty() ? Items.Strings(0) : kScreenPrinterName;
  defaultPrinterName_ = FindNameByDevice(Device);
  if (defaultPrinterName_.empty()) defaultPrinterName_ = FindNameByDevice(kScreenPrinterName);
  if (defaultPrinterName_.empty()) defaultPrinterName_ = kScreenPrinterName;
  return defaultPrinterName_;
}

std::string TrpPrinterList::FindNameByDevice(const std::string& DeviceName) const {
  std::lock_guard Guard(lock_);
  for (Integer I = 0; I < printers_->Count(); ++I) {
    auto* Info = static_cast<TrpPrinterInfo*>(printers_->Objects(I));
    // The "Default" entry has no device, so it is passed over and cannot become its own target.
    if (Info->Device() && SameTextIgnoringCase(*Info->Device(), DeviceName)) return Info->Name();
  }
  return {};
}

Integer TrpPrinterList::IndexOfName(const std::string& Name) const {
  // Takes no lock itself; GetPrinterInfo holds it around each call.
  for (Integer I = 0; I < printers_->Count(); ++I) {
    if (SameTextIgnoringCase(printers_->Strings(I), Name)) return I;
  }
  return -1;
}

TrpPrinterInfo* TrpPrinterList::GetPrinterInfo(const std::string& Name) {
  std::lock_guard Guard(lock_);
  Integer Index = IndexOfName(Name == kDefaultPrinterName ? defaultPrinterName_ : Name);
  if (Index < 0 && Name.find("on") != std::string::npos) {
    // Reached only when no entry has the full name, so a printer whose own name contains " on" is
    // found before any cutting. "Laser on Desk" is cut at 5 and looked up as device "Laser".
    const std::string::size_type On = Name.find(" on");
    Index = IndexOfName(FindNameByDevice(Name.substr(0, On)));
  }
  if (Index < 0) Index = IndexOfName(defaultPrinterName_);
  return Index < 0 ? nullptr : static_cast<TrpPrinterInfo*>(printers_->Objects(Index));
}

const TStrings* TrpPrinterList::PrinterNames() const { return printers_.get(); }

namespace {

std::mutex PrinterUnitLock;
std::unique_ptr<TrpPrinterList> GlobalPrinterList;
std::unique_ptr<TrpPrinterInfo> NoPrinterInfo;

}  // namespace

TrpPrinterList* GetGlobalPrinterList() {
  std::lock_guard Guard(PrinterUnitLock);
  // The list is built while the mutex is held, so code that runs during the build must not call
  // this function: the mutex is not recursive.
  if (!GlobalPrinterList) GlobalPrinterList = std::make_unique<TrpPrinterList>();
  return GlobalPrinterList.get();
}

TrpPrinterInfo* GetNoPrinterInfo() {
  std::lock_guard Guard(PrinterUnitLock);
  if (!NoPrinterInfo) NoPrinterInfo = std::make_unique<TrpPrinterInfo>(kNoPrinterName, "None", "None", "", true);
  return NoPrinterInfo.get();
}

void FreePrinterListGlobals() {
  // Entries, capabilities and name lists handed out earlier are freed here too, so no pointer to
  // them may be used afterwards.
  std::lock_guard Guard(PrinterUnitLock);
  GlobalPrinterList.reset();
  NoPrinterInfo.reset();
}

#include "platform/shims/printing/print_spooler_cups.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstdlib>
#include <memory>

namespace {

// The destinations as the library lists them, freed with the list.
class CupsDestinations {
 public:
  CupsDestinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  ~CupsDestinations() { cupsFreeDests(count_, dests_); }
  CupsDestinations(const CupsDestinations&) = delete;
  CupsDestinations& operator=(const CupsDestinations&) = delete;

  int Count() const { return count_; }
  cups_dest_t* At(int Index) const { return &dests_[Index]; }
  cups_dest_t* Find(const std::string& Name) const { return cupsGetDest(Name.c_str(), nullptr, count_, dests_); }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_;
};

using CupsDestInfo = std::unique_ptr<cups_dinfo_t, decltype(&cupsFreeDestInfo)>;

CupsDestInfo CopyCupsInfo(cups_dest_t* Dest) {
  return CupsDestInfo(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, Dest), &cupsFreeDestInfo);
}

std::vector<std::string> CupsStrings(ipp_attribute_t* Attribute) {
  std::vector<std::string> Values;
  for (int I = 0; Attribute != nullptr && I < ippGetCount(Attribute); ++I) {
    if (const char* Value = ippGetString(Attribute, I, nullptr)) Values.emplace_back(Value);
  }
  return Values;
}

// A paper with a standard name takes the size its name gives: a driver description states sizes in
// whole points, so A4 arrives as 595 x 842 pt, 209.9 mm across instead of 210.
TPrintMedia NominalMedia(const cups_size_t& Size) {
  if (const pwg_media_t* Standard = pwgMediaForPWG(Size.media)) return {Size.media, Standard->width, Standard->length};
  return {Size.media, Size.width, Size.length};
}

void ReadCupsMedia(cups_dest_t* Dest, cups_dinfo_t* Info, TPrintDestination& Destination) {
  const int Count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int I = 0; I < Count; ++I) {
    cups_size_t Size;
    if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, Dest, Info, I, CUPS_MEDIA_FLAGS_DEFAULT, &Size)) continue;
    Destination.Media.push_back(NominalMedia(Size));
  }
  cups_size_t Default;
  if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT, &Default)) {
    Destination.DefaultMedia = Default.media;
    Destination.Margins = {Default.left, Default.top, Default.right, Default.bottom};
  }
}

}  // namespace

std::vector<std::string> TCupsPrintSpooler::DestinationNames() {
  CupsDestinations Dests;
  std::vector<std::string> Names;
  for (int I = 0; I < Dests.Count(); ++I) {
    if (Dests.At(I)->instance == nullptr) Names.emplace_back(Dests.At(I)->name);
  }
  return Names;
}

std::string TCupsPrintSpooler::DefaultDestinationName() {
  CupsDestinations Dests;
  for (int I = 0; I < Dests.Count(); ++I) {
    if (Dests.At(I)->is_default) return Dests.At(I)->name;
  }
  return {};
}

bool TCupsPrintSpooler::GetDestination(const std::string& Name, TPrintDestination& Destination) {
  CupsDestinations Dests;
  cups_dest_t* Dest = Dests.Find(Name);
  if (Dest == nullptr) return false;
  Destination = TPrintDestination{};
  Destination.Name = Dest->name;
  const char* Type = cupsGetOption("printer-type", Dest->num_options, Dest->options);
  Destination.IsLocal = Type == nullptr || (std::strtol(Type, nullptr, 10) & CUPS_PRINTER_REMOTE) == 0;
  CupsDestInfo Info = CopyCupsInfo(Dest);
  if (!Info) return true;
  ReadCupsMedia(Dest, Info.get(), Destination);
  Destination.Sources = CupsStrings(cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info.get(), "media-source"));
  const std::vector<std::string> Source =
      CupsStrings(cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info.get(), "media-source"));
  if (!Source.empty()) Destination.DefaultSource = Source.front();
  if (ipp_attribute_t* Copies = cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info.get(), "copies")) {
    int Upper = 1;
    ippGetRange(Copies, 0, &Upper);
    Destination.MaxCopies = Upper;
  }
  ipp_attribute_t* Resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info.get(), "printer-resolution");
  if (Resolution == nullptr) Resolution = cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info.get(), "printer-resolution");
  if (Resolution != nullptr) {
    int Y = 0;
    ipp_res_t Units = IPP_RES_PER_INCH;
    const int X = ippGetResolution(Resolution, 0, &Y, &Units);
    if (X > 0 && Y > 0 && Units == IPP_RES_PER_INCH) {
      Destination.ResolutionX = X;
      Destination.ResolutionY = Y;
    }
  }
  return true;
}

bool TCupsPrintSpooler::SubmitJob(const TPrintJob& Job, std::string& Message) {
  CupsDestinations Dests;
  cups_dest_t* Dest = Dests.Find(Job.Destination);
  if (Dest == nullptr) {
    Message = "The printer or class does not exist.";
    return false;
  }
  CupsDestInfo Info = CopyCupsInfo(Dest);
  int OptionCount = 0;
  cups_option_t* Options = nullptr;
  for (const auto& [Name, Value] : Job.Options) OptionCount = cupsAddOption(Name.c_str(), Value.c_str(), OptionCount, &Options);
  int JobId = 0;
  bool Done = cupsCreateDestJob(CUPS_HTTP_DEFAULT, Dest, Info.get(), &JobId, Job.Title.c_str(), OptionCount, Options) <=
              IPP_STATUS_OK_CONFLICTING;
  if (Done) {
    Done = cupsStartDestDocument(CUPS_HTTP_DEFAULT, Dest, Info.get(), JobId, Job.Title.c_str(), CUPS_FORMAT_PDF, 0,
                                 nullptr, 1) == HTTP_STATUS_CONTINUE &&
           cupsWriteRequestData(CUPS_HTTP_DEFAULT, Job.Document.data(), Job.Document.size()) == HTTP_STATUS_CONTINUE;
    Done = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, Dest, Info.get()) <= IPP_STATUS_OK_CONFLICTING && Done;
  }
  cupsFreeOptions(OptionCount, Options);
  if (!Done) Message = cupsLastErrorString();
  return Done;
}

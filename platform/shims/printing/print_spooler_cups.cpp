#include "platform/shims/printing/print_spooler_cups.h"

#include <cstdlib>
#include <memory>

#include "platform/shims/printing/cups_library.h"

namespace {

// The queue and number of the last job the calling thread handed over ("" and 0: none, or refused).
thread_local std::string LastQueue;
thread_local int LastJobId = 0;

// The destinations as the library lists them, freed with the list.
class CupsDestinations {
 public:
  explicit CupsDestinations(const TCupsLibrary& C) : C(C), count_(C.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  ~CupsDestinations() { C.cupsFreeDests(count_, dests_); }
  CupsDestinations(const CupsDestinations&) = delete;
  CupsDestinations& operator=(const CupsDestinations&) = delete;

  int Count() const { return count_; }
  cups_dest_t* At(int Index) const { return &dests_[Index]; }
  cups_dest_t* Find(const std::string& Name) const { return C.cupsGetDest(Name.c_str(), nullptr, count_, dests_); }

 private:
  const TCupsLibrary& C;
  cups_dest_t* dests_ = nullptr;
  int count_;
};

using CupsDestInfo = std::unique_ptr<cups_dinfo_t, decltype(&cupsFreeDestInfo)>;

CupsDestInfo CopyCupsInfo(const TCupsLibrary& C, cups_dest_t* Dest) {
  return CupsDestInfo(C.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, Dest), C.cupsFreeDestInfo);
}

std::vector<std::string> CupsStrings(const TCupsLibrary& C, ipp_attribute_t* Attribute) {
  std::vector<std::string> Values;
  for (int I = 0; Attribute != nullptr && I < C.ippGetCount(Attribute); ++I) {
    if (const char* Value = C.ippGetString(Attribute, I, nullptr)) Values.emplace_back(Value);
  }
  return Values;
}

// The spooler's text for Name; empty when it answers nothing better than the name itself.
std::string CupsText(const char* Localized, const std::string& Name) {
  return Localized != nullptr && Name != Localized ? std::string(Localized) : std::string();
}

// A paper with a standard name takes the size its name gives: a driver description states sizes in
// whole points, so A4 arrives as 595 x 842 pt, 209.9 mm across instead of 210.  Its text is the
// spooler's, else the standard name's short form ("A4", "Letter").
TPrintMedia NominalMedia(const TCupsLibrary& C, cups_dest_t* Dest, cups_dinfo_t* Info, cups_size_t& Size) {
  TPrintMedia Media{Size.media, Size.width, Size.length,
                    CupsText(C.cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT, &Size),
                             Size.media)};
  if (const pwg_media_t* Standard = C.pwgMediaForPWG(Size.media)) {
    Media.Width = Standard->width;
    Media.Length = Standard->length;
    if (Media.Text.empty() && Standard->ppd != nullptr) Media.Text = Standard->ppd;
  }
  return Media;
}

// Value I of an attribute as a job option writes it: a keyword as it is, a number in decimal, a
// resolution as "600dpi" or "600x1200dpi"; empty for any other kind.
std::string CupsValueText(const TCupsLibrary& C, ipp_attribute_t* Attribute, int I) {
  switch (C.ippGetValueTag(Attribute)) {
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME: {
      const char* Value = C.ippGetString(Attribute, I, nullptr);
      return Value != nullptr ? Value : "";
    }
    case IPP_TAG_ENUM:
    case IPP_TAG_INTEGER: return std::to_string(C.ippGetInteger(Attribute, I));
    case IPP_TAG_RESOLUTION: {
      int Y = 0;
      ipp_res_t Units = IPP_RES_PER_INCH;
      const int X = C.ippGetResolution(Attribute, I, &Y, &Units);
      if (Units != IPP_RES_PER_INCH || X <= 0 || Y <= 0) return {};
      return std::to_string(X) + (X == Y ? "" : "x" + std::to_string(Y)) + "dpi";
    }
    default: return {};
  }
}

// The job options a properties dialog offers, as the destination supports them, with the
// spooler's texts.
void ReadCupsOptions(const TCupsLibrary& C, cups_dest_t* Dest, cups_dinfo_t* Info, TPrintDestination& Destination) {
  static constexpr const char* kOffered[] = {"media-source", "sides", "printer-resolution", "print-quality",
                                             "print-color-mode"};
  for (const char* Name : kOffered) {
    ipp_attribute_t* Supported = C.cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info, Name);
    if (Supported == nullptr) continue;
    TPrintOption Option{Name, CupsText(C.cupsLocalizeDestOption(CUPS_HTTP_DEFAULT, Dest, Info, Name), Name), {}, {}};
    for (int I = 0; I < C.ippGetCount(Supported); ++I) {
      const std::string Value = CupsValueText(C, Supported, I);
      if (Value.empty()) continue;
      Option.Choices.push_back(
          {Value, CupsText(C.cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, Dest, Info, Name, Value.c_str()), Value)});
    }
    if (ipp_attribute_t* Default = C.cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info, Name))
      Option.Default = CupsValueText(C, Default, 0);
    if (!Option.Choices.empty()) Destination.Options.push_back(std::move(Option));
  }
}

// The default paper is the queue's own ("media-default", its driver description's default page
// size); the library's default answer is the locale's paper whenever the queue lists it, so a
// queue set up for A4 would print on US letter on an American locale.  A queue that names no
// default takes the library's answer.
void ReadCupsMedia(const TCupsLibrary& C, cups_dest_t* Dest, cups_dinfo_t* Info, TPrintDestination& Destination) {
  const std::vector<std::string> QueueDefault =
      CupsStrings(C, C.cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info, "media"));
  cups_size_t Default;
  bool HasDefault = C.cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT, &Default) != 0;
  const int Count = C.cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int I = 0; I < Count; ++I) {
    cups_size_t Size;
    if (!C.cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, Dest, Info, I, CUPS_MEDIA_FLAGS_DEFAULT, &Size)) continue;
    Destination.Media.push_back(NominalMedia(C, Dest, Info, Size));
    if (!QueueDefault.empty() && QueueDefault.front() == Size.media) {
      Default = Size;
      HasDefault = true;
    }
  }
  if (HasDefault) {
    Destination.DefaultMedia = Default.media;
    Destination.Margins = {Default.left, Default.top, Default.right, Default.bottom};
  }
}

}  // namespace

std::vector<std::string> TCupsPrintSpooler::DestinationNames() {
  std::string Why;
  const TCupsLibrary* C = CupsLibrary(Why);
  if (C == nullptr) return {};
  CupsDestinations Dests(*C);
  std::vector<std::string> Names;
  for (int I = 0; I < Dests.Count(); ++I) {
    if (Dests.At(I)->instance == nullptr) Names.emplace_back(Dests.At(I)->name);
  }
  return Names;
}

std::string TCupsPrintSpooler::UnreachableNote() {
  std::string Why;
  const TCupsLibrary* C = CupsLibrary(Why);
  if (C == nullptr) return "the printing system's library cannot be used: " + Why;
  const CupsDestinations Dests(*C);
  if (Dests.Count() > 0 || C->cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return {};
  // A server name starting with "/" is a local socket, which has no port.
  const std::string Server = C->cupsServer();
  return "no print server answers at " + (Server.starts_with('/') ? Server : Server + ", port " + std::to_string(C->ippPort())) +
         " (the printing system is not running there, or CUPS_SERVER or the client configuration names another)";
}

std::string TCupsPrintSpooler::DefaultDestinationName() {
  std::string Why;
  const TCupsLibrary* C = CupsLibrary(Why);
  if (C == nullptr) return {};
  CupsDestinations Dests(*C);
  for (int I = 0; I < Dests.Count(); ++I) {
    if (Dests.At(I)->is_default) return Dests.At(I)->name;
  }
  return {};
}

bool TCupsPrintSpooler::GetDestination(const std::string& Name, TPrintDestination& Destination) {
  std::string Why;
  const TCupsLibrary* L = CupsLibrary(Why);
  if (L == nullptr) return false;
  const TCupsLibrary& C = *L;
  CupsDestinations Dests(C);
  cups_dest_t* Dest = Dests.Find(Name);
  if (Dest == nullptr) return false;
  Destination = TPrintDestination{};
  Destination.Name = Dest->name;
  const char* Type = C.cupsGetOption("printer-type", Dest->num_options, Dest->options);
  Destination.IsLocal = Type == nullptr || (std::strtol(Type, nullptr, 10) & CUPS_PRINTER_REMOTE) == 0;
  if (const char* Location = C.cupsGetOption("printer-location", Dest->num_options, Dest->options))
    Destination.Location = Location;
  if (const char* Device = C.cupsGetOption("device-uri", Dest->num_options, Dest->options))
    Destination.DeviceAddress = Device;
  CupsDestInfo Info = CopyCupsInfo(C, Dest);
  if (!Info) return true;
  ReadCupsMedia(C, Dest, Info.get(), Destination);
  Destination.Sources = CupsStrings(C, C.cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info.get(), "media-source"));
  const std::vector<std::string> Source =
      CupsStrings(C, C.cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info.get(), "media-source"));
  if (!Source.empty()) Destination.DefaultSource = Source.front();
  if (ipp_attribute_t* Copies = C.cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info.get(), "copies")) {
    int Upper = 1;
    C.ippGetRange(Copies, 0, &Upper);
    Destination.MaxCopies = Upper;
  }
  ipp_attribute_t* Resolution = C.cupsFindDestDefault(CUPS_HTTP_DEFAULT, Dest, Info.get(), "printer-resolution");
  if (Resolution == nullptr) Resolution = C.cupsFindDestSupported(CUPS_HTTP_DEFAULT, Dest, Info.get(), "printer-resolution");
  if (Resolution != nullptr) {
    int Y = 0;
    ipp_res_t Units = IPP_RES_PER_INCH;
    const int X = C.ippGetResolution(Resolution, 0, &Y, &Units);
    if (X > 0 && Y > 0 && Units == IPP_RES_PER_INCH) {
      Destination.ResolutionX = X;
      Destination.ResolutionY = Y;
    }
  }
  ReadCupsOptions(C, Dest, Info.get(), Destination);
  return true;
}

bool TCupsPrintSpooler::SubmitJob(const TPrintJob& Job, std::string& Message) {
  const TCupsLibrary* L = CupsLibrary(Message);
  if (L == nullptr) return false;
  const TCupsLibrary& C = *L;
  CupsDestinations Dests(C);
  cups_dest_t* Dest = Dests.Find(Job.Destination);
  if (Dest == nullptr) {
    Message = "The printer or class does not exist.";
    return false;
  }
  CupsDestInfo Info = CopyCupsInfo(C, Dest);
  int OptionCount = 0;
  cups_option_t* Options = nullptr;
  for (const auto& [Name, Value] : Job.Options) OptionCount = C.cupsAddOption(Name.c_str(), Value.c_str(), OptionCount, &Options);
  int JobId = 0;
  bool Done = C.cupsCreateDestJob(CUPS_HTTP_DEFAULT, Dest, Info.get(), &JobId, Job.Title.c_str(), OptionCount, Options) <=
              IPP_STATUS_OK_CONFLICTING;
  if (Done) {
    Done = C.cupsStartDestDocument(CUPS_HTTP_DEFAULT, Dest, Info.get(), JobId, Job.Title.c_str(), CUPS_FORMAT_PDF, 0,
                                 nullptr, 1) == HTTP_STATUS_CONTINUE &&
           C.cupsWriteRequestData(CUPS_HTTP_DEFAULT, Job.Document.data(), Job.Document.size()) == HTTP_STATUS_CONTINUE;
    Done = C.cupsFinishDestDocument(CUPS_HTTP_DEFAULT, Dest, Info.get()) <= IPP_STATUS_OK_CONFLICTING && Done;
  }
  C.cupsFreeOptions(OptionCount, Options);
  if (!Done) Message = C.cupsLastErrorString();
  LastQueue = Done ? std::string(Dest->name) : std::string();
  LastJobId = Done ? JobId : 0;
  return Done;
}

std::string TCupsPrintSpooler::HeldJobNote() {
  if (LastQueue.empty()) return {};
  std::string Message;
  const TCupsLibrary* L = CupsLibrary(Message);
  if (L == nullptr) return {};
  const TCupsLibrary& C = *L;
  // The destinations as the spooler sees them now, not as they were listed before the job.
  CupsDestinations Dests(C);
  cups_dest_t* Dest = Dests.Find(LastQueue);
  if (Dest == nullptr) return {};
  const auto option = [&](const char* Name) {
    const char* Value = C.cupsGetOption(Name, Dest->num_options, Dest->options);
    return std::string(Value != nullptr ? Value : "");
  };
  // IPP printer-state 5: stopped.
  if (option("printer-state") != "5") return {};
  std::string why = option("printer-state-reasons");
  if (const std::string said = option("printer-state-message"); !said.empty()) why += (why.empty() ? "" : ": ") + said;
  return "The queue " + LastQueue + " is stopped" + (why.empty() ? "" : " (" + why + ")") + ": job " + LastQueue +
         "-" + std::to_string(LastJobId) + " is held until the queue is started again";
}

#include "platform/shims/printing/print_spooler_cups.h"

#include <strings.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "platform/core/strings/cp874.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/environment.h"
#include "platform/os/system/recent_failure.h"
#include "platform/os/system/watchdog.h"
#include "platform/shims/printing/cups_library.h"

namespace {

// The print system speaks UTF-8; the spooler seam the program's code page (874): a text that
// comes from the print system (a name, a location, a paper's or an option's text, a message) is
// converted, '?' standing for a character the code page lacks.  Given as it came, a printer's Thai
// location ("ห้องบัญชี") showed in the print dialog as other Thai letters, one for each byte.
std::string ProgramText(const char* Utf8) { return Utf8 != nullptr ? Utf8ToCp874(Utf8) : std::string(); }

// The queue and number of the last job the calling thread handed over ("" and 0: none, or refused).
thread_local std::string LastQueue;
thread_local int LastJobId = 0;

// How long the connection to the print server is waited for, and by default each question's answer.
constexpr int kCupsConnectSeconds = 30;
constexpr long kCupsAnswerSeconds = 60;
// A server found unreached, taken as such without asking it again for 10 seconds after the failure:
// the questions and the job of one print (the printer list, the default, the queue's paper, the
// job) are asked in sessions of their own, one after another, and each would wait the whole bound
// again; a print after that asks afresh.
TRecentFailure& Unreached() {
  static TRecentFailure Remembered(10);
  return Remembered;
}

// One conversation with the print server (CUPS_SERVER, the client configuration, or the local
// socket) for a question or a job.  The library's own connection waits for ever for a server that
// takes the connection and then says nothing (rtm print --printer was still waiting after 300 s), so
// this one bounds every wait: the connection's by kCupsConnectSeconds, and each question with its
// whole answer by PR_PRINT_TIMEOUT (whole seconds, kCupsAnswerSeconds by default) counted from the
// question (Ask), after which the call fails.  (A bound on each wait alone restarted with every
// byte: a server answering a byte every second or two held a print for ever.)  The server is first
// asked one short question; one that does not answer it is asked nothing more (a listing asks
// several, each waiting the bound), and Unreachable says why.
class CupsSession {
 public:
  explicit CupsSession(const TCupsLibrary& Library) : C(Library), server_(ServerName()) {
    note_ = Unreached().Recall(server_);
    if (!note_.empty()) return;
    http_ = C.httpConnect2(C.cupsServer(), C.ippPort(), nullptr, AF_UNSPEC, C.cupsEncryption(), 1,
                           kCupsConnectSeconds * 1000, nullptr);
    if (ipp_t* Answer = Ask<ipp_t*>(nullptr, [&] {
          return C.cupsDoRequest(http_, C.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        }))
      C.ippDelete(Answer);
    note_ = Why();
    if (note_.empty()) return;
    Close();
    Unreached().Remember(server_, note_);
  }
  ~CupsSession() { Close(); }
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  // The connection, for the library's calls; nullptr when the server was not reached (such a
  // session asks nothing: the library would take nullptr for its own connection, whose waits are
  // not bounded).
  http_t* Http() const { return http_; }

  // Question's result: one question to the server and its whole answer (whatever the library
  // sends and reads for it) within the answer bound counted from now.  At the bound the watchdog
  // shuts the connection, which ends every wait of the call at once, and the session counts as not
  // answering: after that nothing more is asked, Question is not called and Unanswered stands for
  // its result (so it is for a session without a connection).
  template <class Result, class Call>
  Result Ask(Result Unanswered, Call&& Question) const {
    if (http_ == nullptr || timedOut_) return Unanswered;
    const int Connection = C.httpGetFd(http_);
    TWatchdog Bound(CurrentClock(), static_cast<UInt64>(answerSeconds_) * 1000, [this, Connection] {
      timedOut_ = true;
      shutdown(Connection, SHUT_RDWR);
    });
    const Result Answer = Question();
    Bound.Stop();
    return Answer;
  }

  // Why the server could not be asked, at the start or after a call that answered nothing: no
  // connection, an answer not come within the bound, or a connection ended without an answer; ""
  // when it answered.
  std::string Unreachable() const { return note_.empty() ? Why() : note_; }

  const TCupsLibrary& C;

 private:
  // "localhost, port 631"; a server name starting with "/" is a local socket, which has no port.
  std::string ServerName() const {
    const std::string Server = C.cupsServer();
    return Server.starts_with('/') ? Server : Server + ", port " + std::to_string(C.ippPort());
  }

  std::string Why() const {
    if (timedOut_) return "the print server at " + server_ + " did not answer within " + std::to_string(answerSeconds_) + " seconds";
    if (http_ == nullptr || C.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
      return "no print server answers at " + server_ +
             " (the printing system is not running there, or CUPS_SERVER or the client configuration names another)";
    if (C.cupsLastError() == IPP_STATUS_ERROR_INTERNAL)
      return "the print server at " + server_ + " ended the connection without an answer";
    return {};
  }

  void Close() {
    if (http_ != nullptr) C.httpClose(http_);
    http_ = nullptr;
  }

  std::string server_, note_;
  http_t* http_ = nullptr;
  long answerSeconds_ = SecondsSetting(GetEnvironmentVariable("PR_PRINT_TIMEOUT"), kCupsAnswerSeconds);
  // Set by the watchdog's thread.
  mutable std::atomic<bool> timedOut_ = false;
};

// The destinations as the server lists them, freed with the list; none without a connection.
class CupsDestinations {
 public:
  explicit CupsDestinations(const CupsSession& S)
      : C(S.C), count_(S.Ask(0, [&] { return C.cupsGetDests2(S.Http(), &dests_); })) {}
  ~CupsDestinations() { C.cupsFreeDests(count_, dests_); }
  CupsDestinations(const CupsDestinations&) = delete;
  CupsDestinations& operator=(const CupsDestinations&) = delete;

  int Count() const { return count_; }
  cups_dest_t* At(int Index) const { return &dests_[Index]; }
  // The destination (not an instance of one) whose name is Name in the program's code page, its
  // Latin letters in either case, as the print system takes queue names.
  cups_dest_t* Find(const std::string& Name) const {
    for (int I = 0; I < count_; ++I)
      if (dests_[I].instance == nullptr && strcasecmp(ProgramText(dests_[I].name).c_str(), Name.c_str()) == 0)
        return &dests_[I];
    return nullptr;
  }

 private:
  const TCupsLibrary& C;
  cups_dest_t* dests_ = nullptr;
  int count_;
};

using CupsDestInfo = std::unique_ptr<cups_dinfo_t, decltype(&cupsFreeDestInfo)>;

CupsDestInfo CopyCupsInfo(const CupsSession& S, cups_dest_t* Dest) {
  return CupsDestInfo(S.Ask<cups_dinfo_t*>(nullptr, [&] { return S.C.cupsCopyDestInfo(S.Http(), Dest); }),
                      S.C.cupsFreeDestInfo);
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
  return Localized != nullptr && Name != Localized ? ProgramText(Localized) : std::string();
}

// A paper with a standard name takes the size its name gives: a driver description states sizes in
// whole points, so A4 arrives as 595 x 842 pt, 209.9 mm across instead of 210.  Its text is the
// standard name's short form ("A4", "Letter"), the name people know it by, else the spooler's (the
// spooler gives a standard paper without a text of its driver's by its size: "8.5 x 11 "").
TPrintMedia NominalMedia(const CupsSession& S, cups_dest_t* Dest, cups_dinfo_t* Info, cups_size_t& Size) {
  TPrintMedia Media{Size.media, Size.width, Size.length, {}};
  const pwg_media_t* Standard = S.C.pwgMediaForPWG(Size.media);
  if (Standard != nullptr) {
    Media.Width = Standard->width;
    Media.Length = Standard->length;
    if (Standard->ppd != nullptr) Media.Text = Standard->ppd;
  }
  if (Media.Text.empty())
    Media.Text = CupsText(S.Ask<const char*>(nullptr,
                                             [&] {
                                               return S.C.cupsLocalizeDestMedia(S.Http(), Dest, Info,
                                                                                CUPS_MEDIA_FLAGS_DEFAULT, &Size);
                                             }),
                          Size.media);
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
void ReadCupsOptions(const CupsSession& S, cups_dest_t* Dest, cups_dinfo_t* Info, TPrintDestination& Destination) {
  const TCupsLibrary& C = S.C;
  static constexpr const char* kOffered[] = {"media-source", "sides", "printer-resolution", "print-quality",
                                             "print-color-mode"};
  for (const char* Name : kOffered) {
    ipp_attribute_t* Supported = C.cupsFindDestSupported(S.Http(), Dest, Info, Name);
    if (Supported == nullptr) continue;
    TPrintOption Option{
        Name, CupsText(S.Ask<const char*>(nullptr, [&] { return C.cupsLocalizeDestOption(S.Http(), Dest, Info, Name); }),
                       Name),
        {}, {}};
    for (int I = 0; I < C.ippGetCount(Supported); ++I) {
      const std::string Value = CupsValueText(C, Supported, I);
      if (Value.empty()) continue;
      const char* Localized =
          S.Ask<const char*>(nullptr, [&] { return C.cupsLocalizeDestValue(S.Http(), Dest, Info, Name, Value.c_str()); });
      Option.Choices.push_back({Value, CupsText(Localized, Value)});
    }
    if (ipp_attribute_t* Default = C.cupsFindDestDefault(S.Http(), Dest, Info, Name))
      Option.Default = CupsValueText(C, Default, 0);
    if (!Option.Choices.empty()) Destination.Options.push_back(std::move(Option));
  }
}

// The default paper is the queue's own ("media-default", its driver description's default page
// size); the library's default answer is the locale's paper whenever the queue lists it, so a
// queue set up for A4 would print on US letter on an American locale.  A queue that names no
// default takes the library's answer.
void ReadCupsMedia(const CupsSession& S, cups_dest_t* Dest, cups_dinfo_t* Info, TPrintDestination& Destination) {
  const TCupsLibrary& C = S.C;
  const std::vector<std::string> QueueDefault =
      CupsStrings(C, C.cupsFindDestDefault(S.Http(), Dest, Info, "media"));
  cups_size_t Default;
  bool HasDefault = C.cupsGetDestMediaDefault(S.Http(), Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT, &Default) != 0;
  const int Count = C.cupsGetDestMediaCount(S.Http(), Dest, Info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int I = 0; I < Count; ++I) {
    cups_size_t Size;
    if (!C.cupsGetDestMediaByIndex(S.Http(), Dest, Info, I, CUPS_MEDIA_FLAGS_DEFAULT, &Size)) continue;
    Destination.Media.push_back(NominalMedia(S, Dest, Info, Size));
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
  const CupsSession S(*C);
  CupsDestinations Dests(S);
  std::vector<std::string> Names;
  for (int I = 0; I < Dests.Count(); ++I) {
    if (Dests.At(I)->instance == nullptr) Names.push_back(ProgramText(Dests.At(I)->name));
  }
  return Names;
}

std::string TCupsPrintSpooler::UnreachableNote() {
  std::string Why;
  const TCupsLibrary* C = CupsLibrary(Why);
  if (C == nullptr) return "the printing system's library cannot be used: " + Why;
  const CupsSession S(*C);
  const CupsDestinations Dests(S);
  return Dests.Count() > 0 ? std::string() : S.Unreachable();
}

std::string TCupsPrintSpooler::DefaultDestinationName() {
  std::string Why;
  const TCupsLibrary* C = CupsLibrary(Why);
  if (C == nullptr) return {};
  const CupsSession S(*C);
  CupsDestinations Dests(S);
  for (int I = 0; I < Dests.Count(); ++I) {
    if (Dests.At(I)->is_default) return ProgramText(Dests.At(I)->name);
  }
  return {};
}

bool TCupsPrintSpooler::GetDestination(const std::string& Name, TPrintDestination& Destination) {
  std::string Why;
  const TCupsLibrary* L = CupsLibrary(Why);
  if (L == nullptr) return false;
  const TCupsLibrary& C = *L;
  const CupsSession S(C);
  CupsDestinations Dests(S);
  cups_dest_t* Dest = Dests.Find(Name);
  if (Dest == nullptr) return false;
  Destination = TPrintDestination{};
  Destination.Name = ProgramText(Dest->name);
  const char* Type = C.cupsGetOption("printer-type", Dest->num_options, Dest->options);
  Destination.IsLocal = Type == nullptr || (std::strtol(Type, nullptr, 10) & CUPS_PRINTER_REMOTE) == 0;
  Destination.Location = ProgramText(C.cupsGetOption("printer-location", Dest->num_options, Dest->options));
  Destination.DeviceAddress = ProgramText(C.cupsGetOption("device-uri", Dest->num_options, Dest->options));
  CupsDestInfo Info = CopyCupsInfo(S, Dest);
  if (!Info) return true;
  ReadCupsMedia(S, Dest, Info.get(), Destination);
  Destination.Sources = CupsStrings(C, C.cupsFindDestSupported(S.Http(), Dest, Info.get(), "media-source"));
  const std::vector<std::string> Source =
      CupsStrings(C, C.cupsFindDestDefault(S.Http(), Dest, Info.get(), "media-source"));
  if (!Source.empty()) Destination.DefaultSource = Source.front();
  if (ipp_attribute_t* Copies = C.cupsFindDestSupported(S.Http(), Dest, Info.get(), "copies")) {
    int Upper = 1;
    C.ippGetRange(Copies, 0, &Upper);
    Destination.MaxCopies = Upper;
  }
  ipp_attribute_t* Resolution = C.cupsFindDestDefault(S.Http(), Dest, Info.get(), "printer-resolution");
  if (Resolution == nullptr) Resolution = C.cupsFindDestSupported(S.Http(), Dest, Info.get(), "printer-resolution");
  if (Resolution != nullptr) {
    int Y = 0;
    ipp_res_t Units = IPP_RES_PER_INCH;
    const int X = C.ippGetResolution(Resolution, 0, &Y, &Units);
    if (X > 0 && Y > 0 && Units == IPP_RES_PER_INCH) {
      Destination.ResolutionX = X;
      Destination.ResolutionY = Y;
    }
  }
  ReadCupsOptions(S, Dest, Info.get(), Destination);
  return true;
}

bool TCupsPrintSpooler::SubmitJob(const TPrintJob& Job, std::string& Message) {
  const TCupsLibrary* L = CupsLibrary(Message);
  if (L == nullptr) return false;
  const TCupsLibrary& C = *L;
  const CupsSession S(C);
  CupsDestinations Dests(S);
  cups_dest_t* Dest = Dests.Find(Job.Destination);
  if (Dest == nullptr) {
    const std::string Unreachable = Dests.Count() > 0 ? std::string() : S.Unreachable();
    Message = Unreachable.empty() ? "The printer or class does not exist." : "The printer cannot be reached: " + Unreachable;
    return false;
  }
  CupsDestInfo Info = CopyCupsInfo(S, Dest);
  int OptionCount = 0;
  cups_option_t* Options = nullptr;
  for (const auto& [Name, Value] : Job.Options) OptionCount = C.cupsAddOption(Name.c_str(), Value.c_str(), OptionCount, &Options);
  int JobId = 0;
  // The job's name, the document's (code page 874), is the print system's text: UTF-8.
  const std::string Title = Cp874ToUtf8(Job.Title);
  // The job asks four times, each within the bound: its creation, the document's start, the
  // document itself (sent whole), and the server's answer to it.
  bool Done = S.Ask(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, [&] {
                return C.cupsCreateDestJob(S.Http(), Dest, Info.get(), &JobId, Title.c_str(), OptionCount, Options);
              }) <= IPP_STATUS_OK_CONFLICTING;
  if (Done) {
    Done = S.Ask(HTTP_STATUS_ERROR, [&] {
             return C.cupsStartDestDocument(S.Http(), Dest, Info.get(), JobId, Title.c_str(), CUPS_FORMAT_PDF, 0,
                                          nullptr, 1);
           }) == HTTP_STATUS_CONTINUE &&
           S.Ask(HTTP_STATUS_ERROR, [&] {
             return C.cupsWriteRequestData(S.Http(), Job.Document.data(), Job.Document.size());
           }) == HTTP_STATUS_CONTINUE;
    Done = S.Ask(IPP_STATUS_ERROR_INTERNAL, [&] { return C.cupsFinishDestDocument(S.Http(), Dest, Info.get()); }) <=
               IPP_STATUS_OK_CONFLICTING &&
           Done;
  }
  C.cupsFreeOptions(OptionCount, Options);
  if (!Done) {
    const std::string Unreachable = S.Unreachable();
    Message = Unreachable.empty() ? ProgramText(C.cupsLastErrorString()) : Unreachable;
  }
  LastQueue = Done ? ProgramText(Dest->name) : std::string();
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
  const CupsSession S(C);
  CupsDestinations Dests(S);
  cups_dest_t* Dest = Dests.Find(LastQueue);
  if (Dest == nullptr) return {};
  const auto option = [&](const char* Name) { return ProgramText(C.cupsGetOption(Name, Dest->num_options, Dest->options)); };
  // IPP printer-state 5: stopped.
  if (option("printer-state") != "5") return {};
  std::string why = option("printer-state-reasons");
  if (const std::string said = option("printer-state-message"); !said.empty()) why += (why.empty() ? "" : ": ") + said;
  return "The queue " + LastQueue + " is stopped" + (why.empty() ? "" : " (" + why + ")") + ": job " + LastQueue +
         "-" + std::to_string(LastJobId) + " is held until the queue is started again";
}

// The print spooler: which destinations (printers) exist, in the spooler's own order, which one is
// the default, and what each offers.  Its texts (names, locations, papers' and options' texts,
// messages, a job's title) are in the program's code page (874), whatever the spooler behind
// speaks (the printing system's client library converts from and to UTF-8).  One process-wide spooler serves the program; the system's
// (the printing system's client library) or, for tests and tools, a fake of printers the caller
// describes (SetPrintSpooler).  Without one set, no printer is installed.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/types.h"

// One paper a destination takes: its name and portrait size in hundredths of a millimetre, and
// the spooler's text for it ("A4", "US Letter"; empty when it gives none).
struct TPrintMedia {
  TPrintMedia(std::string Name = {}, Integer Width = 0, Integer Length = 0, std::string Text = {})
      : Name(std::move(Name)), Width(Width), Length(Length), Text(std::move(Text)) {}

  std::string Name;
  Integer Width;
  Integer Length;
  std::string Text;
};

// Unprintable margins, hundredths of a millimetre.
struct TPrintMargins {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
};

// One value of a job option as the job takes it ("two-sided-long-edge", "4", "600dpi") and the
// spooler's text for it (empty when it gives none).
struct TPrintChoice {
  std::string Value;
  std::string Text;
};

// A job option the destination offers beside its paper and copies, by the job's option name
// ("media-source", "sides", "printer-resolution", "print-quality", "print-color-mode"): the
// spooler's text for the option (empty when none), its values in the spooler's order, and the
// value the destination takes when a job names none (empty when it does not say).
struct TPrintOption {
  std::string Name;
  std::string Text;
  std::vector<TPrintChoice> Choices;
  std::string Default;
};

struct TPrintDestination {
  std::string Name;
  bool IsLocal = true;  // false for a queue shared from another host
  // Where the printer stands as its queue describes it ("Room 2, first floor"); empty when unsaid.
  std::string Location;
  // The device the queue sends to ("ipp://10.0.0.5/ipp/print", "usb://Maker/Model") as the spooler
  // gives it, which may hold a user name and password; empty when the spooler does not say.
  std::string DeviceAddress;
  std::vector<TPrintMedia> Media;
  std::vector<std::string> Sources;  // input trays by keyword ("auto", "top", "manual" ...)
  Integer MaxCopies = 1;
  std::string DefaultMedia;   // a Media name; empty: the first
  std::string DefaultSource;  // a Sources keyword; empty: none
  Integer ResolutionX = 600;  // dots per inch
  Integer ResolutionY = 600;
  TPrintMargins Margins;
  std::vector<TPrintOption> Options;  // what its document properties offer, in this order
};

// A document handed to the spooler: a PDF of paper-sized pages and the job's options, as
// name/value pairs ("media", "copies", "collate", "sides", "media-source", ...).
struct TPrintJob {
  std::string Destination;
  std::string Title;
  std::string Document;
  std::vector<std::pair<std::string, std::string>> Options;
};

class TPrintSpooler {
 public:
  virtual ~TPrintSpooler() = default;
  // Destination names in the spooler's order.
  virtual std::vector<std::string> DestinationNames() = 0;
  // The default destination's name; empty when there is none.
  virtual std::string DefaultDestinationName() = 0;
  // False when Name is no destination (or can no longer be asked).
  virtual bool GetDestination(const std::string& Name, TPrintDestination& Destination) = 0;
  // Hands the job over; false with the spooler's message when it is refused (a queue stopped or
  // removed, a document it cannot take).
  virtual bool SubmitJob(const TPrintJob& Job, std::string& Message) = 0;
  // Why the last job this spooler took from the calling thread will not print now, when its queue
  // holds it (a queue that is stopped takes jobs and keeps them): the queue's name and state and
  // the job's number; empty when nothing stands in its way, or the spooler cannot tell.
  virtual std::string HeldJobNote() { return {}; }
  // Why the spooler cannot be asked now: its server, and that nothing answers there; empty when it
  // answers (a spooler without a server always does).  A program that prints to a queue it names
  // says this rather than that the queue does not exist.
  virtual std::string UnreachableNote() { return {}; }
};

// Address without the user name and password between its "//" and an "@" of its authority
// ("smb://user:secret@host/queue" is "smb://host/queue").
std::string AddressWithoutCredentials(const std::string& Address);

// The bin numbers of input trays by keyword: "auto" 7, "top" 1, "bottom" 2, "middle" 3, "manual" 4,
// "envelope" 5, "large-capacity" 11; any other tray an own number from 256 on, in order.
std::vector<Integer> PrintSourceBins(const std::vector<std::string>& Sources);

// Answers the spooler it replaces; the program owns both.  Set before the first printer lookup.
TPrintSpooler* SetPrintSpooler(TPrintSpooler* Spooler);
// Nil when none is set.
TPrintSpooler* GetPrintSpooler();

// The fake: destinations as added, the default as set; every job accepted is kept, and jobs are
// refused with a message once one is set.
class TFakePrintSpooler : public TPrintSpooler {
 public:
  void AddDestination(const TPrintDestination& Destination) { destinations_.push_back(Destination); }
  void SetDefaultDestinationName(const std::string& Name) { defaultName_ = Name; }
  // Empty accepts jobs again.
  void SetRefusal(const std::string& Message);
  std::vector<TPrintJob> Jobs() const;

  std::vector<std::string> DestinationNames() override;
  std::string DefaultDestinationName() override { return defaultName_; }
  bool GetDestination(const std::string& Name, TPrintDestination& Destination) override;
  bool SubmitJob(const TPrintJob& Job, std::string& Message) override;

 private:
  std::vector<TPrintDestination> destinations_;
  std::string defaultName_;
  mutable std::mutex jobsLock_;
  std::vector<TPrintJob> jobs_;
  std::string refusal_;
};

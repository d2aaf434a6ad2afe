/*
 * Builds device modes for a print destination and turns them into page geometry and job options.
 * DocumentPropertiesA ties the steps together: it fills in the driver's defaults, merges the
 * caller's mode over them and, if asked, passes the result through the installed prompt and
 * applies the answers. Option values are checked against what the destination lists, so an unknown
 * choice leaves the earlier value standing. Paper, tray and sides live in the public fields, other
 * chosen options in DriverOptions, and a chosen resolution in both, since the page geometry reads
 * the fields.
 */
#include "platform/shims/printing/print_driver.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

namespace {

// Device modes give paper sizes in tenths of a millimetre, and an inch is 25.4 mm.
constexpr double kTenthsMMPerInch = 254.0;
constexpr const char* kPaperOption = "media";
constexpr const char* kOrientationOption = "orientation";
constexpr const char* kSourceOption = "media-source";
constexpr const char* kSidesOption = "sides";
constexpr const char* kResolutionOption = "printer-resolution";
// The "sides" values of DMDUP_SIMPLEX, DMDUP_VERTICAL and DMDUP_HORIZONTAL.
constexpr const char* kSides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};

// Null until a prompt is installed; a call that asks for one then answers cancel.
std::atomic<TDocumentPropertiesPrompt> CurrentPrompt{nullptr};

// The answer points into Destination.Media, so it holds only while that list exists unchanged.
const TPrintMedia* FindMedia(const TPrintDestination& Destination, const std::string& Name) {
  for (const TPrintMedia& Media : Destination.Media) {
    if (Media.Name == Name) return &Media;
  }
  return nullptr;
}

// Hundredths of a millimetre to tenths, rounded.
Integer MediaTenths(Integer Hundredths) { return static_cast<Integer>(std::lround(Hundredths / 10.0)); }

// A width of 2100 tenths (210 mm) at 600 dpi is 2100 * 600 / 254 = 4960.63, rounded to 4961
// pixels.
Integer TenthsToPixels(double Tenths, Integer Dpi) {
  return static_cast<Integer>(std::lround(Tenths * Dpi / kTenthsMMPerInch));
}

// "210" or "210.5".
std::string TenthsAsMillimetres(Integer Tenths) {
  // Whole-number arithmetic keeps the decimal sign a point in any locale, as the custom media
  // value needs: 2159 gives "215.9".
  std::string Text = std::to_string(Tenths / 10);
  if (Tenths % 10 != 0) Text += "." + std::to_string(Tenths % 10);
  return Text;
}

const TPrintOption* FindOption(const TPrintDestination& Destination, const std::string& Name) {
  for (const TPrintOption& Option : Destination.Options) {
    if (Option.Name == Name) return &Option;
  }
  return nullptr;
}

bool Lists(const TPrintOption& Option, const std::string& Value) {
  return std::any_of(Option.Choices.begin(), Option.Choices.end(),
                     [&](const TPrintChoice& Choice) { return Choice.Value == Value; });
}

// Dots per inch of a "printer-resolution" value, "600dpi" or "600x1200dpi"; false for another form.
bool ParseResolution(const std::string& Value, Integer& X, Integer& Y) {
  // Used receives the count of characters read once the whole pattern has matched, so comparing it
  // with the length rejects trailing text. "600x1200dpi" matches with 11.
  int Across = 0, Down = 0, Used = 0;
  const bool Both = std::sscanf(Value.c_str(), "%dx%ddpi%n", &Across, &Down, &Used) == 2 && Used == int(Value.size());
  if (!Both) {
    // "600dpi" fails the two-number pattern at the "x" and is read here, giving 600 both ways.
    // "600x1200dpcm" fails both patterns, and X and Y stay as they were.
    if (std::sscanf(Value.c_str(), "%ddpi%n", &Across, &Used) != 1 || Used != int(Value.size())) return false;
    Down = Across;
  }
  if (Across <= 0 || Down <= 0) return false;
  X = Across;
  Y = Down;
  return true;
}

// The inverse of ParseResolution: equal values use the short form, so 600 and 600 give "600dpi",
// which must match the spooler's spelling to be found among the choices.
std::string ResolutionValue(Integer X, Integer Y) {
  return std::to_string(X) + (X == Y ? "" : "x" + std::to_string(Y)) + "dpi";
}

// A keyword as words: "large-capacity" reads "Large capacity".
std::string KeywordText(const std::string& Keyword) {
  std::string Text = Keyword;
  std::replace(Text.begin(), Text.end(), '-', ' ');
  std::replace(Text.begin(), Text.end(), '_', ' ');
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  if (!Text.empty()) Text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[0])));
  return Text;
}

using TTextTable = std::span<const std::pair<const char*, const char*>>;

// The text Table gives Key; nil when it has none.
const char* TextIn(TTextTable Table, const std::string& Key) {
  for (const auto& [Entry, Text] : Table) {
    if (Key == Entry) return Text;
  }
  return nullptr;
}

// The driver's texts where the spooler gives none.
std::string OptionText(const TPrintOption& Option) {
  static constexpr std::pair<const char*, const char*> kOptions[] = {
      {"media", "Paper size"},          {"orientation", "Orientation"},     {"media-source", "Paper source"},
      {"sides", "Two-sided printing"}, {"printer-resolution", "Resolution"}, {"print-quality", "Print quality"},
      {"print-color-mode", "Colour"}};
  if (!Option.Text.empty()) return Option.Text;
  const char* Text = TextIn(kOptions, Option.Name);
  return Text != nullptr ? Text : KeywordText(Option.Name);
}

// The spooler's own text wins, then a readable resolution, then the table, and last the keyword
// turned into words.
std::string ChoiceText(const std::string& Option, const TPrintChoice& Choice) {
  static constexpr std::pair<const char*, const char*> kQualities[] = {{"3", "Draft"}, {"4", "Normal"}, {"5", "High"}};
  static constexpr std::pair<const char*, const char*> kKeywords[] = {
      {"one-sided", "Off"}, {"two-sided-long-edge", "Long edge"}, {"two-sided-short-edge", "Short edge"},
      {"color", "Colour"},  {"auto", "Automatic"}};
  if (!Choice.Text.empty()) return Choice.Text;
  Integer X = 0, Y = 0;
  if (Option == kResolutionOption && ParseResolution(Choice.Value, X, Y))
    return X == Y ? std::to_string(X) + " dpi" : std::to_string(X) + " x " + std::to_string(Y) + " dpi";
  // Print qualities are bare digits, so they have a table of their own: "4" reads "Normal" there
  // and stays "4" under another option.
  const char* Text = TextIn(Option == "print-quality" ? TTextTable(kQualities) : TTextTable(kKeywords), Choice.Value);
  return Text != nullptr ? Text : KeywordText(Choice.Value);
}

// Starts from a fresh mode, so nothing of the old one survives. The paper is the destination's
// default medium, else its first, else the custom name with the sizes a new TDevMode has.
void FillDriverDefaults(const TPrintDestination& Destination, TDevMode& Mode) {
  Mode = TDevMode{};
  Mode.dmDeviceName = Destination.Name;
  Mode.dmFields = DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX |
                  DM_PRINTQUALITY | DM_YRESOLUTION | DM_FORMNAME;
  const TPrintMedia* Media = FindMedia(Destination, Destination.DefaultMedia);
  if (Media == nullptr && !Destination.Media.empty()) Media = &Destination.Media.front();
  if (Media != nullptr) {
    Mode.dmFormName = Media->Name;
    Mode.dmPaperWidth = MediaTenths(Media->Width);
    Mode.dmPaperLength = MediaTenths(Media->Length);
  } else {
    Mode.dmFormName = kCustomMediaName;
  }
  const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
  for (std::size_t I = 0; I < Bins.size(); ++I) {
    if (Destination.Sources[I] == Destination.DefaultSource) Mode.dmDefaultSource = Bins[I];
  }
  Mode.dmPrintQuality = Destination.ResolutionX;
  Mode.dmYResolution = Destination.ResolutionY;
}

// The private option named Name among a device mode's DriverOptions (their end when none is).
auto FindDriverOption(auto& Options, const std::string& Name) {
  // The deduced parameter lets this serve both const and changeable lists, giving the matching
  // iterator.
  return std::find_if(Options.begin(), Options.end(), [&](const auto& Entry) { return Entry.first == Name; });
}

// A private option chosen, kept when the destination offers that value; the public fields hold the
// tray and the sides, and follow a resolution.
void SetDriverOption(const TPrintDestination& Destination, const std::string& Name, const std::string& Value,
                     TDevMode& Mode) {
  const TPrintOption* Option = FindOption(Destination, Name);
  if (Option == nullptr || !Lists(*Option, Value) || Name == kSourceOption || Name == kSidesOption) return;
  // An existing entry is overwritten, not added again, so setting a name twice still sends it once
  // with the job.
  const auto Found = FindDriverOption(Mode.DriverOptions, Name);
  if (Found != Mode.DriverOptions.end()) Found->second = Value;
  else Mode.DriverOptions.emplace_back(Name, Value);
  Integer X = 0, Y = 0;
  // "600x1200dpi" sets dmPrintQuality to 600 and dmYResolution to 1200, which keeps the page's
  // pixel size in line with the resolution sent to the printer.
  if (Name == kResolutionOption && ParseResolution(Value, X, Y)) {
    Mode.dmPrintQuality = X;
    Mode.dmYResolution = Y;
  }
}

// The automatic bin is accepted even when no tray of the destination maps to it.
bool ValidBin(const TPrintDestination& Destination, Integer Bin) {
  if (Bin == DMBIN_AUTO) return true;
  for (Integer Known : PrintSourceBins(Destination.Sources)) {
    if (Known == Bin) return true;
  }
  return false;
}

// The caller's wishes over the defaults: a known medium by name, else a custom size of the
// given width and length.
void MergeDevMode(const TPrintDestination& Destination, const TDevMode& In, TDevMode& Out) {
  // A field counts only when its flag is set in In.dmFields and its value is in range; otherwise
  // Out keeps the default.
  if ((In.dmFields & DM_ORIENTATION) && (In.dmOrientation == DMORIENT_PORTRAIT || In.dmOrientation == DMORIENT_LANDSCAPE))
    Out.dmOrientation = In.dmOrientation;
  // The paper number is only carried along; the form name and the dimensions are decided
  // separately below.
  if (In.dmFields & DM_PAPERSIZE) {
    Out.dmPaperSize = In.dmPaperSize;
    Out.dmFields |= DM_PAPERSIZE;
  }
  // A known form name wins over any width and length given with it, and the size then comes from
  // the medium. An unknown name falls through to the custom size, which needs both flags and two
  // positive values; failing that, the default paper stays.
  const TPrintMedia* Media = (In.dmFields & DM_FORMNAME) ? FindMedia(Destination, In.dmFormName) : nullptr;
  if (Media != nullptr) {
    Out.dmFormName = Media->Name;
    Out.dmPaperWidth = MediaTenths(Media->Width);
    Out.dmPaperLength = MediaTenths(Media->Length);
  } else if ((In.dmFields & DM_PAPERWIDTH) && (In.dmFields & DM_PAPERLENGTH) && In.dmPaperWidth > 0 &&
             In.dmPaperLength > 0) {
    Out.dmFormName = kCustomMediaName;
    Out.dmPaperWidth = In.dmPaperWidth;
    Out.dmPaperLength = In.dmPaperLength;
  }
  // Copies are kept between 1 and the destination's maximum, itself taken as at least 1: with a
  // maximum of 99, 250 becomes 99 and 0 becomes 1.
  if (In.dmFields & DM_COPIES)
    Out.dmCopies = std::max<Integer>(1, std::min<Integer>(In.dmCopies, std::max<Integer>(1, Destination.MaxCopies)));
  if ((In.dmFields & DM_DEFAULTSOURCE) && ValidBin(Destination, In.dmDefaultSource))
    Out.dmDefaultSource = In.dmDefaultSource;
  if ((In.dmFields & DM_DUPLEX) && In.dmDuplex >= DMDUP_SIMPLEX && In.dmDuplex <= DMDUP_HORIZONTAL)
    Out.dmDuplex = In.dmDuplex;
  // The resolution is taken over through these entries, not from In's dmPrintQuality and
  // dmYResolution.
  for (const auto& [Name, Value] : In.DriverOptions) SetDriverOption(Destination, Name, Value, Out);
}

// The tray keyword of a bin; empty when the destination has no such tray.
std::string SourceOf(const TPrintDestination& Destination, Integer Bin) {
  // With several trays on one bin, the first in the destination's order is the answer.
  const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
  for (std::size_t I = 0; I < Bins.size(); ++I) {
    if (Bins[I] == Bin) return Destination.Sources[I];
  }
  return {};
}

// What the device mode chooses of a destination's option: its value when listed, else the
// option's default, else its first value.
std::string ChosenValue(const TPrintDestination& Destination, const TPrintOption& Option, const TDevMode& Mode) {
  std::string Value;
  if (Option.Name == kSourceOption) {
    Value = SourceOf(Destination, Mode.dmDefaultSource);
  } else if (Option.Name == kSidesOption) {
    // The duplex constants start at 1 and kSides at 0, so the range check guards the index:
    // DMDUP_VERTICAL, 2, picks "two-sided-long-edge".
    if (Mode.dmDuplex >= DMDUP_SIMPLEX && Mode.dmDuplex <= DMDUP_HORIZONTAL) Value = kSides[Mode.dmDuplex - 1];
  } else if (Option.Name == kResolutionOption) {
    Value = ResolutionValue(Mode.dmPrintQuality, Mode.dmYResolution);
  } else {
    const auto Found = FindDriverOption(Mode.DriverOptions, Option.Name);
    if (Found != Mode.DriverOptions.end()) Value = Found->second;
  }
  // A mode can ask for more than the printer has: with duplex 2 on a destination that lists only
  // "one-sided", the value is not found and the option's default is used.
  if (Lists(Option, Value)) return Value;
  // The test for no choices comes before front(), which must not be called on an empty list.
  if (Lists(Option, Option.Default) || Option.Choices.empty()) return Option.Default;
  return Option.Choices.front().Value;
}

}  // namespace

// Lists paper first, then orientation, then the destination's own options in their order. The
// first two are made here from the media list and the mode; ApplyDocumentProperties reads the
// result back.
std::vector<TDocumentProperty> DocumentPropertiesOf(const TPrintDestination& Destination, const TDevMode& DevMode) {
  std::vector<TDocumentProperty> Properties;
  TDocumentProperty Paper{{kPaperOption, {}, {}, Destination.DefaultMedia}, DevMode.dmFormName};
  for (const TPrintMedia& Media : Destination.Media)
    Paper.Option.Choices.push_back({Media.Name, Media.Text.empty() ? Media.Name : Media.Text});
  // A size without a listed medium gets a choice of its own, so that the chosen value is among
  // those shown. 2159 by 2794 tenths reads "Custom (215.9 x 279.4 mm)".
  if (FindMedia(Destination, DevMode.dmFormName) == nullptr) {
    Paper.Chosen = kCustomMediaName;
    Paper.Option.Choices.push_back({kCustomMediaName, "Custom (" + TenthsAsMillimetres(DevMode.dmPaperWidth) + " x " +
                                                          TenthsAsMillimetres(DevMode.dmPaperLength) + " mm)"});
  }
  Properties.push_back(std::move(Paper));
  Properties.push_back({{kOrientationOption, {}, {{"portrait", "Portrait"}, {"landscape", "Landscape"}}, "portrait"},
                        DevMode.dmOrientation == DMORIENT_LANDSCAPE ? "landscape" : "portrait"});
  for (const TPrintOption& Option : Destination.Options)
    Properties.push_back({Option, ChosenValue(Destination, Option, DevMode)});
  // The texts are filled in after the list is complete. Media choices already carry one, which
  // ChoiceText leaves alone.
  for (TDocumentProperty& Property : Properties) {
    Property.Option.Text = OptionText(Property.Option);
    for (TPrintChoice& Choice : Property.Option.Choices) Choice.Text = ChoiceText(Property.Option.Name, Choice);
  }
  return Properties;
}

// The reverse of DocumentPropertiesOf. Properties may have been changed by the prompt, so each
// value is looked up again and an unknown one is skipped.
void ApplyDocumentProperties(const TPrintDestination& Destination, const std::vector<TDocumentProperty>& Properties,
                             TDevMode& DevMode) {
  for (const auto& [Option, Value] : Properties) {
    if (Option.Name == kPaperOption) {
      // The custom choice is normally no listed medium, so choosing it keeps the size the mode
      // already has.
      if (const TPrintMedia* Media = FindMedia(Destination, Value)) {
        DevMode.dmFormName = Media->Name;
        DevMode.dmPaperWidth = MediaTenths(Media->Width);
        DevMode.dmPaperLength = MediaTenths(Media->Length);
      }
    } else if (Option.Name == kOrientationOption) {
      if (Value == "portrait" || Value == "landscape")
        DevMode.dmOrientation = Value == "portrait" ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    } else if (const TPrintOption* Offered = FindOption(Destination, Option.Name); Offered && Lists(*Offered, Value)) {
      if (Option.Name == kSourceOption) {
        const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
        for (std::size_t I = 0; I < Bins.size(); ++I) {
          if (Destination.Sources[I] == Value) DevMode.dmDefaultSource = Bins[I];
        }
      } else if (Option.Name == kSidesOption) {
        // Finds the constant whose keyword this is: "two-sided-short-edge" is at index 2 and gives
        // 3, DMDUP_HORIZONTAL.
        for (Integer Duplex = DMDUP_SIMPLEX; Duplex <= DMDUP_HORIZONTAL; ++Duplex) {
          if (Value == kSides[Duplex - 1]) DevMode.dmDuplex = Duplex;
        }
      } else {
        SetDriverOption(Destination, Option.Name, Value, DevMode);
      }
    }
  }
}

// Answers the prompt it replaces, so a caller can put that one back afterwards.
TDocumentPropertiesPrompt SetDocumentPropertiesPrompt(TDocumentPropertiesPrompt Prompt) {
  return CurrentPrompt.exchange(Prompt);
}

// The handle is a heap record holding the destination as it was when asked, so later calls on it
// do not go back to the spooler. Success passes ownership to the caller, who ends it with
// ClosePrinter; on failure the unique_ptr frees it.
HPRINTER OpenPrinterA(const std::string& Name) {
  TPrintSpooler* Spooler = GetPrintSpooler();
  auto Connection = std::make_unique<TPrinterConnection>();
  if (Spooler == nullptr || !Spooler->GetDestination(Name, Connection->Destination)) return nullptr;
  return Connection.release();
}

void ClosePrinter(HPRINTER Printer) { delete Printer; }

Integer DocumentPropertiesA(void* Window, HPRINTER Printer, const std::string& /*Device*/, TDevMode* Out,
                            const TDevMode* In, DWORD Mode) {
  if (Printer == nullptr) return -1;
  if (Mode == 0) return static_cast<Integer>(sizeof(TDevMode));
  // Without an output buffer the prompt is not shown, and a prompting call is answered as
  // cancelled.
  if (!(Mode & DM_OUT_BUFFER) || Out == nullptr) return (Mode & DM_IN_PROMPT) ? kDocumentPropertiesCancel : -1;
  const TPrintDestination& Destination = Printer->Destination;
  // The mode is built in a local, so Out may be the same object as In, and a cancelled prompt
  // leaves Out as it was.
  TDevMode Result;
  FillDriverDefaults(Destination, Result);
  if ((Mode & DM_IN_BUFFER) && In != nullptr) MergeDevMode(Destination, *In, Result);
  if (Mode & DM_IN_PROMPT) {
    // The pointer is loaded once, so the one tested for null is the one called even if another
    // thread swaps the prompt.
    const TDocumentPropertiesPrompt Prompt = CurrentPrompt.load();
    std::vector<TDocumentProperty> Properties = DocumentPropertiesOf(Destination, Result);
    if (Prompt == nullptr || !Prompt(Window, Destination.Name, Properties)) return kDocumentPropertiesCancel;
    ApplyDocumentProperties(Destination, Properties, Result);
  }
  *Out = std::move(Result);
  return kDocumentPropertiesOK;
}

TPrinterPage PrinterPageOf(const TPrintDestination& Destination, const TDevMode& DevMode) {
  TPrinterPage Page;
  // A mode without a positive resolution falls back on the destination's, each axis by itself.
  Page.DpiX = DevMode.dmPrintQuality > 0 ? DevMode.dmPrintQuality : Destination.ResolutionX;
  Page.DpiY = DevMode.dmYResolution > 0 ? DevMode.dmYResolution : Destination.ResolutionY;
  const bool Landscape = DevMode.dmOrientation == DMORIENT_LANDSCAPE;
  // Landscape swaps the paper's sides but not the resolutions: 2100 by 2970 tenths at 600 dpi
  // gives 7016 by 4961 pixels.
  const double Width = Landscape ? DevMode.dmPaperLength : DevMode.dmPaperWidth;
  const double Height = Landscape ? DevMode.dmPaperWidth : DevMode.dmPaperLength;
  Page.PhysicalWidth = TenthsToPixels(Width, Page.DpiX);
  Page.PhysicalHeight = TenthsToPixels(Height, Page.DpiY);
  // The margins are the portrait paper's; turned a quarter to the left for landscape, its left
  // margin comes to the bottom.
  const TPrintMargins& M = Destination.Margins;
  // The margins are given by position, so this turn depends on the order of TPrintMargins' fields.
  const TPrintMargins Turned = Landscape ? TPrintMargins{M.Top, M.Right, M.Bottom, M.Left} : M;
  // Dividing as a double keeps the hundredths until the final rounding: a margin of 423 is 42.3
  // tenths, or 99.92 pixels at 600 dpi, and gives 100, where 42 would give 99.
  Page.OffsetLeft = TenthsToPixels(Turned.Left / 10.0, Page.DpiX);
  Page.OffsetTop = TenthsToPixels(Turned.Top / 10.0, Page.DpiY);
  Page.OffsetRight = TenthsToPixels(Turned.Right / 10.0, Page.DpiX);
  Page.OffsetBottom = TenthsToPixels(Turned.Bottom / 10.0, Page.DpiY);
  return Page;
}

std::vector<std::pair<std::string, std::string>> PrintJobOptionsOf(const TPrintDestination& Destination,
                                                                   const TDevMode& DevMode) {
  std::vector<std::pair<std::string, std::string>> Options;
  // The paper goes out unturned, and no orientation option is added, since the page geometry has
  // already swapped the sides. A size without a listed medium is spelled out, as in
  // "Custom.215.9x279.4mm".
  if (FindMedia(Destination, DevMode.dmFormName) != nullptr) {
    Options.emplace_back("media", DevMode.dmFormName);
  } else {
    Options.emplace_back("media", "Custom." + TenthsAsMillimetres(DevMode.dmPaperWidth) + "x" +
                                      TenthsAsMillimetres(DevMode.dmPaperLength) + "mm");
  }
  Options.emplace_back("copies", std::to_string(std::max<Integer>(1, DevMode.dmCopies)));
  // A value outside the three duplex constants counts as 1, one-sided, which also keeps the index
  // in range.
  const Integer Duplex = DevMode.dmDuplex >= DMDUP_SIMPLEX && DevMode.dmDuplex <= DMDUP_HORIZONTAL ? DevMode.dmDuplex : 1;
  Options.emplace_back("sides", kSides[Duplex - 1]);
  const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
  // When no tray has the mode's bin, no media-source is sent.
  for (std::size_t I = 0; I < Bins.size(); ++I) {
    if (Bins[I] == DevMode.dmDefaultSource) Options.emplace_back("media-source", Destination.Sources[I]);
  }
  Options.insert(Options.end(), DevMode.DriverOptions.begin(), DevMode.DriverOptions.end());
  return Options;
}

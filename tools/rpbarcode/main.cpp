// rpbarcode TYPE DATA [options] (--png FILE | --pattern | --codewords) draws one bar code as the
// report library prints it, for people and for checks by outside readers.
//
// TYPE names a symbology: a one-dimensional one (bcUPC_A, bcEAN_13, bcCode128, ...) or bcPDF417 /
// bcMaxicode.  DATA is UTF-8 turned into code page 874; --hex BYTES gives the bytes instead (two
// hexadecimal digits a byte: Code 128's control bytes).  The settings are written into a bar-code
// component through its own writes (the type first, then the data), the component fills its draw
// command, and the command draws at --dpi N (default 600) on a white page image with 0.25 inch of
// white around the symbol's box, saved as a PNG (--png FILE).
//
// One-dimensional options: --orientation LeftToRight|RightToLeft|TopToBottom|BottomToTop,
// --add-on CODE, --no-check-digit, --auto-encode | --no-auto-encode, --bar-width UM (micrometres),
// --wide-ratio R, --bearer-bars, --no-text.  Printed after drawing: "data=" the command's data
// (bytes below 32 or above 126 as \xHH), "size=W H" (the box in thousandths of a millimetre) and
// "code=ok" or "code=invalid".  --pattern prints "bars=" and "addon=" the patterns built at N dpi
// instead of drawing.
//
// Two-dimensional options: --ecc N (-1 automatic, 0 to 8), --columns N, --rows N, --truncated,
// --mode 2..6, --postal TEXT, --country N, --service N, --module PX (bar width and height in screen
// pixels), --quiet PX, --no-text (no caption).  DATA is the symbol's code, escapes included.
//
// rpbarcode --help prints the usage on standard output (exit status 0); wrong usage (an unknown
// option or type, a bad value) prints the reason and the usage on standard error, exit status 2;
// other errors exit 1.
// --codewords prints "rows=R columns=C level=L" (MaxiCode: "mode=M") and then all the symbol's
// codewords on one line, separated by blanks, instead of drawing.
//
// FILE is read as command_line_path.h says and written whole or not at all by the output rules
// (platform/os/files/output_file.h): a device, a FIFO or a link's file, never a file of another
// spelling.  A picture the platform cannot make (a side above 32767 pixels, above 1 GiB) is refused
// with its size and the limit, and nothing is written.
//
// Errors (a refused setting, data the symbology refuses, a symbol that cannot be drawn, a picture
// too large, a file that cannot be written, bad arguments): the message on standard error, in the
// locale's character set with FILE as given, exit status 1.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/type_info/type_info.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/gdi/raster/pixel_surface.h"
#include "platform/os/files/output_file.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "report/components/barcode/rp_barcode.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode/rp_draw_barcode.h"
#include "report/components/barcode2d/rp_2d_barcode.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/core/report_core_units.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_pages_units.h"

namespace {

constexpr char kUsage[] =
    "usage: rpbarcode TYPE DATA [--hex BYTES] [--dpi N] [--orientation LeftToRight|RightToLeft|TopToBottom|"
    "BottomToTop] [--add-on CODE] [--no-check-digit] [--auto-encode | --no-auto-encode] [--bar-width UM] "
    "[--wide-ratio R] [--bearer-bars] [--ecc N] [--columns N] [--rows N] [--truncated] [--mode 2..6] "
    "[--postal TEXT] [--country N] [--service N] [--module PX] [--quiet PX] [--no-text] "
    "(--png FILE | --pattern | --codewords)";

struct TRpbarcodeOptions {
  std::string type;
  std::string data;
  Integer dpi = 600;
  std::optional<TrpBarCodeOrientation> orientation;
  std::string addOn;
  bool noCheckDigit = false;
  std::optional<bool> autoEncode;
  std::optional<Integer> barWidth;
  std::optional<double> wideRatio;
  bool bearerBars = false;
  bool noText = false;
  std::optional<Integer> ecc, columns, rows, mode, country, service, module, quiet;
  bool truncated = false;
  std::optional<std::string> postal;
  std::string png;
  bool pattern = false;
  bool codewords = false;
};

// Wrong usage: the message and the usage on standard error, exit status 2.
class ERpbarcodeUsage : public Exception {
 public:
  using Exception::Exception;
};

[[noreturn]] void RpbarcodeUsageError(const std::string& Message) { throw ERpbarcodeUsage(Message + "\n" + kUsage); }

std::string RpbarcodeHexBytes(std::string_view Hex) {
  if (Hex.size() % 2 != 0) RpbarcodeUsageError("--hex needs two hexadecimal digits a byte");
  std::string bytes;
  for (std::size_t i = 0; i < Hex.size(); i += 2) {
    Integer value = 0;
    if (!TryStrToInt("$" + std::string(Hex.substr(i, 2)), value)) RpbarcodeUsageError("--hex: no hexadecimal byte");
    bytes += static_cast<char>(value);
  }
  return bytes;
}

Integer RpbarcodeInteger(std::string_view Option, std::string_view Text) {
  Integer value = 0;
  if (!TryStrToInt(Text, value)) RpbarcodeUsageError(std::string(Option) + " needs a whole number");
  return value;
}

TRpbarcodeOptions RpbarcodeParse(int argc, char** argv) {
  TRpbarcodeOptions options;
  std::vector<std::string> positional;
  std::optional<std::string> hex;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) RpbarcodeUsageError(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--hex") hex = RpbarcodeHexBytes(value());
    else if (arg == "--dpi") options.dpi = RpbarcodeInteger(arg, value());
    else if (arg == "--orientation") {
      const Integer ordinal = GetEnumValue(TypeInfo<TrpBarCodeOrientation>(), "or" + value());
      if (ordinal < 0) RpbarcodeUsageError("unknown orientation");
      options.orientation = static_cast<TrpBarCodeOrientation>(ordinal);
    } else if (arg == "--add-on") options.addOn = value();
    else if (arg == "--no-check-digit") options.noCheckDigit = true;
    else if (arg == "--auto-encode") options.autoEncode = true;
    else if (arg == "--no-auto-encode") options.autoEncode = false;
    else if (arg == "--bar-width") options.barWidth = RpbarcodeInteger(arg, value());
    else if (arg == "--wide-ratio") {
      double ratio = 0;
      if (!TryStrToFloat(value(), ratio)) RpbarcodeUsageError("--wide-ratio needs a number");
      options.wideRatio = ratio;
    } else if (arg == "--bearer-bars") options.bearerBars = true;
    else if (arg == "--no-text") options.noText = true;
    else if (arg == "--ecc") options.ecc = RpbarcodeInteger(arg, value());
    else if (arg == "--columns") options.columns = RpbarcodeInteger(arg, value());
    else if (arg == "--rows") options.rows = RpbarcodeInteger(arg, value());
    else if (arg == "--truncated") options.truncated = true;
    else if (arg == "--mode") options.mode = RpbarcodeInteger(arg, value());
    else if (arg == "--postal") options.postal = value();
    else if (arg == "--country") options.country = RpbarcodeInteger(arg, value());
    else if (arg == "--service") options.service = RpbarcodeInteger(arg, value());
    else if (arg == "--module") options.module = RpbarcodeInteger(arg, value());
    else if (arg == "--quiet") options.quiet = RpbarcodeInteger(arg, value());
    else if (arg == "--png") options.png = CommandLinePath(value());
    else if (arg == "--pattern") options.pattern = true;
    else if (arg == "--codewords") options.codewords = true;
    else if (arg.starts_with("--")) RpbarcodeUsageError("unknown option " + std::string(arg));
    else positional.emplace_back(arg);
  }
  if (positional.size() != 2) RpbarcodeUsageError("TYPE and DATA");
  options.type = positional[0];
  options.data = hex ? *hex : Utf8ToCp874(positional[1]);
  if (options.png.empty() == !(options.pattern || options.codewords) || (options.pattern && options.codewords))
    RpbarcodeUsageError("one of --png FILE, --pattern and --codewords");
  if (options.dpi <= 0) RpbarcodeUsageError("--dpi must be above 0");
  if (options.mode && (*options.mode < 2 || *options.mode > 6)) RpbarcodeUsageError("--mode must be 2 to 6");
  if (options.ecc && (*options.ecc < -1 || *options.ecc > 8)) RpbarcodeUsageError("--ecc must be -1 to 8");
  return options;
}

// A white page image at Dpi of Width x Height pixels: its canvas measures and draws at Dpi.  A size
// the platform cannot make is refused, naming the size and the limit.
std::unique_ptr<TBitmap> RpbarcodePage(Int64 Width, Int64 Height, Integer Dpi) {
  Width = std::max<Int64>(Width, 1);
  Height = std::max<Int64>(Height, 1);
  if (const std::string refusal = gdi::PixelSurface::SizeRefusal(Width, Height, 24); !refusal.empty())
    throw Exception("The picture cannot be made: " + refusal);
  auto page = std::make_unique<TBitmap>();
  page->SetPixelFormat(pf24bit);
  page->SetSize(static_cast<Integer>(Width), static_cast<Integer>(Height));
  if (page->Width() != Width || page->Height() != Height)
    throw Exception("The picture cannot be made: " + std::to_string(Width) + " x " + std::to_string(Height) +
                    " pixels: there is not enough memory");
  gdi::DeviceContext* dc = gdi::FindDC(page->Canvas()->Handle());
  gdi::DeviceCaps caps = dc->Caps();
  caps.logPixelsX = caps.logPixelsY = Dpi;
  dc->SetCaps(caps);
  page->Canvas()->Brush()->SetColor(clWhite);
  page->Canvas()->FillRect(TRect(0, 0, page->Width(), page->Height()));
  return page;
}

// The picture is written whole or not at all (platform/os/files/output_file.h).
void RpbarcodeSavePng(TBitmap& Page, const std::string& Path) {
  const gdi::EncodedBytes png = gdi::EncodePng(Page.ToImage());
  if (!png) throw Exception("Unable to write " + Path + ": " + png.message);
  const std::string_view bytes(reinterpret_cast<const char*>(png.value.data()), png.value.size());
  WriteWholeFile(Path, bytes);
}

Int64 RpbarcodeMargin(Integer Dpi) { return std::llround(Dpi * 0.25); }

// --- one-dimensional -----------------------------------------------------------------------------

// A bar code whose messages are kept instead of shown: the first one ends the run.
class TRpbarcodeBarCode : public TrpBarCode {
 public:
  TRpbarcodeBarCode() : TrpBarCode(nullptr) {}
  void ShowError(const std::string& Message) override {
    if (fault.empty()) fault = Message;
  }
  // Runs one write; its refusal raises.
  template <class Write>
  void Apply(Write write) {
    write();
    if (!fault.empty()) throw Exception(fault);
  }
  std::string fault;
};

std::string RpbarcodeEscaped(const std::string& Data) {
  std::string text;
  for (char character : Data) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 32 && byte <= 126) {
      text += character;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    text += hex;
  }
  return text;
}

void RpbarcodeOneDimensional(const TRpbarcodeOptions& Options, TrpBarCodeType Type) {
  std::unique_ptr<TRpbarcodeBarCode, TObjectDeleter> code(NewObject<TRpbarcodeBarCode>());
  TRpbarcodeBarCode& c = *code;
  c.Apply([&] { c.SetBarCodeType(Type); });
  c.Apply([&] { c.SetData(Options.data); });
  if (Options.data.empty()) throw Exception("No data");
  if (Options.orientation) c.Apply([&] { c.SetOrientation(*Options.orientation); });
  c.Apply([&] { c.SetAddOnCode(Options.addOn); });
  c.Apply([&] { c.SetCalcCheckDigit(!Options.noCheckDigit); });
  if (Options.autoEncode) c.Apply([&] { c.SetAutoEncode(*Options.autoEncode); });
  if (Options.barWidth) {
    c.SetUnits(utMMThousandths);
    c.Apply([&] { c.SetBarWidth(static_cast<float>(*Options.barWidth)); });
  }
  if (Options.wideRatio) c.Apply([&] { c.SetWideBarRatio(static_cast<float>(*Options.wideRatio)); });
  if (Options.bearerBars) c.Apply([&] { c.SetBearerBars(true); });
  if (Options.noText) c.Apply([&] { c.SetPrintHumanReadable(false); });

  std::unique_ptr<TrpDrawBarCode, TObjectDeleter> command(NewObject<TrpDrawBarCode>(nullptr));
  c.SetPrintRect(TRect{0, 0, c.mmWidth(), c.mmHeight()});
  c.Apply([&] { c.PropertiesToDrawCommand(command.get()); });
  // The tool shows no boxes: a fault found while encoding is reported below.
  command->SetDrawingToPrinter(true);
  const TPoint resolution(Options.dpi, Options.dpi);
  const Integer along = command->ReadingResolution(resolution);
  command->BuildPattern(along);
  command->BuildAddOnPattern(along);
  if (!command->CodeOK()) throw Exception(command->FaultMessage().empty() ? "Invalid data" : command->FaultMessage());
  if (Options.pattern) {
    std::printf("bars=%s\naddon=%s\n", command->BarPattern().c_str(), command->AddOnPattern().c_str());
    return;
  }
  auto measuring = RpbarcodePage(1, 1, Options.dpi);
  command->DrawBarCode(measuring->Canvas(), 0, 0, resolution, false);
  const bool vertical = command->Orientation() == orTopToBottom || command->Orientation() == orBottomToTop;
  const Integer boxWidth = vertical ? command->SymbolHeight() : command->SymbolWidth();
  const Integer boxHeight = vertical ? command->SymbolWidth() : command->SymbolHeight();
  const Int64 margin = RpbarcodeMargin(Options.dpi);
  auto page = RpbarcodePage(boxWidth + 2 * margin, boxHeight + 2 * margin, Options.dpi);
  command->DrawBarCode(page->Canvas(), static_cast<Integer>(margin), static_cast<Integer>(margin), resolution, true);
  RpbarcodeSavePng(*page, Options.png);
  const auto thousandths = [&](Integer Pixels) { return static_cast<long>(std::lround(Pixels * 25400.0 / Options.dpi)); };
  std::printf("data=%s\nsize=%ld %ld\ncode=%s\n", RpbarcodeEscaped(command->Data()).c_str(), thousandths(boxWidth),
              thousandths(boxHeight), command->CodeOK() ? "ok" : "invalid");
  if (!command->CodeOK()) throw Exception(command->FaultMessage().empty() ? "Invalid data" : command->FaultMessage());
}

// --- two-dimensional -----------------------------------------------------------------------------

void RpbarcodeTwoDimensional(const TRpbarcodeOptions& Options, Trp2DBarCodeType Type) {
  std::unique_ptr<Trp2DBarCode, TObjectDeleter> code(NewObject<Trp2DBarCode>(nullptr));
  code->SetBarCodeType(Type);
  code->SetData(Options.data);
  if (Options.ecc) code->SetECCLevel(static_cast<TStPDF417ECCLevels>(*Options.ecc + 1));
  if (Options.columns) code->SetNumColumns(*Options.columns);
  if (Options.rows) code->SetNumRows(*Options.rows);
  if (Options.truncated) code->SetTruncated(true);
  // The carrier's settings before the mode: a carrier mode without a postal code is refused.
  if (Options.postal) code->SetCarrierPostalCode(*Options.postal);
  if (Options.country) code->SetCarrierCountryCode(*Options.country);
  if (Options.service) code->SetCarrierServiceClass(*Options.service);
  if (Options.mode) code->SetMode(static_cast<TStMaxiCodeMode>(*Options.mode - 2));
  if (Options.module) {
    code->SetBarWidth(*Options.module);
    code->SetBarHeight(*Options.module);
  }
  if (Options.quiet) code->SetQuietZone(*Options.quiet);
  if (Options.noText) code->SetPrintHumanReadable(false);

  std::unique_ptr<TrpDraw2DBarCode, TObjectDeleter> command(NewObject<TrpDraw2DBarCode>(nullptr));
  code->SetPrintRect(TRect{0, 0, code->mmWidth(), code->mmHeight()});
  code->PropertiesToDrawCommand(command.get());
  if (Options.codewords) {
    const auto symbol = TrpSysToolsBarCodeFactory::CreateBarCode(Type);
    command->CopyToSymbol(symbol.get());
    std::string line;
    const auto append = [&](const auto& Codewords) {
      for (auto codeword : Codewords) line += (line.empty() ? "" : " ") + IntToStr(codeword);
    };
    if (auto* pdf417 = dynamic_cast<TrpStPDF417Barcode*>(symbol.get())) {
      std::printf("rows=%d columns=%d level=%d\n", pdf417->Rows(), pdf417->Columns(), pdf417->Level());
      append(pdf417->SymbolCodewords());
    } else if (auto* maxiCode = dynamic_cast<TrpStMaxiCodeBarcode*>(symbol.get())) {
      std::printf("mode=%d\n", static_cast<int>(maxiCode->Mode()) + 2);
      append(maxiCode->SymbolCodewords());
    }
    std::printf("%s\n", line.c_str());
    return;
  }
  const auto pixels = [&](Integer Thousandths) { return std::llround(Thousandths / 25400.0 * Options.dpi); };
  const Int64 margin = RpbarcodeMargin(Options.dpi);
  auto page = RpbarcodePage(pixels(command->Width()) + 2 * margin, pixels(command->Height()) + 2 * margin, Options.dpi);
  command->DrawToCanvas(page->Canvas(), static_cast<Integer>(margin), static_cast<Integer>(margin));
  RpbarcodeSavePng(*page, Options.png);
}

void RpbarcodeRun(const TRpbarcodeOptions& Options) {
  const Integer oneDimensional = GetEnumValue(TypeInfo<TrpBarCodeType>(), Options.type);
  if (oneDimensional >= 0) return RpbarcodeOneDimensional(Options, static_cast<TrpBarCodeType>(oneDimensional));
  const Integer twoDimensional = GetEnumValue(TypeInfo<Trp2DBarCodeType>(), Options.type);
  if (twoDimensional >= 0) return RpbarcodeTwoDimensional(Options, static_cast<Trp2DBarCodeType>(twoDimensional));
  RpbarcodeUsageError("unknown bar code type " + Options.type);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::printf("%s\n", kUsage);
    return 0;
  }
  int status = 0;
  try {
    InitializeUnits({FormsUnit});
    InitializeUnits(ReportCoreUnits());
    InitializeUnits(ReportPagesUnits());
    InitializeUnits(BarcodeUnits());
    InitializeUnits(Barcode2DUnits());
    RpbarcodeRun(RpbarcodeParse(argc, argv));
  } catch (const ERpbarcodeUsage& e) {
    std::fprintf(stderr, "%s\n", CommandLineMessage(e.Message()).c_str());
    status = 2;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", CommandLineMessage(e.Message()).c_str());
    status = 1;
  }
  FinalizeUnits();
  return status;
}

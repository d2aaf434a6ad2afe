/*
 * Turns numbers, lengths, colours, font names and borders into PDF operators and text, and
 * compresses data with zlib. Operators go to the stream as lines whose numbers pass through
 * FormatNumber, which has a quick integer path and a slower exact one with the same output form.
 * Compression writes straight into the target's memory: the target is first grown to the worst
 * case, then filled by appends, and finally cut to the real length. Between the first and last of
 * these steps nothing else may resize or write the target.
 */
#include "report/devices/pdf/rp_pdf_utils.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/pages/rp_border.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_units.h"

namespace {

constexpr double kPdfInchesPerMMThousandth = 0.0000393701;
constexpr double kPdfPointsPerInch = 72;

// clDefault leaves the switch and shares the final return with a value outside the enumeration.
int ZlibLevel(TrpCompressionLevel Level) {
  switch (Level) {
    case TrpCompressionLevel::clNone: return Z_NO_COMPRESSION;
    case TrpCompressionLevel::clFastest: return Z_BEST_SPEED;
    case TrpCompressionLevel::clMax: return Z_BEST_COMPRESSION;
    case TrpCompressionLevel::clDefault: break;
  }
  return Z_DEFAULT_COMPRESSION;
}

// "x y op" with the numbers in the writer's number form.
std::string PdfPointOperator(double X, double Y, const char* Operator) {
  return TrpPDFUtils::FormatNumber(X) + " " + TrpPDFUtils::FormatNumber(Y) + " " + Operator;
}

// Value in hundred-thousandths, rounded as the exact decimal expansion of the binary value rounds
// at five decimals: the product is off the exact one by less than 2e-7 below 1e9, so only a
// fraction that near a half can round otherwise (a true tie rounds to even).  False for those and
// for values out of that range (NaN included).
bool PdfHundredThousandths(double Value, long long& Scaled) {
  const double scaled = Value * 100000.0;
  // The limit applies to the scaled value, so numbers of 10000 and more in magnitude take the
  // slower path. The negated comparison is what rejects NaN, for which every ordered comparison is
  // false.
  if (!(std::fabs(scaled) < 1e9)) return false;
  // Rounding down works for negatives too: -0.333333 scales to -33333.3, floors to -33334 with a
  // fraction of 0.67, and so rounds up to -33333.
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;   // exact at this size
  if (std::fabs(fraction - 0.5) < 2e-7) return false;
  Scaled = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

// The writer's number form of Scaled hundred-thousandths.
std::string PdfFixedFiveDecimals(long long Scaled) {
  // Catches tiny negatives as well: -0.000001 has already been rounded to 0 here, so no minus sign
  // is written.
  if (Scaled == 0) return "0.0";
  char text[32];
  char* end = text;
  if (Scaled < 0) *end++ = '-';
  // Negating in unsigned arithmetic is defined even for the smallest signed value.
  const unsigned long long magnitude = Scaled < 0 ? 0ULL - static_cast<unsigned long long>(Scaled) : Scaled;
  end = std::to_chars(end, text + sizeof text, magnitude / 100000).ptr;
  *end++ = '.';
  // Digits come out from the highest place down, which keeps leading zeros: 0.05 arrives as 5000,
  // gives "05000", and is trimmed to "0.05".
  unsigned long long decimals = magnitude % 100000;
  for (unsigned long long unit = 10000; unit > 0; unit /= 10) {
    *end++ = char('0' + decimals / unit);
    decimals %= unit;
  }
  while (end[-1] == '0' && end[-2] != '.') --end;
  return std::string(text, end);
}

}  // namespace

std::string TrpPDFUtils::FormatNumber(double Value) {
  long long scaled = 0;
  if (PdfHundredThousandths(Value, scaled)) return PdfFixedFiveDecimals(scaled);
  // The largest double has 309 digits before the point, so sign, point and five decimals still
  // fit.
  char digits[400];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::fixed, 5);
  if (error != std::errc()) return "0.0";   // not finite: nothing a reader could use
  std::string text(digits, end);
  // Keep one decimal at least: "12.00000" -> "12.0".
  while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  // A small negative value that rounds to zero would otherwise keep its sign.
  if (text == "-0.0") text = "0.0";
  return text;
}

double TrpPDFUtils::MMThousandthsToPoints(Integer Value) {
  return kPdfInchesPerMMThousandth * Value * kPdfPointsPerInch;
}

Integer TrpPDFUtils::MMThousandthsToScreenPixels(Integer Value) {
  return Integer(Round(kPdfInchesPerMMThousandth * Value * ScreenPixelsPerInch()));
}

// The conversion to double comes before the division, which would otherwise drop the fraction: 50
// pixels at 100 per inch are 36 points, not 0.
double TrpPDFUtils::PixelsToPoints(Integer Pixels, Integer PixelsPerInch) {
  return double(Pixels) / PixelsPerInch * kPdfPointsPerInch;
}

// For 128 / 255 and three decimals, 0.50196 becomes 501.96, then 502, then 0.502.
double TrpPDFUtils::RoundTo(double Value, int Decimals) {
  const double scale = std::pow(10.0, Decimals);
  return double(Round(Value * scale)) / scale;
}

std::string TrpPDFUtils::ColorToPDF(TColor Color) {
  const COLORREF rgb = ColorToRGB(Color);
  auto part = [](BYTE c) { return FormatNumber(RoundTo(c / 255.0, 3)); };
  return part(GetRValue(rgb)) + " " + part(GetGValue(rgb)) + " " + part(GetBValue(rgb));
}

// The result is the inside of a literal string; the caller adds the enclosing parentheses. "a(b)"
// becomes "a\(b\)".
std::string TrpPDFUtils::EscapeText(std::string_view Text) {
  std::string escaped;
  escaped.reserve(Text.size());
  for (char c : Text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

void TrpPDFUtils::WriteLine(TStream* Stream, std::string_view Text) {
  WriteText(Stream, Text);
  Stream->WriteBuffer("\r\n", 2);
}

void TrpPDFUtils::WriteText(TStream* Stream, std::string_view Text) {
  Stream->WriteBuffer(Text.data(), Integer(Text.size()));
}

// The stream state starts zeroed, which makes zlib use its own default allocator. Output begins at
// Target's current position, so whatever was written before it is kept.
TrpPDFDeflateStream::TrpPDFDeflateStream(TMemoryStream* Target, TrpCompressionLevel Level, Int64 RawSize)
    : z_(std::make_unique<z_stream_s>()), target_(Target), start_(Target->Position()) {
  if (deflateInit2(z_.get(), ZlibLevel(Level), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EPrintError("Cannot start compression");
  AimAtTarget(RawSize);
}

// Needs an initialised zlib state, because deflateBound depends on its settings. The size is set
// before Memory is read, since growing the stream may move its block and leave next_out pointing
// at the old one.
void TrpPDFDeflateStream::AimAtTarget(Int64 RawSize) {
  target_->SetSize(start_ + Int64(deflateBound(z_.get(), uLong(RawSize))));
  z_->next_out = static_cast<Bytef*>(target_->Memory()) + start_;
  z_->avail_out = uInt(target_->Size() - start_);
}

// deflateReset keeps the level and sets total_out back to zero, so Finish counts the new stream
// alone. The caller chooses where the data goes by setting the target's position first.
void TrpPDFDeflateStream::Restart(Int64 RawSize) {
  if (deflateReset(z_.get()) != Z_OK) throw EPrintError("Cannot start compression");
  start_ = target_->Position();
  AimAtTarget(RawSize);
}

TrpPDFDeflateStream::~TrpPDFDeflateStream() { deflateEnd(z_.get()); }

// Z_BUF_ERROR passes when no input is left over: zlib reports it when a call can make no progress,
// as an append of zero bytes may. Input left over means that the caller appended more than the
// target was sized for.
void TrpPDFDeflateStream::Deflate(int Flush) {
  const int result = deflate(z_.get(), Flush);
  // Sized for the bound of the whole input, the output never runs out of room.
  if (result == Z_STREAM_ERROR || (Flush == Z_FINISH && result != Z_STREAM_END) || z_->avail_in != 0)
    throw EPrintError("Cannot compress a stream");
}

void TrpPDFDeflateStream::Append(const void* Data, std::size_t Count) {
  // zlib declares its input pointer without const but does not write through it. Data need not
  // outlive the call, because Deflate throws unless all of it was consumed.
  z_->next_in = static_cast<Bytef*>(const_cast<void*>(Data));
  z_->avail_in = uInt(Count);
  Deflate(Z_NO_FLUSH);
}

void TrpPDFDeflateStream::Finish() {
  z_->next_in = nullptr;
  z_->avail_in = 0;
  Deflate(Z_FINISH);
  // total_out covers this stream alone, so the start offset is added. Cutting the size removes the
  // unused worst-case room, and the position lets the next write follow the data directly.
  const Int64 end = start_ + Int64(z_->total_out);
  target_->SetSize(end);
  target_->SetPosition(end);
}

// output_ is declared before stream_, so it exists when stream_ takes its address and is destroyed
// after it. The raw size of 0 is replaced by the Restart in each Compress.
TrpPDFDeflater::TrpPDFDeflater(TrpCompressionLevel Level) : stream_(&output_, Level, 0) {}

std::string_view TrpPDFDeflater::Compress(const void* Data, std::size_t Count) {
  // Must come before Restart, which reads the position as its start; otherwise each block would
  // land behind the last one and the view would cover both.
  output_.SetPosition(0);
  stream_.Restart(Int64(Count));
  stream_.Append(Data, Count);
  stream_.Finish();
  return {static_cast<const char*>(output_.Memory()), std::size_t(output_.Size())};
}

void TrpPDFUtils::CompressStream(TMemoryStream* Stream, TrpCompressionLevel Level) {
  const std::size_t size = std::size_t(Stream->Size());
  // The input is copied because the output goes into the same stream. One byte is allocated for an
  // empty stream, which still ends up as a complete zlib stream with no data.
  const std::unique_ptr<Byte[]> source(new Byte[size > 0 ? size : 1]);
  std::copy_n(static_cast<const Byte*>(Stream->Memory()), size, source.get());
  Stream->Clear();
  TrpPDFDeflateStream deflater(Stream, Level, Int64(size));
  deflater.Append(source.get(), size);
  deflater.Finish();
}

// The canvas keeps Font selected afterwards. Its handle and font are made ready before the handle
// is used, and the zeroed structure keeps values of an earlier font from surviving a failed query.
void TrpPDFUtils::GetTextMetrics(TFont* Font, TCanvas* Canvas, TEXTMETRICA& Metrics) {
  Canvas->SetFont(Font);
  Canvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  Metrics = TEXTMETRICA{};
  GetTextMetricsA(Canvas->Handle(), &Metrics);
}

// Blanks go first, so the two capital spellings are compared without them: "TIMES NEW ROMAN" in
// bold becomes "TimesNewRoman,Bold".
std::string TrpPDFUtils::GetPDFFontName(const TFont* Font, bool TrueType) {
  const bool bold = Font->Style().Contains(fsBold);
  const bool italic = Font->Style().Contains(fsItalic);
  if (TrueType) {
    std::string name = StringReplace(Font->Name(), " ", "", rfReplaceAll);
    if (name == "TIMESNEWROMAN") name = "TimesNewRoman";
    if (name == "ARIAL") name = "Arial";
    if (bold && italic) return name + ",BoldItalic";
    if (bold) return name + ",Bold";
    if (italic) return name + ",Italic";
    return name;
  }
  // Four styles of one standard family: bold italic, bold, italic, plain.
  auto styled = [bold, italic](const char* boldItalic, const char* boldOnly, const char* italicOnly,
                               const char* plain) -> std::string {
    return bold && italic ? boldItalic : bold ? boldOnly : italic ? italicOnly : plain;
  };
  const std::string upper = UpperCase(Font->Name());
  // Later matches override earlier ones, and a name that matches nothing keeps this value, which
  // the last test uses to give it the Times style. Wingdings has no styled forms and skips that
  // step.
  std::string result = "Times-Roman";
  if (upper.find("COURIER") != std::string::npos)
    result = styled("Courier-BoldOblique", "Courier-Bold", "Courier-Oblique", "Courier");
  if (upper.find("WINGDINGS") != std::string::npos) result = "ZapfDingbats";
  if (upper.find("ARIAL") != std::string::npos)
    result = styled("Helvetica-BoldOblique", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica");
  if (upper.find("TIMES") != std::string::npos || result == "Times-Roman")
    result = styled("Times-BoldItalic", "Times-Bold", "Times-Italic", "Times-Roman");
  return result;
}

void TrpPDFUtils::WriteClipPath(TStream* ContentStream, double Left, double Right, double Bottom, double Top) {
  WriteLine(ContentStream, PdfPointOperator(Left, Top, "m"));
  WriteLine(ContentStream, PdfPointOperator(Right, Top, "l"));
  WriteLine(ContentStream, PdfPointOperator(Right, Bottom, "l"));
  WriteLine(ContentStream, PdfPointOperator(Left, Bottom, "l"));
  WriteLine(ContentStream, PdfPointOperator(Left, Top, "l"));
  // "W" makes the path the clip and "n" ends it without painting. The clip lasts until the
  // graphics state is restored, so the caller has to enclose it in "q" and "Q".
  WriteLine(ContentStream, "W");
  WriteLine(ContentStream, "n");
}

// The numbers alternate between drawn and blank lengths: "8 3 2 3" is a dash of 8, a gap of 3, a
// dot of 2 and a gap of 3.
std::string TrpPDFUtils::DashPattern(TPenStyle PenStyle) {
  switch (PenStyle) {
    case psSolid: return "[] 0 d";
    case psDash: return "[ 10 4 ] 0 d";
    case psDot: return "[ 2 2 ] 0 d";
    case psDashDot: return "[ 8 3 2 3 ] 0 d";
    case psDashDotDot: return "[ 8 3 2 2 2 3 ] 0 d";
    default: return {};
  }
}

bool TrpPDFUtils::NeedsSquareCaps(TrpBorderPositions BorderPositions) {
  const bool left = BorderPositions.Contains(bpLeft), top = BorderPositions.Contains(bpTop);
  const bool right = BorderPositions.Contains(bpRight), bottom = BorderPositions.Contains(bpBottom);
  // Left with right alone never touch and give false; left with top share a corner and give true.
  return ((left || right) && (top || bottom));
}

void TrpPDFUtils::DrawBorder(TStream* ContentStream, const TrpDrawCommand* DrawCommand, const TrpPDFBorderBox& Box,
                             double PageHeight) {
  const TrpBorder* border = DrawCommand->Border();
  const double xl = MMThousandthsToPoints(Box.Left), w = MMThousandthsToPoints(Box.Width), xr = xl + w;
  // Box.Bottom is measured down from the top of the page, so it is taken from PageHeight to get
  // PDF's upward y.
  const double yb = PageHeight - MMThousandthsToPoints(Box.Bottom), h = MMThousandthsToPoints(Box.Height);
  const double yt = yb + h, r = border->Weight() / 2.0;
  WriteLine(ContentStream, "q");
  WriteLine(ContentStream, "/GS1 gs");
  WriteLine(ContentStream, FormatNumber(border->Weight()) + " w");
  WriteLine(ContentStream, DashPattern(border->Style()));
  WriteLine(ContentStream, ColorToPDF(border->Color()) + " RG");
  double s = 0;
  if (NeedsSquareCaps(border->BorderPositions())) {
    WriteLine(ContentStream, "2 J");
    // Square caps lengthen a line by half its weight at each end, so the ends are pulled in by the
    // same amount. With weight 2 a top side 100 points wide is drawn from 1 to 99 and its caps
    // reach 0 and 100.
    s = r;
  }
  struct Side {
    TrpBorderPositionType position;
    double x1, y1, x2, y2;
  };
  // Each side is a separate move and line, so leaving one out does not disturb the others, and one
  // "S" strokes them together.
  const Side sides[] = {{bpLeft, xl + r, yb + s, xl + r, yt - s},
                        {bpTop, xl + s, yt - r, xr - s, yt - r},
                        {bpRight, xr - r, yt - s, xr - r, yb + s},
                        {bpBottom, xr - s, yb + r, xl + s, yb + r}};
  for (const Side& side : sides) {
    if (!border->BorderPositions().Contains(side.position)) continue;
    WriteLine(ContentStream, PdfPointOperator(side.x1, side.y1, "m"));
    WriteLine(ContentStream, PdfPointOperator(side.x2, side.y2, "l"));
  }
  WriteLine(ContentStream, "S");
  WriteLine(ContentStream, "Q");
}

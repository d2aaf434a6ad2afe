// TrpPDFUtils: the text forms and conversions every part of the PDF writer shares (class
// operations only, no instances).
//
// Numbers are written with "." whatever the locale; report lengths are thousandths of a
// millimetre, PDF lengths points (1/72 inch) from the page's bottom-left corner.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/types.h"
#include "platform/gdi/fonts/font_types.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/pen.h"
#include "report/core/types/rp_types.h"

struct z_stream_s;
class TCanvas;
class TFont;
class TStream;
class TrpDrawCommand;
class TrpPDFFont;
class TrpPDFXref;

// The box a border is drawn around, in thousandths of a millimetre: Bottom is Top + Height of the
// command (or of a text's auto-size box).
struct TrpPDFBorderBox {
  Integer Left = 0;
  Integer Height = 0;
  Integer Width = 0;
  Integer Bottom = 0;
};

// Bytes of a text in one PDF font, at its size in points and raised by Rise points.  A combining
// mark that the face places off its plain position (after the letter before it, whose advance it
// does not change) is a run of its own, moved XOffset points to the right and raised by its part
// of Rise; the text position after it is as if it had not moved.
struct TrpPDFFontRun {
  TrpPDFFont* Font = nullptr;
  std::string Bytes;
  double Size = 0;
  double Rise = 0;
  double XOffset = 0;
};

// Deflates the bytes appended to it onto the end of Target, in the zlib format (window bits 15,
// memory level 8) at Level: clNone 0 (stored blocks), clFastest 1, clDefault zlib's default (6),
// clMax 9.  Target is sized once for the most RawSize bytes can take; Finish leaves its size and
// position at the data's end.
class TrpPDFDeflateStream {
 public:
  TrpPDFDeflateStream(TMemoryStream* Target, TrpCompressionLevel Level, Int64 RawSize);
  ~TrpPDFDeflateStream();
  TrpPDFDeflateStream(const TrpPDFDeflateStream&) = delete;
  TrpPDFDeflateStream& operator=(const TrpPDFDeflateStream&) = delete;

  void Append(const void* Data, std::size_t Count);
  void Finish();
  // After Finish: a new zlib stream onto the end of the same Target with the same state memory
  // (deflateReset), sized for RawSize bytes.  Its bytes equal a new deflater's.
  void Restart(Int64 RawSize);

 private:
  void Deflate(int Flush);
  // Target sized from its position for the most RawSize bytes can take, the output aimed there.
  void AimAtTarget(Int64 RawSize);

  std::unique_ptr<z_stream_s> z_;
  TMemoryStream* target_;
  Int64 start_;
};

// Compresses whole blocks one after another (a document's page streams) with one zlib state and one
// output buffer, kept between blocks: allocating and freeing zlib's quarter megabyte per page
// grew and gave back the heap's top at every page.
class TrpPDFDeflater {
 public:
  explicit TrpPDFDeflater(TrpCompressionLevel Level);

  // Data's Count bytes in the zlib format at the level given; the answer stays valid until the
  // next call.
  std::string_view Compress(const void* Data, std::size_t Count);

 private:
  TMemoryStream output_;
  TrpPDFDeflateStream stream_;
};

class TrpPDFUtils {
 public:
  TrpPDFUtils() = delete;

  // At least one digit before the point, one to five after it, rounded to five decimals, no
  // thousands separators: 12 -> "12.0", 1/3 -> "0.33333", -2.25 -> "-2.25".
  static std::string FormatNumber(double Value);
  // 0.0000393701 inch per thousandth of a millimetre (the stored factor, not 1/25400), 72 points
  // an inch.
  static double MMThousandthsToPoints(Integer Value);
  // Rounded (halves to even) at the screen's pixels per inch.
  static Integer MMThousandthsToScreenPixels(Integer Value);
  static double PixelsToPoints(Integer Pixels, Integer PixelsPerInch);
  // Value rounded to Decimals places, halves to even (positions written to two decimals).
  static double RoundTo(double Value, int Decimals);
  // Red, green and blue as fractions of 255 rounded to three decimals: "1.0 0.502 0.0".
  static std::string ColorToPDF(TColor Color);
  // A backslash before each "(", ")" and "\"; every other byte unchanged.
  static std::string EscapeText(std::string_view Text);
  // Text and CR LF / Text alone, appended at the stream's position.
  static void WriteLine(TStream* Stream, std::string_view Text);
  static void WriteText(TStream* Stream, std::string_view Text);

  // Replaces the stream's content by its zlib encoding at Level (TrpPDFDeflateStream).
  static void CompressStream(TMemoryStream* Stream, TrpCompressionLevel Level);

  // Selects Font into Canvas and reads its metrics (device pixels of the canvas).
  static void GetTextMetrics(TFont* Font, TCanvas* Canvas, TEXTMETRICA& Metrics);
  // The PDF base name of Font: a TrueType face's name without blanks and with its style suffix
  // (Arial,Bold), else the standard font its name and style come nearest to.
  static std::string GetPDFFontName(const TFont* Font, bool TrueType);
  // Text (code page 874) in Font split into runs of one PDF font each, the fonts registered: the
  // report font's bytes, and Thai bytes in the embedded face that draws them, at that face's size
  // and rise in the font's cell (docs/format-pdf-output.md).
  static void GetFontRuns(TrpPDFXref* Xref, TFont* Font, TCanvas* Canvas, std::string_view Text,
                          std::vector<TrpPDFFontRun>& Runs);

  // The rectangle from Left to Right and Bottom to Top (points) as the clip path: a move, four
  // lines back to the start, "W" and "n".
  static void WriteClipPath(TStream* ContentStream, double Left, double Right, double Bottom, double Top);
  // The dash operator of a pen style (lengths in points); empty for a style without one.
  static std::string DashPattern(TPenStyle PenStyle);
  // Whether two of the sides meet at a corner (their line ends are then squared off to reach it).
  static bool NeedsSquareCaps(TrpBorderPositions BorderPositions);
  // The command's border around Box, each side lying half its weight inside the box.
  static void DrawBorder(TStream* ContentStream, const TrpDrawCommand* DrawCommand, const TrpPDFBorderBox& Box,
                         double PageHeight);
};

#include "report/devices/pdf/rp_pdf_embedded_font.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/types/rp_exceptions.h"
#include "report/devices/pdf/rp_pdf_structure.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xref.h"

PR_IMPLEMENT_CLASS(TrpPDFEmbeddedFont)
PR_IMPLEMENT_CLASS(TrpPDFEmbeddedFontDescriptor)
PR_IMPLEMENT_CLASS(TrpPDFEmbeddedFontWidths)
PR_IMPLEMENT_CLASS(TrpPDFFontFile)
PR_IMPLEMENT_CLASS(TrpPDFToUnicode)

namespace {

// Code page 874's Thai bytes: 0xA1 .. 0xDA and 0xDF .. 0xFB, U+0E01 .. U+0E5B.
constexpr Byte kThaiFirstByte = 0xA1, kThaiLastByte = 0xFB;

bool IsThaiByte(Byte b) { return b >= kThaiFirstByte && b <= kThaiLastByte && (b <= 0xDA || b >= 0xDF); }

// Thai's combining marks: mai han-akat, the above and below vowels, the tone marks and the signs
// written over a letter.
bool IsThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

}  // namespace

// The face's file opened at 1000 units to the em.
class TrpPDFThousandUnitFace {
 public:
  explicit TrpPDFThousandUnitFace(const TFontFaceFile& Face) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(Face.FileName.c_str());
    if (blob == nullptr) throw EPrintError("Cannot read the font file " + Face.FileName);
    face = hb_face_create(blob, unsigned(Face.FaceIndex));
    hb_blob_destroy(blob);
    font = hb_font_create(face);
    hb_font_set_scale(font, 1000, 1000);
  }
  ~TrpPDFThousandUnitFace() {
    hb_font_destroy(font);
    hb_face_destroy(face);
  }
  TrpPDFThousandUnitFace(const TrpPDFThousandUnitFace&) = delete;
  TrpPDFThousandUnitFace& operator=(const TrpPDFThousandUnitFace&) = delete;

  // The advance of Byte's character, 0 for a byte the face has no glyph of.
  int Advance(Byte b) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font, Cp874ToUnicode(b), &glyph)) return 0;
    return int(hb_font_get_glyph_h_advance(font, glyph));
  }
  int Metric(hb_ot_metrics_tag_t Tag) const {
    hb_position_t value = 0;
    hb_ot_metrics_get_position(font, Tag, &value);
    return int(value);
  }

  // How far the face moves each character of Cluster (a letter and its marks) from where a simple
  // font puts it (each after the advances of those before it), in units: false when shaping
  // changes the number of glyphs (then nothing moves).  A glyph the face substitutes (a tone mark
  // over an above vowel) is drawn as the character's own glyph, moved so that its ink starts where
  // the substitute's would; a mark whose ink would then meet an above mark before it is raised
  // clear of it, as the drawing layer keeps stacked marks apart.
  // A document repeats few clusters many times: each is shaped once and its answer kept.
  bool MarkOffsets(std::u32string_view Cluster, std::vector<hb_position_t>& Dx, std::vector<hb_position_t>& Dy) const {
    auto [known, added] = shapedClusters_.try_emplace(std::u32string(Cluster));
    ShapedCluster& shaped = known->second;
    if (added) shaped.same = ShapeMarkOffsets(Cluster, shaped.dx, shaped.dy);
    Dx = shaped.dx;
    Dy = shaped.dy;
    return shaped.same;
  }

  // The room left between two stacked marks, in units of a 1000-unit em.
  static constexpr hb_position_t kStackGap = 40;

  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;

 private:
  struct ShapedCluster {
    bool same = false;
    std::vector<hb_position_t> dx, dy;
  };

  // MarkOffsets shaped by the face.
  bool ShapeMarkOffsets(std::u32string_view Cluster, std::vector<hb_position_t>& Dx,
                        std::vector<hb_position_t>& Dy) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(Cluster.data()), int(Cluster.size()), 0,
                        int(Cluster.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const bool same = count == Cluster.size();
    Dx.assign(Cluster.size(), 0);
    Dy.assign(Cluster.size(), 0);
    struct Ink {
      hb_position_t left, right, bottom, top;
    };
    std::vector<Ink> aboveMarks;   // the ink of the above marks placed so far
    hb_position_t shaped = 0, plain = 0;
    for (unsigned i = 0; same && i < count; ++i) {
      hb_codepoint_t glyph = 0;
      hb_font_get_nominal_glyph(font, Cluster[i], &glyph);
      Dx[i] = shaped + positions[i].x_offset - plain;
      Dy[i] = positions[i].y_offset;
      hb_glyph_extents_t substitute{}, own{};
      hb_font_get_glyph_extents(font, glyph, &own);
      if (infos[i].codepoint != glyph && hb_font_get_glyph_extents(font, infos[i].codepoint, &substitute)) {
        Dx[i] += substitute.x_bearing - own.x_bearing;
        Dy[i] += substitute.y_bearing - own.y_bearing;
      }
      Ink ink{plain + Dx[i] + own.x_bearing, plain + Dx[i] + own.x_bearing + own.width,
              Dy[i] + own.y_bearing + own.height, Dy[i] + own.y_bearing};
      if (i > 0 && ink.bottom > 0 && own.width > 0) {   // an above mark
        for (const Ink& below : aboveMarks)
          if (ink.left < below.right && below.left < ink.right && ink.bottom < below.top + kStackGap) {
            const hb_position_t lift = below.top + kStackGap - ink.bottom;
            Dy[i] += lift, ink.bottom += lift, ink.top += lift;
          }
        aboveMarks.push_back(ink);
      }
      shaped += positions[i].x_advance;
      plain += hb_font_get_glyph_h_advance(font, glyph);
    }
    hb_buffer_destroy(buffer);
    return same;
  }

  mutable std::map<std::u32string, ShapedCluster> shapedClusters_;
};

namespace {

std::string EmbeddedFontName(const TFontFaceFile& Face) { return PDFSubsetFontName(Face.PostScriptName, "ThaiFace"); }

// The bytes an embedded report font's ToUnicode maps: those code page 874 shares with WinAnsi
// (printable ASCII, the euro, the ellipsis, quotes, bullet, dashes, the no-break space); the Thai
// bytes go to the Thai face.
bool IsLatinByte(Byte b) { return (b >= 0x20 && b <= 0x7E) || b == 0x80 || b == 0x85 || (b >= 0x91 && b <= 0x97) || b == 0xA0; }

// The characters of the Latin bytes: what an embedded report font's subset holds.
std::set<char32_t> LatinCharacters() {
  std::set<char32_t> characters;
  for (int b = 0; b < 256; ++b)
    if (IsLatinByte(Byte(b))) characters.insert(Cp874ToUnicode(Byte(b)));
  return characters;
}

std::string EmbeddedObjectHead(Integer ObjectNumber) { return std::to_string(ObjectNumber) + " 0 obj"; }

}  // namespace

TrpPDFEmbeddedFont::TrpPDFEmbeddedFont(const TFontFaceFile& Face) {
  SetTrueType(true);
  SetFontName(EmbeddedFontName(Face));
  SetFaceFile(Face);
}

TrpPDFEmbeddedFont::~TrpPDFEmbeddedFont() = default;

const TrpPDFThousandUnitFace& TrpPDFEmbeddedFont::Units() {
  if (units_ == nullptr) units_ = std::make_unique<TrpPDFThousandUnitFace>(FaceFile());
  return *units_;
}

void TrpPDFEmbeddedFont::Write(TStream* Stream, Integer ObjectNumber) {
  TrpPDFBufferedObject::Write(Stream, ObjectNumber);
  TMemoryStream* buffer = Buffer();
  WriteLineTo(buffer, EmbeddedObjectHead(ObjectNumber));
  WriteLineTo(buffer, "<< /Type /Font");
  WriteLineTo(buffer, "/Subtype /TrueType");
  WriteLineTo(buffer, "/Name /" + Name());
  WriteLineTo(buffer, "/BaseFont /" + Name());
  WriteLineTo(buffer, "/FirstChar " + std::to_string(kThaiFirstByte));
  WriteLineTo(buffer, "/LastChar " + std::to_string(kThaiLastByte));
  WriteLineTo(buffer, "/FontDescriptor " + std::to_string(ObjectNumber + 1) + " 0 R");
  WriteLineTo(buffer, "/Widths " + std::to_string(ObjectNumber + 2) + " 0 R");
  WriteLineTo(buffer, "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding");
  // Runs of consecutive Thai bytes, each led by its first code.
  std::string differences = "/Differences [";
  for (int b = kThaiFirstByte; b <= kThaiLastByte; ++b) {
    if (!IsThaiByte(Byte(b))) continue;
    if (b == kThaiFirstByte || !IsThaiByte(Byte(b - 1))) {
      WriteLineTo(buffer, differences);
      differences = std::to_string(b);
    }
    char name[16];
    std::snprintf(name, sizeof name, " /uni%04X", unsigned(Cp874ToUnicode(Byte(b))));
    differences += name;
  }
  WriteLineTo(buffer, differences);
  WriteLineTo(buffer, "] >>");
  ReserveToUnicode(buffer);
  WriteLineTo(buffer, ">>");
  WriteLineTo(buffer, "endobj");
}

TrpPDFEmbeddedFontDescriptor::TrpPDFEmbeddedFontDescriptor(const TFontFaceFile& Face) : face_(Face) {}

void TrpPDFEmbeddedFontDescriptor::Write(TStream* Stream, Integer ObjectNumber) {
  TrpPDFBufferedObject::Write(Stream, ObjectNumber);
  const TrpPDFThousandUnitFace face(face_);
  const std::string ascent = FormatNumber(face.Metric(HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT));
  const std::string descent = FormatNumber(-std::abs(face.Metric(HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT)));
  int widest = 0;
  for (int b = kThaiFirstByte; b <= kThaiLastByte; ++b) widest = std::max(widest, face.Advance(Byte(b)));
  TMemoryStream* buffer = Buffer();
  WriteLineTo(buffer, EmbeddedObjectHead(ObjectNumber));
  WriteLineTo(buffer, "<< /Type /FontDescriptor");
  WriteLineTo(buffer, "/FontName /" + EmbeddedFontName(face_));
  WriteLineTo(buffer, "/Ascent " + ascent);
  WriteLineTo(buffer, "/CapHeight " + ascent);
  WriteLineTo(buffer, "/Descent " + descent);
  WriteLineTo(buffer, "/Flags 32");
  WriteLineTo(buffer, "/FontBBox [ " + FormatNumber(-250) + " " + descent + " " + FormatNumber(widest) + " " + ascent +
                          " ]");
  WriteLineTo(buffer, "/ItalicAngle 0");
  WriteLineTo(buffer, "/StemV 0");
  ReserveFontFile(buffer);
  WriteLineTo(buffer, ">>");
  WriteLineTo(buffer, "endobj");
}

TrpPDFEmbeddedFontWidths::TrpPDFEmbeddedFontWidths(const TFontFaceFile& Face) : face_(Face) {}

void TrpPDFEmbeddedFontWidths::Write(TStream* Stream, Integer ObjectNumber) {
  TrpPDFBufferedObject::Write(Stream, ObjectNumber);
  const TrpPDFThousandUnitFace face(face_);
  std::vector<int> widths;
  for (int b = kThaiFirstByte; b <= kThaiLastByte; ++b) widths.push_back(IsThaiByte(Byte(b)) ? face.Advance(Byte(b)) : 0);
  WriteWidthLines(ObjectNumber, widths);
}

void TrpPDFFontFile::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  const TrpPDFThousandUnitFace face(face_);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (input == nullptr) throw EPrintError("Cannot subset the font file " + face_.FileName);
  hb_set_t* unicodes = hb_subset_input_unicode_set(input);
  for (char32_t c : characters_) hb_set_add(unicodes, hb_codepoint_t(c));
  hb_face_t* subset = hb_subset_or_fail(face.face, input);
  hb_subset_input_destroy(input);
  if (subset == nullptr) throw EPrintError("Cannot subset the font file " + face_.FileName);
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob, &size);
  TMemoryStream program;
  program.WriteBuffer(data, Integer(size));
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  TrpPDFUtils::CompressStream(&program, TrpCompressionLevel::clDefault);
  TMemoryStream* buffer = Buffer();
  WriteLineTo(buffer, EmbeddedObjectHead(ObjectNumber));
  WriteLineTo(buffer, "<< /Length1 " + std::to_string(size));
  WriteLineTo(buffer, "/Length " + std::to_string(program.Size()));
  WriteLineTo(buffer, "/Filter /FlateDecode");
  WriteLineTo(buffer, ">>");
  WriteLineTo(buffer, "stream");
  buffer->WriteBuffer(program.Memory(), Integer(program.Size()));
  WriteLineTo(buffer, "");
  WriteLineTo(buffer, "endstream");
  WriteLineTo(buffer, "endobj");
}

void TrpPDFToUnicode::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  // Runs of mapped bytes whose characters follow each other: "<A1> <DA> <0E01>".
  const auto maps = [this](int b) { return thai_ ? IsThaiByte(Byte(b)) : IsLatinByte(Byte(b)); };
  std::vector<std::string> ranges;
  for (int b = 0; b < 256; ++b) {
    if (!maps(b)) continue;
    int last = b;
    while (last < 255 && maps(last + 1) &&
           Cp874ToUnicode(Byte(last + 1)) == Cp874ToUnicode(Byte(b)) + char32_t(last + 1 - b))
      ++last;
    char range[32];
    std::snprintf(range, sizeof range, "<%02X> <%02X> <%04X>", unsigned(b), unsigned(last), unsigned(Cp874ToUnicode(Byte(b))));
    ranges.emplace_back(range);
    b = last;
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<00> <FF>\nendcodespacerange\n" +
      std::to_string(ranges.size()) + " beginbfrange\n";
  for (const std::string& range : ranges) cmap += range + "\n";
  cmap += "endbfrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  TMemoryStream* buffer = Buffer();
  WriteLineTo(buffer, EmbeddedObjectHead(ObjectNumber));
  WriteLineTo(buffer, "<< /Length " + std::to_string(cmap.size()) + " >>");
  WriteLineTo(buffer, "stream");
  buffer->WriteBuffer(cmap.data(), Integer(cmap.size()));
  WriteLineTo(buffer, "endstream");
  WriteLineTo(buffer, "endobj");
}

TrpPDFEmbeddedFont* RegisterEmbeddedPDFFont(TrpPDFXref* Xref, const TFontFaceFile& Face) {
  TrpPDFFontManager* fonts = Xref->FontManager();
  if (auto* registered = dynamic_cast<TrpPDFEmbeddedFont*>(fonts->FindFont(EmbeddedFontName(Face)))) return registered;
  auto* font = Xref->AddObject(std::make_unique<TrpPDFEmbeddedFont>(Face));
  fonts->AddFont(font);
  fonts->AddDescriptor(Xref->AddObject(std::make_unique<TrpPDFEmbeddedFontDescriptor>(Face)));
  fonts->AddWidths(Xref->AddObject(std::make_unique<TrpPDFEmbeddedFontWidths>(Face)));
  return font;
}

void RegisterPDFFontFiles(TrpPDFXref* Xref) {
  TrpPDFFontManager* fonts = Xref->FontManager();
  // Report fonts drawn with the same face (a font and its substitute) share its file and map.
  std::map<std::pair<std::string, int>, std::pair<Integer, Integer>> latinFaces;
  Integer trueTypes = 0;
  for (Integer i = 0; i < fonts->FontCount(); ++i) {
    TrpPDFFont* font = fonts->GetFont(i);
    if (!font->TrueType()) continue;
    TrpPDFFontDescriptor* descriptor = fonts->GetDescriptor(trueTypes++);
    if (!font->Embedded()) continue;
    auto* thai = dynamic_cast<TrpPDFEmbeddedFont*>(font);
    const std::pair<std::string, int> face(font->FaceFile().FileName, font->FaceFile().FaceIndex);
    const auto shared = latinFaces.find(face);
    if (thai == nullptr && shared != latinFaces.end()) {
      descriptor->SetFontFile(shared->second.first);
      font->SetToUnicode(shared->second.second);
      continue;
    }
    auto* file = Xref->AddObject(
        std::make_unique<TrpPDFFontFile>(font->FaceFile(), thai != nullptr ? thai->Characters() : LatinCharacters()));
    fonts->AddFontFile(file);
    descriptor->SetFontFile(file->ObjectNumber());
    auto* toUnicode = Xref->AddObject(std::make_unique<TrpPDFToUnicode>(thai != nullptr));
    fonts->AddFontFile(toUnicode);
    font->SetToUnicode(toUnicode->ObjectNumber());
    if (thai == nullptr) latinFaces[face] = {file->ObjectNumber(), toUnicode->ObjectNumber()};
  }
}

void TrpPDFUtils::GetFontRuns(TrpPDFXref* Xref, TFont* Font, TCanvas* Canvas, std::string_view Text,
                              std::vector<TrpPDFFontRun>& Runs) {
  TEXTMETRICA metrics{};
  GetTextMetrics(Font, Canvas, metrics);
  TrpPDFFont* reportFont = RegisterPDFFont(Xref, Font, metrics);
  std::vector<TFontFaceFile> faces;
  std::vector<int> faceOfByte;
  GetTextFaceFilesA(Canvas->Handle(), Text, faces, faceOfByte);
  const Integer pixelsPerInch = GetDeviceCaps(Canvas->Handle(), LOGPIXELSY);
  // A byte joins the last run when it is in the same font, size and rise and neither is moved.
  auto append = [&Runs](TrpPDFFont* RunFont, double Size, double Rise, double XOffset, char Byte) {
    const bool joins = !Runs.empty() && Runs.back().Font == RunFont && Runs.back().Size == Size &&
                       Runs.back().Rise == Rise && Runs.back().XOffset == 0 && XOffset == 0;
    if (!joins) Runs.push_back({RunFont, {}, Size, Rise, XOffset});
    Runs.back().Bytes += Byte;
  };
  std::vector<hb_position_t> dx, dy;
  for (std::size_t i = 0; i < Text.size();) {
    const Byte b = Byte(Text[i]);
    const int face = i < faceOfByte.size() ? faceOfByte[i] : -1;
    if (face < 0 || !IsThaiByte(b)) {   // the report font's own byte
      append(reportFont, Font->Size(), 0, 0, char(b));
      ++i;
      continue;
    }
    // Thai in whichever face draws it: a letter and the marks on it, placed as the face shapes them.
    const TFontFaceFile& file = faces[std::size_t(face)];
    TrpPDFEmbeddedFont* embedded = RegisterEmbeddedPDFFont(Xref, file);
    std::u32string cluster(1, Cp874ToUnicode(b));
    std::size_t end = i + 1;
    while (end < Text.size() && faceOfByte[end] == face && IsThaiMark(Cp874ToUnicode(Byte(Text[end]))))
      cluster += Cp874ToUnicode(Byte(Text[end++]));
    if (!embedded->Units().MarkOffsets(cluster, dx, dy)) {
      dx.assign(cluster.size(), 0);
      dy.assign(cluster.size(), 0);
    }
    const double size = Font->Size() * file.Scale, rise = PixelsToPoints(file.Raise, pixelsPerInch);
    for (std::size_t k = 0; k < cluster.size(); ++k) {
      embedded->AddCharacter(cluster[k]);
      append(embedded, size, rise + dy[k] * size / 1000, dx[k] * size / 1000, Text[i + k]);
    }
    i = end;
  }
}

#include "platform/shims/printing/print_text_layer.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/realized_font.h"

namespace {

// The character at Text[I] and the units it takes (two for a surrogate pair).
std::pair<char32_t, std::size_t> CharAt(std::u16string_view Text, std::size_t I) {
  const char16_t c = Text[I];
  if (c >= 0xD800 && c < 0xDC00 && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] < 0xE000)
    return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (Text[I + 1] - 0xDC00), 2};
  return {c, 1};
}

}  // namespace

PrintTextLayer::~PrintTextLayer() { Clear(); }

bool PrintTextLayer::TakeRun(const gdi::CapturedRun& Run) {
  gdi::RealizedFont& font = Run.Font;
  const double angle = font.Escapement() * std::numbers::pi / 1800.0;
  const double cosine = std::cos(angle), sine = std::sin(angle);
  const int ascent = font.Metrics().tmAscent;
  int lastFace = -1;
  for (std::size_t i = 0; i < Run.Text.size();) {
    const auto [c, units] = CharAt(Run.Text, i);
    const gdi::CharInfo info = font.Char(c);
    const std::size_t at = i;
    i += units;
    if (info.face == gdi::CharInfo::kNoFace) continue;
    const gdi::FontFace& face = font.Face(info.face);
    if (info.face != lastFace) {
      Piece& piece = pieces_.emplace_back();
      piece.Face = cairo_font_face_reference(cairo_scaled_font_get_font_face(face.draw));
      cairo_matrix_t matrix;
      cairo_scaled_font_get_font_matrix(face.draw, &matrix);
      const double values[6] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
      std::copy(values, values + 6, piece.Matrix);
      lastFace = info.face;
    }
    Piece& piece = pieces_.back();
    // Along the baseline (x) and down from it (y), turned by the escapement about the cell's corner.
    const double along = Run.X[at], down = ascent - face.raise;
    const std::string bytes = Utf16ToUtf8(Run.Text.substr(at, units));
    piece.Utf8 += bytes;
    piece.Glyphs.push_back(info.glyph);
    piece.X.push_back(Run.Left + along * cosine + down * sine);
    piece.Y.push_back(Run.Top - along * sine + down * cosine);
    // A mark written over or under the letter before it has no width of its own and stands at that
    // letter's end: read apart, it came after the next letter ("วันที5่").  It joins the letter's
    // cluster, which a reader extracts whole at the letter's place.
    if (info.mark && !piece.Clusters.empty()) {
      piece.Clusters.back().num_bytes += int(bytes.size());
      ++piece.Clusters.back().num_glyphs;
    } else {
      piece.Clusters.push_back(cairo_text_cluster_t{int(bytes.size()), 1});
    }
  }
  return false;
}

void PrintTextLayer::Draw(cairo_t* Cr) {
  cairo_save(Cr);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  for (const Piece& piece : pieces_) {
    cairo_set_font_face(Cr, piece.Face);
    const cairo_matrix_t matrix{piece.Matrix[0], piece.Matrix[1], piece.Matrix[2],
                                piece.Matrix[3], piece.Matrix[4], piece.Matrix[5]};
    cairo_set_font_matrix(Cr, &matrix);
    std::vector<cairo_glyph_t> glyphs(piece.Glyphs.size());
    for (std::size_t g = 0; g < glyphs.size(); ++g) glyphs[g] = cairo_glyph_t{piece.Glyphs[g], piece.X[g], piece.Y[g]};
    cairo_show_text_glyphs(Cr, piece.Utf8.data(), int(piece.Utf8.size()), glyphs.data(), int(glyphs.size()),
                           piece.Clusters.data(), int(piece.Clusters.size()), cairo_text_cluster_flags_t(0));
  }
  cairo_restore(Cr);
  Clear();
}

void PrintTextLayer::Clear() {
  for (Piece& piece : pieces_) cairo_font_face_destroy(piece.Face);
  pieces_.clear();
}

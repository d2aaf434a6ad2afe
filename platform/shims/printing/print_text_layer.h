// The text layer of a printer page: the runs a document context draws are kept with their glyphs
// and characters while the page is open, and written into the job's PDF under the page's ink as
// invisible (white, covered) text in the faces that drew them, so that the printed document's
// text can be extracted and searched as a PDF file's can.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/gdi/text/text_capture.h"

class PrintTextLayer : public gdi::TextCapture {
 public:
  PrintTextLayer() = default;
  ~PrintTextLayer() override;
  PrintTextLayer(const PrintTextLayer&) = delete;
  PrintTextLayer& operator=(const PrintTextLayer&) = delete;

  // Keeps the run (turned runs too, along their baseline) and answers false: the glyphs are drawn.
  bool TakeRun(const gdi::CapturedRun& Run) override;
  // The runs kept in white on Cr, whose user space is the paper's pixels; then forgets them.
  void Draw(cairo_t* Cr);
  void Clear();

 private:
  // Consecutive characters of one face: their glyphs, each the cluster of its character's bytes,
  // but that a letter and the marks written over or under it are one cluster.
  struct Piece {
    cairo_font_face_t* Face = nullptr;   // reference held
    double Matrix[6] = {};               // the face's font matrix (xx, yx, xy, yy, x0, y0)
    std::string Utf8;
    std::vector<unsigned long> Glyphs;
    std::vector<double> X, Y;
    std::vector<cairo_text_cluster_t> Clusters;
  };

  std::vector<Piece> pieces_;
};

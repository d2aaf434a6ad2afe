// TrpDrawRichText: a character range of an RTF text placed on a page.  The command carries the
// RTF of the paragraphs its page's range lies in (a report's pages carry a paragraph or two more
// than their own range each, never the whole text again) and the range in that RTF, StartCharPos
// to EndCharPos (-1, -1: nothing, and no text); TextOffset is where that RTF's first character
// stands in the whole text (0 when the command carries the whole text, as archives written before
// always do), so StartCharPos + TextOffset is the range's place in the whole text (the page dump
// shows it so).  Each drawing loads the carried text into its own hidden rich edit and formats the
// range into the command's rectangle.
//
// Stream form: the published properties, then always the binary property "RTFStream": a 4-byte
// little-endian count N and N bytes of RTF, appended to the command's stream when read; with a
// TextOffset other than 0, the 4 bytes "TOFS" and the offset as a 4-byte little-endian integer
// follow the RTF inside the same property (a reader that does not know them reads the RTF and the
// range as they are and leaves the rest of the property).  A count beyond the rest of the
// property raises EReadError "Stream read error" before anything is allocated; bytes after the RTF
// that are not such a trailer are ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"
#include "report/core/scripting/sc_rtti.h"
#include "report/core/bands/rp_printable_rtti.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/output/draw_commands/rp_resolution_drawing.h"

class TCanvas;
class TCustomRichEdit;
class TMetafile;

class TrpDrawRichText : public TrpDrawCommand, public IrpResolutionDrawing {
  PR_CLASS(TrpDrawRichText, TrpDrawCommand)

 public:
  explicit TrpDrawRichText(TComponent* AOwner);
  ~TrpDrawRichText() override;
  // The base's, then Color, the range, Transparent, TextOffset and the source's RTF bytes written
  // into this command's stream at its position.
  void Assign(TPersistent* Source) override;
  // Every device draws the command into the rectangle its CalcDrawRect gives (on a printer, the
  // page's corner lies at the printable area's offset).  On a printer device with a printer:
  // DrawAtResolution on its canvas at its resolution, True.  On the screen device: drawn with
  // DrawOnScreen, its border drawn by the device, True.  Any other device: False.
  bool Draw(TrpDevice* Device) override;
  // The base's, equal Color, range, Transparent and TextOffset, and equal RTF: the same byte size,
  // the same number of lines and every line equal.
  bool IsEqual(const TrpDrawCommand* Other) const override;

  // The printer's drawing into Rect (pixels of Canvas): the background filled with Color unless
  // Transparent (then the copy mode ANDs the text onto the page), insets for a visible border,
  // the range formatted for TargetDC.
  void DrawOnCanvas(TCanvas* Canvas, const TRect& Rect, HDC TargetDC);
  // The printer's drawing on Canvas at its own resolution, then the border when visible.
  void DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) override;
  // The screen's drawing: the command as a metafile at the reference printer's resolution,
  // stretched into Rect; a transparent one through a bitmap ANDed onto the canvas.
  void DrawOnScreen(TCanvas* Canvas, const TRect& Rect);
  // The command's content as a metafile in printer pixels (the process's printer, else the
  // screen, is the reference).
  std::unique_ptr<TMetafile> CreateMetafile();
  // A hidden rich edit holding the command's RTF; the caller frees it.
  TCustomRichEdit* CreateLoadedRichEdit() const;
  // The plain text of the command's range (code page 874).
  std::string RangeText() const;

  TColor Color() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }
  Integer StartCharPos() const { return startCharPos_; }
  void SetStartCharPos(Integer Value) { startCharPos_ = Value; }
  Integer EndCharPos() const { return endCharPos_; }
  void SetEndCharPos(Integer Value) { endCharPos_ = Value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value) { transparent_ = Value; }
  TMemoryStream* RichTextStream() const { return richTextStream_.get(); }
  Integer TextOffset() const { return textOffset_; }
  void SetTextOffset(Integer Value) { textOffset_ = Value; }

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  void ReadRTFStream(TStream* Stream);
  void WriteRTFStream(TStream* Stream);
  // Insets a rectangle for the border's pen at the given resolution.
  TRect BorderInsets(const TRect& Rect, Integer DpiX, Integer DpiY) const;

  TColor color_ = clWhite;
  Integer startCharPos_ = -1;
  Integer endCharPos_ = -1;
  bool transparent_ = false;
  Integer textOffset_ = 0;
  std::unique_ptr<TMemoryStream> richTextStream_;
};

// "Color" is the enumeration "TColor"; the rest is the component description's.
class TscTrpDrawRichTextRTTI : public TscTrpComponentRTTI {
  SC_DESCRIPTION(TscTrpDrawRichTextRTTI, TscTrpComponentRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers TrpDrawRichText for streaming, TrpRichEdit as the rich-edit class and the
// description; all undone at exit.
extern const Unit rpDrawRichTextUnit;

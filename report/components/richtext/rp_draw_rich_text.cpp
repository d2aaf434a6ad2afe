/*
 * Draws a stored range of RTF text on printers, on screen and into metafiles, and streams,
 * compares and describes the command that holds it. The RTF stays in a memory stream; drawing and
 * text extraction load it into a temporary rich edit, which is freed afterwards. Printer output
 * formats straight onto the printer's canvas, while screen output first records a metafile at the
 * reference device's resolution and stretches it into place. Character positions count within the
 * carried RTF, and the text offset matters only for streaming, comparison and the page dump.
 */
#include "report/components/richtext/rp_draw_rich_text.h"

#include <cstring>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/user/painting/window_dc.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_page_dump.h"
#include "report/output/printer/rp_printer.h"
#include "report/devices/screen/rp_screen_device.h"
#include "platform/core/numbers/int_text.h"

PR_PUBLISH(TrpDrawRichText) {
  // Color declares no default, unlike the properties below. Their defaults must match the values a
  // new command starts with, because a value equal to its default is left out of the stream and
  // the reader then keeps the starting value.
  p.Property("Color", &TrpDrawRichText::Color, &TrpDrawRichText::SetColor);
  p.Property("DataType", &TrpDrawRichText::DataType, &TrpDrawRichText::SetDataType).Default(dtBLOB);
  p.Property("EndCharPos", &TrpDrawRichText::EndCharPos, &TrpDrawRichText::SetEndCharPos).Default(-1);
  p.Property("StartCharPos", &TrpDrawRichText::StartCharPos, &TrpDrawRichText::SetStartCharPos).Default(-1);
  p.Property("Transparent", &TrpDrawRichText::Transparent, &TrpDrawRichText::SetTransparent).Default(false);
}

SC_IMPLEMENT_DESCRIPTION(TscTrpDrawRichTextRTTI)

namespace {

constexpr DWORD kAndCopyMode = 0x8800C6;   // SRCAND: white leaves the page as it is
constexpr char kTextOffsetTag[] = "TOFS";   // starts the text offset's trailer in "RTFStream"

// Copies by size and not up to a terminator, so a zero byte does not cut the text short.
std::string StreamText(TMemoryStream* Stream) {
  return std::string(static_cast<const char*>(Stream->Memory()), size_t(Stream->Size()));
}

// A control holding Rtf; nil-safe ownership by the caller.
std::unique_ptr<TCustomRichEdit, TObjectDeleter> LoadedRichEdit(TMemoryStream* Stream) {
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(CreateRichEdit(nullptr));
  // A rich edit limits how much text it accepts, and a long RTF could be cut off. The byte size of
  // the RTF is used as the limit; an empty stream leaves the control's own limit in place.
  if (Stream->Size() > 0) edit->SetMaxLength(Integer(Stream->Size()));
  // The stream is shared by all loads and its position stays where the last read or write left it,
  // usually at the end, so it must be rewound or nothing would be loaded.
  Stream->SetPosition(0);
  edit->Lines()->LoadFromStream(Stream);
  return edit;
}

}  // namespace

TrpDrawRichText::TrpDrawRichText(TComponent* AOwner)
    : TrpDrawCommand(AOwner), richTextStream_(std::make_unique<TMemoryStream>()) {
  // Matches the default published for DataType, so an unchanged command does not stream it.
  SetDataType(dtBLOB);
}

TrpDrawRichText::~TrpDrawRichText() = default;

void TrpDrawRichText::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawRichText*>(Source);
  // A source of another class gives only what the base class copied.
  if (other == nullptr) return;
  color_ = other->color_;
  endCharPos_ = other->endCharPos_;
  startCharPos_ = other->startCharPos_;
  transparent_ = other->transparent_;
  textOffset_ = other->textOffset_;
  TMemoryStream* source = other->richTextStream_.get();
  // Reading through Memory leaves the source stream's position alone; an empty source writes
  // nothing.
  if (source->Size() > 0) richTextStream_->WriteBuffer(source->Memory(), Integer(source->Size()));
}

bool TrpDrawRichText::IsEqual(const TrpDrawCommand* Other) const {
  const auto* other = dynamic_cast<const TrpDrawRichText*>(Other);
  // The cheap comparisons and the byte size come first, so texts of different length are never
  // split into lines. The cast gives null for a null or differently typed command, which counts as
  // unequal.
  if (!TrpDrawCommand::IsEqual(Other) || other == nullptr || color_ != other->color_ ||
      endCharPos_ != other->endCharPos_ || startCharPos_ != other->startCharPos_ ||
      transparent_ != other->transparent_ || textOffset_ != other->textOffset_ ||
      richTextStream_->Size() != other->richTextStream_->Size())
    return false;
  TStringList mine, theirs;
  mine.SetText(StreamText(richTextStream_.get()));
  theirs.SetText(StreamText(other->richTextStream_.get()));
  if (mine.Count() != theirs.Count()) return false;
  for (Integer i = 0; i < mine.Count(); ++i)
    if (mine.Strings(i) != theirs.Strings(i)) return false;
  return true;
}

void TrpDrawRichText::DefineProperties(TFiler* Filer) {
  TrpDrawCommand::DefineProperties(Filer);
  // The final true says there is data to write in every case, so a command without text still
  // streams a count of 0.
  Filer->DefineBinaryProperty(
      "RTFStream", [this](TStream* s) { ReadRTFStream(s); }, [this](TStream* s) { WriteRTFStream(s); }, true);
}

void TrpDrawRichText::ReadRTFStream(TStream* Stream) {
  uint32_t count = 0;
  Stream->ReadBuffer(&count, sizeof(count));
  // Compared as 64-bit values so that a huge count cannot turn negative: FFFFFFFF hex counts as
  // 4294967295, not -1, and is refused here before the string below is allocated.
  if (Int64(count) > Stream->Size() - Stream->Position()) throw EReadError(classes_text::kReadError);
  std::string bytes(count, '\0');
  if (count > 0) {
    Stream->ReadBuffer(bytes.data(), Integer(count));
    richTextStream_->WriteBuffer(bytes.data(), Integer(count));
  }
  // The text offset's trailer, when there is one.
  char tag[sizeof(kTextOffsetTag) - 1] = {};
  uint32_t offset = 0;
  // The trailer takes 8 bytes, 4 for the tag without its terminator and 4 for the offset. With
  // fewer left there is no trailer, and the offset keeps its present value, 0 in a new command.
  if (Stream->Size() - Stream->Position() < Int64(sizeof(tag) + sizeof(offset))) return;
  Stream->ReadBuffer(tag, Integer(sizeof(tag)));
  if (std::memcmp(tag, kTextOffsetTag, sizeof(tag)) != 0) return;
  Stream->ReadBuffer(&offset, sizeof(offset));
  textOffset_ = Integer(offset);
}

void TrpDrawRichText::WriteRTFStream(TStream* Stream) {
  const uint32_t count = uint32_t(richTextStream_->Size());
  Stream->WriteBuffer(&count, sizeof(count));
  if (count > 0) Stream->WriteBuffer(richTextStream_->Memory(), Integer(count));
  // An offset of 0 is expressed by leaving the trailer out. For example, 100 bytes of RTF with
  // offset 250 make 4 + 100 + 4 + 4 = 112 bytes, and the same RTF with offset 0 makes 104.
  if (textOffset_ == 0) return;
  const uint32_t offset = uint32_t(textOffset_);
  Stream->WriteBuffer(kTextOffsetTag, Integer(sizeof(kTextOffsetTag) - 1));
  Stream->WriteBuffer(&offset, sizeof(offset));
}

TCustomRichEdit* TrpDrawRichText::CreateLoadedRichEdit() const { return LoadedRichEdit(richTextStream_.get()).release(); }

std::string TrpDrawRichText::RangeText() const {
  // Covers the empty range -1, -1 as well as a reversed one, before a rich edit is created for
  // nothing.
  if (startCharPos_ < 0 || endCharPos_ < startCharPos_) return {};
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(CreateLoadedRichEdit());
  edit->SetSelStart(startCharPos_);
  // The end position belongs to the range, hence the + 1: positions 5 to 9 select 5 characters.
  edit->SetSelLength(endCharPos_ - startCharPos_ + 1);
  return edit->SelText();
}

TRect TrpDrawRichText::BorderInsets(const TRect& Rect, Integer DpiX, Integer DpiY) const {
  const TrpBorder* border = Border();
  if (border == nullptr || !border->Visible()) return Rect;
  // The weight is taken in points, 72 to the inch, and turned into pixels for each axis, since a
  // device's two resolutions can differ. A weight of 1 at 600 by 300 dpi gives x = 8 (8.33
  // rounded) and y = 4 (4.17 rounded). Only the sides that have a border are moved in.
  const Integer x = Integer(Round(DpiX * border->Weight() / 72.0)), y = Integer(Round(DpiY * border->Weight() / 72.0));
  TRect rect = Rect;
  const TrpBorderPositions sides = border->BorderPositions();
  if (sides.Contains(bpTop)) rect.Top += y;
  if (sides.Contains(bpBottom)) rect.Bottom -= y;
  if (sides.Contains(bpLeft)) rect.Left += x;
  if (sides.Contains(bpRight)) rect.Right -= x;
  return rect;
}

void TrpDrawRichText::DrawOnCanvas(TCanvas* Canvas, const TRect& Rect, HDC TargetDC) {
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(CreateLoadedRichEdit());
  // The insets are measured at the target device's resolution, the same device the text is
  // formatted for.
  const Integer dpiX = GetDeviceCaps(TargetDC, LOGPIXELSX), dpiY = GetDeviceCaps(TargetDC, LOGPIXELSY);
  if (transparent_) {
    Canvas->SetCopyMode(kAndCopyMode);
  } else {
    Canvas->SetCopyMode(SRCCOPY);
    // clNone means no background: the page shows through although the command is not transparent.
    if (color_ != clNone) {
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(color_);
      Canvas->FillRect(Rect);
    }
  }
  Canvas->Brush()->SetStyle(bsClear);
  TrpRTFEngine::DrawRichText(edit.get(), Canvas->Handle(), TargetDC, BorderInsets(Rect, dpiX, dpiY),
                             CHARRANGE{startCharPos_, endCharPos_});
}

void TrpDrawRichText::DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint /*Resolution*/) {
  // The canvas is both the drawing surface and the device formatted for, so the resolution is read
  // from its handle and the parameter is not needed. The border follows the content, so the
  // background fill cannot cover it.
  DrawOnCanvas(Canvas, Rect, Canvas->Handle());
  if (Border()->Visible()) TrpBorder::DrawBorder(Canvas, Rect, Border());
}

std::unique_ptr<TMetafile> TrpDrawRichText::CreateMetafile() {
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(CreateLoadedRichEdit());
  auto* printer = dynamic_cast<TrpCustomPrinter*>(GetGlobalPrinter());
  // Without a printer, or with one that has no device context, the screen takes over as the
  // reference. The flag remembers this, because only a context obtained here may be released here.
  HDC reference = printer != nullptr ? printer->GetDeviceContext() : nullptr;
  const bool screen = reference == nullptr;
  if (screen) reference = GetDC(nullptr);
  const Integer width = Integer(FromMMThousandths(Width(), utPrinterPixels, 0, printer));
  const Integer height = Integer(FromMMThousandths(Height(), utPrinterPixels, 1, printer));
  auto metafile = std::make_unique<TMetafile>();
  metafile->SetWidth(width);
  metafile->SetHeight(height);
  {
    // The canvas records into the metafile and completes it when destroyed. The inner block
    // therefore has to end before the reference context is released and before the metafile is
    // returned.
    TrpMetaFileCanvas canvas(metafile.get(), reference);
    const TRect rect{0, 0, width, height};
    // Nothing is painted behind the text here, so the metafile holds no background of its own.
    if (transparent_ || color_ == clNone) {
      canvas.Brush()->SetStyle(bsClear);
    } else {
      canvas.Brush()->SetColor(color_);
      canvas.FillRect(rect);
    }
    TrpRTFEngine::DrawRichText(edit.get(), canvas.Handle(), reference,
                               BorderInsets(rect, GetDeviceCaps(reference, LOGPIXELSX), GetDeviceCaps(reference, LOGPIXELSY)),
                               CHARRANGE{startCharPos_, endCharPos_});
  }
  if (screen) ReleaseDC(nullptr, reference);
  return metafile;
}

void TrpDrawRichText::DrawOnScreen(TCanvas* Canvas, const TRect& Rect) {
  const std::unique_ptr<TMetafile> metafile = CreateMetafile();
  if (!transparent_) {
    Canvas->SetCopyMode(SRCCOPY);
    Canvas->StretchDraw(Rect, metafile.get());
    return;
  }
  // The metafile is first rendered into a bitmap of the target's size, because the AND applies to
  // copied pixels. A white pixel keeps what is on the canvas (FF AND 80 = 80 hex), and a black one
  // gives black.
  TBitmap bitmap;
  bitmap.SetWidth(Rect.Right - Rect.Left);
  bitmap.SetHeight(Rect.Bottom - Rect.Top);
  bitmap.Canvas()->StretchDraw(TRect{0, 0, bitmap.Width(), bitmap.Height()}, metafile.get());
  Canvas->SetCopyMode(kAndCopyMode);
  Canvas->StretchDraw(Rect, &bitmap);
}

bool TrpDrawRichText::Draw(TrpDevice* Device) {
  if (auto* screen = dynamic_cast<TrpScreenDevice*>(Device)) {
    // Must run before GetDrawRect, which returns the rectangle worked out here.
    screen->CalcDrawRect(this);
    DrawOnScreen(screen->Canvas(), GetDrawRect());
    if (Border()->Visible()) screen->DrawBorder(this, GetDrawRect());
    return true;
  }
  auto* printerDevice = dynamic_cast<TrpPrinterDevice*>(Device);
  auto* printer = printerDevice != nullptr ? dynamic_cast<TrpCustomPrinter*>(printerDevice->Printer()) : nullptr;
  // Reached for a device that is neither screen nor printer too, since the printer is then null.
  if (printer == nullptr || printer->GetDeviceContext() == nullptr) return false;
  // Placed by the device as it places every command (the page's corner on the printable area),
  // then drawn as the PDF draws it, border included.
  printerDevice->CalcDrawRect(this);
  TPoint resolution;
  printer->GetPixelsPerInch(resolution.X, resolution.Y);
  DrawAtResolution(printer->GetCanvas(), GetDrawRect(), resolution);
  return true;
}

// --- TscTrpDrawRichTextRTTI ------------------------------------------------------------------------

TClass TscTrpDrawRichTextRTTI::RefClass() const { return TrpDrawRichText::StaticClass(); }

bool TscTrpDrawRichTextRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (!SameText(Name, "Color")) return inherited::GetPropRec(Class, Name, Rec);
  EnumPropToRec("Color", "TColor", false, Rec);
  return true;
}

bool TscTrpDrawRichTextRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* command = dynamic_cast<TrpDrawRichText*>(Object);
  // Only Color on a rich text command is answered here; other names and other objects go to the
  // component's description.
  if (command == nullptr || !SameText(Name, "Color")) return inherited::GetPropValue(Object, Name, Value);
  Value.IntegerValue = Integer(command->Color());
  return true;
}

bool TscTrpDrawRichTextRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* command = dynamic_cast<TrpDrawRichText*>(Object);
  if (command == nullptr || !SameText(Name, "Color")) return inherited::SetPropValue(Object, Name, Value);
  command->SetColor(TColor(Value.IntegerValue));
  return true;
}

namespace {

std::string RichTextDumpFields(const TrpDrawCommand* Command) {
  // The cast is unchecked, which holds because this function is registered for TrpDrawRichText
  // alone.
  const auto* rich = static_cast<const TrpDrawRichText*>(Command);
  // The range's place in the whole text, whichever part of it the command carries.
  const bool nothing = rich->StartCharPos() < 0;
  // An empty range keeps its -1, -1 whatever the offset. Otherwise both ends move by it: range 10
  // to 19 in RTF that starts at 250 is shown as 260 and 269.
  const Integer offset = nothing ? 0 : rich->TextOffset();
  return " " + IntToStr(rich->StartCharPos() + offset) + " " + IntToStr(rich->EndCharPos() + offset) + " " +
         EscapePageDumpText(rich->RangeText());
}

}  // namespace

const Unit rpDrawRichTextUnit = {"rpDrawRichText",
                                 [] {
                                   RegisterClass(TrpDrawRichText::StaticClass());
                                   RegisterPageDumpFields(TrpDrawRichText::StaticClass(), RichTextDumpFields);
                                   SetRichEditClass(TrpRichEdit::StaticClass());
                                   RegisterRTTIClass(&TscTrpDrawRichTextRTTI::Class());
                                 },
                                 [] {
                                   // Undone in reverse order; passing nullptr withdraws the dump
                                   // function and the rich edit class set at start-up.
                                   UnregisterRTTIClass(&TscTrpDrawRichTextRTTI::Class());
                                   RegisterPageDumpFields(TrpDrawRichText::StaticClass(), nullptr);
                                   SetRichEditClass(nullptr);
                                   UnRegisterClass(TrpDrawRichText::StaticClass());
                                 }};

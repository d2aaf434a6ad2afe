// TrpPDFObject: the base of every numbered object of a PDF file, and TrpPDFBufferedObject, the base
// of the objects that keep their whole text in a buffer until the end of the document (image, font,
// font descriptor and widths objects).
//
// An object gets its number when the object table registers it (TrpPDFXref::AddObject calls Write
// with the number); Write records where the object starts in the file.  Offsets are 64-bit file
// positions.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/components/object.h"

class TStream;
class TrpPrinter;

class TrpPDFObject : public TObject {
  PR_CLASS(TrpPDFObject, TObject)

 public:
  TrpPDFObject() = default;

  // Stores Stream and ObjectNumber and takes the stream's position as the object's offset;
  // descendants then write their text.
  virtual void Write(TStream* Stream, Integer ObjectNumber);

  TStream* Stream() const { return stream_; }
  Int64 Offset() const { return offset_; }
  void SetOffset(Int64 Value) { offset_ = Value; }
  Integer ObjectNumber() const { return objectNumber_; }
  TrpPrinter* Printer() const { return printer_; }
  void SetPrinter(TrpPrinter* Value) { printer_ = Value; }

  static std::string FormatNumber(double Value);

 protected:
  // Text and CR LF (WriteLine) or Text alone (WriteText) to the object's stream.
  void WriteLine(std::string_view Text);
  void WriteText(std::string_view Text);
  static void WriteLineTo(TMemoryStream* Buffer, std::string_view Text);

 private:
  TStream* stream_ = nullptr;
  Int64 offset_ = 0;
  Integer objectNumber_ = 0;
  TrpPrinter* printer_ = nullptr;
};

class TrpPDFBufferedObject : public TrpPDFObject {
  PR_CLASS(TrpPDFBufferedObject, TrpPDFObject)

 public:
  // The base Write, then a new empty buffer for the object's text.
  void Write(TStream* Stream, Integer ObjectNumber) override;
  // The object now starts at Offset: its whole buffer is copied to the stream there.
  void Flush(Int64 Offset);
  // The object's text is complete: it leaves the buffer (nil from now on) for storage of its own
  // size.  A memory stream grows in 8 KB steps, so the small image objects of a report that draws a
  // picture on every record, kept until the document's end, held 8 KB each.
  void Settle();
  TMemoryStream* Buffer() const { return buffer_.get(); }
  // The object's text so far: the buffer's, or the settled text.
  std::string_view Text() const;

 private:
  std::unique_ptr<TMemoryStream> buffer_;
  std::string settled_;
};

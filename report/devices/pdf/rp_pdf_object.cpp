/*
 * Gives each PDF object its stream, number and file offset, and lets buffered objects hold their
 * text in memory until it is copied out. A buffered object goes through Write, which opens the
 * buffer, then perhaps Settle, and last Flush, which reads the bytes through Text wherever they
 * are held.
 */
#include "report/devices/pdf/rp_pdf_object.h"

#include "platform/classes/type_info/publisher.h"
#include "report/devices/pdf/rp_pdf_utils.h"

PR_IMPLEMENT_CLASS(TrpPDFObject)
PR_IMPLEMENT_CLASS(TrpPDFBufferedObject)

void TrpPDFObject::Write(TStream* Stream, Integer ObjectNumber) {
  stream_ = Stream;
  offset_ = Stream->Position();
  objectNumber_ = ObjectNumber;
}

std::string TrpPDFObject::FormatNumber(double Value) { return TrpPDFUtils::FormatNumber(Value); }

void TrpPDFObject::WriteLine(std::string_view Text) { TrpPDFUtils::WriteLine(stream_, Text); }

void TrpPDFObject::WriteText(std::string_view Text) { TrpPDFUtils::WriteText(stream_, Text); }

void TrpPDFObject::WriteLineTo(TMemoryStream* Buffer, std::string_view Text) { TrpPDFUtils::WriteLine(Buffer, Text); }

void TrpPDFBufferedObject::Write(TStream* Stream, Integer ObjectNumber) {
  inherited::Write(Stream, ObjectNumber);
  buffer_ = std::make_unique<TMemoryStream>();
}

// Does not seek: the bytes land at the stream's current position, so Offset must be that position.
void TrpPDFBufferedObject::Flush(Int64 Offset) {
  SetOffset(Offset);
  const std::string_view text = Text();
  Stream()->WriteBuffer(text.data(), Integer(text.size()));
}

std::string_view TrpPDFBufferedObject::Text() const {
  if (buffer_ == nullptr) return settled_;
  return {static_cast<const char*>(buffer_->Memory()), static_cast<std::size_t>(buffer_->Size())};
}

// A second call finds no buffer and keeps the settled text.
void TrpPDFBufferedObject::Settle() {
  if (buffer_ == nullptr) return;
  settled_.assign(static_cast<const char*>(buffer_->Memory()), static_cast<std::size_t>(buffer_->Size()));
  buffer_.reset();
}

/*
 * Moves picture bytes between streams and memory, either up to the stream's end or as a block with
 * its length in front. Both readers measure what is left in the stream before they allocate.
 */
#include "platform/ui/pictures/graphic_streams.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/streams/stream.h"

std::vector<Byte> ReadRest(TStream* Stream) {
  const Int64 count = Stream->Size() - Stream->Position();
  // A position at or past the end gives a count of 0 or less, hence an empty vector and no read.
  std::vector<Byte> bytes(count > 0 ? std::size_t(count) : std::size_t{0});
  if (!bytes.empty()) Stream->ReadBuffer(bytes.data(), Integer(bytes.size()));
  return bytes;
}

std::vector<Byte> ReadSized(TStream* Stream) {
  Byte size[4];
  Stream->ReadBuffer(size, 4);
  // The bytes 00 01 00 00 give 256. Widening to Int64 before the shifts keeps a top byte of 0x80
  // or more from making the length negative.
  const Int64 count = Int64(size[0]) | Int64(size[1]) << 8 | Int64(size[2]) << 16 | Int64(size[3]) << 24;
  // Tested before the allocation, so a false length cannot claim up to 4 GB of memory.
  if (count > Stream->Size() - Stream->Position()) throw EReadError("Stream read error");
  std::vector<Byte> bytes(static_cast<std::size_t>(count));
  if (!bytes.empty()) Stream->ReadBuffer(bytes.data(), Integer(bytes.size()));
  return bytes;
}

void WriteSized(TStream* Stream, TCustomMemoryStream& Bytes) {
  const auto count = std::uint32_t(Bytes.Size());
  const Byte size[4] = {Byte(count), Byte(count >> 8), Byte(count >> 16), Byte(count >> 24)};
  Stream->WriteBuffer(size, 4);
  if (count > 0) Stream->WriteBuffer(Bytes.Memory(), Integer(count));
}

/*
 * Loads the message lines into a buffer of constant size, zero past the records read, whatever the
 * read's result.
 */
#include "app/records/message_lines.h"

#include "app/records/typed_records.h"

std::vector<Byte> MessageLines;

void ReadMessageLines() {
  TypedRecords stored;
  ReadTypedRecords("MESSAGE.BOX", kMessageLineSize, kMessageLineSlots, stored);
  MessageLines = std::move(stored.bytes);
  MessageLines.resize(static_cast<size_t>(kMessageLineSlots) * kMessageLineSize, 0);
}

/*
 * Looks up a resource embedded in the program and serves its bytes in place, without a copy,
 * through the inherited reading and seeking.
 */
#include "platform/classes/streams/resource_stream.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/os/system/embedded_resources.h"

PR_IMPLEMENT_CLASS(TResourceStream)

TResourceStream::TResourceStream(std::string_view ResName, std::string_view ResType) {
  // The lookup takes the type first, the reverse of this constructor; both are string views, so
  // the compiler would accept them swapped.
  const EmbeddedResource* resource = FindEmbeddedResource(ResType, ResName);
  if (resource == nullptr) throw EResNotFound(Format(classes_text::kResNotFound, {ResName}));
  // The bytes are never written through this stream (Write refuses), so dropping const is safe.
  SetPointer(const_cast<Byte*>(resource->data), static_cast<Int64>(resource->size));
}

// Throws for a count of 0 too, where the file and memory streams answer 0.
Integer TResourceStream::Write(const void*, Integer) { throw EStreamError(classes_text::kCantWriteResourceStream); }

bool ResourceExists(std::string_view ResName, std::string_view ResType) {
  return FindEmbeddedResource(ResType, ResName) != nullptr;
}

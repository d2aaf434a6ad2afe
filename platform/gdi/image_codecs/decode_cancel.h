// A cancel that reaches a picture being decoded.  While a DecodeCancelScope stands on a thread, the
// decoders running on that thread read its flag between the pieces of their work (a PNG file's
// bytes are read a block at a time): once the flag is set, from any thread, the decoding stops and
// fails as CodecStatus::Cancelled.  The flag is only read, never reset: whoever set it still finds
// it set (a report's run cancels itself at its next object, platform-image-codecs.md).  Scopes
// nest; the innermost one's flag counts.
#pragma once

#include <atomic>

namespace gdi {

class DecodeCancelScope {
 public:
  // Flag may be nil: nothing cancels the decoding inside this scope.
  explicit DecodeCancelScope(const std::atomic<bool>* Flag);
  ~DecodeCancelScope();
  DecodeCancelScope(const DecodeCancelScope&) = delete;
  DecodeCancelScope& operator=(const DecodeCancelScope&) = delete;

 private:
  const std::atomic<bool>* previous_;
};

// Whether the innermost scope of the calling thread has its flag set.
bool DecodeCancelled();

}  // namespace gdi

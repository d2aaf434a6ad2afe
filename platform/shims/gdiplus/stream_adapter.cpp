/*
 * Wraps a TStream as an IStream by forwarding each call and turning its results into HRESULTs and
 * unsigned counts. The adapter keeps no position, so other users of the same TStream move it too.
 */
#include "platform/shims/gdiplus/stream_adapter.h"

#include <algorithm>
#include <limits>

#include "platform/classes/streams/stream.h"
#include "platform/shims/ole/ole_interfaces.h"

namespace {

class TStreamAdapter final : public TOleInterfacedObject<IStream> {
 public:
  explicit TStreamAdapter(TStream* stream) : stream_(stream) {}

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer && count > 0) return STG_E_INVALIDPOINTER;
    const Integer n = stream_->Read(buffer, Clamped(count));
    if (read) *read = ULONG(n);
    return S_OK;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (!buffer && count > 0) return STG_E_INVALIDPOINTER;
    const Integer n = stream_->Write(buffer, Clamped(count));
    if (written) *written = ULONG(n);
    // Compared with the full count, not the clamped one, so a write cut short by the clamp is also
    // reported as incomplete.
    return ULONG(n) == count ? S_OK : STG_E_MEDIUMFULL;
  }

  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override {
    if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
    const Int64 from = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? stream_->Position() : stream_->Size();
    // Checked before the stream is touched: from position 3, a move of -4 fails and the position
    // stays 3.
    if (move < -from) return STG_E_INVALIDFUNCTION;
    const Int64 position = stream_->Seek(from + move, soBeginning);
    if (newPosition) *newPosition = std::uint64_t(position);
    return S_OK;
  }

  HRESULT Size(std::uint64_t* size) override {
    if (!size) return STG_E_INVALIDPOINTER;
    *size = std::uint64_t(stream_->Size());
    return S_OK;
  }

 private:
  // A count above Integer's maximum would turn negative in the cast, so it is cut to that maximum.
  static Integer Clamped(ULONG count) {
    return Integer(std::min<ULONG>(count, ULONG(std::numeric_limits<Integer>::max())));
  }

  TStream* stream_;
};

}  // namespace

TInterfacePtr<IStream> CreateStreamAdapter(TStream* stream) { return TInterfacePtr<IStream>(new TStreamAdapter(stream)); }

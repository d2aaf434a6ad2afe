// The COM stream over a global memory block; see global_stream.h.
#include "platform/shims/gdiplus/global_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/user/clipboard/global_memory.h"

namespace {

class TGlobalStream final : public TOleInterfacedObject<IStream> {
 public:
  // The block stays locked for the stream's whole life, which keeps bytes_ valid between calls.
  TGlobalStream(HGLOBAL block, bool deleteOnRelease)
      : block_(block), bytes_(static_cast<Byte*>(GlobalLock(block))), size_(GlobalSize(block)),
        deleteOnRelease_(deleteOnRelease) {}
  ~TGlobalStream() override {
    // The lock goes before the block is freed, and it goes even when the caller keeps the block.
    GlobalUnlock(block_);
    if (deleteOnRelease_) GlobalFree(block_);
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer && count > 0) return STG_E_INVALIDPOINTER;
    const std::size_t n = std::min<std::uint64_t>(count, Left());
    // An empty block locks as null, so bytes_ may be null here; n is then 0 and no copy is tried.
    if (n > 0) std::memcpy(buffer, bytes_ + position_, n);
    position_ += n;
    if (read) *read = ULONG(n);
    return S_OK;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (!buffer && count > 0) return STG_E_INVALIDPOINTER;
    const std::size_t n = std::min<std::uint64_t>(count, Left());
    if (n > 0) std::memcpy(bytes_ + position_, buffer, n);
    position_ += n;
    if (written) *written = ULONG(n);
    // With 4 bytes left, a write of 10 stores 4, reports 4 and answers STG_E_MEDIUMFULL.
    return n == count ? S_OK : STG_E_MEDIUMFULL;
  }

  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override {
    std::int64_t from = 0;
    if (origin == STREAM_SEEK_CUR) from = std::int64_t(position_);
    else if (origin == STREAM_SEEK_END) from = std::int64_t(size_);
    else if (origin != STREAM_SEEK_SET) return STG_E_INVALIDFUNCTION;
    // In a block of 10 bytes, a move of -10 from the end reaches 0, while -11 is refused before
    // position_ changes.
    if (move < -from) return STG_E_INVALIDFUNCTION;
    position_ = std::uint64_t(from + move);
    if (newPosition) *newPosition = position_;
    return S_OK;
  }

  HRESULT Size(std::uint64_t* size) override {
    if (!size) return STG_E_INVALIDPOINTER;
    *size = size_;
    return S_OK;
  }

 private:
  // Seek may put the position past the end; without the comparison the unsigned subtraction would
  // wrap to a huge count.
  std::uint64_t Left() const { return position_ < size_ ? size_ - position_ : 0; }

  HGLOBAL block_;
  Byte* bytes_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  bool deleteOnRelease_;
};

// A block of size 0 locks as a null address, so only the error tells a foreign handle apart.
bool LiveBlock(HGLOBAL block) {
  // Cleared first, because an old ERROR_INVALID_HANDLE would make a live empty block look foreign.
  SetLastError(ERROR_SUCCESS);
  const bool live = GlobalLock(block) != nullptr || GetLastError() != ERROR_INVALID_HANDLE;
  if (live) GlobalUnlock(block);
  return live;
}

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, TInterfacePtr<IStream>& stream) {
  stream = nullptr;
  if (!block) {
    block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!block) return E_OUTOFMEMORY;
  } else if (!LiveBlock(block)) {
    return E_INVALIDARG;
  }
  // From here on the stream's destructor decides the block's fate, by deleteOnRelease.
  stream = new TGlobalStream(block, deleteOnRelease != 0);
  return S_OK;
}

/*
 * Walks a private copy of a format list by a position that Next and Skip move and Clone carries
 * over.
 */
#include "platform/shims/ole/format_enumerator.h"

#include <algorithm>
#include <utility>

// Clamping the start keeps the unsigned subtraction in Next and Skip from wrapping.
TFormatEnumerator::TFormatEnumerator(std::vector<FORMATETC> formats, std::size_t position)
    : formats_(std::move(formats)), position_(std::min(position, formats_.size())) {}

HRESULT TFormatEnumerator::Next(ULONG count, FORMATETC* formats, ULONG* fetched) {
  if (formats == nullptr && count > 0) return E_POINTER;
  // With 3 formats, position 2 and count 5, n is 1: one is copied, the position becomes 3 and the
  // answer is S_FALSE.
  const std::size_t n = std::min<std::size_t>(count, formats_.size() - position_);
  std::copy_n(formats_.begin() + std::ptrdiff_t(position_), n, formats);
  position_ += n;
  if (fetched != nullptr) *fetched = ULONG(n);
  return n == count ? S_OK : S_FALSE;
}

HRESULT TFormatEnumerator::Skip(ULONG count) {
  const std::size_t n = std::min<std::size_t>(count, formats_.size() - position_);
  position_ += n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT TFormatEnumerator::Reset() {
  position_ = 0;
  return S_OK;
}

HRESULT TFormatEnumerator::Clone(TInterfacePtr<IEnumFORMATETC>& clone) {
  clone = new TFormatEnumerator(formats_, position_);
  return S_OK;
}

FORMATETC GlobalFormat(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

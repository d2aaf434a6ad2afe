/*
 * Keeps one flag pointer per thread, which a scope replaces on entry and restores on exit, so
 * nested scopes must end in reverse order.
 */
#include "platform/gdi/image_codecs/decode_cancel.h"

namespace gdi {
namespace {

thread_local const std::atomic<bool>* decodeCancelFlag = nullptr;

}  // namespace

DecodeCancelScope::DecodeCancelScope(const std::atomic<bool>* Flag) : previous_(decodeCancelFlag) {
  decodeCancelFlag = Flag;
}

DecodeCancelScope::~DecodeCancelScope() { decodeCancelFlag = previous_; }

bool DecodeCancelled() { return decodeCancelFlag != nullptr && decodeCancelFlag->load(std::memory_order_relaxed); }

}  // namespace gdi

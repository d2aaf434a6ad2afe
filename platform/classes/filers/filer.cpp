/*
 * Gives a filer its stream and a buffer of at least 16 bytes.
 */
#include "platform/classes/filers/filer.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TFiler)

TFiler::TFiler(TStream* Stream, Integer BufSize)
    : stream_(Stream), buffer_(static_cast<std::size_t>(BufSize < 16 ? 16 : BufSize)) {}

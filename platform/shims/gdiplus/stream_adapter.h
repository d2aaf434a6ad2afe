// TStreamAdapter: the COM stream over a class-library stream (not owned; it must outlive the
// adapter), so that GDI+ can write a file straight into a TStream.  Reads, writes and seeks go to
// the stream at its own position; its size is the stream's.
#pragma once

#include "platform/shims/gdiplus/global_stream.h"

class TStream;

TInterfacePtr<IStream> CreateStreamAdapter(TStream* stream);

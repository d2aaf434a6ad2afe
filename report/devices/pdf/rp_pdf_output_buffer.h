// TrpPDFOutputBuffer: the PDF device's writes gathered into blocks before they reach its output.
//
// A document is written as thousands of short lines; each written to the file on its own was a
// system call.  Writes that continue the block (or any write while it is empty) collect in it; a
// write elsewhere (a number written back over its reserved blanks) or one that would overfill it
// first sends the block on, and a write of a whole block's size or more goes straight through.
// Position and size are the document's as if every write had reached the target; Flush before the
// target is read, resized or closed by anyone else.  A write the target does not take whole raises
// EWriteError naming the target by the name given and the cause (WriteWhole); nothing is written
// when the buffer is freed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/classes/streams/stream.h"

class TrpPDFOutputBuffer : public TStream {
  PR_CLASS(TrpPDFOutputBuffer, TStream)

 public:
  static constexpr std::size_t kDefaultBlockSize = 64 * 1024;

  // Starts at Target's position; TargetName names Target in write errors.
  explicit TrpPDFOutputBuffer(TStream* Target = nullptr, std::string TargetName = {},
                              std::size_t BlockSize = kDefaultBlockSize);

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  void SetSize(Int64 NewSize) override;
  // The collected bytes written to the target at their place.
  void Flush();

 private:
  Int64 BlockEnd() const { return blockStart_ + Int64(block_.size()); }
  void WriteTarget(const void* Buffer, Integer Count);

  TStream* target_;
  std::string targetName_;
  std::size_t blockSize_;
  std::vector<Byte> block_;
  Int64 blockStart_ = 0;  // the target position of block_[0]
  Int64 position_ = 0;
};

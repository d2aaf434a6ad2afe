// Large blocks of memory for stores that fill them at once (a grid's cells).  A block of 1 MiB or
// more is rounded up to whole 2 MiB huge pages, aligned to 2 MiB and offered to the kernel for huge
// pages, so filling it takes a few page faults instead of one per 4 KiB page (each fault costs
// microseconds, tens of them under a hypervisor).  Where the kernel keeps huge pages off the block
// is an ordinary one.
#pragma once

#include <cstddef>

// The bytes a block asked for with Bytes has, all usable: Bytes rounded up to whole huge pages from
// 1 MiB on, else Bytes.  Never less than Bytes; throws std::bad_alloc when rounding would overflow.
std::size_t LargeBlockSize(std::size_t Bytes);
// Never null; throws std::bad_alloc when memory is short.  Free with FreeLargeBlock.
void* AllocateLargeBlock(std::size_t Bytes);
// As AllocateLargeBlock, its first Bytes bytes zeroed (for a store that is read before it is filled,
// such as a bitmap's pixels).
void* AllocateZeroedLargeBlock(std::size_t Bytes);
// As AllocateZeroedLargeBlock, for a block most of which may never be written (a screen's worth of
// pixels kept for whatever draws on the screen): its pages come from the kernel, read as zero and
// take memory only when first written, so what is never written costs neither memory nor a
// clearing pass.  It bypasses the C library's heap both ways, and the leak checker does not look
// for pointers in it: for stores that hold none (pixels).  Free with FreeLargeBlock.
void* MapZeroedLargeBlock(std::size_t Bytes);
// Frees a block of any of the three kinds.
void FreeLargeBlock(void* Block) noexcept;

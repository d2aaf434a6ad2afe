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
void FreeLargeBlock(void* Block) noexcept;

// Output is handed to the system in blocks that end where the stream has
// given a multiple of kWriteBlock bytes: a file system that caches a file
// in large pages takes writes that start and end on their edges much
// faster than writes that cut them. A pipe does not mind either way.
#ifndef QUORVEX_BYTES_WRITE_BLOCKS_H_
#define QUORVEX_BYTES_WRITE_BLOCKS_H_

#include <cstddef>
#include <cstdint>

constexpr size_t kWriteBlock = 64 * 1024;

// How many of the pending bytes to write next so that the stream, written
// bytes long so far, ends on the last block edge among them; 0 when none
// lies among them.
inline size_t bytesToLastEdge(uint64_t written, size_t pending) {
  const size_t toEdge =
      kWriteBlock - static_cast<size_t>(written % kWriteBlock);
  if (pending < toEdge) return 0;
  return toEdge + (pending - toEdge) / kWriteBlock * kWriteBlock;
}

#endif  // QUORVEX_BYTES_WRITE_BLOCKS_H_

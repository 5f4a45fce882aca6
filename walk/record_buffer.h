// The one buffer that receives each record's bytes in turn. The reader does
// not terminate what it reads; records larger than the buffer are refused.
#ifndef QUORVEX_WALK_RECORD_BUFFER_H_
#define QUORVEX_WALK_RECORD_BUFFER_H_

#include <cstdint>

constexpr uint32_t kRecordBufferSize = 4097;

extern uint8_t recordBuffer[kRecordBufferSize];

#endif  // QUORVEX_WALK_RECORD_BUFFER_H_

/*
 * Defines the shared record buffer, which starts out zeroed.
 */
#include "walk/record_buffer.h"

uint8_t recordBuffer[kRecordBufferSize];

// Big-endian field readers. Every multi-byte number in a Palm database file,
// in its records and in its AppInfo block is stored most significant byte
// first, whatever the host's byte order.
#ifndef QUORVEX_PDB_BYTE_ORDER_H_
#define QUORVEX_PDB_BYTE_ORDER_H_

#include <cstdint>

inline uint8_t getByte(const uint8_t* p) { return p[0]; }

inline uint16_t getBE16(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t getBE24(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 16) |
         (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

inline uint32_t getBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) |
         (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

#endif  // QUORVEX_PDB_BYTE_ORDER_H_

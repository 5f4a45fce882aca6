// Base64 of RFC 4648, with padding.
#ifndef QUORVEX_EXPORT_BASE64_H_
#define QUORVEX_EXPORT_BASE64_H_

#include <cstddef>
#include <cstdint>
#include <string>

void appendBase64(const uint8_t* bytes, size_t length, std::string* out);

#endif  // QUORVEX_EXPORT_BASE64_H_

// Character sets through the platform's converter: iconv on Linux and
// macOS, MultiByteToWideChar on Windows.
#ifndef QUORVEX_CHARSET_PLATFORM_DECODER_H_
#define QUORVEX_CHARSET_PLATFORM_DECODER_H_

#include <memory>
#include <string>

#include "charset/text_decoder.h"

// The decoder of the platform's character set of that name, or nullptr
// when the platform knows none.
std::unique_ptr<TextDecoder> makePlatformDecoder(const std::string& name);

#endif  // QUORVEX_CHARSET_PLATFORM_DECODER_H_

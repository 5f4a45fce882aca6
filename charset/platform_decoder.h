// Character sets through the platform's converter: iconv on Linux and
// macOS, MultiByteToWideChar on Windows. Only for the sets we have no table
// of: what they make of a text is the platform's, and may differ from one
// platform to the next.
#ifndef QUORVEX_CHARSET_PLATFORM_DECODER_H_
#define QUORVEX_CHARSET_PLATFORM_DECODER_H_

#include <memory>
#include <string>

#include "charset/text_decoder.h"

// The decoder of the platform's character set of that name, or nullptr
// when the platform knows none.
std::unique_ptr<TextDecoder> makePlatformDecoder(const std::string& name);

// Which names the platform's converter knows, for messages.
const char* platformCharsetNames();

#endif  // QUORVEX_CHARSET_PLATFORM_DECODER_H_

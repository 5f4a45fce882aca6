// The key under which file systems that ignore case and Unicode
// normalisation (Windows, macOS) see a UTF-8 file name as the same: letters
// in lower case (Latin, Greek, Cyrillic, full-width Latin), and accented
// Latin, Greek and Cyrillic letters and voiced kana decomposed into the
// base and its combining mark, so that a precomposed "é" and "e" followed
// by U+0301 give the same key.
#ifndef QUORVEX_EXPORT_FILE_NAME_KEY_H_
#define QUORVEX_EXPORT_FILE_NAME_KEY_H_

#include <string>

std::string fileNameKey(const std::string& utf8);

#endif  // QUORVEX_EXPORT_FILE_NAME_KEY_H_

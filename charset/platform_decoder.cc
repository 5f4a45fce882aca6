#include "charset/platform_decoder.h"

#include "bytes/ascii_case.h"
#include "charset/utf8.h"

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct CodePageName {
  const char* name;
  UINT codePage;
};

// Names as iconv spells them, compared without regard to case.
const CodePageName kCodePages[] = {
    {"cp932", 932},         {"shift_jis", 932},     {"sjis", 932},
    {"windows-31j", 932},   {"euc-jp", 20932},      {"big5", 950},
    {"cp950", 950},         {"gb2312", 936},        {"gbk", 936},
    {"cp936", 936},         {"gb18030", 54936},     {"euc-kr", 949},
    {"cp949", 949},         {"utf-8", CP_UTF8},     {"iso-8859-1", 28591},
    {"iso-8859-2", 28592},  {"iso-8859-5", 28595},  {"koi8-r", 20866},
    {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252},
    {"cp1250", 1250},       {"cp1251", 1251},       {"cp1252", 1252},
};

UINT codePageOf(const std::string& name) {
  for (const CodePageName& c : kCodePages) {
    if (equalsIgnoringCase(name.c_str(), c.name)) return c.codePage;
  }
  return 0;
}

// Code pages of one- and two-byte characters, where a character can be
// taken out on its own when a text does not convert whole.
bool isDoubleByteCodePage(UINT codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 ||
         codePage == 950;
}

class CodePageDecoder : public TextDecoder {
 public:
  explicit CodePageDecoder(UINT codePage) : codePage_(codePage) {}

  // A byte or pair that is no character of the code page becomes U+FFFD.
  void appendUtf8(const uint8_t* bytes, size_t length,
                  std::string* out) const override {
    if (length == 0) return;
    if (convert(bytes, length, MB_ERR_INVALID_CHARS, out)) return;
    if (!isDoubleByteCodePage(codePage_)) {
      if (!convert(bytes, length, 0, out)) {
        appendCodePoint(kReplacementCharacter, out);
      }
      return;
    }
    size_t i = 0;
    while (i < length) {
      const bool pair = IsDBCSLeadByteEx(codePage_, bytes[i]) && i + 1 < length;
      const size_t n = pair ? 2 : 1;
      if (convert(bytes + i, n, MB_ERR_INVALID_CHARS, out)) {
        i += n;
      } else {
        appendCodePoint(kReplacementCharacter, out);
        ++i;
      }
    }
  }

  size_t appendUtf8Prefix(const uint8_t* bytes, size_t length,
                          std::string* out) const override {
    size_t whole = length;
    if (isDoubleByteCodePage(codePage_)) {
      // A lead byte at the end, its trail byte in the next piece.
      size_t i = 0;
      while (i < length) i += IsDBCSLeadByteEx(codePage_, bytes[i]) ? 2 : 1;
      if (i > length) whole = length - 1;
    }
    appendUtf8(bytes, whole, out);
    return whole;
  }

 private:
  // Appends the UTF-8 form of the bytes; false, appending nothing, when
  // they do not convert under flags.
  bool convert(const uint8_t* bytes, size_t length, DWORD flags,
               std::string* out) const {
    const char* in = reinterpret_cast<const char*>(bytes);
    const int inLength = static_cast<int>(length);
    const int units =
        MultiByteToWideChar(codePage_, flags, in, inLength, nullptr, 0);
    if (units <= 0) return false;
    wide_.resize(static_cast<size_t>(units));
    MultiByteToWideChar(codePage_, flags, in, inLength, wide_.data(), units);
    const int bytesOut = WideCharToMultiByte(CP_UTF8, 0, wide_.data(), units,
                                             nullptr, 0, nullptr, nullptr);
    if (bytesOut <= 0) return false;
    const size_t start = out->size();
    out->resize(start + static_cast<size_t>(bytesOut));
    WideCharToMultiByte(CP_UTF8, 0, wide_.data(), units, &(*out)[start],
                        bytesOut, nullptr, nullptr);
    return true;
  }

  UINT codePage_;
  mutable std::vector<wchar_t> wide_;
};

}  // namespace

std::unique_ptr<TextDecoder> makePlatformDecoder(const std::string& name) {
  UINT codePage = codePageOf(name);
  if (codePage == 0 && (name.rfind("cp", 0) == 0 || name.rfind("CP", 0) == 0)) {
    codePage = static_cast<UINT>(std::strtoul(name.c_str() + 2, nullptr, 10));
  }
  if (codePage == 0 || !IsValidCodePage(codePage)) return nullptr;
  return std::unique_ptr<TextDecoder>(new CodePageDecoder(codePage));
}

const char* platformCharsetNames() {
  return "a Windows code page as cpNNN, such as cp1251";
}

#else

#include <errno.h>
#include <iconv.h>

namespace {

constexpr size_t kChunkSize = 4096;

class IconvDecoder : public TextDecoder {
 public:
  explicit IconvDecoder(iconv_t cd) : cd_(cd) {}
  ~IconvDecoder() override { iconv_close(cd_); }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  // A byte that starts no character, or a sequence cut off by the end of
  // the text, becomes one U+FFFD and the conversion goes on behind it.
  void appendUtf8(const uint8_t* bytes, size_t length,
                  std::string* out) const override {
    convert(bytes, length, false, out);
  }

  size_t appendUtf8Prefix(const uint8_t* bytes, size_t length,
                          std::string* out) const override {
    return convert(bytes, length, true, out);
  }

 private:
  // Converts up to the end, or with keepCut up to a sequence cut off by
  // the end; returns how many bytes were taken.
  size_t convert(const uint8_t* bytes, size_t length, bool keepCut,
                 std::string* out) const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    size_t inLeft = length;
    char chunk[kChunkSize];
    while (inLeft > 0) {
      char* to = chunk;
      size_t toLeft = sizeof chunk;
      const size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
      out->append(chunk, static_cast<size_t>(to - chunk));
      if (done != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      if (errno == EINVAL && keepCut) break;
      appendCodePoint(kReplacementCharacter, out);
      if (errno == EINVAL) {
        inLeft = 0;
        break;
      }
      ++in;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* to = chunk;
    size_t toLeft = sizeof chunk;
    iconv(cd_, nullptr, nullptr, &to, &toLeft);
    out->append(chunk, static_cast<size_t>(to - chunk));
    return length - inLeft;
  }

  iconv_t cd_;
};

}  // namespace

std::unique_ptr<TextDecoder> makePlatformDecoder(const std::string& name) {
  iconv_t cd = iconv_open("UTF-8", name.c_str());
#if defined(__EMSCRIPTEN__)
  // The web runtime's iconv knows Shift JIS but not Microsoft's code page
  // 932 built on it.
  if (cd == reinterpret_cast<iconv_t>(-1) &&
      equalsIgnoringCase(name.c_str(), "CP932")) {
    cd = iconv_open("UTF-8", "SHIFT_JIS");
  }
#endif
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<TextDecoder>(new IconvDecoder(cd));
}

const char* platformCharsetNames() { return "any name that iconv -l lists"; }

#endif

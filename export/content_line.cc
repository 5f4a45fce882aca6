#include "export/content_line.h"

#include <cstddef>
#include <cstring>

#include "bytes/byte_words.h"

namespace {

constexpr char kDelete = 0x7F;

bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool isLeftOutControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t' && c != '\n') || c == kDelete;
}

// The bytes a text value does not keep as they stand: those it escapes
// and those it leaves out (a tab among them, which it keeps after a look).
struct TextBytes {
  bool special[256];
  constexpr TextBytes() : special() {
    for (int c = 0; c < 0x20; ++c) special[c] = true;
    special[static_cast<int>(kDelete)] = true;
    special[static_cast<int>('\\')] = true;
    special[static_cast<int>(',')] = true;
    special[static_cast<int>(';')] = true;
  }
};

constexpr TextBytes kTextBytes;

// Writes the escaped form of one byte at at; where it ends.
char* escapeByte(char c, char* at) {
  if (!kTextBytes.special[static_cast<unsigned char>(c)]) {
    *at++ = c;
    return at;
  }
  switch (c) {
    case '\\':
    case ',':
    case ';':
      *at++ = '\\';
      *at++ = c;
      break;
    case '\n':
      *at++ = '\\';
      *at++ = 'n';
      break;
    default:
      if (!isLeftOutControl(c)) *at++ = c;
  }
  return at;
}

}  // namespace

size_t escapeTextByte(char c, char* form) {
  return static_cast<size_t>(escapeByte(c, form) - form);
}

namespace {

// No byte takes more than two in its escaped form, so the room for the
// whole text is made once and written straight; eight bytes that all stay
// as they are go over in one move, the others byte by byte.
template <typename Out>
void appendEscaped(const std::string& utf8, Out* out) {
  const size_t start = out->size();
  out->resize(start + 2 * utf8.size());
  char* const first = &(*out)[0];
  char* at = first + start;
  const char* next = utf8.data();
  const char* const end = next + utf8.size();
  for (; end - next >= static_cast<ptrdiff_t>(kWordBytes); next += kWordBytes) {
    const uint64_t word = hostWordAt(next);
    if (!anyChangedInText(word)) {
      std::memcpy(at, &word, kWordBytes);
      at += kWordBytes;
      continue;
    }
    for (size_t k = 0; k < kWordBytes; ++k) at = escapeByte(next[k], at);
  }
  while (next != end) at = escapeByte(*next++, at);
  out->resize(static_cast<size_t>(at - first));
}

template <typename Out>
void appendParameter(const std::string& utf8, Out* out) {
  const bool quoted = utf8.find_first_of(":;,") != std::string::npos;
  if (quoted) out->push_back('"');
  for (char c : utf8) {
    if (c != '"' && c != '\n' && !isLeftOutControl(c)) out->push_back(c);
  }
  if (quoted) out->push_back('"');
}

}  // namespace

void appendEscapedText(const std::string& utf8, std::string* out) {
  appendEscaped(utf8, out);
}

void appendEscapedText(const std::string& utf8, LineText* out) {
  appendEscaped(utf8, out);
}

void appendParameterValue(const std::string& utf8, std::string* out) {
  appendParameter(utf8, out);
}

void appendParameterValue(const std::string& utf8, LineText* out) {
  appendParameter(utf8, out);
}

ContentLine::ContentLine(std::FILE* out) : sink_(out) {}

void ContentLine::writeFolded() {
  static const char kLineEnd[] = "\r\n";
  static const char kFoldedLineEnd[] = "\r\n ";
  const char* bytes = line_.data();
  size_t left = line_.size();
  // A continuation line starts with a blank, which leaves it one octet less.
  size_t room = kContentLineOctets;
  while (left > room) {
    size_t cut = room;
    while (cut > 0 &&
           isUtf8Continuation(static_cast<unsigned char>(bytes[cut]))) {
      --cut;
    }
    if (cut == 0) cut = room;  // not UTF-8 at all: cut where the room ends
    put(bytes, cut);
    put(kFoldedLineEnd, sizeof kFoldedLineEnd - 1);
    bytes += cut;
    left -= cut;
    room = kContentLineOctets - 1;
  }
  put(bytes, left);
  put(kLineEnd, sizeof kLineEnd - 1);
}

ContentLine& ContentLine::parameter(const char* name,
                                    const std::string& value) {
  line_.push_back(';');
  line_.append(name);
  line_.push_back('=');
  appendParameterValue(value, &line_);
  return *this;
}

ContentLine& ContentLine::text(const std::string& utf8) {
  appendEscapedText(utf8, &line_);
  return *this;
}

// Each byte's form is copied whole, padding and all, into room for the
// padded forms of all; eight bytes of printable ASCII that stay as they
// are go over in one move.
ContentLine& ContentLine::text(const ContentTextTable& table,
                               const uint8_t* bytes, size_t n) {
  const size_t start = line_.size();
  line_.resize(start + ContentTextTable::roomFor(n));
  char* const first = &line_[0];
  const char* at = table.map(bytes, n, first + start);
  line_.resize(static_cast<size_t>(at - first));
  return *this;
}

void ContentLine::end() {
  writeFolded();
  line_.clear();
}

// Most such lines (dates, times, UIDs) need no fold: they go straight to the
// output buffer.
void ContentLine::rawLine(const char* name, size_t nameLength,
                          const char* value, size_t valueLength) {
  if (nameLength + 1 + valueLength > kContentLineOctets) {
    start(name).colon();
    line_.append(value, valueLength);
    end();
    return;
  }
  const size_t length = nameLength + valueLength + 3;
  if (length > sink_.room()) sink_.makeRoom(length);
  char* end = sink_.end();
  std::memcpy(end, name, nameLength);
  end[nameLength] = ':';
  end += nameLength + 1;
  std::memcpy(end, value, valueLength);
  end[valueLength] = '\r';
  end[valueLength + 1] = '\n';
  sink_.advance(length);
}

void ContentLine::textLine(const char* name, const std::string& utf8) {
  start(name).colon().text(utf8).end();
}

#include "export/content_line.h"

namespace {

constexpr char kDelete = 0x7F;

bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool isLeftOutControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t' && c != '\n') || c == kDelete;
}

}  // namespace

void appendEscapedText(const std::string& utf8, std::string* out) {
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out->append("\\\\");
        break;
      case ',':
        out->append("\\,");
        break;
      case ';':
        out->append("\\;");
        break;
      case '\n':
        out->append("\\n");
        break;
      default:
        if (!isLeftOutControl(c)) out->push_back(c);
    }
  }
}

void appendParameterValue(const std::string& utf8, std::string* out) {
  const bool quoted = utf8.find_first_of(":;,") != std::string::npos;
  if (quoted) out->push_back('"');
  for (char c : utf8) {
    if (c != '"' && c != '\n' && !isLeftOutControl(c)) out->push_back(c);
  }
  if (quoted) out->push_back('"');
}

void writeFoldedLine(const std::string& line, std::FILE* out) {
  static const char kLineEnd[] = "\r\n";
  static const char kFoldedLineEnd[] = "\r\n ";
  const char* bytes = line.data();
  size_t left = line.size();
  // A continuation line starts with a blank, which leaves it one octet less.
  size_t room = kContentLineOctets;
  while (left > room) {
    size_t cut = room;
    while (cut > 0 &&
           isUtf8Continuation(static_cast<unsigned char>(bytes[cut]))) {
      --cut;
    }
    if (cut == 0) cut = room;  // not UTF-8 at all: cut where the room ends
    std::fwrite(bytes, 1, cut, out);
    std::fwrite(kFoldedLineEnd, 1, sizeof kFoldedLineEnd - 1, out);
    bytes += cut;
    left -= cut;
    room = kContentLineOctets - 1;
  }
  std::fwrite(bytes, 1, left, out);
  std::fwrite(kLineEnd, 1, sizeof kLineEnd - 1, out);
}

ContentLine& ContentLine::start(const char* name) {
  line_.clear();
  line_.append(name);
  return *this;
}

ContentLine& ContentLine::parameter(const char* name,
                                    const std::string& value) {
  line_.push_back(';');
  line_.append(name);
  line_.push_back('=');
  appendParameterValue(value, &line_);
  return *this;
}

ContentLine& ContentLine::colon() {
  line_.push_back(':');
  return *this;
}

ContentLine& ContentLine::raw(const char* text) {
  line_.append(text);
  return *this;
}

ContentLine& ContentLine::text(const std::string& utf8) {
  appendEscapedText(utf8, &line_);
  return *this;
}

void ContentLine::end() {
  if (line_.size() <= kContentLineOctets) {
    // Most lines need no fold: one write with their line end.
    line_.append("\r\n");
    std::fwrite(line_.data(), 1, line_.size(), out_);
  } else {
    writeFoldedLine(line_, out_);
  }
  line_.clear();
}

void ContentLine::rawLine(const char* name, const char* value) {
  start(name).colon().raw(value).end();
}

void ContentLine::textLine(const char* name, const std::string& utf8) {
  start(name).colon().text(utf8).end();
}

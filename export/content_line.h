// Content lines of iCalendar (RFC 5545) and vCard (RFC 2426, RFC 6350)
// files, which share their rules: a line is a name, its parameters, a colon
// and the value; it ends in CR LF; a line longer than 75 octets is folded
// by a CR LF and one blank, never inside a UTF-8 sequence; in text values a
// backslash, comma, semicolon and line feed are written as \\ \, \; \n.
#ifndef QUORVEX_EXPORT_CONTENT_LINE_H_
#define QUORVEX_EXPORT_CONTENT_LINE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "export/content_text_table.h"
#include "export/line_text.h"
#include "export/output_sink.h"

// Octets of a folded line, the CR LF not counted (the leading blank of a
// continuation counts).
constexpr size_t kContentLineOctets = 75;

// Appends the text value utf8 to out, escaped. Carriage returns are left
// out (a CR LF is one line end), and so are the other control characters,
// which neither format allows in a text; a tab stays.
void appendEscapedText(const std::string& utf8, std::string* out);
void appendEscapedText(const std::string& utf8, LineText* out);

// The escaped form of one byte of a text value, at form (room for two);
// its length, 0 for a byte that is left out.
size_t escapeTextByte(char c, char* form);

// A parameter value: left as it is when it holds no colon, semicolon or
// comma, else put in double quotes. Double quotes and control characters,
// which no parameter value may hold, are left out.
void appendParameterValue(const std::string& utf8, std::string* out);
void appendParameterValue(const std::string& utf8, LineText* out);

// Builds one content line at a time and writes it folded through its sink.
// The same builder serves every line of a document, so its buffers are
// allocated once.
class ContentLine {
 public:
  explicit ContentLine(std::FILE* out);
  ContentLine(const ContentLine&) = delete;
  ContentLine& operator=(const ContentLine&) = delete;

  // Starts a line with a name (and parameters, as "DTSTART;VALUE=DATE").
  ContentLine& start(const char* name) {
    line_.clear();
    line_.append(name);
    return *this;
  }
  // Adds a parameter ";name=value", the value quoted when it must be.
  ContentLine& parameter(const char* name, const std::string& value);
  // Ends the name part: writes the colon.
  ContentLine& colon() {
    line_.push_back(':');
    return *this;
  }
  // Adds value characters as they are (numbers, dates, separators).
  ContentLine& raw(const char* text) {
    line_.append(text);
    return *this;
  }
  ContentLine& raw(const std::string& text) { return raw(text.c_str()); }
  // Adds an escaped text value.
  ContentLine& text(const std::string& utf8);
  // Adds a text of bytes that the table converts and escapes.
  ContentLine& text(const ContentTextTable& table, const uint8_t* bytes,
                    size_t n);
  // Writes the line and starts over.
  void end();

  // A whole line of our own, "BEGIN:VEVENT" say, short enough to need no
  // fold; its length is known where it is written.
  template <size_t N>
  void fixedLine(const char (&text)[N]) {
    static_assert(N - 1 <= kContentLineOctets, "a fixed line is not folded");
    if (N + 1 > sink_.room()) sink_.makeRoom(N + 1);
    char* end = sink_.end();
    std::memcpy(end, text, N - 1);
    end[N - 1] = '\r';
    end[N] = '\n';
    sink_.advance(N + 1);
  }

  // A line "name:value" with value as it is.
  void rawLine(const char* name, const char* value) {
    rawLine(name, std::strlen(name), value, std::strlen(value));
  }
  void rawLine(const char* name, const std::string& value) {
    rawLine(name, std::strlen(name), value.data(), value.size());
  }
  void rawLine(const char* name, const char* value, size_t length) {
    rawLine(name, std::strlen(name), value, length);
  }
  void rawLine(const std::string& name, const char* value, size_t length) {
    rawLine(name.c_str(), name.size(), value, length);
  }
  void rawLine(const char* name, size_t nameLength, const char* value,
               size_t valueLength);
  // A line "name:value" with value escaped.
  void textLine(const char* name, const std::string& utf8);

  // Sends the document's last lines. False, with *error saying why, when
  // a write failed.
  bool finish(std::string* error) { return sink_.finish(error); }
  // Forgets what is buffered: a document that is thrown away.
  void abandon() { sink_.abandon(); }
  // After finish() or abandon(): the next document goes to out.
  void restart(std::FILE* out) { sink_.restart(out); }
  // How many bytes the lines written since the stream was set hold.
  uint64_t position() const { return sink_.position(); }

 private:
  // Writes the line, folded, with CR LF after each part.
  void writeFolded();
  void put(const char* bytes, size_t n) { sink_.put(bytes, n); }

  OutputSink sink_;
  LineText line_;
};

#endif  // QUORVEX_EXPORT_CONTENT_LINE_H_

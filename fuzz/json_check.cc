/*
 * Checks a text in one pass from left to right, building nothing from it. One cursor is shared by
 * a recursive descent over the JSON grammar and by the UTF-8 check, which also serves the strings
 * inside the JSON. A step that succeeds leaves the cursor just behind what it took. One that fails
 * records a problem with its byte position, which the public functions hand out through why; on
 * success why stays untouched.
 */
#include "fuzz/json_check.h"

#include <cstring>

namespace {

// Bounds the recursion, so that deeply nested input ends in an error and not in a stack overflow.
// The outermost value has depth 0, so 65 arrays inside one another still pass if the innermost is
// empty.
constexpr int kDepthLimit = 64;

class Checker {
 public:
  explicit Checker(const std::string& text) : s_(text) {}

  // Documents need no blank between them: {}{} counts as two. Text that is empty or all blanks is
  // refused.
  bool documents(std::string* why) {
    blanks();
    if (at_ == s_.size()) return failWith("no document", why);
    while (at_ < s_.size()) {
      if (!value(0)) return failWith(problem_, why);
      blanks();
    }
    return true;
  }

  bool utf8Text(std::string* why) {
    while (more()) {
      if (!utf8()) return failWith(problem_, why);
    }
    return true;
  }

 private:
  bool fail(const char* what) {
    problem_ = std::string(what) + " at byte " + std::to_string(at_);
    return false;
  }
  bool failWith(const std::string& what, std::string* why) {
    *why = what;
    return false;
  }
  bool more() const { return at_ < s_.size(); }
  char peek() const { return s_[at_]; }
  // strchr also finds the NUL that ends its list, so the last test keeps a NUL byte from passing
  // as a blank.
  void blanks() {
    while (more() && std::strchr(" \t\r\n", peek()) != nullptr && peek()) ++at_;
  }
  bool literal(const char* word) {
    const size_t n = std::strlen(word);
    if (s_.compare(at_, n, word) != 0) return fail("bad literal");
    at_ += n;
    return true;
  }

  bool value(int depth) {
    if (depth > kDepthLimit) return fail("too deep");
    blanks();
    if (!more()) return fail("value missing");
    switch (peek()) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        return string();
      case 't':
        return literal("true");
      case 'f':
        return literal("false");
      case 'n':
        return literal("null");
      default:
        return number();
    }
  }

  bool object(int depth) {
    ++at_;
    blanks();
    if (more() && peek() == '}') return ++at_, true;
    while (true) {
      blanks();
      // A key that string() refuses is reported as missing too: this message replaces the more
      // exact one.
      if (!more() || peek() != '"' || !string()) return fail("key missing");
      blanks();
      if (!more() || peek() != ':') return fail("colon missing");
      ++at_;
      if (!value(depth + 1)) return false;
      blanks();
      if (!more()) return fail("object not closed");
      if (peek() == '}') return ++at_, true;
      if (peek() != ',') return fail("comma missing in object");
      ++at_;
    }
  }

  bool array(int depth) {
    ++at_;
    blanks();
    if (more() && peek() == ']') return ++at_, true;
    while (true) {
      if (!value(depth + 1)) return false;
      blanks();
      if (!more()) return fail("array not closed");
      if (peek() == ']') return ++at_, true;
      if (peek() != ',') return fail("comma missing in array");
      ++at_;
    }
  }

  // A leading zero stands alone: in [01] the cursor stops at the 1, and array() reports a missing
  // comma.
  bool number() {
    const size_t start = at_;
    if (more() && peek() == '-') ++at_;
    if (!more() || peek() < '0' || peek() > '9') return fail("bad number");
    if (peek() == '0') {
      ++at_;
    } else {
      while (more() && peek() >= '0' && peek() <= '9') ++at_;
    }
    return at_ > start || fail("bad number");
  }

  // A UTF-8 sequence starting at at_: shortest form, no surrogates, at
  // most U+10FFFF.
  bool utf8() {
    const unsigned char lead = static_cast<unsigned char>(peek());
    int n;
    unsigned int c;
    if (lead < 0x80) return ++at_, true;
    // C0 and C1 could only start overlong forms of ASCII, so the two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
      n = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      n = 2;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      n = 3;
      c = lead & 0x07;
    } else {
      return fail("invalid UTF-8 lead byte");
    }
    if (at_ + n >= s_.size()) return fail("cut UTF-8 sequence");
    for (int i = 1; i <= n; ++i) {
      const unsigned char b = static_cast<unsigned char>(s_[at_ + i]);
      if ((b & 0xC0) != 0x80) return fail("invalid UTF-8 trail byte");
      c = (c << 6) | (b & 0x3F);
    }
    // Indexed by the number of trail bytes: E0 80 80 has two and decodes to 0, below 0x800, so it
    // is refused as overlong.
    const unsigned int least[4] = {0, 0x80, 0x800, 0x10000};
    if (c < least[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      return fail("invalid UTF-8 sequence");
    }
    at_ += n + 1;
    return true;
  }

  bool string() {
    ++at_;
    while (more()) {
      const unsigned char c = static_cast<unsigned char>(peek());
      if (c == '"') return ++at_, true;
      if (c < 0x20) return fail("control character in string");
      if (c == '\\') {
        ++at_;
        if (!more()) break;
        const char e = peek();
        if (e == 'u') {
          for (int i = 1; i <= 4; ++i) {
            if (at_ + i >= s_.size() ||
                std::strchr("0123456789abcdefABCDEF", s_[at_ + i]) == nullptr ||
                s_[at_ + i] == '\0') {
              return fail("bad \\u escape");
            }
          }
          // Steps over the u and its four digits.
          at_ += 5;
        } else if (e != '\0' && std::strchr("\"\\/bfnrt", e) != nullptr) {
          ++at_;
        } else {
          return fail("bad escape");
        }
        continue;
      }
      if (!utf8()) return false;
    }
    return fail("string not closed");
  }

  // Held by reference, so the text must outlive the checker.
  const std::string& s_;
  size_t at_ = 0;
  std::string problem_;
};

}  // namespace

bool isValidJson(const std::string& text, std::string* why) {
  return Checker(text).documents(why);
}

bool isValidUtf8(const std::string& text, std::string* why) {
  return Checker(text).utf8Text(why);
}

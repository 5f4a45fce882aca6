#include "tests/clean_end.h"

namespace {

using Options = std::vector<std::string>;

// Output per input byte: a record-list line or a quoted CSV line of empty
// fields is some ten times the bytes that make it; the constant covers the
// fixed blocks (headings, category dumps, titles).
constexpr size_t kOutputPerInputByte = 16;
constexpr size_t kOutputConstant = 4096;

bool has(const Options& options, const char* option) {
  for (const std::string& o : options) {
    if (o == option) return true;
  }
  return false;
}

bool onlyDots(const std::string& s, size_t from) {
  for (size_t i = from; i < s.size(); ++i) {
    if (s[i] != '.') return false;
  }
  return true;
}

// "\n" and a dot per record: the marks of -v before and during a walk.
bool walkMarks(const std::string& s) {
  return !s.empty() && s[0] == '\n' && onlyDots(s, 1);
}

// The error stream of a run that opened the database. Without an error:
// nothing, or under -v the marks of a whole walk. With one: the marks of
// the walk so far, the error line, and only the closing "\n" of -v after
// it; an error before the walk (no marks yet) is all there is.
testing::AssertionResult cleanErrorStream(const std::string& err, bool marked) {
  const size_t error = err.find(kErrorStart);
  if (error == std::string::npos) {
    const bool clean = marked ? err.size() >= 2 && err.back() == '\n' &&
                                    walkMarks(err.substr(0, err.size() - 1))
                              : err.empty();
    if (clean) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "marks: \"" << err << "\"";
  }
  const std::string marks = err.substr(0, error);
  if (!marks.empty() && !(marked && walkMarks(marks))) {
    return testing::AssertionFailure() << "before the error: " << err;
  }
  const size_t lineEnd = err.find('\n', error);
  const std::string after =
      lineEnd == std::string::npos ? "" : err.substr(lineEnd + 1);
  if (after != (marks.empty() ? "" : "\n")) {
    return testing::AssertionFailure() << "after the error: " << err;
  }
  return testing::AssertionSuccess();
}

}  // namespace

std::string joined(const Options& options) {
  std::string s;
  for (const std::string& o : options) s += o + " ";
  return s;
}

testing::AssertionResult cleanEnd(const RunResult& r, size_t inputSize,
                                  const Options& options) {
  if (r.status != 0 && r.status != 1) {
    return testing::AssertionFailure() << "status " << r.status;
  }
  if (r.out.size() > kOutputPerInputByte * inputSize + kOutputConstant) {
    return testing::AssertionFailure() << r.out.size() << " bytes of output";
  }
  // The open error or the line for a database of no known kind.
  if (r.status == 1) {
    const bool oneLine = r.err.rfind(kErrorStart, 0) == 0 &&
                         r.err.find('\n') == r.err.size() - 1;
    if (!oneLine || !r.out.empty()) {
      return testing::AssertionFailure() << "status 1 with: " << r.err;
    }
    return testing::AssertionSuccess();
  }
  // The header report writes nothing to the error stream, -v or not.
  const bool marked = has(options, "-v") && !has(options, "-header");
  return cleanErrorStream(r.err, marked);
}

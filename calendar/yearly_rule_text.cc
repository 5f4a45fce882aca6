/*
 * Parses a yearly time zone rule in a single pass from left to right. The scanner keeps one
 * position in the text, and its methods move it past what they accept, so the order of calls in
 * parseYearlyRule is the grammar itself. A failed step may leave the position midway, so the first
 * failure ends the parse.
 */
#include "calendar/yearly_rule_text.h"

#include <cctype>

namespace {

constexpr int32_t kSecondsPerHour = 3600;
constexpr int kMostHours = 167;
constexpr int kLastJulianDay = 365;

class RuleScanner {
 public:
  explicit RuleScanner(const std::string& text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }
  bool take(char c) {
    if (atEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool peekSign() const {
    return !atEnd() && (text_[at_] == '+' || text_[at_] == '-');
  }
  bool peekDigit() const {
    return !atEnd() && std::isdigit(static_cast<unsigned char>(text_[at_]));
  }

  // "CET", or "<+1030>" with the brackets taken off.
  bool name(std::string* out) {
    out->clear();
    if (take('<')) {
      while (!atEnd() && text_[at_] != '>') out->push_back(text_[at_++]);
      return take('>') && !out->empty();
    }
    while (!atEnd() && std::isalpha(static_cast<unsigned char>(text_[at_]))) {
      out->push_back(text_[at_++]);
    }
    return out->size() >= 3;
  }

  // The limit is tested after each digit, so value cannot overflow however long the run: with
  // limit 167, "1680" stops at 168.
  bool number(int limit, int* out) {
    if (!peekDigit()) return false;
    int value = 0;
    while (peekDigit()) {
      value = value * 10 + (text_[at_++] - '0');
      if (value > limit) return false;
    }
    *out = value;
    return true;
  }

  // [+-]hh[:mm[:ss]] in seconds.
  bool time(int32_t* out) {
    const bool negative = take('-');
    if (!negative) take('+');
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!number(kMostHours, &hours)) return false;
    if (take(':')) {
      if (!number(59, &minutes)) return false;
      if (take(':') && !number(59, &seconds)) return false;
    }
    // The sign covers the whole sum, so "-1:30" gives -5400.
    const int32_t value = hours * kSecondsPerHour + minutes * 60 + seconds;
    *out = negative ? -value : value;
    return true;
  }

  bool day(RuleDay* out) {
    if (take('M')) {
      out->form = RuleDay::Form::kMonthWeekday;
      if (!number(12, &out->month) || out->month < 1 || !take('.') ||
          !number(5, &out->week) || out->week < 1 || !take('.') ||
          !number(6, &out->weekday)) {
        return false;
      }
    } else if (take('J')) {
      out->form = RuleDay::Form::kJulianNoLeap;
      if (!number(kLastJulianDay, &out->dayNumber) || out->dayNumber < 1) {
        return false;
      }
    } else {
      out->form = RuleDay::Form::kDayOfYear;
      if (!number(kLastJulianDay, &out->dayNumber)) return false;
    }
    // Set first, so that a day without "/" keeps 02:00, while "/3" replaces it with 10800.
    out->time = 2 * kSecondsPerHour;
    return !take('/') || time(&out->time);
  }

 private:
  // A reference, so the text must outlive the scanner.
  const std::string& text_;
  size_t at_ = 0;
};

}  // namespace

bool parseYearlyRule(const std::string& text, YearlyRule* rule) {
  RuleScanner scan(text);
  // Filled in place of *rule, which stays untouched on failure.
  YearlyRule r;
  int32_t west = 0;  // POSIX counts offsets west of Greenwich
  if (!scan.name(&r.standard.name) || !scan.time(&west)) return false;
  // "CET-1" reads as -3600 west and becomes 3600 east.
  r.standard.offset = -west;
  if (scan.atEnd()) {
    *rule = r;
    return true;
  }
  r.hasSummer = true;
  r.summer.daylight = true;
  if (!scan.name(&r.summer.name)) return false;
  // Summer time is one hour ahead unless an offset follows its name: "CET-1CEST," gives 7200.
  r.summer.offset = r.standard.offset + kSecondsPerHour;
  if (scan.peekSign() || scan.peekDigit()) {
    if (!scan.time(&west)) return false;
    r.summer.offset = -west;
  }
  // Once a summer name is given, both days are required and nothing may follow them.
  if (!scan.take(',') || !scan.day(&r.start) || !scan.take(',') ||
      !scan.day(&r.end) || !scan.atEnd()) {
    return false;
  }
  *rule = r;
  return true;
}

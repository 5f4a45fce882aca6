// The text of a header time in the header report: "0\n" for a time that was
// never set, else the local date and time, "Thu Mar 01 09:05:00 2001\n".
#ifndef QUORVEX_REPORTS_DATE_TEXT_H_
#define QUORVEX_REPORTS_DATE_TEXT_H_

#include <cstdint>

// Room for the 25 characters of a date text and its NUL, with some to spare.
constexpr int kHeaderDateTextCapacity = 32;

struct DateText {
  char text[kHeaderDateTextCapacity];
};

// headerTime is a header time as the reader holds it: the Palm time less
// 2082844800, modulo 2^32.
DateText formatDateText(int32_t headerTime);

#endif  // QUORVEX_REPORTS_DATE_TEXT_H_

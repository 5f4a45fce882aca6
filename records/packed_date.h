// The 16-bit dates of Datebook and ToDo records, of repeat ends and of
// exceptions: bits 15-9 the years since 1904, 8-5 the month, 4-0 the day.
// 0xFFFF stands for no date. Nothing checks that month and day are real.
#ifndef QUORVEX_RECORDS_PACKED_DATE_H_
#define QUORVEX_RECORDS_PACKED_DATE_H_

#include <cstdint>

#include "calendar/civil_time.h"

constexpr uint16_t kNoDate = 0xFFFF;

inline CivilDay unpackDate(uint16_t date) {
  constexpr int kYearShift = 9;
  constexpr int kMonthShift = 5;
  constexpr uint16_t kMonthMask = 0x0F;
  constexpr uint16_t kDayMask = 0x1F;
  constexpr int kFirstYear = 1904;
  return CivilDay{(date >> kYearShift) + kFirstYear,
                  (date >> kMonthShift) & kMonthMask, date & kDayMask};
}

#endif  // QUORVEX_RECORDS_PACKED_DATE_H_

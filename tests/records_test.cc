// The parsers of records/ on the blocks that quorvex only skips and that
// the export writers read.
#include <gtest/gtest.h>

#include "records/address_record.h"
#include "records/datebook_record.h"
#include "records/todo_record.h"
#include "tests/datebook_records.h"

namespace {

// A record with each optional block, laid out as 8 bytes before the blocks, alarm to byte 10,
// repeat to 18, exception count to 20, two dates to 24, then the texts.
Bytes alarmAndRepeat() {
  DatebookRecord r;
  r.alarm = true;
  r.alarmBytes = Bytes{0xFF, 0x00};  // -1: no alarm
  r.repeat = true;
  // In order: type, a zero byte, the end date 0xC821 in two bytes, frequency, the day 4 * 7 + 5 =
  // 33, the first day of the week, a zero byte.
  r.repeatBytes = Bytes{3, 0, 0xC8, 0x21, 2, 4 * 7 + 5, 1, 0};
  r.exceptions =
      std::vector<uint16_t>{datebookDate(2001, 3, 2), datebookDate(2001, 4, 6)};
  r.describe("Review").withNote("n");
  return r.build();
}

TEST(DatebookRecord, ReadsEveryBlock) {
  const Bytes bytes = alarmAndRepeat();
  const Appointment a = parseAppointment(bytes.data(), bytes.size());
  // The block counts as present even though its advance of -1 means no alarm.
  EXPECT_TRUE(a.alarm.present);
  EXPECT_EQ(a.alarm.advance, -1);
  ASSERT_TRUE(a.repeat.present);
  EXPECT_EQ(a.repeat.type, static_cast<uint8_t>(RepeatType::kMonthlyByDay));
  EXPECT_EQ(a.repeat.endDate, 0xC821);
  EXPECT_EQ(a.repeat.frequency, 2);
  EXPECT_EQ(a.repeat.repeatOn, 4 * 7 + 5);  // the last Friday
  EXPECT_EQ(a.repeat.startOfWeek, 1);
  ASSERT_EQ(a.exceptions.count, 2);
  EXPECT_EQ(a.exceptions.date(1), datebookDate(2001, 4, 6));
  // Dates are indexed from 0, so index 2 is past the two held and gives kNoDate.
  EXPECT_EQ(a.exceptions.date(2), kNoDate);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.description.bytes),
                        a.description.length),
            "Review");
}

// Cut inside each block: a block is present only when it lies whole in the
// record, and no more exception dates are given than the record holds.
TEST(DatebookRecord, BlocksCutAtTheRecordsEnd) {
  const Bytes bytes = alarmAndRepeat();
  struct Case {
    uint32_t size;
    bool alarm, repeat;
    uint16_t exceptions;
  };
  // Sizes on both sides of each block's end: 9 and 10 for the alarm, 17 and 18 for the repeat, 21
  // to 24 for the two dates.
  const Case cases[] = {
      {9, false, false, 0}, {10, true, false, 0}, {17, true, false, 0},
      {18, true, true, 0},  {21, true, true, 0},  {22, true, true, 1},
      {23, true, true, 1},  {24, true, true, 2},
  };
  for (const Case& c : cases) {
    // The full record stays behind the shortened size, so a parser reading past c.size would find
    // real data and fail the checks.
    const Appointment a = parseAppointment(bytes.data(), c.size);
    EXPECT_EQ(a.alarm.present, c.alarm) << c.size;
    EXPECT_EQ(a.repeat.present, c.repeat) << c.size;
    EXPECT_EQ(a.exceptions.count, c.exceptions) << c.size;
    EXPECT_EQ(a.description.length, 0u) << c.size;
  }
}

TEST(AddressRecord, PhoneKindsAndTheDisplayedPhone) {
  // The first four bytes hold 4-bit numbers, read from the low end: 3, 4, 5, 6, 7 are the kinds of
  // phones 0 to 4, and the next 3 is the displayed phone. The lowest bit of the following four
  // marks the last name as present.
  const Bytes bytes = {0x00, 0x37, 0x65, 0x43, 0, 0, 0, 0x01, 0, 'D', 0};
  const AddressEntry e = parseAddress(bytes.data(), bytes.size());
  EXPECT_EQ(e.displayedPhone(), 3u);
  EXPECT_EQ(e.phoneKind(0), 3u);
  EXPECT_EQ(e.phoneKind(1), 4u);
  EXPECT_EQ(e.phoneKind(4), 7u);
  EXPECT_EQ(e.field(AddressField::kLastName).length, 1u);
  EXPECT_EQ(phoneKindLabelSlot(e.phoneKind(4)), 21u);
}

TEST(TodoRecord, ShortRecordsAndFlags) {
  // In 0x83 the top bit means completed and the rest is the priority, 3.
  const Bytes item = {0xC8, 0x21, 0x83, 'B', 'u', 'y', 0, 'm', 'i', 'l', 'k'};
  const TodoItem t = parseTodo(item.data(), item.size());
  EXPECT_EQ(t.dueDate, 0xC821);
  EXPECT_TRUE(t.completed);
  EXPECT_EQ(t.priority, 3);
  EXPECT_EQ(t.description.length, 3u);
  EXPECT_EQ(t.note.length, 4u);  // no NUL: ends at the record's end

  // One byte cannot hold the two-byte due date, so the item comes back with its empty values.
  const TodoItem cut = parseTodo(item.data(), 1);
  EXPECT_EQ(cut.dueDate, kNoDate);
  EXPECT_FALSE(cut.completed);
  EXPECT_EQ(cut.priority, 0);
  EXPECT_EQ(cut.description.length, 0u);
}

}  // namespace

/*
 * Turns twelve hex strings into a calendar database fixture for tests. The builder starts from the
 * fixture calendarDb() returns, replaces its times and application info, then decodes the table in
 * order and adds one record per entry, so a record's place in the table decides its uid.
 */
#include "tests/z22_calendar_records.h"

#include "tests/calendar_records.h"
#include "tests/memo_records.h"

const Z22Record kZ22Records[12] = {
    {"daily",
     "08000900f56a740005000108f59f010000d24461696c7900546869732069732061207465"
     "737400"},
    {"every two days",
     "0c000d00f56b3ce001fff59f020000d20002f59df56d457665727920322064617973004f"
     "6e65206f6666206e6f7465207465737400"},
    {"last Friday",
     "07000800f57b240003fff79f012100d24d6f6e746c79206c6173742066726900"},
    {"weekly", "0a000b00f5692c800212ffff010200000001f6245765656b6c7900"},
    {"yearly", "0a000b00f599240005ffffff010000d2596561726c7900"},
    {"second Tuesday",
     "0d000e00f58824000312ffff010900d24d6f6e74686c7920326e64205475657300"},
    {"monthly", "0f001000f56f240004ffffff010000d24d6f6e746c7900"},
    {"detached",
     "0c000d00f59d56030500457665727920322064617973004f6e65206f6666206e6f746520"
     "7465737400696e7465726e657400"},
    {"untimed", "fffffffff59c04444e6f2074696d650042643031000400010000"},
    {"time zone",
     "10001100f59f06482074696d65207a6f6e65207465737400686f6d650042643030001"
     "6fe98020000040200040a003c17804368696361676f00"},
    {"all day", "08001200f62104004461796c6f6e6700"},
    {"other category",
     "0b000c00f62246000700536f6d657468696e6720696e206120646966666572656e742063"
     "617465676f7279004f666669636500"},
};

PdbFixture z22CalendarDb() {
  PdbFixture db = calendarDb();
  db.createTime = palmTimeOf(2026, 11, 1, 10, 0, 0);
  db.modifyTime = palmTimeOf(2026, 11, 20, 18, 30, 0);
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Business";
  categories.names[2] = "Personal";
  // Four zero bytes follow the category block, so the application info is longer than the
  // categories alone.
  db.appInfo = categories.build() + Bytes(4, 0);
  uint32_t uid = 1;
  for (const Z22Record& r : kZ22Records) {
    // The category hangs on the uid, not on the entry's name: whichever record stands twelfth goes
    // into category 1.
    db.addRecord(hexBytes(r.hex), uid == 12 ? 1 : 0, uid);
    ++uid;
  }
  return db;
}

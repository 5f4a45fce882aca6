// The zone files of the zone database, read from small files written here:
// the offset at a time, local times across changes, the footer's rule,
// leap seconds, and damaged files.
#include "calendar/zone_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/civil_time.h"
#include "tests/datebook_records.h"
#include "tests/pdb_writer.h"
#include "tests/run_binary.h"

namespace {

constexpr int64_t kHour = 3600;

// No zone is applied, so the tests use this both for UTC instants and for local clock readings.
int64_t at(int year, int month, int day, int hour, int minute = 0) {
  return daysFromCivil(year, month, day) * 86400 + hour * kHour + minute * 60;
}

// Writes the high half first. The cast to unsigned before the shift keeps the bit pattern of
// negative times, so -1 becomes eight 0xFF bytes.
void appendBE64(Bytes& b, int64_t v) {
  appendBE32(b, static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
  appendBE32(b, static_cast<uint32_t>(v));
}

// A zone described in plain fields and turned into file bytes by file(). Nothing is checked on the
// way, which lets a test spoil one field and get a file that is damaged in just that respect.
struct TestZone {
  struct Type {
    int32_t offset;
    bool daylight;
    std::string name;
  };
  std::vector<Type> types;
  std::vector<std::pair<int64_t, uint8_t>> changes;  // time, type
  std::vector<std::pair<int64_t, int32_t>> leaps;    // time, correction
  std::string footer;
  char version = '2';

  // One header and data block, with times of timeSize bytes.
  Bytes block(int timeSize) const {
    std::string chars;
    std::vector<uint8_t> nameAt;
    for (const Type& t : types) {
      // A type refers to its name by the byte where it starts in the joined names: with CET and
      // CEST these are 0 and 4, and the names take 9 bytes with their terminators. The index is
      // one byte, so names must start below 256.
      nameAt.push_back(static_cast<uint8_t>(chars.size()));
      chars += t.name + '\0';
    }
    Bytes b = {'T', 'Z', 'i', 'f', static_cast<uint8_t>(version)};
    // Pads the magic and version to 20 bytes; the six counts after them complete a header of 44.
    b.resize(20, 0);
    for (size_t n : {size_t{0}, size_t{0}, leaps.size(), changes.size(),
                     types.size(), chars.size()}) {
      appendBE32(b, static_cast<uint32_t>(n));
    }
    auto time = [&](int64_t t) {
      if (timeSize == 8) {
        appendBE64(b, t);
      } else {
        // The narrow block keeps the low 32 bits, so a time of -2^59 is written as 0. Tests with
        // such times depend on the reader using the wide block.
        appendBE32(b, static_cast<uint32_t>(t));
      }
    };
    // The times form one run and the type indexes another, in the same order, so entry i of both
    // makes up change i.
    for (const auto& c : changes) time(c.first);
    for (const auto& c : changes) b.push_back(c.second);
    for (size_t i = 0; i < types.size(); ++i) {
      appendBE32(b, static_cast<uint32_t>(types[i].offset));
      b.push_back(types[i].daylight ? 1 : 0);
      b.push_back(nameAt[i]);
    }
    b.insert(b.end(), chars.begin(), chars.end());
    for (const auto& l : leaps) {
      time(l.first);
      appendBE32(b, static_cast<uint32_t>(l.second));
    }
    return b;
  }

  // A version 1 file ends after the block with 4-byte times. Later versions repeat the data with
  // 8-byte times and add the footer between two newlines, which stay even when the footer is
  // empty.
  Bytes file() const {
    Bytes b = block(4);
    if (version == '\0') return b;
    const Bytes wide = block(8);
    b.insert(b.end(), wide.begin(), wide.end());
    b.push_back('\n');
    b.insert(b.end(), footer.begin(), footer.end());
    b.push_back('\n');
    return b;
  }
};

// Central Europe in 2021, and its rule after that.
TestZone centralEurope() {
  TestZone z;
  z.types = {{3600, false, "CET"}, {7200, true, "CEST"}};
  z.changes = {{at(2021, 3, 28, 1), 1}, {at(2021, 10, 31, 1), 0}};
  // The footer counts offsets westward, so CET-1 is one hour ahead of UTC. Both changes fall on
  // the last Sunday of their month, at 02:00 CET by default and at 03:00 CEST, which is 01:00 UTC
  // each time, matching the listed changes.
  z.footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  return z;
}

ZoneRules read(const TestZone& zone) {
  const Bytes bytes = zone.file();
  ZoneRules rules;
  std::string error;
  // EXPECT is used because ASSERT cannot return from a function with a result; after a failed read
  // the test goes on with whatever the rules hold.
  EXPECT_TRUE(rules.read(bytes.data(), bytes.size(), &error)) << error;
  return rules;
}

TEST(ZoneRules, OffsetsFromTheChangesAndThenTheRule) {
  const ZoneRules rules = read(centralEurope());
  const struct {
    int64_t utc;
    int32_t offset;
  } cases[] = {
      {at(2020, 7, 1, 12), 3600},  // before the first change: type 0
      {at(2021, 3, 28, 1) - 1, 3600},  {at(2021, 3, 28, 1), 7200},
      {at(2021, 10, 31, 1) - 1, 7200}, {at(2021, 10, 31, 1), 3600},
      {at(2030, 7, 1, 12), 7200},  // the rule
      {at(2030, 3, 31, 1) - 1, 3600},  {at(2030, 3, 31, 1), 7200},
      {at(2030, 10, 27, 1), 3600},     {at(2030, 12, 31, 23), 3600},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules.offsetAt(c.utc), c.offset) << c.utc;
  }
  ZoneChange next;
  // The last listed change is in October 2021, so the next one has to be worked out from the
  // footer: the last Sunday of March 2022 is the 27th.
  ASSERT_TRUE(rules.nextChange(at(2021, 11, 1, 0), &next));
  EXPECT_EQ(next.at, at(2022, 3, 27, 1));
  EXPECT_EQ(next.before, 3600);
  EXPECT_EQ(next.after.name, "CEST");
}

TEST(ZoneRules, LocalTimesAcrossChanges) {
  const ZoneRules rules = read(centralEurope());
  const struct {
    int64_t local;
    int64_t utc;
  } cases[] = {
      {at(2021, 3, 28, 1, 59), at(2021, 3, 28, 0, 59)},
      // The gap: the offset before the change, so 02:30 is 03:30 CEST.
      {at(2021, 3, 28, 2, 0), at(2021, 3, 28, 1, 0)},
      {at(2021, 3, 28, 2, 30), at(2021, 3, 28, 1, 30)},
      {at(2021, 3, 28, 3, 0), at(2021, 3, 28, 1, 0)},
      // Shown twice: the first.
      {at(2021, 10, 31, 2, 30), at(2021, 10, 31, 0, 30)},
      {at(2021, 10, 31, 3, 0), at(2021, 10, 31, 2, 0)},
      // The same through the rule.
      {at(2030, 3, 31, 2, 30), at(2030, 3, 31, 1, 30)},
      {at(2030, 10, 27, 2, 30), at(2030, 10, 27, 0, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules.utcOf(c.local), c.utc) << c.local;
    // The offset must agree with the conversion even in the gap: 02:30 on 28 March 2021 maps to
    // 01:30 UTC, so it is 3600 there, while 03:00 already gives 7200.
    EXPECT_EQ(rules.offsetAtLocal(c.local), c.local - c.utc) << c.local;
  }
}

TEST(ZoneRules, RulesOfTheFooter) {
  TestZone z = centralEurope();
  // Names with digits or signs need the angle brackets. Summer time here starts in October and
  // ends in April, so it runs across the new year, and neither date gives a time, which leaves the
  // default of 02:00.
  z.footer = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0";
  const ZoneRules rules = read(z);
  ASSERT_TRUE(rules.hasRule());
  EXPECT_EQ(rules.rule().standard.offset, 10 * kHour + 1800);
  EXPECT_EQ(rules.rule().standard.name, "+1030");
  EXPECT_EQ(rules.rule().summer.offset, 11 * kHour);
  EXPECT_EQ(rules.rule().start.month, 10);
  EXPECT_EQ(rules.rule().start.week, 1);
  EXPECT_EQ(rules.rule().end.time, 2 * kHour);
  // Without summer time, and without a rule.
  z.footer = "JST-9";
  EXPECT_FALSE(read(z).rule().hasSummer);
  z.footer = "";
  EXPECT_FALSE(read(z).hasRule());
  // With no rule the last listed change stays in force, so July 2030 is still on CET.
  EXPECT_EQ(read(z).offsetAt(at(2030, 7, 1, 0)), 3600);
}

TEST(ZoneRules, LeapSecondsAreTakenOutOfTheTimes) {
  // A file that counts 27 leap seconds by 2021 holds its changes 27
  // seconds later.
  TestZone z = centralEurope();
  // Leap times count the leap seconds before them, hence the 26 added to the second. One entry
  // jumps from 1 to 27, which is enough because both changes lie after it.
  z.leaps = {{at(1972, 7, 1, 0), 1}, {at(2017, 1, 1, 0) + 26, 27}};
  for (auto& c : z.changes) c.first += 27;
  const ZoneRules rules = read(z);
  ASSERT_EQ(rules.changes().size(), 2u);
  EXPECT_EQ(rules.changes()[0].at, at(2021, 3, 28, 1));
  EXPECT_EQ(rules.changes()[1].at, at(2021, 10, 31, 1));
}

TEST(ZoneRules, TheStartOfTimeIsTheFirstType) {
  // Files may begin with a change at -2^59 to the zone's first type.
  TestZone z = centralEurope();
  // Putting LMT in front moves CET to index 1 and CEST to 2. Its odd offset of 3208 would show up
  // if type 0 were taken as the initial type.
  z.types.insert(z.types.begin(), {3208, false, "LMT"});
  z.changes = {{-(int64_t{1} << 59), 1},
               {at(1893, 4, 1, 0), 1},
               {at(2021, 3, 28, 1), 2},
               {at(2021, 10, 31, 1), 1}};
  const ZoneRules rules = read(z);
  EXPECT_EQ(rules.initial().name, "CET");
  EXPECT_EQ(rules.changes().size(), 2u);  // 1893 changes nothing then
  EXPECT_EQ(rules.offsetAt(at(1800, 1, 1, 0)), 3600);
}

TEST(ZoneRules, VersionOneFiles) {
  TestZone z = centralEurope();
  z.version = '\0';
  const ZoneRules rules = read(z);
  EXPECT_FALSE(rules.hasRule());
  // July 2021 lies between the two listed changes, so the narrow block alone gives the answer.
  EXPECT_EQ(rules.offsetAt(at(2021, 7, 1, 0)), 7200);
}

TEST(ZoneRules, DamagedFilesAreRefused) {
  const Bytes whole = centralEurope().file();
  std::string error;
  // Cut anywhere.
  for (size_t size = 0; size < whole.size(); ++size) {
    // A new object for each length keeps one attempt from affecting the next. The longest cut
    // lacks just the newline that closes the footer, and must fail too.
    ZoneRules rules;
    EXPECT_FALSE(rules.read(whole.data(), size, &error)) << size;
  }
  TestZone badType = centralEurope();
  // The zone has types 0 and 1, so 2 is the first index out of range.
  badType.changes[1].second = 2;
  TestZone outOfOrder = centralEurope();
  std::swap(outOfOrder.changes[0], outOfOrder.changes[1]);
  TestZone noTypes = centralEurope();
  // The changes go as well, since they would otherwise point at missing types and could bring up a
  // different error.
  noTypes.types.clear();
  noTypes.changes.clear();
  TestZone farOffset = centralEurope();
  farOffset.types[1].offset = 30 * kHour;
  TestZone farAhead = centralEurope();
  // The last change is moved, so the order stays rising and the distance alone is at fault.
  farAhead.changes[1].first = int64_t{1} << 50;
  TestZone badRule = centralEurope();
  badRule.footer = "CET-1CEST,M13.5.0,M10.5.0/3";
  const struct {
    TestZone zone;
    std::string error;
  } cases[] = {
      {badType, "change 1 is to no local time type"},
      {outOfOrder, "its changes are out of order"},
      {noTypes, "it has no local time type"},
      {farOffset, "local time type 1 is damaged"},
      {farAhead, "change 1 lies too far off"},
      {badRule, "its rule 'CET-1CEST,M13.5.0,M10.5.0/3' cannot be read"},
  };
  for (const auto& c : cases) {
    const Bytes bytes = c.zone.file();
    ZoneRules rules;
    EXPECT_FALSE(rules.read(bytes.data(), bytes.size(), &error));
    EXPECT_EQ(error, c.error);
  }
  // Counts that would reach far past the file.
  Bytes huge = whole;
  // The count follows 20 bytes of magic, version and padding and three counts of 4 bytes, which
  // puts it at 32 in the first header.
  for (int i = 32; i < 36; ++i) huge[i] = 0xFF;  // the changes' count
  ZoneRules rules;
  EXPECT_FALSE(rules.read(huge.data(), huge.size(), &error));
  EXPECT_EQ(error, "it is cut short");
}

// quorvex-export reads the zone file by its name below TZDIR: a file of
// our own gives its VTIMEZONE and times, a damaged one fails the database.
// (Windows has no zone database; the suite is left out there.)
TEST(IcsTimeZone, ZoneFilesBelowTZDIR) {
  Scratch scratch;
  scratch.write("Testzone", centralEurope().file());
  const Bytes whole = centralEurope().file();
  // The cut falls after the first type: 44 bytes of header, 8 of times, 2 of indexes and 6 for
  // CET.
  scratch.write("Damaged", Bytes(whole.begin(), whole.begin() + 60));
  DatebookRecord appointment;
  // The start falls in the gap and becomes 01:30 UTC. The end is expected half an hour later, at
  // 02:00 UTC, although 03:00 converted by itself would be 01:00 UTC, before the start.
  appointment.times(2, 30, 3, 0).on(2030, 3, 31);
  PdbFixture db = datebookDb();
  db.addRecord(appointment.build(), 0, 1);
  scratch.write("db.pdb", db);
  setenv("TZDIR", scratch.dir().c_str(), 1);
  const RunResult good =
      runExport(scratch, {"--timezone", "Testzone", "db.pdb"});
  const RunResult damaged =
      runExport(scratch, {"--timezone", "Damaged", "db.pdb"});
  // Cleared once both runs are done and before the checks, so later tests in this process do not
  // see the scratch folder.
  unsetenv("TZDIR");
  EXPECT_EQ(good.status, 0) << good.err;
  // The rule of the footer from 2022 on, and the gap of 2030 through it.
  EXPECT_NE(good.out.find("TZID:Testzone\r\nBEGIN:DAYLIGHT\r\n"
                          "DTSTART:20210328T020000\r\n"
                          "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"),
            std::string::npos)
      << good.out;
  EXPECT_NE(good.out.find("DTSTART:20300331T013000Z\r\n"
                          "DTEND:20300331T020000Z\r\n"),
            std::string::npos)
      << good.out;
  EXPECT_EQ(damaged.status, 1);
  // A damaged zone file must leave no partial calendar on the output.
  EXPECT_EQ(damaged.out, "");
  EXPECT_EQ(damaged.err,
            "quorvex-export: db.pdb: the zone file of 'Damaged' is damaged: "
            "it is cut short\n");
}

}  // namespace

// The RRULE of each Datebook repeat type, and the blocks that cannot be one.
#include "export/ical/repeat_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills the fields by position, with no end date, so a case names just what it varies; the end of
// a repeat reaches repeatRuleValue as a text of its own.
RepeatRule rule(uint8_t type, uint8_t frequency, uint8_t repeatOn = 0,
                uint8_t startOfWeek = 0) {
  return RepeatRule{true, type, kNoDate, frequency, repeatOn, startOfWeek};
}

// The UNTIL text is copied as given and stands between INTERVAL and BYDAY. Two rows by hand: 0x22
// has bits 1 and 5 set, which gives MO,FR, and 4 * 7 + 5 = 33 is week 4, weekday 5, which gives
// -1FR.
TEST(RepeatRule, EveryType) {
  const struct {
    RepeatRule rule;
    std::string until;
    std::string value;
  } cases[] = {
      {rule(1, 1), "", "FREQ=DAILY;INTERVAL=1"},
      {rule(1, 3), "20011231", "FREQ=DAILY;INTERVAL=3;UNTIL=20011231"},
      // Bits 0 to 6 Sunday to Saturday; start of week 0 Sunday, 1 Monday.
      {rule(2, 1, 0x22, 0), "", "FREQ=WEEKLY;INTERVAL=1;BYDAY=MO,FR;WKST=SU"},
      {rule(2, 2, 0x7F, 1), "20010630T235959",
       "FREQ=WEEKLY;INTERVAL=2;UNTIL=20010630T235959;"
       "BYDAY=SU,MO,TU,WE,TH,FR,SA;WKST=MO"},
      {rule(2, 1, 0x80 | 0x01, 1), "",
       "FREQ=WEEKLY;INTERVAL=1;BYDAY=SU;WKST=MO"},
      // A start of week that is neither Sunday nor Monday is left to the
      // reader.
      {rule(2, 1, 0x02, 5), "", "FREQ=WEEKLY;INTERVAL=1;BYDAY=MO"},
      // Week * 7 + weekday; week 4 is the last.
      {rule(3, 1, 0 * 7 + 1), "", "FREQ=MONTHLY;INTERVAL=1;BYDAY=1MO"},
      {rule(3, 1, 1 * 7 + 2), "", "FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU"},
      {rule(3, 2, 3 * 7 + 6), "", "FREQ=MONTHLY;INTERVAL=2;BYDAY=4SA"},
      {rule(3, 1, 4 * 7 + 5), "20020101T120000Z",
       "FREQ=MONTHLY;INTERVAL=1;UNTIL=20020101T120000Z;BYDAY=-1FR"},
      {rule(4, 1), "", "FREQ=MONTHLY;INTERVAL=1"},
      {rule(5, 1), "", "FREQ=YEARLY;INTERVAL=1"},
      {rule(5, 255), "", "FREQ=YEARLY;INTERVAL=255"},
  };
  // The expected value is streamed into the outcome check, since a failure there would otherwise
  // not tell which row it came from.
  for (const auto& c : cases) {
    std::string value, problem;
    EXPECT_EQ(repeatRuleValue(c.rule, c.until, &value, &problem),
              RuleOutcome::kRule)
        << c.value;
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(problem, "");
  }
}

TEST(RepeatRule, WeeklyOnNoWeekdayIsRefused) {
  // Bit 7 is no weekday either.
  for (const uint8_t repeatOn : {0x00, 0x80}) {
    // Fresh strings on each pass, so a message left by the first byte cannot satisfy the check for
    // the second.
    std::string value, problem;
    EXPECT_EQ(repeatRuleValue(rule(2, 1, repeatOn, 1), "", &value, &problem),
              RuleOutcome::kRefused);
    EXPECT_EQ(problem,
              "weekly repeat on no weekday; exported once, without its "
              "repeat");
  }
}

TEST(RepeatRule, TypeNoneRepeatsNothing) {
  std::string value, problem;
  EXPECT_EQ(repeatRuleValue(rule(0, 1), "", &value, &problem),
            RuleOutcome::kNoRule);
  EXPECT_EQ(problem, "");
}

// kChanged sits between kRule and kRefused: there is a usable value, and the problem text is
// filled as well.
TEST(RepeatRule, FrequencyZeroIsReadAsOne) {
  std::string value, problem;
  EXPECT_EQ(repeatRuleValue(rule(1, 0), "", &value, &problem),
            RuleOutcome::kChanged);
  EXPECT_EQ(value, "FREQ=DAILY;INTERVAL=1");
  EXPECT_EQ(problem, "repeat frequency 0 read as 1");
}

// The numbers lie just past the accepted ranges: type 5 is the last known one, and 4 * 7 + 6 = 34
// is the last Saturday, so 35 would be a sixth week.
TEST(RepeatRule, RefusesBlocksThatAreNoRule) {
  const struct {
    RepeatRule rule;
    std::string problem;
  } cases[] = {
      {rule(6, 1),
       "repeat type 6 is unknown; exported once, without its repeat"},
      {rule(255, 1),
       "repeat type 255 is unknown; exported once, without its repeat"},
      {rule(3, 1, 35),
       "monthly repeat on day 35 is no week and weekday; exported once, "
       "without its repeat"},
  };
  for (const auto& c : cases) {
    std::string value, problem;
    EXPECT_EQ(repeatRuleValue(c.rule, "", &value, &problem),
              RuleOutcome::kRefused);
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace

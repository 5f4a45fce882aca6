// The zone-file reader on any bytes: a file it takes must answer every
// question about times, over the whole range calendars reach, without a
// stray access or a loop that does not end; and each change it lists lies
// after the one before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calendar/civil_time.h"
#include "calendar/zone_rules.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "zone file: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZoneRules rules;
  std::string error;
  if (!rules.read(data, size, &error)) {
    if (error.empty()) fail("refused without a reason");
    return 0;
  }
  for (size_t i = 1; i < rules.changes().size(); ++i) {
    if (rules.changes()[i].at <= rules.changes()[i - 1].at) {
      fail("changes out of order");
    }
  }
  // From year 1 to 9999, as Palm dates and repeat ends reach.
  for (int year = 1; year <= 9999; year += 137) {
    const int64_t local = daysFromCivil(year, 3, 28) * 86400 + 9000;
    const int64_t utc = rules.utcOf(local);
    rules.offsetAt(utc);
    ZoneChange next;
    rules.nextChange(utc, &next);
    if (rules.hasRule() && rules.rule().hasSummer) {
      ZoneChange start, end;
      rules.ruleChanges(year, &start, &end);
    }
  }
  return 0;
}

// Tasks databases of Palm OS 5 as JSON.
#include <cstdio>

#include "export/digits.h"
#include "export/json/json_appointment.h"
#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/task_record.h"

namespace {

void alarm(JsonContext& c, const TaskAlarm& a) {
  JsonWriter& json = *c.json;
  json.key("alarm");
  // A task without an alarm still gets the member, with null as its value.
  if (!a.present) {
    json.null();
    return;
  }
  json.startObject();
  char text[kDateTextSize];
  // string() measures the text with strlen, so putClockTime has to leave it ended by a zero byte.
  putClockTime(a.hour, a.minute, text);
  json.key("time");
  json.string(text);
  json.key("daysBefore");
  json.number(a.daysBefore);
  json.endObject();
}

// The members come out in the order of these calls. date(), text(), alarm() and
// writeRepeatMember() write their own names; the bare number and boolean need key() first.
void taskFields(JsonContext& c, const ExportRecord& r) {
  const TaskItem t = parseTask(r.bytes, r.size);
  c.date("due", t.dueDate);
  c.json->key("priority");
  c.json->number(t.priority);
  c.json->key("completed");
  c.json->boolean(t.completed);
  c.date("completedOn", t.completionDate);
  alarm(c, t.alarm);
  c.date("repeatFrom", t.repeatStart);
  writeRepeatMember(c, t.repeat);
  c.text("description", t.description);
  c.text("note", t.note);
}

}  // namespace

bool writeTasksJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{true, nullptr, taskFields}, error);
}

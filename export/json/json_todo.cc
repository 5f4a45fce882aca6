#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/todo_record.h"

namespace {

void todoFields(JsonContext& c, const ExportRecord& r) {
  const TodoItem item = parseTodo(r.bytes, r.size);
  c.date("due", item.dueDate);
  // The writer's own calls take name and value apart; a value without its key marks the writer
  // broken.
  c.json->key("priority");
  c.json->number(item.priority);
  c.json->key("completed");
  c.json->boolean(item.completed);
  c.text("description", item.description);
  c.text("note", item.note);
}

}  // namespace

bool writeTodoJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{true, nullptr, todoFields}, error);
}

// The custom fields of Address and Contacts entries keep the names the user
// gave them: each becomes X-PALM-CUSTOMn with the name as its X-LABEL, and a
// "name: value" line of the note, which every address book shows.
#ifndef QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_
#define QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_

#include <string>
#include <vector>

#include "export/content_line.h"
#include "export/palm_text.h"
#include "records/record_cursor.h"

// The names of a database's custom fields, the start of each one's line
// and each name as a text value, made once for the whole database.
class CustomFields {
 public:
  // labels[k] is the UTF-8 name of custom field k + 1; an empty one
  // becomes "Custom k+1".
  explicit CustomFields(std::vector<std::string> labels);

  // Writes the line of each custom field that holds a text (values[k] for
  // field k, as many as there are labels), then the NOTE line: the note, a
  // line "name: value" for each of those fields, then the lines of
  // moreNote (UTF-8). No NOTE line when all are empty.
  void write(ContentLine& line, RecordTexts& texts, const RecordText* values,
             const RecordText& note, const std::string& moreNote) const;

 private:
  // "X-PALM-CUSTOMn;X-LABEL=name"
  std::vector<std::string> starts_;
  // "name: ", escaped as a text value
  std::vector<std::string> notePrefixes_;
};

#endif  // QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_

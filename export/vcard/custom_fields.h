// The custom fields of Address and Contacts entries keep the names the user
// gave them: each becomes X-PALM-CUSTOMn with the name as its X-LABEL, and a
// "name: value" line of the note, which every address book shows.
#ifndef QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_
#define QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_

#include <string>
#include <vector>

#include "export/content_line.h"

// The names of a database's custom fields and the start of each one's
// line, made once for the whole database.
class CustomFields {
 public:
  // labels[k] is the UTF-8 name of custom field k + 1; an empty one
  // becomes "Custom k+1".
  explicit CustomFields(std::vector<std::string> labels);

  // Writes custom field k (0 on) of value and adds its line to *note.
  void write(ContentLine& line, size_t k, const std::string& value,
             std::string* note) const;

 private:
  std::vector<std::string> labels_;
  // "X-PALM-CUSTOMn;X-LABEL=name"
  std::vector<std::string> starts_;
};

#endif  // QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_

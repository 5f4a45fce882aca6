// The custom fields of Address and Contacts entries keep the names the user
// gave them: each becomes X-PALM-CUSTOMn with the name as its X-LABEL, and a
// "name: value" line of the note, which every address book shows.
#ifndef QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_
#define QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_

#include <string>

#include "export/content_line.h"

// Writes custom field number (1 on) of value; an empty label becomes
// "Custom number". Adds the line to *note.
void writeCustomField(ContentLine& line, int number, std::string label,
                      const std::string& value, std::string* note);

#endif  // QUORVEX_EXPORT_VCARD_CUSTOM_FIELDS_H_

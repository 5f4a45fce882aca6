#include "export/vcard/custom_fields.h"

void writeCustomField(ContentLine& line, int number, std::string label,
                      const std::string& value, std::string* note) {
  if (label.empty()) label = "Custom " + std::to_string(number);
  const std::string property = "X-PALM-CUSTOM" + std::to_string(number);
  line.start(property.c_str())
      .parameter("X-LABEL", label)
      .colon()
      .text(value)
      .end();
  if (!note->empty()) note->push_back('\n');
  *note += label + ": " + value;
}

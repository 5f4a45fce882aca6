#include "export/vcard/custom_fields.h"

#include <utility>

CustomFields::CustomFields(std::vector<std::string> labels)
    : labels_(std::move(labels)) {
  for (size_t k = 0; k < labels_.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    if (labels_[k].empty()) labels_[k] = "Custom " + number;
    std::string start = "X-PALM-CUSTOM" + number + ";X-LABEL=";
    appendParameterValue(labels_[k], &start);
    starts_.push_back(std::move(start));
  }
}

void CustomFields::write(ContentLine& line, size_t k, const std::string& value,
                         std::string* note) const {
  line.start(starts_[k].c_str()).colon().text(value).end();
  if (!note->empty()) note->push_back('\n');
  note->append(labels_[k]).append(": ").append(value);
}

/*
 * Makes each field's line start and note prefix once, then uses them for card after card.
 */
#include "export/vcard/custom_fields.h"

CustomFields::CustomFields(std::vector<std::string> labels) {
  for (size_t k = 0; k < labels.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    const std::string label =
        labels[k].empty() ? "Custom " + number : labels[k];
    std::string start = "X-PALM-CUSTOM" + number + ";X-LABEL=";
    appendParameterValue(label, &start);
    starts_.push_back(start);
    std::string prefix;
    appendEscapedText(label + ": ", &prefix);
    notePrefixes_.push_back(prefix);
  }
}

void CustomFields::write(ContentLine& line, RecordTexts& texts,
                         const RecordText* values, const RecordText& note,
                         const std::string& moreNote) const {
  // Set by a field that holds a text: it calls for a NOTE line even when the note itself is empty.
  bool any = false;
  for (size_t k = 0; k < starts_.size(); ++k) {
    if (texts.empty(values[k])) continue;
    any = true;
    texts.append(line.start(starts_[k].c_str()).colon(), values[k]).end();
  }
  // True once the NOTE value holds something, so that separators stand only between parts: an
  // empty note with fields 1 and 3 filled gets one separator, not two.
  bool noteStarted = !texts.empty(note);
  if (!noteStarted && !any && moreNote.empty()) return;
  line.start("NOTE").colon();
  if (noteStarted) texts.append(line, note);
  for (size_t k = 0; k < starts_.size() && any; ++k) {
    if (texts.empty(values[k])) continue;
    // The line feed between lines of the note, escaped.
    if (noteStarted) line.raw("\\n");
    texts.append(line.raw(notePrefixes_[k]), values[k]);
    noteStarted = true;
  }
  if (!moreNote.empty()) {
    if (noteStarted) line.raw("\\n");
    line.text(moreNote);
  }
  line.end();
}

/*
 * Builds the name from the parts that hold a text, in the order the caller chose. The blank needs
 * both names, so an empty front with the back "Smith" gives just "Smith".
 */
#include "export/vcard/formatted_name.h"

void writeFormattedName(ContentLine& line, RecordTexts& texts,
                        const RecordText& front, const RecordText& back,
                        const RecordText& company) {
  const bool hasFront = !texts.empty(front);
  const bool hasBack = !texts.empty(back);
  line.start("FN").colon();
  if (hasFront) texts.append(line, front);
  if (hasFront && hasBack) line.raw(" ");
  if (hasBack) texts.append(line, back);
  if (!hasFront && !hasBack) {
    if (texts.empty(company)) {
      line.raw("Unnamed");
    } else {
      texts.append(line, company);
    }
  }
  line.end();
}

// The FN line of a card, which every vCard must have.
#ifndef QUORVEX_EXPORT_VCARD_FORMATTED_NAME_H_
#define QUORVEX_EXPORT_VCARD_FORMATTED_NAME_H_

#include "export/content_line.h"
#include "export/palm_text.h"
#include "records/record_cursor.h"

// "front back", or the one of them that holds a text; else the company;
// else "Unnamed", as the handheld lists an entry without a name.
void writeFormattedName(ContentLine& line, RecordTexts& texts,
                        const RecordText& front, const RecordText& back,
                        const RecordText& company);

#endif  // QUORVEX_EXPORT_VCARD_FORMATTED_NAME_H_

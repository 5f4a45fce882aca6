// The two ways of writing the vCards of an address book, shared by the
// Address and Contacts writers: one document of every card, or one file
// per card (see item_files.h).
#ifndef QUORVEX_EXPORT_VCARD_CARD_FILES_H_
#define QUORVEX_EXPORT_VCARD_CARD_FILES_H_

#include <functional>
#include <string>

#include "export/content_line.h"
#include "export/export_job.h"
#include "export/palm_text.h"
#include "export/record_walk.h"

using WriteCard = std::function<void(const ExportRecord& record)>;

// The card of each record that gives one, through line, and the checked
// end of the document.
bool writeCards(const ExportJob& job, ContentLine& line,
                const WriteCard& writeCard, std::string* error);

// Each card in a file of its own in dir, named after the card's UID,
// which uids gave.
bool writeCardFiles(const ExportJob& job, ContentLine& line,
                    const RecordUids& uids, const WriteCard& writeCard,
                    const std::string& dir, bool replace, std::string* error);

#endif  // QUORVEX_EXPORT_VCARD_CARD_FILES_H_

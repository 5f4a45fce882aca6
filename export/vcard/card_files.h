// The vCards of an address book as one file per card (see item_files.h),
// shared by the Address and Contacts writers.
#ifndef QUORVEX_EXPORT_VCARD_CARD_FILES_H_
#define QUORVEX_EXPORT_VCARD_CARD_FILES_H_

#include <functional>
#include <string>

#include "export/content_line.h"
#include "export/export_job.h"
#include "export/palm_text.h"
#include "export/record_walk.h"

// Writes each card that writeCard writes into a file of its own in dir,
// named after the card's UID, which uids gave; a record that gives no card
// gives no file.
bool writeCardFiles(
    const ExportJob& job, ContentLine& line, const RecordUids& uids,
    const std::function<void(const ExportRecord& record)>& writeCard,
    const std::string& dir, bool replace, std::string* error);

#endif  // QUORVEX_EXPORT_VCARD_CARD_FILES_H_

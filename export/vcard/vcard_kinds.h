// The vCard writers: Address and Contacts entries as vCards 3.0 (RFC 2426).
#ifndef QUORVEX_EXPORT_VCARD_VCARD_KINDS_H_
#define QUORVEX_EXPORT_VCARD_VCARD_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeAddressVcf(const ExportJob& job, std::string* error);
bool writeContactsVcf(const ExportJob& job, std::string* error);
// One file per card in the folder dir (see item_files.h).
bool writeAddressFiles(const ExportJob& job, const std::string& dir,
                       bool replace, std::string* error);
bool writeContactsFiles(const ExportJob& job, const std::string& dir,
                        bool replace, std::string* error);

#endif  // QUORVEX_EXPORT_VCARD_VCARD_KINDS_H_

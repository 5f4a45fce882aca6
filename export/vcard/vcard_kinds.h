// The vCard writers: Address and Contacts entries as vCards 3.0 (RFC 2426).
#ifndef QUORVEX_EXPORT_VCARD_VCARD_KINDS_H_
#define QUORVEX_EXPORT_VCARD_VCARD_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeAddressVcf(const ExportJob& job, std::string* error);
bool writeContactsVcf(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_VCARD_VCARD_KINDS_H_

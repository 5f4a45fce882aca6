// Address databases as vCard 3.0 (RFC 2426): one VCARD per entry.
#ifndef QUORVEX_EXPORT_VCF_ADDRESS_H_
#define QUORVEX_EXPORT_VCF_ADDRESS_H_

#include <string>

#include "export/export_job.h"

bool writeAddressVcf(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_VCF_ADDRESS_H_

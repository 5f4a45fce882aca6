// The JSON writer of each kind of database.
#ifndef QUORVEX_EXPORT_JSON_JSON_KINDS_H_
#define QUORVEX_EXPORT_JSON_JSON_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeMemoJson(const ExportJob& job, std::string* error);
bool writeDatebookJson(const ExportJob& job, std::string* error);
bool writeAddressJson(const ExportJob& job, std::string* error);
bool writeTodoJson(const ExportJob& job, std::string* error);
bool writeDocJson(const ExportJob& job, std::string* error);
bool writeContactsJson(const ExportJob& job, std::string* error);
bool writeExpenseJson(const ExportJob& job, std::string* error);
bool writeCalendarEventsJson(const ExportJob& job, std::string* error);
bool writeTasksJson(const ExportJob& job, std::string* error);
// Any other database, records or resources: each entry's bytes in base64.
bool writeOtherJson(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_JSON_JSON_KINDS_H_

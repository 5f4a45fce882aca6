// The iCalendar writers: Datebook appointments as VEVENTs, ToDo tasks as
// VTODOs (RFC 5545).
#ifndef QUORVEX_EXPORT_ICAL_CALENDAR_KINDS_H_
#define QUORVEX_EXPORT_ICAL_CALENDAR_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeDatebookIcs(const ExportJob& job, std::string* error);
bool writeTodoIcs(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_ICAL_CALENDAR_KINDS_H_

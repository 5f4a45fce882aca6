// The writers of the Calendar and the Tasks of Palm OS 5 (CalendarDB-PDat,
// TasksDB-PTod): iCalendar and JSON.
#ifndef QUORVEX_EXPORT_PALM_OS5_CALENDAR_KINDS_H_
#define QUORVEX_EXPORT_PALM_OS5_CALENDAR_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeCalendarEventsIcs(const ExportJob& job, std::string* error);
bool writeTasksIcs(const ExportJob& job, std::string* error);
bool writeCalendarEventsJson(const ExportJob& job, std::string* error);
bool writeTasksJson(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_PALM_OS5_CALENDAR_KINDS_H_

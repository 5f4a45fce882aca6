// The iCalendar writers (RFC 5545): Datebook and Calendar appointments as
// VEVENTs, ToDo and Tasks items as VTODOs.
#ifndef QUORVEX_EXPORT_ICAL_CALENDAR_KINDS_H_
#define QUORVEX_EXPORT_ICAL_CALENDAR_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeDatebookIcs(const ExportJob& job, std::string* error);
bool writeTodoIcs(const ExportJob& job, std::string* error);
// Palm OS 5: CalendarDB-PDat and TasksDB-PTod.
bool writeCalendarEventsIcs(const ExportJob& job, std::string* error);
bool writeTasksIcs(const ExportJob& job, std::string* error);

// One file per appointment or task in the folder dir (see item_files.h).
bool writeDatebookFiles(const ExportJob& job, const std::string& dir,
                        bool replace, std::string* error);
bool writeTodoFiles(const ExportJob& job, const std::string& dir, bool replace,
                    std::string* error);
bool writeCalendarEventsFiles(const ExportJob& job, const std::string& dir,
                              bool replace, std::string* error);
bool writeTasksFiles(const ExportJob& job, const std::string& dir, bool replace,
                     std::string* error);

#endif  // QUORVEX_EXPORT_ICAL_CALENDAR_KINDS_H_

// The frame of an iCalendar document, shared by the Datebook and ToDo
// writers: one VCALENDAR per database.
#ifndef QUORVEX_EXPORT_ICS_CALENDAR_H_
#define QUORVEX_EXPORT_ICS_CALENDAR_H_

#include <string>

#include "export/content_line.h"
#include "export/export_job.h"
#include "export/record_walk.h"

void beginCalendar(ContentLine& line);
void endCalendar(ContentLine& line);

// DTSTAMP: the database's modification time, so that the same database
// always gives the same file.
std::string calendarStamp(const ExportJob& job);

// The lines every component of a record starts with: UID and DTSTAMP.
void writeRecordIdentity(const ExportJob& job, const ExportRecord& record,
                         const std::string& stamp, ContentLine& line);

#endif  // QUORVEX_EXPORT_ICS_CALENDAR_H_

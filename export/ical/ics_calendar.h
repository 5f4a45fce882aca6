// The frame of an iCalendar document, shared by the Datebook and ToDo
// writers: one VCALENDAR per database.
#ifndef QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_
#define QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_

#include <functional>
#include <string>

#include "export/content_line.h"
#include "export/export_job.h"
#include "export/palm_text.h"
#include "export/record_walk.h"

// Writes the VCALENDAR with the VTIMEZONE of zone (none when it is empty)
// and one component (or none) per record that the walk passes to
// writeComponent. False, with *error, when the walk fails.
bool writeCalendar(
    const ExportJob& job, ContentLine& line, const std::string& zone,
    const std::function<void(const ExportRecord& record)>& writeComponent,
    std::string* error);

// DTSTAMP: the database's modification time, so that the same database
// always gives the same file.
std::string calendarStamp(const ExportJob& job);

// The lines every component of a record starts with: UID and DTSTAMP.
class RecordIdentity {
 public:
  explicit RecordIdentity(const ExportJob& job)
      : uids_(job), stamp_(calendarStamp(job)) {}
  void write(const ExportRecord& record, ContentLine& line);

 private:
  RecordUids uids_;
  std::string stamp_;
};

#endif  // QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_

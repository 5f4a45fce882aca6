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

class RecordIdentity;

// Writes the VCALENDAR with the VTIMEZONE of zone (none when it is empty)
// and one component (or none) per record that the walk passes to
// writeComponent. False, with *error, when the walk or a write fails.
bool writeCalendar(
    const ExportJob& job, ContentLine& line, const std::string& zone,
    const std::function<void(const ExportRecord& record)>& writeComponent,
    std::string* error);

// The same as one file per component, each a VCALENDAR of its own with
// the zone's VTIMEZONE, in the folder dir, named after the component's UID
// (see item_files.h). False, with *error, at the first file that cannot be
// written: the files written before it stay.
bool writeCalendarFiles(
    const ExportJob& job, ContentLine& line, const std::string& zone,
    const RecordIdentity& identity,
    const std::function<void(const ExportRecord& record)>& writeComponent,
    const std::string& dir, bool replace, std::string* error);

// DTSTAMP: the database's modification time, so that the same database
// always gives the same file.
std::string calendarStamp(const ExportJob& job);

// The lines every component of a record starts with: UID and DTSTAMP.
class RecordIdentity {
 public:
  explicit RecordIdentity(const ExportJob& job)
      : uids_(job), stamp_(calendarStamp(job)) {}
  void write(const ExportRecord& record, ContentLine& line);
  // The UID of the last component written.
  std::string lastUid() const { return uids_.last(); }

 private:
  RecordUids uids_;
  std::string stamp_;
};

#endif  // QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_

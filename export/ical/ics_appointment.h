// Appointments as VEVENTs, for the Datebook and the Calendar of Palm OS 5
// alike: each writer reads its records into the parts below.
#ifndef QUORVEX_EXPORT_ICAL_ICS_APPOINTMENT_H_
#define QUORVEX_EXPORT_ICAL_ICS_APPOINTMENT_H_

#include <functional>
#include <string>

#include "export/content_line.h"
#include "export/export_job.h"
#include "export/ical/record_zone.h"
#include "export/record_walk.h"
#include "records/datebook_record.h"

struct EventParts {
  Appointment appointment;
  RecordText location;    // empty: no LOCATION
  const EventZone* zone;  // nullptr: the times of --timezone or floating
  std::string category;   // UTF-8; empty: no CATEGORIES
};

using ReadEvent =
    std::function<void(const ExportRecord& record, EventParts* parts)>;
// Writes VTIMEZONEs; says whether it wrote any.
using WriteZones = std::function<bool(ContentLine& line)>;

// The VCALENDAR of a database's appointments; writeZones (when given)
// writes the VTIMEZONEs the events' own zones refer to.
bool writeAppointmentsIcs(const ExportJob& job, const ReadEvent& read,
                          const WriteZones& writeZones, std::string* error);

// The same as one file per appointment in dir (see item_files.h), each
// with every VTIMEZONE the calendar would have.
bool writeAppointmentFiles(const ExportJob& job, const ReadEvent& read,
                           const WriteZones& writeZones, const std::string& dir,
                           bool replace, std::string* error);

#endif  // QUORVEX_EXPORT_ICAL_ICS_APPOINTMENT_H_

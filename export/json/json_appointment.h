// The members of an appointment that the Datebook and the Calendar of Palm
// OS 5 share, and of a repeat rule, which Tasks share as well.
#ifndef QUORVEX_EXPORT_JSON_JSON_APPOINTMENT_H_
#define QUORVEX_EXPORT_JSON_JSON_APPOINTMENT_H_

#include "export/json/json_database.h"
#include "records/datebook_record.h"

// "date", "untimed", "start", "end", "alarm", "repeat", "exceptions",
// "description" and "note".
void writeAppointmentMembers(JsonContext& c, const Appointment& a);
// "repeat": the rule as an object, or null when there is none.
void writeRepeatMember(JsonContext& c, const RepeatRule& r);

#endif  // QUORVEX_EXPORT_JSON_JSON_APPOINTMENT_H_

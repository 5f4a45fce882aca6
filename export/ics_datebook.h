// Datebook databases as iCalendar: one VEVENT per appointment.
#ifndef QUORVEX_EXPORT_ICS_DATEBOOK_H_
#define QUORVEX_EXPORT_ICS_DATEBOOK_H_

#include <string>

#include "export/export_job.h"

bool writeDatebookIcs(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_ICS_DATEBOOK_H_

// ToDo databases as iCalendar: one VTODO per task.
#ifndef QUORVEX_EXPORT_ICS_TODO_H_
#define QUORVEX_EXPORT_ICS_TODO_H_

#include <string>

#include "export/export_job.h"

bool writeTodoIcs(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_ICS_TODO_H_

// The names that the Contacts writers give the fields and label kinds of
// a Contacts record.
#ifndef QUORVEX_EXPORT_CONTACTS_NAMES_H_
#define QUORVEX_EXPORT_CONTACTS_NAMES_H_

#include <cstdint>

#include "export/json_writer.h"
#include "records/contacts_record.h"

extern const JsonName kContactsFieldNames[kContactsFieldCount];
extern const JsonName kContactsPhoneKinds[kContactsPhoneKindCount];
extern const JsonName kContactsMessengerKinds[kContactsMessengerKindCount];
extern const JsonName kContactsAddressKinds[kContactsAddressKindCount];

#endif  // QUORVEX_EXPORT_CONTACTS_NAMES_H_

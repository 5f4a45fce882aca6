// Record builders of one database kind; filled in with its converter.

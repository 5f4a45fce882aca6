// Tests of one converter; filled in with it.

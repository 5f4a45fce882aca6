// What differs between platforms: the untranslated standard output.
#ifndef QUORVEX_DRIVER_PLATFORM_H_
#define QUORVEX_DRIVER_PLATFORM_H_

// Makes every "\n" on standard output one line-feed byte. Call before
// anything is written.
void setBinaryStdout();

#endif  // QUORVEX_DRIVER_PLATFORM_H_

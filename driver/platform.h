// What differs between platforms: the untranslated standard output and the
// text of the command-line arguments.
#ifndef QUORVEX_DRIVER_PLATFORM_H_
#define QUORVEX_DRIVER_PLATFORM_H_

// Makes every "\n" on standard output one line-feed byte. Call before
// anything is written.
void setBinaryStdout();

struct Arguments {
  int count;
  char** values;
};

// The arguments of main as UTF-8 texts. On Windows the C runtime hands main
// its arguments in the ANSI code page, which cannot spell every file name,
// so they are taken again from the wide command line; should that fail, the
// runtime's arguments are used. Elsewhere argc and argv come back unchanged.
Arguments commandLineArguments(int argc, char** argv);

#endif  // QUORVEX_DRIVER_PLATFORM_H_

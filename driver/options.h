// The command line: flags, the two date bounds and the database path.
#ifndef QUORVEX_DRIVER_OPTIONS_H_
#define QUORVEX_DRIVER_OPTIONS_H_

struct Options {
  int verbose;
  int showHeader;
  int showRecInf;
  int showAppInf;
  int markDeleted;
  int separator;
  const char* date1;  // nullptr when not given
  const char* date2;
  const char* path;  // the last argument that is no option
};

// Scans argv[1] to argv[argc - 1]. Option names match without regard to
// case and may begin with "/" for "-"; anything else is the path.
Options scanArguments(int argc, char** argv);

void printUsage();

#endif  // QUORVEX_DRIVER_OPTIONS_H_

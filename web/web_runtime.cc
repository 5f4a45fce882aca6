// What the web build of quorvex-export sets up before main runs, once for
// the module's life: the runtime starts with every bit of its umask set,
// under which each file and folder the program makes would get mode 0 and
// could be neither read back nor written into. A new file gets the mode it
// gets on a usual system instead.
#include <sys/stat.h>

namespace {

struct UsualFileMode {
  UsualFileMode() { umask(022); }
};

const UsualFileMode usualFileMode;

}  // namespace

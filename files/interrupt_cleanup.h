// The temporary file of an output that is being written, removed when a
// signal (Ctrl-C, kill, a closed terminal) ends the program before the file
// is complete; the signal then ends the program as it would have.
#ifndef QUORVEX_FILES_INTERRUPT_CLEANUP_H_
#define QUORVEX_FILES_INTERRUPT_CLEANUP_H_

#include <string>

// From now on a signal removes the file at path (one at a time: this
// replaces the one before). A path too long for the handler's buffer is
// not removed.
void removeOnInterrupt(const std::string& path);

// The file is complete or gone: a signal leaves it alone.
void keepOnInterrupt();

#endif  // QUORVEX_FILES_INTERRUPT_CLEANUP_H_

// Writes the sample databases of examples/ into the folder given as the
// only argument.
#include <cstdio>

#include "tests/sample_databases.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_examples FOLDER\n");
    return 2;
  }
  return writeSampleDatabases(argv[1], true) ? 0 : 1;
}

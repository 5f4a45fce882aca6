// A folder of one file per item (an appointment, a task, a card), as
// calendar and address book programs keep them: each file is written under
// a temporary name and then named after its item, made safe and unique.
// The name is given without replacing anything, so that the file system
// itself tells when it is taken: no item of a run ever replaces another,
// and a file of an earlier run is replaced only with replace.
#ifndef QUORVEX_EXPORT_ITEM_FILES_H_
#define QUORVEX_EXPORT_ITEM_FILES_H_

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "export/content_line.h"
#include "export/export_job.h"
#include "export/record_walk.h"
#include "export/safe_file_name.h"
#include "files/pending_file.h"

class ItemFiles {
 public:
  // extension with its dot.
  ItemFiles(const std::string& dir, const char* extension, bool replace)
      : dir_(dir), extension_(extension), replace_(replace) {}

  // Makes the folder unless it is there.
  bool makeFolder(std::string* error);
  // Starts the next item's file; its bytes go to stream().
  bool start(std::string* error);
  std::FILE* stream() const { return file_.stream(); }
  // Names the file after the item (name made safe and unique). False, with
  // *error, when the file cannot be written or named.
  bool finish(const std::string& name, std::string* error);
  // Throws the started file away: an item that wrote nothing.
  void drop() { file_.discard(); }

 private:
  std::string dir_;
  std::string extension_;
  bool replace_;
  PendingFile file_;
  UniqueNames names_;
  std::set<FileIdentity> written_;  // the files of this run
};

// Walks the records and writes each item that writeItem writes through
// line (it says whether it wrote one) into a file of its own in dir, named
// once written after what nameOfItem gives (the item's UID). False, with
// *error, at the first file that cannot be written: the files written
// before it stay.
bool writeItemFiles(const ExportJob& job, ContentLine& line,
                    const std::string& dir, const char* extension, bool replace,
                    const std::function<bool(const ExportRecord&)>& writeItem,
                    const std::function<std::string()>& nameOfItem,
                    std::string* error);

#endif  // QUORVEX_EXPORT_ITEM_FILES_H_

// The AppInfo block of the database a writer exports, read once.
#ifndef QUORVEX_EXPORT_APP_INFO_BLOCK_H_
#define QUORVEX_EXPORT_APP_INFO_BLOCK_H_

#include <cstdint>
#include <vector>

#include "export/export_job.h"
#include "records/record_cursor.h"

class AppInfoBlock {
 public:
  // Reads the block; a database without one (or with one that cannot be
  // read) gives an empty block, whose names are all empty.
  explicit AppInfoBlock(const ExportJob& job);

  const uint8_t* bytes() const { return bytes_.data(); }
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  // The name of a record's category (the low four bits of its attributes);
  // empty for category 0, "Unfiled", which files the record nowhere.
  RecordText categoryOf(uint8_t attr) const;

 private:
  std::vector<uint8_t> bytes_;
};

#endif  // QUORVEX_EXPORT_APP_INFO_BLOCK_H_

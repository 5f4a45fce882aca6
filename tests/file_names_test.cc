// Database paths as users have them: folders and file names with blanks,
// names outside ASCII, absolute and relative. The path reaches the program
// as one argument and is shown as given, in UTF-8, in the reports and in the
// open error. Under wine these runs prove that the Windows program takes its
// arguments from the wide command line and opens files by their wide names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/run_binary.h"

namespace {

PdbFixture memoOf(const std::string& text) {
  PdbFixture f;
  f.addRecord(textz(text));
  return f;
}

std::string headingOf(const std::string& path, size_t fileSize) {
  return "==== PalmDB Header: " + path +
         "  fileSize: " + std::to_string(fileSize) + "\n";
}

}  // namespace

TEST(FileNames, BlanksAndNonAsciiNamesOpen) {
  struct Case {
    const char* folder;  // made inside the scratch folder unless empty
    const char* name;
  } cases[] = {
      {"", "Memo DB.pdb"},
      {"Palm backups 2001", "MemoDB.pdb"},
      {"", "  two  blanks .pdb"},
      // é lies in the ANSI code pages of western Windows, the Japanese
      // characters in none of them: only the wide name opens that file.
      {"", "M\xC3\xA9mo.pdb"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE3\x83\xA1\xE3\x83\xA2 \xE5\xB8\xB3.pdb"},
      {"", "\xF0\x9F\x93\x92.pdb"},  // outside the 16-bit range: two units
  };
  const PdbFixture db = memoOf("Hello");
  const size_t fileSize = db.build().size();
  for (const Case& c : cases) {
    Scratch dir;
    std::string relative = c.name;
    if (*c.folder != '\0') {
      ASSERT_EQ(mkdir(dir.path(c.folder).c_str(), 0700), 0) << c.folder;
      relative = std::string(c.folder) + "/" + c.name;
    }
    dir.write(relative, db);
    for (const std::string& path : {relative, dir.path(relative)}) {
      const RunResult text = runQuorvex(dir, {path});
      EXPECT_EQ(text.status, 0) << path << "\n" << text.err;
      EXPECT_EQ(text.out, "Hello\n") << path;
      EXPECT_EQ(text.err, "") << path;

      const RunResult header = runQuorvex(dir, {"-header", path});
      EXPECT_EQ(header.out.substr(0, header.out.find('\n') + 1),
                headingOf(path, fileSize));
    }
  }
}

TEST(FileNames, MissingNonAsciiNameIsNamedInTheError) {
  Scratch dir;
  const std::string path = "Kalender \xC3\xBC\xE6\x97\xA5.pdb";
  const RunResult r = runQuorvex(dir, {path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "quorvex: error: cannot open or read file(" + path + ")\n");
}

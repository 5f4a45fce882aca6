// Where quorvex-export writes: standard output for "-", straight into a
// FIFO or a device, through a symbolic link to the file it names, never
// over what is not a regular file or over a database of the same run; and
// what it refuses to read as a database.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

// The whole text export of memoSample(): two memos, each followed by a blank line, 59 bytes in
// all. A --split file lacks that blank line, so SplitReplacesOnlyRegularFiles compares with a text
// of its own.
constexpr const char* kMemos =
    "Shopping\n- bread\n- milk\n\nCall the garage about the brakes\n\n";

// Only the presence of the variable counts; an empty value also means a launcher.
bool underLauncher() { return std::getenv("QUORVEX_LAUNCHER") != nullptr; }

// Permission bits with setuid, setgid and sticky, the file type masked off. stat follows links, so
// a link gives its target's mode. A failed stat gives 0, which no caller here expects, so a
// missing file fails the comparison.
mode_t modeOf(const std::string& path) {
  struct stat s;
  return stat(path.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

// lstat looks at the link itself, where stat would follow it and never report S_ISLNK. A link to
// nothing counts as a link too.
bool isLink(const std::string& path) {
  struct stat s;
  return lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

TEST(ExportTargets, DashIsStandardOutput) {
  Scratch dir;
  dir.write("db.pdb", memoSample());
  const RunResult r = runExport(dir, {"-o", "-", "db.pdb"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kMemos);
  // The folder still holds the database alone: "-" became no file name and nothing temporary
  // stayed behind.
  EXPECT_EQ(filesBelow(dir.dir()), (std::set<std::string>{"db.pdb"}));
}

// The FIFO is held open for reading and writing here, so that the exporter
// finds a reader; what it wrote waits in the pipe.
TEST(ExportTargets, FifoAndDeviceAreWrittenInto) {
  if (underLauncher()) GTEST_SKIP() << "no FIFO through a launcher";
  Scratch dir;
  dir.write("db.pdb", memoSample());
  ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0600), 0);
  // On Linux, O_RDWR opens a FIFO without waiting for a peer, and this descriptor then counts as
  // its reader; without one, the exporter's open for writing would block. O_NONBLOCK makes the
  // read below return at once if nothing was written, so a failure does not hang the test.
  const int fd = open(dir.path("pipe").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  // The pipe exists already and --force is not given, yet the run succeeds: the "exists" refusal
  // is not for a FIFO.
  const RunResult r = runExport(dir, {"-o", "pipe", "db.pdb"});
  EXPECT_EQ(r.status, 0) << r.err;
  char buffer[4096];
  // One read is enough, since the exporter has ended and its 59 bytes fit both the pipe and the
  // buffer. An empty pipe gives -1, which becomes an empty string below and fails the comparison.
  const ssize_t n = read(fd, buffer, sizeof buffer);
  close(fd);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), kMemos);
  struct stat s;
  // Had the exporter renamed a finished file over the path, a regular file would stand here now.
  ASSERT_EQ(lstat(dir.path("pipe").c_str(), &s), 0);
  EXPECT_TRUE(S_ISFIFO(s.st_mode));

  const RunResult null =
      runExport(dir, {"--force", "-o", "/dev/null", "db.pdb"});
  EXPECT_EQ(null.status, 0) << null.err;
  ASSERT_EQ(stat("/dev/null", &s), 0);
  EXPECT_TRUE(S_ISCHR(s.st_mode));
}

TEST(ExportTargets, SymbolicLinkStaysAndItsFileIsReplaced) {
  if (underLauncher()) GTEST_SKIP() << "no symbolic links through a launcher";
  Scratch dir;
  dir.write("db.pdb", memoSample());
  ASSERT_EQ(mkdir(dir.path("real").c_str(), 0700), 0);
  // Old content and a mode of 0600 mark the target: with a common umask of 022 a newly created
  // file would be 0644, so a replacement that dropped the mode would show.
  dir.write("real/memos.txt", bytesOf("old"));
  ASSERT_EQ(chmod(dir.path("real/memos.txt").c_str(), 0600), 0);
  // A relative target is resolved from the link's own folder, not from the working directory.
  ASSERT_EQ(symlink("real/memos.txt", dir.path("link.txt").c_str()), 0);

  // Without --force the refusal names the link as it was given, not the file behind it.
  const RunResult refused = runExport(dir, {"-o", "link.txt", "db.pdb"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "quorvex-export: db.pdb: link.txt exists (--force replaces it)\n");

  const RunResult r = runExport(dir, {"--force", "-o", "link.txt", "db.pdb"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(isLink(dir.path("link.txt")));
  EXPECT_EQ(readFile(dir.path("real/memos.txt")), kMemos);
  EXPECT_EQ(modeOf(dir.path("real/memos.txt")), 0600u);
  // The temporary file lay beside the file, not beside the link.
  EXPECT_EQ(
      filesBelow(dir.dir()),
      (std::set<std::string>{"db.pdb", "link.txt", "real/", "real/memos.txt"}));
}

TEST(ExportTargets, ReplacedFileKeepsItsMode) {
  if (underLauncher()) GTEST_SKIP() << "Windows files have no mode bits";
  Scratch dir;
  dir.write("db.pdb", addressSample());
  dir.write("cards.vcf", bytesOf("private"));
  ASSERT_EQ(chmod(dir.path("cards.vcf").c_str(), 0600), 0);
  const RunResult r = runExport(dir, {"--force", "-o", "cards.vcf", "db.pdb"});
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can match only at the start, so this is a "starts with" check; any other
  // text gives npos.
  EXPECT_EQ(readFile(dir.path("cards.vcf")).rfind("BEGIN:VCARD\r\n", 0), 0u);
  EXPECT_EQ(modeOf(dir.path("cards.vcf")), 0600u);
}

TEST(ExportTargets, DatabaseIsNeverItsOwnOutput) {
  if (underLauncher()) GTEST_SKIP() << "no links through a launcher";
  Scratch dir;
  const Bytes memo = memoSample().build();
  dir.write("v.json", memo);
  ASSERT_EQ(link(dir.path("v.json").c_str(), dir.path("same.json").c_str()), 0);
  ASSERT_EQ(symlink("v.json", dir.path("alias.json").c_str()), 0);
  // Four ways to one file: its own name, a hard link, a symbolic link and a longer spelling.
  // Comparing paths as text would miss the hard link, which has nothing to resolve. --force is
  // given so that the refusal cannot be the plain "exists" one.
  for (const char* name : {"v.json", "same.json", "alias.json", "./v.json"}) {
    const RunResult r =
        runExport(dir, {"--force", "-f", "json", "-o", name, "v.json"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, std::string("quorvex-export: v.json: ") + name +
                         " is the database v.json itself; it is not "
                         "replaced\n");
    // Compared after every name, so that damage is reported for the name that caused it.
    const std::string bytes = readFile(dir.path("v.json"));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), memo) << name;
  }
  // The same in a folder: the database's own name with the format's
  // extension.
  ASSERT_EQ(mkdir(dir.path("out").c_str(), 0700), 0);
  // The database bears the extension of a memo export, so "-o out" leads from out/MemoDB.txt back
  // to out/MemoDB.txt.
  dir.write("out/MemoDB.txt", memo);
  const RunResult r =
      runExport(dir, {"--force", "-o", "out", "out/MemoDB.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quorvex-export: out/MemoDB.txt: out/MemoDB.txt is the database "
            "out/MemoDB.txt itself; it is not replaced\n");
}

// One run that must fail: args is the command line, err the complete standard error, and name only
// labels a failure.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

// Runs the cases in order in one shared folder and expects status 1, not the 2 of a usage error,
// with nothing on standard output. It does not look at files, so callers compare filesBelow()
// afterwards to show that no run left or removed one.
void expectRefusals(const Scratch& dir, const std::vector<RefusedCase>& cases) {
  for (const RefusedCase& c : cases) {
    const RunResult r = runExport(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

TEST(ExportTargets, FolderAndMissingFolderAreNamed) {
  Scratch dir;
  dir.write("db.pdb", memoSample());
  ASSERT_EQ(mkdir(dir.path("folder.pdb").c_str(), 0700), 0);
  expectRefusals(
      dir,
      {{"folder", {"folder.pdb"}, "quorvex-export: folder.pdb: is a folder\n"},
       {"missing folder",
        {"-o", "nodir/memos.txt", "db.pdb"},
        "quorvex-export: db.pdb: cannot create nodir/memos.txt: the folder "
        "nodir does not exist\n"}});
  // nodir was not made: a missing parent is created only for a name ending in '/', as
  // SeveralDatabasesNeedAFolder shows.
  EXPECT_EQ(filesBelow(dir.dir()),
            (std::set<std::string>{"db.pdb", "folder.pdb/"}));
}

// What is not a regular file is never read as a database nor replaced; a
// FIFO without a writer is looked at, not opened, so nothing waits.
TEST(ExportTargets, WhatIsNoRegularFileIsRefused) {
  if (underLauncher()) GTEST_SKIP() << "no FIFO through a launcher";
  Scratch dir;
  dir.write("db.pdb", memoSample());
  ASSERT_EQ(mkfifo(dir.path("fifo.pdb").c_str(), 0600), 0);
  // symlink() does not ask whether the target exists. "nowhere" is also absent from the final
  // listing, so nothing was written through the link.
  ASSERT_EQ(symlink("nowhere", dir.path("dangling").c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir.path("socket");
  // sun_path is a small fixed array, and strcpy needs room for the closing zero as well. A scratch
  // folder with a very long path stops the test here instead of overrunning it.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  // bind() creates the socket's file; no listen() is needed for the name to exist.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address),
            0);
  // The first two cases give the odd file as the database, the last two as the output, with
  // --force so that its kind alone is the reason to refuse.
  expectRefusals(
      dir,
      {
          {"fifo",
           {"fifo.pdb"},
           "quorvex-export: fifo.pdb: is a FIFO, not a database file; it is "
           "not "
           "read\n"},
          {"device",
           {"/dev/null"},
           "quorvex-export: /dev/null: is a character device, not a database "
           "file; it is not read\n"},
          {"socket",
           {"--force", "-o", "socket", "db.pdb"},
           "quorvex-export: db.pdb: socket is a socket, not a regular file; it "
           "is not replaced\n"},
          {"dangling link",
           {"--force", "-o", "dangling", "db.pdb"},
           "quorvex-export: db.pdb: dangling is a symbolic link to nothing; it "
           "is not replaced\n"},
      });
  // Closing the descriptor does not remove the socket's file, so "socket" is still in the list
  // below.
  close(sock);
  EXPECT_EQ(
      filesBelow(dir.dir()),
      (std::set<std::string>{"dangling", "db.pdb", "fifo.pdb", "socket"}));
}

// --split --force replaces memo files, never what has taken a memo's name.
TEST(ExportTargets, SplitReplacesOnlyRegularFiles) {
  if (underLauncher()) GTEST_SKIP() << "no FIFO through a launcher";
  Scratch dir;
  dir.write("db.pdb", memoSample());
  ASSERT_EQ(runExport(dir, {"--split", "-o", "out", "db.pdb"}).status, 0);
  const std::string memo = dir.path("out/Business/Shopping.txt");
  ASSERT_EQ(readFile(memo), "Shopping\n- bread\n- milk\n");
  // The name must be free first, as mkfifo fails on an existing one.
  ASSERT_EQ(unlink(memo.c_str()), 0);
  ASSERT_EQ(mkfifo(memo.c_str(), 0600), 0);
  const RunResult r =
      runExport(dir, {"--split", "--force", "-o", "out", "db.pdb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: out/Business/Shopping.txt is a FIFO, not "
            "a regular file; it is not replaced\n");
  struct stat s;
  ASSERT_EQ(lstat(memo.c_str(), &s), 0);
  EXPECT_TRUE(S_ISFIFO(s.st_mode));
}

TEST(ExportTargets, SeveralDatabasesNeedAFolder) {
  Scratch dir;
  dir.write("a.pdb", memoSample());
  dir.write("b.pdb", todoSample());
  dir.write("two.txt", bytesOf("kept"));
  const RunResult r = runExport(dir, {"-o", "two.txt", "a.pdb", "b.pdb"});
  // Status 2 marks a wrong command line, where the refusals above give 1. The old text in two.txt
  // shows that neither database was written to it.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "quorvex-export: several databases need -o DIR, an existing folder "
            "or a name ending in '/'; two.txt is neither\n"
            "Try 'quorvex-export --help' for more information.\n");
  EXPECT_EQ(readFile(dir.path("two.txt")), "kept");
  // A name ending in '/' is made, with its missing parents.
  const RunResult made = runExport(dir, {"-o", "x/y/", "a.pdb", "b.pdb"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(filesBelow(dir.path("x")),
            (std::set<std::string>{"y/", "y/a.txt", "y/b.ics"}));
  // So it is for one database.
  const RunResult one = runExport(dir, {"-o", "z/", "b.pdb"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(filesBelow(dir.path("z")), (std::set<std::string>{"b.ics"}));
}

TEST(ExportFolders, FormatAndSplitApplyToTheKindsThatTakeThem) {
  Scratch dir;
  dir.write("memo.pdb", memoSample());
  dir.write("todo.pdb", todoSample());
  dir.write("addr.pdb", addressSample());
  const RunResult ics = runExport(
      dir, {"-f", "ics", "-o", "ics/", "memo.pdb", "todo.pdb", "addr.pdb"});
  // A format that does not fit a kind is no error in a folder run: only the tasks become .ics,
  // while memos and addresses get .txt and .vcf.
  EXPECT_EQ(ics.status, 0) << ics.err;
  EXPECT_EQ(filesBelow(dir.path("ics")),
            (std::set<std::string>{"addr.vcf", "memo.txt", "todo.ics"}));
  dir.write("app.prc", resourceSample());
  // Five bytes cannot hold a Palm header. This one failure makes the status 1, but the other three
  // databases are still exported.
  dir.write("broken.pdb", bytesOf("short"));
  const RunResult split =
      runExport(dir, {"--split", "-v", "-c", "palm-latin", "-o", "split",
                      "memo.pdb", "todo.pdb", "app.prc", "broken.pdb"});
  EXPECT_EQ(split.status, 1);
  // The lines follow the order of the arguments, with the summary last. The broken file gets its
  // error in place of a character set line.
  EXPECT_EQ(split.err,
            "quorvex-export: memo.pdb: character set palm-latin, as -c gives\n"
            "quorvex-export: todo.pdb: character set palm-latin, as -c gives\n"
            "quorvex-export: app.prc: character set palm-latin, as -c gives\n"
            "quorvex-export: broken.pdb: not a Palm database (its header is "
            "cut short or damaged)\n"
            "quorvex-export: 3 of 4 databases exported; no converter for "
            "appl/test (their records are written as bytes in JSON)\n");
  const std::set<std::string> files = filesBelow(dir.path("split"));
  // Memo and ToDo take --split, the resource database does not.
  EXPECT_EQ(files.count("todo/"), 1u);
  EXPECT_EQ(files.count("app.json"), 1u);
  EXPECT_EQ(files.count("memo/"), 1u);
}

}  // namespace

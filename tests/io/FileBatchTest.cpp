// The all-or-nothing batch of files: what a commit and a failed commit leave, targets that are devices,
// the staging left by a writer that was killed, and the messages of failed writes.
#include "io/FileBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "IoFixtures.h"
#include "core/Messages.h"
#include "io/FileError.h"

namespace fs = std::filesystem;

namespace {

class FileBatchTest : public FileTest {
  protected:
    // The names in a folder of the scratch folder.
    std::vector<std::string> namesIn(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir() / folder)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A process number that no process has any more.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

void setAge(const std::string& path, std::chrono::seconds fromNow) {
    const auto when = std::chrono::system_clock::now() + fromNow;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    const timespec times[2] = {{ns / 1000000000, ns % 1000000000}, {ns / 1000000000, ns % 1000000000}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

TEST_F(FileBatchTest, CommitReplacesEveryTargetAndLeavesNoStaging) {
    fs::create_directory(dir() / "b");
    writeBytes(path("a.d"), "old a");
    FileBatch batch;
    batch.add(path("a.d")).write("new a");
    batch.add(path("b/new.d")).write("new b");
    EXPECT_EQ(namesIn("b").size(), 1u);  // the staging folder
    batch.commit();
    EXPECT_EQ(readBytes(path("a.d")), "new a");
    EXPECT_EQ(readBytes(path("b/new.d")), "new b");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.d", "b"}));
    EXPECT_EQ(namesIn("b"), (std::vector<std::string>{"new.d"}));
}

TEST_F(FileBatchTest, WithoutCommitNoTargetIsTouched) {
    writeBytes(path("a.d"), "old a");
    {
        FileBatch batch;
        batch.add(path("a.d")).write("new a");
        batch.add(path("b.d")).write("new b");
    }
    EXPECT_EQ(readBytes(path("a.d")), "old a");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.d"}));
}

// The last of three replacements fails (its staged file is gone): the two before it are undone, the target
// that existed gets its old file back and the new one goes.
TEST_F(FileBatchTest, FailedCommitPutsBackTheTargetsAlreadyReplaced) {
    fs::create_directory(dir() / "a");
    fs::create_directory(dir() / "b");
    writeBytes(path("a/old.d"), "old a");
    writeBytes(path("b/x.d"), "old b");
    {
        FileBatch batch;
        batch.add(path("a/old.d")).write("new a");
        batch.add(path("a/new.d")).write("new");
        batch.add(path("b/x.d")).write("new b");
        for (const auto& e : fs::directory_iterator(dir() / "b"))
            if (e.is_directory()) fs::remove_all(e.path());
        const std::string text = message([&] { batch.commit(); });
        EXPECT_EQ(text.substr(0, txt::kRenameFailed.size() + path("b/x.d").size() + 1),
                  txt::kRenameFailed + " " + path("b/x.d"));
    }
    EXPECT_EQ(readBytes(path("a/old.d")), "old a");
    EXPECT_EQ(readBytes(path("b/x.d")), "old b");
    EXPECT_EQ(namesIn("a"), (std::vector<std::string>{"old.d"}));
    EXPECT_EQ(namesIn("b"), (std::vector<std::string>{"x.d"}));
}

// A pipe or a device cannot be replaced by a file: it is written in place.
TEST_F(FileBatchTest, PipesAndDevicesAreWrittenInPlace) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readBytes(path("pipe")); });
    {
        FileBatch batch;
        batch.add(path("pipe")).write("data");
        batch.commit();
    }
    reader.join();
    EXPECT_EQ(received, "data");
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"pipe"}));
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full device";
    FileBatch full;
    full.add("/dev/full").write("data");
    EXPECT_EQ(message([&] { full.commit(); }), txt::kWriteFailed + " /dev/full: " + txt::kCauseDiskFull);
}

// Only the folders of a writer that was killed go: of this prefix, real folders of this user, older than
// this run, whose process has ended.
TEST_F(FileBatchTest, StaleStagingOfAnEndedWriterIsRemoved) {
    const std::string dead = std::to_string(endedProcess());
    const std::string stale = ".morvel-" + dead + "-aB3dE9";
    const std::string kept[] = {
        ".morvel-1-aaaaaa",                   // its process runs
        ".morvel-batch-" + dead + "-bbbbbb",  // another program's
        ".morvel-" + dead + "-cc",            // not a staging name
        ".morvel-" + dead + "-dddddd",        // a file
        ".morvel-" + dead + "-eeeeee",        // younger than this run
    };
    for (const std::string& name : {stale, kept[0], kept[1], kept[2], kept[4]})
        fs::create_directory(dir() / name);
    writeBytes(path(stale + "/0.iris.d"), "partial");
    writeBytes(path(kept[3]), "");
    for (const std::string& name : {stale, kept[0], kept[1], kept[2], kept[3]})
        setAge(path(name), -std::chrono::seconds(60));
    setAge(path(kept[4]), std::chrono::seconds(60));
    StagingFolders staging("morvel");
    {
        FileBatch batch(staging);
        batch.add(path("out.d")).write("x");
        batch.commit();
    }
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back("out.d");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
}

TEST_F(FileBatchTest, StagingOfAnotherUserStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const std::string name = ".morvel-" + std::to_string(endedProcess()) + "-aaaaaa";
    fs::create_directory(dir() / name);
    ASSERT_EQ(::chown(path(name).c_str(), 65534, 65534), 0);
    setAge(path(name), -std::chrono::seconds(60));
    EXPECT_EQ(removeStaleStaging(dir().string(), "morvel", timespec{::time(nullptr), 0}), 0);
    EXPECT_TRUE(fs::exists(dir() / name));
}

TEST_F(FileBatchTest, AFolderWithoutWritePermissionIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    fs::create_directory(dir() / "locked");
    fs::permissions(dir() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    FileBatch batch;
    EXPECT_EQ(message([&] { batch.add(path("locked/x.d")); }),
              txt::kCannotWrite + " " + path("locked/x.d") + ": " + txt::kCauseNoPermission);
    fs::permissions(dir() / "locked", fs::perms::owner_all);
}

TEST(FileError, NamesTheFileAndTheCauseInPolish) {
    const std::pair<int, std::string> causes[] = {
        {ENOSPC, txt::kCauseDiskFull},    {EDQUOT, txt::kCauseDiskFull},  {EACCES, txt::kCauseNoPermission},
        {EPERM, txt::kCauseNoPermission}, {EROFS, txt::kCauseReadOnly},   {EISDIR, txt::kCauseFolderInTheWay},
        {ENOENT, txt::kCauseNoFolder},    {ENOTDIR, txt::kCauseNoFolder}, {EIO, txt::kCauseSystem + "5"},
    };
    for (const auto& [error, cause] : causes)
        EXPECT_EQ(fileError(txt::kWriteFailed, "/d/x.d", error).text(),
                  txt::kWriteFailed + " /d/x.d: " + cause)
            << error;
    // The name, given in UTF-8, is shown in the code page of the program's texts.
    EXPECT_EQ(fileError(txt::kRenameFailed, "/d/zbiór.d", ENOSPC).text(),
              txt::kRenameFailed + " /d/zbi\xf3r.d: " + txt::kCauseDiskFull);
}

// A target that is a link is written through to the file it names: the link stays a link, the file gets
// the data (staged beside it, so that nothing is left beside the link). A link to nowhere makes its file.
TEST_F(FileBatchTest, LinksAreWrittenThroughToTheirFiles) {
    fs::create_directory(dir() / "real");
    writeBytes(path("real/a.d"), "old");
    fs::create_symlink("real/a.d", dir() / "link.d");
    fs::create_symlink(dir() / "real/new.d", dir() / "dangling.d");
    {
        FileBatch batch;
        batch.add(path("link.d")).write("new a");
        batch.add(path("dangling.d")).write("new b");
        batch.commit();
    }
    EXPECT_TRUE(fs::is_symlink(dir() / "link.d"));
    EXPECT_TRUE(fs::is_symlink(dir() / "dangling.d"));
    EXPECT_EQ(readBytes(path("real/a.d")), "new a");
    EXPECT_EQ(readBytes(path("real/new.d")), "new b");
    EXPECT_EQ(namesIn("real"), (std::vector<std::string>{"a.d", "new.d"}));
}

// The links to this process's own descriptors (/dev/stdout, /proc/self/fd/N) write to the descriptor as a
// stream: the file behind it is written where the descriptor stands (appended here), never replaced, and
// the link on the way stays a link. A second output to the same descriptor is refused.
TEST_F(FileBatchTest, OwnDescriptorsAreWrittenAsStreams) {
    const int fd = ::open(path("captured").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "kept ", 5), 5);
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(path("captured").c_str(), &before), 0);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    fs::create_symlink(self, dir() / "so");
    {
        FileBatch batch;
        batch.add(path("so")).write("new");
        EXPECT_EQ(message([&] { batch.add("/dev/fd/" + std::to_string(fd)); }),
                  txt::kSameOutputHead + path("so") + txt::kSameOutputAnd + "/dev/fd/" + std::to_string(fd) +
                      txt::kSameOutputTail);
        batch.commit();
    }
    ::close(fd);
    EXPECT_EQ(readBytes(path("captured")), "kept new");
    ASSERT_EQ(::stat(path("captured").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(fs::is_symlink(dir() / "so"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"captured", "so"}));
}

// Two outputs of one save into the same file (under one name or two) would overwrite each other: refused
// before anything is written.
TEST_F(FileBatchTest, TwoOutputsIntoOneFileAreRefused) {
    writeBytes(path("a.d"), "old");
    fs::create_symlink("a.d", dir() / "b.d");
    for (const std::string& second : {path("a.d"), path("b.d"), path("./a.d")}) {
        FileBatch batch;
        batch.add(path("a.d")).write("one");
        EXPECT_EQ(message([&] { batch.add(second); }),
                  txt::kSameOutputHead + path("a.d") + txt::kSameOutputAnd + second + txt::kSameOutputTail);
    }
    FileBatch batch;
    batch.add(path("new.d"));
    EXPECT_THROW(batch.add(path("sub/../new.d")), TextMessage);
    EXPECT_EQ(readBytes(path("a.d")), "old");
}

// A read-only target is not replaced unless the save is forced; a replaced file keeps its owner, group and
// permissions.
TEST_F(FileBatchTest, ReadOnlyTargetsNeedForceAndReplacementsKeepOwnerAndMode) {
    writeBytes(path("ro.d"), "old");
    ASSERT_EQ(::chmod(path("ro.d").c_str(), 0444), 0);
    {
        FileBatch batch;
        try {
            batch.add(path("ro.d"));
            ADD_FAILURE() << "a read-only target was accepted";
        } catch (const SaveRefused& e) {
            EXPECT_EQ(e.text(), txt::kReadOnlyHead + path("ro.d") + txt::kReadOnlyTail);
        }
    }
    EXPECT_EQ(readBytes(path("ro.d")), "old");
    {
        FileBatch batch(true);
        batch.add(path("ro.d")).write("forced");
        batch.commit();
    }
    EXPECT_EQ(readBytes(path("ro.d")), "forced");
    struct stat st {};
    ASSERT_EQ(::stat(path("ro.d").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    writeBytes(path("theirs.d"), "old");
    ASSERT_EQ(::chown(path("theirs.d").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path("theirs.d").c_str(), 0640), 0);
    {
        FileBatch batch;
        batch.add(path("theirs.d")).write("new");
        batch.commit();
    }
    ASSERT_EQ(::stat(path("theirs.d").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A writer killed between the two renames of a pair leaves a journal; the next writer in that folder
// completes the commit, so that both targets are new (not one new and one old), and the staging goes.
TEST_F(FileBatchTest, CommitKilledHalfwayIsCompletedByTheNextWriter) {
    writeBytes(path("a.data"), "old a");
    writeBytes(path("a.test"), "old b");
    const pid_t child = ::fork();
    if (child == 0) {
        StagingFolders staging("morvel");
        FileBatch batch(staging);
        batch.add(path("a.data")).write("new a");
        batch.add(path("a.test")).write("new b");
        batch.onReplaced([](std::size_t replaced) {
            if (replaced == 1) ::_exit(9);  // as a kill would, between the two renames
        });
        batch.commit();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    EXPECT_EQ(readBytes(path("a.data")), "new a");
    EXPECT_EQ(readBytes(path("a.test")), "old b");
    ASSERT_EQ(entries().size(), 3u);  // the two targets and the staging folder with its journal
    setAge(path(entries()[0]), -std::chrono::seconds(60));

    StagingFolders staging("morvel");
    {
        FileBatch batch(staging);
        batch.add(path("other.d")).write("x");
        batch.commit();
    }
    EXPECT_EQ(readBytes(path("a.test")), "new b");
    EXPECT_EQ(readBytes(path("a.data")), "new a");
    EXPECT_EQ(staging.takeCompleted(), (std::vector<std::string>{path("a.test")}));
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.data", "a.test", "other.d"}));
}

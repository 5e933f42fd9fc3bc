// The batch tool's outputs: all of them or none, nothing left behind by an interrupted run, and the
// staging of a killed run cleaned by the next one.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "BatchFixtures.h"

namespace fs = std::filesystem;

namespace {

class Output : public BatchTest {
  protected:
    // The staging folders in the test folder.
    std::vector<std::string> staging() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().starts_with(".morvel-batch-"))
                out.push_back(e.path().filename());
        return out;
    }

    // Starts morvel-batch converting the iris pair into out.d and a pipe that nobody reads: the run stages
    // out.d, then waits to write the test output. Returns when its staging folder is there.
    pid_t startBlockedRun() {
        const std::string fifo = path("pipe.t");
        ::mkfifo(fifo.c_str(), 0600);
        const std::string args[] = {
            MORVEL_BATCH, "convert", sample("iris.d"), sample("iris.t"), "-o", path("out.d"), "-t", fifo};
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attr, &signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        posix_spawnattr_setsigdefault(&attr, &signals);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, MORVEL_BATCH, nullptr, &attr, argv.data(), environ), 0);
        posix_spawnattr_destroy(&attr);
        for (int i = 0; i < 1000 && staging().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return pid;
    }

    // The run's end: the signal that ended it, or 0 when it exited (or had to be killed after 20 s).
    static int endingSignal(pid_t pid) {
        int status = 0;
        for (int i = 0; i < 2000; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return 0;
    }
};

}  // namespace

TEST_F(Output, AFailingTestOutputLeavesTheTrainingOutputUntouched) {
    write("a.out", "old");
    fs::create_directory(dir_ / "taken");
    EXPECT_EQ(run("convert '" + sample("iris.d") + "' '" + sample("iris.t") + "' -o a.out -t taken"), 1);
    EXPECT_EQ(errors(), "Błąd: Nie udało się zapisać pliku taken: w tym miejscu jest folder\n");
    EXPECT_EQ(read(path("a.out")), "old");
    EXPECT_TRUE(staging().empty());
}

// A C4.5 training output whose data file cannot be written keeps its old ".names" file too.
TEST_F(Output, AFailingDataFileLeavesItsNamesFileUntouched) {
    write("iris.names", "old");
    fs::create_directory(dir_ / "iris.data");
    EXPECT_EQ(run("convert --format c45 '" + sample("iris.d") + "' -o iris.data"), 1);
    EXPECT_EQ(read(path("iris.names")), "old");
    EXPECT_TRUE(staging().empty());
}

TEST_F(Output, AnInterruptedRunLeavesNothing) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        write("out.d", "old");
        const pid_t pid = startBlockedRun();
        ASSERT_FALSE(staging().empty());
        ::kill(pid, sig);
        EXPECT_EQ(endingSignal(pid), sig);
        EXPECT_TRUE(staging().empty());
        EXPECT_EQ(read(path("out.d")), "old");
        fs::remove(path("pipe.t"));
    }
}

// SIGKILL cannot be caught: the run leaves its staging folder, which the next run writing there removes.
TEST_F(Output, TheNextRunRemovesTheStagingOfAKilledRun) {
    const pid_t pid = startBlockedRun();
    const std::vector<std::string> left = staging();
    ASSERT_EQ(left.size(), 1u);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(endingSignal(pid), SIGKILL);
    ASSERT_EQ(staging(), left);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the next run starts later than it
    EXPECT_EQ(run("convert '" + sample("iris.d") + "' -o other.d"), 0) << errors();
    EXPECT_TRUE(staging().empty());
    EXPECT_FALSE(fs::exists(path("out.d")));
}

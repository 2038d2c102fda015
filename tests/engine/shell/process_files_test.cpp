// Other processes: whether one still runs, and the lock two programs take before they rewrite the files of
// one folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/process_files.h"

#include "expect_error.h"

namespace fs = std::filesystem;
using namespace pdc;

namespace {

class FolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("brenvik_lock_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST(ProcessRunning, TellsARunningProcessFromOneThatEnded) {
    EXPECT_TRUE(processRunning(currentProcessId()));
    EXPECT_TRUE(processRunning(::getppid()));
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(processRunning(child)); // ended but not yet waited for: its id is still taken
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(processRunning(child));
    EXPECT_FALSE(processRunning(0));
    EXPECT_FALSE(processRunning(-1));
}

// Another process holding the lock makes this one wait until it lets go, or be told after its wait.
TEST_F(FolderLockTest, ASecondProgramWaitsForTheFirstOrIsTold) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock held(dir.string());
        (void)!::write(ready[1], "x", 1);
        ::usleep(600 * 1000);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const auto told = test::thrownText<IoError>([&] { FolderLock brief(dir.string(), 0.05); });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(*told, W("Gli archivi della cartella ") + dir.string() +
                         W(" sono in uso da un altro programma: riprovare più tardi"));
    const auto start = std::chrono::steady_clock::now();
    {
        FolderLock patient(dir.string(), 30);
        EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    }
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Once let go, it is free at once.
    FolderLock free(dir.string(), 0);
}

// Within one program the lock is taken again while held (an inner save under an outer check); nothing is
// added to the folder, and a folder that is not there takes none.
TEST_F(FolderLockTest, TakenAgainWithinOneProgramAndNoneWhereNoFileCanBeMade) {
    {
        FolderLock outer(dir.string(), 0);
        FolderLock inner(dir.string(), 0);
    }
    FolderLock again(dir.string(), 0);
    EXPECT_TRUE(fs::is_empty(dir));
    FolderLock missing((dir / "nessuna").string(), 0);
    EXPECT_FALSE(fs::exists(dir / "nessuna"));
}

} // namespace

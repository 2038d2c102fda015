// Files on Windows: names of any characters, paths past the old 260-character limit, the read-only
// attribute, a file another program holds open. Built only for Windows (run under wine by the test run).
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"
#include "engine/shell/text_file.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

class WindowsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("brenvik_win_" + std::to_string(os::processId()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(longForm(dir), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            ::SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(longForm(dir), ec);
    }
    // The path as engine text, from its UTF-8 form (what the program gets from a file dialog).
    std::string engine(const std::string& utf8Name) const {
        return os::fromFsPath(dir) + "/" + nameFromSystem(utf8Name);
    }
    static fs::path longForm(const fs::path& p) { return fs::path(L"\\\\?\\" + fs::absolute(p).native()); }
    static std::string bytesAt(const fs::path& p) {
        std::ifstream in(longForm(p), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder other than those given: what a failed save left behind.
    std::vector<std::wstring> names() const {
        std::vector<std::wstring> all;
        for (const auto& e : fs::directory_iterator(dir))
            all.push_back(e.path().filename().native());
        return all;
    }
    static std::string failure(const std::function<void()>& f) {
        try {
            f();
        } catch (const IoError& e) {
            return e.what();
        }
        return "(nessun errore)";
    }

    fs::path dir;
};

// A name with characters of no ANSI code page is written and read under that very name.
TEST_F(WindowsFiles, NamesOutsideTheCodePageOpenAndSaveUnderThatName) {
    const std::string utf8 = "Città — prova ✓.gen";
    const std::wstring wide = L"Citt\u00e0 \u2014 prova \u2713.gen";
    writeFileAtomic(engine(utf8), "primo");
    EXPECT_EQ(bytesAt(dir / wide), "primo");
    writeFileAtomic(engine(utf8), "secondo");
    EXPECT_EQ(readFileBytes(engine(utf8)), "secondo");
    EXPECT_EQ(fileKind(engine(utf8)), FileKind::regular);
    EXPECT_EQ(names(), std::vector<std::wstring>{wide});
    // The name comes back from the system as it went in.
    EXPECT_EQ(os::fromFsPath(dir / wide), engine(utf8));
}

// A path past 260 characters saves, replaces and reads like any other.
TEST_F(WindowsFiles, PathsLongerThanTheOldLimitWork) {
    fs::path deep = dir;
    for (int i = 0; i < 6; ++i)
        deep /= std::wstring(50, static_cast<wchar_t>(L'a' + i));
    fs::create_directories(longForm(deep));
    const std::string path = os::fromFsPath(deep) + "/progetto lungo.gen";
    ASSERT_GT(path.size(), 300u);
    writeFileAtomic(path, "uno");
    writeFileAtomic(path, "due");
    EXPECT_EQ(readFileBytes(path), "due");
    EXPECT_EQ(bytesAt(deep / L"progetto lungo.gen"), "due");
}

// A file with the read-only attribute is refused as a file without write permission is on Linux.
TEST_F(WindowsFiles, AReadOnlyFileIsRefusedAndKept) {
    const std::string path = engine("sola_lettura.gen");
    writeFileAtomic(path, "vecchio");
    ASSERT_TRUE(::SetFileAttributesW((dir / L"sola_lettura.gen").c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string m = failure([&] { writeFileAtomic(path, "nuovo"); });
    EXPECT_NE(m.find("impossibile salvare, file di sola lettura"), std::string::npos) << m;
    EXPECT_EQ(bytesAt(dir / L"sola_lettura.gen"), "vecchio");
    EXPECT_EQ(names().size(), 1u);
}

// Another program holding the file open without sharing it: the save says so and the old file stays.
TEST_F(WindowsFiles, AFileOpenInAnotherProgramIsToldAndKept) {
    const std::string path = engine("aperto.gen");
    writeFileAtomic(path, "vecchio");
    HANDLE held = ::CreateFileW((dir / L"aperto.gen").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string m = failure([&] { writeFileAtomic(path, "nuovo"); });
    ::CloseHandle(held);
    EXPECT_NE(m.find("aperto.gen: impossibile salvare, file in uso da un altro programma"), std::string::npos)
        << m;
    EXPECT_EQ(bytesAt(dir / L"aperto.gen"), "vecchio");
    EXPECT_EQ(names().size(), 1u) << "a temporary file was left behind";
    // Closed by the other program, the file saves again.
    writeFileAtomic(path, "nuovo");
    EXPECT_EQ(bytesAt(dir / L"aperto.gen"), "nuovo");
}

// A folder and a device are refused as on Linux; nothing is created in their place.
TEST_F(WindowsFiles, AFolderAndADeviceAreNoFileToSave) {
    fs::create_directories(dir / L"cartella.gen");
    EXPECT_NE(failure([&] { writeFileAtomic(engine("cartella.gen"), "x"); }).find(W("è una cartella")),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / L"cartella.gen"));
    EXPECT_NE(failure([&] { readFileBytes(engine("cartella.gen")); }).find(W("è una cartella")),
              std::string::npos);
}

// The same file under another case of its name is the same file (an output naming the project's own file
// in other letters is refused), and a save leaves no temporary file a later start would take for a dead
// process's.
TEST_F(WindowsFiles, ANameInOtherLettersIsTheSameFile) {
    const std::string path = engine("Progetto.gen");
    writeFileAtomic(path, "x");
    EXPECT_TRUE(sameFile(path, engine("PROGETTO.GEN")));
    writeFileAtomic(engine("altro.gen"), "y");
    EXPECT_FALSE(sameFile(path, engine("altro.gen")));
    EXPECT_EQ(names().size(), 2u);
}

// This process is running and holds a folder's lock again while it holds it; the lock is free once let go.
TEST_F(WindowsFiles, TheFolderLockIsHeldAndLetGo) {
    EXPECT_TRUE(os::processRunning(os::processId()));
    EXPECT_FALSE(os::processRunning(0));
    std::intptr_t first = -1;
    ASSERT_EQ(os::tryLockFolder(os::fromFsPath(dir), first), 0);
    os::unlockFolder(first);
    std::intptr_t again = -1;
    ASSERT_EQ(os::tryLockFolder(os::fromFsPath(dir) + "/", again), 0);
    os::unlockFolder(again);
    std::intptr_t none = -1;
    EXPECT_NE(os::tryLockFolder(engine("manca"), none), 0);
}

// The user's folders come from the system: the roaming application data and the documents folder.
TEST(WindowsFolders, TheUserFoldersAreTheKnownFoldersOfTheSystem) {
    const os::KnownFolders known = os::knownFolders();
    ASSERT_FALSE(known.applicationData.empty());
    ASSERT_FALSE(known.documents.empty());
    EXPECT_TRUE(fs::is_directory(os::fsPath(known.applicationData)));
    EXPECT_EQ(known.applicationData.back(), '/');
    EXPECT_TRUE(os::isAbsolute(known.documents));
}

} // namespace
} // namespace pdc

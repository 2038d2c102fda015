// Reading and saving files as the user meets them: line ends of any system, a byte-order mark, folders and
// pipes where a file is expected, links, read-only files, devices, and two programs saving at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"

#include "expect_error.h"

namespace fs = std::filesystem;
using namespace pdc;

namespace {

// A scratch folder of its own for each test.
class FileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("brenvik_files_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& bytes) const { writeFileAtomic(path(name), bytes); }

    std::vector<std::string> lines(const std::string& name, std::size_t maxLength = 130) const {
        std::vector<std::string> out;
        forEachLine(
            path(name),
            [&](std::string_view l, long n) {
                EXPECT_EQ(n, static_cast<long>(out.size()) + 1);
                out.emplace_back(l);
            },
            maxLength);
        return out;
    }

    // The files left in the folder (a save must leave no temporary behind).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The message of the IoError that f throws ("" when it throws none).
    template <typename F> static std::string ioMessage(F f) {
        return toUtf8(pdc::test::thrownText<IoError>(f).value_or(""));
    }

    fs::path dir;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Everything written into a named pipe until its writer closes it.
std::string readAllFromPipe(const std::string& pipe) {
    int fd = ::open(pipe.c_str(), O_RDONLY);
    std::string out;
    char buf[4096];
    ssize_t got;
    while (fd >= 0 && (got = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(got));
    if (fd >= 0) ::close(fd);
    return out;
}

TEST_F(FileTest, LinesOfEverySystemAndAByteOrderMark) {
    using L = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string bytes;
        L expected;
    } cases[] = {
        {"LF", "a\nb\n", L{"a", "b"}},
        {"CRLF", "a\r\nb\r\n", L{"a", "b"}},
        {"CR only", "a\rb\r", L{"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", L{"a", "b", "c", "d"}},
        {"no last end", "a\nb", L{"a", "b"}},
        {"empty lines kept", "a\n\n\r\n\rb", L{"a", "", "", "", "b"}},
        {"empty file", "", L{}},
        {"mark skipped", "\xEF\xBB\xBF#ON-OFF\r\n1;2\r\n", L{"#ON-OFF", "1;2"}},
        {"mark alone", "\xEF\xBB\xBF", L{}},
        {"mark only at the start",
         "a\n\xEF\xBB\xBF"
         "b\n",
         L{"a", "\xEF\xBB\xBF"
                "b"}},
        {"start like a mark",
         "\xEF\xBB"
         "x\n",
         L{"\xEF\xBB"
           "x"}},
        {"half a mark", "\xEF", L{"\xEF"}},
    };
    for (const auto& c : cases) {
        put("t.csv", c.bytes);
        EXPECT_EQ(lines("t.csv"), c.expected) << c.what;
        // Text already in memory is split the same way, numbering its lines from 1.
        L inMemory;
        forEachLineOf(c.bytes, [&](std::string_view line, long lineNo) {
            EXPECT_EQ(lineNo, static_cast<long>(inMemory.size()) + 1) << c.what;
            inMemory.emplace_back(line);
        });
        EXPECT_EQ(inMemory, c.expected) << c.what;
    }
}

TEST_F(FileTest, LongLinesAreCutAndAMarkAcrossTheFirstReadIsStillSkipped) {
    put("t.txt", std::string(200, 'x') + "\n" + std::string(70000, 'y') + "\nz");
    auto got = lines("t.txt");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::string(130, 'x'));
    EXPECT_EQ(got[1], std::string(130, 'y'));
    EXPECT_EQ(got[2], "z");
    EXPECT_EQ(lines("t.txt", 5)[0], "xxxxx");
    std::vector<std::string> inMemory;
    forEachLineOf(std::string(131, 'x') + "\r\n" + std::string(129, 'y'),
                  [&](std::string_view line, long) { inMemory.emplace_back(line); });
    EXPECT_EQ(inMemory, (std::vector<std::string>{std::string(130, 'x'), std::string(129, 'y')}));
}

TEST_F(FileTest, WhatIsNotAFileIsRefusedWithItsNameAndCause) {
    fs::create_directory(dir / "cartella.csv");
    ASSERT_EQ(::mkfifo(path("pipe.csv").c_str(), 0644), 0);
    struct Case {
        std::string name;
        const char* cause;
    } cases[] = {
        {"cartella.csv", "è una cartella"},
        {"pipe.csv", "non è un file ordinario"},
        {"manca.csv", "non esiste"},
    };
    for (const auto& c : cases) {
        // A pipe must be refused, not waited on: the test would hang here otherwise.
        std::string m = ioMessage([&] { lines(c.name); });
        EXPECT_TRUE(has(m, "ERRORE DI I/O su disco! " + path(c.name) + ": impossibile leggere")) << m;
        EXPECT_TRUE(has(m, c.cause)) << m;
        m = ioMessage([&] { readFileBytes(path(c.name)); });
        EXPECT_TRUE(has(m, path(c.name)) && has(m, c.cause)) << m;
    }
    EXPECT_EQ(fileKind(path("cartella.csv")), FileKind::directory);
    EXPECT_EQ(fileKind(path("pipe.csv")), FileKind::other);
    EXPECT_EQ(fileKind(path("manca.csv")), FileKind::missing);
    EXPECT_FALSE(fileExists(path("pipe.csv")));
}

TEST_F(FileTest, SaveReplacesTheWholeFileAndKeepsItsPermissions) {
    put("p.gen", "vecchio contenuto lungo");
    ::chmod(path("p.gen").c_str(), 0640);
    put("p.gen", "nuovo");
    EXPECT_EQ(readFileBytes(path("p.gen")), "nuovo");
    EXPECT_EQ(fs::status(dir / "p.gen").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), std::vector<std::string>{"p.gen"});
}

TEST_F(FileTest, SaveThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directory(dir / "vero");
    put("vero/casa.gen", "prima");
    fs::create_symlink("vero/casa.gen", dir / "casa.gen");    // relative link
    fs::create_symlink(dir / "casa.gen", dir / "catena.gen"); // a link to the link
    writeFileAtomic(path("catena.gen"), "dopo");
    EXPECT_TRUE(fs::is_symlink(dir / "casa.gen"));
    EXPECT_TRUE(fs::is_symlink(dir / "catena.gen"));
    EXPECT_EQ(readFileBytes(path("vero/casa.gen")), "dopo");
    // A link to a file not yet there creates it where the link points.
    fs::create_symlink("vero/nuovo.gen", dir / "nuovo.gen");
    writeFileAtomic(path("nuovo.gen"), "creato");
    EXPECT_TRUE(fs::is_symlink(dir / "nuovo.gen"));
    EXPECT_EQ(readFileBytes(path("vero/nuovo.gen")), "creato");
}

TEST_F(FileTest, SavesThatAreRefusedNameTheFileAndTheCauseAndChangeNothing) {
    put("sola_lettura.gen", "intatto");
    ::chmod(path("sola_lettura.gen").c_str(), 0444);
    fs::create_directory(dir / "cartella.gen");
    ASSERT_EQ(::mkfifo(path("pipe.gen").c_str(), 0644), 0);
    fs::create_directory(dir / "chiusa");
    ::chmod(path("chiusa").c_str(), 0555);
    const std::string longName(300, 'n');
    struct Case {
        std::string name;
        const char* cause;
    } cases[] = {
        {"sola_lettura.gen", "file di sola lettura"}, {"cartella.gen", "è una cartella"},
        {"pipe.gen", "non è un file ordinario"},      {"manca/p.gen", "non esiste"},
        {"chiusa/p.gen", "cartella di sola lettura"}, {longName + ".gen", "nome troppo lungo"},
        {"sola_lettura.gen/x", "non è una cartella"},
    };
    const auto before = names();
    for (const auto& c : cases) {
        std::string m = ioMessage([&] { writeFileAtomic(path(c.name), "nuovo"); });
        EXPECT_TRUE(has(m, "ERRORE DI I/O su disco! " + path(c.name) + ": impossibile salvare")) << m;
        EXPECT_TRUE(has(m, c.cause)) << c.name << ": " << m;
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(readFileBytes(path("sola_lettura.gen")), "intatto");
    EXPECT_EQ(fs::status(dir / "sola_lettura.gen").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(fs::is_empty(dir / "chiusa"));
}

TEST_F(FileTest, DevicesAndPipesAreWrittenIntoWhenAskedAndNeverReplaced) {
    SaveOptions into;
    into.intoDeviceOrPipe = true;
    writeFileAtomic("/dev/null", "tabulato", into);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    std::string received;
    std::thread reader([&] { received = readAllFromPipe(path("pipe")); });
    writeFileAtomic(path("pipe"), "riga 1\nriga 2\n", into);
    reader.join();
    EXPECT_EQ(received, "riga 1\nriga 2\n");
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));

    // A full disk is told as such.
    if (fs::is_character_file("/dev/full")) {
        std::string m = ioMessage([&] { writeFileAtomic("/dev/full", "x", into); });
        EXPECT_TRUE(has(m, "/dev/full") && has(m, "disco pieno")) << m;
    }
}

TEST_F(FileTest, AHookBeforeTheReplaceSeesTheRealFileAndCanStopTheSave) {
    put("vero.gen", "prima");
    fs::create_symlink("vero.gen", dir / "link.gen");
    SaveOptions options;
    std::string seen;
    options.beforeReplace = [&](const std::string& target) {
        seen = target;
        throw IoError("fermato");
    };
    EXPECT_THROW(writeFileAtomic(path("link.gen"), "dopo", options), IoError);
    EXPECT_EQ(seen, path("vero.gen"));
    EXPECT_EQ(readFileBytes(path("vero.gen")), "prima");
    EXPECT_EQ(names(), (std::vector<std::string>{"link.gen", "vero.gen"}));
}

TEST_F(FileTest, TwoProgramsSavingTheSameFileAtOnceNeverFailNorTearIt) {
    const std::string a(20000, 'A'), b(30000, 'B');
    put("p.gen", a);
    constexpr int kSaves = 300;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < kSaves; ++i) {
            try {
                SaveOptions quick;
                quick.durable = false;
                writeFileAtomic(path("p.gen"), b, quick);
            } catch (...) {
                ++failures;
            }
        }
        ::_exit(failures == 0 ? 0 : 1);
    }
    int failures = 0, torn = 0;
    for (int i = 0; i < kSaves; ++i) {
        try {
            SaveOptions quick;
            quick.durable = false;
            writeFileAtomic(path("p.gen"), a, quick);
            std::string now = readFileBytes(path("p.gen"));
            if (now != a && now != b) ++torn;
        } catch (...) {
            ++failures;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's saves failed";
    EXPECT_EQ(names(), std::vector<std::string>{"p.gen"});
}

TEST(SaveCauses, EveryCommonFailureIsToldInItalian) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {EACCES, "permesso negato"},
        {ENOSPC, "disco pieno"},
        {ENAMETOOLONG, "nome troppo lungo"},
        {EROFS, "sola lettura"},
        {EDQUOT, "disco pieno"},
        {EISDIR, "è una cartella"},
        {12345, "errore di sistema n. 12345"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(has(toUtf8(errnoCause(c.error)), c.text)) << c.error;
}

} // namespace

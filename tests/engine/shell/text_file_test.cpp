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
#include <fstream>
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
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one program.
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("brenvik_files_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier program with the same process id may have left this folder behind. Tests
        // compare the whole folder listing, so it has to start empty.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full rights on the scratch folder itself, not on what lies in it, so
        // that its entries can be deleted. The error code overloads keep a failed cleanup from
        // throwing out of TearDown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Lays files down through the very save under test, so a put can itself trigger what a save
    // does to its folder. A test that needs a file this program did not save has to write it by
    // other means.
    void put(const std::string& name, const std::string& bytes) const { writeFileAtomic(path(name), bytes); }

    std::vector<std::string> lines(const std::string& name, std::size_t maxLength = 130) const {
        std::vector<std::string> out;
        forEachLine(
            path(name),
            [&](std::string_view l, long n) {
                // Lines are numbered from 1 without gaps: before the first line is stored out is
                // empty, so n must be 0 + 1.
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
        // A directory iterator gives no fixed order. Sorting lets tests compare with a literal
        // list, which must then be in byte order itself.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The message of the IoError that f throws ("" when it throws none).
    template <typename F> static std::string ioMessage(F f) {
        // The engine's message is turned into UTF-8 so that it can be searched for the accented
        // literals of this source. An f that throws nothing gives "", which fails any search for a
        // cause.
        return toUtf8(pdc::test::thrownText<IoError>(f).value_or(""));
    }

    fs::path dir;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Everything written into a named pipe until its writer closes it.
std::string readAllFromPipe(const std::string& pipe) {
    // Opening a pipe for reading blocks until some writer opens it, so this has to run in a thread
    // beside the save. If the open fails, the result is an empty string.
    int fd = ::open(pipe.c_str(), O_RDONLY);
    std::string out;
    char buf[4096];
    ssize_t got;
    // read returns 0 once the last writer has closed the pipe, which ends the loop; an error (-1)
    // ends it too.
    while (fd >= 0 && (got = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(got));
    if (fd >= 0) ::close(fd);
    return out;
}

TEST_F(FileTest, LinesOfEverySystemAndAByteOrderMark) {
    using L = std::vector<std::string>;
    // CR LF is one line end, while CR or LF alone is one each. In "a\n\n\r\n\rb" the first LF ends
    // "a", then LF, CR LF and CR each end an empty line, giving three empty lines before "b". An
    // end at the very end of the text adds no further line.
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
        // The same bytes go through the in-memory splitter, so the file reader and this one cannot
        // drift apart on any row.
        forEachLineOf(c.bytes, [&](std::string_view line, long lineNo) {
            EXPECT_EQ(lineNo, static_cast<long>(inMemory.size()) + 1) << c.what;
            inMemory.emplace_back(line);
        });
        EXPECT_EQ(inMemory, c.expected) << c.what;
    }
}

// No line is cut when read: a line longer than its format allows is refused with the file and its number, and
// a format without a limit hands every line whole, however long.
TEST_F(FileTest, ALineLongerThanItsFormatIsRefusedNamingTheFileAndTheLine) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t maxLength;
        long refusedLine; // 0: read whole
        // The length the message must state. 0 leaves the number unchecked, as for the
        // 70000-character line, where just the start and the end of the message are compared.
        std::size_t length;
    } cases[] = {
        {"131 characters", "a\r\n" + std::string(131, 'x') + "\r\nz", 130, 2, 131},
        {"130 characters fit", "a\r\n" + std::string(130, 'x') + "\r\nz", 130, 0, 0},
        {"a line past the reading buffer", "a\n" + std::string(70000, 'y') + "\nz", 130, 2, 0},
        {"a last line without ending", "a\n" + std::string(200, 'y'), 130, 2, 200},
        {"a mark across the first read", "\xEF\xBB\xBF" + std::string(131, 'x'), 130, 1, 131},
        {"a mark does not count", "\xEF\xBB\xBF" + std::string(130, 'x'), 130, 0, 0},
        {"no limit", "a\n" + std::string(70000, 'y') + "\nz", kAnyLength, 0, 0},
    };
    for (const auto& c : cases) {
        put("t.txt", c.bytes);
        // The reference for the rows that are read whole: the same bytes split in memory without a
        // limit.
        std::vector<std::string> expected;
        forEachLineOf(
            c.bytes, [&](std::string_view l, long) { expected.emplace_back(l); }, kAnyLength);
        auto fromFile = [&] { return lines("t.txt", c.maxLength); };
        // Declared outside the lambda so that the lines can be looked at after fromText has run.
        std::vector<std::string> inMemory;
        auto fromText = [&] {
            forEachLineOf(
                c.bytes, [&](std::string_view l, long) { inMemory.emplace_back(l); }, c.maxLength,
                path("t.txt"));
        };
        // Rows at or under the limit must come through both readers complete. The 130-character
        // row shows that the limit itself is still allowed, and that neither the CR LF nor the
        // byte-order mark counts towards it.
        if (c.refusedLine == 0) {
            EXPECT_EQ(fromFile(), expected) << c.what;
            fromText();
            EXPECT_EQ(inMemory, expected) << c.what;
            continue;
        }
        const std::string head = W("ERRORE nel file ") + path("t.txt") + W(" alla riga ") +
                                 std::to_string(c.refusedLine) + W(": la riga è lunga ");
        // Both readers must give the same message; the in-memory one knows the file name because
        // it was passed in. A reader that throws nothing yields "", which fails the check of the
        // start.
        for (const auto& m : {pdc::test::thrownText<DataError>(fromFile).value_or(""),
                              pdc::test::thrownText<DataError>(fromText).value_or("")}) {
            // rfind with position 0 can match nowhere but at the start, so this is a "starts with"
            // test.
            EXPECT_EQ(m.rfind(head, 0), 0u) << c.what << ": " << toUtf8(m);
            EXPECT_TRUE(m.ends_with(W(" caratteri, il formato ne ammette al massimo 130"))) << c.what;
            if (c.length != 0) {
                EXPECT_EQ(m, head + std::to_string(c.length) +
                                 W(" caratteri, il formato ne ammette al massimo 130"))
                    << c.what;
            }
        }
    }
}

TEST_F(FileTest, WhatIsNotAFileIsRefusedWithItsNameAndCause) {
    // The names end in .csv on purpose: the refusal has to come from what the entry is, not from
    // how it is called.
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
        // Reading the whole file at once must refuse the same three entries for the same causes as
        // reading by lines.
        m = ioMessage([&] { readFileBytes(path(c.name)); });
        EXPECT_TRUE(has(m, path(c.name)) && has(m, c.cause)) << m;
    }
    EXPECT_EQ(fileKind(path("cartella.csv")), FileKind::directory);
    EXPECT_EQ(fileKind(path("pipe.csv")), FileKind::other);
    EXPECT_EQ(fileKind(path("manca.csv")), FileKind::missing);
    // The name is there, but fileExists answers for ordinary files, so a pipe counts as no file.
    EXPECT_FALSE(fileExists(path("pipe.csv")));
}

TEST_F(FileTest, SaveReplacesTheWholeFileAndKeepsItsPermissions) {
    // The old content is longer than the new, so a save that wrote over it without cutting it
    // would leave a tail behind "nuovo".
    put("p.gen", "vecchio contenuto lungo");
    ::chmod(path("p.gen").c_str(), 0640);
    put("p.gen", "nuovo");
    EXPECT_EQ(readFileBytes(path("p.gen")), "nuovo");
    // These are the bits of 0640 set above on the old file. The new content has to carry them over
    // rather than get the defaults of a newly created file.
    EXPECT_EQ(fs::status(dir / "p.gen").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), std::vector<std::string>{"p.gen"});
}

TEST_F(FileTest, SaveThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directory(dir / "vero");
    put("vero/casa.gen", "prima");
    // A relative target counts from the folder the link is in, not from the folder the program
    // runs in.
    fs::create_symlink("vero/casa.gen", dir / "casa.gen");    // relative link
    fs::create_symlink(dir / "casa.gen", dir / "catena.gen"); // a link to the link
    // The save has to follow catena.gen to casa.gen and on to vero/casa.gen. Replacing the name it
    // was given would turn a link into an ordinary file and leave the real one with the old text,
    // which the three checks below would show.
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
    // Linux file systems commonly allow 255 bytes in one name, so 300 are refused by the system
    // itself.
    const std::string longName(300, 'n');
    // Each row fails for another reason. "manca/p.gen" has no parent folder, "chiusa/p.gen" has
    // one in which nothing may be created, and "sola_lettura.gen/x" uses an ordinary file as a
    // folder.
    struct Case {
        std::string name;
        const char* cause;
    } cases[] = {
        {"sola_lettura.gen", "file di sola lettura"}, {"cartella.gen", "è una cartella"},
        {"pipe.gen", "non è un file ordinario"},      {"manca/p.gen", "non esiste"},
        {"chiusa/p.gen", "cartella di sola lettura"}, {longName + ".gen", "nome troppo lungo"},
        {"sola_lettura.gen/x", "non è una cartella"},
    };
    // Taken after the setup and compared after all the refusals: neither a target nor a temporary
    // file may have been added or lost.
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
    // names() does not look into subfolders, so the closed folder needs a check of its own.
    EXPECT_TRUE(fs::is_empty(dir / "chiusa"));
}

TEST_F(FileTest, DevicesAndPipesAreWrittenIntoWhenAskedAndNeverReplaced) {
    SaveOptions into;
    // Without this option a pipe is refused, as the test of refused saves shows with pipe.gen.
    into.intoDeviceOrPipe = true;
    writeFileAtomic("/dev/null", "tabulato", into);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    std::string received;
    // The reader has to be started before the save: opening a pipe for writing normally waits for
    // a reader, so a save on this thread alone would hang.
    std::thread reader([&] { received = readAllFromPipe(path("pipe")); });
    writeFileAtomic(path("pipe"), "riga 1\nriga 2\n", into);
    // Joining first makes it certain that the reader has finished with received before it is
    // compared.
    reader.join();
    EXPECT_EQ(received, "riga 1\nriga 2\n");
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));

    // A full disk is told as such.
    if (fs::is_character_file("/dev/full")) {
        // Each write to /dev/full fails with ENOSPC, which gives a full disk without filling one.
        // The device is not on every system, hence the check before it.
        std::string m = ioMessage([&] { writeFileAtomic("/dev/full", "x", into); });
        EXPECT_TRUE(has(m, "/dev/full") && has(m, "disco pieno")) << m;
    }
}

TEST_F(FileTest, AHookBeforeTheReplaceSeesTheRealFileAndCanStopTheSave) {
    put("vero.gen", "prima");
    fs::create_symlink("vero.gen", dir / "link.gen");
    SaveOptions options;
    std::string seen;
    // The hook is handed the path about to be replaced. Throwing from it must abandon the save and
    // reach the caller of writeFileAtomic.
    options.beforeReplace = [&](const std::string& target) {
        seen = target;
        throw IoError("fermato");
    };
    EXPECT_THROW(writeFileAtomic(path("link.gen"), "dopo", options), IoError);
    // The save was asked for link.gen, yet the hook is told vero.gen: the link is resolved before
    // the hook runs.
    EXPECT_EQ(seen, path("vero.gen"));
    EXPECT_EQ(readFileBytes(path("vero.gen")), "prima");
    // The hook's exception must also leave no temporary file behind.
    EXPECT_EQ(names(), (std::vector<std::string>{"link.gen", "vero.gen"}));
}

TEST_F(FileTest, TwoProgramsSavingTheSameFileAtOnceNeverFailNorTearIt) {
    // The two texts differ in both letter and length, so any mixture or cut of them equals
    // neither.
    const std::string a(20000, 'A'), b(30000, 'B');
    put("p.gen", a);
    constexpr int kSaves = 300;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes no test assertions, since their results would stay in its own memory. It
    // counts its failures and reports them through the exit status; _exit also keeps it from
    // running the rest of the test program.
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
            // The other program may have saved between this save and the read, so b is as good an
            // answer as a. Anything else is a torn file.
            if (now != a && now != b) ++torn;
        } catch (...) {
            ++failures;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    // A child ended by a signal has no exit status to read, so WIFEXITED is asked first and such
    // an end counts as a failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's saves failed";
    EXPECT_EQ(names(), std::vector<std::string>{"p.gen"});
}

// "/dev/stdout" is a link to a link to the pipe the program writes into: the save writes into that pipe.
TEST_F(FileTest, AnOutputNamedThroughTheProcessesOwnLinksReachesItsPipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    SaveOptions into;
    into.intoDeviceOrPipe = true;
    std::string received;
    // This loop ends when every write end of the pipe is closed. The test's own end therefore has
    // to be closed before the join below, or the join would wait forever.
    std::thread reader([&] {
        char buf[256];
        ssize_t got;
        while ((got = ::read(ends[0], buf, sizeof buf)) > 0)
            received.append(buf, static_cast<std::size_t>(got));
    });
    // Under /proc/self/fd a pipe's link reads like "pipe:[number]", which is no path in any
    // folder. Following the link by its text would lead to a file that does not exist.
    const std::string name = "/proc/self/fd/" + std::to_string(ends[1]);
    // The message is kept and checked at the end, so that after a refused save the pipe is still
    // closed and the thread joined. Leaving the scope with a joinable std::thread would end the
    // whole test program.
    const std::string failure = ioMessage([&] { writeFileAtomic(name, "tabulato\n", into); });
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(received, "tabulato\n");
}

// The temporary files of saves whose process was killed are removed; those of a running process, and any
// name not of the saves' own form, stay.
TEST_F(FileTest, StaleTemporaryFilesOfDeadProcessesAreRemoved) {
    // A child that exits at once and is then waited for gives an id that was real and is now free.
    // The system could hand it out again, but is unlikely to do so within the test.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0); // gone: its id names no process now
    const std::string dead = std::to_string(child), alive = std::to_string(::getppid());
    // None of these may go: the first two belong to running processes, the others miss the form of
    // a save's temporary name in one detail each, or altogether.
    const std::vector<std::string> left = {
        ".brenvik-" + alive + "-0.tmp",                      // a process that runs
        ".brenvik-" + std::to_string(::getpid()) + "-3.tmp", // this very one
        ".brenvik-" + dead + "-1.tmp.keep",                  // not the form
        ".brenvik-" + dead + ".tmp",                         // no counter
        "brenvik-" + dead + "-1.tmp",                        // not hidden
        ".brenvik-x" + dead + "-1.tmp",                      // letters
        "villa.gen",
    };
    for (const auto& n : left)
        put(n, "x");
    // Put after the other files, and still there when the removal is called below. Had the second
    // of these puts cleaned the folder, the first file would be gone and the count would be 1
    // instead of 2.
    put(".brenvik-" + dead + "-0.tmp", std::string(1000, 'x'));
    put(".brenvik-" + dead + "-17.tmp", "x");
    fs::create_directories(dir / (".brenvik-" + dead + "-2.tmp")); // a folder is not a file of a save
    // The result is the number of files removed: counters 0 and 17, but not the folder with
    // counter 2, although its name fits the form.
    EXPECT_EQ(removeStaleTempFiles(dir.string()), 2);
    std::vector<std::string> expected = left;
    expected.push_back(".brenvik-" + dead + "-2.tmp");
    // The added folder name has to be sorted in, because names() returns its list sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
}

// A save cleans its folder of what killed saves left, once.
TEST_F(FileTest, ASaveRemovesWhatAKilledSaveLeftInItsFolder) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // Left by the killed save itself, not by a save of this program.
    std::ofstream(dir / (".brenvik-" + std::to_string(child) + "-5.tmp")) << "mezzo file";
    fs::create_directories(dir / "altra");
    // This program has saved nothing in dir itself so far, so the leftover there is untouched
    // until the save of villa.gen below.
    writeFileAtomic(path("altra/villa.gen"), "x"); // another folder is not touched
    EXPECT_TRUE(fs::exists(dir / (".brenvik-" + std::to_string(child) + "-5.tmp")));
    writeFileAtomic(path("villa.gen"), "progetto");
    EXPECT_EQ(names(), (std::vector<std::string>{"altra", "villa.gen"}));
}

// The texts are searched for within the cause, not compared whole. A used-up quota (EDQUOT) is
// told like a full disk, and a number with no text of its own is given as that number.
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

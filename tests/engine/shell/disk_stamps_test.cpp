#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/shell/disk_stamps.h"
#include "engine/shell/messages.h"

using namespace pdc;

namespace {

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() /
               ("pdc_stamps_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string file(const char* name) const { return (path / name).generic_string(); }
    void write(const std::string& file, const std::string& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::filesystem::path path;
};

} // namespace

TEST(DiskStamps, TellsWhatAnotherProgramDidToAFileSinceItWasRead) {
    struct Case {
        const char* what;
        const char* before; // nullptr: no file when remembered
        const char* after;  // nullptr: no file now
        bool changed;
    } cases[] = {
        {"untouched", "ARIA;0.026;1;1005", "ARIA;0.026;1;1005", false},
        {"same size, other bytes", "ARIA;0.026;1;1005", "ARIA;0.027;1;1005", true},
        {"longer", "ARIA;0.026;1;1005", "ARIA;0.026;1;1005\r\nACCIAIO;48;7800;477", true},
        {"removed", "ARIA;0.026;1;1005", nullptr, true},
        {"created", nullptr, "ARIA;0.026;1;1005", true},
        {"still missing", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        Folder dir;
        const std::string path = dir.file("materiali.csv");
        if (c.before) dir.write(path, c.before);
        DiskStamps stamps;
        stamps.remember(path);
        std::filesystem::remove(path);
        if (c.after) dir.write(path, c.after);
        EXPECT_EQ(stamps.changedSinceRemembered(path), c.changed) << c.what;
        stamps.remember(path); // what this program itself then writes or reads is the new reference
        EXPECT_FALSE(stamps.changedSinceRemembered(path)) << c.what;
    }
}

// A file larger than one read, changed in a single byte anywhere (the first, inside and at the edges of the
// eight-byte steps and of the reads, in the bytes after the last whole step, the last one), is told.
TEST(DiskStamps, OneByteChangedAnywhereInALargeFileIsTold) {
    Folder dir;
    const std::string path = dir.file("semplificato_nuovo.csv");
    std::string bytes(40005, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('0' + (i * 7) % 43);
    const std::size_t positions[] = {0, 7, 8, 16383, 16384, 16385, 32767, 32768, 39999, 40000, 40004};
    for (std::size_t at : positions) {
        dir.write(path, bytes);
        DiskStamps stamps;
        stamps.remember(path);
        EXPECT_FALSE(stamps.changedSinceRemembered(path)) << at;
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        dir.write(path, changed);
        EXPECT_TRUE(stamps.changedSinceRemembered(path)) << "byte " << at;
        dir.write(path, bytes); // put back as it was read: unchanged again
        EXPECT_FALSE(stamps.changedSinceRemembered(path)) << at;
    }
}

// A file read through the stamps is noted as the same file a stamp of it taken afterwards sees, whatever its
// size (none, fewer than eight bytes, a few words and some bytes, more than one read); a byte changed after
// is told.
TEST(DiskStamps, AFileReadThroughTheStampsIsNotedAsItWasRead) {
    Folder dir;
    const std::string path = dir.file("materiali.csv");
    for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 23u, 16384u, 16391u, 70001u}) {
        std::string bytes(size, ' ');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('A' + (i * 5) % 26);
        dir.write(path, bytes);
        DiskStamps stamps;
        std::string read;
        ASSERT_TRUE(stamps.readAndRemember(path, read)) << size;
        EXPECT_EQ(read, bytes);
        EXPECT_FALSE(stamps.changedSinceRemembered(path)) << size;
        if (size == 0) continue;
        bytes[size - 1] = '!';
        dir.write(path, bytes);
        EXPECT_TRUE(stamps.changedSinceRemembered(path)) << size;
    }
}

// Two changes that only a product of the eight-byte steps would carry to the same top bit (the high bit of
// the last byte of two steps, as 'h' and 'è' differ in Windows-1252) must not cancel each other out.
TEST(DiskStamps, TwoChangesInTheTopBitsOfTwoStepsAreTold) {
    Folder dir;
    const std::string path = dir.file("paretip.csv");
    const std::string before = "MURO 1;hMURO 2;hMURO 3;h";
    std::string after = before;
    for (std::size_t at : {7u, 15u})
        after[at] = static_cast<char>(static_cast<unsigned char>(after[at]) ^ 0x80);
    dir.write(path, before);
    DiskStamps stamps;
    stamps.remember(path);
    dir.write(path, after);
    EXPECT_TRUE(stamps.changedSinceRemembered(path));
}

TEST(DiskStamps, AFileNeverReadHasNotChanged) {
    Folder dir;
    DiskStamps stamps;
    dir.write(dir.file("x.gen"), "x");
    EXPECT_FALSE(stamps.changedSinceRemembered(dir.file("x.gen")));
}

TEST(DiskStamps, OverwritingAChangedFileIsAskedNamingIt) {
    Folder dir;
    const std::string gen = dir.file("villa.gen"), opz = dir.file("villa.opz");
    dir.write(gen, "a");
    dir.write(opz, "0\r\n0\r\n");
    DiskStamps stamps;
    stamps.remember(gen);
    stamps.remember(opz);
    RecordingMessages messages;
    EXPECT_EQ(confirmOverwrite(stamps, messages, {gen, opz}), DiskChoice::Overwrite);
    EXPECT_TRUE(messages.texts.empty()); // nothing changed: nothing asked

    dir.write(opz, "1\r\n0\r\nnota dell'altra copia\r\n");
    struct Case {
        const char* answer;
        DiskChoice choice;
    } cases[] = {{"Sovrascrivi", DiskChoice::Overwrite},
                 {"Ricarica", DiskChoice::Reload},
                 {"Annulla", DiskChoice::Cancel}};
    for (const auto& c : cases) {
        messages.texts.clear();
        messages.answers = {c.answer};
        EXPECT_EQ(confirmOverwrite(stamps, messages, {gen, opz}), c.choice) << c.answer;
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("\"" + opz + "\""), std::string::npos) << messages.texts[0];
    }
}

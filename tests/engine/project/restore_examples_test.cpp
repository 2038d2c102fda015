// "Ripristina esempi": stored projects put back from the shipped copies, which are never written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/climate/data_folders.h"
#include "engine/project/restore_examples.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::fileText;
using pdc::test::TempDir;
using pdc::test::TestApp;
using pdc::test::writeText;

namespace {

// Shipped archives with stored projects 1..8 ("spedito N"), the user's archives where the user changed
// projects 2 and 5 and gave project 5 a building sheet the shipped one lacks.
struct Archives {
    TempDir dir;
    TestApp app;
    std::string shipped = dir.folder() + "spediti/";
    std::string user = dir.folder() + "utente/";
    Archives() {
        std::filesystem::create_directories(shipped);
        std::filesystem::create_directories(user);
        for (int k = 1; k <= 8; ++k) {
            const std::string stem = "progetto_" + std::to_string(k);
            writeText(shipped + stem + ".gen", "spedito " + std::to_string(k));
            writeText(shipped + stem + ".opz", "0\r\n0\r\nnota " + std::to_string(k) + "\r\n");
            writeText(user + stem + ".gen", "spedito " + std::to_string(k));
            writeText(user + stem + ".opz", "0\r\n0\r\nnota " + std::to_string(k) + "\r\n");
        }
        writeText(user + "progetto_2.gen", "cambiato 2");
        writeText(user + "progetto_5.gen", "cambiato 5");
        writeText(user + "progetto_5.opz", "1\r\n0\r\nmia nota\r\n");
        writeText(user + "progetto_5.sup", "foglio");
        app->folders.archivesFolder = user;
        app->folders.shippedArchivesFolder = shipped;
    }
};

} // namespace

TEST(RestoreExamples, TheChosenProjectsComeBackAsShippedAndTheOthersStayAsTheyAre) {
    Archives a;
    RestoredExamples done = restoreStoredExamples(*a.app, {5});
    EXPECT_EQ(done.restored, std::vector<int>{5});
    EXPECT_EQ(done.message, "Esempi ripristinati come forniti con il programma: progetto_5");
    EXPECT_EQ(fileText(a.user + "progetto_5.gen"), "spedito 5");
    EXPECT_EQ(fileText(a.user + "progetto_5.opz"), "0\r\n0\r\nnota 5\r\n");
    EXPECT_FALSE(std::filesystem::exists(a.user + "progetto_5.sup")); // no sheet of the old project left
    EXPECT_EQ(fileText(a.user + "progetto_2.gen"), "cambiato 2");

    // All eight; the shipped copies are only read.
    done = restoreStoredExamples(*a.app, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(done.restored.size(), 8u);
    EXPECT_EQ(done.message, "Esempi ripristinati come forniti con il programma: progetto_1, progetto_2, "
                            "progetto_3, progetto_4, progetto_5, progetto_6, progetto_7, progetto_8");
    for (int k = 1; k <= 8; ++k) {
        const std::string gen = "progetto_" + std::to_string(k) + ".gen";
        EXPECT_EQ(fileText(a.user + gen), "spedito " + std::to_string(k)) << gen;
        EXPECT_EQ(fileText(a.shipped + gen), "spedito " + std::to_string(k)) << gen;
    }
}

TEST(RestoreExamples, NothingIsDoneWhereTheArchivesAreTheShippedOnes) {
    Archives a;
    a.app->folders.shippedArchivesFolder = a.user; // a build: one folder for both
    RestoredExamples done = restoreStoredExamples(*a.app, {2});
    EXPECT_TRUE(done.restored.empty());
    EXPECT_NE(done.message.find("sono gli originali del programma"), std::string::npos) << done.message;
    EXPECT_EQ(fileText(a.user + "progetto_2.gen"), "cambiato 2");
}

TEST(RestoreExamples, AMissingShippedCopyStopsThereAndIsNamed) {
    Archives a;
    std::filesystem::remove(a.shipped + "progetto_5.gen");
    writeText(a.user + "progetto_6.gen", "cambiato 6");
    RestoredExamples done = restoreStoredExamples(*a.app, {2, 5, 6});
    EXPECT_EQ(done.restored, std::vector<int>{2});
    EXPECT_EQ(done.message, "Esempi ripristinati come forniti con il programma: progetto_2\n IL FILE:" +
                                a.shipped + "progetto_5.gen NON ESISTE!");
    EXPECT_EQ(fileText(a.user + "progetto_2.gen"), "spedito 2");
    EXPECT_EQ(fileText(a.user + "progetto_5.gen"), "cambiato 5");
    EXPECT_EQ(fileText(a.user + "progetto_6.gen"), "cambiato 6"); // not reached
}

// A build works on its archives in place: its factory copies in "archivi_pdc/originali/" are what the
// stored projects come back from, as an installed program's come back from the shipped folder.
TEST(RestoreExamples, ABuildPutsThemBackFromItsFactoryCopies) {
    TempDir root;
    const std::string archives = root.folder() + "archivi_pdc/";
    std::filesystem::create_directories(archives + "originali");
    writeText(archives + "originali/progetto_1.gen", "spedito 1");
    writeText(archives + "progetto_1.gen", "prova a 55 gradi");
    TestApp app;
    app->folders = foldersIn(root.folder());
    EXPECT_EQ(app->folders.originalsFolder, archives + "originali/");
    EXPECT_EQ(app->folders.referenceFolder(), archives); // the climate is still read beside the build
    RestoredExamples done = restoreStoredExamples(*app, {1});
    EXPECT_EQ(done.restored, std::vector<int>{1});
    EXPECT_EQ(fileText(archives + "progetto_1.gen"), "spedito 1");
    EXPECT_EQ(fileText(archives + "originali/progetto_1.gen"), "spedito 1");
}

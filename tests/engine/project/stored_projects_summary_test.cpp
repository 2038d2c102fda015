/*
 * Checks the table that printStoredProjectsSummary adds to the report, with one column for each of
 * the stored projects 1 to 6. The tests write real project files into a temporary archives folder,
 * run the summary and compare the report lines. A project that is missing or cut short shows
 * "n.d." in its column. The last row depends on the options files and on the order of the
 * projects, because a project that does not state its choice takes the one before it. The summary
 * must leave the open project as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/state/report_writer.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::recordBytes;
using pdc::test::TempDir;
using pdc::test::TestApp;
using pdc::test::writeText;

namespace {

// One stored project as a test wants it on disk. The options text is written unchanged, so its
// number of lines matters: the second line gives TEMP for 1 and GRAD for 0.
struct Stored {
    int number;
    const char* selected;
    const char* reference;
    std::uint16_t referenceDegreeDays;
    std::uint16_t selectedDegreeDays;
    double degreeDays;
    const char* options; // nullptr = no options file
};

void writeStored(const TempDir& dir, const Stored& s) {
    TestApp maker;
    setProjectDefaults(*maker);
    maker->project.selectedLocationName = s.selected;
    maker->project.referenceLocationName = s.reference;
    maker->project.referenceDegreeDays = s.referenceDegreeDays;
    maker->project.selectedDegreeDays = s.selectedDegreeDays;
    maker->project.degreeDays = s.degreeDays;
    std::string path = dir.file("progetto_" + std::to_string(s.number) + ".gen");
    saveProject(*maker, path);
    // Removes whatever options file the save may have left, so that nullptr really means none.
    // With no file there, remove does nothing.
    std::filesystem::remove(companionPath(path, ".opz"));
    if (s.options) writeText(companionPath(path, ".opz"), s.options);
}

// Lines of the report from line `from` on.
std::vector<std::string> reportFrom(const AppState& app, std::size_t from) {
    std::vector<std::string> lines;
    // Report lines are numbered from 1, so the last one is at reportLineCount itself.
    for (std::size_t i = from; i <= app.report.reportLineCount; ++i)
        lines.push_back(app.report.reportLines[i]);
    return lines;
}

// Cuts or pads a text to the 15 characters of a column: "San Benedetto del Tronto" becomes "San
// Benedetto d", with no blank before the next column.
std::string col(const std::string& s) {
    std::string c = s.substr(0, 15);
    c.resize(15, ' ');
    return c;
}

} // namespace

TEST(StoredProjectsSummary, SixColumnsWithUnreadableProjectsShownAsNotAvailable) {
    TempDir dir;
    const Stored stored[] = {
        {1, "Udine", "Udine", 2323, 2323, 2401.6, "0\r\n1\r\n"}, // shift ticked
        {2, "San Benedetto del Tronto", "Ascoli Piceno", 1479, 1458, 987.4,
         "1\r\n"}, // no line 2: as project 1
        {4, "Agrigento", "Agrigento", 729, 729, 12345.2, "0\r\n0\r\nnota\r\n"},
        {6, "Belluno", "Belluno", 3043, 3043, 3100.4, nullptr}, // no options: as the project before (4)
    };
    for (const auto& s : stored)
        writeStored(dir, s);
    // Project 3 is missing; project 5 is cut short.
    writeText(dir.file("progetto_5.gen"), std::string(100, '\0'));
    // These options say 1, but the project cannot be read, so they must not count: project 6 has
    // no options and is expected to show GRAD from project 4, not TEMP from here.
    writeText(dir.file("progetto_5.opz"), "0\r\n1\r\n");

    TestApp app;
    setProjectDefaults(*app);
    app->folders.archivesFolder = dir.folder();
    app->project.projectFileName = "aperto.gen";
    app->ui.projectFileEdit = "aperto.gen";
    app->ui.notes = {"note aperte"};
    app->ui.temperatureShiftChecked = false;
    app->ui.buildingSheetChecked = true;
    reportLine(app->report, "prima");
    std::string before = recordBytes(app->project);

    printStoredProjectsSummary(*app);

    const std::string nd = col("n.d.");
    // Degree days are rounded to whole numbers and set right in four places: 2401.6 gives "2402",
    // 987.4 gives " 987". A longer number such as 12345 is kept whole.
    std::vector<std::string> expected{
        "      Dati files",
        "          " + col("progetto_1") + col("progetto_2") + col("progetto_3") + col("progetto_4") +
            col("progetto_5") + col("progetto_6"),
        "selez     " + col("Udine") + "San Benedetto d" + nd + col("Agrigento") + nd + col("Belluno"),
        "rifer     " + col("Udine") + col("Ascoli Piceno") + nd + col("Agrigento") + nd + col("Belluno"),
        "GG rif    " + col("2323") + col("1479") + nd + col(" 729") + nd + col("3043"),
        "GG selez  " + col("2323") + col("1458") + nd + col(" 729") + nd + col("3043"),
        "GG        " + col("2402") + col(" 987") + nd + col("12345") + nd + col("3100"),
        "calc GG   " + col(" TEMP") + col(" TEMP") + nd + col(" GRAD") + nd + col(" GRAD"),
    };
    EXPECT_EQ(reportFrom(*app, 2), expected);
    EXPECT_EQ(app->report.reportLines[1], "prima");
    // A row is 10 characters of label and 6 columns of 15, which makes exactly 100.
    for (std::size_t i = 2; i <= app->report.reportLineCount; ++i)
        EXPECT_LE(app->report.reportLines[i].size(), 100u);

    // The open project is untouched.
    EXPECT_EQ(recordBytes(app->project), before);
    EXPECT_EQ(app->ui.projectFileEdit, "aperto.gen");
    EXPECT_EQ(app->ui.notes, std::vector<std::string>{"note aperte"});
    EXPECT_FALSE(app->ui.temperatureShiftChecked);
    EXPECT_TRUE(app->ui.buildingSheetChecked);
}

// Project 1 has no project before it to take the choice from, so the check box of the open project
// decides, whether ticked or not.
TEST(StoredProjectsSummary, FirstProjectWithoutOptionsTakesTheCheckBox) {
    struct Case {
        bool checkBox;
        const char* expected;
    } cases[] = {{true, " TEMP"}, {false, " GRAD"}};
    for (const auto& c : cases) {
        TempDir dir;
        writeStored(dir, {1, "Udine", "Udine", 2323, 2323, 2323, nullptr});
        TestApp app;
        app->folders.archivesFolder = dir.folder();
        app->ui.temperatureShiftChecked = c.checkBox;
        printStoredProjectsSummary(*app);
        ASSERT_EQ(app->report.reportLineCount, 8);
        // The first 25 characters are the label of 10 and the column of project 1; the rest
        // belongs to projects 2 to 6.
        EXPECT_EQ(app->report.reportLines[8].substr(0, 25), "calc GG   " + col(c.expected));
        // Projects 2 to 6 are missing.
        EXPECT_EQ(app->report.reportLines[8].substr(25),
                  col("n.d.") + col("n.d.") + col("n.d.") + col("n.d.") + col("n.d."));
    }
}

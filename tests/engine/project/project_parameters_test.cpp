/*
 * Checks the settings kept beside a project record: the table of defaults and ranges, their text
 * form as key=value lines, and the .par file that goes with a project. The first tests use
 * ProjectParameters and the text functions alone, the later ones a whole application state with
 * real files in a temporary folder. What readParameterFile cannot use comes back as a list of
 * problem texts, which loadProject passes on as one message. A load replaces the settings held,
 * unless the project record itself cannot be read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/state/project_parameters.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::fileText;
using pdc::test::recordBytes;
using pdc::test::TempDir;
using pdc::test::TestApp;
using pdc::test::writeText;

namespace {

// Writes a project record (and nothing else) at path.
void writeBareProject(const std::string& path) {
    TestApp app;
    setProjectDefaults(*app);
    // Writing the record directly, without saveProject, leaves no .par file beside it, so a test
    // can load without one or put its own there.
    writeText(path, recordBytes(app->project));
}

} // namespace

TEST(ProjectParameters, DefaultsOfTheKnownKeys) {
    ProjectParameters p;
    EXPECT_EQ(p.value(parameterKey::contractPower), 3.0);
    EXPECT_EQ(p.value(parameterKey::baseLoad), 1.5);
    EXPECT_EQ(p.value(parameterKey::conversionCoefficient), 2.5);
    // An unknown key throws on reading as well as on setting, so a mistyped key cannot pass as a
    // value of 0.
    EXPECT_THROW(p.value("non_esiste"), RangeError);
    EXPECT_THROW(p.set("non_esiste", 1), RangeError);
    // Every key of the table is distinct and its default lies in its own range.
    for (const auto& def : projectParameterTable()) {
        // Addresses are compared, not contents: if two rows had the same key, the lookup would
        // give one of them and the check would fail at the other. def must stay a reference, since
        // a copy would have another address.
        EXPECT_EQ(findProjectParameter(def.key), &def) << def.key;
        EXPECT_GE(def.defaultValue, def.minimum) << def.key;
        EXPECT_LE(def.defaultValue, def.maximum) << def.key;
    }
}

TEST(ProjectParameters, FileLinesReadBackTheSameValues) {
    ProjectParameters p;
    p.set(parameterKey::contractPower, 4.5);
    p.set(parameterKey::baseLoad, 0.1 + 0.2); // not a short decimal: must still come back exactly
    p.set(parameterKey::conversionCoefficient, 1.9);
    auto lines = parameterFileLines(p);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "potenza_contrattuale=4.5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "coefficiente_conversione=1.9"), lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "# potenza impegnata del contratto di fornitura elettrica [kW] (contratto domestico tipo, "
                  "ARERA (2025))"),
        lines.end());
    TempDir dir;
    std::string text;
    // The lines come without line ends, so these are added here to make the text of a file.
    for (const auto& l : lines)
        text += l + "\r\n";
    writeText(dir.file("p.par"), text);
    ParameterFileRead read = readParameterFile(dir.file("p.par"));
    // The text also holds "#" description lines, so an empty list shows that the reader skips them
    // without complaint.
    EXPECT_TRUE(read.problems.empty());
    // The comparison is exact: 0.1 + 0.2 is 0.30000000000000004 as a double, and a base load
    // written shortened to 0.3 would fail here.
    EXPECT_EQ(read.parameters, p);
}

TEST(ProjectParameters, BadLinesAreNamedAndKeepTheDefault) {
    TempDir dir;
    std::string path = dir.file("casa.par");
    writeText(path, "# commento\r\n"
                    "\r\n"
                    "potenza_contrattuale = 6\r\n"     // 3: blanks around key and value
                    "CARICO_BASE=1,2\r\n"              // 4: any case, decimal comma
                    "coefficiente_conversione=uno\r\n" // 5: not a number
                    "potenza_fotovoltaico=3\r\n"       // 6: unknown key
                    "solo testo\r\n"                   // 7: no "="
                    "carico_base=-2\r\n");             // 8: out of range
    ParameterFileRead read = readParameterFile(path);
    EXPECT_EQ(read.parameters.value(parameterKey::contractPower), 6.0);
    EXPECT_EQ(read.parameters.value(parameterKey::baseLoad), 1.2);
    EXPECT_EQ(read.parameters.value(parameterKey::conversionCoefficient), 2.5);
    ASSERT_EQ(read.problems.size(), 4u);
    // Line numbers start at 1 and count the "#" line and the blank one, which makes the first bad
    // line number 5. W turns the "è" into the engine's encoding; the other three messages are
    // plain ASCII.
    EXPECT_EQ(read.problems[0],
              "file " + path +
                  W(", riga 5: \"uno\" non è un numero per coefficiente_conversione, resta 2.5"));
    EXPECT_EQ(read.problems[1],
              "file " + path + ", riga 6: chiave sconosciuta \"potenza_fotovoltaico\" (ignorata)");
    EXPECT_EQ(read.problems[2], "file " + path + ", riga 7: manca \"=\" fra chiave e valore: \"solo testo\"");
    EXPECT_EQ(read.problems[3],
              "file " + path + ", riga 8: -2 fuori dai limiti 0...1000 per carico_base, resta 1.5");
}

TEST(ProjectParameters, SavingAProjectWritesItsParameterFile) {
    TestApp app;
    setProjectDefaults(*app);
    app->parameters.set(parameterKey::contractPower, 4.5);
    TempDir dir;
    // The upper-case extension is replaced too: the settings go to villa.par.
    saveProject(*app, dir.file("villa.GEN"));
    std::string text = fileText(dir.file("villa.par"));
    // With the line ends in the search only a whole line matches, so 4.55 would not pass for 4.5.
    EXPECT_NE(text.find("\r\npotenza_contrattuale=4.5\r\n"), std::string::npos) << text;
    // The base load was not set above: values still at their default are written as well.
    EXPECT_NE(text.find("\r\ncarico_base=1.5\r\n"), std::string::npos) << text;

    TestApp other;
    setProjectDefaults(*other);
    loadProject(*other, dir.file("villa.GEN"));
    EXPECT_EQ(other->parameters, app->parameters);
    EXPECT_TRUE(other.messages.texts.empty());
}

TEST(ProjectParameters, LoadingAProjectWithoutParameterFileGivesTheDefaults) {
    TempDir dir;
    writeBareProject(dir.file("vecchio.gen"));
    TestApp app;
    setProjectDefaults(*app);
    // Settings left by the project open before must not stay.
    app->parameters.set(parameterKey::contractPower, 10);
    loadProject(*app, dir.file("vecchio.gen"));
    EXPECT_EQ(app->parameters, ProjectParameters{});
    // A missing .par file is no error, and the user is told nothing.
    EXPECT_TRUE(app.messages.texts.empty());
}

TEST(ProjectParameters, LoadingTellsTheBadLinesInOneMessage) {
    TempDir dir;
    writeBareProject(dir.file("casa.gen"));
    writeText(dir.file("casa.par"), "potenza_contrattuale=4.5\r\ncarico_base=x\r\nchiave=1\r\n");
    TestApp app;
    setProjectDefaults(*app);
    loadProject(*app, dir.file("casa.gen"));
    EXPECT_EQ(app->parameters.value(parameterKey::contractPower), 4.5);
    EXPECT_EQ(app->parameters.value(parameterKey::baseLoad), 1.5);
    ASSERT_EQ(app.messages.texts.size(), 1u);
    const std::string& text = app.messages.texts[0];
    EXPECT_NE(text.find("file " + dir.file("casa.par") + ", riga 2:"), std::string::npos) << text;
    // The leading line feed shows that the second problem starts a new line within the same
    // message.
    EXPECT_NE(text.find("\nfile " + dir.file("casa.par") + ", riga 3:"), std::string::npos) << text;
}

TEST(ProjectParameters, AProjectThatCannotBeReadLeavesTheSettings) {
    TempDir dir;
    writeText(dir.file("corto.gen"), "troppo corto");
    // This file is valid on purpose: if the settings were taken before the record proved readable,
    // the power would end as 9 instead of the 4.5 set below.
    writeText(dir.file("corto.par"), "potenza_contrattuale=9\r\n");
    TestApp app;
    setProjectDefaults(*app);
    app->parameters.set(parameterKey::contractPower, 4.5);
    EXPECT_THROW(loadProject(*app, dir.file("corto.gen")), IoError);
    EXPECT_EQ(app->parameters.value(parameterKey::contractPower), 4.5);
}

// Where the program finds its data: beside a build's executable, or installed with the shipped data
// read-only and the user's own copies in his home; the first-start copies and the restore of the originals.
#include "engine/climate/data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "climate_test_support.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"

#include "expect_error.h"

using pdc::test::thrownText;

namespace pdc {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Every package test works on a scratch copy of this folder, never on the folder itself, because
// the tests delete files, change permissions and add new ones.
const fs::path kFixtureArchives = fs::path(PDC_FIXTURES_DIR) / "archivi_pdc";

// A missing file reads as a marker text, so that an expected absence can be compared with
// EXPECT_EQ like any content. An empty file gives an empty string and stays distinct from a
// missing one.
std::string bytesOf(const std::string& path) {
    return fileExists(path) ? readFileBytes(path) : "<assente>";
}

// An unpacked package under a scratch root: usr/bin/ for the executable, usr/share/brenvik/ holding a copy
// of the fixture archive, an example project and the documentation; and a home for the user.
struct Installed {
    // The three paths below are built by plain concatenation on root.folder(), which therefore has
    // to end with a slash.
    ScratchFolder root;
    std::string exe, shipped, home;
    // Only the home is filled in, so the XDG settings stay at their defaults. A test that needs
    // them set works on its own copy.
    UserEnvironment env;

    Installed() {
        exe = root.folder() + "usr/bin/";
        shipped = root.folder() + "usr/share/brenvik/";
        home = root.folder() + "casa/mario/";
        fs::create_directories(exe);
        fs::create_directories(home);
        // Has to exist before the copy below: fs::copy creates the last folder, archivi_pdc, but
        // not the parents above it.
        fs::create_directories(shipped);
        fs::copy(kFixtureArchives, shipped + "archivi_pdc", fs::copy_options::recursive);
        fs::remove(shipped + "archivi_pdc/README.md"); // the fixture's own description does not ship
        // Built with the count constructor because a literal would end at its first zero byte. The
        // content is never parsed here, only compared byte by byte.
        root.write("usr/share/brenvik/progetti_pdc/villa.gen", std::string(928, '\0'));
        root.write("usr/share/brenvik/pdc_documentazione/documentazione_brenvik.htm", "<html></html>");
        env.home = home;
    }
    // Resolved again at each call, so the result reflects the environment and the disk as they are
    // at that moment.
    Folders folders() const { return resolveFolders(exe, env); }
    // Holds only for folders resolved without XDG_DATA_HOME, as folders() does. An empty name
    // gives the archives folder itself, with its final slash.
    std::string user(const std::string& name) const {
        return home + ".local/share/brenvik/archivi_pdc/" + name;
    }
    // Only composes the path: tests also use it for shipped files that are yet to be added and for
    // one that must not exist.
    std::string original(const std::string& name) const { return shipped + "archivi_pdc/" + name; }
};

// In this layout the archives in use and the shipped ones are the same folder. That is why
// hasShippedOriginals() is false and why preparing the user archives has nothing to copy.
TEST(ResolveFolders, BesideTheExecutableInABuildAndWhenNothingIsInstalled) {
    // A build: archivi_pdc/ beside the executable, whatever the home says; and a lone executable with the
    // data nowhere, whose loading must then name the missing files beside it.
    for (bool withData : {true, false}) {
        ScratchFolder exe;
        // Writing the file is what brings archivi_pdc/ into being. It can be empty because this
        // test resolves folders and loads nothing.
        if (withData) exe.write("archivi_pdc/province.csv", "");
        UserEnvironment env;
        // Both locations are set but not created, so that the two checks at the end of the loop
        // would notice a folder made in either of them.
        env.home = exe.folder() + "casa/";
        env.xdgDataHome = exe.folder() + "dati/";
        Folders f = resolveFolders(exe.folder(), env);
        EXPECT_EQ(f.archivesFolder, exe.folder() + "archivi_pdc/");
        EXPECT_EQ(f.shippedArchivesFolder, exe.folder() + "archivi_pdc/");
        EXPECT_EQ(f.referenceFolder(), exe.folder() + "archivi_pdc/");
        EXPECT_EQ(f.projectsFolder, exe.folder() + "progetti_pdc/");
        EXPECT_EQ(f.documentationFolder, exe.folder() + "pdc_documentazione/");
        EXPECT_EQ(f.userDataFolder, exe.folder());
        EXPECT_FALSE(hasShippedOriginals(f));
        // The preparation runs at start-up whatever the layout, so here it has to pass without an
        // error and without creating anything under the home or the XDG folder.
        EXPECT_NO_THROW(prepareUserArchives(f));
        EXPECT_FALSE(fs::exists(env.home));
        EXPECT_FALSE(fs::exists(env.xdgDataHome));
    }
}

// XDG_DATA_HOME moves only the user data, and only when it is absolute: "<root>/xdg/dati" becomes
// "<root>/xdg/dati/brenvik/", while "dati" falls back to .local/share under the home. The climate
// and the documentation are read from the package in all three cases.
TEST(ResolveFolders, InstalledTheShippedDataAreReadBesideTheProgramAndTheUserDataInHisHome) {
    Installed pkg;
    struct Case {
        const char* what;
        std::string xdgDataHome, userData;
    } cases[] = {
        {"no XDG_DATA_HOME", "", pkg.home + ".local/share/brenvik/"},
        {"XDG_DATA_HOME set", pkg.root.folder() + "xdg/dati", pkg.root.folder() + "xdg/dati/brenvik/"},
        {"relative XDG_DATA_HOME is ignored", "dati", pkg.home + ".local/share/brenvik/"},
    };
    for (const auto& c : cases) {
        // A copy for each case, so that one case's XDG_DATA_HOME does not reach the next or the
        // check after the loop.
        UserEnvironment env = pkg.env;
        env.xdgDataHome = c.xdgDataHome;
        Folders f = resolveFolders(pkg.exe, env);
        EXPECT_EQ(f.shippedArchivesFolder, pkg.shipped + "archivi_pdc/") << c.what;
        EXPECT_EQ(f.referenceFolder(), pkg.shipped + "archivi_pdc/") << c.what;
        EXPECT_EQ(f.shippedProjectsFolder, pkg.shipped + "progetti_pdc/") << c.what;
        EXPECT_EQ(f.documentationFolder, pkg.shipped + "pdc_documentazione/") << c.what;
        EXPECT_EQ(f.userDataFolder, c.userData) << c.what;
        EXPECT_EQ(f.archivesFolder, c.userData + "archivi_pdc/") << c.what;
        // The same in the three cases: the projects follow the documents folder, which
        // XDG_DATA_HOME does not move. The scratch home has no documents folder yet, hence the
        // Italian default name.
        EXPECT_EQ(f.projectsFolder, pkg.home + "Documenti/brenvik/") << c.what;
        EXPECT_TRUE(hasShippedOriginals(f)) << c.what;
    }
    // Found the same through a relative executable folder with ".." in it.
    const fs::path here = fs::current_path();
    // The working folder belongs to the whole process, so it is put back right after the check.
    // EXPECT_EQ does not leave the test when it fails, so the line that restores it still runs.
    // The package has no usr/lib, so the ".." must be resolved in the path's text and not by
    // walking the disk.
    fs::current_path(pkg.root.folder());
    EXPECT_EQ(resolveFolders("usr/lib/../bin", pkg.env).shippedArchivesFolder, pkg.shipped + "archivi_pdc/");
    fs::current_path(here);
}

// A configured folder is taken even when it does not exist, and even when Documenti does, as
// "Carte/lavoro" shows. A setting equal to the home counts as no setting, and the choice then
// falls to the folders present: Documenti first, Documents only when it is alone, Documenti again
// when there is neither.
TEST(DocumentsFolder, FollowsTheUserDirsFileThenTheEnvironmentThenTheHome) {
    struct Case {
        const char* what;
        std::string userDirs;              // content of ~/.config/user-dirs.dirs ("" = no file)
        std::string environment;           // XDG_DOCUMENTS_DIR
        std::vector<std::string> existing; // folders of the home that exist
        std::string expected;              // relative to the home, or absolute when it starts with "/"
    } cases[] = {
        {"Italian desktop",
         "# scritto da xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n",
         "",
         {},
         "Documenti/"},
        {"another name", "XDG_DOCUMENTS_DIR=\"${HOME}/Carte/lavoro\"\n", "", {"Documenti"}, "Carte/lavoro/"},
        {"an absolute folder", "  XDG_DOCUMENTS_DIR=\"/srv/studio\"\n", "", {}, "/srv/studio/"},
        {"the last assignment counts",
         "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
         "",
         {},
         "B/"},
        {"the file wins over the environment",
         "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n",
         "/altrove",
         {},
         "Documenti/"},
        {"the environment without a file", "", "$HOME/Documentazione", {}, "Documentazione/"},
        {"disabled (the home itself)", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "", {"Documents"}, "Documents/"},
        {"no setting, English folder only", "", "", {"Documents"}, "Documents/"},
        {"no setting, both folders", "", "", {"Documents", "Documenti"}, "Documenti/"},
        {"no setting, no folder", "", "", {}, "Documenti/"},
    };
    for (const auto& c : cases) {
        ScratchFolder home;
        // No file is written for an empty text, so these cases exercise a missing user-dirs.dirs
        // and not an empty one.
        if (!c.userDirs.empty()) home.write(".config/user-dirs.dirs", c.userDirs);
        for (const auto& d : c.existing)
            fs::create_directories(home.folder() + d);
        UserEnvironment env;
        env.home = home.folder();
        env.xdgDocumentsDir = c.environment;
        // "/srv/studio/" is compared as it stands, while "Documenti/" gets the scratch home in
        // front. The call to front() needs every expected text to be non-empty.
        std::string expected = c.expected.front() == '/' ? c.expected : home.folder() + c.expected;
        EXPECT_EQ(documentsFolder(env), expected) << c.what;
    }
    // XDG_CONFIG_HOME moves the file; no HOME gives no folder.
    ScratchFolder home;
    home.write("conf/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Progetti\"\n");
    UserEnvironment env;
    env.home = home.folder();
    env.xdgConfigHome = home.folder() + "conf";
    // Moving the configuration folder does not change what $HOME means inside the file: the result
    // is under the home, not under conf/.
    EXPECT_EQ(documentsFolder(env), home.folder() + "Progetti/");
    // The empty result matters because a bare "Documenti/" would be a path relative to whatever
    // the working folder happens to be.
    EXPECT_EQ(documentsFolder(UserEnvironment{}), "");
}

// Everything the user can change is copied into his home, a stored project with its companion
// files .opz and .sup. The shared reference files stay in the package alone, where
// referenceFolder() points.
TEST(PrepareUserArchives, FirstStartCopiesTheCataloguesAndStoredProjectsButNotTheClimate) {
    Installed pkg;
    // A shipped original the user may not write must still give him a copy he can save over.
    fs::permissions(pkg.original("materiali.csv"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Folders f = pkg.folders();
    prepareUserArchives(f);

    for (const char* name : {"materiali.csv", "paretip.csv", "semplificato_nuovo.csv", "onoffinverter.csv",
                             "progetto_1.gen", "progetto_1.opz", "progetto_1.sup"})
        EXPECT_EQ(bytesOf(pkg.user(name)), bytesOf(pkg.original(name))) << name;
    // A copy of these in the home would not follow the shipped file when an update replaces it,
    // since later starts leave existing user files alone.
    for (const std::string& name : sharedReferenceFiles())
        EXPECT_FALSE(fs::exists(pkg.user(name))) << name;
    // A plain file copy carries the source's permission bits along, so the read-only original
    // would give a read-only copy. The bits are examined instead of trying to write, since a
    // process running as root could write either way.
    auto perms = fs::status(pkg.user("materiali.csv")).permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(f.archivesFolder))
        EXPECT_EQ(e.path().filename().generic_string().find('~'), std::string::npos) << e.path();
}

// Catalogues are completed file by file, stored projects as a group: as long as the user has part
// of a project, its missing companions are not brought in.
TEST(PrepareUserArchives, LaterStartsKeepTheUserWorkAndBringWhatIsMissing) {
    Installed pkg;
    Folders f = pkg.folders();
    prepareUserArchives(f);
    // The user edits a catalogue, drops the building sheet of project 1, deletes the walls; an update ships
    // a new catalogue file and a new stored project.
    writeFileAtomic(pkg.user("materiali.csv"), "MATTONE MIO;0.5;1000;840\r\n");
    // Only the companion goes; progetto_1.gen and .opz remain, which is what still marks project 1
    // as the user's own.
    fs::remove(pkg.user("progetto_1.sup"));
    fs::remove(pkg.user("paretip.csv"));
    // copy_file throws when the target exists, so the fixture archive must not gain files with
    // these new names.
    fs::copy_file(pkg.original("semplificato_nuovo.csv"), pkg.original("nuovo_catalogo.csv"));
    fs::copy_file(pkg.original("progetto_1.gen"), pkg.original("progetto_2.gen"));
    // Project 2 is shipped without a .sup, so a project with fewer companions is covered as well.
    fs::copy_file(pkg.original("progetto_1.opz"), pkg.original("progetto_2.opz"));
    prepareUserArchives(f);

    EXPECT_EQ(bytesOf(pkg.user("materiali.csv")), "MATTONE MIO;0.5;1000;840\r\n");
    EXPECT_EQ(bytesOf(pkg.user("progetto_1.sup")),
              "<assente>"); // the user's project is not mixed with the shipped one
    EXPECT_EQ(bytesOf(pkg.user("paretip.csv")), bytesOf(pkg.original("paretip.csv")));
    EXPECT_EQ(bytesOf(pkg.user("nuovo_catalogo.csv")), bytesOf(pkg.original("nuovo_catalogo.csv")));
    // The shipped project 2 was made from project 1's files, so project 1's originals are the
    // bytes to expect.
    EXPECT_EQ(bytesOf(pkg.user("progetto_2.gen")), bytesOf(pkg.original("progetto_1.gen")));
    EXPECT_EQ(bytesOf(pkg.user("progetto_2.opz")), bytesOf(pkg.original("progetto_1.opz")));
}

// Resolving the folders succeeds in both cases, even without a home. The error appears only when
// the preparation has to create something.
TEST(PrepareUserArchives, AFolderThatCannotBeCreatedIsToldInItalianWithItsCause) {
    Installed pkg;
    // A plain file with the name of the first missing folder blocks the whole path below it. The
    // expected message names the full folder that was wanted, not the element in the way.
    pkg.root.write("casa/mario/.local", "un file dove servirebbe una cartella");
    UserEnvironment noHome;
    struct Case {
        const char* what;
        UserEnvironment env;
        std::string message;
    } cases[] = {
        {"a file in the way", pkg.env,
         W("Impossibile creare la cartella dei dati dell'utente ") + pkg.home +
             W(".local/share/brenvik/archivi_pdc/: un elemento del percorso non è una cartella")},
        {"no home at all", noHome,
         W("La cartella dei dati dell'utente non è definita: né HOME né XDG_DATA_HOME sono impostate.")},
    };
    for (const auto& c : cases) {
        Folders f = resolveFolders(pkg.exe, c.env);
        EXPECT_EQ(thrownText<IoError>([&] { prepareUserArchives(f); }), c.message) << c.what;
    }
}

// Unlike the catalogues, which come back when they are deleted, the examples are copied only in
// the call that creates the folder.
TEST(PrepareProjectsFolder, MadeOnceWithTheShippedExamples) {
    Installed pkg;
    Folders f = pkg.folders();
    prepareProjectsFolder(f);
    const std::string villa = pkg.home + "Documenti/brenvik/villa.gen";
    EXPECT_EQ(bytesOf(villa), std::string(928, '\0'));
    // The folder is the user's from then on: an example he deleted stays deleted.
    fs::remove(villa);
    // The folder now exists but is empty, so this shows that its existence decides, not its
    // content.
    prepareProjectsFolder(f);
    EXPECT_FALSE(fs::exists(villa));

    // A second package is needed because in the first one Documenti has already been created as a
    // folder.
    Installed other;
    other.root.write("casa/mario/Documenti", "un file");
    EXPECT_EQ(thrownText<IoError>([&] { prepareProjectsFolder(other.folders()); }),
              W("Impossibile creare la cartella dei progetti ") + other.home +
                  W("Documenti/brenvik/: un elemento del percorso non è una cartella"));
}

// The restore overwrites or recreates the shipped catalogues and touches nothing else: a file the
// package does not ship and the stored projects keep the user's content.
TEST(RestoreOriginals, CataloguesComeBackAndTheStoredProjectsStay) {
    Installed pkg;
    Folders f = pkg.folders();
    prepareUserArchives(f);
    writeFileAtomic(pkg.user("materiali.csv"), "MATTONE MIO;0.5;1000;840\r\n");
    // An emptied file still exists, so a restore that only filled in missing files, as the
    // start-up copy does, would leave it empty.
    writeFileAtomic(pkg.user("semplificato_nuovo.csv"), "");
    fs::remove(pkg.user("onoffinverter.csv"));
    // Its name differs from a shipped catalogue by one character, so matching on the beginning of
    // a name would wrongly include it.
    writeFileAtomic(pkg.user("onoffinverter2.csv"), "copia dell'utente\r\n");
    writeFileAtomic(pkg.user("progetto_1.opz"), "0\r\n0\r\nnote mie\r\n");

    std::vector<std::string> restored = restoreShippedCatalogues(f);
    // The list is in alphabetical order and includes paretip.csv, which the user had not changed:
    // it tells what was put back, not what differed.
    EXPECT_EQ(restored, (std::vector<std::string>{"materiali.csv", "onoffinverter.csv", "paretip.csv",
                                                  "semplificato_nuovo.csv"}));
    for (const auto& name : restored)
        EXPECT_EQ(bytesOf(pkg.user(name)), bytesOf(pkg.original(name))) << name;
    EXPECT_EQ(bytesOf(pkg.user("onoffinverter2.csv")), "copia dell'utente\r\n");
    EXPECT_EQ(bytesOf(pkg.user("progetto_1.opz")), "0\r\n0\r\nnote mie\r\n");
}

TEST(RestoreOriginals, AStoredProjectComesBackWholeWithoutTheUserCompanions) {
    Installed pkg;
    // Added to the package before the preparation, so that the user first receives his own copy of
    // project 2 to change.
    fs::copy_file(pkg.original("progetto_1.gen"), pkg.original("progetto_2.gen"));
    fs::copy_file(pkg.original("progetto_1.opz"), pkg.original("progetto_2.opz"));
    Folders f = pkg.folders();
    prepareUserArchives(f);
    // The user's project 2 has a building sheet the shipped one lacks, and a backup of his own.
    writeFileAtomic(pkg.user("progetto_2.gen"), std::string(928, 'x'));
    writeFileAtomic(pkg.user("progetto_2.sup"), "righe dell'utente\r\n");
    writeFileAtomic(pkg.user("progetto_2.gen.bak"), "copia\r\n");
    // Project 1 is changed too, to show that restoring project 2 leaves its neighbour alone.
    writeFileAtomic(pkg.user("progetto_1.gen"), std::string(928, 'y'));

    restoreShippedStoredProject(f, 2);
    EXPECT_EQ(bytesOf(pkg.user("progetto_2.gen")), bytesOf(pkg.original("progetto_2.gen")));
    EXPECT_EQ(bytesOf(pkg.user("progetto_2.opz")), bytesOf(pkg.original("progetto_2.opz")));
    // Left in place, the user's .sup would be joined to a project it was not made for. The .bak
    // next to it survives, so the removal goes by companion file and not by everything that begins
    // with the project's name.
    EXPECT_EQ(bytesOf(pkg.user("progetto_2.sup")), "<assente>");
    EXPECT_EQ(bytesOf(pkg.user("progetto_2.gen.bak")), "copia\r\n");
    EXPECT_EQ(bytesOf(pkg.user("progetto_1.gen")), std::string(928, 'y'));

    // A project the package does not ship is told, and nothing of the user's is touched.
    EXPECT_EQ(thrownText<IoError>([&] { restoreShippedStoredProject(f, 7); }),
              W(" IL FILE:") + pkg.original("progetto_7.gen") + W(" NON ESISTE!"));
    // 7 is an acceptable number whose file is missing and gives an IoError naming that file; 9 is
    // outside the accepted range and is refused as a number.
    EXPECT_THROW(restoreShippedStoredProject(f, 9), RangeError);
}

// Here a restore would have the same folder as source and destination, so both kinds of restore
// have to refuse before they touch a file.
TEST(RestoreOriginals, RefusedWhereTheArchivesAreTheOriginalsThemselves) {
    ScratchFolder exe;
    exe.write("archivi_pdc/materiali.csv", "MATTONE MIO;0.5;1000;840\r\n");
    Folders f = foldersIn(exe.folder());
    const std::string expected =
        W("Gli archivi in uso (") + exe.folder() +
        W("archivi_pdc/) sono gli originali del programma: non c'è una copia di fabbrica da "
          "cui ripristinarli.");
    // The folder has no progetto_1.gen either. Getting this text and not the missing-file one
    // shows that the refusal comes before the search for the project.
    for (int step = 0; step < 2; ++step) {
        EXPECT_EQ(thrownText<IoError>([&] {
                      if (step == 0)
                          restoreShippedCatalogues(f);
                      else
                          restoreShippedStoredProject(f, 1);
                  }),
                  expected);
    }
    EXPECT_EQ(bytesOf(exe.folder() + "archivi_pdc/materiali.csv"), "MATTONE MIO;0.5;1000;840\r\n");
}

TEST(LoadReferenceData, InstalledReadsTheClimateShippedAndTheCataloguesFromTheUserCopies) {
    Installed pkg;
    Folders f = pkg.folders();
    prepareUserArchives(f);
    writeFileAtomic(pkg.user("materiali.csv"), "MATTONE MIO;0.5;1000;840\r\n");
    // Removed from the package after the user copies were made. The loading reports it and goes
    // on, so the catalogue and temperature checks below still hold.
    fs::remove(pkg.original("province.csv"));

    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    loadReferenceData(*app, f);
    EXPECT_EQ(app->folders.archivesFolder, pkg.user(""));
    // One record, the single line written into the user's copy, proves that the shipped catalogue
    // was not the one read.
    EXPECT_EQ(app->building.materialCount, 1);
    EXPECT_EQ(app->building.materialsCatalogue[1].name, "MATTONE MIO");
    // Three provinces of 8760 hours each, 26280 values, read from the package since the home has
    // no copy.
    EXPECT_EQ(app->climate.allHourlyTempsCount, 3 * 8760);
    // A missing shared file is named where it is looked for: in the shipped archives.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], W(" IL FILE:") + pkg.original("province.csv") + W(" NON ESISTE!"));

    // The originals of the catalogues put back and read again.
    restoreShippedCatalogues(f);
    // The restore changes only the files. Until this call the application still holds the user's
    // single material in memory.
    reloadUserCatalogues(*app);
    EXPECT_GT(app->building.materialCount, 1);
    EXPECT_NE(app->building.materialsCatalogue[1].name, "MATTONE MIO");
}

} // namespace
} // namespace pdc

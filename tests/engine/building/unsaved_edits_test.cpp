// The envelope editors keep the user's work: a save without edits changes no value, a number may be typed
// with a decimal comma, a cell that is not a number is refused, leaving with edits asks, and a catalogue
// saved meanwhile by another copy of the program is not written over without asking.
#include <gtest/gtest.h>

#include <functional>

#include "building_test_util.h"
#include "engine/building/building_sheet.h"
#include "engine/building/form_edificio.h"
#include "engine/building/form_materiali.h"
#include "engine/building/form_pareti.h"
#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/shell/text_file.h"

using namespace pdc;
using pdc::test::BuildingFixture;

namespace {

using Texts = std::vector<std::string>;

std::string shipped(const std::string& name) {
    return readFileBytes(std::string(PDC_DATA_DIR) + "/archivi_pdc/" + name);
}

// An archives folder holding the shipped catalogues and example project 5 with its building sheet, read
// as start-up reads them.
struct ShippedArchives : BuildingFixture {
    ShippedArchives() {
        for (const char* name : {"materiali.csv", "paretip.csv", "progetto_5.sup"})
            write(name, shipped(name));
        readMaterialsCatalogue(*app);
        readWallArchive(*app, path("paretip.csv"));
        app->ui.projectFileEdit = path("progetto_5.gen");
        app->project.designOutdoorTemp = -5;
        app->project.floorArea = 100;
        app->project.heatedVolume = 300;
        messages.texts.clear();
    }
};

} // namespace

TEST(UnsavedEdits, SavingTheShippedFilesWithoutEditsWritesTheSameBytes) {
    ShippedArchives fx;
    MaterialiModel materials(*fx.app);
    materials.inizia();
    EXPECT_FALSE(materials.hasUnsavedChanges());
    EXPECT_TRUE(materials.salvaEdEsciClick());
    EXPECT_EQ(fx.read("materiali.csv"), shipped("materiali.csv")); // 2223.8 stays 2223.8

    KappaModel walls(*fx.app);
    walls.inizia();
    for (int i = 1; i <= fx.app->building.wallCount; ++i)
        walls.elementClick(i);
    EXPECT_FALSE(walls.hasUnsavedChanges());
    EXPECT_TRUE(walls.esciESalvaClick());
    EXPECT_EQ(fx.read("paretip.csv"), shipped("paretip.csv"));

    FormFabbrModel sheet(*fx.app);
    sheet.inizia();
    EXPECT_FALSE(sheet.hasUnsavedChanges());
    EXPECT_TRUE(sheet.esciESalvaClick());
    EXPECT_EQ(fx.read("progetto_5.sup"), shipped("progetto_5.sup"));
}

TEST(UnsavedEdits, DecimalCommasAreTakenAndSavedAsPoints) {
    ShippedArchives fx;
    MaterialiModel materials(*fx.app);
    materials.inizia();
    materials.grid.set(1, 1, "ZZ NUOVO");
    materials.grid.set(2, 1, "0,0355");
    materials.grid.set(3, 1, "30,5");
    materials.grid.set(4, 1, "1030");
    EXPECT_TRUE(materials.salvaEdEsciClick());
    EXPECT_NE(fx.read("materiali.csv").find("ZZ NUOVO;0.0355;30.5;1030\r\n"), std::string::npos);
    const BuildingStore& b = fx.app->building;
    EXPECT_EQ(b.materialsCatalogue[b.materialCount].lambda, 0.0355);
    EXPECT_EQ(b.materialsCatalogue[b.materialCount].density, 30.5);

    KappaModel walls(*fx.app);
    walls.inizia();
    walls.editor.grid.set(3, 1, "12,5"); // a thickness in millimetres with a decimal comma
    walls.calcolaClick();
    EXPECT_TRUE(fx.messages.texts.empty());
    EXPECT_TRUE(walls.esciESalvaClick());
    EXPECT_EQ(fx.app->building.wallArchive[1].layerThickness[1], 12.5);
    walls.inizia();
    EXPECT_EQ(walls.editor.grid.cell(3, 1), "12.500");
}

TEST(UnsavedEdits, ACellThatIsNotANumberIsRefused) {
    struct Case {
        const char* window;
        std::function<bool(ShippedArchives&)> typeAndSave;
        const char* message;
        int row, col;
    } cases[] = {
        {"materiali",
         [](ShippedArchives& fx) {
             MaterialiModel w(*fx.app);
             w.inizia();
             w.grid.set(2, 3, "0.7 W");
             bool closed = w.salvaEdEsciClick();
             EXPECT_EQ(w.refusedRow, 3);
             EXPECT_EQ(w.refusedCol, 2);
             return closed;
         },
         "Valore non numerico: \"0.7 W\" (lambda/cond[w/m K], riga 3 ARENARIA)", 3, 2},
        {"pareti",
         [](ShippedArchives& fx) {
             KappaModel w(*fx.app);
             w.inizia();
             w.editor.grid.set(3, 2, "200 mm");
             bool closed = w.esciESalvaClick();
             EXPECT_EQ(w.refusedRow, 2);
             EXPECT_EQ(w.refusedCol, 3);
             return closed;
         },
         "Valore non numerico: \"200 mm\" (s[mm], riga 2 CALCESTRUZZO ARMATO 2400)", 2, 3},
        {"edificio",
         [](ShippedArchives& fx) {
             FormFabbrModel w(*fx.app);
             w.inizia();
             w.grid().set(6, 1, "venti");
             bool closed = w.esciESalvaClick();
             EXPECT_EQ(w.refusedRow, 1);
             EXPECT_EQ(w.refusedCol, 6);
             return closed;
         },
         "Valore non numerico: \"venti\" (Sup/L, riga 1 PARETE NORD)", 1, 6},
    };
    for (const auto& c : cases) {
        ShippedArchives fx;
        EXPECT_FALSE(c.typeAndSave(fx)) << c.window; // the window stays open
        EXPECT_EQ(fx.messages.texts, Texts{c.message}) << c.window;
        for (const char* name : {"materiali.csv", "paretip.csv", "progetto_5.sup"})
            EXPECT_EQ(fx.read(name), shipped(name)) << c.window << " " << name;
    }
}

// Each editor's exit with an edit asks "Salvare le modifiche a …?", and each answer does what it says.
TEST(UnsavedEdits, LeavingWithEditsAsks) {
    struct Window {
        const char* file;
        std::function<std::function<bool()>(ShippedArchives&)> openAndEdit; // gives the exit button
    } windows[] = {
        {"materiali.csv",
         [](ShippedArchives& fx) -> std::function<bool()> {
             auto w = std::make_shared<MaterialiModel>(*fx.app);
             w->inizia();
             w->grid.set(2, 1, "50");
             return [w] { return w->esciClick(); };
         }},
        {"paretip.csv",
         [](ShippedArchives& fx) -> std::function<bool()> {
             auto w = std::make_shared<KappaModel>(*fx.app);
             w->inizia();
             w->editor.grid.set(3, 1, "30");
             w->elementClick(2); // the edit reaches the archive in memory, not the file
             return [w] { return w->esciSenzaSalvareClick(); };
         }},
        {"progetto_5.sup",
         [](ShippedArchives& fx) -> std::function<bool()> {
             auto w = std::make_shared<FormFabbrModel>(*fx.app);
             w->inizia();
             w->grid().set(6, 1, "50");
             return [w] { return w->esciSenzaSalvareClick(); };
         }},
    };
    struct Answer {
        const char* button;
        bool closes;
        bool written;
    } answers[] = {{"Salva", true, true}, {"Non salvare", true, false}, {"Annulla", false, false}};
    for (const auto& w : windows)
        for (const auto& a : answers) {
            ShippedArchives fx;
            const BuildingStore before = fx.app->building;
            auto exit = w.openAndEdit(fx);
            fx.messages.texts.clear();
            fx.messages.answers = {a.button};
            EXPECT_EQ(exit(), a.closes) << w.file << " / " << a.button;
            ASSERT_FALSE(fx.messages.texts.empty()) << w.file;
            EXPECT_EQ(fx.messages.texts[0], "Salvare le modifiche a \"" + std::string(w.file) + "\"?");
            EXPECT_EQ(fx.read(w.file) != shipped(w.file), a.written) << w.file << " / " << a.button;
            if (a.button == std::string("Non salvare")) {
                // What was given up is not used either: the archive in memory and the sheet are as opened.
                EXPECT_EQ(fx.app->building.wallArchive[1].layerThickness[1],
                          before.wallArchive[1].layerThickness[1]);
                if (std::string(w.file) == "progetto_5.sup") {
                    EXPECT_EQ(fx.app->building.sheetGrid.cell(6, 1), "45"); // the sheet as the file holds it
                }
            }
        }
}

TEST(UnsavedEdits, LeavingWithoutEditsAsksNothing) {
    ShippedArchives fx;
    MaterialiModel materials(*fx.app);
    materials.inizia();
    EXPECT_TRUE(materials.esciClick());
    KappaModel walls(*fx.app);
    walls.inizia();
    walls.elementClick(3);
    walls.calcolaClick();
    EXPECT_TRUE(walls.esciSenzaSalvareClick());
    FormFabbrModel sheet(*fx.app);
    sheet.inizia();
    sheet.stampaClick(); // computes and rewrites the Ht column: still no edit of the user's
    EXPECT_TRUE(sheet.esciSenzaSalvareClick());
    EXPECT_TRUE(fx.messages.texts.empty());
}

// Copy A adds a material and saves; copy B, started before, opens the materials and saves without edits.
TEST(UnsavedEdits, ACatalogueSavedByAnotherCopyIsNotLostWithoutAsking) {
    struct Case {
        const char* answer;
        bool closes;
        bool keepsTheNewMaterial;
    } cases[] = {{"Ricarica", false, true}, {"Annulla", false, true}, {"Sovrascrivi", true, false}};
    for (const auto& c : cases) {
        ShippedArchives b; // copy B reads the catalogue at its start
        RecordingMessages messagesA;
        AppState a(messagesA);
        a.folders.archivesFolder = b.app->folders.archivesFolder;
        readMaterialsCatalogue(a);
        MaterialiModel windowA(a);
        windowA.inizia();
        windowA.grid.set(1, a.building.materialCount + 1, "ZZ MATERIALE DI A");
        windowA.grid.set(2, a.building.materialCount + 1, "0.5");
        ASSERT_TRUE(windowA.salvaEdEsciClick());

        MaterialiModel windowB(*b.app);
        windowB.inizia();
        b.messages.answers = {c.answer};
        EXPECT_EQ(windowB.salvaEdEsciClick(), c.closes) << c.answer;
        ASSERT_EQ(b.messages.texts.size(), 1u) << c.answer;
        EXPECT_NE(b.messages.texts[0].find("materiali.csv\""), std::string::npos) << b.messages.texts[0];
        EXPECT_EQ(b.read("materiali.csv").find("ZZ MATERIALE DI A") != std::string::npos,
                  c.keepsTheNewMaterial)
            << c.answer;
        if (c.answer == std::string("Ricarica")) {
            // B now shows what A saved, and its next save keeps it.
            EXPECT_EQ(windowB.grid.cell(1, b.app->building.materialCount), "ZZ MATERIALE DI A");
            EXPECT_TRUE(windowB.salvaEdEsciClick());
            EXPECT_NE(b.read("materiali.csv").find("ZZ MATERIALE DI A"), std::string::npos);
        }
    }
}

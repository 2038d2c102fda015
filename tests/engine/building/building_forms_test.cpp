/*
 * Drives the models behind the materials, walls and building-sheet windows without opening a
 * window. A fixture supplies an AppState, a folder of data files and a list of recorded messages;
 * a model is built on that state, filled by inizia, then edited through its grid and its click
 * handlers. The results are read back from the grid, the shared building store, the report, the
 * messages and the saved files. Handlers that act on a row use the one last given to selectCell,
 * so the order of calls matters, and edits reach the store or the file only through particular
 * handlers.
 */
#include <gtest/gtest.h>

#include "building_test_util.h"
#include "engine/building/building_sheet.h"
#include "engine/building/form_edificio.h"
#include "engine/building/form_materiali.h"
#include "engine/building/form_pareti.h"
#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

#include <tuple>

using namespace pdc;
using pdc::test::BuildingFixture;

namespace {

// Stands in for the program's windows: open counts the requests by kind and shows nothing, so a
// test can check which windows a handler asked for.
struct CountingHost : WindowOpener {
    int reports = 0, docs = 0, printerSetups = 0, others = 0;
    void open(WindowId window) override {
        if (window == WindowId::Report)
            ++reports;
        else if (window == WindowId::Documentation)
            ++docs;
        else if (window == WindowId::PrinterSetup)
            ++printerSetups;
        else
            ++others;
    }
};

// Archives folder with the fixture materials and walls read as at start-up.
struct Archives : BuildingFixture {
    // The files must be in the fixture's folder before the readers run. Afterwards the store holds
    // four materials and four wall elements, the counts the tests below start from.
    Archives() {
        copyFixture("materiali.csv");
        copyFixture("paretip.csv");
        readMaterialsCatalogue(*app);
        readWallArchive(*app, path("paretip.csv"));
    }
};

} // namespace

TEST(MaterialiWindow, ShowsEditsSavesAndLists) {
    Archives fx;
    MaterialiModel w(*fx.app);
    // Row 7 lies beyond the four materials: inizia has to clear the rows it does not fill, or old
    // text would pass for a material and be saved.
    w.grid.set(1, 7, "VECCHIO TESTO"); // left from an earlier opening
    w.inizia();
    EXPECT_EQ(w.caption, "materiali numero:   4");
    EXPECT_EQ(w.grid.cell(2, 0), "lambda/cond[w/m K]");
    EXPECT_EQ(w.grid.cell(0, 1), " 1");
    EXPECT_EQ(w.grid.cell(1, 1), "ARIA");
    EXPECT_EQ(w.grid.cell(2, 1), " 0.026");
    EXPECT_EQ(w.grid.cell(3, 1), "   1.0");
    EXPECT_EQ(w.grid.cell(4, 1), "1005.0");
    EXPECT_EQ(w.grid.cell(1, 7), "");

    // Unsaved edits are not listed: the listing shows the catalogue.
    w.grid.set(1, 1, "aria ferma");
    CountingHost host;
    w.stampaClick(host);
    EXPECT_EQ(host.printerSetups, 1);
    EXPECT_EQ(host.reports, 1);
    EXPECT_EQ(fx.app->report.reportLines[2].substr(0, 5), "ARIA ");

    // Row 2 removed, a material added in row 5.
    w.grid.set(1, 2, "");
    // Blanking the description is what removes a material; the other cells of the row may keep
    // their numbers.
    w.grid.set(1, 5, "lana di roccia");
    w.grid.set(2, 5, "0,035");
    w.grid.set(3, 5, "40");
    w.grid.set(4, 5, "1030");
    // Four materials less one plus one leave 4. Saving upper-cases the names, reads "0,035" as
    // 0.035 and puts the list in alphabetical order: the wool typed in row 5 becomes number 3,
    // ahead of MATTONE PIENO.
    EXPECT_TRUE(w.salvaEdEsciClick());
    const BuildingStore& b = fx.app->building;
    ASSERT_EQ(b.materialCount, 4);
    EXPECT_EQ(b.materialsCatalogue[1].name, "ARIA FERMA");
    EXPECT_EQ(b.materialsCatalogue[2].name, "INTONACO DI CALCE");
    EXPECT_EQ(b.materialsCatalogue[3].name, "LANA DI ROCCIA");
    EXPECT_DOUBLE_EQ(b.materialsCatalogue[3].lambda, 0.035);
    EXPECT_EQ(b.materialsCatalogue[4].name, "MATTONE PIENO");

    // Reopening shows the saved order, and row 5, where the wool was typed, is empty again because
    // four materials remain.
    w.inizia();
    EXPECT_EQ(w.grid.cell(1, 3), "LANA DI ROCCIA");
    EXPECT_EQ(w.grid.cell(1, 5), "");
}

TEST(MaterialiWindow, AFullCatalogueIsShownAndSavedWhole) {
    BuildingFixture fx;
    std::string text;
    // Numbering from 1001 gives names of equal length, so their alphabetical order is their
    // numeric order and the saved file can be compared as one text.
    for (int i = 1; i <= 200; ++i)
        text += "M" + std::to_string(1000 + i) + ";1;2;3\r\n";
    fx.write("materiali.csv", text);
    readMaterialsCatalogue(*fx.app);
    MaterialiModel w(*fx.app);
    w.inizia();
    EXPECT_EQ(w.grid.cell(1, 200), "M1200");
    w.salvaEdEsciClick();
    EXPECT_EQ(fx.app->building.materialCount, 200);
    // The cells as the grid shows them: λ with 3 decimals, density and specific heat with 1, in 6.
    std::string saved;
    for (int i = 1; i <= 200; ++i)
        saved += "M" + std::to_string(1000 + i) + "; 1.000;   2.0;   3.0\r\n";
    EXPECT_EQ(fx.read("materiali.csv"), saved);
}

TEST(KappaWindow, ActivationAndCellSelection) {
    Archives fx;
    KappaModel w(*fx.app);
    w.inizia();
    EXPECT_EQ(w.caption, "Archivio pareti numero pareti:  4");
    EXPECT_EQ(w.rowLabel, "riga corrente= 1");
    // The lists count from 0 while elements, materials and grid rows count from 1, so
    // elementList[2] is element 3.
    ASSERT_EQ(w.materialList.size(), 4u);
    EXPECT_EQ(w.materialList[0], "ARIA");
    ASSERT_EQ(w.elementList.size(), 4u);
    EXPECT_EQ(w.elementList[2], "PARETE ESTERNA        k= 1.370"); // names padded as "finestra doppio vetro"
    // Element 1, the thermal bridge, with its conductance layer: K = 0.15 per metre, no surface resistance.
    EXPECT_EQ(w.editor.nameEdit, "ANGOLO");
    EXPECT_EQ(w.editor.wallType, 3);
    EXPECT_EQ(w.editor.grid.cell(1, 1), "PONTE TERMICO ANGOLO");
    EXPECT_EQ(w.editor.grid.cell(4, kSurfaceRow), "");
    // A conductance layer has the resistance 1 / 0.15 = 6.667; with no surface resistance added, K
    // comes back as 0.150.
    EXPECT_EQ(w.editor.grid.cell(1, kResultRow), "R= 6.667  K= 0.150");
    EXPECT_EQ(w.editor.grid.cell(4, 0), "R ");

    w.selectCell(2, 3);
    EXPECT_EQ(w.rowLabel, "riga corrente= 3");
    // Row 9 is below the eight layer rows. The selection is refused with a message and the current
    // row stays 3, which is where materialClick then writes.
    w.selectCell(2, 9);
    EXPECT_EQ(fx.app->building.wallEditorRow, 3);
    ASSERT_EQ(fx.messages.texts.size(), 1u);
    EXPECT_EQ(fx.messages.texts[0], "in questa riga non si possono introdurre valori!");

    // The click copies the material's name and λ into the current row and leaves the thickness
    // blank for the user to type.
    w.materialClick(4); // MATTONE PIENO, 0.72
    EXPECT_EQ(w.editor.grid.cell(1, 3), "MATTONE PIENO");
    EXPECT_EQ(w.editor.grid.cell(2, 3), " 0.720");
    EXPECT_EQ(w.editor.grid.cell(3, 3), "");
}

TEST(KappaWindow, EditingRowsAndRadioGroups) {
    Archives fx;
    KappaModel w(*fx.app);
    w.inizia();
    // An opaque element (type 1) in position 3 gets the surface resistance 0.11. Changing to type
    // 2, a window, must clear both the value and its label, since no surface resistance is added
    // there.
    w.typeClick(1);
    w.positionClick(3);
    EXPECT_EQ(w.editor.grid.cell(4, kSurfaceRow), "0.11");
    w.typeClick(2);
    EXPECT_EQ(w.editor.grid.cell(4, kSurfaceRow), "");
    EXPECT_EQ(w.editor.grid.cell(1, kSurfaceRow), "");

    const char* names[] = {"A", "B", "C", "D"};
    // All eight rows are blanked first, so that layers of the fixture's element cannot add to the
    // resistances worked out below.
    for (int r = 1; r <= 8; ++r)
        w.editor.grid.set(1, r, "");
    for (int r = 1; r <= 4; ++r) {
        w.editor.grid.set(1, r, names[r - 1]);
        // With a 1 in column 2 and no thickness, a row is a conductance layer of resistance 1 / 1
        // = 1, so R simply counts the layers.
        w.editor.grid.set(2, r, "1");
    }
    w.selectCell(1, 2);
    w.cancellaRigaClick();
    EXPECT_EQ(w.editor.grid.cell(1, 2), "C");
    EXPECT_EQ(w.editor.grid.cell(1, 3), "D");
    EXPECT_EQ(w.editor.grid.cell(1, 4), "");
    // Three conductance layers of 1, transparent: K = 1 / 3.
    EXPECT_EQ(w.editor.grid.cell(1, kResultRow), "R= 3.000  K= 0.333");
    // Inserting at row 2 pushes C and D down to rows 3 and 4. The layers are read up to the first
    // empty name, so those two stop counting until the gap is filled.
    w.inserisceRigaClick();
    EXPECT_EQ(w.editor.grid.cell(1, 2), "");
    EXPECT_EQ(w.editor.grid.cell(1, 3), "C");
    // Row 2 is empty now: only A counts.
    EXPECT_EQ(w.editor.grid.cell(1, kResultRow), "R= 1.000  K= 1.000");
    // Inserting at the last row has nowhere to push H, which drops out. The rows above it stay as
    // they were, D still in row 4.
    w.editor.grid.set(1, 8, "H");
    w.selectCell(1, 8);
    w.inserisceRigaClick();
    EXPECT_EQ(w.editor.grid.cell(1, 8), "");
    EXPECT_EQ(w.editor.grid.cell(1, 4), "D");
}

TEST(KappaWindow, ElementClickStoresTheEditedElementFirst) {
    Archives fx;
    KappaModel w(*fx.app);
    w.inizia();
    w.editor.nameEdit = "angolo rinforzato";
    w.editor.grid.set(2, 1, "0.3"); // conductance 0.3
    // Choosing another element first stores the one being edited, with K worked out anew from its
    // layers, then loads the chosen one. Without that order the edits to element 1 would be lost.
    // The name is kept in the store as typed; upper case comes with the file.
    w.elementClick(3);
    const BuildingStore& b = fx.app->building;
    EXPECT_EQ(b.wallArchive[1].name, "angolo rinforzato");
    EXPECT_NEAR(b.wallArchive[1].K, 0.3, 1e-12);
    EXPECT_EQ(b.wallEditorIndex, 3);
    EXPECT_EQ(w.editor.nameEdit, "PARETE ESTERNA");
    EXPECT_EQ(w.caption, "parete corrente:PARETE ESTERNA        k= 1.370");
    EXPECT_EQ(w.elementList[0], "angolo rinforzato     k= 0.300");

    CountingHost host;
    // The topic is left in ui and the documentation window is asked for; the walls window uses
    // topic 4, the building sheet 13.
    w.helpClick(host);
    EXPECT_EQ(fx.app->ui.helpTopic, 4);
    EXPECT_EQ(host.docs, 1);
    w.stampaClick(host);
    EXPECT_EQ(host.reports, 1);
    EXPECT_EQ(fx.app->report.reportLines[1], "Archivio pareti");
}

TEST(KappaWindow, NewElementsAndSaving) {
    Archives fx;
    KappaModel w(*fx.app);
    w.inizia();
    // The new element is appended and becomes the current one at once, with a placeholder name and
    // blank layers, so the typing below goes to number 5 and not to element 1.
    w.nuovaPareteClick();
    BuildingStore& b = fx.app->building;
    EXPECT_EQ(b.wallCount, 5);
    EXPECT_EQ(b.wallEditorIndex, 5);
    EXPECT_EQ(w.caption, "nuova parete indice=  5");
    EXPECT_EQ(w.editor.nameEdit, "nuova");
    EXPECT_EQ(w.editor.grid.cell(1, 1), "");
    w.editor.grid.set(1, 1, "Cappotto");
    w.editor.grid.set(2, 1, "0.04");
    w.editor.grid.set(3, 1, "100");
    EXPECT_TRUE(w.esciESalvaClick());
    // In the file an element is a # line with its name in upper case, then K, position and type on
    // lines of their own, then one line per layer: name, λ or conductance, thickness, resistance.
    const std::string file = fx.read("paretip.csv");
    // 0.1 / 0.04 = 2.5, + 0.13: K = 1 / 2.63 = 0.380
    EXPECT_NE(file.find("#NUOVA\r\n 0.380\r\n1\r\n1\r\nCAPPOTTO; 0.040;100.000; 2.500\r\n"),
              std::string::npos);

    // Setting the count is enough to make the archive look full. The messages are cleared so that
    // the one counted below is the refusal, which must leave wallCount unchanged.
    b.wallCount = kWallCapacity;
    fx.messages.texts.clear();
    w.nuovaPareteClick();
    EXPECT_EQ(b.wallCount, kWallCapacity);
    EXPECT_EQ(fx.messages.texts.size(), 1u);
}

TEST(KappaWindow, AnEmptyArchiveKeepsTheElementEditedFirst) {
    BuildingFixture fx;
    KappaModel w(*fx.app);
    w.inizia();
    EXPECT_EQ(w.caption, "Archivio pareti numero pareti:  0");
    // With no element to load, the editor still takes input, and saving turns it into element 1
    // instead of dropping it.
    w.editor.nameEdit = "PRIMA";
    w.editor.grid.set(1, 1, "VETRO");
    w.editor.grid.set(2, 1, "2");
    w.typeClick(2);
    w.esciESalvaClick();
    EXPECT_EQ(fx.app->building.wallCount, 1);
    // A conductance of 2 gives R = 0.5, and a window has no surface resistance, so K is 2.000. The
    // thickness that was not typed is written as 0.000.
    EXPECT_EQ(fx.read("paretip.csv"), "#PRIMA\r\n 2.000\r\n1\r\n2\r\nVETRO; 2.000; 0.000; 0.500\r\n");
}

TEST(FormFabbrWindow, ElementsRowsAndButtons) {
    Archives fx;
    AppState& app = *fx.app;
    app.project.designOutdoorTemp = -5;
    app.project.floorArea = 100;
    // A copy of the fixture project: the sheet's spreadsheet copy is written beside it.
    fx.copyFixture("progetto_1.gen");
    fx.copyFixture("progetto_1.sup");
    app.ui.projectFileEdit = fx.path("progetto_1.gen");
    FormFabbrModel w(app);
    w.inizia();
    EXPECT_EQ(w.grid().cell(4, 0), "N/S/E/O");
    EXPECT_EQ(w.grid().cell(0, 199), "199");
    ASSERT_EQ(w.elementList.size(), 4u);
    EXPECT_EQ(w.elementList[0], "  1 ANGOLO                k= 0.150");
    EXPECT_EQ(w.grid().cell(1, 1), "PARETE NORD");
    EXPECT_EQ(app.building.sheetEditorRow, 1);

    // Only the row of the selected cell matters to elementClick: the selection is in column 3, yet
    // name, code and K are written to columns 1, 2 and 3 of row 5.
    w.selectCell(3, 5);
    w.elementClick(3);
    EXPECT_EQ(w.grid().cell(1, 5), "PARETE ESTERNA");
    EXPECT_EQ(w.grid().cell(2, 5), "  3");
    EXPECT_EQ(w.grid().cell(3, 5), " 1.370");
    w.grid().set(4, 5, "s");
    w.grid().set(6, 5, "10");
    // The code is held in the store's sheet rows as well as in the grid, so removing or inserting
    // a row has to move both together.
    EXPECT_EQ(app.building.buildingSheetRows[5].wallCode, 3);

    // Row 3 (the floor) removed: the rows below move up with their codes, row 199 is empty.
    w.selectCell(1, 3);
    w.cancelloRigaClick();
    EXPECT_EQ(w.grid().cell(1, 3), "ANGOLI");
    EXPECT_EQ(app.building.buildingSheetRows[3].wallCode, 1);
    EXPECT_EQ(app.building.buildingSheetRows[4].wallCode, 3);
    EXPECT_EQ(w.grid().cell(1, 5), "");
    // Inserting at row 3 undoes the shift but not the removal: row 3 is blank with code 0, the
    // angles go back to row 4 and the outer wall to row 5.
    w.inseriscoRigaClick();
    EXPECT_EQ(w.grid().cell(1, 3), "");
    EXPECT_EQ(app.building.buildingSheetRows[3].wallCode, 0);
    EXPECT_EQ(app.building.buildingSheetRows[4].wallCode, 1);
    EXPECT_EQ(w.grid().cell(1, 5), "PARETE ESTERNA");

    // The blank row 3 is passed over and does not end the sheet, unlike a gap among wall layers:
    // rows 4 and 5 still count, for a total of 60.848. The lower-case "s" typed above is taken as
    // south, with factor 1.
    buildingSheetCompute(app);
    // 1.37 × 20 × 1.2 + 2.8 × 4 × 1.2 + 0.15 × 12 × 1.15 × 0.4 + 1.37 × 10 (south)
    EXPECT_NEAR(app.project.sheetHt, 32.88 + 13.44 + 0.828 + 13.7, 1e-9);

    CountingHost host;
    w.calcolaClick(host);
    EXPECT_EQ(host.reports, 1);
    EXPECT_EQ(app.report.reportLineCount, 11); // 2 headings, 4 rows, 5 closing lines
    // This writes the spreadsheet copy with the report muted, and the report still has 11 lines
    // afterwards.
    w.stampaClick();
    EXPECT_TRUE(app.report.reportMuted);
    EXPECT_EQ(app.report.reportLineCount, 11);
    EXPECT_NE(fx.read("filepareticsv.csv").find("PARETE ESTERNA"), std::string::npos);
    w.helpClick(host);
    EXPECT_EQ(app.ui.helpTopic, 13);

    // Ticking the box makes the sheet's specific demand the one the project uses.
    w.checkBoxClick(true);
    EXPECT_TRUE(app.ui.buildingSheetChecked);
    EXPECT_NEAR(app.project.specificDemand, app.project.sheetSpecificDemand, 1e-12);

    app.ui.projectFileEdit = "";
    w.inizia();
    EXPECT_FALSE(w.esciESalvaClick()); // no project file to put the sheet beside: the window stays open
}

// Values no building can have, and names longer than their file reads back, are refused where they are
// typed, in every building editor: the message names the field, the row and the limit, the cursor goes
// there, and nothing is saved.
TEST(BuildingEditors, RefuseValuesNoBuildingCanHave) {
    enum class Editor { Materials, Walls, Sheet };
    // One cell is typed per case. Several cases sit on either side of a limit: 50 characters pass
    // and 51 do not; a DT of 0 passes while an area of 0 is refused. "1.200" is refused because
    // the point may mark thousands or decimals.
    struct Case {
        Editor editor;
        int col, row;
        std::string typed;
        const char* message; // empty: accepted
    } cases[] = {
        {Editor::Materials, 2, 1, "-0,026",
         "Valore non ammesso: \"-0,026\" (lambda/cond[w/m K], riga 1 ARIA): deve essere maggiore di 0."},
        {Editor::Materials, 3, 1, "-1",
         "Valore non ammesso: \"-1\" (ro[kg/mc], riga 1 ARIA): deve essere almeno 0."},
        {Editor::Materials, 2, 1, "0",
         "Valore non ammesso: \"0\" (lambda/cond[w/m K], riga 1 ARIA): deve essere maggiore di 0."},
        {Editor::Materials, 4, 1, "1e308",
         "Valore non ammesso: \"1e308\" (cal sp[j/kg K], riga 1 ARIA): deve essere al massimo 10000."},
        {Editor::Materials, 2, 1, "1.200",
         "Numero ambiguo: \"1.200\" (lambda/cond[w/m K], riga 1 ARIA): scrivere 1200 oppure 1,2."},
        {Editor::Materials, 1, 1, std::string(51, 'M'),
         "Testo troppo lungo (descrizione, riga 1): 51 caratteri, al massimo 50."},
        {Editor::Materials, 1, 1, "A;B",
         "Carattere non ammesso \";\" (descrizione, riga 1): nel file separa i campi. Testo: \"A;B\""},
        {Editor::Materials, 1, 1, std::string(50, 'M'), ""},
        {Editor::Walls, 3, 1, "-100",
         "Valore non ammesso: \"-100\" (s[mm], riga 1 INTONACO): deve essere maggiore di 0."},
        {Editor::Walls, 2, 1, "0",
         "Valore non ammesso: \"0\" (L/C, riga 1 INTONACO): deve essere maggiore di 0."},
        {Editor::Walls, 4, 1, "-0,5",
         "Valore non ammesso: \"-0,5\" (R, riga 1 INTONACO): deve essere maggiore di 0."},
        {Editor::Walls, 3, 1, "15", ""},
        {Editor::Sheet, 6, 1, "-30",
         "Valore non ammesso: \"-30\" (Sup/L, riga 1 PARETE NORD): deve essere maggiore di 0."},
        {Editor::Sheet, 6, 1, "0",
         "Valore non ammesso: \"0\" (Sup/L, riga 1 PARETE NORD): deve essere maggiore di 0."},
        {Editor::Sheet, 3, 1, "-1,37",
         "Valore non ammesso: \"-1,37\" (K, riga 1 PARETE NORD): deve essere maggiore di 0."},
        {Editor::Sheet, 5, 1, "-12",
         "Valore non ammesso: \"-12\" (DT, riga 1 PARETE NORD): deve essere almeno 0."},
        {Editor::Sheet, 5, 1, "0", ""},
        {Editor::Sheet, 1, 1, std::string(51, 'P'),
         "Testo troppo lungo (parete, riga 1): 51 caratteri, al massimo 50."},
        {Editor::Sheet, 6, 1, "12.000",
         "Numero ambiguo: \"12.000\" (Sup/L, riga 1 PARETE NORD): scrivere 12000 oppure 12."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Archives fx;
        AppState& app = *fx.app;
        const std::string accepted(c.message);
        bool saved = false;
        int refusedRow = 0, refusedCol = 0;
        const std::string file = c.editor == Editor::Materials ? "materiali.csv"
                                 : c.editor == Editor::Walls   ? "paretip.csv"
                                                               : "progetto_1.sup";
        // The sheet is stored beside a project, so this editor alone needs the project's files in
        // the folder.
        if (c.editor == Editor::Sheet) {
            fx.copyFixture("progetto_1.gen");
            fx.copyFixture("progetto_1.sup");
        }
        // Taken before the window opens, so that a refused save can be shown to leave the file the
        // same byte for byte.
        const std::string before = readFileBytes(fx.path(file));
        if (c.editor == Editor::Materials) {
            MaterialiModel w(app);
            w.inizia();
            // The text goes in through type, as user input. Cells filled by the window have three
            // decimals too, such as " 1.370", and must not be refused as ambiguous: the accepted
            // cases save with them in place.
            w.grid.type(c.col, c.row, c.typed);
            saved = w.salvaEdEsciClick();
            // Copied out here because the model is gone at the end of this block, while the checks
            // are shared by the three editors.
            refusedRow = w.refusedRow, refusedCol = w.refusedCol;
        } else if (c.editor == Editor::Walls) {
            KappaModel w(app);
            w.inizia();
            // Gives the layer a known name, which the refusal has to quote after the row number.
            w.editor.grid.set(1, 1, "INTONACO");
            w.editor.grid.type(c.col, c.row, c.typed);
            saved = w.esciESalvaClick();
            refusedRow = w.refusedRow, refusedCol = w.refusedCol;
        } else {
            app.ui.projectFileEdit = fx.path("progetto_1.gen");
            FormFabbrModel w(app);
            w.inizia();
            w.grid().type(c.col, c.row, c.typed);
            saved = w.esciESalvaClick();
            refusedRow = w.refusedRow, refusedCol = w.refusedCol;
        }
        // An accepted value ends the case here, since the save may well have changed the file.
        if (accepted.empty()) {
            EXPECT_TRUE(saved);
            continue;
        }
        EXPECT_FALSE(saved);
        // Comparing the whole list also shows that one bad cell gives exactly one message.
        EXPECT_EQ(fx.messages.texts, std::vector<std::string>{W(c.message)});
        EXPECT_EQ(refusedRow, c.row);
        EXPECT_EQ(refusedCol, c.col);
        EXPECT_EQ(readFileBytes(fx.path(file)), before);
    }
}

// The sheet of a new project (no file yet): "&ESCI E SALVA" has the project saved first where the user says,
// then the sheet beside it. A save dialog cancelled leaves the window open with nothing written or said;
// a window that cannot ask for a name says why it did not save.
TEST(FormFabbrWindow, ANewProjectsSheetIsSavedBesideTheFileTheUserChooses) {
    // The three cases are a window with no save dialog attached, a dialog the user cancels, and
    // one where a name is chosen.
    struct Case {
        const char* what;
        bool canAsk, chosen;
        bool closes;
        const char* sup; // how the sheet's file starts afterwards ("" when there is none)
        std::size_t messages;
    } cases[] = {
        {"no way to ask", false, false, false, "", 1},
        {"cancelled", true, false, false, "", 0},
        {"named", true, true, true, "PARETE ESTERNA; 3; 1.370;N;-;20;", 0},
    };
    for (const auto& c : cases) {
        Archives fx;
        AppState& app = *fx.app;
        app.project.designOutdoorTemp = -5;
        app.project.floorArea = 100;
        FormFabbrModel w(app);
        w.inizia();
        w.selectCell(1, 1);
        w.elementClick(3);
        w.grid().set(4, 1, "N");
        w.grid().set(6, 1, "20");
        // Drops anything said while opening and editing, so that the count below covers the save
        // alone.
        fx.messages.texts.clear();
        int asked = 0;
        // Left unset, saveProjectAs is empty, and that is how the model knows it cannot ask.
        if (c.canAsk)
            w.saveProjectAs = [&] {
                ++asked;
                if (!c.chosen) return false;
                // The callback reports the chosen file through the project's state, not its return
                // value. The sheet's name is derived from it by replacing the extension, here .GEN
                // in capitals, with .sup.
                app.project.projectFileName = fx.path("villa.GEN");
                return true;
            };
        EXPECT_EQ(w.esciESalvaClick(), c.closes) << c.what;
        EXPECT_EQ(asked, c.canAsk ? 1 : 0) << c.what;
        const std::string sup = fileExists(fx.path("villa.sup")) ? fx.read("villa.sup") : "";
        // The start of the file shows the order of the fields: name, code, K, orientation, DT,
        // area. DT was not typed and is written as "-".
        EXPECT_EQ(sup.substr(0, std::string(c.sup).size()), c.sup) << c.what << ": " << sup;
        // For an empty c.sup the comparison above looks at zero characters and cannot fail, so
        // this check is what catches a file written when none should be.
        EXPECT_EQ(sup.empty(), std::string(c.sup).empty()) << c.what;
        EXPECT_EQ(fx.messages.texts.size(), c.messages) << c.what;
        // After a failed or cancelled save the changes must still count as unsaved, or closing the
        // window could lose them unnoticed.
        EXPECT_EQ(w.hasUnsavedChanges(), !c.closes) << c.what;
    }
}

// Wall elements whose names differ only late ("MURATURA MATTONI PIENI 38 NON ISOLATA" and "... ISOLATA
// EPS") are told apart in the element lists of the walls window and of the building sheet: each line holds
// the whole name, and the K values stay in one column.
TEST(FormFabbrWindow, ElementLinesHoldTheWholeName) {
    // The first two names share their first 26 characters, so lines cut at the 21 characters that
    // fit the fixture's names would look alike.
    const std::string names[] = {"MURATURA MATTONI PIENI 38 NON ISOLATA",
                                 "MURATURA MATTONI PIENI 38 ISOLATA EPS", "ANGOLO"};
    Archives fx;
    AppState& app = *fx.app;
    for (std::size_t i = 1; i <= 3; ++i) {
        app.building.wallArchive[i].name = names[i - 1];
        app.building.wallArchive[i].K = 0.5 * static_cast<double>(i);
    }
    app.building.wallCount = 3;
    FormFabbrModel sheet(app);
    sheet.inizia();
    KappaModel walls(app);
    walls.inizia();
    for (const auto& [window, lines, prefix] :
         {std::tuple{"edificio", sheet.elementList, std::string("  1 ")},
          std::tuple{"pareti", walls.elementList, std::string()}}) {
        ASSERT_EQ(lines.size(), 3u) << window;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string& line = lines[i];
            // Lines of the sheet begin with the element's number in three columns and a space;
            // those of the walls window have no number.
            const std::string number =
                prefix.empty() ? "" : formatInt(static_cast<long long>(i) + 1, 3) + " ";
            EXPECT_EQ(line.substr(0, number.size() + names[i].size()), number + names[i]) << window;
            // Names are padded to the longest, 37 characters, and " k=" with a six-character
            // number adds 9: 50 characters in the sheet with its number, 46 in the walls window.
            EXPECT_EQ(line.size(), number.size() + names[0].size() + 9) << window << ": " << line;
            EXPECT_EQ(line.substr(line.size() - 9),
                      " k=" + formatReal(0.5 * static_cast<double>(i + 1), 6, 3))
                << window;
        }
    }

    // A list with room for 30 characters: the long names lose their middle, the K values stay in one column
    // at the end of the room, and each line's tooltip holds the whole name.
    // (The walls window computed element 1's K from its layers at its opening: the K values are set again.)
    for (std::size_t i = 1; i <= 3; ++i)
        app.building.wallArchive[i].K = 0.5 * static_cast<double>(i);
    // The room has to be set before inizia, which builds the lines. Of 30 characters K takes 9 and
    // the number 4, leaving 17 for the name in the sheet: 8 from its start, the ellipsis (\x85 in
    // Windows-1252) and 8 from its end. The walls window has 21: 10, the ellipsis and 10.
    sheet.elementLineRoom = 30;
    sheet.inizia();
    walls.elementLineRoom = 30;
    walls.inizia();
    EXPECT_EQ(sheet.elementList, (std::vector<std::string>{"  1 MURATURA\x85 ISOLATA k= 0.500",
                                                           "  2 MURATURA\x85LATA EPS k= 1.000",
                                                           "  3 ANGOLO            k= 1.500"}));
    EXPECT_EQ(walls.elementList, (std::vector<std::string>{"MURATURA M\x85ON ISOLATA k= 0.500",
                                                           "MURATURA M\x85SOLATA EPS k= 1.000",
                                                           "ANGOLO                k= 1.500"}));
    EXPECT_EQ(sheet.elementTips[1], "  2 " + names[1] + " k= 1.000");
    EXPECT_EQ(walls.elementTips[0], names[0] + " k= 0.500");
}

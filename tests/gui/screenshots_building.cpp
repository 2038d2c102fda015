/*
 * Drives the wall, materials, building-sheet and report windows through their widgets, as a user
 * would, and passes pictures of them to a callback. Each part queues a timed step with later
 * before it opens its window, so that the step can work there while the opening call has not yet
 * returned. Steps queue further steps for follow-up pictures and for the question raised on
 * leaving. Those written in shootBuildingWindows hold references to its arguments, which must stay
 * alive until the last step has run.
 */
#include "screenshots_building.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "engine/state/app_state.h"
#include "gui/app/eseer.h"
#include "gui/building/form_edificio.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/output/stampa_unit.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/gui_context.h"

namespace pdc::gui {

namespace {

// A click on the list line that starts with text (the first when none does).
void clickLineStarting(QListWidget& list, const QString& text) {
    int line = 0;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(text)) {
            line = i;
            break;
        }
    list.setCurrentRow(line);
    // setCurrentRow does not emit itemClicked, so the signal is sent by hand for the handlers
    // connected to it. The list needs at least one line, as row 0 is used when nothing matches.
    emit list.itemClicked(list.item(line));
}

// Index of the wall-archive element with this name (1 when there is none).
int elementIndex(const AppState& app, const char* name) {
    for (int i = 1; i <= app.building.wallCount; ++i)
        if (app.building.wallArchive[i].name == name) return i;
    return 1;
}

} // namespace

void answerQuestionLater(const std::function<void(const QString& name, QWidget* window)>& shoot,
                         const std::function<void(int ms, std::function<void()> step)>& later, int ms,
                         const QString& shotName, const QString& button) {
    // The values are copied because this function returns before the step runs. Call it before the
    // click that raises the question: a modal box holds that click until it is answered.
    later(ms, [shoot, shotName, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            std::printf("no question on screen for %s\n", shotName.toStdString().c_str());
            return;
        }
        shoot(shotName, box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) {
                b->click();
                return;
            }
        // Without a matching button the box is closed all the same, or it would go on blocking the
        // window behind it.
        box->close();
    });
}

void shootBuildingWindows(Gui& gui, Teseer_form& mainWindow,
                          const std::function<void(const QString& name, QWidget* window)>& shoot,
                          const std::function<void(int ms, std::function<void()> step)>& later) {
    // The wall window on element 1, then a new wall of plaster, clay block and outer plaster.
    later(800, [&] {
        Tkappa* k = gui.windows.kappa;
        shoot("20_pareti", k);
        k->BitBtn8->click();
        k->Edit1->setText("MURO TRE STRATI");
        struct Layer {
            const char* material;
            const char* thickness;
        } layers[] = {{"INTONACO DI CALCE 1600", "15"},
                      {"BLOCCO LATERIZIO ALVEOLATO 650", "300"},
                      {"INTONACO ESTERNO 1800", "20"}};
        // Grid row r takes layers[r - 1]: row 2 gets the clay block with 300. The cell is selected
        // first because the click on the list carries no row number.
        for (int r = 1; r <= 3; ++r) {
            k->StringGrid1->selectCell(1, r);
            clickLineStarting(*k->ListBox1, layers[r - 1].material);
            k->StringGrid1->typeCell(3, r, layers[r - 1].thickness);
        }
        k->BitBtn1->click();
        k->StringGrid1->selectCell(1, 4);
        // k is copied since it is a local of the enclosing step, which has ended when this one
        // runs.
        later(500, [&, k] {
            shoot("21_pareti_nuova", k);
            answerQuestionLater(shoot, later, 600, "21b_pareti_domanda", "Non salvare");
            k->BitBtn6->click();
        });
    });
    // The order relies on this click returning only once the wall window is left; otherwise the
    // materials step would be queued while the wall step is still waiting.
    mainWindow.BitBtn5->click();

    // The materials window, then a new material typed in the first free row.
    later(800, [&] {
        Tmateriali* m = gui.windows.materiali;
        shoot("22_materiali", m);
        const int row = gui.app.building.materialCount + 1;
        const char* cells[] = {"pannello sughero", "0,040", "120", "1800"};
        for (int c = 1; c <= 4; ++c)
            m->StringGrid1->typeCell(c, row, cells[c - 1]);
        m->StringGrid1->selectCell(4, row);
        later(500, [&, m] {
            shoot("23_materiali_nuovo", m);
            answerQuestionLater(shoot, later, 600, "23b_materiali_domanda", "Non salvare");
            m->BitBtn1->click();
        });
    });
    mainWindow.BitBtn6->click();

    // The building sheet of a project without one: eight rows, the box ticked, the report.
    gui.app.ui.projectFileEdit = gui.app.folders.projectsFolder + "esempio_edificio.gen";
    later(800, [&] {
        Tform_fabbr* f = gui.windows.form_fabbr;
        shoot("24_edificio", f);
        struct Row {
            const char* element;
            const char *orientation, *dt, *sup;
        } rows[] = {{"MURATURA BLOCCO ALVEOLATO 38", "N", "", "30"},
                    {"MURATURA BLOCCO ALVEOLATO 38", "S", "", "24"},
                    {"MURATURA BLOCCO ALVEOLATO 38", "E", "", "20"},
                    {"MURATURA BLOCCO ALVEOLATO 38", "o", "", "18"},
                    {"FINESTRA BASSO EMISSIVO (ESEMPIO)", "N", "", "4"},
                    {"FINESTRA BASSO EMISSIVO (ESEMPIO)", "S", "", "6"},
                    {"PAVIMENTO CONTROTERRA ISOLATO XPS 8", "", "12", "100"},
                    {"SOLAIO SOTTOTETTO ISOLATO LANA 16", "", "", "100"}};
        for (int r = 1; r <= 8; ++r) {
            const Row& row = rows[r - 1];
            f->StringGrid1->selectCell(1, r);
            // elementIndex counts from 1 and the list from 0: archive element 7 is list row 6. The
            // list must therefore keep the order of the archive.
            const int index = elementIndex(gui.app, row.element);
            f->ListBox1->setCurrentRow(index - 1);
            emit f->ListBox1->itemClicked(f->ListBox1->item(index - 1));
            f->StringGrid1->typeCell(4, r, row.orientation);
            f->StringGrid1->typeCell(5, r, row.dt);
            f->StringGrid1->typeCell(6, r, row.sup);
        }
        f->CheckBox1->click();
        later(500, [&, f] {
            shoot("25_edificio_otto_righe", f);
            // Queued before the click on BitBtn2, so that it can picture the report and close it
            // while that click is still being handled.
            later(800, [&] {
                shoot("26_edificio_calcola", gui.windows.Form_stampa);
                gui.windows.Form_stampa->close();
            });
            f->BitBtn2->click();
            answerQuestionLater(shoot, later, 600, "26b_edificio_domanda", "Non salvare");
            f->BitBtn3->click();
        });
    });
    // exec blocks until the sheet is closed, which keeps the references captured by the steps
    // above valid.
    gui.windows.form_fabbr->exec();
}

} // namespace pdc::gui

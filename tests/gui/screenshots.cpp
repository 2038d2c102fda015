// Shows each window of the program in turn on the current display and saves a picture of the screen for
// each, for a person to look at: gui_screenshots <output folder> [<folder with the data folders>].
// Run it under Xvfb: xvfb-run -s "-screen 0 1280x800x24" build/bin/gui_screenshots shots build/bin
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/output/grafgen.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/shell/box_messages.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/guard.h"
#include "gui/shell/italian.h"
#include "gui/shell/qt_text.h"
#include "gui/viewers/browser_unit.h"
#include "gui_fixture.h"
#include "screenshots_building.h"

using namespace pdc;
using namespace pdc::gui;

namespace {

QString outDir;

// Copies the data folders of the program in `from` into `to` (made fresh), so that what the pictures edit and
// save changes the copy, never the folders the program runs on.
bool copyDataFolders(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    for (const char* name : {"archivi_pdc", "progetti_pdc", "pdc_documentazione"}) {
        const QString source = from + "/" + name;
        if (!QDir(source).exists()) continue;
        QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + "/" + name + "/" + QDir(source).relativeFilePath(file);
            if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
        }
    }
    return true;
}

void shoot(const QString& name, QWidget* fallback) {
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    if (shot.isNull() && fallback) shot = fallback->grab();
    QString path = QDir(outDir).filePath(name + ".png");
    std::printf("%s %s\n", shot.save(path) ? "saved" : "FAILED", path.toStdString().c_str());
    std::fflush(stdout);
}

// Runs step after the event loop settled (the window shown and painted).
void later(int ms, std::function<void()> step) {
    QTimer::singleShot(ms, qApp, std::move(step));
}

void sampleReport(ReportBuffer& r) {
    reportClear(r);
    reportStyleTitle(r);
    reportLine(r, W("      CALCOLO STAGIONALE POMPA DI CALORE"));
    reportLine(r, "");
    reportStyleHeading(r);
    reportLine(r, W("  Dati generali"));
    reportLine(r, W("  località selezionata: Forlì            località riferimento: FORLI-CESENA"));
    reportLine(r, W("  temperatura esterna progetto  -5.0 °C  gradi giorno  2087  zona climatica E"));
    reportStyleSubheading(r);
    reportLine(r, W("  mese        Etc[kwh]   Etf[kwh]   Eea[kwh]    COP   ore PDC"));
    const char* months[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Ottobre", "Novembre", "Dicembre"};
    double etc[] = {2140, 1770, 1580, 590, 410, 1520, 1980};
    for (int i = 0; i < 7; ++i)
        reportLine(r, "  " + padCut(months[i], 10) + formatReal(etc[i], 10, 1) +
                          formatReal(etc[i] * 0.97, 11, 1) + formatReal(etc[i] * 0.97 / 3.4, 11, 1) +
                          formatReal(3.4, 7, 2) + formatInt(300 + i * 17, 10));
    reportLine(r, std::string(10, ' ') + std::string(120, '-'));
    for (int i = 0; i < 60; ++i)
        reportLine(r, W("  riga di prova ") + formatInt(i + 1, 4) + W(" à è ì ò ù °"));
}

// Lets the windows repaint before a picture is taken.
void settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Opens a modal window with open() and, once it is up, runs inModal, which must close it.
void modal(const std::function<void()>& open, std::function<void()> inModal) {
    later(1200, [inModal = std::move(inModal)] {
        QWidget* top = QApplication::activeModalWidget();
        // A message box over the window is pictured and closed first.
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            shoot("messaggio_" + box->text().left(20).simplified().replace(' ', '_').replace('/', '_'), box);
            box->close();
        }
        inModal();
    });
    open();
}

// A click on line n (1-based) of a list, as the user makes it.
void clickLine(QListWidget* list, int n) {
    QListWidgetItem* item = list->item(n - 1);
    if (!item) return;
    list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    list->setCurrentItem(item);
    emit list->itemClicked(item);
}

} // namespace

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    // As the program does: Italian locale (decimal commas in the windows) and Qt's dialogs in Italian.
    pdc::gui::speakItalian(application);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("screenshots");
    QDir().mkpath(outDir);
    BoxMessages messages;
    application.setMessages(&messages);
    auto state = std::make_unique<AppState>(messages);
    // The file and print dialogs answer with files in the output folder: the report's RTF and PDF.
    testing::ScriptedDialogs dialogs;
    dialogs.saveAnswer = QDir(outDir).absoluteFilePath("relazione");
    dialogs.pdfPath = QDir(outDir).absoluteFilePath("stampa.pdf");
    Gui gui(*state, dialogs);
    // The user's settings (recent projects) of this run stay beside its pictures.
    gui.settingsFile = QDir(outDir).absoluteFilePath("impostazioni.ini");
    QFile::remove(gui.settingsFile);
    // The program runs on a copy of the data folders, beside the pictures.
    const QString programFolder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath()
                                           : QCoreApplication::applicationDirPath();
    const QString exe = QDir(outDir).absoluteFilePath("programma");
    if (!copyDataFolders(programFolder, exe)) {
        std::fprintf(stderr, "gui_screenshots: cannot copy the data folders of %s into %s\n",
                     qPrintable(programFolder), qPrintable(exe));
        return 1;
    }
    gui.exeFolder = toEngineText(exe + "/");

    auto mainWindow = createWindows(gui);
    QApplication::setApplicationDisplayName(QString::fromUtf8("Programma brenvik"));

    // The second start of the program, on the same data.
    std::unique_ptr<AppState> again;
    std::unique_ptr<Gui> guiAgain;
    std::unique_ptr<Teseer_form> mainAgain;

    // A message box shown while the main window opens (a missing file) is pictured and closed first.
    int startBoxes = 0;
    std::function<void()> start = [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shoot(QString("00_avvio_messaggio_%1").arg(++startBoxes), box);
            box->close();
            later(500, start);
            return;
        }
        shoot("01_principale", mainWindow.get());
        sampleReport(state->report);
        later(800, [&] {
            shoot("02_stampa", gui.windows.Form_stampa);
            gui.windows.Form_stampa->BitBtn3->click();
            gui.windows.Form_stampa->BitBtn2->click();
            std::printf("saved %s.rtf and %s\n", dialogs.saveAnswer.toStdString().c_str(),
                        dialogs.pdfPath.toStdString().c_str());
            gui.windows.Form_stampa->close();
        });
        gui.windows.Form_stampa->exec();

        state->ui.helpTopic = 7;
        later(800, [&] {
            shoot("03_documentazione", gui.windows.miobrowser);
            gui.windows.miobrowser->close();
        });
        gui.windows.miobrowser->exec();

        shootBuildingWindows(gui, *mainWindow, shoot, later);

        // The archive window: the first heat pump (values at 7 °C), a UNI one further on, the classes.
        auto archiveShot = [&](QPushButton* opener, int steps, const QString& name) {
            later(800, [&, steps, name] {
                auto* archive = qobject_cast<TForm4*>(QApplication::activeModalWidget());
                if (!archive) return;
                for (int i = 0; i < steps; ++i)
                    archive->avanti();
                later(300, [&, name, archive] {
                    shoot(name, archive);
                    // The element's chart, and the window again once the chart is closed.
                    modal([&, archive] { archive->BitBtn3->click(); },
                          [&, name] {
                              QWidget* graph = QApplication::activeModalWidget();
                              shoot(name + "_grafico", graph);
                              if (graph && graph != archive) graph->close();
                          });
                    settle();
                    shoot(name + "_dopo_grafico", archive);
                    archive->close();
                });
            });
            opener->click();
        };
        archiveShot(mainWindow->BitBtn2, 0, "05_archivio_pdc_7C");
        archiveShot(mainWindow->BitBtn2, 13, "06_archivio_pdc_UNI");
        archiveShot(mainWindow->BitBtn3, 0, "07_archivio_parz");
        // The declared EN 14825 data of the first heat pump, from the archive window.
        later(800, [&] {
            auto* archive = qobject_cast<TForm4*>(QApplication::activeModalWidget());
            if (!archive) return;
            modal([&, archive] { archive->BitBtnEn14825->click(); },
                  [&, archive] {
                      QWidget* declared = QApplication::activeModalWidget();
                      shoot("07_dati_en14825", declared);
                      if (declared && declared != archive) declared->close();
                      later(300, [archive] { archive->close(); });
                  });
        });
        mainWindow->BitBtn2->click();

        // A new user's path through the general-data window: a municipality, a heat pump and a class chosen,
        // the calculation, its report printed and saved, the project saved and read back, a chart replayed.
        Tdatigenerali* dg = gui.windows.datigenerali;
        TForm3* chooser = gui.windows.Form3;
        modal([&] { mainWindow->BitBtn4->click(); },
              [&] {
                  shoot("08_dati_generali", dg);
                  modal([&] { dg->BitBtn[4]->click(); },
                        [&] {
                            int line = 1;
                            for (int j = 0; j < chooser->ListBox2->count(); ++j)
                                if (chooser->ListBox2->item(j)->text().contains(QString::fromUtf8(" FORL")))
                                    line = j + 1;
                            clickLine(chooser->ListBox2, line);
                            later(300, [&] {
                                shoot("09_scelta_localita", chooser);
                                chooser->BitBtn1->click();
                            });
                        });
                  modal([&] { dg->BitBtn[6]->click(); },
                        [&] {
                            clickLine(chooser->ListBox1, 5);
                            shoot("10_scelta_pdc", chooser);
                            chooser->BitBtn1->click();
                        });
                  modal([&] { dg->BitBtn[9]->click(); },
                        [&] {
                            clickLine(chooser->ListBox1, 2);
                            shoot("11_scelta_parzializzazione", chooser);
                            chooser->BitBtn1->click();
                        });
                  settle();
                  shoot("12_dati_scelti", dg);
                  // The ranking of the catalogue for the project just set up, from the general-data window.
                  modal([&] { dg->BitBtnClassifica->click(); },
                        [&] {
                            QWidget* ranking = QApplication::activeModalWidget();
                            shoot("12_classifica_pdc", ranking);
                            if (ranking && ranking != dg) ranking->close();
                        });
                  dialogs.saveAnswer = QDir(outDir).absoluteFilePath("tabulato");
                  dialogs.pdfPath = QDir(outDir).absoluteFilePath("tabulato.pdf");
                  modal([&] { dg->BitBtn[11]->click(); },
                        [&] {
                            TForm_stampa* report = gui.windows.Form_stampa;
                            shoot("13_calcola", report);
                            report->RichEdit1->verticalScrollBar()->setValue(
                                report->RichEdit1->verticalScrollBar()->maximum() / 2);
                            later(300, [&, report] {
                                shoot("14_calcola_meta", report);
                                report->BitBtn3->click();
                                report->BitBtn2->click();
                                std::printf("saved %s.rtf and %s\n", dialogs.saveAnswer.toStdString().c_str(),
                                            dialogs.pdfPath.toStdString().c_str());
                                report->close();
                            });
                        });
                  dialogs.saveAnswer = QDir(outDir).absoluteFilePath("prova");
                  dg->BitBtn[8]->click();
                  dg->ListBox1->setCurrentRow(3);
                  emit dg->ListBox1->itemClicked(dg->ListBox1->item(3));
                  dialogs.openAnswer = QDir(outDir).absoluteFilePath("prova.GEN");
                  dg->BitBtn[7]->click();
                  settle();
                  shoot("15_progetto_riletto", dg);
                  modal([&] { dg->BitBtn[12]->click(); },
                        [&] {
                            // Every stored chart, then the four charts of the studies, each pictured and
                            // closed.
                            for (int k = 1; k <= 7; ++k)
                                modal([&, k] { clickLine(chooser->ListBox1, k); },
                                      [&, k] {
                                          QWidget* graph = QApplication::activeModalWidget();
                                          shoot(QString("16_grafico_%1").arg(k), graph);
                                          if (graph && graph != chooser) graph->close();
                                      });
                            // The comparison's charts, after "Studio": monthly cost (line 9), then the cash
                            // flow (10).
                            for (int line : {9, 10})
                                modal([&, line] { clickLine(chooser->ListBox1, line); },
                                      [&, line] {
                                          QWidget* graph = QApplication::activeModalWidget();
                                          shoot(QString("16_grafico_confronto_%1").arg(line), graph);
                                          if (graph && graph != chooser) graph->close();
                                      });
                            std::function<void(int)> studyShot = [&](int k) {
                                later(1500, [&, k] {
                                    auto* graph = qobject_cast<TForm8*>(QApplication::activeModalWidget());
                                    if (!graph) {
                                        studyShot(k); // still computing
                                        return;
                                    }
                                    shoot(QString("17_studio_%1").arg(k), graph);
                                    if (k < 4) studyShot(k + 1);
                                    graph->close();
                                });
                            };
                            studyShot(1);
                            clickLine(chooser->ListBox1, 8);
                            chooser->BitBtn1->click();
                        });
                  modal([&] { dg->BtnEconomici->click(); },
                        [&] {
                            QWidget* window = QApplication::activeModalWidget();
                            shoot("18_parametri_economici", window);
                            if (window && window != dg) window->close();
                        });
                  dg->close();
              });

        // Nothing is lost: a new project typed with decimal commas and calculated, the window left (the
        // question answered "Salva") and opened again, a heat pump looked at in the other view, the
        // part-load classes saved; then the program started again on the same data shows all of it.
        auto ask = [&](const QString& name, const QString& button) {
            answerQuestionLater(shoot, later, 700, name, button);
        };
        dialogs.saveAnswer = QDir(outDir).absoluteFilePath("nuovo_progetto");
        modal([&] { mainWindow->BitBtn4->click(); },
              [&] {
                  shoot("30_riaperto_resta_il_progetto", dg);
                  dg->actionNuovo->trigger();
                  dg->StringGrid3->item(10, 1)->setText("120,5");
                  dg->StringGrid3->item(9, 1)->setText("0,30");
                  dg->Memo1->setPlainText(
                      QString::fromUtf8("nuovo progetto: 120,5 m², energia a 0,30 EUR/kWh"));
                  settle();
                  shoot("31_nuovo_progetto_modificato", dg);
                  modal([&] { dg->BitBtn[11]->click(); },
                        [&] {
                            shoot("32_nuovo_progetto_calcolato", gui.windows.Form_stampa);
                            gui.windows.Form_stampa->close();
                        });
                  ask("33_uscita_domanda_salvare", "Salva");
                  dg->BitBtn[1]->click();
              });
        modal([&] { mainWindow->BitBtn4->click(); },
              [&] {
                  shoot("34_riaperto_nuovo_progetto", dg);
                  dg->close();
              });
        later(800, [&] {
            auto* archive = qobject_cast<TForm4*>(QApplication::activeModalWidget());
            if (!archive) return;
            shoot("35_archivio_pdc_7C", archive);
            archive->RadioItem[0]->click();
            later(300, [&, archive] {
                shoot("36_archivio_pdc_vista_UNI", archive);
                archive->BitBtn1->click(); // nothing changed: nothing asked
            });
        });
        mainWindow->BitBtn2->click();
        later(800, [&] {
            auto* archive = qobject_cast<TForm4*>(QApplication::activeModalWidget());
            if (!archive) return;
            archive->StringGrid1->item(1, 2)->setText("52,65");
            later(300, [&, archive] {
                shoot("37_archivio_parz_modificato", archive);
                archive->BitBtn6->click();
            });
        });
        mainWindow->BitBtn3->click();

        // The program started again on the same folder (the first copy leaves it first).
        QApplication::setQuitOnLastWindowClosed(false);
        gui.dataFolderLock.reset();
        mainWindow->hide();
        again = std::make_unique<AppState>(messages);
        guiAgain = std::make_unique<Gui>(*again, dialogs);
        guiAgain->exeFolder = gui.exeFolder;
        guiAgain->settingsFile = gui.settingsFile;
        mainAgain = createWindows(*guiAgain);
        mainAgain->show();
        later(2500, [&] {
            shoot("40_riavvio", mainAgain.get());
            later(800, [&] {
                auto* archive = qobject_cast<TForm4*>(QApplication::activeModalWidget());
                if (!archive) return;
                shoot("41_riavvio_archivio_parz", archive);
                archive->BitBtn1->click();
            });
            mainAgain->BitBtn3->click();
            Tdatigenerali* dgAgain = guiAgain->windows.datigenerali;
            modal([&] { mainAgain->BitBtn4->click(); },
                  [&, dgAgain] {
                      shoot("42_riavvio_dati_generali", dgAgain);
                      if (!dgAgain->menuRecenti->actions().isEmpty())
                          dgAgain->menuRecenti->actions().first()->trigger();
                      settle();
                      shoot("43_riavvio_progetto_recente", dgAgain);
                      dgAgain->close();
                  });
            later(300, [&] {
                mainAgain->close();
                mainWindow->close();
                QApplication::quit();
            });
        });
    };
    later(1000, start);
    mainWindow->show();
    return QApplication::exec();
}

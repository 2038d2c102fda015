#include "gui/app/start_up.h"

#include <QDate>

#include "engine/climate/data_folders.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "gui/shell/gui_context.h"
#include "gui/shell/instance_lock.h"

namespace pdc::gui {

void startUp(Gui& gui) {
    pdc::Folders folders = pdc::resolveFolders(gui.exeFolder, pdc::UserEnvironment::ofProcess());
    // Without a folder of his own the user still sees and calculates with the shipped archives; what he
    // saves there is refused with its own message.
    try {
        pdc::prepareUserArchives(folders);
    } catch (const pdc::PdcError& e) {
        gui.messages().showError(
            std::string(e.what()) +
            pdc::W("\n\nGli archivi si aprono in sola lettura dalla cartella del programma."));
        folders.archivesFolder = folders.shippedArchivesFolder;
    }
    try {
        pdc::prepareProjectsFolder(folders);
    } catch (const pdc::PdcError& e) {
        gui.messages().show(e.what());
    }
    // What saves killed half-way left in the program's folders goes (only files of processes that are gone).
    for (const std::string* folder : {&folders.archivesFolder, &folders.projectsFolder})
        if (!folder->empty()) pdc::removeStaleTempFiles(*folder);
    pdc::loadReferenceData(gui.app, folders);
    claimDataFolder(gui);
    // Every catalogue that could not be read is told at once, with the offer to put its original back.
    pdc::offerToRestoreUnreadable(gui.app, QDate::currentDate().toString(Qt::ISODate).toStdString());
}

} // namespace pdc::gui

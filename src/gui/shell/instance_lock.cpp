#include "gui/shell/instance_lock.h"

#include <QLockFile>

#include "engine/shell/encoding.h"
#include "gui/shell/gui_context.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

void claimDataFolder(Gui& gui) {
    const std::string folder = gui.app.folders.archivesFolder;
    if (folder.empty()) return;
    auto lock = std::make_shared<QLockFile>(toQString(folder + ".brenvik.lock"));
    // The lock is never taken as forgotten while the copy that holds it runs, however long it has been.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        gui.dataFolderLock = lock;
        return;
    }
    if (lock->error() != QLockFile::LockFailedError) return; // a folder this copy cannot write
    qint64 pid = 0;
    QString host, application;
    lock->getLockInfo(&pid, &host, &application);
    gui.messages().show(
        pdc::W("Un'altra copia del programma (processo ") + std::to_string(pid) +
        pdc::W(") sta già usando la stessa cartella dati:\n") + folder +
        pdc::W(
            "\nI file salvati da una copia possono cambiare quelli letti dall'altra: prima di sostituire un "
            "file cambiato dopo la lettura, il programma chiede che cosa fare."));
}

} // namespace pdc::gui

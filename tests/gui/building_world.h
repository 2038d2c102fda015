#pragma once
#include <filesystem>
#include <string>

#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/shell/text_file.h"
#include "gui_fixture.h"

namespace pdc::gui::testing {

// A window world whose archives folder holds the fixture catalogues, read as at start-up: materials ARIA,
// BLOCCO CALCESTRUZZO, INTONACO DI CALCE, MATTONE PIENO; elements 1 ANGOLO (thermal bridge, K 0.150),
// 2 finestra doppio vetro (transparent, 2.800), 3 PARETE ESTERNA (opaque vertical, 1.370), 4 SOLAIO SU
// CANTINA (opaque lower horizontal, 1.100).
struct BuildingWorld : GuiWorld {
    explicit BuildingWorld(QSize screen = {1280, 800}) : GuiWorld(screen) {
        setFolders();
        for (const char* name : {"materiali.csv", "paretip.csv"})
            copyArchive(name);
        readMaterialsCatalogue(*app);
        readWallArchive(*app, archive("paretip.csv"));
    }
    // Path of a file of the archives folder (engine text).
    std::string archive(const std::string& name) const { return app->folders.archivesFolder + name; }
    std::string archiveBytes(const std::string& name) const { return readFileBytes(archive(name)); }
    void copyArchive(const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc" / name,
                                   exeDir() / "archivi_pdc" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

} // namespace pdc::gui::testing

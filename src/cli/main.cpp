// brenvik-calcola: the seasonal calculation of a project without windows.
// For now it loads the reference data beside the executable and tells what it found.
#include <iostream>
#include <memory>

#include "app_state.h"
#include "climate/reference_loading.h"
#include "shell/encoding.h"

int main(int argc, char** argv) {
    pdc::StderrMessages messages;
    auto app = std::make_unique<pdc::AppState>(messages);
    try {
        pdc::loadReferenceData(*app, pdc::executableFolder(argc > 0 ? argv[0] : nullptr));
    } catch (const pdc::PdcError& e) {
        std::cerr << pdc::toUtf8(e.what()) << "\n";
        return 1;
    }
    const pdc::ClimateStore& c = app->climate;
    std::cout << "brenvik-calcola\n"
              << "archivi: " << pdc::toUtf8(app->folders.archivesFolder) << "\n"
              << "temperature orarie: " << c.allHourlyTempsCount << "\n"
              << "province: " << c.provinceCount << "\n"
              << "comuni: " << c.municipalityLinesRead << "\n";
    return 0;
}

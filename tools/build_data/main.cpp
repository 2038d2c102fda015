// Builds the reference files of data/archivi_pdc/ from the public sources of tools/sources/.
//
//   pdc_build_data SOURCES_DIR OUTPUT_DIR [--report]
//
// Running it twice on the same sources gives the same bytes. With --report it also prints, as Markdown,
// the figures behind the choices (reference provinces and their stations, municipalities not matched, the
// heat-pump model, the elements' K, the example projects).
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "building_data.h"
#include "climate_data.h"
#include "heatpump_data.h"
#include "picture.h"
#include "projects.h"

namespace {

std::string folder(std::string path) {
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: pdc_build_data SOURCES_DIR OUTPUT_DIR [--report]\n";
        return 2;
    }
    const std::string sources = folder(argv[1]), out = folder(argv[2]);
    const bool report = argc > 3 && std::strcmp(argv[3], "--report") == 0;
    try {
        std::filesystem::create_directories(out);
        auto climate = pdc::build::buildClimate(sources);
        pdc::build::writeClimateFiles(climate, out);
        auto heatPumps = pdc::build::buildHeatPumps(sources);
        pdc::build::writeHeatPumpFiles(heatPumps, out);
        pdc::build::writeMainWindowPicture(out);
        auto walls = pdc::build::buildMaterialsAndWalls(sources, out);
        auto examples = pdc::build::buildExampleProjects(sources, out);
        if (report) {
            for (const auto& line : pdc::build::climateReport(climate))
                std::cout << line << '\n';
            std::cout << '\n';
            for (const auto& line : pdc::build::heatPumpReport(heatPumps))
                std::cout << line << '\n';
            std::cout << '\n';
            for (const auto& line : walls)
                std::cout << line << '\n';
            std::cout << '\n';
            for (const auto& line : examples)
                std::cout << line << '\n';
        }
    } catch (const std::exception& e) {
        std::cerr << "pdc_build_data: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

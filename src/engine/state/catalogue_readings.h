#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/errors.h"

namespace pdc {

// The user's catalogues, each read from a file of its own in the archives folder.
enum class Catalogue { Materials, Walls, HeatPumps, DeclaredData, PartLoadClasses };
inline constexpr std::size_t kCatalogueKinds = 5;
inline constexpr std::array<Catalogue, kCatalogueKinds> kCatalogues = {
    Catalogue::Materials, Catalogue::Walls, Catalogue::HeatPumps, Catalogue::DeclaredData,
    Catalogue::PartLoadClasses};

// The file each catalogue is read from and saved to ("materiali.csv", ...).
std::string_view catalogueFileName(Catalogue c);
// What the user calls it: "l'archivio dei materiali", ...
std::string_view catalogueTitle(Catalogue c);

// How the last reading of each catalogue went. A catalogue whose file could not be read holds only what
// the reading got before the fault (or nothing): saving it would put that part in place of the whole file,
// so it is not saved until it has been read whole again (the file mended, or its original put back).
class CatalogueReadings {
  public:
    void readWhole(Catalogue c);
    void failed(Catalogue c, std::string_view path, std::string_view cause);
    bool unreadable(Catalogue c) const { return !slot(c).cause.empty(); }
    // The file that could not be read, and why (file, line and cause as the reader told them).
    const std::string& path(Catalogue c) const { return slot(c).path; }
    const std::string& cause(Catalogue c) const { return slot(c).cause; }
    std::vector<Catalogue> unreadableOnes() const;

  private:
    struct Reading {
        std::string path;
        std::string cause;
    };
    const Reading& slot(Catalogue c) const { return readings_[static_cast<std::size_t>(c)]; }
    std::array<Reading, kCatalogueKinds> readings_;
};

// Runs read, the reader of catalogue c from path, and notes how it went: read whole, or the failure
// (which goes on to the caller).
template <typename Read>
void readingCatalogue(CatalogueReadings& readings, Catalogue c, std::string_view path, Read&& read) {
    try {
        read();
    } catch (const PdcError& e) {
        readings.failed(c, path, e.what());
        throw;
    }
    readings.readWhole(c);
}

// Throws DataError, naming the catalogue, its file and the reading's fault, when catalogue c was not read
// whole: the save of an archive asks this before it writes anything.
void refuseSavingUnreadable(const CatalogueReadings& readings, Catalogue c);

} // namespace pdc

// "materiali.csv": the materials catalogue and its listing.
#include "engine/building/materials_file.h"
#include "engine/state/report_writer.h"
#include "fuzz_support.h"

using namespace pdc;

// Reads the input as the catalogue and, if it is accepted, builds the listing from it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    w.put("materiali.csv", fuzz::bytesOf(data, size));
    bool read = false;
    fuzz::expected([&] {
        readMaterialsCatalogue(*w.app);
        read = true;
    });
    // Outside expected(), so a PdcError thrown by the listing counts as a fault.
    if (read) materialsCatalogueReport(*w.app);
    return 0;
}

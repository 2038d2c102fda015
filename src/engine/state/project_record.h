#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pdc {

// Size of the project record and of a project file, bytes.
inline constexpr std::size_t kProjectRecordSize = 928;

// The open project: every setting of a project, and the 928-byte content of its ".gen" file.
// Texts are Windows-1252, cut to their field's maximum when encoded.
struct ProjectRecord {
    std::string projectFileName;                   // text 130, path of the file last read or written
    std::uint8_t groundSourceMode = 0;             // 1 = ground-temperature model as cold source
    double degreeDayRatio = 0;                     // selected / reference degree days
    double designOutdoorTemp = 0;                  // °C
    double minHeatPumpTemp = 0;                    // °C, heat pump off below
    double maxPlantTemp = 0;                       // °C, heating off above
    std::array<double, 13> monthlyHeatingDemand{}; // kWh, [1..12]; [0] unused
    std::array<double, 13> monthlyDhwDemand{};     // kWh, [1..12]
    std::array<double, 13> monthlyDegreeDays{};    // °C·day, [1..12]
    std::int16_t reserved1 = 0;                    // 1 in a new project
    std::int16_t reserved2 = 0;                    // 1 in a new project
    double sheetSpecificDemand = 0;                // kWh/m² from the building sheet
    std::string selectedLocationName;              // text 130
    std::string referenceLocationName;             // text 130
    std::uint16_t selectedHeatPump = 0;            // 1..100
    std::uint16_t referenceProvince = 0;           // 0 = none
    std::uint16_t selectedMunicipality = 0;        // 0 = a province alone
    std::uint16_t selectedPartLoadClass = 0;       // 1..10
    std::uint16_t referenceDegreeDays = 0;
    std::uint16_t selectedDegreeDays = 0;
    double referenceAltitude = 0; // m
    double locationAltitude = 0;  // m
    double ks = 0;                // kWh/(°C·h)
    double flowTemp = 0;          // °C
    double dhwTemp = 0;           // °C
    double demandIncreasePct = 0; // %
    double groundDepth = 0;       // m
    double groundDiffusivity = 0;
    double specificDemand = 0;   // kWh/m²
    double electricityPrice = 0; // EUR/kWh
    double degreeDays = 0;       // °C·day
    double altitude = 0;         // m
    double heatingDays = 0;      // days
    std::string climateZone;     // text 5
    double sheetHt = 0;          // W/K
    double sheetHv = 0;          // W/K
    double heatedVolume = 0;     // m³
    double floorArea = 0;        // m²
    double reserved3 = 0;        // 10.0 in a new project
    double reserved4 = 0;        // 50.0 in a new project
    double reserved5 = 0;        // 6.5 in a new project
    double temperatureShift = 0; // °C

    // The bytes as last read (gaps and the unused tail of each text are written back as held).
    std::array<std::uint8_t, kProjectRecordSize> heldBytes{};
};

// The 928 bytes of the record, little-endian, texts with their length byte.
std::array<std::uint8_t, kProjectRecordSize> encodeProjectRecord(const ProjectRecord& record);

// The record held in 928 bytes (at least 928 must be given; later bytes are ignored).
ProjectRecord decodeProjectRecord(std::string_view bytes);

} // namespace pdc

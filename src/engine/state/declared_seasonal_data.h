#pragma once
#include <array>
#include <optional>
#include <string>

namespace pdc {

// The fields of the declared EN 14825 data of one application (average climate), in the order of the
// declared-data file: rated design load, SCOP, seasonal efficiency, bivalent temperature, operation limit,
// then capacity Pdh, COP and degradation coefficient Cdh at Tj = -7, +2, +7 and +12 °C, capacity and COP at
// the bivalent temperature, and capacity, COP and Cdh at the operation limit.
enum DeclaredField : int {
    kDeclPrated,
    kDeclScop,
    kDeclEtas,
    kDeclTbiv,
    kDeclTol,
    kDeclPdhM7,
    kDeclCopM7,
    kDeclCdhM7,
    kDeclPdhP2,
    kDeclCopP2,
    kDeclCdhP2,
    kDeclPdhP7,
    kDeclCopP7,
    kDeclCdhP7,
    kDeclPdhP12,
    kDeclCopP12,
    kDeclCdhP12,
    kDeclPdhBiv,
    kDeclCopBiv,
    kDeclPdhTol,
    kDeclCopTol,
    kDeclCdhTol,
    kDeclaredFieldCount
};

// The two applications of the declarations: [0] low temperature (35 °C), [1] medium temperature (55 °C).
inline constexpr int kApplicationCount = 2;
inline constexpr std::array<int, kApplicationCount> kApplicationFlow{35, 55};

// Declared EN 14825 data of one application. A field the declaration does not give is empty. `problem`
// holds what was wrong with the text the data came from (a field that is not a number), empty otherwise.
struct DeclaredApplication {
    std::array<std::optional<double>, kDeclaredFieldCount> value{};
    std::string problem;

    // Nothing declared and nothing wrong.
    bool empty() const {
        if (!problem.empty()) return false;
        for (const auto& v : value)
            if (v.has_value()) return false;
        return true;
    }
    bool operator==(const DeclaredApplication&) const = default;
};

// Declared data of one heat pump of the archive, both applications, and its category.
struct DeclaredSeasonalData {
    std::array<DeclaredApplication, kApplicationCount> application{};
    // A low-temperature heat pump (Reg. (UE) 813/2013: one that cannot deliver 52 °C at -7 °C outdoor)
    // as declared; empty when not declared.
    std::optional<bool> lowTemperature;

    // The category that counts: as declared, else low temperature when nothing is declared at 55 °C.
    bool isLowTemperature() const { return lowTemperature.value_or(application[1].empty()); }
    bool empty() const {
        if (lowTemperature) return false;
        for (const auto& a : application)
            if (!a.empty()) return false;
        return true;
    }
    bool operator==(const DeclaredSeasonalData&) const = default;
};

} // namespace pdc

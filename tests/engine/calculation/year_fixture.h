#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/shell/messages.h"
#include "engine/state/app_state.h"

namespace pdc::test {

// Temperature of an hour, given its month 1..12, day of the month and hour of the day 0..23.
using HourTemp = std::function<double(int month, int day, int hour)>;

// Calls f for each hour of the 365-day year in order with (index 1..8760, month, day, hour of the day).
// Month lengths are written out here, independently of the program's calendar.
inline void forEachHour(const std::function<void(int, int, int, int)>& f) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int i = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= lengths[m - 1]; ++d)
            for (int h = 0; h < 24; ++h)
                f(++i, m, d, h);
}

// A fresh application state per test, with helpers that fill the climate tables directly.
struct YearFixture {
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);

    // Sets the working year (temperatures and calendar) straight, as buildWorkingYear leaves it.
    void setWorkingYear(const HourTemp& temp) {
        forEachHour([&](int i, int m, int d, int h) {
            app->calc.workingYearMonth[i] = static_cast<std::uint8_t>(m);
            app->calc.workingYearDay[i] = static_cast<std::uint8_t>(d);
            app->climate.workingYear[i] = temp(m, d, h);
        });
    }

    // Puts province k in the province table.
    void setProvince(int k, const std::string& name, double altitude, int gradientClass, double designTemp,
                     int degreeDays) {
        ProvinceRecord& p = app->climate.provinces[k];
        p.name = name;
        p.code = "XX";
        p.altitude = altitude;
        p.gradientClass = static_cast<std::uint16_t>(gradientClass);
        p.designTemp = designTemp;
        p.degreeDays = static_cast<std::uint16_t>(degreeDays);
        app->climate.provinceNames[k] = name;
        if (app->climate.provinceCount < k) app->climate.provinceCount = static_cast<std::uint16_t>(k);
    }

    // Puts municipality j in the municipality table.
    void setMunicipality(int j, const std::string& name, int altitude, int province, int degreeDays,
                         const std::string& zone) {
        MunicipalityRecord& m = app->climate.municipalities[j];
        m.name = name;
        m.altitude = altitude;
        m.provinceIndex = province;
        m.degreeDays = static_cast<std::uint16_t>(degreeDays);
        m.zone = zone;
        m.provinceCode = "XX";
    }

    // Writes the hourly year of province k into the database and counts the values up to its end. The
    // database holds tenths of a degree from -40.0 to 59.9 °C: any other temperature is a fault of the test.
    void setDatabaseYear(int k, const HourTemp& temp) {
        long base = static_cast<long>(k - 1) * 8760;
        forEachHour([&](int i, int m, int d, int h) {
            const double t = temp(m, d, h);
            const long code = std::lround(t * 10) + kHourlyOffset;
            if (code < 0 || code > 999 || hourlyCelsiusOfCode(static_cast<std::uint16_t>(code)) != t)
                throw std::invalid_argument("the hourly database cannot hold " + std::to_string(t) + " °C");
            app->climate.allHourlyCodes[static_cast<std::size_t>(base + i)] =
                static_cast<std::uint16_t>(code);
        });
        if (app->climate.allHourlyTempsCount < base + 8760)
            app->climate.allHourlyTempsCount = static_cast<int>(base + 8760);
    }

    // The report as text, one line per "\n".
    std::string reportText() const { return pdc::reportText(app->report); }
};

} // namespace pdc::test

/*
 * Checks the monthly table of heat, electricity and running hours, with its totals and the cost
 * line beneath. The tests write energy results straight into the app, call energySummary once and
 * then read the report text back by column position. The layout is therefore part of what is
 * tested: a month name in 12 characters, then columns of 8.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "energy_test_support.h"
#include "engine/calculation/energy_summary.h"
#include "engine/shell/calendar.h"
#include "engine/shell/text.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// The report line of month m ("Gennaio" ...), or "" when there is none.
std::string monthLine(const std::string& text, int m) {
    // Pads the name to the 12 characters of the first column and looks for it at the start of a
    // line. Seven spaces are enough for the shortest name, five letters, and cut trims the longer
    // ones.
    std::istringstream in(text);
    std::string line;
    std::string head = cut(monthName(m) + std::string(7, ' '), 12);
    while (std::getline(in, line))
        if (line.rfind(head, 0) == 0) return line;
    return "";
}

TEST(EnergySummary, FlagsMonthsWhoseHoursExceedTheMonth) {
    struct Case {
        int month;
        double heatingHours, dhwHours;
        const char* flag; // what follows the total-hours column
    } cases[] = {
        {4, 600, 150, " >720"}, // 30 days
        {5, 600, 150, " >744"}, // 31 days
        {3, 550, 150, ""},      // 700 of 744
        {2, 600, 100, " >672"}, // February, 28 days
        {1, 744, 0, ""},        // exactly the month is not beyond it
    };
    // One report serves all the rows, since each uses a different month.
    EnergyFixture f;
    for (const auto& c : cases) {
        f.app->energy.monthlyPdcHours[static_cast<std::size_t>(c.month)] = c.heatingHours;
        f.app->energy.dhwHours[static_cast<std::size_t>(c.month)] = c.dhwHours;
    }
    energySummary(*f.app);
    std::string text = reportText(f.app->report);
    for (const auto& c : cases) {
        std::string line = monthLine(text, c.month);
        std::string hours = formatReal(c.heatingHours + c.dhwHours, 8, 0);
        // Skips the name and seven columns to reach the total hours. The comparison runs to the
        // end of the line, so an empty flag also proves that nothing follows.
        EXPECT_EQ(line.substr(12 + 7 * 8), hours + c.flag) << line;
    }
    EXPECT_EQ(monthLine(text, 4),
              "Aprile             0       0       0       0       0     600     150     750 >720");
}

TEST(EnergySummary, MonthOutsideTheHeatingSeasonShowsItsHotWater) {
    EnergyFixture f;
    // Hot water alone, with the heating left at 0: the month must not be skipped or shown empty.
    f.app->project.monthlyDhwDemand[7] = 240;
    f.app->energy.dhwHours[7] = 30;
    f.app->energy.dhwEea[7] = 60;
    energySummary(*f.app);
    EXPECT_EQ(monthLine(reportText(f.app->report), 7),
              "Luglio             0     240       0     240      60       0      30      30");
}

TEST(EnergySummary, ColumnsAddUpToTheTotalsAsPrinted) {
    EnergyFixture f;
    for (int m = 1; m <= 12; ++m) {
        auto i = static_cast<std::size_t>(m);
        // Fractions are chosen so that rounding the sum and summing the rounded months give
        // different results.
        f.app->project.monthlyHeatingDemand[i] = 0.4; // shown as 0 twelve times
        f.app->project.monthlyDhwDemand[i] = 100.4;   // shown as 100
        f.app->energy.monthlyEtc[i] = 10.5 * m;
        f.app->energy.monthlyEtf[i] = 3.3 * m;
        f.app->energy.monthlyEea[i] = 1.45 * m;
        f.app->energy.dhwEea[i] = 0.6;
        f.app->energy.monthlyPdcHours[i] = 7 * m;
        f.app->energy.dhwHours[i] = 12.45;
    }
    energySummary(*f.app);
    std::string text = reportText(f.app->report);
    std::vector<double> sums(7, 0);
    for (int m = 1; m <= 12; ++m) {
        std::string line = monthLine(text, m);
        // Reads back the printed, already rounded figures. Seven columns are added up; the eighth,
        // the total hours, is not checked here.
        for (std::size_t c = 0; c < 7; ++c)
            sums[c] += numberOr0(line.substr(12 + 8 * c, 8));
    }
    std::size_t at = text.find("Totali      ");
    ASSERT_NE(at, std::string::npos);
    std::string totals = text.substr(at, 12 + 7 * 8);
    for (std::size_t c = 0; c < 7; ++c)
        EXPECT_DOUBLE_EQ(numberOr0(totals.substr(12 + 8 * c, 8)), sums[c])
            << "column " << c + 1 << ": " << totals;
    // Unrounded, the months would add up to 4.8 and 1 204.8, printed as 5 and 1205. The totals
    // must instead match what a reader gets by adding the column: 0 and 1200.
    EXPECT_EQ(totals.substr(12, 16), "       0    1200");
}

TEST(EnergySummary, SeasonCostAndUnitCost) {
    EnergyFixture f;
    // The season figures are set directly, so the cost line is tested apart from the monthly rows.
    f.app->project.electricityPrice = 0.2;
    f.app->energy.seasonEtf = 1000;
    f.app->energy.dhwSeasonDemand = 1000;
    f.app->energy.seasonEea = 300;
    f.app->energy.dhwSeasonEea = 200;
    energySummary(*f.app);
    // 500 kWh x 0.2 = 100 euro over 2000 kWh of heat
    EXPECT_NE(reportText(f.app->report)
                  .find("spesa energia elettrica totale:  100 euro  costo unitario energia:0.050 EURO/kwh\n"),
              std::string::npos);
}

TEST(EnergySummary, NoHeatSuppliedGivesNdUnitCost) {
    EnergyFixture f;
    energySummary(*f.app);
    std::string text = reportText(f.app->report);
    // No heat means no divisor for the unit cost, so it reads n.d., while the total cost is a true
    // 0.
    EXPECT_NE(text.find("spesa energia elettrica totale:    0 euro  costo unitario energia: n.d. EURO/kwh\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

} // namespace
} // namespace pdc

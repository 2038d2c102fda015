#include <gtest/gtest.h>

#include <map>

#include "heatpump/declared_data.h"
#include "shell/encoding.h"

namespace pdc {
namespace {

TEST(DeclaredData, KeymarkColumnsOfARow) {
    std::map<std::string, std::string> row{
        {"en14825avg_low35_prated_kW", "7.65"}, {"en14825avg_low35_scop", "4.75"},
        {"en14825avg_low35_cdh_tol", ""},       {"en14825avg_med55_prated_kW", "7.50"},
        {"en14825avg_med55_scop", "n/a"},
    };
    auto cell = [&](std::string_view column) {
        auto it = row.find(std::string(column));
        return it == row.end() ? std::string() : it->second;
    };
    DeclaredApplication low = declaredFromKeymark(0, cell);
    EXPECT_EQ(low.value[kDeclPrated], 7.65);
    EXPECT_EQ(low.value[kDeclScop], 4.75);
    EXPECT_FALSE(low.value[kDeclCdhTol].has_value());
    EXPECT_TRUE(low.problem.empty());
    DeclaredApplication medium = declaredFromKeymark(1, cell);
    EXPECT_EQ(medium.value[kDeclPrated], 7.5);
    EXPECT_FALSE(medium.value[kDeclScop].has_value());
    EXPECT_EQ(medium.problem, W("SCOP non è un numero: \"n/a\""));
    EXPECT_EQ(keymarkColumn(1, kDeclPdhBiv), "en14825avg_med55_pdh_tbiv_kW");
}

} // namespace
} // namespace pdc

#pragma once
#include <string>
#include <vector>

namespace pdc::build {

// One municipality of the DPR 412/1993 table as it is shipped (texts in Windows-1252).
struct Municipality {
    std::string name;          // upper case
    std::string sourceCode;    // province code printed in the 1993 table
    std::string code;          // today's province code
    std::string region;        // today's region (UTF-8, ISTAT spelling)
    bool matchedIstat = false; // found in today's ISTAT list
    int altitude = 0;          // m
    int degreeDays = 0;
    std::string zone;
    int provinceIndex = 0; // line of its reference province
};

// One reference province: a line of "province.csv" and its 8 760 hours in "totaleW.txt".
struct ReferenceProvince {
    std::string code;
    std::string station;     // column of the CTI hourly table
    std::string stationName; // UTF-8
    double stationAltitude = 0;
    std::string capital;      // Windows-1252, as in the municipality table
    std::string designSource; // name in the DPR 1052/1977 table (UTF-8)
    std::string region;
    int altitude = 0;
    int degreeDays = 0;
    std::string zone;
    double designTemp = 0;
    int gradientClass = 2;     // 1 °C per 200 m: no public source gives the classes
    std::vector<double> hours; // °C, 1 January 00-01 to 31 December 23-24
    int municipalityCount = 0; // municipalities that refer to it
};

struct ClimateBuild {
    std::vector<Municipality> municipalities; // sorted by upper-cased name
    std::vector<ReferenceProvince> provinces; // in file order
    std::vector<std::string> corrections;     // what was changed in the source table, one line each
};

// Reads the sources below sourcesDir and builds the municipalities and reference provinces.
ClimateBuild buildClimate(const std::string& sourcesDir);

// The fixed-column line of "province.csv".
std::string provinceLine(const ReferenceProvince& p);

// The ";"-separated line of "daticlimaticicomuni.csv".
std::string municipalityLine(const Municipality& m);

// Writes "totaleW.txt", "province.csv" and "daticlimaticicomuni.csv" into outDir (ending with a separator).
void writeClimateFiles(const ClimateBuild& build, const std::string& outDir);

// Degree days (base 20 °C) of an hourly year over the heating period of a climate zone, computed day by
// day as the program does.
int stationDegreeDays(const std::vector<double>& hours, const std::string& zone);

// A readable account of the choices: reference provinces with their station figures, unmatched names.
std::vector<std::string> climateReport(const ClimateBuild& build);

} // namespace pdc::build

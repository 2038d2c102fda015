/*
 * Checks the fixed-size binary form of a project record, which encodeProjectRecord writes and
 * decodeProjectRecord reads. Fields sit at fixed offsets, and the texts checked here are a length
 * byte followed by their characters. Bytes that belong to no field or lie past the end of a text
 * must survive a decode and encode.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/state/project_record.h"

using namespace pdc;

namespace {
double readDouble(const std::array<std::uint8_t, kProjectRecordSize>& b, std::size_t at) {
    double v;
    std::memcpy(&v, &b[at], 8);
    return v;
}
} // namespace

TEST(ProjectRecord, FieldsLandAtTheirOffsets) {
    ProjectRecord r;
    r.projectFileName = "villa.gen";
    r.designOutdoorTemp = -5.0;
    r.monthlyHeatingDemand[12] = 1980;
    r.selectedLocationName = W("Forlì");
    r.selectedHeatPump = 0x0102;
    r.climateZone = "EEEEEEEE"; // cut to 5
    r.temperatureShift = 1.5;
    auto b = encodeProjectRecord(r);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1]), 9), "villa.gen");
    EXPECT_EQ(readDouble(b, 144), -5.0);
    // The array is used from index 1, so month 12 is the twelfth slot: 168 + 11 * 8 = 256.
    EXPECT_EQ(readDouble(b, 168 + 11 * 8), 1980.0);
    EXPECT_EQ(b[472], 5);
    EXPECT_EQ(b[477], 0xEC); // ì in Windows-1252
    // The low byte of 0x0102 comes first.
    EXPECT_EQ(b[734], 0x02);
    EXPECT_EQ(b[735], 0x01);
    EXPECT_EQ(b[856], 5);
    EXPECT_EQ(readDouble(b, 920), 1.5);
}

TEST(ProjectRecord, RoundTripKeepsEveryByteIncludingGaps) {
    std::string bytes(kProjectRecordSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    bytes[0] = 3; // short texts so the tails are kept as held
    bytes[472] = 2;
    bytes[603] = 0;
    bytes[856] = 1;
    ProjectRecord r = decodeProjectRecord(bytes);
    auto again = encodeProjectRecord(r);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.data()), again.size()), bytes);
}

TEST(ProjectRecord, ShortInputIsAnError) {
    // The double at offset 920 ends at byte 927, so a record needs at least 928 bytes and 927 are
    // one too few.
    EXPECT_THROW(decodeProjectRecord(std::string(927, '\0')), IoError);
}

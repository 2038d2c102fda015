/*
 * Converts a project record to its 928-byte image and back, with each field at a fixed offset.
 * Decoding keeps a copy of the bytes it was given inside the record, and encoding starts from that
 * copy and overlays the fields, so bytes that belong to no field survive a read followed by a
 * write. The two functions list the same offsets separately: a field moved, added or resized in
 * one must change in the other as well.
 */
#include "engine/state/project_record.h"

#include <bit>
#include <cstring>

#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"

namespace pdc {

namespace {

// Bytes are taken from values by shifting, so either host order yields the same image; a mixed
// order, where doubles and integers might disagree, stops the build.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

class Writer {
  public:
    explicit Writer(std::array<std::uint8_t, kProjectRecordSize>& b) : b_(b) {}
    void u8(std::size_t at, std::uint8_t v) { b_[at] = v; }
    void u16(std::size_t at, std::uint16_t v) {
        b_[at] = static_cast<std::uint8_t>(v & 0xFF);
        b_[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void i16(std::size_t at, std::int16_t v) { u16(at, static_cast<std::uint16_t>(v)); }
    // The bit pattern is stored lowest byte first: 1.0 is 0x3FF0000000000000, so the bytes are six
    // zeros, then F0 and 3F.
    void f64(std::size_t at, double v) {
        auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            b_[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    // A text field takes max + 1 bytes, its length first. The length must fit that one byte, so
    // max may not exceed 255. "Roma" at 472 writes 4 there and the letters at 473 to 476; the rest
    // of the field keeps what it held, because only n bytes are copied.
    void text(std::size_t at, std::size_t max, const std::string& s) {
        std::size_t n = std::min(max, s.size());
        b_[at] = static_cast<std::uint8_t>(n);
        std::memcpy(&b_[at + 1], s.data(), n);
    }

  private:
    std::array<std::uint8_t, kProjectRecordSize>& b_;
};

class Reader {
  public:
    explicit Reader(const std::uint8_t* b) : b_(b) {}
    std::uint8_t u8(std::size_t at) const { return b_[at]; }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(b_[at] | (b_[at + 1] << 8)); }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    double f64(std::size_t at) const {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(b_[at + i]) << (8 * i);
        return std::bit_cast<double>(bits);
    }
    // The stored length is capped at the field's maximum: a length byte of 200 in a 130-character
    // field gives 130 characters, not the start of the next field.
    std::string text(std::size_t at, std::size_t max) const {
        std::size_t n = std::min<std::size_t>(max, b_[at]);
        return std::string(reinterpret_cast<const char*>(b_ + at + 1), n);
    }

  private:
    const std::uint8_t* b_;
};

} // namespace

std::array<std::uint8_t, kProjectRecordSize> encodeProjectRecord(const ProjectRecord& r) {
    // Starting from the held bytes leaves the gaps, such as 132 to 135 and 746 to 751, as they
    // were read; a record whose held bytes were never filled has zeros there.
    auto bytes = r.heldBytes;
    Writer w(bytes);
    w.text(0, 130, withoutNameBytes(r.projectFileName)); // the name as Windows-1252 can hold it
    w.u8(131, r.groundSourceMode);
    w.f64(136, r.degreeDayRatio);
    w.f64(144, r.designOutdoorTemp);
    w.f64(152, r.minHeatPumpTemp);
    w.f64(160, r.maxPlantTemp);
    // Month 1 goes to the first slot, so element 0 is not stored. Heating demand for month 12
    // lands at 168 + 88 = 256 and ends just before 264, where the next array begins.
    for (int m = 1; m <= 12; ++m) {
        w.f64(168 + 8 * (m - 1), r.monthlyHeatingDemand[m]);
        w.f64(264 + 8 * (m - 1), r.monthlyDhwDemand[m]);
        w.f64(360 + 8 * (m - 1), r.monthlyDegreeDays[m]);
    }
    w.i16(456, r.reserved1);
    w.i16(458, r.reserved2);
    w.f64(464, r.sheetSpecificDemand);
    w.text(472, 130, r.selectedLocationName);
    w.text(603, 130, r.referenceLocationName);
    w.u16(734, r.selectedHeatPump);
    w.u16(736, r.referenceProvince);
    w.u16(738, r.selectedMunicipality);
    w.u16(740, r.selectedPartLoadClass);
    w.u16(742, r.referenceDegreeDays);
    w.u16(744, r.selectedDegreeDays);
    w.f64(752, r.referenceAltitude);
    w.f64(760, r.locationAltitude);
    w.f64(768, r.ks);
    w.f64(776, r.flowTemp);
    w.f64(784, r.dhwTemp);
    w.f64(792, r.demandIncreasePct);
    w.f64(800, r.groundDepth);
    w.f64(808, r.groundDiffusivity);
    w.f64(816, r.specificDemand);
    w.f64(824, r.electricityPrice);
    w.f64(832, r.degreeDays);
    w.f64(840, r.altitude);
    w.f64(848, r.heatingDays);
    w.text(856, 5, r.climateZone);
    w.f64(864, r.sheetHt);
    w.f64(872, r.sheetHv);
    w.f64(880, r.heatedVolume);
    w.f64(888, r.floorArea);
    w.f64(896, r.reserved3);
    w.f64(904, r.reserved4);
    w.f64(912, r.reserved5);
    w.f64(920, r.temperatureShift);
    return bytes;
}

ProjectRecord decodeProjectRecord(std::string_view bytes) {
    if (bytes.size() < kProjectRecordSize) throw IoError("Project record shorter than 928 bytes");
    ProjectRecord r;
    // The reader points into this copy, so it must be filled before the first field is read.
    std::memcpy(r.heldBytes.data(), bytes.data(), kProjectRecordSize);
    Reader rd(r.heldBytes.data());
    r.projectFileName = rd.text(0, 130);
    r.groundSourceMode = rd.u8(131);
    r.degreeDayRatio = rd.f64(136);
    r.designOutdoorTemp = rd.f64(144);
    r.minHeatPumpTemp = rd.f64(152);
    r.maxPlantTemp = rd.f64(160);
    for (int m = 1; m <= 12; ++m) {
        r.monthlyHeatingDemand[m] = rd.f64(168 + 8 * (m - 1));
        r.monthlyDhwDemand[m] = rd.f64(264 + 8 * (m - 1));
        r.monthlyDegreeDays[m] = rd.f64(360 + 8 * (m - 1));
    }
    r.reserved1 = rd.i16(456);
    r.reserved2 = rd.i16(458);
    r.sheetSpecificDemand = rd.f64(464);
    r.selectedLocationName = rd.text(472, 130);
    r.referenceLocationName = rd.text(603, 130);
    r.selectedHeatPump = rd.u16(734);
    r.referenceProvince = rd.u16(736);
    r.selectedMunicipality = rd.u16(738);
    r.selectedPartLoadClass = rd.u16(740);
    r.referenceDegreeDays = rd.u16(742);
    r.selectedDegreeDays = rd.u16(744);
    r.referenceAltitude = rd.f64(752);
    r.locationAltitude = rd.f64(760);
    r.ks = rd.f64(768);
    r.flowTemp = rd.f64(776);
    r.dhwTemp = rd.f64(784);
    r.demandIncreasePct = rd.f64(792);
    r.groundDepth = rd.f64(800);
    r.groundDiffusivity = rd.f64(808);
    r.specificDemand = rd.f64(816);
    r.electricityPrice = rd.f64(824);
    r.degreeDays = rd.f64(832);
    r.altitude = rd.f64(840);
    r.heatingDays = rd.f64(848);
    r.climateZone = rd.text(856, 5);
    r.sheetHt = rd.f64(864);
    r.sheetHv = rd.f64(872);
    r.heatedVolume = rd.f64(880);
    r.floorArea = rd.f64(888);
    r.reserved3 = rd.f64(896);
    r.reserved4 = rd.f64(904);
    r.reserved5 = rd.f64(912);
    r.temperatureShift = rd.f64(920);
    return r;
}

} // namespace pdc

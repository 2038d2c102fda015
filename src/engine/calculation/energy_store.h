#pragma once

namespace pdc {

// Heating balance, hot water, summary and verification results of the seasonal calculation.
struct EnergyStore {};

} // namespace pdc

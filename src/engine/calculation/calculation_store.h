#pragma once

namespace pdc {

// Working tables and results of the seasonal calculation.
struct CalculationStore {};

} // namespace pdc

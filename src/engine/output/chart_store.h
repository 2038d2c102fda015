#pragma once

namespace pdc {

// Chart preparation, the stored bar charts (graph list) and the result chart.
struct ChartStore {};

} // namespace pdc

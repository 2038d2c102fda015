#pragma once

namespace pdc {

// Tells the C library to keep the memory a calculation frees for the next one, instead of handing it back
// to the system at once. A run allocates and frees some hundred kilobytes of hourly tables; handed back
// every time, each run paid for clearing the pages and for the system's bookkeeping on every core (several
// times the calculation itself on a busy virtual machine). Up to 64 MB of freed memory stays with the
// process. Programs call it once at start, before any thread starts.
void keepFreedMemoryForReuse();

} // namespace pdc

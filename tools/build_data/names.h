#pragma once
#include <string>
#include <string_view>

namespace pdc::build {

// A Windows-1252 text in upper case, accented letters included (à -> À, ž -> Ž).
std::string upperCp1252(std::string_view text);

// The key two spellings of a place name share: Windows-1252 text upper-cased, accents dropped, and
// everything but letters and digits removed ("Antey-Saint-André" and "ANTEY SAINT ANDRÈ" give
// ANTEYSAINTANDRE).
std::string nameKey(std::string_view cp1252);

} // namespace pdc::build

#pragma once
#include <stdexcept>
#include <string>

namespace pdc {

// Base of every failure that aborts the current action; what() is the user's message (Windows-1252).
class PdcError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written.
class IoError : public PdcError {
  public:
    using PdcError::PdcError;
};

// The content of a file is not what its format allows (a number field that is not a number, a file empty
// where data is required, a project value outside its physical range).
class DataError : public PdcError {
  public:
    using PdcError::PdcError;
};

// An index outside a table's capacity, or an integer outside its type.
class RangeError : public PdcError {
  public:
    using PdcError::PdcError;
};

} // namespace pdc

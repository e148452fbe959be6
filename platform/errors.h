// The program's failures are exceptions that carry a German message for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the program raises itself; what() is the German message (UTF-8).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number in the user's format.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A size or index outside its allowed range (e.g. a negative list length).
class RangeError : public Error {
public:
    RangeError() : Error("Fehler bei Bereichsprüfung") {}
};

// A file that cannot be opened, read or written.
class FileError : public Error {
public:
    using Error::Error;
};

} // namespace platform

// The one error storagekit throws: what failed, and the file where there is one.
#pragma once

#include <stdexcept>

// Every failure in storagekit: bytes that are no sound storage, a refused access, a failed read
// or write. The message says what failed and names the file where there is one.
class QotStorageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The zip package storage's name for it.
using QotPackageError = QotStorageError;

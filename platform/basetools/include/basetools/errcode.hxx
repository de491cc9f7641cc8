// Error codes of the office's input/output layer: class in bits 8..12, code in the low byte.
// The numbers that callers compare against (wrong format 3861, not supported 3088, pending
// 797) are fixed; the rest follow the same scheme.

#pragma once

#include <sal/types.h>

// Builds error codes by or-ing a class constant, already shifted into bits 8 to 12, with a code in
// the low byte. A caller can thus test for one failure by comparing the whole number, or for a
// kind of failure by masking out the class first. The stream layer's names are aliases of the same
// constants, so a code stored under one name compares equal under the other. Zero stands for
// success and belongs to no class.
typedef sal_uInt32 ErrCode;

inline constexpr ErrCode ERRCODE_NONE = 0;

// Masking drops the low byte and everything above bit 12: 3861 is 0x0F15, and with this mask gives
// 0x0F00, which is ERRCODE_CLASS_FORMAT.
inline constexpr ErrCode ERRCODE_CLASS_MASK = 0x1F00;
// The classes are consecutive numbers, not flags: class 3 shares its bits with classes 1 and 2.
// Compare the masked code with == instead of testing it with a bitwise and.
inline constexpr ErrCode ERRCODE_CLASS_ABORT = 1u << 8;
inline constexpr ErrCode ERRCODE_CLASS_GENERAL = 2u << 8;
inline constexpr ErrCode ERRCODE_CLASS_NOTEXISTS = 3u << 8;
inline constexpr ErrCode ERRCODE_CLASS_ALREADYEXISTS = 4u << 8;
inline constexpr ErrCode ERRCODE_CLASS_ACCESS = 5u << 8;
inline constexpr ErrCode ERRCODE_CLASS_PATH = 6u << 8;
inline constexpr ErrCode ERRCODE_CLASS_LOCKING = 7u << 8;
inline constexpr ErrCode ERRCODE_CLASS_PARAMETER = 8u << 8;
inline constexpr ErrCode ERRCODE_CLASS_SPACE = 9u << 8;
inline constexpr ErrCode ERRCODE_CLASS_NOTSUPPORTED = 10u << 8;
inline constexpr ErrCode ERRCODE_CLASS_READ = 11u << 8;
inline constexpr ErrCode ERRCODE_CLASS_WRITE = 12u << 8;
inline constexpr ErrCode ERRCODE_CLASS_UNKNOWN = 13u << 8;
inline constexpr ErrCode ERRCODE_CLASS_VERSION = 14u << 8;
inline constexpr ErrCode ERRCODE_CLASS_FORMAT = 15u << 8;

inline constexpr ErrCode ERRCODE_IO_GENERAL = ERRCODE_CLASS_GENERAL | 0x01;
inline constexpr ErrCode ERRCODE_IO_NOTEXISTS = ERRCODE_CLASS_NOTEXISTS | 0x02;
inline constexpr ErrCode ERRCODE_IO_ALREADYEXISTS = ERRCODE_CLASS_ALREADYEXISTS | 0x03;
inline constexpr ErrCode ERRCODE_IO_ACCESSDENIED = ERRCODE_CLASS_ACCESS | 0x07;
inline constexpr ErrCode ERRCODE_IO_NOTEXISTSPATH = ERRCODE_CLASS_PATH | 0x0B;
inline constexpr ErrCode ERRCODE_IO_LOCKVIOLATION = ERRCODE_CLASS_LOCKING | 0x0D;
inline constexpr ErrCode ERRCODE_IO_INVALIDPARAMETER = ERRCODE_CLASS_PARAMETER | 0x0E;
inline constexpr ErrCode ERRCODE_IO_OUTOFSPACE = ERRCODE_CLASS_SPACE | 0x0F;
// The fixed number decides the class: 12 * 256 + 16 = 3088, so masking this code gives
// ERRCODE_CLASS_WRITE and not ERRCODE_CLASS_NOTSUPPORTED.
inline constexpr ErrCode ERRCODE_IO_NOTSUPPORTED = ERRCODE_CLASS_WRITE | 0x10; // 3088
inline constexpr ErrCode ERRCODE_IO_CANTREAD = ERRCODE_CLASS_READ | 0x11;
inline constexpr ErrCode ERRCODE_IO_CANTWRITE = ERRCODE_CLASS_WRITE | 0x12;
inline constexpr ErrCode ERRCODE_IO_CANTSEEK = ERRCODE_CLASS_GENERAL | 0x13;
inline constexpr ErrCode ERRCODE_IO_CANTTELL = ERRCODE_CLASS_GENERAL | 0x14;
inline constexpr ErrCode ERRCODE_IO_WRONGFORMAT = ERRCODE_CLASS_FORMAT | 0x15; // 3861
inline constexpr ErrCode ERRCODE_IO_WRONGVERSION = ERRCODE_CLASS_VERSION | 0x16;
// 3 * 256 + 29 = 797, so a test for ERRCODE_CLASS_NOTEXISTS matches this code too; compare the
// whole code to tell pending from not found.
inline constexpr ErrCode ERRCODE_IO_PENDING = ERRCODE_CLASS_NOTEXISTS | 0x1D; // 797
inline constexpr ErrCode ERRCODE_IO_OUTOFMEMORY = ERRCODE_CLASS_SPACE | 0x1E;
// A FIFO, device, socket or folder named where a file is read.
inline constexpr ErrCode ERRCODE_IO_NOTAFILE = ERRCODE_CLASS_READ | 0x1F;

// The stream layer's names for the same codes.
inline constexpr ErrCode QVSTREAM_OK = ERRCODE_NONE;
// As an alias has the same value as its ERRCODE_IO name, one switch cannot have a case for both.
inline constexpr ErrCode QVSTREAM_GENERALERROR = ERRCODE_IO_GENERAL;
inline constexpr ErrCode QVSTREAM_FILE_NOT_FOUND = ERRCODE_IO_NOTEXISTS;
inline constexpr ErrCode QVSTREAM_PATH_NOT_FOUND = ERRCODE_IO_NOTEXISTSPATH;
inline constexpr ErrCode QVSTREAM_ACCESS_DENIED = ERRCODE_IO_ACCESSDENIED;
inline constexpr ErrCode QVSTREAM_SHARING_VIOLATION = ERRCODE_IO_LOCKVIOLATION;
inline constexpr ErrCode QVSTREAM_INVALID_PARAMETER = ERRCODE_IO_INVALIDPARAMETER;
inline constexpr ErrCode QVSTREAM_DISK_FULL = ERRCODE_IO_OUTOFSPACE;
inline constexpr ErrCode QVSTREAM_OUTOFMEMORY = ERRCODE_IO_OUTOFMEMORY;
inline constexpr ErrCode QVSTREAM_READ_ERROR = ERRCODE_IO_CANTREAD;
inline constexpr ErrCode QVSTREAM_WRITE_ERROR = ERRCODE_IO_CANTWRITE;
inline constexpr ErrCode QVSTREAM_SEEK_ERROR = ERRCODE_IO_CANTSEEK;
inline constexpr ErrCode QVSTREAM_FORMAT_ERROR = ERRCODE_IO_WRONGFORMAT;
inline constexpr ErrCode QVSTREAM_WRONGVERSION = ERRCODE_IO_WRONGVERSION;
inline constexpr ErrCode QVSTREAM_NOTSUPPORTED = ERRCODE_IO_NOTSUPPORTED;
inline constexpr ErrCode QVSTREAM_PENDING = ERRCODE_IO_PENDING;
inline constexpr ErrCode QVSTREAM_NOTAFILE = ERRCODE_IO_NOTAFILE;

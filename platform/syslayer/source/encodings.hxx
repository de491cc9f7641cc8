// The table of known encodings: numbers, names, code pages and how each one is converted.
#pragma once

#include <rtl/textenc.h>

namespace syslayer::enc
{

enum class Kind
{
    Utf8,
    Utf16LE, // UCS2: code page 1200, little-endian as on Windows
    Utf32LE,
    Symbol,     // bytes stand for the symbol font's private use characters U+F000 + byte
    SingleByte, // 256-entry table built once from iconv, or from a built-in table
    MultiByte,  // through iconv, character by character
};

struct Info
{
    rtl_TextEncoding encoding;
    Kind kind;
    const char*
        iconvName; // also the name of the built-in table for SingleByte encodings iconv lacks
    const char* mimeName; // preferred MIME name, or null
    const char* aliases;  // further names, separated by '|'
    unsigned codePage;    // Windows code page, 0 when none
    unsigned char maxCharSize;
};

// Null for an unknown number. DONTKNOW resolves to UTF-8, the system's character set here.
const Info* find(rtl_TextEncoding e);
const Info* begin();
const Info* end();

// 128 characters for bytes 0x80..0xFF of an encoding iconv does not know, or null.
const char16_t* builtinHighHalf(const char* name);

} // namespace syslayer::enc

// Shared pieces of the dBASE file tests: a fresh directory per test, byte-level file access
// and running peer tools with an argument vector.
#pragma once

#include <dbase/dbffile.hxx>

#include <functional>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdirtest.hxx"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace dbasetest
{

// A fresh directory per test: m_sDir, path(name).
using TempDir = ::TempDirTest;

inline std::string readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

using quortest::run;

inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
inline rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

// A readable form of a value for comparisons: NULL, text, number, true/false, yyyy-mm-dd.
inline std::string show(const connectivity::dbase::DbfValue& v)
{
    using K = connectivity::dbase::DbfValue::Kind;
    switch (v.kind)
    {
    case K::Null:
        return "NULL";
    case K::Text:
        return utf8(v.text);
    case K::Number:
    {
        std::ostringstream o;
        o << v.number;
        return o.str();
    }
    case K::Bool:
        return v.flag ? "true" : "false";
    case K::Date:
    {
        char b[32];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", int(v.date.year), int(v.date.month),
                      int(v.date.day));
        return b;
    }
    }
    return "?";
}

} // namespace dbasetest

// Shared pieces of the dBASE file tests: a fresh directory per test, byte-level file access
// and running peer tools with an argument vector.
#pragma once

#include <dbase/dbffile.hxx>

#include <functional>

#include <gtest/gtest.h>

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

class TempDir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dbase-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_sDir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_sDir, ec);
    }
    std::string path(const std::string& name) const { return m_sDir + "/" + name; }

    std::string m_sDir;
};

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

// Runs argv[0] with the arguments, no shell; returns the exit status and fills output.
inline int run(const std::vector<std::string>& argv, std::string* output = nullptr)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (output)
        *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

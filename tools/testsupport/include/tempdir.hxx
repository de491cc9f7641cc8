// A fresh directory for a test's files, removed with everything in it when the test is done.
#pragma once

#include <rtl/ustring.hxx>

#include <filesystem>
#include <string>
#include <vector>

namespace quortest
{

class TempDir
{
public:
    /** Makes "<prefix>-XXXXXX" below the system's temporary directory; throws
        std::runtime_error when it cannot, so that a test without its directory fails. */
    explicit TempDir(const std::string& rPrefix = "quortest");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_aPath; }
    /** The path of rName inside the directory. */
    std::string file(const std::string& rName) const { return (m_aPath / rName).string(); }
    /** The directory's file URL. */
    rtl::OUString url() const;

private:
    std::filesystem::path m_aPath;
};

/** The whole content of a file; empty when it cannot be read. */
std::string readFile(const std::string& rPath);
/** The file's lines once it holds at least n of them: a program started detached writes after
    its starter returned. Waits at most a minute, a guard against a start that never comes. */
std::vector<std::string> waitForLines(const std::string& rPath, std::size_t n);
/** Replaces the file's content with rData. */
void writeFile(const std::string& rPath, const std::string& rData);

} // namespace quortest

// Makes and removes a test's temporary directory, and reads and writes whole files.
#include "tempdir.hxx"

#include <osl/file.hxx>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quortest
{

TempDir::TempDir(const std::string& rPrefix)
{
    // mkdtemp replaces the six X characters in place, so it needs this writable string, which
    // afterwards holds the real directory name.
    std::string aTemplate =
        (std::filesystem::temp_directory_path() / (rPrefix + "-XXXXXX")).string();
    if (!::mkdtemp(aTemplate.data()))
        throw std::runtime_error("cannot make a temporary directory " + aTemplate + ": " +
                                 std::strerror(errno));
    m_aPath = aTemplate;
}

TempDir::~TempDir()
{
    // What cannot be removed stays behind in the temporary directory; the test's result stands.
    std::error_code aError;
    // The error_code overload reports failures instead of throwing, which in a destructor would
    // end the process.
    std::filesystem::remove_all(m_aPath, aError);
}

rtl::OUString TempDir::url() const
{
    rtl::OUString aURL;
    if (osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(m_aPath.string()), aURL) !=
        osl::FileBase::E_None)
        throw std::runtime_error("no file URL for " + m_aPath.string());
    return aURL;
}

// Rereads the whole file every 10 ms, up to 6000 times, so it gives up after roughly a minute. The
// result can then hold fewer than n lines, and the caller has to check its size. A file that does
// not exist yet counts as having no lines.
std::vector<std::string> waitForLines(const std::string& rPath, std::size_t n)
{
    std::vector<std::string> aLines;
    for (int i = 0; i < 6000; ++i)
    {
        aLines.clear();
        std::ifstream aIn(rPath);
        for (std::string s; std::getline(aIn, s);)
            aLines.push_back(s);
        if (aLines.size() >= n)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return aLines;
}

// A file that cannot be opened gives an empty string, just like an empty file, so callers can poll
// for one that is still to appear.
std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

void writeFile(const std::string& rPath, const std::string& rData)
{
    // The temporary stream is closed at the end of this statement, so the data has left its buffer
    // before the function returns.
    std::ofstream(rPath, std::ios::binary | std::ios::trunc) << rData;
}

} // namespace quortest

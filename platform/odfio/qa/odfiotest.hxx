#pragma once
// What the package tests share: the Python that has python3-odf, a temporary folder that goes
// with its test, and whole files.

#include <runcommand.hxx>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace odfiotest
{

inline constexpr char PYTHON[] = "/usr/bin/python3";

struct TempDir
{
    std::string aPath;
    TempDir()
    {
        char aTemplate[] = "/tmp/odfio-test-XXXXXX";
        aPath = ::mkdtemp(aTemplate);
    }
    ~TempDir() { quortest::run({"rm", "-rf", aPath}); }
    std::string file(const std::string& r) const { return aPath + "/" + r; }
};

inline std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

inline void writeFile(const std::string& rPath, const std::string& rData)
{
    std::ofstream(rPath, std::ios::binary) << rData;
}

} // namespace odfiotest

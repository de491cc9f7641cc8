// A fresh directory per test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// Gives each test a directory of its own, since gtest calls SetUp before and TearDown after every
// test. path places a name under m_sDir, and the static file helpers take such full paths and copy
// bytes unchanged.
class TempDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quoroffice-test-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real name
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_sDir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_sDir, ec);
    }

    std::string path(const std::string& name) const { return m_sDir + "/" + name; }

    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void writeFile(const std::string& file, const std::string& contents)
    {
        std::ofstream(file, std::ios::binary) << contents;
    }

    std::string m_sDir;
};

#pragma once

// A configuration directory holding the installed defaults of "Office.Math", set as the office's
// provider for a test and removed afterwards.
#include <utilkit/configitem.hxx>

#include <office/configuration.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// A new temporary directory holding defaults/Office.Math.qcd; empty when none could be made.
inline std::filesystem::path MakeMathConfigDirectory()
{
    std::string aPattern =
        (std::filesystem::temp_directory_path() / "quormath-config-XXXXXX").string();
    if (!::mkdtemp(aPattern.data()))
        return {};
    const std::filesystem::path aDir = aPattern;
    std::filesystem::create_directories(aDir / "defaults");
    std::filesystem::copy_file(QUORMATH_DEFAULTS_QCD, aDir / "defaults" / "Office.Math.qcd");
    return aDir;
}

class MathConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        maDir = MakeMathConfigDirectory();
        ASSERT_FALSE(maDir.empty());
        Reopen();
    }
    void TearDown() override
    {
        utl::ConfigManager::SetConfigurationProvider({});
        std::error_code ec;
        std::filesystem::remove_all(maDir, ec);
    }
    // A new provider over the same files: what a later office session would read.
    void Reopen()
    {
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(rtl::OUString::fromUtf8(maDir.string())));
    }

    std::filesystem::path maDir;
};

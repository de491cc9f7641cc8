#pragma once

// A configuration directory holding the installed defaults of "Office.Math", set as the office's
// provider for a test and removed afterwards.
#include <utilkit/configitem.hxx>

#include <office/configuration.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <filesystem>
#include <memory>

// A new temporary directory holding defaults/Office.Math.qcd, removed with the holder.
inline std::unique_ptr<quortest::TempDir> MakeMathConfigDirectory()
{
    auto pDir = std::make_unique<quortest::TempDir>("quormath-config");
    std::filesystem::create_directories(pDir->path() / "defaults");
    std::filesystem::copy_file(QUORMATH_DEFAULTS_QCD,
                               pDir->path() / "defaults" / "Office.Math.qcd");
    return pDir;
}

class MathConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpConfigDir = MakeMathConfigDirectory();
        maDir = mpConfigDir->path();
        Reopen();
    }
    void TearDown() override
    {
        utl::ConfigManager::SetConfigurationProvider({});
        mpConfigDir.reset();
    }
    // A new provider over the same files: what a later office session would read.
    void Reopen()
    {
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(rtl::OUString::fromUtf8(maDir.string())));
    }

    std::unique_ptr<quortest::TempDir> mpConfigDir;
    std::filesystem::path maDir;
};

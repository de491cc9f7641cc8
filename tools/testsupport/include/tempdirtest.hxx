// A test fixture with a fresh directory per test, removed afterwards.
#pragma once

#include "tempdir.hxx"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TempDirTest : public ::testing::Test
{
protected:
    // gtest runs this before each test body, so a fixture that overrides it has to call it first:
    // until then m_pDir is null and path() must not be used.
    void SetUp() override
    {
        m_pDir = std::make_unique<quortest::TempDir>("quoroffice-test");
        m_sDir = m_pDir->path().string();
    }
    // Resetting runs ~TempDir, which deletes the directory with its contents.
    void TearDown() override { m_pDir.reset(); }

    std::string path(const std::string& name) const { return m_pDir->file(name); }

    static std::string readFile(const std::string& file) { return quortest::readFile(file); }
    static void writeFile(const std::string& file, const std::string& contents)
    {
        quortest::writeFile(file, contents);
    }

    std::unique_ptr<quortest::TempDir> m_pDir;
    std::string m_sDir;
};

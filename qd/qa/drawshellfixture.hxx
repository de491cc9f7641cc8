#pragma once

// A draw view shell on the first slide of a new presentation, set up afresh for each test
// (drawshellharness.hxx).

#include "drawshellharness.hxx"

#include <gtest/gtest.h>

namespace qdtest
{
class DrawShellFixture : public ::testing::Test, protected DrawShellHarness
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override { openShell(Size(500, 400)); }
    void TearDown() override { closeShell(); }
};
} // namespace qdtest

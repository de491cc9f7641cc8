#pragma once

// A presentation in a shown window with the whole drawing framework: its view shell base made
// the component controller, the module's factories made the panes and views, and the normal
// view is the main view shell of the center pane.
#include "shownpresentation.hxx"

#include <gtest/gtest.h>

namespace qdtest
{
class FramedPresentationFixture : public ::testing::Test, protected ShownPresentation
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    /** What the window is opened on: the first pages of a new presentation. */
    virtual void FillDocument() { maDocShell.GetDoc()->CreateFirstPages(); }
    void SetUp() override
    {
        FillDocument();
        start(Size(640, 480));
        ASSERT_NE(nullptr, mpBase->GetDrawController());
        ASSERT_TRUE(mxConfigurationController.is());
        update(); // what the modules asked for at the start
    }
    void TearDown() override { stop(); }
};
} // namespace qdtest

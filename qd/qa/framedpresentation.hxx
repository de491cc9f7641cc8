#pragma once

// A presentation in a shown window with the whole drawing framework: its view shell base made
// the component controller, the module's factories made the panes and views, and the normal
// view is the main view shell of the center pane.
#include "shownpresentation.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <pres.hxx>
#include <view/outlineview.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>

#include <gtest/gtest.h>

#include <initializer_list>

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
    /** Titles on the first slides, each in the title placeholder of a title layout. */
    void setTitles(std::initializer_list<const char16_t*> aTitles)
    {
        sal_uInt16 i = 0;
        for (const char16_t* pText : aTitles)
        {
            QdPage& rPage = *maDocShell.GetDoc()->GetQdPage(i++, PK_STANDARD);
            rPage.SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
            QdrObject* pTitle = rPage.GetPresObj(PRESOBJ_TITLE);
            ASSERT_NE(nullptr, pTitle) << "slide " << i << " has a title placeholder";
            ::Outliner aOutliner(&maDocShell.GetDoc()->GetItemPool(), OUTLINERMODE_TITLEOBJECT);
            aOutliner.SetText(rtl::OUString(pText));
            pTitle->SetOutlinerParaObject(aOutliner.CreateParaObject());
            pTitle->SetEmptyPresObj(false);
        }
    }
    /** Switches the main view to the outline; its active view, null when it did not come. */
    OutlinerView* showOutline()
    {
        QfxRequest aMode(27010, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        mpBase->Execute(aMode);
        update();
        qd::OutlineViewShell* pOutline = outline();
        return pOutline ? pOutline->GetOutlineView()->GetActiveOutlinerView() : nullptr;
    }
    qd::OutlineViewShell* outline() const
    {
        return dynamic_cast<qd::OutlineViewShell*>(mpBase->GetMainViewShell().get());
    }
};
} // namespace qdtest

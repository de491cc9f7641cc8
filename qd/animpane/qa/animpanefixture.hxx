// The custom animation and slide transition panes on a presentation in a shown frame, with
// two rectangles on its first slide: the fixture the panes' tests share.
#pragma once

#include "framedpresentation.hxx"

#include <toolpanel/animationpanes.hxx>
#include <animpane/customanimationcreatedialog.hxx>
#include <animpane/customanimationpane.hxx>
#include <animpane/dialoglistbox.hxx>
#include <animpane/propertycontrols.hxx>
#include <animpane/slidetransitionpane.hxx>

#include <animations/customanimationpreset.hxx>
#include <animations/transitionpreset.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <framework/frameworkhelper.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/controller/slideselectiontracker.hxx>
#include <slidesorter/findslidesorter.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/taskpaneviewshell.hxx>
#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/toolpanel.hxx>
#include <controller/drawcontroller.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <office/bootstrap.hxx>
#include <ownconfiguration.hxx>
#include <tempdir.hxx>
#include <pres.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdview.hxx>

#include <filesystem>

namespace animpanetest
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;
using Pane = qd::CustomAnimationPane;
using Transitions = qd::SlideTransitionPane;
// past the main sequence's rebuild timer
constexpr sal_uInt32 REBUILD_MS = 600;

// SetUp builds an office context and loads the preset catalogues before the base class brings up
// the frame, and FillDocument supplies two slides with two rectangles on the first. A test calls
// Open for a pane, marks rectangles by index with Mark, works the controls with Click, Add and
// SelectRow, and reads the outcome through Rows, Effects and UndoCount. The pane lives in mpHost,
// so a reference got from Open ends with the next Open or with TearDown, which drops the pane
// before the frame and view shell it was built on.
class AnimationPanes : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        FramedPresentationFixture::FillDocument();
        QdDrawDocument* pDoc = maDocShell.GetDoc();
        pDoc->StopWorkStartupDelay();
        // The tests reach this second slide as GetQdPage(1, PK_STANDARD) and rely on it having
        // neither effects nor a transition.
        pDoc->InsertNewSlide(0);
        QdPage* pPage = pDoc->GetQdPage(0, PK_STANDARD);
        // Each rectangle is 5000 wide, so the first ends near 6000 and the second starts at 8000:
        // they do not overlap.
        for (long x : {1000L, 8000L})
        {
            auto* pObj = new QdrRectObj(Rectangle(Point(x, 2000), Size(5000, 3000)));
            pPage->InsertObject(pObj);
            // The order here fixes the numbering: maShapes[0] is listed as "Rectangle 1",
            // maShapes[1] as "Rectangle 2".
            maShapes.push_back(pObj);
        }
        // only a finished document takes the changed mark
        pDoc->CompleteNewOrLoad(DOC_LOADED);
    }
    // The context and the catalogues have to be ready before the base SetUp. A failed ASSERT here
    // makes the test framework skip the test body but still run TearDown.
    void SetUp() override
    {
        // the animation services and the catalogues the module installs
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libanimcore.so")};
        // ConfigurationDir is virtual and called here rather than in a constructor, so a derived
        // fixture's override takes effect.
        aSetup.configuration = OUString::fromUtf8(ConfigurationDir().string());
        mxOffice = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxOffice);
        // The catalogues outlive a single fixture, so a later test in the same process finds them
        // filled and must not load them a second time.
        if (qd::CustomAnimationPresets& rPresets = qd::CustomAnimationPresets::GetInstance();
            rPresets.GetEntrancePresets().empty())
            rPresets.LoadCatalogue();
        if (qd::TransitionPresetList& rList = qd::TransitionPreset::GetTransitionPresetList();
            rList.empty())
            qd::TransitionPreset::LoadTransitionFiles(rList);
        FramedPresentationFixture::SetUp();
        mxServices->SetFallback(mxOffice);
        ASSERT_FALSE(qd::CustomAnimationPresets::GetInstance().GetEntrancePresets().empty())
            << "the installed effect presets were not found";
        mpView = mpBase->GetMainViewShell()->GetView();
        ASSERT_NE(nullptr, mpView);
        mpPage = maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    }
    /** The configuration the office reads: the build's defaults under a user layer of the
        test's own. */
    virtual std::filesystem::path ConfigurationDir() const
    {
        return quortest::OwnConfiguration(maOwnConfiguration.path(), QD_DEFAULTS_DIR);
    }
    // The pane goes first, while its parent window and view shell still exist, and the office
    // context last. The query also covers a context that SetUp never got to create.
    void TearDown() override
    {
        DialogScript::Reset();
        mpHost.reset();
        FramedPresentationFixture::TearDown();
        if (orv::Reference<com::tav::quor::lang::XComponent> x{mxOffice, orv::QUERY}; x.is())
            x->dispose();
    }
    // T must be the type of the pane inside the host, or Control where a test handles both; a
    // mismatch throws std::bad_cast. A second call builds the new pane before the assignment
    // destroys the old one. EXPECT is used because ASSERT only compiles in a function returning
    // void.
    template <class T> T& Open(bool bAnimation)
    {
        mpHost = bAnimation ? qd::CreateCustomAnimationPane(&mpFrame->GetWindow(), *mpBase)
                            : qd::CreateSlideTransitionPane(&mpFrame->GetWindow(), *mpBase);
        EXPECT_NE(nullptr, mpHost);
        auto* pHost = dynamic_cast<qd::DialogListBox*>(mpHost.get());
        EXPECT_NE(nullptr, pHost);
        mpHost->SetSizePixel(Size(240, 600));
        return dynamic_cast<T&>(*pHost->GetChildWindow());
    }
    // Replaces the marking rather than adding to it. The update comes last because tests read
    // button states directly after this call.
    void Mark(std::initializer_list<size_t> aShapes)
    {
        mpView->UnmarkAllObj();
        for (size_t n : aShapes)
            mpView->MarkObj(maShapes[n], mpView->GetQdrPageView());
        update();
    }
    // The check turns a press no user could make into a failure. ASSERT leaves only this function,
    // so the calling test carries on.
    static void Click(const Pane& rPane, sal_uInt16 nId)
    {
        auto& rButton = dynamic_cast<PushButton&>(*rPane.FindChildById(nId));
        ASSERT_TRUE(rButton.IsEnabled()) << "button " << nId << " is disabled";
        rButton.Click();
    }
    /** Adds the create dialog's first entrance preset to the marked shapes. */
    void Add(Pane& rPane)
    {
        // The answer must be queued before the click, because the dialog opens and closes within
        // it.
        DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_OK); });
        Click(rPane, Pane::PB_ADD_EFFECT);
    }
    std::vector<OUString> Rows(const Pane& rPane) const
    {
        std::vector<OUString> aRows;
        qd::CustomAnimationList& rList = rPane.GetList();
        for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
            aRows.push_back(rList.GetEntryText(p));
        return aRows;
    }
    // Rows count from 0. The handler is called by hand to pass the new selection on to the pane;
    // to select several rows, a test calls it once after the last Select.
    void SelectRow(const Pane& rPane, sal_uInt32 nRow)
    {
        qd::CustomAnimationList& rList = rPane.GetList();
        rList.DeselectAll();
        rList.Select(rList.GetEntry(nullptr, nRow));
        rList.SelectHdl();
    }
    // The first test expects exactly 2 after two additions, so filling the document must leave no
    // undo action behind.
    sal_uInt16 UndoCount() { return maDocShell.GetUndoManager()->GetUndoActionCount(); }
    // Reads the first slide's sequence, whichever slide the view shows.
    const qd::EffectSequence& Effects() { return mpPage->getMainSequence()->getSequence(); }

    orv::Reference<orv::XComponentContext> mxOffice;
    // Borrowed pointers in order of insertion; the page holds the objects.
    std::vector<QdrObject*> maShapes;
    qd::View* mpView = nullptr;
    QdPage* mpPage = nullptr;
    std::unique_ptr<Control> mpHost;
    // As a member it exists before SetUp asks for its path and goes only after TearDown has
    // disposed the context.
    quortest::TempDir maOwnConfiguration{"qd-animpane"};
};
} // namespace animpanetest

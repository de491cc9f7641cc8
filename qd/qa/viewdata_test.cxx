// The document's view data: what the view it shows writes, else what it was given.
#include "framedpresentation.hxx"

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <unoapi/unomodel.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
namespace orv = com::tav::quor::orv;
using com::tav::quor::beans::PropertyValue;
using rtl::OUString;

class ViewDataTest : public qdtest::FramedPresentationFixture
{
};

const PropertyValue* find(const orv::Sequence<PropertyValue>& rView, const char16_t* pName)
{
    const auto it = std::find_if(rView.begin(), rView.end(),
                                 [&](const PropertyValue& r) { return r.Name == pName; });
    return it == rView.end() ? nullptr : &*it;
}

TEST_F(ViewDataTest, TheShownViewAnswersAndWithoutItTheGivenDataStands)
{
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(*maDocShell.GetDoc());
    ASSERT_TRUE(xModel.is());
    const orv::Sequence<PropertyValue> aGiven{
        PropertyValue(u"ViewId", 0, orv::Any(OUString(u"view9")), {})};
    xModel->SetViewDataSequences({aGiven});

    const auto aShown = xModel->GetViewDataSequences();
    ASSERT_EQ(aShown.size(), 1u);
    ASSERT_GT(aShown[0].getLength(), 40);
    EXPECT_EQ(aShown[0][0].Name, OUString(u"ViewId"));
    EXPECT_EQ(aShown[0][0].Value, orv::Any(OUString(u"view1")));
    const PropertyValue* pKind = find(aShown[0], u"PageKind");
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind->Value, orv::Any(sal_Int16(0)));
    EXPECT_NE(find(aShown[0], u"VisibleAreaWidth"), nullptr);

    mpBase.reset(); // the window shows no view any more
    const auto aKept = xModel->GetViewDataSequences();
    ASSERT_EQ(aKept.size(), 1u);
    EXPECT_EQ(aKept[0], aGiven);
}

TEST_F(ViewDataTest, AWindowOpensOnTheViewItsDocumentsViewDataNames)
{
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(*maDocShell.GetDoc());
    ASSERT_TRUE(xModel.is());
    mpBase.reset();
    struct Case
    {
        sal_Int16 nPageKind;
        PageKind eShown;
    } const aCases[] = {{1, PK_NOTES}, {2, PK_HANDOUT}, {0, PK_STANDARD}, {9, PK_STANDARD}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nPageKind);
        xModel->SetViewDataSequences({{PropertyValue(u"PageKind", 0, orv::Any(c.nPageKind), {})}});
        mpBase = std::make_unique<qd::BrevantViewShellBase>(mpFrame.get(), maDocShell.GetDoc());
        mpBase->Activate(false);
        mpBase->CompleteInitialization(OUString());
        mxConfigurationController = mpBase->GetDrawController()->getConfigurationController();
        update();
        {
            // The view shell goes before its base.
            const std::shared_ptr<qd::ViewShell> pMain = mpBase->GetMainViewShell();
            ASSERT_NE(pMain, nullptr);
            auto* pDraw = dynamic_cast<qd::DrawViewShell*>(pMain.get());
            ASSERT_NE(pDraw, nullptr);
            EXPECT_EQ(pDraw->GetPageKind(), c.eShown);
        }
        mpBase.reset();
    }
}
} // namespace

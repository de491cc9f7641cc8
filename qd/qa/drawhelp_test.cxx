// Help when the pointer rests on the slide: an object's click action is named, a link in a text
// shows its address, other objects show nothing, and moving on takes the help away.
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>

#include <guikit/help.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>

namespace
{
namespace drawhelptest
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

class DrawHelp : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        Help::ImplResetForTest();
    }
    // The pointer comes to rest at the pixel: no button held, then the rest delay passes.
    void rest(const Point& rPixel)
    {
        mpFrame->GetWindow().DispatchMouseMove(MouseEvent(top(rPixel), 0, 0, 0, 0));
        Application::AdvanceTime(600);
        settle();
    }
    OUString lastHelp() const
    {
        return Help::GetShown().empty() ? OUString() : Help::GetShown().back().aText;
    }
    Point centre(const QdrObject& rObj) { return win().LogicToPixel(rObj.GetLogicRect().Center()); }
};

TEST_F(DrawHelp, ThePointerRestingOnAnObjectNamesWhatAClickDoes)
{
    QdrObject* pNext = drawRect(Point(50, 50), Point(150, 120));
    QdrObject* pDoc = drawRect(Point(200, 50), Point(300, 120));
    QdrObject* pPlain = drawRect(Point(50, 200), Point(150, 260));
    ASSERT_TRUE(pNext && pDoc && pPlain);
    qd::FindAnimationInfo(pNext, true)->meClickAction = 2;
    QdAnimationInfo* pInfo = qd::FindAnimationInfo(pDoc, true);
    pInfo->meClickAction = 6;
    pInfo->maBookmark = u"file:///tmp/Report%20Q1.odp";
    click(Point(450, 380)); // nothing marked, the selection tool current

    const struct
    {
        const char* pWhat;
        QdrObject* pObj;
        const char16_t* pHelp;
    } aCases[] = {
        {"next slide", pNext, u"Go to next slide"},
        {"a document, its address decoded", pDoc, u"Go to document: file:///tmp/Report Q1.odp"},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        const size_t nBefore = Help::GetShown().size();
        rest(centre(*rCase.pObj));
        ASSERT_EQ(nBefore + 1, Help::GetShown().size());
        EXPECT_EQ(OUString(rCase.pHelp), lastHelp());
    }
    const size_t nBefore = Help::GetShown().size();
    rest(centre(*pPlain));
    EXPECT_EQ(nBefore, Help::GetShown().size()) << "an object without an action has no help";

    // A button held is a drag, not a rest.
    mpFrame->GetWindow().DispatchMouseMove(MouseEvent(top(centre(*pNext)), 0, 0, MOUSE_LEFT, 0));
    Application::AdvanceTime(600);
    settle();
    EXPECT_EQ(nBefore, Help::GetShown().size());

    // Without quick help nothing shows.
    Help::DisableQuickHelp();
    rest(centre(*pNext));
    EXPECT_EQ(nBefore, Help::GetShown().size());
}
} // namespace drawhelptest
} // namespace

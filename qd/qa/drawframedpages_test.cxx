// The presentation's normal view in a shown frame with the whole drawing framework: its page
// switches against the frame's form layer.
#include "framedpresentation.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <view/view.hxx>
#include <viewshell/formshellmanager.hxx>

#include <shapekit/fmshell.hxx>

#include <string>

namespace
{
// The form layer's shell while a control holds an edit that cannot be written.
class FormShellKeepingItsEdit : public FmFormShell
{
public:
    using FmFormShell::FmFormShell;
    sal_uInt16 PrepareClose(bool bUI, bool) override
    {
        mbAskedWithDialogs = mbAskedWithDialogs || bUI;
        ++mnAsked;
        return mbRefuse ? 0 : 1;
    }
    bool mbRefuse = true;
    bool mbAskedWithDialogs = false;
    int mnAsked = 0;
};

class FramedDrawPages : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        FramedPresentationFixture::FillDocument();
        maDocShell.GetDoc()->InsertNewSlide(0);
        maDocShell.GetDoc()->InsertNewSlide(1);
    }
    qd::DrawViewShell* shell() const
    {
        return dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    }
    QdPage* slide(sal_uInt16 n) const { return maDocShell.GetDoc()->GetQdPage(n, PK_STANDARD); }
    std::string selectedSlides() const
    {
        std::string s;
        for (sal_uInt16 i = 0; i < maDocShell.GetDoc()->GetQdPageCount(PK_STANDARD); ++i)
            if (slide(i)->IsSelected())
                s += std::to_string(i + 1);
        return s;
    }
};

// A form control edit that cannot be left keeps its page: the form layer, asked without
// dialogs, refuses, and neither the switch nor the scripted command leaves the page. Once it
// agrees, the switch goes through.
TEST_F(FramedDrawPages, AFormEditThatCannotBeLeftKeepsThePage)
{
    qd::DrawViewShell* pShell = shell();
    ASSERT_NE(pShell, nullptr);
    ASSERT_EQ(maDocShell.GetDoc()->GetQdPageCount(PK_STANDARD), 3u);
    ASSERT_TRUE(pShell->SwitchPage(0));
    const std::shared_ptr<qd::FormShellManager> pManager = mpBase->GetFormShellManager();
    ASSERT_NE(pManager, nullptr);
    FmFormShell* pBefore = pManager->GetFormShell();
    FormShellKeepingItsEdit aForm(mpBase.get());
    pManager->SetFormShell(&aForm);

    EXPECT_FALSE(pShell->SwitchPage(2));
    const QfxUInt32Item aPage(27212, 1);
    const QfxUInt32Item aKind(27217, 0);
    mpFrame->GetDispatcher()->Execute(27045, QFX_CALLMODE_SYNCHRON, {&aPage, &aKind});
    update();
    EXPECT_GE(aForm.mnAsked, 2);
    EXPECT_FALSE(aForm.mbAskedWithDialogs);
    EXPECT_EQ(pShell->GetCurrentPage(), slide(0));
    EXPECT_EQ(pShell->GetView()->GetQdrPageView()->GetPage(), slide(0));
    EXPECT_EQ(selectedSlides(), "1");

    aForm.mbRefuse = false;
    EXPECT_TRUE(pShell->SwitchPage(2));
    EXPECT_EQ(pShell->GetCurrentPage(), slide(2));
    EXPECT_EQ(pShell->GetView()->GetQdrPageView()->GetPage(), slide(2));
    EXPECT_EQ(selectedSlides(), "3");
    pManager->SetFormShell(pBefore);
}
} // namespace

namespace
{
// Looking at another page changes nothing in the document: neither the document shell's
// modified mark nor the model's changed flag comes from a switch, in page or master mode.
TEST_F(FramedDrawPages, ASwitchLeavesTheDocumentUnmodified)
{
    qd::DrawViewShell* pShell = shell();
    ASSERT_NE(pShell, nullptr);
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    rDoc.CompleteNewOrLoad(DOC_LOADED);
    for (const qd::EditMode eMode : {qd::EM_PAGE, qd::EM_MASTERPAGE})
    {
        SCOPED_TRACE(int(eMode));
        pShell->ChangeEditMode(eMode, false);
        update();
        maDocShell.SetModified(false);
        rDoc.SetChanged(false);
        for (const sal_uInt16 nTo : {2, 0, 1})
        {
            pShell->SwitchPage(nTo);
            update();
            EXPECT_FALSE(maDocShell.IsModified()) << "after the switch to " << nTo;
            EXPECT_FALSE(rDoc.IsChanged()) << "after the switch to " << nTo;
        }
    }
}
} // namespace

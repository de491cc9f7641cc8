// The hyperlink bar's commands in a drawing: a link goes in as a text field or as a button by
// its insert mode and whether a text is edited; the link at the text cursor is removed; the
// bar is shown the link of the selection.
#include "drawediting.hxx"
#include "openrecorder.hxx"

#include <docmodel/anminfo.hxx>

#include <com/tav/quor/presentation/ClickAction.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/winrender.hxx>
#include <appframe/msg.hxx>
#include <appframe/shell.hxx>
#include <itemstore/items.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/hlnkdlg.hxx>
#include <shapekit/hlnkitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdoorv.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
namespace drawhyperlinkcmdstest
{
using qdtest::DrawEditingFixture;
using rtl::OUString;
namespace presentation = com::tav::quor::presentation;
namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;

constexpr sal_uInt16 SID_HYPERLINK_GETLINK = 10361;
constexpr sal_uInt16 SID_HYPERLINK_SETLINK = 10362;

using qdtest::OpenRecorder;

class HyperlinkCommands : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        DrawEditingFixture::TearDown();
    }
    void setLink(QvxLinkInsertMode eMode)
    {
        const QvxHyperlinkItem aLink(SID_HYPERLINK_SETLINK, u"Example", u"https://example.org/",
                                     u"_blank", eMode);
        mpDispatcher->Execute(SID_HYPERLINK_SETLINK, QFX_CALLMODE_SYNCHRON, {&aLink});
    }
    void editText(const char* pText)
    {
        ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        click(Point(100, 100));
        ASSERT_TRUE(view().IsTextEdit());
        type(pText);
    }
    /** An edited text "a", a link shown as "Ex", "b". */
    void editTextWithLink()
    {
        editText("ab");
        olv().SetSelection(ESelection(0, 1));
        mpShell->InsertURLField(u"https://example.org/", u"Ex", OUString(), nullptr);
        ASSERT_EQ(olv().GetOutliner()->GetText(0), OUString(u"a\x0001"
                                                            u"b"));
    }
    OutlinerView& olv() { return *view().GetTextEditOutlinerView(); }
    size_t fieldCount() { return olv().GetOutliner()->GetCharAttribs(0).size(); }
    QvxHyperlinkItem shownLink()
    {
        const QfxPoolItem* pState = nullptr;
        EXPECT_EQ(mpDispatcher->QueryState(SID_HYPERLINK_GETLINK, pState), QFX_ITEM_SET);
        const auto* pLink = dynamic_cast<const QvxHyperlinkItem*>(pState);
        return pLink ? *pLink : QvxHyperlinkItem();
    }
};

TEST_F(HyperlinkCommands, TheInsertModeAndTheEditedTextDecideBetweenFieldAndButton)
{
    // Into the edited text: by default and as a field; asked for a button, the marked text
    // frame takes the link as its click action instead.
    editText("ab");
    setLink(HLINK_DEFAULT);
    EXPECT_EQ(olv().GetOutliner()->GetText(0), OUString(u"ab\x0001"));
    olv().SetSelection(ESelection(0, 3));
    setLink(HLINK_FIELD);
    EXPECT_EQ(olv().GetOutliner()->GetText(0), OUString(u"ab\x0001\x0001"));
    EXPECT_EQ(page().GetObjCount(), 1u);

    view().QdrEndTextEdit();
    ASSERT_EQ(marked(), 1u);
    QdrObject* pFrame = obj(0);
    // Without an edited text the default is a button: the marked frame's click action.
    setLink(HLINK_DEFAULT);
    const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pFrame);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->meClickAction, sal_Int32(presentation::ClickAction_DOCUMENT));
    EXPECT_EQ(pInfo->maBookmark, OUString(u"https://example.org/"));
    EXPECT_EQ(page().GetObjCount(), 1u);

    // Asked for a field without an edited text, a new text frame shows it.
    setLink(HLINK_FIELD);
    EXPECT_EQ(page().GetObjCount(), 2u);

    // A mode no view knows and a call without the link insert nothing.
    setLink(QvxLinkInsertMode(7));
    mpDispatcher->Execute(SID_HYPERLINK_SETLINK, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(page().GetObjCount(), 2u);
}

TEST_F(HyperlinkCommands, DeletingTheLinkAtTheCursorKeepsItsText)
{
    editTextWithLink();
    ASSERT_EQ(fieldCount(), 1u);

    // The caret before a plain letter: nothing to remove, the command is not offered.
    olv().SetSelection(ESelection(0, 0));
    EXPECT_EQ(run(u".orv:DeleteHyperlinkOnCursor"), QfxDispatchError::Disabled);
    EXPECT_EQ(fieldCount(), 1u);

    // The caret before the field, and the field selected, both find it.
    for (const ESelection& rAt : {ESelection(0, 1), ESelection(0, 2, 0, 1)})
    {
        olv().SetSelection(rAt);
        ASSERT_NE(olv().GetFieldAtSelection(), nullptr);
    }
    EXPECT_EQ(run(u".orv:DeleteHyperlinkOnCursor"), QfxDispatchError::None);
    EXPECT_EQ(olv().GetOutliner()->GetText(0), OUString(u"aExb"));
    EXPECT_EQ(fieldCount(), 0u);
    EXPECT_EQ(olv().GetSelection(), ESelection(0, 1, 0, 3)) << "the text the link showed";
}

TEST_F(HyperlinkCommands, OpeningTheLinkAtTheCursorAsksTheFrameToOpenItsURL)
{
    OpenRecorder aOpen;
    OpenRecorder::Log().clear();
    mpDispatcher->Push(aOpen);
    mpDispatcher->Flush();
    editText("ab");
    olv().SetSelection(ESelection(0, 1));
    mpShell->InsertURLField(u"https://example.org/x", u"X", OUString(), nullptr);

    // The caret before a plain letter: nothing is opened, the command is not offered.
    olv().SetSelection(ESelection(0, 0));
    EXPECT_EQ(run(u".orv:OpenHyperlinkOnCursor"), QfxDispatchError::Disabled);
    settle();
    EXPECT_TRUE(OpenRecorder::Log().empty());

    olv().SetSelection(ESelection(0, 1, 0, 2));
    EXPECT_EQ(run(u".orv:OpenHyperlinkOnCursor"), QfxDispatchError::None);
    EXPECT_TRUE(OpenRecorder::Log().empty()) << "opened after the command, asynchronously";
    settle();
    ASSERT_EQ(OpenRecorder::Log().size(), 1u);
    EXPECT_EQ(OpenRecorder::Log()[0].aURL, OUString(u"https://example.org/x"));
    EXPECT_EQ(OpenRecorder::Log()[0].aTarget, OUString());
    EXPECT_TRUE(OpenRecorder::Log()[0].bBrowse);
    EXPECT_EQ(olv().GetOutliner()->GetText(0), OUString(u"a\x0001"
                                                        u"b"))
        << "the text stays as it is";
    mpDispatcher->Pop(aOpen);
    mpDispatcher->Flush();
}

TEST_F(HyperlinkCommands, TheBarIsShownTheLinkOfTheSelection)
{
    // A selected field gives its link; a selected text only a name, cut and trimmed.
    editText("see  ");
    olv().SetSelection(ESelection(0, 0, 0, 5));
    QvxHyperlinkItem aShown = shownLink();
    EXPECT_EQ(aShown.GetName(), OUString(u"see"));
    EXPECT_EQ(aShown.GetURL(), OUString());
    olv().SetSelection(ESelection(0, 5));
    mpShell->InsertURLField(u"https://example.org/a", u"A", OUString(), nullptr);
    olv().SetSelection(ESelection(0, 5, 0, 6));
    aShown = shownLink();
    EXPECT_EQ(aShown.GetName(), OUString(u"A"));
    EXPECT_EQ(aShown.GetURL(), OUString(u"https://example.org/a"));
    EXPECT_EQ(aShown.GetInsertMode(), HLINK_DEFAULT);

    // A marked object: a button link, with the URL of its "go to document" click action.
    view().QdrEndTextEdit();
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(shownLink().GetInsertMode(), HLINK_BUTTON);
    EXPECT_EQ(shownLink().GetURL(), OUString());
    QdAnimationInfo* pInfo = qd::FindAnimationInfo(obj(0), true);
    pInfo->meClickAction = sal_Int32(presentation::ClickAction_DOCUMENT);
    pInfo->maBookmark = u"https://example.org/b";
    EXPECT_EQ(shownLink().GetURL(), OUString(u"https://example.org/b"));

    // Nothing marked: an empty link.
    view().UnmarkAllObj();
    EXPECT_EQ(shownLink(), QvxHyperlinkItem(SID_HYPERLINK_GETLINK));
}

TEST_F(HyperlinkCommands, TheDialogStartsFromTheSelectedLinkAndAppliesItsOwn)
{
    editText("ab");
    olv().SetSelection(ESelection(0, 1));
    mpShell->InsertURLField(u"https://example.org/old", u"Old", OUString(), nullptr);
    olv().SetSelection(ESelection(0, 1, 0, 2));
    OUString aShownURL;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            aShownURL = rDlg.GetControl<Edit>(QvxHyperlinkDialog::ED_URL)->GetText();
            rDlg.GetControl<Edit>(QvxHyperlinkDialog::ED_URL)->SetText(u"https://example.org/new");
            rDlg.GetControl<Edit>(QvxHyperlinkDialog::ED_TEXT)->SetText(OUString());
            rDlg.GetControl<RadioButton>(QvxHyperlinkDialog::RB_FIELD)->Check();
            const std::filesystem::path aPath =
                std::filesystem::temp_directory_path() /
                ("quor_hlnkdlg_" + std::to_string(getpid()) + ".png");
            EXPECT_TRUE(RenderWindowToPNG(rDlg, OUString::createFromAscii(aPath.c_str())));
            if (!std::getenv("QUOR_KEEP_HLNKDLG_PNG"))
                std::filesystem::remove(aPath);
            rDlg.GetControl<PushButton>(QvxHyperlinkDialog::BTN_APPLY)->Click();
            rDlg.GetControl<PushButton>(QvxHyperlinkDialog::BTN_CLOSE)->Click();
        });
    EXPECT_EQ(run(u".orv:HyperlinkDialog"), QfxDispatchError::None);
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(aShownURL, OUString(u"https://example.org/old"));
    // The new link replaced the selected one; without a text of its own it shows its address.
    EXPECT_EQ(olv().GetOutliner()->GetText(0), OUString(u"a\x0001"
                                                        u"b"));
    olv().SetSelection(ESelection(0, 1, 0, 2));
    EXPECT_EQ(shownLink().GetURL(), OUString(u"https://example.org/new"));
    EXPECT_EQ(shownLink().GetName(), OUString(u"https://example.org/new"));
}

TEST_F(HyperlinkCommands, TheFilterSettingsNeedTheirDialogsComponent)
{
    // No XSLT filter dialog is installed here: the command runs and nothing happens.
    drawRect(Point(60, 60), Point(160, 120));
    EXPECT_EQ(run(u".orv:OpenXMLFilterSettings"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(marked(), 1u);
}

TEST_F(HyperlinkCommands, NoLinkIsSetOnAMasterPage)
{
    const QfxPoolItem* pState = nullptr;
    EXPECT_NE(mpDispatcher->QueryState(SID_HYPERLINK_SETLINK, pState), QFX_ITEM_DISABLED);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE);
    EXPECT_EQ(mpDispatcher->QueryState(SID_HYPERLINK_SETLINK, pState), QFX_ITEM_DISABLED);
}

// A form control's model that has the properties it is given, and no values.
class ControlModel : public cppo::SilentProperties<
                         cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>>
{
public:
    explicit ControlModel(std::vector<OUString> aNames) : maNames(std::move(aNames)) {}
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString&) override { return {}; }
    orv::Sequence<beans::Property> getProperties() override { return {}; }
    beans::Property getPropertyByName(const OUString&) override { return {}; }
    bool hasPropertyByName(const OUString& rName) override
    {
        return std::find(maNames.begin(), maNames.end(), rName) != maNames.end();
    }

private:
    std::vector<OUString> maNames;
};

// A form control as the form layer makes them.
class FormControl : public QdrOrvObj
{
public:
    explicit FormControl(std::vector<OUString> aProperties)
        : QdrOrvObj(u"com.tav.quor.form.component.CommandButton")
    {
        SetOrvControlModel(new ControlModel(std::move(aProperties)));
    }
    sal_uInt32 GetObjInventor() const override { return FmFormInventor; }
};

// InsertHyperlinkOnCursor, EditHyperlinkOnCursor, OpenHyperlinkOnCursor and
// DeleteHyperlinkOnCursor as '1' enabled and '0' disabled.
std::string linkCommands(QfxDispatcher& rDispatcher)
{
    std::string aEnabled;
    for (const sal_uInt16 nSlot : {13004, 13005, 10955, 13006})
    {
        const QfxPoolItem* pState = nullptr;
        aEnabled += rDispatcher.QueryState(nSlot, pState) != QFX_ITEM_DISABLED ? '1' : '0';
    }
    return aEnabled;
}

TEST_F(HyperlinkCommands, AOneCharacterURLFieldSelectedInTheTextIsALinkAtTheCursor)
{
    editTextWithLink();
    struct Case
    {
        ESelection aSel;
        const char* pEnabled;
    } const aCases[] = {
        {ESelection(0, 1, 0, 2), "0111"}, // the field selected
        {ESelection(0, 2, 0, 1), "0111"}, // backwards
        {ESelection(0, 1), "1000"},       // the caret before it
        {ESelection(0, 0, 0, 2), "1000"}, // more than the field
        {ESelection(0, 0, 0, 1), "1000"}, // one plain letter
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.aSel.nStartPos << "-" << c.aSel.nEndPos);
        olv().SetSelection(c.aSel);
        EXPECT_EQ(linkCommands(*mpDispatcher), c.pEnabled);
    }
    // A read-only document opens and removes the link but does not edit it.
    olv().SetSelection(ESelection(0, 1, 0, 2));
    maDocShell.SetReadOnly(true);
    EXPECT_EQ(linkCommands(*mpDispatcher), "0011");
    maDocShell.SetReadOnly(false);
}

TEST_F(HyperlinkCommands, AMarkedFormControlWithATargetIsALinkAtTheCursor)
{
    struct Case
    {
        std::vector<OUString> aProperties;
        bool bSecond; // a second object marked too
        const char* pEnabled;
    } const aCases[] = {
        {{u"Label", u"TargetURL"}, false, "0111"},
        {{u"Label"}, false, "1000"},
        {{u"Label", u"TargetURL"}, true, "1000"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.aProperties.size() << " " << c.bSecond);
        view().UnmarkAllObj();
        auto* pControl = new FormControl(c.aProperties);
        pControl->SetLogicRect(Rectangle(Point(1000, 1000), Size(2000, 1000)));
        page().InsertObject(pControl);
        view().MarkObj(pControl, view().GetQdrPageView());
        if (c.bSecond)
        {
            drawRect(Point(300, 300), Point(400, 350));
            view().MarkObj(pControl, view().GetQdrPageView());
        }
        ASSERT_EQ(marked(), c.bSecond ? 2u : 1u);
        EXPECT_EQ(linkCommands(*mpDispatcher), c.pEnabled);
    }
    // Nothing marked: no link.
    view().UnmarkAllObj();
    EXPECT_EQ(linkCommands(*mpDispatcher), "1000");
}

TEST_F(HyperlinkCommands, InsertingAndEditingTheLinkAtTheCursorOpenTheHyperlinkDialog)
{
    // Editing needs a link at the cursor.
    editTextWithLink();
    olv().SetSelection(ESelection(0, 1, 0, 2));
    EXPECT_EQ(run(u".orv:InsertHyperlinkOnCursor"), QfxDispatchError::Disabled);
    olv().SetSelection(ESelection(0, 0, 0, 1));
    EXPECT_EQ(run(u".orv:EditHyperlinkOnCursor"), QfxDispatchError::Disabled);
    struct Case
    {
        const char16_t* pCommand;
        ESelection aSel;
    } const aCases[] = {{u".orv:InsertHyperlinkOnCursor", ESelection(0, 0, 0, 1)},
                        {u".orv:EditHyperlinkOnCursor", ESelection(0, 1, 0, 2)}};
    for (const auto& [pCommand, aSel] : aCases)
    {
        SCOPED_TRACE(OUString(pCommand));
        olv().SetSelection(aSel);
        bool bShown = false;
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                bShown = true;
                rDlg.GetControl<PushButton>(QvxHyperlinkDialog::BTN_CLOSE)->Click();
            });
        EXPECT_EQ(run(pCommand), QfxDispatchError::None);
        EXPECT_TRUE(bShown);
        EXPECT_FALSE(DialogScript::HasPending());
    }
}

TEST(HyperlinkItem, MembersByIdAsAMacroReadsAndWritesThem)
{
    namespace orv = com::tav::quor::orv;
    QvxHyperlinkItem aItem(SID_HYPERLINK_SETLINK);
    const struct
    {
        sal_uInt8 nMember;
        const char16_t* pValue;
    } aStrings[] = {{111, u"Name"}, {112, u"https://example.org/"}, {113, u"_self"}, {115, u"x"}};
    for (const auto& c : aStrings)
    {
        ASSERT_TRUE(aItem.PutValue(orv::Any(OUString(c.pValue)), c.nMember));
        orv::Any aBack;
        ASSERT_TRUE(aItem.QueryValue(aBack, c.nMember));
        EXPECT_EQ(aBack, orv::Any(OUString(c.pValue)));
    }
    EXPECT_EQ(aItem.GetName(), OUString(u"Name"));
    EXPECT_EQ(aItem.GetTargetFrame(), OUString(u"_self"));
    EXPECT_TRUE(aItem.PutValue(orv::Any(sal_Int16(2)), 114));
    EXPECT_EQ(aItem.GetInsertMode(), HLINK_BUTTON);
    // Wrong types and unknown members change nothing.
    EXPECT_FALSE(aItem.PutValue(orv::Any(sal_Int32(1)), 112));
    EXPECT_FALSE(aItem.PutValue(orv::Any(OUString(u"1")), 114));
    EXPECT_FALSE(aItem.PutValue(orv::Any(sal_Int32(-1)), 114));
    EXPECT_FALSE(aItem.PutValue(orv::Any(OUString(u"a")), 116));
    EXPECT_EQ(aItem.GetURL(), OUString(u"https://example.org/"));
    EXPECT_EQ(aItem.GetInsertMode(), HLINK_BUTTON);
    std::unique_ptr<QfxPoolItem> pCopy(aItem.Clone());
    EXPECT_EQ(*pCopy, aItem);
}
} // namespace drawhyperlinkcmdstest
} // namespace

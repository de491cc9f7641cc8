// The slide show settings and custom show dialogs as the draw view shell's commands open them:
// what the document's settings give the dialog, and what the user's answers change. The dialog
// library beside this program hands out the factory the program exports, whose dialogs play
// the user.
#include "drawshellfixture.hxx"
#include "slidetext.hxx"

#include <docmodel/cusshow.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <module/qdmod.hxx>
#include <slideshow/slideshow.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using rtl::OUString;

namespace
{
// What the user does in the dialogs; each test sets what it needs.
struct User
{
    // the settings dialog: sees the set and the names, changes the set, answers
    std::function<void(const QfxItemSet&, const std::vector<OUString>&)> aSee;
    std::function<void(QfxItemSet&)> aChange;
    short nSettingsAnswer = 1;
    int nSettingsDialogs = 0;
    // the custom show dialog: edits the document's shows, answers
    std::function<void(QdDrawDocument&)> aEditShows;
    bool bModified = false;
    bool bCustomShow = false;
    short nShowsAnswer = RET_OK;
};
User g_aUser;

class SettingsDialog : public QdStartPresentationDialog
{
public:
    SettingsDialog(const QfxItemSet& rSet, std::vector<OUString> aNames)
        : maSet(rSet), maNames(std::move(aNames))
    {
    }
    short Execute() override
    {
        if (g_aUser.aSee)
            g_aUser.aSee(maSet, maNames);
        if (g_aUser.aChange)
            g_aUser.aChange(maSet);
        return g_aUser.nSettingsAnswer;
    }
    void GetAttr(QfxItemSet& rOutAttrs) override { rOutAttrs.Put(maSet); }

private:
    QfxItemSet maSet;
    std::vector<OUString> maNames;
};

class CustomShowDialog : public QdCustomShowDialog
{
public:
    explicit CustomShowDialog(QdDrawDocument& rDoc) : mrDoc(rDoc) {}
    short Execute() override
    {
        if (g_aUser.aEditShows)
            g_aUser.aEditShows(mrDoc);
        return g_aUser.nShowsAnswer;
    }
    bool IsModified() const override { return g_aUser.bModified; }
    bool IsCustomShow() const override { return g_aUser.bCustomShow; }

private:
    QdDrawDocument& mrDoc;
};

class UserFactory : public QdDialogFactory
{
public:
    std::unique_ptr<QdPresentationWizard> CreatePresentationWizard(Window*, bool,
                                                                   QdWizardDocuments&) override
    {
        return nullptr;
    }
    std::unique_ptr<QdStartPresentationDialog>
    CreateStartPresentationDialog(Window*, const QfxItemSet& rInAttrs,
                                  const std::vector<OUString>& rPageNames,
                                  QdCustomShowList*) override
    {
        ++g_aUser.nSettingsDialogs;
        return std::make_unique<SettingsDialog>(rInAttrs, rPageNames);
    }
    std::unique_ptr<QdCustomShowDialog> CreateCustomShowDialog(Window*, QdDrawDocument& rDoc,
                                                               QdCustomShowEditing&) override
    {
        return std::make_unique<CustomShowDialog>(rDoc);
    }
};
} // namespace

extern "C" __attribute__((visibility("default"))) void* qdtest_CreateDialogFactory()
{
    static UserFactory s_aFactory;
    return static_cast<QdDialogFactory*>(&s_aFactory);
}

namespace
{
bool boolOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = rSet.GetItem<QfxBoolItem>(nId);
    EXPECT_NE(nullptr, p) << nId;
    return p && p->GetValue();
}

OUString stringOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    const auto* p = rSet.GetItem<QfxStringItem>(nId);
    EXPECT_NE(nullptr, p) << nId;
    return p ? p->GetValue() : OUString(u"-");
}

std::string joined(const std::vector<OUString>& rNames)
{
    std::string a;
    for (const OUString& r : rNames)
        a += r.toUtf8().getStr() + std::string(";");
    return a;
}

class ShowDialogs : public qdtest::DrawShellFixture
{
protected:
    void SetUp() override
    {
        DrawShellFixture::SetUp();
        qd::InitDrawModule();
        g_aUser = User();
        // Slides titled A to D, which name them.
        for (sal_uInt16 n = 1; n < 4; ++n)
            maDoc.InsertNewSlide(sal_uInt16(n - 1));
        for (sal_uInt16 n = 0; n < 4; ++n)
        {
            slide(n).SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
            const char aTitle[] = {char('A' + n), 0};
            qdtest::SetPresObjText(slide(n), PRESOBJ_TITLE, {{aTitle, -1}});
        }
        maDoc.SetChanged(false);
    }
    void TearDown() override
    {
        DrawShellFixture::TearDown();
        qd::ExitDrawModule();
    }
    QdPage& slide(sal_uInt16 n) { return *maDoc.GetQdPage(n, PK_STANDARD); }
    qd::SlideShowSettings& settings() { return maDoc.getPresentationSettings(); }
    QdOptions& presentationOptions()
    {
        return *QdModule::Get()->GetOptionsOfDocType(DOCUMENT_TYPE_IMPRESS);
    }
};
} // namespace

// The dialog lists every slide's name in order and opens on the first and last slide the
// settings name, or else on the last selected slide and the last slide.
TEST_F(ShowDialogs, TheSettingsDialogOpensOnTheStoredOrSelectedSlides)
{
    struct Case
    {
        const char16_t* pStoredFirst;
        const char16_t* pStoredLast;
        std::vector<sal_uInt16> aSelected;
        const char16_t* pFirst;
        const char16_t* pLast;
    } aCases[] = {
        {u"C", u"B", {}, u"C", u"B"},
        {u"", u"", {0, 2}, u"C", u"D"},
        {u"B", u"", {2}, u"B", u"D"},
        {u"Gone", u"Gone", {}, u"A", u"D"},
    };
    for (const Case& r : aCases)
    {
        settings().maPresPage = OUString(r.pStoredFirst);
        settings().maPresLastPage = OUString(r.pStoredLast);
        for (sal_uInt16 n = 0; n < 4; ++n)
            slide(n).SetSelected(std::find(r.aSelected.begin(), r.aSelected.end(), n) !=
                                 r.aSelected.end());
        OUString aFirst, aLast;
        std::string aNames;
        g_aUser.aSee = [&](const QfxItemSet& rSet, const std::vector<OUString>& rNames)
        {
            aFirst = stringOf(rSet, ATTR_PRESENT_FIRST_PAGE);
            aLast = stringOf(rSet, ATTR_PRESENT_LAST_PAGE);
            aNames = joined(rNames);
        };
        g_aUser.nSettingsAnswer = RET_CANCEL;
        EXPECT_EQ(QfxDispatchError::None, run(u".orv:PresentationDialog"));
        EXPECT_EQ("A;B;C;D;", aNames);
        EXPECT_EQ(OUString(r.pFirst), aFirst) << OUString(r.pStoredFirst).toUtf8().getStr();
        EXPECT_EQ(OUString(r.pLast), aLast) << OUString(r.pStoredLast).toUtf8().getStr();
    }
    EXPECT_EQ(4, g_aUser.nSettingsDialogs);
    EXPECT_FALSE(maDoc.IsChanged()) << "every dialog was cancelled";
}

// A stored first slide that no slide bears with show-all off opens the dialog with show-all
// on; confirming stores it and the slide the dialog chose, and marks the document changed.
TEST_F(ShowDialogs, AFirstSlideThatIsGoneOpensTheDialogOnAllSlides)
{
    settings().mbAll = false;
    settings().maPresPage = u"Gone";
    bool bAll = false;
    g_aUser.aSee = [&](const QfxItemSet& rSet, const std::vector<OUString>&)
    { bAll = boolOf(rSet, ATTR_PRESENT_SHOW_ALL); };
    run(u".orv:PresentationDialog");
    EXPECT_TRUE(bAll);
    EXPECT_TRUE(settings().mbAll);
    EXPECT_EQ(OUString(u"A"), settings().maPresPage);
    EXPECT_TRUE(maDoc.IsChanged());
}

// Confirming without a change leaves the document unchanged and still writes the display.
TEST_F(ShowDialogs, ConfirmingWithoutAChangeOnlyWritesTheDisplay)
{
    settings().maPresPage = u"A";
    settings().maPresLastPage = u"D";
    presentationOptions().SetDisplay(0);
    sal_Int32 nShown = -1;
    g_aUser.aSee = [&](const QfxItemSet& rSet, const std::vector<OUString>&)
    { nShown = rSet.GetItem<QfxInt32Item>(ATTR_PRESENT_DISPLAY)->GetValue(); };
    g_aUser.aChange = [](QfxItemSet& rSet) { rSet.Put(QfxInt32Item(ATTR_PRESENT_DISPLAY, 2)); };
    run(u".orv:PresentationDialog");
    EXPECT_EQ(0, nShown);
    EXPECT_EQ(2, presentationOptions().GetDisplay());
    EXPECT_FALSE(maDoc.IsChanged());
}

// What the user changes reaches the settings: the inverted ones inverted, the pen colour as RGB.
TEST_F(ShowDialogs, ConfirmedChangesReachTheSettings)
{
    settings().maPresPage = u"A";
    settings().maPresLastPage = u"D";
    ASSERT_FALSE(settings().mbLockedPages);
    ASSERT_TRUE(settings().mbAnimationAllowed);
    bool bClickChanges = false, bAnimationsOff = true;
    g_aUser.aSee = [&](const QfxItemSet& rSet, const std::vector<OUString>&)
    {
        bClickChanges = boolOf(rSet, ATTR_PRESENT_CHANGE_ON_CLICK);
        bAnimationsOff = boolOf(rSet, ATTR_PRESENT_ANIMATIONS_OFF);
    };
    g_aUser.aChange = [](QfxItemSet& rSet)
    {
        rSet.Put(QfxBoolItem(ATTR_PRESENT_CHANGE_ON_CLICK, false));
        rSet.Put(QfxBoolItem(ATTR_PRESENT_ANIMATIONS_OFF, true));
        rSet.Put(QfxBoolItem(ATTR_PRESENT_LOOP, true));
        rSet.Put(QfxUInt32Item(ATTR_PRESENT_PAUSE, 25));
        rSet.Put(QfxUInt32Item(ATTR_PRESENT_PEN_COLOR, 0x7F123456));
        rSet.Put(QfxStringItem(ATTR_PRESENT_LAST_PAGE, u"C"));
    };
    run(u".orv:PresentationDialog");
    EXPECT_TRUE(bClickChanges);
    EXPECT_FALSE(bAnimationsOff);
    EXPECT_TRUE(settings().mbLockedPages);
    EXPECT_FALSE(settings().mbAnimationAllowed);
    EXPECT_TRUE(settings().mbLoop);
    EXPECT_EQ(25, settings().mnPauseTimeout);
    EXPECT_EQ(0x123456, settings().mnPenColor);
    EXPECT_EQ(OUString(u"C"), settings().maPresLastPage);
    EXPECT_TRUE(maDoc.IsChanged());
}

// Renaming the custom show the presentation plays switches it to all slides; a changed choice
// is taken and marks the document changed.
TEST_F(ShowDialogs, TheCustomShowDialogFollowsTheShowsTheUserLeaves)
{
    QdCustomShowList* pList = maDoc.GetCustomShowList(true);
    auto* pShow = new QdCustomShow(&maDoc);
    pShow->SetName(u"Short");
    pShow->Insert(&slide(1));
    pList->Insert(pShow);
    pList->Seek(0);
    settings().mbAll = false;
    settings().mbCustomShow = true;

    g_aUser.aEditShows = [](QdDrawDocument& rDoc)
    { rDoc.GetCustomShowList()->GetObject(0)->SetName(u"Shorter"); };
    g_aUser.bModified = true;
    g_aUser.bCustomShow = true;
    run(u".orv:CustomShowDialog");
    EXPECT_TRUE(settings().mbAll) << "the show it played is gone by that name";
    EXPECT_FALSE(settings().mbCustomShow);
    EXPECT_TRUE(maDoc.IsChanged());

    // Choosing the show again, untouched by name, keeps it.
    maDoc.SetChanged(false);
    g_aUser.aEditShows = nullptr;
    run(u".orv:CustomShowDialog");
    EXPECT_TRUE(settings().mbCustomShow);
    EXPECT_TRUE(maDoc.IsChanged());
    maDoc.SetChanged(false);
    run(u".orv:CustomShowDialog");
    EXPECT_TRUE(settings().mbCustomShow) << "the show by that name is still there";

    // A cancelled dialog that changed nothing leaves the document alone.
    maDoc.SetChanged(false);
    g_aUser.bModified = false;
    g_aUser.nShowsAnswer = RET_CANCEL;
    run(u".orv:CustomShowDialog");
    EXPECT_FALSE(maDoc.IsChanged());
    EXPECT_FALSE(mpShell->IsShowStartedFromDialog());
}

// Start in the custom show dialog starts the slide show through the frame.
TEST_F(ShowDialogs, StartInTheCustomShowDialogStartsTheShow)
{
    namespace orv = com::tav::quor::orv;
    // The show's engine is a component the office serves by name.
    office::OfficeSetup aSetup;
    aSetup.components = {OUString(u"libslideshow.so"), OUString(u"libanimcore.so")};
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    office::setProcessComponentContext(xContext);
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc);
    ASSERT_TRUE(xShow.is());

    // the frame the office host made current: a full-screen show opens its frame beside it
    QfxViewFrame::SetCurrent(mpFrame.get());
    g_aUser.nShowsAnswer = RET_START_SHOW;
    run(u".orv:CustomShowDialog");
    EXPECT_TRUE(mpShell->IsShowStartedFromDialog());
    EXPECT_FALSE(xShow->isShowRunning()) << "the show is asked for once the dialog is gone";
    mpDispatcher->ExecutePending();
    EXPECT_TRUE(xShow->isShowRunning());
    xShow->endShow();
    QfxViewFrame::SetCurrent(nullptr);
    office::setProcessComponentContext({});
    if (orv::Reference<com::tav::quor::lang::XComponent> xComponent{xContext, orv::QUERY};
        xComponent.is())
        xComponent->dispose();
}

// The outline view opens the same two dialogs.
TEST(OutlineShowDialogs, TheOutlineViewOpensTheSettingsAndCustomShowDialogs)
{
    qdtest::useModuleResources();
    qd::InitDrawModule();
    g_aUser = User();
    g_aUser.nSettingsAnswer = RET_CANCEL;
    g_aUser.nShowsAnswer = RET_CANCEL;
    int nShowDialogs = 0;
    g_aUser.aEditShows = [&](QdDrawDocument&) { ++nShowDialogs; };
    {
        qd::DrawDocShell aDocShell(1, false, DOCUMENT_TYPE_IMPRESS);
        aDocShell.InitNew();
        aDocShell.GetDoc()->CreateFirstPages();
        aDocShell.GetDoc()->StopWorkStartupDelay();
        std::unique_ptr<QfxViewFrame> pFrame = qdtest::makeShownFrame(aDocShell, Size(500, 400));
        auto pBase = std::make_unique<qd::ViewShellBase>(pFrame.get(), aDocShell.GetDoc());
        auto pShell = std::make_unique<qd::OutlineViewShell>(pFrame.get(), *pBase,
                                                             &pFrame->GetWindow(), nullptr);
        pShell->Resize();
        QfxDispatcher& rDispatcher = *pFrame->GetDispatcher();
        rDispatcher.Push(*pShell);
        rDispatcher.Flush();
        for (const char16_t* pCommand : {u".orv:PresentationDialog", u".orv:CustomShowDialog"})
        {
            rDispatcher.Execute(OUString(pCommand), QFX_CALLMODE_SYNCHRON);
            EXPECT_EQ(QfxDispatchError::None, rDispatcher.GetLastError())
                << OUString(pCommand).toUtf8().getStr();
        }
        EXPECT_EQ(1, g_aUser.nSettingsDialogs);
        EXPECT_EQ(1, nShowDialogs);
        rDispatcher.Pop(*pShell);
        rDispatcher.Flush();
    }
    g_aUser = User();
    ::Window::ImplResetForTest();
    Application::ImplResetForTest();
    qd::ExitDrawModule();
}

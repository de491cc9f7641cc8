// The new-presentation wizard of the module's dialog library, run by the module's commands and
// answered as a person answers it: the templates of the office's template folders offered and
// previewed, a presentation made from one, an empty one or an existing one opened, the output
// medium, the transition every slide of a new presentation gets and the switch that leaves the
// wizard out of NewPresentation. The templates are packages that python3-odf writes.
#include "documenthost.hxx"
#include "dialogtesting.hxx"
#include "viewframetest.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <dialogs/newpreswizard.hxx>
#include <animations/transitionpreset.hxx>
#include <module/qdmod.hxx>
#include <modulebase/optsitem.hxx>
#include <view/docprev.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <appframe/basemodel.hxx>
#include <appframe/docfac.hxx>
#include <appframe/docfile.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <guikit/button.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/moduleoptions.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <office/loader.hxx>

#include <gtest/gtest.h>
#include <filesystem>

#include <string>
#include <tuple>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace document = com::tav::quor::document;
using rtl::OUString;
using Wizard = qd::QdPresentationWizardDlg;
using qdtest::clickOn;
using qdtest::typeInto;

// Below sys.argv[1]: the template folder "presnt" with two templates, each with a master of
// its own name (Alpha's two slides, the first with a wipe), and a damaged one; beside it a
// presentation "deck.odp" of two slides.
constexpr const char* WRITE_FILES = R"(
import os, sys, zipfile
from odf.opendocument import OpenDocumentPresentation
from odf.style import DrawingPageProperties, MasterPage, PageLayout, PageLayoutProperties, Style
from odf.draw import Page
from odf import dc
root = sys.argv[1]

def presentation(path, master, title, slides=1, template=True, width="28cm", height="21cm",
                 wipe=False):
    doc = OpenDocumentPresentation()
    if template:
        doc.mimetype = "application/vnd.oasis.opendocument.presentation-template"
    doc.meta.addElement(dc.Title(text=title))
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth=width, pageheight=height))
    doc.automaticstyles.addElement(layout)
    mp = MasterPage(name=master, pagelayoutname=layout)
    doc.masterstyles.addElement(mp)
    wiped = Style(name="dp1", family="drawing-page")
    wiped.addElement(DrawingPageProperties(type="barWipe", subtype="topToBottom"))
    doc.automaticstyles.addElement(wiped)
    for n in range(slides):
        wipes = {"stylename": wiped} if wipe and n == 0 else {}
        doc.presentation.addElement(Page(name="Slide %d" % (n + 1), masterpagename=mp, **wipes))
    doc.save(path)

os.makedirs(os.path.join(root, "templates", "presnt"))
presentation(os.path.join(root, "templates", "presnt", "alpha.otp"), "Alpha", "Alpha", slides=2,
             wipe=True)
presentation(os.path.join(root, "templates", "presnt", "beach.otp"), "Beach", "Beach",
             width="32cm", height="18cm")
with zipfile.ZipFile(os.path.join(root, "templates", "presnt", "broken.otp"), "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.presentation-template")
    z.writestr("meta.xml", "<office:document-meta no closing")
    z.writestr("content.xml", "<office:document-content no closing")
presentation(os.path.join(root, "deck.odp"), "Deck", "Deck", slides=2, template=False)
)";

// The scripts and path() deal in system paths, while the template path, QfxMedium and the names of
// documents are URLs; this leads from one to the other.
OUString urlOf(const std::string& rPath)
{
    OUString sURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), sURL);
    return sURL;
}

// The text to type into a field is wanted as a std::u16string. Going by way of OUString converts
// the UTF-8 properly, and passing the length copies exactly the converted units.
std::u16string u16(const std::string& rText)
{
    const OUString a = OUString::fromUtf8(rText);
    return std::u16string(a.getStr(), a.getLength());
}

/** Selects the list's entry of that text as a click on it does. */
void chooseEntry(Dialog& rDlg, sal_uInt16 nList, const OUString& rText)
{
    // An assertion that fails here leaves this helper only; the dialog script that called it goes
    // on with its next click.
    auto* pList = rDlg.GetControl<ListBox>(nList);
    ASSERT_NE(pList, nullptr);
    const sal_uInt16 nPos = pList->GetEntryPos(rText);
    ASSERT_NE(nPos, LISTBOX_ENTRY_NOTFOUND) << rText.toUtf8().getStr();
    // Setting the position marks the entry, and Select() then reports the choice, so that the
    // dialog reacts to it, for instance with a new preview.
    pList->SelectEntryPos(nPos);
    pList->Select();
}

// A test queues a lambda in DialogScript, then runs a command through the dispatcher of a real
// frame; the lambda answers the wizard when it opens. Answers for message boxes are queued in
// ModalScript in the same way. The written files are shared by the whole suite, so a test must not
// change them.
class PresentationWizard : public ::testing::Test
{
protected:
    // The files are written once, as starting python for each test would be slow and the tests
    // only read them. The script receives the directory as its argument and creates the template
    // folders below it.
    static void SetUpTestSuite()
    {
        qdtest::useModuleResources();
        // Held by a plain static pointer, because it has to outlive the single fixture objects;
        // TearDownTestSuite deletes it.
        spDir = new quortest::TempDir("qd-newpreswizard");
        std::string aOut;
        const int nStatus =
            quortest::run({"/usr/bin/python3", "-c", WRITE_FILES, spDir->path().string()}, &aOut);
        ASSERT_EQ(0, nStatus) << "python3-odf could not write the templates (apt-get install "
                                 "python3-odf): "
                              << aOut;
    }
    static void TearDownTestSuite()
    {
        delete spDir;
        spDir = nullptr;
    }
    // The steps build on each other: the template path comes before the office context, the
    // context before the module, the module before the document shell, and the shell before the
    // frame whose dispatcher runs the commands.
    void SetUp() override
    {
        // This names the folder above "presnt", not "presnt" itself.
        rtl::Bootstrap::set(u"TemplatePath", urlOf((spDir->path() / "templates").string()));
        mxContext = office::createOfficeContext(office::OfficeSetup());
        office::setProcessComponentContext(mxContext);
        Application::ImplResetForTest();
        qd::InitDrawModule();
        mpModule = QdModule::Get();
        mpDocShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        // The first pages are made before InitNew, so that the shell and the frame over it start
        // with a document that has a slide.
        mpDocShell->GetDoc()->CreateFirstPages();
        mpDocShell->InitNew();
        QfxObjectShell::SetCurrent(mpDocShell.get());
        mpFrame = std::make_unique<QfxViewFrame>(mpDocShell.get(), true);
        mpDispatcher = mpFrame->GetDispatcher();
        // The wizard's commands belong to the module, so it has to be on the dispatcher's stack.
        // Flush makes the push take effect before the first command is run.
        mpDispatcher->Push(*mpModule);
        mpDispatcher->Flush();
        // Drops answers and records that an earlier test may have left, so that the tests can
        // count what was shown from zero.
        DialogScript::Reset();
        ModalScript::Reset();
        // Two tests switch the wizard off, so the switch is set here and no test depends on which
        // one ran before it.
        Options().SetStartWithTemplate(true);
        // The application gets the address of a member of this fixture, which is why TearDown
        // takes it back first of all.
        QfxApplication::GetOrCreate()->SetDocumentHost(&maHost);
    }
    // Undoes SetUp from the top down: the module leaves the dispatcher while its frame still
    // exists, the frames go before the document shell, the shell before the module, and the office
    // context last.
    void TearDown() override
    {
        QfxApplication::GetOrCreate()->SetDocumentHost(nullptr);
        DialogScript::Reset();
        ModalScript::Reset();
        mpDispatcher->Pop(*mpModule);
        mpDispatcher->Flush();
        mpFrame.reset();
        // The frames that commands opened during the test are closed here; the tests themselves do
        // not close the presentations they make.
        QfxViewFrame::CloseAllOpened();
        QfxObjectShell::SetCurrent(nullptr);
        mpDocShell.reset();
        qd::ExitDrawModule();
        // The process lets go of the context before it is disposed, so that nobody can fetch a
        // disposed one.
        office::setProcessComponentContext({});
        if (const orv::Reference<lang::XComponent> xOwn{mxContext, orv::QUERY}; xOwn.is())
            xOwn->dispose();
        mxContext.clear();
        // The bootstrap value belongs to the process, not to the context, so it is emptied for the
        // suites that may follow.
        rtl::Bootstrap::set(u"TemplatePath", OUString());
    }
    QdOptions& Options() { return *mpModule->GetOptionsOfDocType(0); }
    // Runs the command synchronously, so the wizard has opened, been answered and closed when this
    // returns. The result is null if the command gives no frame, as after a cancelled wizard, or
    // if the frame shows something other than a drawing document. The shell is only borrowed and
    // must not be deleted by the caller.
    qd::DrawDocShell* newPresentation(const char16_t* pCommand)
    {
        const auto* pItem = dynamic_cast<const QfxFrameItem*>(
            mpDispatcher->Execute(OUString(pCommand), QFX_CALLMODE_SYNCHRON, nullptr));
        QfxFrame* pFrame = pItem ? pItem->GetFrame() : nullptr;
        return pFrame ? dynamic_cast<qd::DrawDocShell*>(
                            pFrame->GetCurrentViewFrame()->GetObjectShell())
                      : nullptr;
    }
    // A system path; where a URL is expected, it has to go through urlOf().
    static std::string path(const char* pName) { return (spDir->path() / pName).string(); }

    static quortest::TempDir* spDir;
    qdtest::DocumentHost maHost;
    orv::Reference<orv::XComponentContext> mxContext;
    QdModule* mpModule = nullptr;
    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    QfxDispatcher* mpDispatcher = nullptr;
};
quortest::TempDir* PresentationWizard::spDir = nullptr;

TEST_F(PresentationWizard, MakesAPresentationFromTheChosenTemplate)
{
    std::vector<std::string> aListed;
    bool bPreviewed = false;
    std::string aSteps;
    // This only queues the lambda. It runs inside newPresentation() further down, so the locals it
    // captures are filled in by then and not before.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto* pList = rDlg.GetControl<ListBox>(Wizard::LB_TEMPLATES);
            for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
                aListed.push_back(pList->GetEntry(i).toUtf8().getStr());
            // The list is filled from the start but can be used only once the template option is
            // chosen.
            EXPECT_FALSE(pList->IsEnabled());
            clickOn(rDlg, Wizard::RB_TEMPLATE);
            EXPECT_TRUE(pList->IsEnabled());
            chooseEntry(rDlg, Wizard::LB_TEMPLATES, u"Beach");
            auto* pPreview =
                dynamic_cast<QdDocPreviewWin*>(rDlg.FindChildById(Wizard::WIN_PREVIEW));
            ASSERT_NE(pPreview, nullptr);
            // the preview pictures the template's slide: 32 x 18 cm
            const GDIMetaFile* pPicture = pPreview->GetGDIFile();
            // Beach has 32 to 18, about 1.78, and so passes the limit of 1.6. A page of 28 to 21
            // cm, like Alpha's, is 1.33 and would fail, so the picture has to come from the chosen
            // template.
            bPreviewed = pPicture && pPicture->GetPrefSize().Width() >
                                         pPicture->GetPrefSize().Height() * 16 / 10;
            // a click plays the slide's transition: this one has none
            EXPECT_TRUE(pPreview->GetClickHdl().IsSet());
            clickOn(rDlg, Wizard::WIN_PREVIEW);
            EXPECT_FALSE(pPreview->IsPreviewRunning());
            clickOn(rDlg, Wizard::BTN_NEXT);
            // Collects page number and visible controls in one string. "2 media" therefore says
            // three things: the second page is shown, the media are on it and the template list is
            // hidden.
            aSteps += std::to_string(static_cast<Wizard&>(rDlg).GetCurrentPage());
            aSteps += rDlg.FindChildById(Wizard::RB_MEDIUM_ORIGINAL)->IsVisible() ? " media" : "";
            aSteps += rDlg.FindChildById(Wizard::LB_TEMPLATES)->IsVisible() ? " templates" : "";
            clickOn(rDlg, Wizard::RB_MEDIUM_ORIGINAL);
            clickOn(rDlg, Wizard::BTN_CREATE);
        });
    qd::DrawDocShell* pShell = newPresentation(u".orv:NewPresentation");
    ASSERT_NE(pShell, nullptr);
    // by their titles; the damaged one, whose title cannot be read, by its file name
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Beach", "broken.otp"}), aListed);
    EXPECT_TRUE(bPreviewed);
    EXPECT_EQ("2 media", aSteps);
    QdDrawDocument& rDoc = *pShell->GetDoc();
    // An assertion that ends the test, because slide 0 is used next.
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 1);
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    // The script gives every template a master of its own name, so the master tells which template
    // the slide came from.
    EXPECT_EQ(static_cast<QdPage&>(pSlide->TRG_GetMasterPage()).GetName(), OUString(u"Beach"));
    // the original size is kept
    EXPECT_EQ(pSlide->GetSize(), Size(32000, 18000));
    // a copy of the template: saving it asks where to
    EXPECT_TRUE(pShell->GetName().isEmpty());
    // The copy exists nowhere as a file and counts as changed from the start, unlike the empty
    // presentation of the next test.
    EXPECT_TRUE(rDoc.IsChanged());
    EXPECT_TRUE(Options().IsStartWithTemplate());
    // the document names the template it came from
    const orv::Reference<document::XDocumentProperties> xProps =
        pShell->GetBaseModel()->getDocumentProperties();
    ASSERT_TRUE(xProps.is());
    // The document has no name of its own, yet its properties keep the template's URL. The
    // template's name is its title, "Beach", not the file name beach.otp.
    EXPECT_EQ(xProps->getTemplateURL(), urlOf(path("templates/presnt/beach.otp")));
    EXPECT_EQ(xProps->getTemplateName(), OUString(u"Beach"));
    EXPECT_TRUE(pShell->IsUseUserData());
}

TEST_F(PresentationWizard, AnEmptyPresentationIsSizedForTheMediumChosen)
{
    struct Case
    {
        sal_uInt16 nMedium;
        Size aSize;
    };
    // Sizes are in hundredths of a millimetre: 27000 by 18000 is 27 x 18 cm for slides, 28000 by
    // 21000 is 28 x 21 cm for overhead sheets.
    for (const Case& c : {Case{Wizard::RB_MEDIUM_SLIDE, Size(27000, 18000)},
                          Case{Wizard::RB_MEDIUM_OVERHEAD, Size(28000, 21000)}})
    {
        SCOPED_TRACE(c.nMedium);
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                // The medium is chosen on the second page, but the presentation is created from
                // the first. The choice has to survive going back.
                clickOn(rDlg, Wizard::BTN_NEXT);
                clickOn(rDlg, c.nMedium);
                clickOn(rDlg, Wizard::BTN_BACK);
                EXPECT_EQ(1, static_cast<Wizard&>(rDlg).GetCurrentPage());
                clickOn(rDlg, Wizard::BTN_CREATE);
            });
        qd::DrawDocShell* pShell = newPresentation(u".orv:AutoPilotPresentations");
        ASSERT_NE(pShell, nullptr);
        EXPECT_EQ(pShell->GetDoc()->GetQdPage(0, PK_STANDARD)->GetSize(), c.aSize);
        // the view gives it its title slide (test_window_wizard sees it)
        EXPECT_FALSE(pShell->GetDoc()->IsChanged());
    }
}

TEST_F(PresentationWizard, OpensAnExistingPresentationWithoutTheSecondPage)
{
    // Gathers words for what is found. "create " and "next " would be added by buttons that ought
    // to be disabled, so the expected text is "stays " alone.
    std::string aNext;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            clickOn(rDlg, Wizard::RB_OPEN);
            // nothing named yet: nothing to create
            aNext += rDlg.FindChildById(Wizard::BTN_CREATE)->IsEnabled() ? "create " : "";
            // Even with a path typed in, Next stays disabled: an opened presentation brings its
            // own medium and transition, so there is no second page to go to.
            typeInto(rDlg, Wizard::ED_PATH, u16(path("missing.odp")));
            aNext += rDlg.FindChildById(Wizard::BTN_NEXT)->IsEnabled() ? "next " : "";
            // a file that is not there is refused and the wizard stays
            ModalScript::PushAnswer(RET_OK);
            // The answer has to be queued before this click, because the message box is shown and
            // answered while the click is being handled.
            clickOn(rDlg, Wizard::BTN_CREATE);
            aNext += rDlg.IsInExecute() ? "stays " : "";
            typeInto(rDlg, Wizard::ED_PATH, u16(path("deck.odp")));
            clickOn(rDlg, Wizard::BTN_CREATE);
        });
    qd::DrawDocShell* pShell = newPresentation(u".orv:NewPresentation");
    ASSERT_NE(pShell, nullptr);
    EXPECT_EQ("stays ", aNext);
    EXPECT_EQ(pShell->GetDoc()->GetQdPageCount(PK_STANDARD), 2);
    // The file itself is opened, so the shell carries its URL. A presentation made from a template
    // has an empty name instead.
    EXPECT_EQ(pShell->GetName(), urlOf(path("deck.odp")));
    // One dialog and one message: the refused path did not start a second wizard, and the good one
    // raised no complaint.
    ASSERT_EQ(DialogScript::GetShown().size(), 1u);
    EXPECT_EQ(DialogScript::GetShown()[0], OUString(u"Presentation Wizard"));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(ModalScript::GetShown()[0].aMessage.indexOf(u"missing.odp"), -1);
}

TEST_F(PresentationWizard, ATemplateThatDoesNotLoadKeepsTheWizardOpen)
{
    bool bStayed = false;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            clickOn(rDlg, Wizard::RB_TEMPLATE);
            chooseEntry(rDlg, Wizard::LB_TEMPLATES, u"broken.otp");
            ModalScript::PushAnswer(RET_OK);
            clickOn(rDlg, Wizard::BTN_CREATE);
            bStayed = rDlg.IsInExecute();
            // The wizard is still open after the failed attempt, so the script has to end it
            // itself; cancelling is what makes the command return no document.
            clickOn(rDlg, Wizard::BTN_CANCEL);
        });
    EXPECT_EQ(newPresentation(u".orv:NewPresentation"), nullptr);
    EXPECT_TRUE(bStayed);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(ModalScript::GetShown()[0].aMessage.indexOf(u"broken.otp"), -1);
    // There is no frame besides the fixture's own, so the failed template did not leave a
    // half-loaded document behind.
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, nullptr, false), nullptr);
}

/** Type, subtype, direction and fade colour of each slide's transition. */
using Transition = std::tuple<sal_Int16, sal_Int16, bool, sal_Int32>;
// Reads the slides in order and leaves out the other kinds of page. Comparing two such lists
// checks the number of slides as well as their transitions.
std::vector<Transition> transitionsOf(QdDrawDocument& rDoc)
{
    std::vector<Transition> aFound;
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        const QdPage* pSlide = rDoc.GetQdPage(i, PK_STANDARD);
        aFound.emplace_back(pSlide->getTransitionType(), pSlide->getTransitionSubtype(),
                            pSlide->getTransitionDirection(), pSlide->getTransitionFadeColor());
    }
    return aFound;
}

// The transition chosen beside the output medium goes onto every slide the new presentation
// starts with; no effect takes away the template's own.
TEST_F(PresentationWizard, EverySlideOfTheNewPresentationGetsTheChosenTransition)
{
    namespace anim = com::tav::quor::animations;
    // Presets of the test's own beside any the office read: one without a name, which is not
    // listed, and two to choose.
    qd::TransitionPresetList& rPresets = qd::TransitionPreset::GetTransitionPresetList();
    // The list is shared and may still hold these presets if the test is repeated in one process;
    // adding them again would show them twice in the box.
    if (!qd::TransitionPreset::FindTransitionPreset(u"test-wipe-left"))
    {
        // The empty last argument is the name shown to the user. The preset has an identifier and
        // a valid effect, so only the missing name can keep it out of the box.
        rPresets.push_back(std::make_shared<qd::TransitionPreset>(
            anim::TransitionType::BAR_WIPE, anim::TransitionSubType::TOP_TO_BOTTOM, true, 0,
            u"test-nameless", OUString()));
        rPresets.push_back(std::make_shared<qd::TransitionPreset>(
            anim::TransitionType::BAR_WIPE, anim::TransitionSubType::LEFT_TO_RIGHT, false, 0,
            u"test-wipe-left", u"Test Wipe Left"));
        rPresets.push_back(std::make_shared<qd::TransitionPreset>(
            anim::TransitionType::FADE, anim::TransitionSubType::FADE_OVER_COLOR, true, 0x102030,
            u"test-fade", u"Test Fade Through Colour"));
    }
    {
        // As it is, the template's first slide has a wipe of its own.
        qd::DrawDocShell aTemplate(0, false, DOCUMENT_TYPE_IMPRESS);
        // The template is loaded directly, without the wizard, in a block of its own, so the shell
        // is gone before the first case runs.
        QfxMedium aMedium(urlOf(path("templates/presnt/alpha.otp")), STREAM_STD_READ, false,
                          nullptr, nullptr);
        ASSERT_TRUE(aTemplate.Load(aMedium));
        // Without a wipe in the template the "no effect" case would prove nothing, since there
        // would be no transition to take away.
        ASSERT_EQ(std::get<0>(transitionsOf(*aTemplate.GetDoc()).at(0)),
                  anim::TransitionType::BAR_WIPE);
    }
    // The expected values repeat the presets above. This one runs with direction false, which
    // differs from a slide without a transition, so a direction that is not carried over shows up.
    const Transition aWipeLeft{anim::TransitionType::BAR_WIPE,
                               anim::TransitionSubType::LEFT_TO_RIGHT, false, 0};
    const Transition aFade{anim::TransitionType::FADE, anim::TransitionSubType::FADE_OVER_COLOR,
                           true, 0x102030};
    const Transition aNone{0, 0, true, 0};
    struct Case
    {
        const char16_t* pTemplate; // null: an empty presentation
        const char16_t* pEffect;   // null: no effect
        std::vector<Transition> aSlides;
    };
    // Alpha has two slides and only the first has a wipe, so the first case checks both replacing
    // a transition and adding one. An empty presentation starts with a single slide, hence one
    // value.
    for (const Case& c : {Case{u"Alpha", u"Test Wipe Left", {aWipeLeft, aWipeLeft}},
                          Case{u"Alpha", nullptr, {aNone, aNone}},
                          Case{nullptr, u"Test Fade Through Colour", {aFade}}})
    {
        SCOPED_TRACE(c.pEffect ? OUString(c.pEffect).toUtf8().getStr() : "no effect");
        std::vector<std::string> aListed;
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                // Without a template nothing is clicked on the first page: the wizard starts with
                // the empty presentation chosen.
                if (c.pTemplate)
                {
                    clickOn(rDlg, Wizard::RB_TEMPLATE);
                    chooseEntry(rDlg, Wizard::LB_TEMPLATES, c.pTemplate);
                }
                clickOn(rDlg, Wizard::BTN_NEXT);
                auto* pEffects = rDlg.GetControl<ListBox>(Wizard::LB_EFFECT);
                ASSERT_NE(pEffects, nullptr);
                EXPECT_TRUE(pEffects->IsVisible() && pEffects->IsEnabled());
                // The first entry is selected when the page opens. A case without an effect relies
                // on this and leaves the list alone.
                EXPECT_EQ(0, pEffects->GetSelectEntryPos());
                for (sal_uInt16 i = 0; i < pEffects->GetEntryCount(); ++i)
                    aListed.push_back(pEffects->GetEntry(i).toUtf8().getStr());
                if (c.pEffect)
                    chooseEntry(rDlg, Wizard::LB_EFFECT, c.pEffect);
                clickOn(rDlg, Wizard::BTN_CREATE);
            });
        qd::DrawDocShell* pShell = newPresentation(u".orv:NewPresentation");
        ASSERT_NE(pShell, nullptr);
        EXPECT_EQ(c.aSlides, transitionsOf(*pShell->GetDoc()));
        // no effect first, then every preset that has a name
        std::vector<std::string> aPresets{"No Effect"};
        // Built from the live list, because the office may have read presets of its own, and in
        // the same order, since the box is compared entry by entry.
        for (const qd::TransitionPresetPtr& pPreset : rPresets)
            if (pPreset && !pPreset->getUIName().isEmpty())
                aPresets.push_back(pPreset->getUIName().toUtf8().getStr());
        EXPECT_EQ(aPresets, aListed);
    }
}

// Only NewPresentation runs the wizard by a switch, so only it offers to leave it out.
TEST_F(PresentationWizard, DoNotShowAgainSwitchesTheWizardOffForNewPresentation)
{
    // Starts as true, so that the check below also fails if the wizard never ran and the lambda
    // never set it.
    bool bOffered = true;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            bOffered = rDlg.FindChildById(Wizard::CBX_NO_WIZARD) != nullptr;
            clickOn(rDlg, Wizard::BTN_CREATE);
        });
    ASSERT_NE(newPresentation(u".orv:AutoPilotPresentations"), nullptr);
    EXPECT_FALSE(bOffered);
    // Running the wizard by its own command must leave the switch alone.
    EXPECT_TRUE(Options().IsStartWithTemplate());

    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            clickOn(rDlg, Wizard::CBX_NO_WIZARD);
            clickOn(rDlg, Wizard::BTN_CREATE);
        });
    ASSERT_NE(newPresentation(u".orv:NewPresentation"), nullptr);
    EXPECT_FALSE(Options().IsStartWithTemplate());
    // Now NewPresentation makes an empty presentation at once.
    const size_t nShown = DialogScript::GetShown().size();
    // No script is queued for this call, as no dialog is expected. The number shown is compared
    // with the one before, because the wizard runs above are already counted in it.
    ASSERT_NE(newPresentation(u".orv:NewPresentation"), nullptr);
    EXPECT_EQ(DialogScript::GetShown().size(), nShown);
}
} // namespace

namespace
{
/** An office context over a configuration of the test's own, whose setup names rTemplate as the
    presentations' standard template (none when empty). */
orv::Reference<orv::XComponentContext> contextWithStandardTemplate(const quortest::TempDir& rDir,
                                                                   const OUString& rTemplate)
{
    namespace fs = std::filesystem;
    // The configuration lies in the caller's temporary directory, so what is written below changes
    // neither the installed defaults nor another test's setup.
    const fs::path aDefaults = rDir.path() / "config" / "defaults";
    fs::create_directories(aDefaults);
    fs::copy_file(fs::path(office::programDirectory()) / ".." / "config" / "defaults" /
                      "org.lumivex.Setup.qcd",
                  aDefaults / "org.lumivex.Setup.qcd");
    office::OfficeSetup aSetup;
    aSetup.configuration = OUString::fromUtf8((rDir.path() / "config").string());
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    // With no template to name, the copied setup is used just as it is.
    if (rTemplate.isEmpty())
        return xContext;
    namespace beans = com::tav::quor::beans;
    const orv::Reference<lang::XMultiServiceFactory> xProvider(
        xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.configuration.ConfigurationProvider", xContext),
        orv::QUERY_THROW);
    // The update access takes the node it opens as a named argument: here the set of factories,
    // with one entry for each kind of document.
    beans::PropertyValue aPath;
    aPath.Name = u"nodepath";
    aPath.Value = orv::Any(OUString(u"/org.lumivex.Setup/Office/Factories"));
    const orv::Reference<com::tav::quor::container::XNameContainer> xFactories(
        xProvider->createInstanceWithArguments(
            u"com.tav.quor.configuration.ConfigurationUpdateAccess", {orv::Any(aPath)}),
        orv::QUERY_THROW);
    // A new entry has to be made by the set itself, which is asked here through its factory
    // interface. It belongs to the set only once it is inserted by name below.
    const orv::Reference<beans::XPropertySet> xFactory(
        orv::Reference<lang::XSingleServiceFactory>(xFactories, orv::QUERY_THROW)->createInstance(),
        orv::QUERY_THROW);
    xFactory->setPropertyValue(u"ooSetupFactoryTemplateFile", orv::Any(rTemplate));
    xFactories->insertByName(u"com.tav.quor.presentation.PresentationDocument", orv::Any(xFactory));
    // Until this commit the new entry exists in this access object alone, and a look-up through
    // the context would still find no template.
    orv::Reference<com::tav::quor::util::XChangesBatch>(xFactories, orv::QUERY_THROW)
        ->commitChanges();
    return xContext;
}
} // namespace

// NewPresentation with the wizard switched off opens an untitled copy of the setup's standard
// template, or an empty presentation when none is set; a template that does not load is
// reported and opens nothing.
TEST_F(PresentationWizard, WithoutTheWizardNewPresentationOpensTheStandardTemplate)
{
    Options().SetStartWithTemplate(false);
    struct Case
    {
        const char* pTemplate; // below the test's folder; empty for none
        const char* pMaster;   // the new presentation's first master; empty: none made
        size_t nMessages;
    };
    // A template that loads, none at all, and one that is damaged. Only the last may raise a
    // message, and it makes no presentation.
    for (const Case& c : {Case{"templates/presnt/beach.otp", "Beach", 0}, Case{"", "Default", 0},
                          Case{"templates/presnt/broken.otp", "", 1}})
    {
        SCOPED_TRACE(c.pTemplate);
        // Declared before the context and the guard, so it is destroyed after them: the
        // configuration files stay until the context that uses them is disposed.
        const quortest::TempDir aConfig("qd-standardtemplate");
        const OUString aTemplate = *c.pTemplate ? urlOf(path(c.pTemplate)) : OUString();
        const orv::Reference<orv::XComponentContext> xOwn =
            contextWithStandardTemplate(aConfig, aTemplate);
        office::setProcessComponentContext(xOwn);
        // The context goes with the case, the test's own comes back.
        const std::shared_ptr<void> aBack(
            nullptr,
            [&](void*)
            {
                // A shared_ptr calls its deleter even for a null pointer, so this runs at the end
                // of each pass, also after the continue and after a failed assertion. The test's
                // own context is put back first, so the process never holds the disposed one.
                office::setProcessComponentContext(mxContext);
                orv::Reference<lang::XComponent>(xOwn, orv::QUERY_THROW)->dispose();
            });
        // Checks the preparation before the command is judged: if the setup did not reach the
        // office, the cases would fail for a reason that is hard to see.
        EXPECT_EQ(aTemplate, QfxObjectFactory::GetStandardTemplate(
                                 u"com.tav.quor.presentation.PresentationDocument"));
        ModalScript::Reset();
        // An answer is queued only where a message is expected, so none is left over for the next
        // case.
        if (c.nMessages)
            ModalScript::PushAnswer(RET_OK);
        qd::DrawDocShell* pShell = newPresentation(u".orv:NewPresentation");
        EXPECT_EQ(c.nMessages, ModalScript::GetShown().size());
        EXPECT_TRUE(DialogScript::GetShown().empty()) << "the wizard ran";
        // An empty master name stands for no presentation at all, so there is no slide to look at
        // and the pass ends here.
        if (!*c.pMaster)
        {
            EXPECT_EQ(nullptr, pShell);
            continue;
        }
        ASSERT_NE(nullptr, pShell);
        // Beach is the master of the template; "Default" is the one a new empty presentation gets,
        // so the name tells which way the document was made.
        EXPECT_EQ(
            OUString::fromUtf8(c.pMaster),
            static_cast<QdPage&>(pShell->GetDoc()->GetQdPage(0, PK_STANDARD)->TRG_GetMasterPage())
                .GetName());
        EXPECT_TRUE(pShell->GetName().isEmpty()) << "a copy of the template";
    }
}

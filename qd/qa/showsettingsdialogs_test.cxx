// The slide show settings and custom show dialogs of the module's dialog library, dispatched as
// the Slide Show menu dispatches them and answered by clicking and typing; the document's show
// settings and custom shows are checked after each step.
#include "dialogtesting.hxx"
#include "drawediting.hxx"
#include "frameworktesting.hxx"

#include <dialogs/custsdlg.hxx>
#include <dialogs/present.hxx>
#include <docmodel/cusshow.hxx>

#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qdtest::clickOn;
using qdtest::typeInto;
using Settings = qd::StartPresentationDialog;
using Shows = qd::CustomShowDialog;
using Define = qd::DefineCustomShowDialog;

// The dialogs run modally inside run(), so a test queues its answers with DialogScript::Push first
// and then dispatches the command; when run() returns the dialogs have been answered and the
// document can be checked. The queue is static and shared by the tests, hence the resets around
// each one.
class ShowSettingsDialogs : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        DialogScript::Reset();
        // Two pages inserted beside the one the base's document has give three, which the first
        // test reads back as Page 1 to Page 3 and the second picks from by position.
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
        // Inserting pages marks the document changed; with the mark cleared, IsChanged() in a test
        // tells about the dialogs alone.
        maDoc.SetChanged(false);
    }
    void TearDown() override
    {
        // Checked before the reset empties the queue: an answer still waiting means a dialog the
        // test counted on did not open.
        EXPECT_FALSE(DialogScript::HasPending()) << "every scripted dialog was shown";
        DialogScript::Reset();
        DrawEditingFixture::TearDown();
    }
    qd::SlideShowSettings& settings() { return maDoc.getPresentationSettings(); }
    std::vector<std::string> showNames()
    {
        // Without an argument GetCustomShowList() makes no list, so a document that never had a
        // custom show gives null here and the names stay empty.
        std::vector<std::string> aNames;
        const QdCustomShowList* pList = maDoc.GetCustomShowList();
        for (sal_uInt32 n = 0; pList && n < pList->Count(); ++n)
            aNames.push_back(qdtest::str(pList->GetObject(n)->GetName()));
        return aNames;
    }
};

TEST_F(ShowSettingsDialogs, TheSettingsDialogShowsTheSettingsAndStoresWhatIsChanged)
{
    std::vector<std::string> aPages;
    // The handler captures the test's locals by reference; that holds because it runs during run()
    // below, while they exist.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Settings::RB_ALL)->IsChecked());
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Settings::RB_FULL_SCREEN)->IsChecked());
            EXPECT_FALSE(rDlg.GetControl<ListBox>(Settings::LB_FIRST_PAGE)->IsEnabled())
                << "the first slide is chosen only for a range";
            EXPECT_FALSE(rDlg.GetControl<RadioButton>(Settings::RB_CUSTOM_SHOW)->IsEnabled())
                << "no custom show to play";
            const auto* pPages = rDlg.GetControl<ListBox>(Settings::LB_FIRST_PAGE);
            for (sal_uInt16 n = 0; n < pPages->GetEntryCount(); ++n)
                aPages.push_back(qdtest::str(pPages->GetEntry(n)));
            clickOn(rDlg, Settings::RB_FROM);
            EXPECT_TRUE(rDlg.GetControl<ListBox>(Settings::LB_FIRST_PAGE)->IsEnabled());
            // Positions count from 0, so 1 is Page 2; the settings keep the page's name, not its
            // number.
            rDlg.GetControl<ListBox>(Settings::LB_FIRST_PAGE)->SelectEntryPos(1);
            clickOn(rDlg, Settings::RB_ENDLESS);
            typeInto(rDlg, Settings::FLD_PAUSE, u"7");
            clickOn(rDlg, Settings::CBX_MOUSE_VISIBLE);
            clickOn(rDlg, Settings::CBX_ANIMATIONS);
            clickOn(rDlg, Settings::BTN_OK);
        });
    ASSERT_EQ(run(u".orv:PresentationDialog"), QfxDispatchError::None);
    ASSERT_EQ(DialogScript::GetShown().size(), 1u);
    EXPECT_EQ(qdtest::str(DialogScript::GetShown()[0]), "Slide Show");
    EXPECT_EQ(aPages, (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
    EXPECT_FALSE(settings().mbAll);
    EXPECT_EQ(qdtest::str(settings().maPresPage), "Page 2");
    EXPECT_TRUE(settings().mbEndless);
    EXPECT_EQ(settings().mnPauseTimeout, 7);
    EXPECT_FALSE(settings().mbMouseVisible);
    EXPECT_FALSE(settings().mbAnimationAllowed);
    EXPECT_TRUE(settings().mbFullScreen);
    EXPECT_TRUE(maDoc.IsChanged());

    // Shown again it shows what was stored; cancelled it stores nothing.
    maDoc.SetChanged(false);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Settings::RB_FROM)->IsChecked());
            EXPECT_EQ(
                qdtest::str(rDlg.GetControl<ListBox>(Settings::LB_FIRST_PAGE)->GetSelectEntry()),
                "Page 2");
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Settings::RB_ENDLESS)->IsChecked());
            EXPECT_FALSE(rDlg.GetControl<CheckBox>(Settings::CBX_MOUSE_VISIBLE)->IsChecked());
            // A choice made before Cancel, so that a dialog writing its controls regardless would
            // show up as a changed document.
            clickOn(rDlg, Settings::RB_WINDOW);
            clickOn(rDlg, Settings::BTN_CANCEL);
        });
    ASSERT_EQ(run(u".orv:PresentationDialog"), QfxDispatchError::None);
    EXPECT_TRUE(settings().mbEndless);
    EXPECT_FALSE(maDoc.IsChanged());
}

TEST_F(ShowSettingsDialogs, ACustomShowIsDefinedChosenAndPlayedFromTheSettings)
{
    // Two dialogs nest here. The first handler serves the list of shows and its click on New opens
    // the dialog the second handler serves, so the outer answer is queued first. The click returns
    // when the inner dialog is closed, which is why the list already has its entry on the next
    // line.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_FALSE(rDlg.GetControl<PushButton>(Shows::BTN_EDIT)->IsEnabled())
                << "nothing to edit yet";
            clickOn(rDlg, Shows::BTN_NEW);
            ASSERT_EQ(rDlg.GetControl<ListBox>(Shows::LB_SHOWS)->GetEntryCount(), 1);
            clickOn(rDlg, Shows::CBX_USE_CUSTOM_SHOW);
            clickOn(rDlg, Shows::BTN_CLOSE);
        });
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_FALSE(rDlg.GetControl<OKButton>(Define::BTN_OK)->IsEnabled())
                << "a show needs slides";
            typeInto(rDlg, Define::ED_NAME, u"Short");
            auto* pSlides = rDlg.GetControl<ListBox>(Define::LB_SLIDES);
            // Slide 3 is added before slide 1: the show must keep the order of adding, checked
            // below as pages 2 and 0.
            pSlides->SelectEntryPos(2);
            clickOn(rDlg, Define::BTN_ADD);
            // The selection is dropped so that the second Add takes position 0 alone; with
            // position 2 still selected the show could end up with three slides.
            pSlides->SetNoSelection();
            pSlides->SelectEntryPos(0);
            clickOn(rDlg, Define::BTN_ADD);
            EXPECT_EQ(rDlg.GetControl<ListBox>(Define::LB_SHOW_SLIDES)->GetEntryCount(), 2);
            EXPECT_TRUE(rDlg.GetControl<OKButton>(Define::BTN_OK)->IsEnabled());
            clickOn(rDlg, Define::BTN_OK);
        });
    ASSERT_EQ(run(u".orv:CustomShowDialog"), QfxDispatchError::None);
    EXPECT_EQ(showNames(), (std::vector<std::string>{"Short"}));
    const QdCustomShow* pShow = maDoc.GetCustomShowList()->GetCurObject();
    ASSERT_NE(pShow, nullptr);
    ASSERT_EQ(pShow->Count(), 2u);
    EXPECT_EQ(pShow->GetObject(0), maDoc.GetQdPage(2, PK_STANDARD));
    EXPECT_EQ(pShow->GetObject(1), maDoc.GetQdPage(0, PK_STANDARD));
    EXPECT_TRUE(settings().mbCustomShow);
    EXPECT_TRUE(maDoc.IsChanged());

    // The settings offer the show and keep it chosen.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Settings::RB_CUSTOM_SHOW)->IsChecked());
            EXPECT_EQ(
                qdtest::str(rDlg.GetControl<ListBox>(Settings::LB_CUSTOM_SHOW)->GetSelectEntry()),
                "Short");
            clickOn(rDlg, Settings::BTN_OK);
        });
    ASSERT_EQ(run(u".orv:PresentationDialog"), QfxDispatchError::None);
    EXPECT_TRUE(settings().mbCustomShow);
}

TEST_F(ShowSettingsDialogs, CopiedEditedAndDeletedShowsKeepTheirNamesApart)
{
    auto* pShow = new QdCustomShow(&maDoc);
    pShow->SetName(rtl::OUString(u"Main"));
    pShow->Insert(maDoc.GetQdPage(1, PK_STANDARD));
    maDoc.GetCustomShowList(true)->Insert(pShow);
    // The document is set to play the custom show, so that deleting Main in the dialog has
    // something to undo: the show's flag must go off and mbAll back on.
    settings().mbCustomShow = true;
    settings().mbAll = false;
    // The list goes from Main to Main, Main (Copy) with the copy at position 1 selected. Edit
    // opens the second handler's dialog, where the typed name Main is taken and becomes Main (2).
    // Deleting position 0 then leaves Main (2) as the one name.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            clickOn(rDlg, Shows::BTN_COPY);
            // The copy renamed to the original's name keeps a name of its own.
            EXPECT_EQ(rDlg.GetControl<ListBox>(Shows::LB_SHOWS)->GetSelectEntryPos(), 1);
            clickOn(rDlg, Shows::BTN_EDIT);
            // The show the presentation played goes; another one is chosen.
            rDlg.GetControl<ListBox>(Shows::LB_SHOWS)->SelectEntryPos(0);
            clickOn(rDlg, Shows::BTN_DELETE);
            clickOn(rDlg, Shows::BTN_CLOSE);
        });
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_EQ(qdtest::str(rDlg.GetControl<Edit>(Define::ED_NAME)->GetText()),
                      "Main (Copy)");
            EXPECT_EQ(rDlg.GetControl<ListBox>(Define::LB_SHOW_SLIDES)->GetEntryCount(), 1);
            typeInto(rDlg, Define::ED_NAME, u"Main");
            clickOn(rDlg, Define::BTN_OK);
        });
    ASSERT_EQ(run(u".orv:CustomShowDialog"), QfxDispatchError::None);
    EXPECT_EQ(showNames(), (std::vector<std::string>{"Main (2)"}));
    EXPECT_FALSE(settings().mbCustomShow) << "the show played is gone: every slide plays";
    EXPECT_TRUE(settings().mbAll);
}

} // namespace

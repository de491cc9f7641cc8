// The sound file dialog over a file picker and a media manager that record what the dialog
// asks of them: its template, filters and play label, and a play button that starts and stops
// the selected file on the main thread.
#include "viewframetest.hxx"

#include "fakefilepicker.hxx"

#include <dialogs/soundfiledialog.hxx>

#include <guikit/svapp.hxx>
#include <office/context.hxx>

#include <gtest/gtest.h>

namespace
{
using namespace qdtest::picker;

class SoundFileDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { office::setProcessComponentContext(mxServices.get()); }
    void TearDown() override
    {
        Application::ProcessPending();
        office::setProcessComponentContext({});
    }
    FakePicker& picker() { return *mxServices->mxPicker; }
    std::vector<rtl::Reference<FakePlayer>>& players() { return mxServices->mxManager->maPlayers; }
    rtl::Reference<Services> mxServices = new Services;
};

TEST_F(SoundFileDialog, ThePickerHasThePlayTemplateThreeFiltersAndAPlayButton)
{
    QdOpenSoundFileDialog aDialog;
    EXPECT_EQ(7, picker().mnTemplate);
    EXPECT_EQ((std::vector<std::string>{"All files=*.*", "Sounds=*.wav;*.mp3;*.ogg", "MIDI=*.mid"}),
              picker().maFilters);
    EXPECT_EQ("Play", picker().maLabels[PLAY]);
    aDialog.SetPath(u"file:///sounds");
    EXPECT_EQ(OUString(u"file:///sounds"), picker().msStart);
    picker().msSelected = u"file:///sounds/bell.wav";
    EXPECT_EQ(1, aDialog.Execute());
    EXPECT_EQ(OUString(u"file:///sounds/bell.wav"), aDialog.GetPath());
}

TEST_F(SoundFileDialog, PlayStartsTheFileOnceAndAgainStopsIt)
{
    QdOpenSoundFileDialog aDialog;
    picker().msSelected = u"file:///sounds/bell.wav";
    // Two quick presses: one playback, started after the notification returned.
    picker().press();
    picker().press();
    EXPECT_TRUE(players().empty());
    Application::ProcessPending();
    ASSERT_EQ(1u, players().size());
    EXPECT_TRUE(players()[0]->mbPlaying);
    EXPECT_EQ("Stop", picker().maLabels[PLAY]);
    EXPECT_TRUE(aDialog.GetImplementation().IsPlaying());
    // A press while it plays stops it and starts nothing.
    picker().press();
    Application::ProcessPending();
    EXPECT_EQ(1u, players().size());
    EXPECT_FALSE(players()[0]->mbPlaying);
    EXPECT_EQ("Play", picker().maLabels[PLAY]);
}

TEST_F(SoundFileDialog, TheLabelReturnsWhenTheSoundEnds)
{
    QdOpenSoundFileDialog aDialog;
    picker().msSelected = u"file:///sounds/bell.wav";
    picker().press();
    Application::ProcessPending();
    ASSERT_EQ(1u, players().size());
    // Still playing at the poll: the label stays.
    Application::AdvanceTime(100);
    EXPECT_EQ("Stop", picker().maLabels[PLAY]);
    players()[0]->mfTime = 3.0;
    Application::AdvanceTime(100);
    EXPECT_EQ("Play", picker().maLabels[PLAY]);
    EXPECT_FALSE(aDialog.GetImplementation().IsPlaying());
}

TEST_F(SoundFileDialog, NoFileOrOneThatDoesNotPlayKeepsThePlayLabel)
{
    QdOpenSoundFileDialog aDialog;
    for (const char16_t* pSelected : {u"", u"file:///sounds/notes.txt"})
    {
        picker().msSelected = pSelected;
        picker().press();
        Application::ProcessPending();
        EXPECT_TRUE(players().empty()) << text(pSelected);
        EXPECT_EQ("Play", picker().maLabels[PLAY]) << text(pSelected);
    }
}

TEST_F(SoundFileDialog, WithoutAPickerTheDialogIsCancelled)
{
    office::setProcessComponentContext({});
    QdOpenSoundFileDialog aDialog;
    EXPECT_EQ(0, aDialog.Execute());
    EXPECT_EQ(OUString(), aDialog.GetPath());
}
} // namespace

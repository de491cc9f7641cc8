// The sound file dialog over a file picker and a media manager that record what the dialog
// asks of them: its template, filters and play label, and a play button that starts and stops
// the selected file on the main thread.
#include "viewframetest.hxx"

#include <dialogs/soundfiledialog.hxx>

#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/media/XFrameGrabber.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ui/dialogs/ExtendedFilePickerElementIds.hxx>
#include <com/tav/quor/ui/dialogs/FilePickerEvent.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerListener.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerNotifier.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
namespace dialogs = com::tav::quor::ui::dialogs;
namespace lang = com::tav::quor::lang;
namespace media = com::tav::quor::media;
namespace orv = com::tav::quor::orv;
using rtl::OUString;
constexpr sal_Int16 PLAY = dialogs::ExtendedFilePickerElementIds::PUSHBUTTON_PLAY;

std::string text(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

class FakePlayer : public cppo::WeakImplHelper<media::XPlayer>
{
public:
    void SAL_CALL start() override { mbPlaying = true; }
    void SAL_CALL stop() override { mbPlaying = false; }
    bool SAL_CALL isPlaying() override { return mbPlaying; }
    double SAL_CALL getDuration() override { return 3.0; }
    void SAL_CALL setMediaTime(double f) override { mfTime = f; }
    double SAL_CALL getMediaTime() override { return mfTime; }
    void SAL_CALL setStopTime(double) override {}
    double SAL_CALL getStopTime() override { return 0; }
    void SAL_CALL setRate(double) override {}
    double SAL_CALL getRate() override { return 1; }
    void SAL_CALL setPlaybackLoop(bool) override {}
    bool SAL_CALL isPlaybackLoop() override { return false; }
    void SAL_CALL setVolumeDB(sal_Int16) override {}
    sal_Int16 SAL_CALL getVolumeDB() override { return 0; }
    void SAL_CALL setMute(bool) override {}
    bool SAL_CALL isMute() override { return false; }
    com::tav::quor::awt::Size SAL_CALL getPreferredPlayerWindowSize() override { return {}; }
    orv::Reference<media::XPlayerWindow>
        SAL_CALL createPlayerWindow(const orv::Sequence<orv::Any>&) override
    {
        return {};
    }
    orv::Reference<media::XFrameGrabber> SAL_CALL createFrameGrabber() override { return {}; }
    bool mbPlaying = false;
    double mfTime = 0;
};

/** Plays every ".wav" file; each player it made is kept for the test to look at. */
class FakeManager : public cppo::WeakImplHelper<media::XManager>
{
public:
    orv::Reference<media::XPlayer> SAL_CALL createPlayer(const OUString& rURL) override
    {
        if (!rURL.endsWith(u".wav"))
            return {};
        maPlayers.push_back(new FakePlayer);
        return maPlayers.back().get();
    }
    std::vector<rtl::Reference<FakePlayer>> maPlayers;
};

class FakePicker
    : public cppo::WeakImplHelper<dialogs::XFilePickerControlAccess, dialogs::XFilePickerNotifier,
                                  dialogs::XFilterManager, lang::XInitialization>
{
public:
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        if (rArguments.getLength() > 0)
            rArguments[0] >>= mnTemplate;
    }
    void SAL_CALL setTitle(const OUString&) override {}
    sal_Int16 SAL_CALL execute() override { return 1; }
    void SAL_CALL setMultiSelect(bool) override {}
    void SAL_CALL setDefaultFileName(const OUString&) override {}
    void SAL_CALL setStartDirectory(const OUString& r) override { msStart = r; }
    OUString SAL_CALL getStartDirectory() override { return msStart; }
    orv::Sequence<OUString> SAL_CALL getSelection() override
    {
        if (msSelected.isEmpty())
            return {};
        return {msSelected};
    }
    void SAL_CALL setControlValue(sal_Int16, sal_Int16, const orv::Any&) override {}
    orv::Any SAL_CALL getControlValue(sal_Int16, sal_Int16) override { return {}; }
    void SAL_CALL setControlEnabled(sal_Int16, bool) override {}
    void SAL_CALL setControlLabel(sal_Int16 nId, const OUString& rLabel) override
    {
        maLabels[nId] = text(rLabel);
    }
    OUString SAL_CALL getControlLabel(sal_Int16 nId) override
    {
        return OUString::fromUtf8(maLabels[nId]);
    }
    void SAL_CALL addPickerListener(const orv::Reference<dialogs::XFilePickerListener>& x) override
    {
        mxListener = x;
    }
    void SAL_CALL removePickerListener(const orv::Reference<dialogs::XFilePickerListener>&) override
    {
        mxListener.clear();
    }
    void SAL_CALL addFilter(const OUString& rTitle, const OUString& rPattern) override
    {
        maFilters.push_back(text(rTitle) + "=" + text(rPattern));
    }
    void SAL_CALL selectFilter(const OUString&) override {}
    OUString SAL_CALL getSelectedFilter() override { return OUString(); }

    /** The user presses the play button. */
    void press()
    {
        dialogs::FilePickerEvent aEvent;
        aEvent.ElementId = PLAY;
        mxListener->controlChanged(aEvent);
    }

    sal_Int16 mnTemplate = -1;
    OUString msStart, msSelected;
    std::map<sal_Int16, std::string> maLabels;
    std::vector<std::string> maFilters;
    orv::Reference<dialogs::XFilePickerListener> mxListener;
};

class Services : public cppo::WeakImplHelper<lang::XMultiComponentFactory, orv::XComponentContext>
{
public:
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const OUString& rsName,
                              const orv::Reference<orv::XComponentContext>&) override
    {
        if (rsName == u"com.tav.quor.ui.dialogs.FilePicker")
            return static_cast<cppo::OWeakObject*>(mxPicker.get());
        if (rsName == u"com.tav.quor.media.Manager")
            return static_cast<cppo::OWeakObject*>(mxManager.get());
        return {};
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rsName, const orv::Sequence<orv::Any>&,
                                          const orv::Reference<orv::XComponentContext>& x) override
    {
        return createInstanceWithContext(rsName, x);
    }
    orv::Sequence<OUString> SAL_CALL getAvailableServiceNames() override { return {}; }
    orv::Any SAL_CALL getValueByName(const OUString&) override { return {}; }
    orv::Reference<lang::XMultiComponentFactory> SAL_CALL getServiceManager() override
    {
        return this;
    }
    rtl::Reference<FakePicker> mxPicker = new FakePicker;
    rtl::Reference<FakeManager> mxManager = new FakeManager;
};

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

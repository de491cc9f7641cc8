/*
 * Lets a test run dialog code that needs a file picker and a player, with no real window or sound.
 * Services is both the component context and its own service manager, so code that asks it for an
 * instance by name gets the one picker or the one manager it holds. The test sets msSelected
 * beforehand, calls press() to send the play event to the listener the dialog registered, and then
 * reads the public fields. Players come from FakeManager::createPlayer() and stay in maPlayers
 * after the dialog has let go of them.
 */
#pragma once
// A file picker and a media manager that record what a dialog asks of them, and a component
// context that serves them (and hands every other name to a fallback context).

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/media/XFrameGrabber.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ui/dialogs/ExtendedFilePickerElementIds.hxx>
#include <com/tav/quor/ui/dialogs/FilePickerEvent.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerControlAccess.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerListener.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerNotifier.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <map>
#include <string>
#include <vector>

namespace qdtest::picker
{
namespace dialogs = com::tav::quor::ui::dialogs;
namespace lang = com::tav::quor::lang;
namespace media = com::tav::quor::media;
namespace orv = com::tav::quor::orv;
using rtl::OUString;
// The element that press() reports; the play button's label is found under the same ID in
// maLabels.
constexpr sal_Int16 PLAY = dialogs::ExtendedFilePickerElementIds::PUSHBUTTON_PLAY;

inline std::string text(const OUString& s)
{
    // The UTF-8 string is a temporary, so its characters are copied before the statement ends.
    return std::string(s.toUtf8().getStr());
}

// Keeps the play state and the media time, and has no clock: after start() it plays until stop(),
// and the time stays where setMediaTime() put it. To simulate the end of the 3 second sound, a
// test changes these two fields itself.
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
        // The comparison is case-sensitive: "a.wav" gets a player, "a.WAV" an empty reference. A
        // refused URL adds nothing to maPlayers, so its size counts the players really made.
        if (!rURL.endsWith(u".wav"))
            return {};
        maPlayers.push_back(new FakePlayer);
        return maPlayers.back().get();
    }
    std::vector<rtl::Reference<FakePlayer>> maPlayers;
};

// One object carries all the picker's interfaces, and Services hands out this same object on each
// request. Labels and filters of an earlier dialog therefore remain unless the test makes a new
// picker.
class FakePicker
    : public cppo::WeakImplHelper<dialogs::XFilePickerControlAccess, dialogs::XFilePickerNotifier,
                                  dialogs::XFilterManager, lang::XInitialization>
{
public:
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        // With no argument, or one that doesn't fit a sal_Int16, mnTemplate keeps its former
        // value, -1 at the start.
        if (rArguments.getLength() > 0)
            rArguments[0] >>= mnTemplate;
    }
    void SAL_CALL setTitle(const OUString&) override {}
    // Returns at once with the result for OK, even if nothing is selected.
    sal_Int16 SAL_CALL execute() override { return 1; }
    void SAL_CALL setMultiSelect(bool) override {}
    void SAL_CALL setDefaultFileName(const OUString&) override {}
    void SAL_CALL setStartDirectory(const OUString& r) override { msStart = r; }
    OUString SAL_CALL getStartDirectory() override { return msStart; }
    orv::Sequence<OUString> SAL_CALL getSelection() override
    {
        // No selection is an empty sequence, not a sequence holding one empty string.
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
        // Asking for a label that was not set returns an empty string, but also adds an empty
        // entry to maLabels.
        return OUString::fromUtf8(maLabels[nId]);
    }
    void SAL_CALL addPickerListener(const orv::Reference<dialogs::XFilePickerListener>& x) override
    {
        // There is room for one listener: a second one replaces the first, and removing clears the
        // slot whichever listener is passed.
        mxListener = x;
    }
    void SAL_CALL removePickerListener(const orv::Reference<dialogs::XFilePickerListener>&) override
    {
        mxListener.clear();
    }
    void SAL_CALL addFilter(const OUString& rTitle, const OUString& rPattern) override
    {
        // Kept in the order of the calls, duplicates included: title "Wave" and pattern "*.wav"
        // become "Wave=*.wav".
        maFilters.push_back(text(rTitle) + "=" + text(rPattern));
    }
    void SAL_CALL selectFilter(const OUString&) override {}
    OUString SAL_CALL getSelectedFilter() override { return OUString(); }

    /** The user presses the play button. */
    void press()
    {
        // Needs a registered listener, so call it between addPickerListener() and
        // removePickerListener().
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
        // The cast goes through OWeakObject because the picker inherits XInterface along several
        // paths, and a direct conversion would be ambiguous.
        if (rsName == u"com.tav.quor.ui.dialogs.FilePicker")
            return static_cast<cppo::OWeakObject*>(mxPicker.get());
        if (rsName == u"com.tav.quor.media.Manager_DirectX")
            return static_cast<cppo::OWeakObject*>(mxManager.get());
        // The fallback gets its own context, not this one, so what it creates looks up further
        // services there and does not meet the fakes.
        if (mxFallback.is())
            return mxFallback->getServiceManager()->createInstanceWithContext(rsName, mxFallback);
        return {};
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rsName, const orv::Sequence<orv::Any>&,
                                          const orv::Reference<orv::XComponentContext>& x) override
    {
        // The arguments are dropped: a picker made this way has mnTemplate unchanged until someone
        // calls initialize() on it.
        return createInstanceWithContext(rsName, x);
    }
    orv::Sequence<OUString> SAL_CALL getAvailableServiceNames() override { return {}; }
    orv::Any SAL_CALL getValueByName(const OUString&) override { return {}; }
    orv::Reference<lang::XMultiComponentFactory> SAL_CALL getServiceManager() override
    {
        return this;
    }
    rtl::Reference<FakePicker> mxPicker = new FakePicker;
    orv::Reference<orv::XComponentContext> mxFallback;
    rtl::Reference<FakeManager> mxManager = new FakeManager;
};

} // namespace qdtest::picker

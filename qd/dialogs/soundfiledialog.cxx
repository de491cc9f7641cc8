// The sound file dialog: the office's file picker opened with its play template and three
// filters; a press of the play button posts an event that starts or stops the selected file,
// and a timer turns the button's label back when the sound ends by itself.

#include <dialogs/soundfiledialog.hxx>

#include <modulebase/qdresid.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ui/dialogs/CommonFilePickerElementIds.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/ExtendedFilePickerElementIds.hxx>
#include <com/tav/quor/ui/dialogs/FilePickerEvent.hxx>
#include <com/tav/quor/ui/dialogs/TemplateDescription.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerListener.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerNotifier.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <mediakit/mediawindow.hxx>
#include <office/context.hxx>

namespace dialogs = com::tav::quor::ui::dialogs;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// These ids also serve as state: SetPlayLabel takes STR_STOP to mean that a sound is playing.
constexpr sal_uInt16 STR_ALL_FILES = 20274, STR_AU_PLAY = 20270, STR_MIDI = 20271, STR_PLAY = 20356,
                     STR_STOP = 20357, STR_DEFAULT = 20244;
// The timer's wait between two looks at the player. A larger value leaves the stop label standing
// longer after a sound has ended.
constexpr sal_uInt32 PLAYBACK_POLL = 100;
} // namespace

/** Forwards the picker's control changes while the dialog lives. */
class QdFileDialog_Imp::Listener : public cppo::WeakImplHelper<dialogs::XFilePickerListener>
{
public:
    // Holds a plain pointer, since the listener is reference counted and the picker may keep it
    // longer than the dialog lives. Forget cuts the link.
    explicit Listener(QdFileDialog_Imp* pDialog) : mpDialog(pDialog) {}
    void Forget()
    {
        // The same mutex guards controlChanged, so the pointer cannot be cleared between its null
        // test and the call that follows.
        SolarMutexGuard aGuard;
        mpDialog = nullptr;
    }
    void SAL_CALL selectionChanged(const dialogs::FilePickerEvent&) override {}
    void SAL_CALL folderChanged(const dialogs::FilePickerEvent&) override {}
    void SAL_CALL controlChanged(const dialogs::FilePickerEvent& rEvent) override
    {
        SolarMutexGuard aGuard;
        if (mpDialog)
            mpDialog->ControlStateChanged(rEvent.ElementId);
    }
    void SAL_CALL sizeChanged() override {}
    OUString SAL_CALL helpWanted(const dialogs::FilePickerEvent&) override { return OUString(); }
    void SAL_CALL disposing(const lang::EventObject&) override {}

private:
    QdFileDialog_Imp* mpDialog;
};

QdFileDialog_Imp::QdFileDialog_Imp(sal_Int16 nDialogType, bool bUsableSelection)
    : mbUsableSelection(bUsableSelection)
{
    // Set before the early returns below. Without a picker the object stays usable: Execute
    // reports CANCEL and GetPath an empty string.
    maUpdateTimer.SetTimeoutHdl(LINK(this, QdFileDialog_Imp, IsMusicStoppedHdl));
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is() || !xContext->getServiceManager().is())
        return;
    mxFileDlg.set(xContext->getServiceManager()->createInstanceWithContext(
                      u"com.tav.quor.ui.dialogs.FilePicker", xContext),
                  orv::QUERY);
    if (!mxFileDlg.is())
        return;
    if (orv::Reference<lang::XInitialization> xInit{mxFileDlg, orv::QUERY})
        xInit->initialize({orv::makeAny(nDialogType)});
    auto* pListener = new Listener(this);
    // The reference is taken before the listener is handed out. A new object starts with a count
    // of zero, so a temporary reference inside addPickerListener could otherwise delete it on
    // release. The cast picks one base, as XInterface is reachable by several paths.
    mxListener = static_cast<cppo::OWeakObject*>(pListener);
    if (orv::Reference<dialogs::XFilePickerNotifier> xNotifier{mxFileDlg, orv::QUERY})
        xNotifier->addPickerListener(pListener);
    try
    {
        // The play template gets its button label. For other templates the selection box is
        // switched off when the caller cannot use a selection.
        if (nDialogType == dialogs::TemplateDescription::FILEOPEN_PLAY)
            mxFileDlg->setControlLabel(dialogs::ExtendedFilePickerElementIds::PUSHBUTTON_PLAY,
                                       QdResId(STR_PLAY).toString());
        else if (!mbUsableSelection)
            mxFileDlg->setControlEnabled(dialogs::ExtendedFilePickerElementIds::CHECKBOX_SELECTION,
                                         false);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a picker without these controls: nothing to label
        cppo::logDroppedException();
    }
}

QdFileDialog_Imp::~QdFileDialog_Imp()
{
    if (mnPlaySoundEvent)
        Application::RemoveUserEvent(mnPlaySoundEvent);
    maUpdateTimer.Stop();
    // Null when the constructor returned before making a listener; then there is nothing to
    // detach.
    if (auto* pListener = dynamic_cast<Listener*>(mxListener.get()))
    {
        // Comes before the removal, so a notification that still reaches the listener finds no
        // dialog and does nothing.
        pListener->Forget();
        if (orv::Reference<dialogs::XFilePickerNotifier> xNotifier{mxFileDlg, orv::QUERY})
            xNotifier->removePickerListener(pListener);
    }
    if (mxPlayer.is() && mxPlayer->isPlaying())
        mxPlayer->stop();
}

void QdFileDialog_Imp::ControlStateChanged(sal_Int16 nElementId)
{
    switch (nElementId)
    {
    case dialogs::CommonFilePickerElementIds::LISTBOX_FILTER:
        // Whether the selection box makes sense depends on the filter, so it is worked out again
        // on each filter change.
        CheckSelectionState();
        break;
    case dialogs::ExtendedFilePickerElementIds::PUSHBUTTON_PLAY:
        // Played from the main thread, never inside the picker's notification; a second press
        // before that replaces the first.
        if (mxFileDlg.is())
        {
            if (mnPlaySoundEvent)
                Application::RemoveUserEvent(mnPlaySoundEvent);
            mnPlaySoundEvent =
                Application::PostUserEvent(LINK(this, QdFileDialog_Imp, PlayMusicHdl));
        }
        break;
    default:
        break;
    }
}

void QdFileDialog_Imp::SetPlayLabel(sal_uInt16 nResId)
{
    try
    {
        if (mxFileDlg.is())
            mxFileDlg->setControlLabel(dialogs::ExtendedFilePickerElementIds::PUSHBUTTON_PLAY,
                                       QdResId(nResId).toString());
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a picker without a play button
        cppo::logDroppedException();
    }
    // Set outside the try block, so the state is kept even when the picker has no such button, and
    // the next press still knows whether to start or stop.
    mbLabelPlaying = nResId == STR_STOP;
}

// One handler for both directions, chosen by the label and not by the player. First press: the
// label says play, so the file starts and the label turns to stop. Second press: the player is
// stopped, the label turns back and nothing new starts.
IMPL_LINK_NOARG(QdFileDialog_Imp, PlayMusicHdl)
{
    maUpdateTimer.Stop();
    // The event has been delivered, so its id is spent; zero tells ControlStateChanged and the
    // destructor that nothing is waiting to be removed.
    mnPlaySoundEvent = 0;
    if (mxPlayer.is())
    {
        if (mxPlayer->isPlaying())
            mxPlayer->stop();
        // Every press drops the old player, so a file selected since then gets a player of its
        // own.
        mxPlayer.clear();
    }
    if (mbLabelPlaying)
    {
        SetPlayLabel(STR_PLAY);
        return 0;
    }
    const OUString aPath = GetPath();
    if (aPath.isEmpty())
        return 0;
    try
    {
        mxPlayer = videvur::MediaWindow::createPlayer(aPath);
        if (mxPlayer.is())
            mxPlayer->start();
    }
    catch (const orv::Exception&)
    {
        mxPlayer.clear(); // a file the player cannot play keeps the play label
    }
    // The label and the timer change only once a player exists; a failed start leaves both at
    // rest.
    if (mxPlayer.is())
    {
        maUpdateTimer.SetTimeout(PLAYBACK_POLL);
        maUpdateTimer.Start();
        SetPlayLabel(STR_STOP);
    }
    return 0;
}

IMPL_LINK_NOARG(QdFileDialog_Imp, IsMusicStoppedHdl)
{
    SolarMutexGuard aGuard;
    // The time is compared as well, so a player that still reports playing at its end counts as
    // finished. With a duration of 3 seconds, a time of 1.2 goes on waiting and a time of 3 turns
    // the label back.
    if (mxPlayer.is() && mxPlayer->isPlaying() &&
        mxPlayer->getMediaTime() < mxPlayer->getDuration())
    {
        // The timer is started anew for each further look; without this the label would stay at
        // stop.
        maUpdateTimer.Start();
        return 0;
    }
    SetPlayLabel(STR_PLAY);
    return 0;
}

void QdFileDialog_Imp::CheckSelectionState()
{
    orv::Reference<dialogs::XFilterManager> xFilters(mxFileDlg, orv::QUERY);
    // A null picker gives no filter manager, so this test also covers the use of mxFileDlg below.
    if (!mbUsableSelection || !xFilters.is())
        return;
    const OUString aFilter = xFilters->getSelectedFilter();
    try
    {
        // The box is enabled only for a named filter other than the default one. The comparison is
        // with the translated title, so the filter must have been added under that same text.
        mxFileDlg->setControlEnabled(dialogs::ExtendedFilePickerElementIds::CHECKBOX_SELECTION,
                                     !aFilter.isEmpty() &&
                                         aFilter != QdResId(STR_DEFAULT).toString());
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a picker without a selection box
        cppo::logDroppedException();
    }
}

void QdFileDialog_Imp::AddFilter(const OUString& rTitle, const OUString& rPattern)
{
    if (orv::Reference<dialogs::XFilterManager> xFilters{mxFileDlg, orv::QUERY})
        xFilters->addFilter(rTitle, rPattern);
}

void QdFileDialog_Imp::SetDisplayDirectory(const OUString& rURL)
{
    if (mxFileDlg.is())
        mxFileDlg->setStartDirectory(rURL);
}

sal_Int16 QdFileDialog_Imp::Execute()
{
    // Sets the box for the filter that is current at opening, before any filter change has been
    // reported.
    CheckSelectionState();
    return mxFileDlg.is() ? mxFileDlg->execute() : dialogs::ExecutableDialogResults::CANCEL;
}

OUString QdFileDialog_Imp::GetPath() const
{
    if (!mxFileDlg.is())
        return OUString();
    const orv::Sequence<OUString> aFiles = mxFileDlg->getSelection();
    // Only the first file counts if several are selected; an empty selection gives an empty
    // string, which PlayMusicHdl takes as nothing to play.
    return aFiles.getLength() > 0 ? aFiles[0] : OUString();
}

// With false for the usable selection, CheckSelectionState returns at once, so this dialog never
// touches the selection box.
QdOpenSoundFileDialog::QdOpenSoundFileDialog()
    : mpImpl(std::make_unique<QdFileDialog_Imp>(dialogs::TemplateDescription::FILEOPEN_PLAY, false))
{
    mpImpl->AddFilter(QdResId(STR_ALL_FILES).toString(), u"*.*");
    mpImpl->AddFilter(QdResId(STR_AU_PLAY).toString(), u"*.wav;*.mp3;*.ogg");
    mpImpl->AddFilter(QdResId(STR_MIDI).toString(), u"*.mid");
}

QdOpenSoundFileDialog::~QdOpenSoundFileDialog() = default;

sal_Int16 QdOpenSoundFileDialog::Execute()
{
    return mpImpl->Execute();
}

OUString QdOpenSoundFileDialog::GetPath() const
{
    return mpImpl->GetPath();
}

void QdOpenSoundFileDialog::SetPath(const OUString& rURL)
{
    // Only the picker's start directory is set; GetPath goes on reading the picker's selection,
    // not this value.
    mpImpl->SetDisplayDirectory(rURL);
}

// The file open dialog in which a sound is chosen for a transition or an effect: the office's
// file picker with a play button that plays the selected file before the dialog closes.
#pragma once

#include <basetools/link.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerControlAccess.hxx>
#include <guikit/timer.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <memory>

/** Watches the picker's controls: a press of its play button plays or stops the selected
    file, on the main thread. */
class QdFileDialog_Imp
{
public:
    QdFileDialog_Imp(sal_Int16 nDialogType, bool bUsableSelection);
    virtual ~QdFileDialog_Imp();
    QdFileDialog_Imp(const QdFileDialog_Imp&) = delete;
    QdFileDialog_Imp& operator=(const QdFileDialog_Imp&) = delete;

    /** A control of the picker changed (the picker's listener calls it, on any thread). */
    virtual void ControlStateChanged(sal_Int16 nElementId);

    void AddFilter(const rtl::OUString& rTitle, const rtl::OUString& rPattern);
    void SetDisplayDirectory(const rtl::OUString& rURL);
    /** The picker's result: 1 chosen, 0 cancelled or no picker. */
    sal_Int16 Execute();
    /** The selected file's URL, empty when none. */
    rtl::OUString GetPath() const;
    bool IsPlaying() const { return mbLabelPlaying; }
    const com::tav::quor::orv::Reference<com::tav::quor::ui::dialogs::XFilePickerControlAccess>&
    GetPicker() const
    {
        return mxFileDlg;
    }

private:
    class Listener;
    void CheckSelectionState();
    void SetPlayLabel(sal_uInt16 nResId);
    DECL_LINK(PlayMusicHdl, void*);
    DECL_LINK(IsMusicStoppedHdl, void*);

    com::tav::quor::orv::Reference<com::tav::quor::ui::dialogs::XFilePickerControlAccess> mxFileDlg;
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> mxPlayer;
    sal_uInt32 mnPlaySoundEvent = 0;
    bool mbUsableSelection;
    bool mbLabelPlaying = false;
    Timer maUpdateTimer;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxListener;
};

class QdOpenSoundFileDialog
{
public:
    QdOpenSoundFileDialog();
    ~QdOpenSoundFileDialog();

    /** 1 when a file was chosen. */
    sal_Int16 Execute();
    rtl::OUString GetPath() const;
    void SetPath(const rtl::OUString& rURL);
    QdFileDialog_Imp& GetImplementation() { return *mpImpl; }

private:
    std::unique_ptr<QdFileDialog_Imp> mpImpl;
};

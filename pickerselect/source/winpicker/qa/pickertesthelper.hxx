// What the picker tests share: a picker made directly, keys and clicks into its dialog as a
// person gives them, and a listener that records the picker's notifications.

#pragma once

#include "../filepicker.hxx"
#include "../pickerdialog.hxx"
#include "../templates.hxx"

#include <com/tav/quor/ui/dialogs/XFilePickerListener.hxx>
#include <cppo/implbase.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <osl/file.hxx>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace pickertest
{
namespace orv = com::tav::quor::orv;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

inline orv::Reference<dialogs::XFilePicker2> makePicker(CFilePicker*& rpPicker)
{
    rpPicker = new CFilePicker(nullptr);
    return orv::Reference<dialogs::XFilePicker2>(static_cast<dialogs::XFilePicker2*>(rpPicker));
}

inline OUString url(const std::string& rPath)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aUrl);
    return aUrl;
}

inline void key(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
{
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode, nModifier)));
}

inline void type(const OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        Window::DispatchKeyInput(KeyEvent(rText[i], KeyCode(0)));
}

inline PickerDialog& picker(Dialog& rDialog)
{
    return dynamic_cast<PickerDialog&>(rDialog);
}

inline ListBox& fileList(Dialog& rDialog)
{
    return *rDialog.GetControl<ListBox>(STD_FILE_LIST);
}

inline std::vector<OUString> entries(Dialog& rDialog)
{
    std::vector<OUString> aEntries;
    for (sal_uInt16 i = 0; i < fileList(rDialog).GetEntryCount(); ++i)
        aEntries.push_back(fileList(rDialog).GetEntry(i));
    return aEntries;
}

// Clicks the list's entry (with the modifier, e.g. KEY_MOD1 to add it to the selection).
inline void clickEntry(Dialog& rDialog, sal_uInt16 nPos, sal_uInt16 nModifier = 0)
{
    ListBox& rList = fileList(rDialog);
    for (long y = 0; y < rList.GetSizePixel().Height(); ++y)
        if (rList.GetEntryPosAt(Point(8, y)) == nPos)
        {
            rDialog.SimulateClick(rList.GetPosPixel() + Point(8, y + 2), 1, nModifier);
            return;
        }
    ADD_FAILURE() << "no entry " << nPos << " in the list";
}

// Records what the picker tells its listeners, in order; waits with a bound that only turns a
// lost notification into a failure.
class RecordingListener : public cppo::WeakImplHelper<dialogs::XFilePickerListener>
{
public:
    void selectionChanged(const dialogs::FilePickerEvent&) override { record("selection"); }
    void folderChanged(const dialogs::FilePickerEvent&) override { record("folder"); }
    void controlChanged(const dialogs::FilePickerEvent& rEvent) override
    {
        record("control " + std::to_string(rEvent.ElementId));
    }
    void sizeChanged() override { record("size"); }
    OUString helpWanted(const dialogs::FilePickerEvent& rEvent) override
    {
        record("help " + std::to_string(rEvent.ElementId));
        return m_aHelp;
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}

    void setHelp(const OUString& rHelp) { m_aHelp = rHelp; }
    std::vector<std::string> events() const
    {
        std::lock_guard aGuard(m_aMutex);
        return m_aEvents;
    }
    bool waitFor(size_t nCount)
    {
        std::unique_lock aGuard(m_aMutex);
        return m_aChanged.wait_for(aGuard, std::chrono::seconds(60),
                                   [&] { return m_aEvents.size() >= nCount; });
    }

private:
    void record(const std::string& rEvent)
    {
        {
            std::lock_guard aGuard(m_aMutex);
            m_aEvents.push_back(rEvent);
        }
        m_aChanged.notify_all();
    }

    mutable std::mutex m_aMutex;
    std::condition_variable m_aChanged;
    std::vector<std::string> m_aEvents;
    OUString m_aHelp;
};
} // namespace pickertest

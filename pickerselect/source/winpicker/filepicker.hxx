// The file picker component: checks arguments, takes its lock and hands every dialog operation
// to the dialog implementation; notifications reach the listeners through the event queue.

#pragma once

#include "pickereventqueue.hxx"

#include <guikit/svapp.hxx>

#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ui/dialogs/XFilePicker2.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerControlAccess.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerNotifier.hxx>
#include <com/tav/quor/ui/dialogs/XFilePreview.hxx>
#include <com/tav/quor/ui/dialogs/XFilterGroupManager.hxx>
#include <com/tav/quor/ui/dialogs/XFilterManager.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <cppo/compbase.hxx>
#include <osl/mutex.hxx>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CWinFileOpenImpl;

namespace winpicker
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;

inline constexpr char16_t FILE_PICKER_IMPL_NAME[] = u"com.tav.quor.ui.dialogs.Win32FilePicker";
inline constexpr char16_t FILE_PICKER_SERVICE_NAME[] = u"com.tav.quor.ui.dialogs.SystemFilePicker";

// Both mutexes exist before the component base is built on the second.
struct CFilePickerDummy
{
    osl::Mutex m_aMutex;
    osl::Mutex m_rbHelperMtx;
};
} // namespace winpicker

class CFilePicker
    : public winpicker::CFilePickerDummy,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::ui::dialogs::XFilterManager,
          com::tav::quor::ui::dialogs::XFilterGroupManager,
          com::tav::quor::ui::dialogs::XFilePickerControlAccess,
          com::tav::quor::ui::dialogs::XFilePickerNotifier,
          com::tav::quor::ui::dialogs::XFilePreview, com::tav::quor::ui::dialogs::XFilePicker2,
          com::tav::quor::lang::XInitialization, com::tav::quor::util::XCancellable,
          com::tav::quor::lang::XEventListener, com::tav::quor::lang::XServiceInfo>
{
public:
    explicit CFilePicker(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&
            xServiceMgr);
    ~CFilePicker() override;

    // XExecutableDialog
    void SAL_CALL setTitle(const rtl::OUString& rTitle) override;
    sal_Int16 SAL_CALL execute() override;
    // XFilePicker
    void SAL_CALL setMultiSelect(bool bMode) override;
    void SAL_CALL setDefaultFileName(const rtl::OUString& rName) override;
    void SAL_CALL setStartDirectory(const rtl::OUString& rDirectory) override;
    rtl::OUString SAL_CALL getStartDirectory() override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSelection() override;
    // XFilePicker2
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSelectedUrls() override;
    // XFilePickerControlAccess
    void SAL_CALL setControlValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                                  const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any SAL_CALL getControlValue(sal_Int16 nControlId,
                                                      sal_Int16 nControlAction) override;
    void SAL_CALL setControlEnabled(sal_Int16 nControlId, bool bEnable) override;
    void SAL_CALL setControlLabel(sal_Int16 nControlId, const rtl::OUString& rLabel) override;
    rtl::OUString SAL_CALL getControlLabel(sal_Int16 nControlId) override;
    // XFilterManager
    void SAL_CALL addFilter(const rtl::OUString& rTitle, const rtl::OUString& rPattern) override;
    void SAL_CALL selectFilter(const rtl::OUString& rTitle) override;
    rtl::OUString SAL_CALL getSelectedFilter() override;
    // XFilterGroupManager
    void SAL_CALL addFilterGroup(
        const rtl::OUString& rGroupTitle,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::StringPair>& rFilters) override;
    // XFilePickerNotifier
    void SAL_CALL addPickerListener(
        const com::tav::quor::orv::Reference<com::tav::quor::ui::dialogs::XFilePickerListener>&
            xListener) override;
    void SAL_CALL removePickerListener(
        const com::tav::quor::orv::Reference<com::tav::quor::ui::dialogs::XFilePickerListener>&
            xListener) override;
    // XFilePreview
    com::tav::quor::orv::Sequence<sal_Int16> SAL_CALL getImageFormats() override;
    sal_Int32 SAL_CALL getColorDepth() override;
    sal_Int32 SAL_CALL getPreviewWidth() override;
    sal_Int32 SAL_CALL getPreviewHeight() override;
    void SAL_CALL showImage(sal_Int16 nImageFormat,
                            const com::tav::quor::orv::Any& rImage) override;
    bool SAL_CALL setPreviewVisible(bool bShowState) override;
    bool SAL_CALL isPreviewVisible() override;
    // XInitialization
    void SAL_CALL
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments) override;
    // XCancellable
    void SAL_CALL cancel() override;
    // XEventListener
    void SAL_CALL disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    // What the dialog implementation calls back: queued notifications, help answered at once.
    void fileSelectionChanged(sal_Int16 nElementId);
    void directoryChanged(sal_Int16 nElementId);
    void controlStateChanged(sal_Int16 nElementId);
    void dialogSizeChanged();
    rtl::OUString helpRequested(sal_Int16 nElementId);
    void resumeEventNotification() { m_aAsyncEventNotifier.resumeEventNotification(); }
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> asInterface();

    // For tests: the implementation of the current template, the running flag of the queue.
    CWinFileOpenImpl& implementation() const { return *m_pImpl; }
    bool isNotifying() const { return m_aAsyncEventNotifier.isRunning(); }

    using cppo::WeakComponentImplHelperBase::disposing;

private:
    void post(CFilePickerParamEventNotification::Method pMethod, sal_Int16 nElementId);
    // A change of the picker. While a dialog runs, a thread without the UI mutex (the event
    // queue's worker, a remote bridge's) must not touch its windows: the change is posted to
    // the UI thread, which makes the changes in the order they came. Otherwise it is made at
    // once, under the UI mutex and the picker's.
    void change(std::function<void()> aChange);
    // A question to the picker, answered under the UI mutex and the picker's, after the
    // changes still posted.
    template <class Question> auto ask(Question aQuestion)
    {
        SolarMutexGuard aSolar;
        runPendingChanges();
        osl::MutexGuard aGuard(m_aMutex);
        return aQuestion();
    }
    // Under the UI mutex: the posted changes not yet made.
    void runPendingChanges();
    DECL_LINK(PendingChangesHdl, void*);

    std::mutex m_aPendingMutex;
    std::deque<std::function<void()>> m_aPendingChanges;

    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xServiceMgr;
    CPickerEventQueue m_aAsyncEventNotifier;
    std::unique_ptr<CWinFileOpenImpl> m_pImpl;
};

// The factory's creation function: a picker as its XFilePicker2.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSystemFilePickerInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceMgr);

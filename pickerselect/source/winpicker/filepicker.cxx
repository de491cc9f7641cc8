// The file picker component and its entry points.

#include "filepicker.hxx"
#include "templates.hxx"
#include "winfileopenimpl.hxx"

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <cppo/supportsservice.hxx>

#include <cstdio>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
constexpr char16_t FILE_PICKER_GENERIC_SERVICE[] = u"com.tav.quor.ui.dialogs.FilePicker";
} // namespace

CFilePicker::CFilePicker(const orv::Reference<lang::XMultiServiceFactory>& xServiceMgr)
    : cppo::WeakComponentImplHelper<dialogs::XFilterManager, dialogs::XFilterGroupManager,
                                    dialogs::XFilePickerControlAccess, dialogs::XFilePickerNotifier,
                                    dialogs::XFilePreview, dialogs::XFilePicker2,
                                    lang::XInitialization, com::tav::quor::util::XCancellable,
                                    lang::XEventListener, lang::XServiceInfo>(m_rbHelperMtx),
      m_xServiceMgr(xServiceMgr), m_aAsyncEventNotifier(rBHelper),
      m_pImpl(std::make_unique<CWinFileOpenImpl>(*this, true, 0))
{
}

CFilePicker::~CFilePicker()
{
    m_pImpl.reset();
}

void CFilePicker::change(std::function<void()> aChange)
{
    if (m_pImpl->isRunning() && !Application::GetSolarMutex().IsCurrentThread())
    {
        bool bPost = false;
        {
            std::lock_guard aGuard(m_aPendingMutex);
            bPost = m_aPendingChanges.empty();
            m_aPendingChanges.push_back(std::move(aChange));
        }
        if (bPost)
        {
            acquire(); // the picker stays until the UI thread made the changes
            Application::PostUserEvent(LINK(this, CFilePicker, PendingChangesHdl));
        }
        return;
    }
    SolarMutexGuard aSolar;
    runPendingChanges();
    osl::MutexGuard aGuard(m_aMutex);
    aChange();
}

void CFilePicker::runPendingChanges()
{
    for (;;)
    {
        std::function<void()> aChange;
        {
            std::lock_guard aGuard(m_aPendingMutex);
            if (m_aPendingChanges.empty())
                return;
            aChange = std::move(m_aPendingChanges.front());
            m_aPendingChanges.pop_front();
        }
        osl::MutexGuard aGuard(m_aMutex);
        aChange();
    }
}

IMPL_LINK_NOARG(CFilePicker, PendingChangesHdl)
{
    runPendingChanges();
    release();
    return 0;
}

orv::Reference<orv::XInterface> CFilePicker::asInterface()
{
    return orv::Reference<orv::XInterface>(static_cast<dialogs::XFilePicker2*>(this));
}

void CFilePicker::setTitle(const OUString& rTitle)
{
    change([=, this] { m_pImpl->setTitle(rTitle); });
}

sal_Int16 CFilePicker::execute()
{
    if (!m_aAsyncEventNotifier.startupEventNotification(true))
        throw orv::RuntimeException(OUString(u"Error executing dialog"), asInterface());
    struct Stop
    {
        CPickerEventQueue& r;
        ~Stop()
        {
            // A listener still at work may be waiting for the UI mutex the caller holds.
            SolarMutexReleaser aReleaser;
            r.shutdownEventNotification();
        }
    } aStop{m_aAsyncEventNotifier};
    return m_pImpl->execute();
}

void CFilePicker::setMultiSelect(bool bMode)
{
    change([=, this] { m_pImpl->setMultiSelectionMode(bMode); });
}

void CFilePicker::setDefaultFileName(const OUString& rName)
{
    change([=, this] { m_pImpl->setDefaultName(rName); });
}

void CFilePicker::setStartDirectory(const OUString& rDirectory)
{
    change([=, this] { m_pImpl->setDisplayDirectoryUrl(rDirectory); });
}

OUString CFilePicker::getStartDirectory()
{
    return ask([&] { return m_pImpl->getDisplayDirectory(); });
}

orv::Sequence<OUString> CFilePicker::getSelection()
{
    return ask([&] { return m_pImpl->getFiles(); });
}

orv::Sequence<OUString> CFilePicker::getSelectedUrls()
{
    orv::Sequence<OUString> aSelection;
    aSelection = ask([this] { return m_pImpl->getFiles(); });
    if (aSelection.getLength() <= 1)
        return aSelection;
    const OUString& rFolder = aSelection[0];
    orv::Sequence<OUString> aUrls(aSelection.getLength() - 1);
    for (sal_Int32 i = 1; i < aSelection.getLength(); ++i)
    {
        const OUString& rEntry = aSelection[i];
        aUrls.getArray()[i - 1] = rEntry.indexOf('/', 1) < 0 ? rFolder + u"/" + rEntry : rEntry;
    }
    return aUrls;
}

void CFilePicker::setControlValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                                  const orv::Any& rValue)
{
    change([=, this] { m_pImpl->setValue(nControlId, nControlAction, rValue); });
}

orv::Any CFilePicker::getControlValue(sal_Int16 nControlId, sal_Int16 nControlAction)
{
    return ask([&] { return m_pImpl->getValue(nControlId, nControlAction); });
}

void CFilePicker::setControlEnabled(sal_Int16 nControlId, bool bEnable)
{
    change([=, this] { m_pImpl->enableControl(nControlId, bEnable); });
}

void CFilePicker::setControlLabel(sal_Int16 nControlId, const OUString& rLabel)
{
    change([=, this] { m_pImpl->setLabel(nControlId, rLabel); });
}

OUString CFilePicker::getControlLabel(sal_Int16 nControlId)
{
    return ask([&] { return m_pImpl->getLabel(nControlId); });
}

void CFilePicker::addFilter(const OUString& rTitle, const OUString& rPattern)
{
    change([=, this] { m_pImpl->appendFilter(rTitle, rPattern); });
}

void CFilePicker::selectFilter(const OUString& rTitle)
{
    change([=, this] { m_pImpl->setCurrentFilter(rTitle); });
}

OUString CFilePicker::getSelectedFilter()
{
    return ask([&] { return m_pImpl->getCurrentFilter(); });
}

void CFilePicker::addFilterGroup(const OUString& rGroupTitle,
                                 const orv::Sequence<beans::StringPair>& rFilters)
{
    change([=, this] { m_pImpl->appendFilterGroup(rGroupTitle, rFilters); });
}

void CFilePicker::addPickerListener(const orv::Reference<dialogs::XFilePickerListener>& xListener)
{
    if (rBHelper.bDisposed)
        throw lang::DisposedException(OUString(u"object is already disposed"), asInterface());
    if (rBHelper.bInDispose)
        return;
    rBHelper.addListener(orv::typeOf<dialogs::XFilePickerListener>(), xListener);
}

void CFilePicker::removePickerListener(
    const orv::Reference<dialogs::XFilePickerListener>& xListener)
{
    if (rBHelper.bDisposed)
        throw lang::DisposedException(OUString(u"object is already disposed"), asInterface());
    rBHelper.removeListener(orv::typeOf<dialogs::XFilePickerListener>(), xListener);
}

orv::Sequence<sal_Int16> CFilePicker::getImageFormats()
{
    return ask([&] { return m_pImpl->preview().getSupportedImageFormats(); });
}

sal_Int32 CFilePicker::getColorDepth()
{
    return ask([&] { return m_pImpl->preview().getTargetColorDepth(); });
}

sal_Int32 CFilePicker::getPreviewWidth()
{
    return ask([&] { return m_pImpl->preview().getAvailableWidth(); });
}

sal_Int32 CFilePicker::getPreviewHeight()
{
    return ask([&] { return m_pImpl->preview().getAvailableHeight(); });
}

void CFilePicker::showImage(sal_Int16 nImageFormat, const orv::Any& rImage)
{
    change([=, this] { m_pImpl->preview().setImage(nImageFormat, rImage); });
}

bool CFilePicker::setPreviewVisible(bool bShowState)
{
    return ask([&] { return m_pImpl->preview().setShowState(bShowState); });
}

bool CFilePicker::isPreviewVisible()
{
    return ask([&] { return m_pImpl->preview().getShowState(); });
}

void CFilePicker::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    if (!rArguments.getLength())
        throw lang::IllegalArgumentException(OUString(u"no arguments"), asInterface(), 1);
    const orv::Any& rFirst = rArguments[0];
    sal_Int16 nTemplate = 0;
    if ((rFirst.getValueTypeClass() != orv::TypeClass_BYTE &&
         rFirst.getValueTypeClass() != orv::TypeClass_SHORT) ||
        !(rFirst >>= nTemplate))
        throw lang::IllegalArgumentException(OUString(u"invalid argument type"), asInterface(), 1);
    const std::optional<TemplateChoice> aChoice = TemplateForCode(nTemplate);
    if (!aChoice)
        throw lang::IllegalArgumentException(OUString(u"Unknown template"), asInterface(), 1);
    m_pImpl = std::make_unique<CWinFileOpenImpl>(*this, aChoice->bOpen, aChoice->nResourceId);
}

void CFilePicker::cancel()
{
    change([=, this] { m_pImpl->cancel(); });
}

void CFilePicker::disposing(const lang::EventObject& rEvent)
{
    const orv::Reference<dialogs::XFilePickerListener> xListener(rEvent.Source, orv::QUERY);
    if (xListener.is())
        removePickerListener(xListener);
}

OUString CFilePicker::getImplementationName()
{
    return OUString(winpicker::FILE_PICKER_IMPL_NAME);
}

bool CFilePicker::supportsService(const OUString& rServiceName)
{
    return rServiceName == winpicker::FILE_PICKER_SERVICE_NAME ||
           rServiceName == FILE_PICKER_GENERIC_SERVICE;
}

orv::Sequence<OUString> CFilePicker::getSupportedServiceNames()
{
    return {OUString(FILE_PICKER_GENERIC_SERVICE), OUString(winpicker::FILE_PICKER_SERVICE_NAME)};
}

void CFilePicker::post(CFilePickerParamEventNotification::Method pMethod, sal_Int16 nElementId)
{
    dialogs::FilePickerEvent aEvent;
    aEvent.Source = asInterface();
    aEvent.ElementId = nElementId;
    m_aAsyncEventNotifier.notifyEvent(
        std::make_unique<CFilePickerParamEventNotification>(pMethod, aEvent));
}

void CFilePicker::fileSelectionChanged(sal_Int16 nElementId)
{
    post(&dialogs::XFilePickerListener::selectionChanged, nElementId);
}

void CFilePicker::directoryChanged(sal_Int16 nElementId)
{
    post(&dialogs::XFilePickerListener::folderChanged, nElementId);
}

void CFilePicker::controlStateChanged(sal_Int16 nElementId)
{
    post(&dialogs::XFilePickerListener::controlChanged, nElementId);
}

void CFilePicker::dialogSizeChanged()
{
    m_aAsyncEventNotifier.notifyEvent(
        std::make_unique<CFilePickerEventNotification>(&dialogs::XFilePickerListener::sizeChanged));
}

OUString CFilePicker::helpRequested(sal_Int16 nElementId)
{
    cppo::OInterfaceContainerHelper* pContainer =
        rBHelper.getContainer(orv::typeOf<dialogs::XFilePickerListener>());
    if (!pContainer)
        return OUString();
    dialogs::FilePickerEvent aEvent;
    aEvent.Source = asInterface();
    aEvent.ElementId = nElementId;
    OUString aHelp;
    for (const orv::Reference<orv::XInterface>& xElement : pContainer->getElements())
    {
        const orv::Reference<dialogs::XFilePickerListener> xListener(xElement, orv::QUERY);
        if (!xListener.is())
            continue;
        const OUString aAnswer = xListener->helpWanted(aEvent);
        if (!aAnswer.isEmpty())
            aHelp = aAnswer;
    }
    return aHelp;
}

orv::Reference<orv::XInterface>
CreateSystemFilePickerInstance(const orv::Reference<lang::XMultiServiceFactory>& xServiceMgr)
{
    std::fputs("use normal system file picker ...\n", stdout);
    return orv::Reference<orv::XInterface>(
        static_cast<dialogs::XFilePicker2*>(new CFilePicker(xServiceMgr)));
}

// The dialog implementation of the picker: filters, control states, wrappers, preview and help
// tip around each run, and the run's events as the picker's notifications.

#include "winfileopenimpl.hxx"
#include "filepicker.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/ui/dialogs/ControlActions.hxx>
#include <guikit/button.hxx>
#include <guikit/window.hxx>
#include <osl/file.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
// Visits the descendants depth first, each child before its own children; rWindow itself is not
// passed to f. With children A (holding A1) and B the order is A, A1, B. The walk goes by index
// and reads the count again at each step, so f must not add, remove or reorder windows.
template <class F> void forEachChild(Window& rWindow, const F& f)
{
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
    {
        Window* pChild = rWindow.GetChild(i);
        if (!pChild)
            continue;
        f(*pChild);
        forEachChild(*pChild, f);
    }
}
} // namespace

// m_pControls is made by m_aControlFactory, which works because the factory is declared before it
// and members are built in declaration order. m_aNonExecuteState is built later still, but only
// its address is taken here.
CWinFileOpenImpl::CWinFileOpenImpl(CFilePicker& rFilePicker, bool bFileOpenDialog,
                                   sal_uInt16 nTemplateId)
    : CFileOpenDialog(bFileOpenDialog, nTemplateId),
      m_pControls(m_aControlFactory.CreateCustomControlContainer()), m_rFilePicker(rFilePicker),
      m_pCurrentState(&m_aNonExecuteState)
{
}

CWinFileOpenImpl::~CWinFileOpenImpl() = default;

sal_Int16 CWinFileOpenImpl::execute()
{
    // RESULT_ERROR becomes an exception that carries the picker as its context; other results go
    // back unchanged.
    const sal_Int16 nResult = doModal();
    if (nResult == RESULT_ERROR)
        throw orv::RuntimeException(OUString(u"Error executing dialog"),
                                    m_rFilePicker.asInterface());
    return nResult;
}

orv::Sequence<OUString> CWinFileOpenImpl::getFiles()
{
    // The answer comes from whichever state object is current: the live one between onInitDone and
    // postModal, the stored one otherwise.
    return m_pCurrentState->getFiles(*this);
}

OUString CWinFileOpenImpl::getDisplayDirectory()
{
    return m_pCurrentState->getDisplayDirectory(*this);
}

void CWinFileOpenImpl::setDisplayDirectoryUrl(const OUString& rUrl)
{
    // An empty URL clears the directory and is no error. Anything else must start with "file:" in
    // any case and convert to a system path; otherwise the exception leaves the directory as it
    // was.
    if (rUrl.isEmpty())
    {
        setDisplayDirectory(OUString());
        return;
    }
    OUString aPath;
    if (!rUrl.startsWithIgnoreAsciiCase(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(rUrl, aPath) != osl::FileBase::E_None)
        throw lang::IllegalArgumentException(OUString(u"Invalid directory"),
                                             m_rFilePicker.asInterface(), 1);
    setDisplayDirectory(aPath);
}

void CWinFileOpenImpl::appendFilter(const OUString& rTitle, const OUString& rPattern)
{
    // A refused filter throws before the filter index is touched.
    if (!m_aFilters.addFilter(rTitle, rPattern))
        throw lang::IllegalArgumentException(OUString(u"filter already exists"),
                                             m_rFilePicker.asInterface(), 1);
    // Filter indexes count from 1 and 0 means none chosen, so the first filter added becomes the
    // current one.
    if (getFilterIndex() == 0)
        setFilterIndex(1);
}

void CWinFileOpenImpl::setCurrentFilter(const OUString& rTitle)
{
    const sal_Int32 nPos = m_aFilters.getFilterPos(rTitle);
    if (nPos < 0)
        throw lang::IllegalArgumentException(OUString(u"filter doesn't exist"),
                                             m_rFilePicker.asInterface(), 1);
    // List positions count from 0 and dialog indexes from 1: the filter at position 2 gets index
    // 3.
    setFilterIndex(sal_uInt32(nPos) + 1);
}

OUString CWinFileOpenImpl::getCurrentFilter() const
{
    const sal_uInt32 nIndex = getFilterIndex();
    // Index 0 and an index past the list both give an empty title. With three filters, index 3 is
    // the last valid one and reads position 2.
    if (nIndex == 0 || sal_Int32(nIndex) > m_aFilters.numFilter())
        return OUString();
    return m_aFilters.getFilterName(sal_Int32(nIndex) - 1);
}

void CWinFileOpenImpl::appendFilterGroup(const OUString&,
                                         const orv::Sequence<beans::StringPair>& rFilters)
{
    // An empty group must return before the separator is added, or the list would end in a
    // separator with nothing below it. The group title is not used.
    if (!rFilters.getLength())
        return;
    // The separator goes in only when filters already stand above it. It is added directly and its
    // result ignored, so unlike appendFilter it cannot raise the "already exists" exception.
    if (m_aFilters.numFilter() > 0)
        m_aFilters.addFilter(OUString(SEPARATOR_TITLE), OUString(u"*.*"), true);
    for (const beans::StringPair& rPair : rFilters)
        appendFilter(rPair.First, rPair.Second);
}

void CWinFileOpenImpl::setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                                const orv::Any& rValue)
{
    // Outside a run this reaches m_aNonExecuteState, whose contents onInitDone replays into the
    // dialog; during a run it reaches the live controls' state.
    m_pCurrentState->setValue(nControlId, nControlAction, rValue);
}

orv::Any CWinFileOpenImpl::getValue(sal_Int16 nControlId, sal_Int16 nControlAction)
{
    return m_pCurrentState->getValue(nControlId, nControlAction);
}

void CWinFileOpenImpl::enableControl(sal_Int16 nControlId, bool bEnable)
{
    m_pCurrentState->enableControl(nControlId, bEnable);
}

void CWinFileOpenImpl::setLabel(sal_Int16 nControlId, const OUString& rLabel)
{
    m_pCurrentState->setLabel(nControlId, rLabel);
}

OUString CWinFileOpenImpl::getLabel(sal_Int16 nControlId)
{
    return m_pCurrentState->getLabel(nControlId);
}

bool CWinFileOpenImpl::preModal()
{
    // The filter text is built at this late point so that the filters appended since construction
    // are in it.
    setFilter(m_aFilters.getFilterText());
    return true;
}

void CWinFileOpenImpl::postModal(sal_Int16 nResult)
{
    CFileOpenDialog::postModal(nResult);
    // The wrappers were made for this run's child windows, and the next run makes its own in
    // applyLabelsAndWrappers.
    m_pControls->RemoveAllControls();
    m_aHelpTip.setParent(nullptr);
    m_aExecuteState.setHwnd(nullptr, nullptr);
    // From here on, values are answered from what onFileOk stored, as the execute state no longer
    // has windows to ask.
    m_pCurrentState = &m_aNonExecuteState;
    m_pHookDialog = nullptr;
}

void CWinFileOpenImpl::onInitDialog(Window* pHookDialog)
{
    m_pHookDialog = pHookDialog;
}

void CWinFileOpenImpl::applyLabelsAndWrappers(Window& rHook)
{
    forEachChild(rHook,
                 [this](Window& rChild)
                 {
                     // A control without a resource string keeps the text it has.
                     const OUString aLabel = m_aLabels.getResString(sal_Int16(rChild.GetId()));
                     if (!aLabel.isEmpty())
                         m_aExecuteState.setLabel(sal_Int16(rChild.GetId()), aLabel);
                     m_pControls->AddControl(
                         m_aControlFactory.CreateCustomControl(&rChild, getDialogWindow()));
                 });
}

void CWinFileOpenImpl::onInitDone()
{
    Window* pDialog = getDialogWindow();
    m_aPreview.notifyParentWindow(pDialog);
    m_aHelpTip.setParent(pDialog);
    // The execute state needs its windows before the labels are set and the stored commands
    // replayed through it below.
    m_aExecuteState.setHwnd(m_pHookDialog, pDialog);
    m_pCurrentState = &m_aExecuteState;
    if (m_pHookDialog)
        applyLabelsAndWrappers(*m_pHookDialog);
    // Replayed after the resource labels, so a label the caller set before the run wins over the
    // default one.
    m_aNonExecuteState.replay(m_aExecuteState);
    // Must follow the replay, which may have ticked or cleared the auto extension box this reads.
    updateDefaultExtension();
    m_pControls->Align();
    if (pDialog)
        m_pControls->SetFont(pDialog->GetControlFont());
    m_rFilePicker.resumeEventNotification();
    CFileOpenDialog::onInitDone();
}

void CWinFileOpenImpl::onShow(bool bShow)
{
    m_aPreview.notifyParentShow(bShow);
}

void CWinFileOpenImpl::onSelChanged()
{
    // The default name is put in at the first selection change only. The flag drops even when
    // there is no name, so one set later is not applied by a later change.
    if (m_bInitialSelChanged && !m_aDefaultName.isEmpty())
        setFileName(m_aDefaultName);
    m_bInitialSelChanged = false;
    m_rFilePicker.fileSelectionChanged(0);
}

void CWinFileOpenImpl::onFolderChanged()
{
    m_rFilePicker.directoryChanged(0);
}

void CWinFileOpenImpl::onTypeChanged(sal_uInt32)
{
    // The index parameter is ignored because the helper asks getFilterIndex itself. The extension
    // is renewed before listeners hear of the change.
    updateDefaultExtension();
    m_rFilePicker.controlStateChanged(FILTER_ELEMENT_ID);
}

void CWinFileOpenImpl::onCtrlCommand(Window*, sal_uInt16 nCtrlId)
{
    // Run for any command, since the command may be a click on the auto extension box. Of the ids,
    // 100 is reported below and 1136 is not.
    updateDefaultExtension();
    if (nCtrlId < FIRST_STANDARD_CONTROL_ID)
        m_rFilePicker.controlStateChanged(sal_Int16(nCtrlId));
}

// Copies the values from the live controls into the stored state while the windows still exist, so
// getValue can answer after the run. Push buttons carry no value worth keeping.
void CWinFileOpenImpl::storeControlValues(Window& rHook)
{
    forEachChild(rHook,
                 [this](Window& rChild)
                 {
                     const auto nId = sal_Int16(rChild.GetId());
                     switch (GetControlType(&rChild))
                     {
                     case PickerControlType::CheckBox:
                         m_aNonExecuteState.setValue(
                             nId, dialogs::ControlActions::CHECK_STATE,
                             m_aExecuteState.getValue(nId, dialogs::ControlActions::CHECK_STATE));
                         m_aNonExecuteState.setLabel(nId, m_aExecuteState.getLabel(nId));
                         break;
                     case PickerControlType::ListBox:
                         // Item and index are separate actions to getValue, so both are stored.
                         for (sal_Int16 nAction :
                              {dialogs::ControlActions::GET_SELECTED_ITEM,
                               dialogs::ControlActions::GET_SELECTED_ITEM_INDEX})
                             m_aNonExecuteState.setValue(nId, nAction,
                                                         m_aExecuteState.getValue(nId, nAction));
                         break;
                     case PickerControlType::PushButton:
                     case PickerControlType::Unknown:
                         break;
                     }
                 });
}

bool CWinFileOpenImpl::onFileOk()
{
    // Cleared first, so commands queued before the run do not mix with the values the user has
    // just confirmed.
    m_aNonExecuteState.reset();
    if (m_pHookDialog)
        storeControlValues(*m_pHookDialog);
    return true;
}

void CWinFileOpenImpl::onSize()
{
    m_aPreview.notifyParentSizeChanged();
    m_pControls->Align();
    m_rFilePicker.dialogSizeChanged();
}

bool CWinFileOpenImpl::onHelpRequest(sal_uInt16 nCtrlId, const Point& rPos)
{
    // OK and Cancel have ids 1 and 2, below the limit for the office's controls, so they need
    // naming here. Id 100 goes on to the picker, 1136 does not.
    if (nCtrlId == STD_OK || nCtrlId == STD_CANCEL || nCtrlId >= FIRST_STANDARD_CONTROL_ID)
        return false;
    const OUString aText = m_rFilePicker.helpRequested(sal_Int16(nCtrlId));
    if (!aText.isEmpty())
    {
        m_aHelpTip.setText(aText);
        m_aHelpTip.show(rPos);
    }
    return true;
}

// Derives the extension from the first pattern of the current filter. For "*.odt;*.ott" the dot is
// at 1 and the ';' at 5, so three characters from position 2 give "odt"; "*.tar.gz" gives
// "tar.gz".
void CWinFileOpenImpl::updateDefaultExtension()
{
    auto* pAutoExtension =
        m_pHookDialog ? dynamic_cast<CheckBox*>(m_pHookDialog->FindChildById(CTRL_AUTOEXTENSION))
                      : nullptr;
    // A template without the box leaves the default extension alone, whereas an unticked box
    // clears it.
    if (!pAutoExtension)
        return;
    if (!pAutoExtension->IsChecked())
    {
        setDefaultExtension(OUString());
        return;
    }
    const sal_uInt32 nIndex = getFilterIndex();
    if (nIndex == 0 || sal_Int32(nIndex) > m_aFilters.numFilter())
        return;
    const OUString& rPattern = m_aFilters.getFilterPattern(sal_Int32(nIndex) - 1);
    const sal_Int32 nDot = rPattern.indexOf('.');
    // A pattern without a dot keeps the extension set before.
    if (rPattern.isEmpty() || nDot < 0)
        return;
    const sal_Int32 nEnd = rPattern.indexOf(';');
    // A ';' before the first '.' ends the pattern before any extension.
    const sal_Int32 nStop = nEnd < 0 ? rPattern.getLength() : nEnd;
    OUString aExtension = nStop > nDot ? rPattern.copy(nDot + 1, nStop - nDot - 1) : OUString();
    // A wildcard names no extension a file could be given ("*.*").
    if (aExtension.indexOf('*') >= 0 || aExtension.indexOf('?') >= 0)
        aExtension = OUString();
    setDefaultExtension(aExtension);
}

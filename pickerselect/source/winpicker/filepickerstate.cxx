// The picker's control states: the command queue before and after the dialog, and the readers
// and writers of the live controls while it is shown.

#include "filepickerstate.hxx"
#include "fileopendialog.hxx"
#include "templates.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/ui/dialogs/ControlActions.hxx>
#include <cppo/exception.hxx>
#include <guikit/button.hxx>
#include <guikit/lstbox.hxx>
#include <osl/file.hxx>

#include <array>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

namespace
{
// The standard elements as the picker's element ids number them (0 to 7): no control, OK,
// cancel, the file type box, no control (file view, file name as an element), and the labels.
constexpr std::array<sal_uInt16, 8> STANDARD_ELEMENTS = {
    0, STD_OK, STD_CANCEL, STD_FILE_TYPE_BOX, 0, 0, STD_FILE_TYPE_LABEL, STD_FILE_NAME_LABEL};
// The file type box is the picker's own: its value is never read or written by id.
constexpr sal_Int16 FILTER_ELEMENT = 3;

[[noreturn]] void invalidValue()
{
    throw lang::IllegalArgumentException(OUString(u"invalid value type or any has no value"), {},
                                         3);
}

bool isSignedInteger(const orv::Any& rValue)
{
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_LONG:
        return true;
    default:
        return false;
    }
}

sal_Int32 integerOf(const orv::Any& rValue)
{
    sal_Int32 n = 0;
    if (!isSignedInteger(rValue) || !(rValue >>= n))
        invalidValue();
    return n;
}

void checkboxSetState(Window& rControl, const orv::Any& rValue)
{
    bool bCheck = false;
    if (rValue.getValueTypeClass() != orv::TypeClass_BOOLEAN || !(rValue >>= bCheck))
        invalidValue();
    static_cast<CheckBox&>(rControl).Check(bCheck);
}

orv::Any checkboxGetState(Window& rControl)
{
    return orv::Any(static_cast<CheckBox&>(rControl).IsChecked());
}

void listAddItem(Window& rControl, const orv::Any& rValue)
{
    OUString aItem;
    if (rValue.getValueTypeClass() != orv::TypeClass_STRING || !(rValue >>= aItem))
        invalidValue();
    static_cast<ListBox&>(rControl).InsertEntry(aItem);
}

void listAddItems(Window& rControl, const orv::Any& rValue)
{
    orv::Sequence<OUString> aItems;
    if (rValue.getValueTypeClass() != orv::TypeClass_SEQUENCE || !(rValue >>= aItems))
        invalidValue();
    for (const OUString& rItem : aItems)
        static_cast<ListBox&>(rControl).InsertEntry(rItem);
}

void listDeleteItem(Window& rControl, const orv::Any& rValue)
{
    const sal_Int32 nPos = integerOf(rValue);
    auto& rList = static_cast<ListBox&>(rControl);
    if (nPos < 0 || nPos >= rList.GetEntryCount())
        throw lang::IllegalArgumentException(OUString(u"inavlid item position"), {}, 3);
    rList.RemoveEntry(sal_uInt16(nPos));
}

void listDeleteItems(Window& rControl, const orv::Any&)
{
    static_cast<ListBox&>(rControl).Clear();
}

void listSelectItem(Window& rControl, const orv::Any& rValue)
{
    const sal_Int32 nPos = integerOf(rValue);
    auto& rList = static_cast<ListBox&>(rControl);
    if (nPos == -1)
    {
        rList.SetNoSelection();
        return;
    }
    if (nPos < -1 || nPos >= rList.GetEntryCount())
        throw lang::IllegalArgumentException(OUString(u"invalid index"), {}, 3);
    rList.SelectEntryPos(sal_uInt16(nPos));
}

orv::Any listGetItems(Window& rControl)
{
    const auto& rList = static_cast<ListBox&>(rControl);
    orv::Sequence<OUString> aItems(rList.GetEntryCount());
    for (sal_uInt16 i = 0; i < rList.GetEntryCount(); ++i)
        aItems.getArray()[i] = rList.GetEntry(i);
    return orv::Any(aItems);
}

orv::Any listGetSelectedItem(Window& rControl)
{
    const auto& rList = static_cast<ListBox&>(rControl);
    const sal_uInt16 nPos = rList.GetSelectEntryPos();
    return orv::Any(nPos == LISTBOX_ENTRY_NOTFOUND ? OUString() : rList.GetEntry(nPos));
}

orv::Any listGetSelectedIndex(Window& rControl)
{
    const sal_uInt16 nPos = static_cast<ListBox&>(rControl).GetSelectEntryPos();
    return orv::Any(sal_Int32(nPos == LISTBOX_ENTRY_NOTFOUND ? -1 : nPos));
}

using Writer = void (*)(Window&, const orv::Any&);
using Reader = orv::Any (*)(Window&);

struct Access
{
    PickerControlType eType;
    sal_Int16 nAction;
    Writer pWriter;
    Reader pReader;
};

const Access ACCESS_TABLE[] = {
    {PickerControlType::CheckBox, dialogs::ControlActions::CHECK_STATE, checkboxSetState,
     checkboxGetState},
    {PickerControlType::ListBox, dialogs::ControlActions::ADD_ITEM, listAddItem, nullptr},
    {PickerControlType::ListBox, dialogs::ControlActions::ADD_ITEMS, listAddItems, nullptr},
    {PickerControlType::ListBox, dialogs::ControlActions::DELETE_ITEM, listDeleteItem, nullptr},
    {PickerControlType::ListBox, dialogs::ControlActions::DELETE_ITEMS, listDeleteItems, nullptr},
    {PickerControlType::ListBox, dialogs::ControlActions::SET_SELECT_ITEM_INDEX, listSelectItem,
     nullptr},
    {PickerControlType::ListBox, dialogs::ControlActions::GET_ITEMS, nullptr, listGetItems},
    {PickerControlType::ListBox, dialogs::ControlActions::GET_SELECTED_ITEM, nullptr,
     listGetSelectedItem},
    {PickerControlType::ListBox, dialogs::ControlActions::GET_SELECTED_ITEM_INDEX, nullptr,
     listGetSelectedIndex},
};

const Access* findAccess(PickerControlType eType, sal_Int16 nAction)
{
    for (const Access& r : ACCESS_TABLE)
        if (r.eType == eType && r.nAction == nAction)
            return &r;
    return nullptr;
}
} // namespace

PickerControlType GetControlType(const Window* pControl)
{
    if (dynamic_cast<const CheckBox*>(pControl))
        return PickerControlType::CheckBox;
    if (dynamic_cast<const ListBox*>(pControl))
        return PickerControlType::ListBox;
    if (dynamic_cast<const PushButton*>(pControl))
        return PickerControlType::PushButton;
    return PickerControlType::Unknown;
}

// ---- before and after the dialog ------------------------------------------------------------

void CNonExecuteFilePickerState::setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                                          const orv::Any& rValue)
{
    m_aCommands.push_back(
        std::make_unique<CValueControlCommand>(nControlId, nControlAction, rValue));
}

std::unique_ptr<CControlCommandResult>
CNonExecuteFilePickerState::ask(const CControlCommandRequest& rRequest) const
{
    for (const auto& pCommand : m_aCommands)
        if (auto pResult = pCommand->handleRequest(rRequest))
            return pResult;
    return std::make_unique<CControlCommandResult>(false);
}

orv::Any CNonExecuteFilePickerState::getValue(sal_Int16 nControlId, sal_Int16 nControlAction)
{
    const auto pResult = ask(CValueControlCommandRequest(nControlId, nControlAction));
    const auto* pValue = dynamic_cast<const CValueCommandResult*>(pResult.get());
    return pValue && pValue->hasResult() ? pValue->getValue() : orv::Any();
}

void CNonExecuteFilePickerState::enableControl(sal_Int16 nControlId, bool bEnable)
{
    m_aCommands.push_back(std::make_unique<CEnableControlCommand>(nControlId, bEnable));
}

void CNonExecuteFilePickerState::setLabel(sal_Int16 nControlId, const OUString& rLabel)
{
    m_aCommands.push_back(std::make_unique<CLabelControlCommand>(nControlId, rLabel));
}

OUString CNonExecuteFilePickerState::getLabel(sal_Int16 nControlId)
{
    const auto pResult = ask(CControlCommandRequest(nControlId));
    const auto* pLabel = dynamic_cast<const CLabelCommandResult*>(pResult.get());
    return pLabel && pLabel->hasResult() ? pLabel->getLabel() : OUString();
}

orv::Sequence<OUString> CNonExecuteFilePickerState::getFiles(CFileOpenDialog& rDialog)
{
    const std::vector<OUString> aParts = rDialog.getFullFileName();
    orv::Sequence<OUString> aFiles(sal_Int32(aParts.size()));
    for (size_t i = 0; i < aParts.size(); ++i)
    {
        OUString aUrl;
        if (osl::FileBase::getFileURLFromSystemPath(aParts[i], aUrl) != osl::FileBase::E_None)
            return {};
        aFiles.getArray()[i] = aUrl;
    }
    return aFiles;
}

OUString CNonExecuteFilePickerState::getDisplayDirectory(CFileOpenDialog& rDialog)
{
    return CFileOpenDialog::urlOfPath(rDialog.getLastDisplayDirectory());
}

void CNonExecuteFilePickerState::replay(CFilePickerState& rTarget)
{
    for (const auto& pCommand : m_aCommands)
    {
        try
        {
            pCommand->exec(rTarget);
        }
        catch (const lang::IllegalArgumentException&)
        {
            // A queued value its writer refuses is checked only now; the others still apply.
            cppo::logDroppedException();
        }
    }
}

// ---- while the dialog is shown --------------------------------------------------------------

Window* CExecuteFilePickerState::getControl(sal_Int16 nControlId) const
{
    if (m_pHookDialog)
        if (Window* pControl = m_pHookDialog->FindChildById(sal_uInt16(nControlId)))
            return pControl;
    if (!m_pDialog)
        return nullptr;
    sal_uInt16 nId = sal_uInt16(nControlId);
    if (nControlId >= 0 && size_t(nControlId) < STANDARD_ELEMENTS.size())
        nId = STANDARD_ELEMENTS[size_t(nControlId)];
    return nId ? m_pDialog->FindChildById(nId) : nullptr;
}

void CExecuteFilePickerState::setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                                       const orv::Any& rValue)
{
    if (nControlAction == dialogs::ControlActions::SET_HELP_URL)
        return;
    Window* pControl = getControl(nControlId);
    if (!pControl || nControlId == FILTER_ELEMENT)
        return;
    const Access* pAccess = findAccess(GetControlType(pControl), nControlAction);
    if (pAccess && pAccess->pWriter)
        pAccess->pWriter(*pControl, rValue);
}

orv::Any CExecuteFilePickerState::getValue(sal_Int16 nControlId, sal_Int16 nControlAction)
{
    if (nControlAction == dialogs::ControlActions::GET_HELP_URL)
        return orv::Any();
    Window* pControl = getControl(nControlId);
    if (!pControl || nControlId == FILTER_ELEMENT)
        return orv::Any();
    const Access* pAccess = findAccess(GetControlType(pControl), nControlAction);
    return pAccess && pAccess->pReader ? pAccess->pReader(*pControl) : orv::Any();
}

void CExecuteFilePickerState::enableControl(sal_Int16 nControlId, bool bEnable)
{
    if (Window* pControl = getControl(nControlId))
        pControl->Enable(bEnable);
}

namespace
{
// A list box's label is the control of the list's id + 100.
Window* labelControl(const CExecuteFilePickerState& rState, sal_Int16 nControlId)
{
    Window* pControl = rState.getControl(nControlId);
    if (GetControlType(pControl) == PickerControlType::ListBox)
        return rState.getControl(sal_Int16(nControlId + LIST_LABEL_OFFSET));
    return pControl;
}
} // namespace

void CExecuteFilePickerState::setLabel(sal_Int16 nControlId, const OUString& rLabel)
{
    if (Window* pControl = labelControl(*this, nControlId))
        pControl->SetText(rLabel);
}

OUString CExecuteFilePickerState::getLabel(sal_Int16 nControlId)
{
    Window* pControl = labelControl(*this, nControlId);
    return pControl ? pControl->GetText() : OUString();
}

orv::Sequence<OUString> CExecuteFilePickerState::getFiles(CFileOpenDialog& rDialog)
{
    const OUString aUrl = CFileOpenDialog::urlOfPath(rDialog.getCurrentFilePath());
    if (aUrl.isEmpty())
        return {};
    return orv::Sequence<OUString>{aUrl};
}

OUString CExecuteFilePickerState::getDisplayDirectory(CFileOpenDialog& rDialog)
{
    return CFileOpenDialog::urlOfPath(rDialog.getCurrentFolderPath());
}

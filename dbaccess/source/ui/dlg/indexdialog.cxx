// The index design dialog: the list of a table's indexes with in-place renaming, the details of
// the selected index, and each changed index dropped and created anew in the database when the
// user leaves it.
#include <dlg/indexdialog.hxx>

#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/miscoptions.hxx>

#include <initializer_list>
#include <iterator>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
constexpr sal_uInt32 STR_INDEX_NOT_WRITTEN = 19289;

void* positionData(size_t nPos)
{
    return reinterpret_cast<void*>(nPos + 1);
}

size_t positionOf(const QvLBoxEntry* pEntry)
{
    return reinterpret_cast<size_t>(pEntry->GetUserData()) - 1;
}
} // namespace

// ---- DbaIndexList -----------------------------------------------------------------------------

DbaIndexList::DbaIndexList(Window* pParent) : QvTreeListBox(pParent, WB_TABSTOP | WB_BORDER)
{
    EnableInplaceEditing(true);
}

void DbaIndexList::selectWithoutNotify(QvLBoxEntry* pEntry)
{
    const bool bSuspended = m_bSuspendSelectHdl;
    m_bSuspendSelectHdl = true;
    Select(pEntry, true);
    m_bSuspendSelectHdl = bSuspended;
}

void DbaIndexList::SelectHdl()
{
    QvTreeListBox::SelectHdl();
    if (!m_bSuspendSelectHdl)
        m_aSelectHdl.Call(this);
}

bool DbaIndexList::EditedEntry(QvLBoxEntry* pEntry, const OUString& rNewText)
{
    if (m_xConnection.is())
    {
        try
        {
            // A name the database would change is no name for it: the old one stays.
            const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
            if (xMeta.is())
            {
                const OUString aConverted =
                    dbtools::convertName2SQLName(rNewText, xMeta->getExtraNameCharacters());
                const bool bSame = xMeta->supportsMixedCaseQuotedIdentifiers()
                                       ? aConverted == rNewText
                                       : aConverted.equalsIgnoreAsciiCase(rNewText);
                if (!bSame)
                    return false;
            }
        }
        catch (const qdbc::SQLException&)
        {
            // Without the metadata the database judges the name when the index is written.
            cppo::logDroppedException();
        }
    }
    if (!QvTreeListBox::EditedEntry(pEntry, rNewText))
        return false;
    return !m_aEndEditHdl || m_aEndEditHdl(pEntry, rNewText);
}

// ---- DbaIndexDialog ---------------------------------------------------------------------------

DbaIndexDialog::DbaIndexDialog(
    Window* pParent, const std::vector<OUString>& rFieldNames,
    const orv::Reference<com::tav::quor::container::XNameAccess>& xIndexes,
    const orv::Reference<qdbc::XConnection>& xConnection,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB, sal_Int32)
    : ModalDialog(pParent), m_xConnection(xConnection), m_xORB(xORB)
{
    RegisterResourceModuleClient();
    SetText(u"Indexes");
    m_pActions = std::make_unique<ToolBox>(this);
    m_pIndexList = std::make_unique<DbaIndexList>(this);
    m_pIndexDetails = std::make_unique<FixedLine>(this);
    m_pDescriptionLabel = std::make_unique<FixedText>(this);
    m_pDescription = std::make_unique<FixedText>(this);
    m_pUnique = std::make_unique<CheckBox>(this);
    m_pFieldsLabel = std::make_unique<FixedText>(this);
    m_pFields = std::make_unique<IndexFieldsControl>(this);
    m_pClose = std::make_unique<PushButton>(this);
    m_pHelp = std::make_unique<HelpButton>(this);
    m_pActions->InsertItem(ID_INDEX_NEW, u"New");
    m_pActions->InsertItem(ID_INDEX_DROP, u"Delete");
    m_pActions->InsertItem(ID_INDEX_RENAME, u"Rename");
    m_pActions->InsertSeparator();
    m_pActions->InsertItem(ID_INDEX_SAVE, u"Save");
    m_pActions->InsertItem(ID_INDEX_RESET, u"Reset");
    // The items show their images, their names as tips; the dialog is laid out for small ones.
    m_pActions->SetImagesShown(true);
    m_pActions->SetImageList(fetchImageList(QFX_SYMBOLS_SIZE_SMALL, false));
    m_pIndexDetails->SetText(u"Index details");
    m_pDescriptionLabel->SetText(u"Index identifier:");
    m_pUnique->SetText(u"~Unique");
    m_pFieldsLabel->SetText(u"Fields");
    m_pClose->SetText(u"~Close");
    layoutControls();

    m_pActions->SetSelectHdl(LINK(this, DbaIndexDialog, onToolBoxItem));
    setToolBox(m_pActions.get());
    m_pIndexList->setSelectHandler(LINK(this, DbaIndexDialog, onSelectionChanged));
    m_pIndexList->setEndEditHandler([this](QvLBoxEntry* pEntry, const OUString& rName)
                                    { return onNameEdited(pEntry, rName); });
    m_pIndexList->SetSelectionMode(QV_SINGLE_SELECTION);
    m_pIndexList->attachConnection(m_xConnection);
    m_pFields->Init();
    m_pFields->setupColumns(rFieldNames);

    m_pIndexes = std::make_unique<OTableIndexSet>();
    try
    {
        m_pIndexes->attach(xIndexes);
    }
    catch (const qdbc::SQLException& e)
    {
        ShowSQLError(dbtools::SQLExceptionInfo(e), pParent);
    }
    catch (const orv::Exception&)
    {
        // The dialog goes on with the indexes read so far.
        cppo::logDroppedException();
    }
    populateIndexList();

    m_pUnique->SetClickHdl(LINK(this, DbaIndexDialog, onDetailsModified));
    m_pFields->setModifiedHandler(LINK(this, DbaIndexDialog, onDetailsModified));
    m_pClose->SetClickHdl(LINK(this, DbaIndexDialog, onClose));

    bool bHaveDescriptions = false;
    for (const OIndexEntry& r : *m_pIndexes)
        bHaveDescriptions = bHaveDescriptions || !r.sDescription.isEmpty();
    if (!bHaveDescriptions)
        hideDescription();
}

DbaIndexDialog::~DbaIndexDialog()
{
    if (m_nReopenEvent)
        Application::RemoveUserEvent(m_nReopenEvent);
    setToolBox(nullptr);
    m_pIndexList->setEndEditHandler({});
    m_pIndexList->EndEditing(true);
    m_pIndexes.reset();
    m_pFields.reset();
    m_pHelp.reset();
    m_pClose.reset();
    m_pFieldsLabel.reset();
    m_pUnique.reset();
    m_pDescription.reset();
    m_pDescriptionLabel.reset();
    m_pIndexDetails.reset();
    m_pIndexList.reset();
    m_pActions.reset();
    m_xORB.clear();
    m_xConnection.clear();
    RevokeResourceModuleClient();
}

void DbaIndexDialog::layoutControls()
{
    struct Place
    {
        Window* pWindow;
        Point aPos;
        Size aSize;
    };
    const Place aPlaces[] = {
        {m_pActions.get(), {6, 3}, m_pActions->CalcWindowSizePixel()},
        {m_pIndexList.get(), {6, 32}, {120, 230}},
        {m_pIndexDetails.get(), {132, 32}, {300, 12}},
        {m_pDescriptionLabel.get(), {138, 50}, {100, 16}},
        {m_pDescription.get(), {240, 50}, {190, 16}},
        {m_pUnique.get(), {138, 72}, {200, 18}},
        {m_pFieldsLabel.get(), {138, 96}, {200, 16}},
        {m_pFields.get(), {138, 114}, {292, 148}},
        {m_pClose.get(), {350, 270}, {80, 24}},
        {m_pHelp.get(), {262, 270}, {80, 24}},
    };
    for (const Place& r : aPlaces)
    {
        r.pWindow->SetPosSizePixel(r.aPos, r.aSize);
        r.pWindow->Show();
    }
    SetOutputSizePixel(Size(436, 300));
}

ImageList DbaIndexDialog::fetchImageList(sal_Int16 nSymbolsSize, bool bHiContrast) const
{
    // The images of the five items, in their order: small, small dark, large, large dark.
    static constexpr sal_uInt16 IMAGES_SMALL = 19601;
    static constexpr sal_uInt16 IMAGES_SMALL_HC = 19606;
    static constexpr sal_uInt16 IMAGES_LARGE = 19611;
    static constexpr sal_uInt16 IMAGES_LARGE_HC = 19616;
    const bool bLarge = nSymbolsSize == QFX_SYMBOLS_SIZE_LARGE;
    const sal_uInt16 nFirst = bLarge ? (bHiContrast ? IMAGES_LARGE_HC : IMAGES_LARGE)
                                     : (bHiContrast ? IMAGES_SMALL_HC : IMAGES_SMALL);
    ImageList aImages;
    const sal_uInt16 aItems[] = {ID_INDEX_NEW, ID_INDEX_DROP, ID_INDEX_RENAME, ID_INDEX_SAVE,
                                 ID_INDEX_RESET};
    for (sal_uInt16 i = 0; i < std::size(aItems); ++i)
        aImages.AddImage(aItems[i], Image(MakeModuleResId(sal_uInt16(nFirst + i))));
    return aImages;
}

void DbaIndexDialog::onToolBoxSizeChanged(const Size& rDifference)
{
    if (rDifference.Width() == 0 && rDifference.Height() == 0)
        return;
    Size aDialog = GetOutputSizePixel();
    aDialog.Width() += rDifference.Width();
    aDialog.Height() += rDifference.Height();
    SetOutputSizePixel(aDialog);
    // The list moves down and grows as wide as the tool box did; the rest moves along.
    Point aListPos = m_pIndexList->GetPosPixel();
    aListPos.Y() += rDifference.Height();
    Size aListSize = m_pIndexList->GetSizePixel();
    aListSize.Width() += rDifference.Width();
    m_pIndexList->SetPosSizePixel(aListPos, aListSize);
    for (Window* pWindow : std::initializer_list<Window*>{
             m_pIndexDetails.get(), m_pDescriptionLabel.get(), m_pDescription.get(),
             m_pUnique.get(), m_pFieldsLabel.get(), m_pFields.get(), m_pClose.get(), m_pHelp.get()})
    {
        Point aPos = pWindow->GetPosPixel();
        aPos.X() += rDifference.Width();
        aPos.Y() += rDifference.Height();
        pWindow->SetPosPixel(aPos);
    }
    Invalidate();
}

void DbaIndexDialog::StateChanged(StateChangedType nStateChange)
{
    ModalDialog::StateChanged(nStateChange);
    if (nStateChange == STATE_CHANGE_CONTROLBACKGROUND)
        checkImageList();
}

void DbaIndexDialog::hideDescription()
{
    m_pDescriptionLabel->Hide();
    m_pDescription->Hide();
    const long nDelta = m_pUnique->GetPosPixel().Y() - m_pDescriptionLabel->GetPosPixel().Y();
    for (Window* pWindow :
         std::initializer_list<Window*>{m_pUnique.get(), m_pFieldsLabel.get(), m_pFields.get()})
    {
        Point aPos = pWindow->GetPosPixel();
        aPos.Y() -= nDelta;
        pWindow->SetPosPixel(aPos);
    }
    Size aGrid = m_pFields->GetSizePixel();
    aGrid.Height() += nDelta;
    m_pFields->SetSizePixel(aGrid);
}

void DbaIndexDialog::populateIndexList()
{
    m_pIndexList->Clear();
    size_t nPos = 0;
    for (const OIndexEntry& r : *m_pIndexes)
    {
        QvLBoxEntry* pEntry = m_pIndexList->InsertEntry(r.sName);
        pEntry->SetUserData(positionData(nPos++));
    }
    onSelectionChanged(nullptr);
}

OTableIndexSet::Iterator DbaIndexDialog::indexOf(QvLBoxEntry* pEntry)
{
    return m_pIndexes->begin() + std::ptrdiff_t(positionOf(pEntry));
}

void DbaIndexDialog::updatePositions()
{
    for (QvLBoxEntry* p = m_pIndexList->First(); p; p = m_pIndexList->Next(p))
    {
        const auto it = m_pIndexes->find(m_pIndexList->GetEntryText(p));
        p->SetUserData(positionData(size_t(it - m_pIndexes->begin())));
    }
}

void DbaIndexDialog::refreshToolBoxState()
{
    QvLBoxEntry* pSelected = m_pIndexList->FirstSelected();
    const bool bSelected = pSelected != nullptr;
    bool bPrimary = false;
    bool bChanged = false;
    if (bSelected)
    {
        const auto it = indexOf(pSelected);
        bPrimary = it->bPrimaryKey;
        bChanged = it->bModified || it->isNew();
    }
    m_pActions->EnableItem(ID_INDEX_NEW, !m_pIndexList->IsEditingActive());
    m_pActions->EnableItem(ID_INDEX_DROP, bSelected && !bPrimary);
    m_pActions->EnableItem(ID_INDEX_RENAME, bSelected && !bPrimary);
    m_pActions->EnableItem(ID_INDEX_SAVE, bSelected && bChanged);
    m_pActions->EnableItem(ID_INDEX_RESET, bSelected && bChanged);
}

void DbaIndexDialog::showIndexDetails(QvLBoxEntry* pEntry)
{
    if (!pEntry)
    {
        m_pUnique->Check(false);
        m_pFields->loadFields({});
        m_pDescription->SetText(OUString());
        return;
    }
    const auto it = indexOf(pEntry);
    m_pUnique->Check(it->bUnique);
    m_pUnique->Enable(!it->bPrimaryKey);
    m_bUniqueSaved = it->bUnique;
    m_pFields->loadFields(it->aFields);
    m_pFields->Enable(!it->bPrimaryKey);
    m_pFields->rememberFields();
    m_pDescription->SetText(it->sDescription);
    m_pDescription->Enable(!it->bPrimaryKey);
    m_pDescriptionLabel->Enable(!it->bPrimaryKey);
}

bool DbaIndexDialog::takeOverDetails(bool bWithChecks)
{
    if (!m_pPreviousSelection)
        return true;
    if (m_pFields->IsModified() && !m_pFields->SaveModified())
        return false;
    const auto it = indexOf(m_pPreviousSelection);
    it->bUnique = m_pUnique->IsChecked();
    if (m_pUnique->IsChecked() != m_bUniqueSaved)
        it->bModified = true;
    it->aFields = m_pFields->collectFields();
    if (!sameFields(it->aFields, m_pFields->rememberedFields()))
        it->bModified = true;
    return !bWithChecks || checkFieldsValid();
}

bool DbaIndexDialog::checkFieldsValid()
{
    const auto it = indexOf(m_pPreviousSelection);
    if (it->aFields.empty())
    {
        ErrorBox(this, WB_OK, ModuleResString(STR_NEED_INDEX_FIELDS)).Execute();
        m_pFields->GrabFocus();
        return false;
    }
    for (auto aField = it->aFields.begin(); aField != it->aFields.end(); ++aField)
        for (auto aLater = aField + 1; aLater != it->aFields.end(); ++aLater)
            if (aLater->sFieldName == aField->sFieldName)
            {
                ErrorBox(this, WB_OK,
                         ModuleResString(STR_DOUBLE_INDEX_FIELD)
                             .replaceFirst(u"$name$", aField->sFieldName))
                    .Execute();
                m_pFields->GrabFocus();
                return false;
            }
    return true;
}

bool DbaIndexDialog::commitPreviousSelection()
{
    if (!m_pPreviousSelection)
        return true;
    if (!takeOverDetails(true))
        return false;
    return !indexOf(m_pPreviousSelection)->bModified || commitIndex(m_pPreviousSelection);
}

void DbaIndexDialog::showError(const qdbc::SQLException& rError)
{
    ShowSQLError(dbtools::SQLExceptionInfo(rError), this);
}

bool DbaIndexDialog::commitIndex(QvLBoxEntry* pEntry)
{
    auto it = indexOf(pEntry);
    if (!it->isNew() && !dropIndexEntry(pEntry, false))
        return false;
    it = indexOf(pEntry);
    bool bWritten = false;
    try
    {
        m_pIndexes->commitNewIndex(it);
        bWritten = !it->isNew();
        if (!bWritten)
            // A container that cannot take the index must not look as if it had.
            ErrorBox(this, WB_OK, ModuleResString(STR_INDEX_NOT_WRITTEN)).Execute();
    }
    catch (const qdbc::SQLException& e)
    {
        showError(e);
    }
    refreshToolBoxState();
    if (bWritten)
    {
        m_bUniqueSaved = m_pUnique->IsChecked();
        m_pFields->rememberFields();
    }
    return bWritten;
}

bool DbaIndexDialog::dropIndexEntry(QvLBoxEntry* pEntry, bool bRemove)
{
    const auto it = indexOf(pEntry);
    bool bDone = false;
    try
    {
        bDone = bRemove ? m_pIndexes->drop(it) : m_pIndexes->dropNoRemove(it);
        if (!bDone)
            ErrorBox(this, WB_OK, ModuleResString(STR_INDEX_NOT_WRITTEN)).Execute();
    }
    catch (const qdbc::SQLException& e)
    {
        showError(e);
    }
    if (bDone && bRemove)
    {
        m_pIndexList->setSelectHandler(Link());
        m_pIndexList->RemoveEntry(pEntry);
        m_pIndexList->setSelectHandler(LINK(this, DbaIndexDialog, onSelectionChanged));
        updatePositions();
        if (m_pPreviousSelection == pEntry)
            m_pPreviousSelection = nullptr;
        onSelectionChanged(nullptr);
    }
    return bDone;
}

void DbaIndexDialog::createNewIndex()
{
    if (!commitPreviousSelection())
        return;
    const OUString aBase = ModuleResString(STR_LOGICAL_INDEX_NAME);
    OUString aName;
    for (sal_Int32 i = 1; i < SAL_MAX_INT32; ++i)
    {
        aName = aBase + OUString::number(i);
        if (m_pIndexes->find(aName) == m_pIndexes->end())
            break;
    }
    QvLBoxEntry* pEntry = m_pIndexList->InsertEntry(aName);
    m_pIndexes->insert(aName);
    updatePositions();
    m_pIndexList->selectWithoutNotify(pEntry);
    onSelectionChanged(nullptr);
    m_pIndexList->EditEntry(pEntry);
    refreshToolBoxState();
}

void DbaIndexDialog::deleteSelectedIndex(bool bConfirm)
{
    QvLBoxEntry* pSelected = m_pIndexList->FirstSelected();
    if (!pSelected)
        return;
    if (bConfirm && QueryBox(this, WB_YES_NO,
                             ModuleResString(STR_CONFIRM_DROP_INDEX)
                                 .replaceFirst(u"$name$", m_pIndexList->GetEntryText(pSelected)))
                            .Execute() != RET_YES)
        return;
    dropIndexEntry(pSelected, true);
    refreshToolBoxState();
}

void DbaIndexDialog::startRename()
{
    QvLBoxEntry* pSelected = m_pIndexList->FirstSelected();
    if (!pSelected)
        return;
    takeOverDetails(false);
    m_pIndexList->EditEntry(pSelected);
    refreshToolBoxState();
}

void DbaIndexDialog::saveSelectedIndex()
{
    commitPreviousSelection();
    refreshToolBoxState();
}

void DbaIndexDialog::revertSelectedIndex()
{
    QvLBoxEntry* pSelected = m_pIndexList->FirstSelected();
    if (!pSelected)
        return;
    const auto it = indexOf(pSelected);
    if (it->isNew())
    {
        deleteSelectedIndex(false);
        return;
    }
    try
    {
        m_pIndexes->resetIndex(it);
        m_pIndexList->SetEntryText(pSelected, it->sName);
        updatePositions();
    }
    catch (const qdbc::SQLException& e)
    {
        showError(e);
    }
    showIndexDetails(pSelected);
    refreshToolBoxState();
}

// The message, then the name is offered for editing again; the old name stays meanwhile.
bool DbaIndexDialog::refuseName(QvLBoxEntry* pEntry, const OUString& rMessage)
{
    ErrorBox(this, WB_OK, rMessage).Execute();
    m_bEditAgain = true;
    if (!m_nReopenEvent)
        m_nReopenEvent =
            Application::PostUserEvent(LINK(this, DbaIndexDialog, reopenNameEditing), pEntry);
    return false;
}

bool DbaIndexDialog::onNameEdited(QvLBoxEntry* pEntry, const OUString& rNewName)
{
    // An index without a name could not be written (nor told from the others in the list).
    if (rNewName.isEmpty())
        return refuseName(pEntry, ModuleResString(STR_INDEX_NEEDS_NAME));
    const auto it = indexOf(pEntry);
    const auto aOwner = m_pIndexes->find(rNewName);
    if (aOwner != m_pIndexes->end() && aOwner != it)
        return refuseName(
            pEntry, ModuleResString(STR_INDEX_NAME_ALREADY_USED).replaceFirst(u"$name$", rNewName));
    it->sName = rNewName;
    if (!it->isNew() && it->sName != it->sOriginalName)
        it->bModified = true;
    refreshToolBoxState();
    return true;
}

IMPL_LINK(DbaIndexDialog, reopenNameEditing, void*, pEntry)
{
    m_nReopenEvent = 0;
    m_bEditAgain = false;
    auto* pListEntry = static_cast<QvLBoxEntry*>(pEntry);
    if (m_pIndexList->IsValid(pListEntry))
        m_pIndexList->EditEntry(pListEntry);
    refreshToolBoxState();
    return 0;
}

IMPL_LINK(DbaIndexDialog, onToolBoxItem, ToolBox*, pToolBox)
{
    switch (pToolBox->GetCurItemId())
    {
    case ID_INDEX_NEW:
        createNewIndex();
        break;
    case ID_INDEX_DROP:
        deleteSelectedIndex(true);
        break;
    case ID_INDEX_RENAME:
        startRename();
        break;
    case ID_INDEX_SAVE:
        saveSelectedIndex();
        break;
    case ID_INDEX_RESET:
        revertSelectedIndex();
        break;
    default:
        break;
    }
    return 0;
}

IMPL_LINK_NOARG(DbaIndexDialog, onSelectionChanged)
{
    if (m_pIndexList->IsEditingActive())
        m_pIndexList->EndEditing(false);
    QvLBoxEntry* pSelected = m_pIndexList->FirstSelected();
    if (pSelected != m_pPreviousSelection && !commitPreviousSelection())
    {
        m_pIndexList->selectWithoutNotify(m_pPreviousSelection);
        return 0;
    }
    const bool bHaveSelection = pSelected != nullptr;
    for (Window* pWindow : std::initializer_list<Window*>{m_pIndexDetails.get(), m_pUnique.get(),
                                                          m_pDescriptionLabel.get(),
                                                          m_pFieldsLabel.get(), m_pFields.get()})
        pWindow->Enable(bHaveSelection);
    showIndexDetails(pSelected);
    if (bHaveSelection)
        m_pIndexList->GrabFocus();
    m_pPreviousSelection = pSelected;
    refreshToolBoxState();
    return 0;
}

IMPL_LINK_NOARG(DbaIndexDialog, onDetailsModified)
{
    if (m_pPreviousSelection)
        indexOf(m_pPreviousSelection)->bModified = true;
    refreshToolBoxState();
    return 0;
}

IMPL_LINK_NOARG(DbaIndexDialog, onClose)
{
    if (m_pIndexList->IsEditingActive())
    {
        m_pIndexList->EndEditing(false);
        if (m_bEditAgain)
            return 0;
    }
    if (QvLBoxEntry* pSelected = m_pIndexList->FirstSelected())
    {
        const auto it = indexOf(pSelected);
        if (it->bModified || it->isNew())
        {
            switch (QueryBox(this, WB_YES_NO_CANCEL, ModuleResString(STR_SAVE_INDEX_QUESTION))
                        .Execute())
            {
            case RET_YES:
                if (!commitPreviousSelection())
                    return 0;
                break;
            case RET_NO:
                break;
            default:
                return 0;
            }
        }
    }
    EndDialog(RET_OK);
    return 0;
}

} // namespace dared

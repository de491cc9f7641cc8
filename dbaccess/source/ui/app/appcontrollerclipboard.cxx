// The application window and the clipboard: forms and reports copied and pasted as copies
// (their files along), pasting in a chosen format, and the clipboard commands' states, which
// follow what the clipboard holds.
#include <app/appcontroller.hxx>
#include <copytable/tabletransfer.hxx>
#include <dlg/collectionview.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/documentcontainer.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/pastedlg.hxx>
#include <shapekit/zoomdlg.hxx>
#include <storagekit/exchange.hxx>

#include <algorithm>
#include <memory>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using dataaccess::DefinitionContainer;
using dataaccess::DocumentDefinition;
using dataaccess::DocumentDefinitions;
using qvx::DataAccessDescriptorProperty;
using rtl::OUString;

namespace
{
DefinitionContainer definitionKindOf(ElementCategory eCategory)
{
    return eCategory == Forms ? DefinitionContainer::Forms : DefinitionContainer::Reports;
}

} // namespace

// ---- the clipboard's states -------------------------------------------------------------------

TransferableDataHelper OApplicationController::clipboardContent() const
{
    return TransferableDataHelper::CreateFromSystemClipboard(getView());
}

bool OApplicationController::clipboardHasTableFormat() const
{
    for (const sal_uInt32 nFormat : getAcceptedFormats(Tables))
        if (std::find(m_aClipboardFormats.begin(), m_aClipboardFormats.end(), nFormat) !=
            m_aClipboardFormats.end())
            return true;
    return false;
}

bool OApplicationController::clipboardOffers(ElementCategory eCategory) const
{
    switch (eCategory)
    {
    case Tables:
        return clipboardHasTableFormat();
    case Queries:
        // A table is pasted as a query selecting it, so any object description will do.
        return qvx::ODataAccessObjectTransferable::canExtractObjectDescriptor(m_aClipboardFormats);
    case Forms:
    case Reports:
        return qvx::OComponentTransferable::canExtractComponentDescriptor(m_aClipboardFormats,
                                                                          eCategory == Forms);
    default:
        return false;
    }
}

std::vector<sal_uInt32> OApplicationController::getAcceptedFormats(ElementCategory eCategory)
{
    switch (eCategory)
    {
    case Tables:
        return {QOT_FORMATSTR_ID_DBACCESS_TABLE, QOT_FORMAT_RTF, QOT_FORMATSTR_ID_HTML,
                QOT_FORMATSTR_ID_HTML_SIMPLE, QOT_FORMATSTR_ID_DBACCESS_QUERY};
    case Queries:
        return {QOT_FORMATSTR_ID_DBACCESS_QUERY};
    default:
        return {};
    }
}

void OApplicationController::listenToClipboard(bool bListen)
{
    if (bListen && !m_xClipboardListener.is() && getView())
    {
        m_xClipboardListener = new TransferableClipboardListener(
            LINK(this, OApplicationController, OnClipboardChanged));
        m_xClipboardListener->AddRemoveListener(getView(), true);
        m_aClipboardFormats = clipboardContent().GetFormats();
    }
    else if (!bListen && m_xClipboardListener.is())
    {
        // The clipboard may outlive the window: the listener forgets it first.
        m_xClipboardListener->ClearCallbackLink();
        if (getView())
            m_xClipboardListener->AddRemoveListener(getView(), false);
        m_xClipboardListener.clear();
        m_aClipboardFormats.clear();
    }
}

IMPL_LINK(OApplicationController, OnClipboardChanged, TransferableDataHelper*, pData)
{
    SolarMutexGuard aGuard;
    if (isDisposed())
        return 0;
    // Kept as they come: the states are asked often, and asking another program holding the
    // clipboard each time may keep the window waiting.
    m_aClipboardFormats = pData ? pData->GetFormats() : std::vector<sal_uInt32>();
    InvalidateFeature(ID_CUT);
    InvalidateFeature(ID_COPY);
    InvalidateFeature(ID_PASTE);
    InvalidateFeature(ID_PASTE_SPECIAL);
    return 0;
}

// ---- copying forms and reports ----------------------------------------------------------------

void OApplicationController::copyDocument(ElementCategory eCategory, const OUString& rPath)
{
    const DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (!pTree || !pTree->has(rPath))
        return;
    const rtl::Reference<qvx::OComponentTransferable> xCopy = new qvx::OComponentTransferable(
        getDataSourceName(), m_xDocument->getURL(), eCategory == Forms, rPath);
    xCopy->CopyToClipboard(getView());
}

OUString OApplicationController::pasteTargetFolder(ElementCategory eCategory) const
{
    const std::vector<OUString> aNames = getSelectedNames();
    const DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (aNames.empty() || !pTree)
        return OUString();
    const DocumentDefinition* pElement = pTree->find(aNames.front());
    return pElement && pElement->IsFolder ? aNames.front() : OUString();
}

rtl::Reference<dataaccess::ODatabaseDocument>
OApplicationController::documentOf(const qvx::ODataAccessDescriptor& rDescriptor) const
{
    OUString aSource;
    OUString aLocation;
    rDescriptor[DataAccessDescriptorProperty::DataSource] >>= aSource;
    rDescriptor[DataAccessDescriptorProperty::DatabaseLocation] >>= aLocation;
    if (m_xDocument.is() && ((!aLocation.isEmpty() && aLocation == m_xDocument->getURL()) ||
                             (aLocation.isEmpty() && aSource == getDataSourceName())))
        return m_xDocument;
    const rtl::Reference<dataaccess::ODataSource> xSource =
        dataSourceNamed(aLocation.isEmpty() ? aSource : aLocation);
    return xSource.is()
               ? dynamic_cast<dataaccess::ODatabaseDocument*>(xSource->getDatabaseDocument().get())
               : nullptr;
}

bool OApplicationController::pasteDescriptor(ElementCategory eCategory,
                                             const qvx::ODataAccessDescriptor& rDescriptor,
                                             const OUString& rFolder)
{
    DocumentDefinitions* pTree = definitionsOf(eCategory);
    OUString aPath;
    rDescriptor[DataAccessDescriptorProperty::Command] >>= aPath;
    if (!pTree || isDocumentReadOnly() || aPath.isEmpty())
        return false;
    const DocumentDefinition* pTargetFolder = rFolder.isEmpty() ? nullptr : pTree->find(rFolder);
    if (!rFolder.isEmpty() && (!pTargetFolder || !pTargetFolder->IsFolder))
        return false;
    try
    {
        const rtl::Reference<dataaccess::ODatabaseDocument> xFrom = documentOf(rDescriptor);
        // The element as it is now: one deleted since it was copied is not pasted.
        const DocumentDefinition* pSource =
            xFrom.is() ? xFrom->getDefinitions(definitionKindOf(eCategory)).find(aPath) : nullptr;
        if (!pSource)
            return false;
        const orv::Reference<container::XHierarchicalNameAccess> xFromContainer(
            dataaccess::createDocumentContainer(xFrom, definitionKindOf(eCategory)),
            orv::QUERY_THROW);
        const orv::Reference<com::tav::quor::ucb::XContent> xSource(
            xFromContainer->getByHierarchicalName(aPath), orv::QUERY);
        const OUString aPasted =
            insertDocumentElement(eCategory, rFolder, pSource->IsFolder, xSource);
        if (aPasted.isEmpty())
            return false;
        if (!storeDocument())
        {
            m_xDocument->removeDefinitionStorages(definitionKindOf(eCategory),
                                                  pTree->remove(aPasted));
            return false;
        }
        if (m_pAppView && m_pAppView->getActiveCategory() == eCategory)
        {
            showDocumentContent(eCategory);
            m_pAppView->selectEntriesByName({aPasted});
        }
        return true;
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception& e)
    {
        showError(dbtools::SQLExceptionInfo(
            orv::Any(qdbc::SQLException(e.Message, *this, u"S1000", 0, orv::Any()))));
    }
    return false;
}

// ---- pasting in a chosen format ---------------------------------------------------------------

void OApplicationController::pasteClipboardFormat(sal_uInt32 nFormat)
{
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    const TransferableDataHelper aData = clipboardContent();
    if (nFormat == 0 || isDocumentReadOnly() || !aData.HasFormat(nFormat))
        return;
    switch (eCategory)
    {
    case Tables:
    case Queries:
        takeTransferred(eCategory, aData, nFormat);
        break;
    case Forms:
    case Reports:
        if ((eCategory == Forms ? QOT_FORMATSTR_ID_DBACCESS_FORM
                                : QOT_FORMATSTR_ID_DBACCESS_REPORT) == nFormat)
            pasteDescriptor(
                eCategory,
                qvx::OComponentTransferable::extractComponentDescriptor(aData, eCategory == Forms),
                OUString());
        break;
    default:
        break;
    }
}

void OApplicationController::pasteSpecial(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aSolarGuard;
    if (!m_pAppView)
        return;
    if (rArgs.getLength() > 0)
    {
        for (const beans::PropertyValue& rArg : rArgs)
        {
            if (rArg.Name != u"FormatStringId")
                continue;
            sal_uInt32 nFormat = 0;
            if (rArg.Value >>= nFormat)
                pasteClipboardFormat(nFormat);
            return;
        }
        return;
    }
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxPasteDialog> pDialog(
        pFactory ? pFactory->CreatePasteDialog(getView()) : nullptr);
    if (!pDialog)
        return;
    for (const sal_uInt32 nFormat : getAcceptedFormats(m_pAppView->getActiveCategory()))
        pDialog->Insert(nFormat, OUString());
    pasteClipboardFormat(pDialog->GetFormat(clipboardContent()));
}

} // namespace dared

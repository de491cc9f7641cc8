// Dragging in the application window: tables and queries are dragged as the clipboard carries
// them and dropped on the tables (copied through the copy-table wizard) or the queries (made a
// query); forms, reports and their folders are moved into other folders of their container, or
// copied into another window's.
#include <app/appcontroller.hxx>
#include <browser/dbexchange.hxx>

#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/datatransfer/XTransferable.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/dbaexchange.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <memory>

namespace dared
{

namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
/** Forms or reports being dragged: their paths, one a line, for their own list, and the one
    under the pointer as a copy of it, for another window's list. */
class DocumentDragObject : public qvx::OComponentTransferable
{
public:
    DocumentDragObject(const OUString& rDataSource, const OUString& rLocation, bool bForm,
                       const OUString& rPath, OUString aPaths,
                       std::shared_ptr<OApplicationController*> pTarget)
        : qvx::OComponentTransferable(rDataSource, rLocation, bForm, rPath),
          m_aPaths(std::move(aPaths)), m_pTarget(std::move(pTarget))
    {
    }

protected:
    void DragFinished(sal_Int8) override
    {
        if (*m_pTarget)
            (*m_pTarget)->documentDragEnded();
    }
    void AddSupportedFormats() override
    {
        qvx::OComponentTransferable::AddSupportedFormats();
        AddFormat(QOT_FORMAT_STRING);
    }
    bool GetData(sal_uInt32 nFormat) override
    {
        if (nFormat == QOT_FORMAT_STRING)
            return SetString(m_aPaths);
        return qvx::OComponentTransferable::GetData(nFormat);
    }

private:
    OUString m_aPaths;
    std::shared_ptr<OApplicationController*> m_pTarget;
};

bool offersObject(const std::vector<sal_uInt32>& rFormats)
{
    return std::any_of(rFormats.begin(), rFormats.end(),
                       [](sal_uInt32 n) {
                           return n == QOT_FORMATSTR_ID_DBACCESS_TABLE ||
                                  n == QOT_FORMATSTR_ID_DBACCESS_QUERY;
                       });
}

/** Where a document let go at the point goes: into a folder it is on, else into the folder of
    the document it is on; below the entries, the top. */
OUString folderAt(const DBTreeListBox& rList, const Point& rPosPixel)
{
    const QvLBoxEntry* pEntry = rList.GetEntry(rPosPixel);
    const OUString aPath = OApplicationView::entryPath(pEntry);
    return pEntry && !OApplicationView::isFolderEntry(pEntry)
               ? dataaccess::DocumentDefinitions::folderOf(aPath)
               : aPath;
}
} // namespace

bool OApplicationController::provideQuickHelp(QvLBoxEntry*, OUString&) const
{
    return false;
}

bool OApplicationController::beginDrag(sal_Int8, const Point& rPosPixel)
{
    DBTreeListBox* pList = m_pAppView ? m_pAppView->getVisibleList() : nullptr;
    QvLBoxEntry* pEntry = pList ? pList->GetEntry(rPosPixel) : nullptr;
    if (!pEntry)
        return false;
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    if (!pList->IsSelected(pEntry))
        m_pAppView->selectEntriesByName({OApplicationView::entryPath(pEntry)});
    if (eCategory == Forms || eCategory == Reports)
    {
        m_aDraggedPaths = getSelectedNames();
        m_eDraggedCategory = eCategory;
        if (!canChangeDocuments(eCategory))
            return false;
        OUString aPaths;
        for (const OUString& rPath : m_aDraggedPaths)
            aPaths += (aPaths.isEmpty() ? u"" : u"\n") + rPath;
        if (!m_pCallbackTarget)
            m_pCallbackTarget = std::make_shared<OApplicationController*>(this);
        rtl::Reference<DocumentDragObject> xDrag = new DocumentDragObject(
            getDataSourceName(), m_xDocument.is() ? m_xDocument->getURL() : OUString(),
            eCategory == Forms, OApplicationView::entryPath(pEntry), aPaths, m_pCallbackTarget);
        // Moved within the list, copied into another window's.
        xDrag->StartDrag(pList, DND_ACTION_COPYMOVE);
        return true;
    }
    if (eCategory != Tables && eCategory != Queries)
        return false;
    orv::Reference<qdbc::XConnection> xConnection;
    if (eCategory == Tables && !(xConnection = obtainConnection()).is())
        return false;
    const rtl::Reference<ODataClipboard> xDrag =
        new ODataClipboard(getDataSourceName(), eCategory == Tables ? 0 : 1,
                           OApplicationView::entryPath(pEntry), xConnection, m_xDataSource);
    xDrag->StartDrag(pList, DND_ACTION_COPY);
    return true;
}

sal_Int8 OApplicationController::checkDrop(const AcceptDropEvent& rEvent,
                                           const std::vector<sal_uInt32>& rFormats)
{
    if (!m_pAppView)
        return DND_ACTION_NONE;
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    if (eCategory == Forms || eCategory == Reports)
    {
        if (!canChangeDocuments(eCategory))
            return DND_ACTION_NONE;
        // Another window's document is copied here, as one pasted.
        if (m_aDraggedPaths.empty())
            return qvx::OComponentTransferable::canExtractComponentDescriptor(rFormats,
                                                                              eCategory == Forms)
                       ? DND_ACTION_COPY
                       : DND_ACTION_NONE;
        if (m_eDraggedCategory != eCategory)
            return DND_ACTION_NONE;
        const auto& [nAction, aPos, bLeaving, aFormats] = rEvent;
        return documentDropFolder(aPos) ? DND_ACTION_MOVE : DND_ACTION_NONE;
    }
    // A table or query dropped on its own list is copied there, as one pasted.
    if ((eCategory != Tables && eCategory != Queries) || !offersObject(rFormats))
        return DND_ACTION_NONE;
    if (eCategory == Queries && isDocumentReadOnly())
        return DND_ACTION_NONE;
    return DND_ACTION_COPY;
}

std::optional<OUString> OApplicationController::documentDropFolder(const Point& rPosPixel) const
{
    const dataaccess::DocumentDefinitions* pTree = definitionsOf(m_eDraggedCategory);
    DBTreeListBox* pList = m_pAppView->getVisibleList();
    if (!pTree || !pList)
        return std::nullopt;
    const OUString aFolder = folderAt(*pList, rPosPixel);
    for (const OUString& rPath : m_aDraggedPaths)
        if (dataaccess::DocumentDefinitions::folderOf(rPath) != aFolder && aFolder != rPath &&
            !aFolder.startsWith(rPath + u"/") && pTree->has(rPath))
            return aFolder;
    return std::nullopt;
}

sal_Int8 OApplicationController::performDrop(const ExecuteDropEvent& rEvent)
{
    // The event's fields, named as this library names its own.
    const auto& [nAction, aPos, xTransferable] = rEvent;
    if (!m_pAppView)
        return DND_ACTION_NONE;
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    if ((eCategory == Forms || eCategory == Reports) && m_aDraggedPaths.empty())
    {
        DBTreeListBox* pList = m_pAppView->getVisibleList();
        const qvx::ODataAccessDescriptor aCopied =
            qvx::OComponentTransferable::extractComponentDescriptor(
                TransferableDataHelper(xTransferable), eCategory == Forms);
        if (!pList || aCopied.empty() || !canChangeDocuments(eCategory))
            return DND_ACTION_NONE;
        return pasteDescriptor(eCategory, aCopied, folderAt(*pList, aPos)) ? DND_ACTION_COPY
                                                                           : DND_ACTION_NONE;
    }
    if (eCategory == Forms || eCategory == Reports)
    {
        const std::optional<OUString> aFolder = documentDropFolder(aPos);
        if (!aFolder || m_eDraggedCategory != eCategory)
            return DND_ACTION_NONE;
        // The paths are copied: the move lists the documents again.
        const std::vector<OUString> aPaths = m_aDraggedPaths;
        moveDocuments(eCategory, aPaths, *aFolder);
        return DND_ACTION_MOVE;
    }
    if (eCategory != Tables && eCategory != Queries)
        return DND_ACTION_NONE;
    takeTransferred(eCategory, TransferableDataHelper(xTransferable));
    return DND_ACTION_COPY;
}

sal_Int8 OApplicationController::dropOnCategory(ElementCategory eCategory)
{
    TransferableHelper* pRunning = TransferableHelper::GetRunningDrag();
    if (!pRunning || (eCategory != Tables && eCategory != Queries) ||
        !offersObject(pRunning->GetTransferDataFormats()))
        return DND_ACTION_NONE;
    // The category's list is shown and takes the drop below its entries (the data is let go
    // once the drag ends, so it is read in the drop).
    m_pAppView->showCategory(eCategory);
    DBTreeListBox* pList = m_pAppView->getList(eCategory);
    if (!pList || m_pAppView->getActiveCategory() != eCategory)
        return DND_ACTION_NONE;
    const Point aBelow(2, pList->GetOutputSizePixel().Height() - 2);
    return TransferableHelper::DropRunningDrag(pList, aBelow, DND_ACTION_COPY);
}

void OApplicationController::documentDragEnded()
{
    m_aDraggedPaths.clear();
    m_eDraggedCategory = NoCategory;
}

void OApplicationController::moveDocuments(ElementCategory eCategory,
                                           const std::vector<OUString>& rPaths,
                                           const OUString& rFolder)
{
    const dataaccess::DocumentDefinitions* pTree = definitionsOf(eCategory);
    const orv::Reference<container::XHierarchicalNameAccess> xNames(documentContainerOf(eCategory),
                                                                    orv::QUERY);
    if (!pTree || !xNames.is())
        return;
    // Each element itself moves, keeping its files, so a designer open on it goes on saving
    // into the file.
    const auto moveTo = [&](const OUString& rPath, const OUString& rTarget)
    {
        const orv::Reference<com::tav::quor::ucb::XContent> xElement(
            xNames->getByHierarchicalName(rPath), orv::QUERY);
        return insertDocumentElement(eCategory, rTarget, pTree->find(rPath)->IsFolder, xElement,
                                     true);
    };
    std::vector<std::pair<OUString, OUString>> aMoved;
    for (const OUString& rPath : rPaths)
    {
        if (!pTree->has(rPath) || dataaccess::DocumentDefinitions::folderOf(rPath) == rFolder)
            continue;
        try
        {
            // A name taken in the folder, or a folder into itself: that one stays.
            if (const OUString aNew = moveTo(rPath, rFolder); !aNew.isEmpty())
                aMoved.emplace_back(rPath, aNew);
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
    }
    if (aMoved.empty())
        return;
    if (!storeDocument())
    {
        for (auto it = aMoved.rbegin(); it != aMoved.rend(); ++it)
            try
            {
                moveTo(it->second, dataaccess::DocumentDefinitions::folderOf(it->first));
            }
            catch (const orv::Exception&)
            {
                // Its old place was taken meanwhile: it stays where it went, as the list shows.
                cppo::logDroppedException();
            }
    }
    else
        for (const auto& [rOld, rNew] : aMoved)
            m_xSubComponents->renameObject(eCategory, rOld, rNew);
    showDocumentContent(eCategory);
    std::vector<OUString> aSelected;
    for (const auto& r : aMoved)
        aSelected.push_back(r.second);
    m_pAppView->selectEntriesByName(aSelected);
}

} // namespace dared

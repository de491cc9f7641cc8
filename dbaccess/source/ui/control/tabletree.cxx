// The table tree list box: a connection's tables and views under their catalogs and schemas.
#include <control/tabletree.hxx>

#include <cppo/exception.hxx>
#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <dbcommon/dbmetadata.hxx>
#include <dbcommon/dbtools.hxx>

#include <algorithm>
#include <cstdint>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
namespace application = com::tav::quor::qdb::application;
using rtl::OUString;

namespace
{
void* kindData(TableTreeEntryKind eKind)
{
    return reinterpret_cast<void*>(std::intptr_t(eKind));
}

Image tableFolderImage()
{
    return ImageProvider::getFolderImage(application::DatabaseObject::TABLE, false);
}

std::vector<OUString> firstColumn(const orv::Reference<qdbc::XResultSet>& xRows)
{
    std::vector<OUString> aNames;
    orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY);
    while (xRow.is() && xRows->next())
        aNames.push_back(xRow->getString(1));
    return aNames;
}
} // namespace

OTableTreeListBox::OTableTreeListBox(
    Window* pParent, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    WinBits nWinStyle, bool bShowAllTablesEntry)
    : OMarkableTreeListBox(pParent, xORB, nWinStyle),
      m_pImageProvider(std::make_unique<ImageProvider>()),
      m_bShowAllTablesEntry(bShowAllTablesEntry)
{
}

OTableTreeListBox::~OTableTreeListBox() = default;

TableTreeEntryKind OTableTreeListBox::entryKind(const QvLBoxEntry* pEntry)
{
    return pEntry ? TableTreeEntryKind(reinterpret_cast<std::intptr_t>(pEntry->GetUserData()))
                  : TABLE_TREE_TABLE;
}

bool OTableTreeListBox::isContainerEntry(const QvLBoxEntry* pEntry)
{
    return entryKind(pEntry) != TABLE_TREE_TABLE;
}

QvLBoxEntry* OTableTreeListBox::getAllTablesEntry() const
{
    return m_bShowAllTablesEntry ? First() : nullptr;
}

orv::Reference<qdbc::XDatabaseMetaData> OTableTreeListBox::implGetMetaData() const
{
    return m_xConnection.is() ? m_xConnection->getMetaData()
                              : orv::Reference<qdbc::XDatabaseMetaData>();
}

QvLBoxEntry* OTableTreeListBox::implInsert(const OUString& rText, const Image& rImage,
                                           QvLBoxEntry* pParent, TableTreeEntryKind eKind)
{
    return InsertEntry(rText, rImage, pParent, false, 0xFFFFFFFF, kindData(eKind));
}

void OTableTreeListBox::fillTableList(const orv::Reference<qdbc::XConnection>& xConnection,
                                      const TNames& rNames)
{
    m_xConnection = xConnection;
    m_pImageProvider = std::make_unique<ImageProvider>(xConnection);
    Clear();
    try
    {
        if (m_bShowAllTablesEntry)
        {
            const bool bHasTable =
                std::any_of(rNames.begin(), rNames.end(), [](const auto& r) { return !r.second; });
            const bool bHasView =
                std::any_of(rNames.begin(), rNames.end(), [](const auto& r) { return r.second; });
            // Views alone are said so; an empty tree still stands for the tables it would list.
            const sal_uInt16 nText = !bHasTable && bHasView ? STR_ALL_VIEWS
                                     : !bHasView            ? STR_ALL_TABLES
                                                            : STR_ALL_TABLES_AND_VIEWS;
            implInsert(ModuleResString(nText), tableFolderImage(), nullptr, TABLE_TREE_ALL_TABLES);
        }
        if (rNames.empty())
            return;
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta(xConnection->getMetaData(),
                                                            orv::QUERY_THROW);
        for (const auto& r : rNames)
            implAddEntry(xMeta, r.first, false);
        if (!m_bNoEmptyFolders && dbtools::DatabaseMetaData(xConnection).displayEmptyTableFolders())
            implAddEmptyFolders(xMeta);
    }
    catch (const orv::Exception&)
    {
        // What was filled stays; a tree of some tables is still of use.
        cppo::logDroppedException();
    }
}

void OTableTreeListBox::implAddEmptyFolders(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    orv::Reference<qdbc::XResultSet> xFolders;
    TableTreeEntryKind eKind = TABLE_TREE_CATALOG;
    const bool bCatalogs = xMeta->supportsCatalogsInDataManipulation();
    if (bCatalogs && xMeta->isCatalogAtStart())
        xFolders = xMeta->getCatalogs();
    else if (bCatalogs || xMeta->supportsSchemasInDataManipulation())
    {
        xFolders = xMeta->getSchemas();
        eKind = TABLE_TREE_SCHEMA;
    }
    if (!xFolders.is())
        return;
    QvLBoxEntry* pParent = implTopParent();
    for (const OUString& rName : firstColumn(xFolders))
        if (!GetEntryByName(rName, pParent))
            implInsert(rName, tableFolderImage(), pParent, eKind);
}

void OTableTreeListBox::fillTableList(const orv::Reference<qdbc::XConnection>& xConnection,
                                      const orv::Sequence<OUString>& rTables,
                                      const orv::Sequence<OUString>& rViews)
{
    TNames aNames(size_t(rTables.getLength()));
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta(xConnection->getMetaData(),
                                                            orv::QUERY_THROW);
        const bool bCaseSensitive = xMeta->supportsMixedCaseQuotedIdentifiers();
        for (sal_Int32 i = 0; i < rTables.getLength(); ++i)
        {
            const OUString& rTable = rTables[i];
            const bool bView = std::any_of(
                rViews.begin(), rViews.end(),
                [&](const OUString& rView)
                { return bCaseSensitive ? rView == rTable : rView.equalsIgnoreAsciiCase(rTable); });
            aNames[size_t(i)] = {rTable, bView};
        }
    }
    catch (const orv::Exception&)
    {
        // The empty names make the filling stop at its own metadata step.
        cppo::logDroppedException();
    }
    fillTableList(xConnection, aNames);
}

void OTableTreeListBox::fillTableList(const orv::Reference<qdbc::XConnection>& xConnection)
{
    orv::Sequence<OUString> aTables;
    orv::Sequence<OUString> aViews;
    OUString sCurrentActionError;
    try
    {
        const orv::Reference<qdbcx::XTablesSupplier> xTables(xConnection, orv::QUERY_THROW);
        sCurrentActionError = ModuleResString(STR_NOTABLEINFO);
        const orv::Reference<qdbcx::XViewsSupplier> xViewSupp(xConnection, orv::QUERY);
        const orv::Reference<container::XNameAccess> xViews =
            xViewSupp.is() ? xViewSupp->getViews() : orv::Reference<container::XNameAccess>();
        if (xViews.is())
            aViews = xViews->getElementNames();
        const orv::Reference<container::XNameAccess> xTableNames = xTables->getTables();
        if (xTableNames.is())
            aTables = xTableNames->getElementNames();
    }
    catch (const orv::RuntimeException&)
    {
        // As far as it could be read: the names so far are shown.
        cppo::logDroppedException();
    }
    catch (const qdbc::SQLException&)
    {
        throw;
    }
    catch (const orv::Exception&)
    {
        throw qdbc::SQLException(sCurrentActionError, nullptr, OUString(), 0, orv::Any());
    }
    fillTableList(xConnection, aTables, aViews);
}

QvLBoxEntry* OTableTreeListBox::addTableEntry(const OUString& rName, bool bCheckName)
{
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = implGetMetaData();
        return xMeta.is() ? implAddEntry(xMeta, rName, bCheckName) : nullptr;
    }
    catch (const orv::Exception&)
    {
        // A table that cannot be placed is not shown.
        return nullptr;
    }
}

QvLBoxEntry* OTableTreeListBox::implAddEntry(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                                             const OUString& rTableName, bool bCheckName)
{
    OUString sCatalog, sSchema, sName;
    dbtools::qualifiedNameComponents(xMeta, rTableName, sCatalog, sSchema, sName,
                                     dbtools::EComposeRule::eInDataManipulation);
    QvLBoxEntry* pParent = implTopParent();
    const bool bCatalogFirst = xMeta->isCatalogAtStart();
    const std::pair<OUString, TableTreeEntryKind> aLevels[2] = {
        bCatalogFirst ? std::pair(sCatalog, TABLE_TREE_CATALOG)
                      : std::pair(sSchema, TABLE_TREE_SCHEMA),
        bCatalogFirst ? std::pair(sSchema, TABLE_TREE_SCHEMA)
                      : std::pair(sCatalog, TABLE_TREE_CATALOG)};
    for (const auto& [rFolder, eKind] : aLevels)
    {
        if (rFolder.isEmpty())
            continue;
        QvLBoxEntry* pFolder = GetEntryByName(rFolder, pParent);
        if (!pFolder)
            pFolder = implInsert(rFolder, tableFolderImage(), pParent, eKind);
        pParent = pFolder;
    }
    if (bCheckName && GetEntryByName(sName, pParent))
        return nullptr;
    Image aImage, aImageHC;
    m_pImageProvider->getImages(rTableName, application::DatabaseObject::TABLE, aImage, aImageHC);
    return implInsert(sName, aImage, pParent, TABLE_TREE_TABLE);
}

QvLBoxEntry* OTableTreeListBox::findTableEntry(const OUString& rName) const
{
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = implGetMetaData();
        if (!xMeta.is())
            return nullptr;
        OUString sCatalog, sSchema, sName;
        dbtools::qualifiedNameComponents(xMeta, rName, sCatalog, sSchema, sName,
                                         dbtools::EComposeRule::eInDataManipulation);
        QvLBoxEntry* pParent = implTopParent();
        for (const OUString& rFolder : {sCatalog, sSchema})
            if (!rFolder.isEmpty())
                if (QvLBoxEntry* pFolder = GetEntryByName(rFolder, pParent))
                    pParent = pFolder;
        return GetEntryByName(sName, pParent);
    }
    catch (const orv::Exception&)
    {
        // Not found is all a caller can do anything with.
        return nullptr;
    }
}

void OTableTreeListBox::removeTableEntry(const OUString& rName)
{
    if (QvLBoxEntry* pEntry = findTableEntry(rName))
        RemoveEntry(pEntry);
}

OUString OTableTreeListBox::composeEntryName(QvLBoxEntry* pEntry) const
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = implGetMetaData();
    if (!xMeta.is() || !pEntry)
        return OUString();
    QvLBoxEntry* pAll = getAllTablesEntry();
    auto folder = [&](QvLBoxEntry* p) { return p && p != pAll ? p : nullptr; };
    QvLBoxEntry* pSchema = folder(pEntry->GetParent());
    QvLBoxEntry* pCatalog = folder(pSchema ? pSchema->GetParent() : nullptr);
    if (pSchema && !pCatalog && xMeta->supportsCatalogsInDataManipulation() &&
        !xMeta->supportsSchemasInDataManipulation())
        std::swap(pSchema, pCatalog);
    return dbtools::composeTableName(xMeta, pCatalog ? pCatalog->GetText() : OUString(),
                                     pSchema ? pSchema->GetText() : OUString(), pEntry->GetText(),
                                     false, dbtools::EComposeRule::eInDataManipulation);
}

application::NamedDatabaseObject OTableTreeListBox::describeEntry(QvLBoxEntry* pEntry) const
{
    application::NamedDatabaseObject aObject;
    aObject.Type = application::DatabaseObject::TABLE;
    switch (entryKind(pEntry))
    {
    case TABLE_TREE_ALL_TABLES:
        aObject.Type = TABLE_TREE_ALL_TABLES;
        break;
    case TABLE_TREE_CATALOG:
    case TABLE_TREE_SCHEMA:
        break;
    case TABLE_TREE_TABLE:
        aObject.Name = composeEntryName(pEntry);
        break;
    }
    return aObject;
}

void OTableTreeListBox::UpdateEntryImages()
{
    for (QvLBoxEntry* p = First(); p; p = Next(p))
    {
        if (isContainerEntry(p))
        {
            SetEntryImage(p, tableFolderImage());
            continue;
        }
        Image aImage, aImageHC;
        m_pImageProvider->getImages(composeEntryName(p), application::DatabaseObject::TABLE, aImage,
                                    aImageHC);
        SetEntryImage(p, aImage);
    }
}

void OTableTreeListBox::checkEntryExplicitly(QvLBoxEntry* pEntry)
{
    SetCheckButtonState(pEntry, QV_BUTTON_CHECKED);
    propagateCheckState(pEntry);
}

void OTableTreeListBox::propagateCheckState(QvLBoxEntry* pEntry)
{
    OMarkableTreeListBox::propagateCheckState(pEntry);
    if (pEntry)
        implUpdateBoldMarks(pEntry, GetCheckButtonState(pEntry) == QV_BUTTON_CHECKED, true, true);
}

void OTableTreeListBox::implUpdateBoldMarks(QvLBoxEntry* pEntry, bool bChecked, bool bDescendants,
                                            bool bAncestors)
{
    const bool bAllObjects = m_bShowAllTablesEntry && getAllTablesEntry() == pEntry;
    if (pEntry->GetChildCount() > 0 || bAllObjects)
        SetEntryBold(pEntry, bChecked);
    if (bDescendants)
        for (size_t i = 0; i < pEntry->GetChildCount(); ++i)
            if (pEntry->GetChild(i)->GetChildCount() > 0)
                implUpdateBoldMarks(pEntry->GetChild(i), false, true, false);
    if (bAncestors && pEntry->GetParent())
        implUpdateBoldMarks(pEntry->GetParent(), false, false, true);
}

} // namespace dared

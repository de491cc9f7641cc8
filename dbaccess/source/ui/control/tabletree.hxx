// The tables and views of a connection as a tree with check boxes: grouped under catalog and
// schema folders as the metadata composes qualified names, below an optional entry for all of
// them, each with its icon; a folder the user checked itself is bold.

#pragma once

#include <misc/imageprovider.hxx>
#include <control/marktree.hxx>

#include <com/tav/quor/qdb/application/NamedDatabaseObject.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <orv/Sequence.hxx>

#include <memory>
#include <utility>
#include <vector>

namespace dared
{

/** What an entry of the table tree stands for (its user data). */
enum TableTreeEntryKind : sal_Int32
{
    TABLE_TREE_TABLE = 0, ///< a table or a view
    TABLE_TREE_ALL_TABLES = 1000,
    TABLE_TREE_CATALOG = 1005,
    TABLE_TREE_SCHEMA = 1006
};

class OTableTreeListBox : public OMarkableTreeListBox
{
public:
    /** Qualified names for data manipulation, each with whether it is a view. */
    using TNames = std::vector<std::pair<rtl::OUString, bool>>;

    OTableTreeListBox(Window* pParent,
                      const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                      WinBits nWinStyle, bool bShowAllTablesEntry);
    ~OTableTreeListBox() override;

    void fillTableList(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                       const TNames& rNames);
    /** A name among the views counts as a view (compared as the database compares quoted
        identifiers). */
    void fillTableList(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                       const orv::Sequence<rtl::OUString>& rTables,
                       const orv::Sequence<rtl::OUString>& rViews);
    /** The names the connection's tables and views containers hold; an SQL exception is
        passed on, any other failure becomes one. */
    void fillTableList(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

    /** The new entry, or null when the table is there already or the metadata cannot be had. */
    QvLBoxEntry* addTableEntry(const rtl::OUString& rName, bool bCheckName = true);
    QvLBoxEntry* findTableEntry(const rtl::OUString& rName) const;
    void removeTableEntry(const rtl::OUString& rName);
    /** The qualified name of the table an entry shows; empty without metadata. */
    rtl::OUString composeEntryName(QvLBoxEntry* pEntry) const;
    com::tav::quor::qdb::application::NamedDatabaseObject describeEntry(QvLBoxEntry* pEntry) const;
    void UpdateEntryImages();

    QvLBoxEntry* getAllTablesEntry() const;
    static bool isContainerEntry(const QvLBoxEntry* pEntry);
    static TableTreeEntryKind entryKind(const QvLBoxEntry* pEntry);
    bool isEntryBold(QvLBoxEntry* pEntry) const { return pEntry && pEntry->IsBold(); }
    /** Checks the entry and what follows from it, without telling the check handler. */
    void checkEntryExplicitly(QvLBoxEntry* pEntry);
    void SuppressEmptyFolders() { m_bNoEmptyFolders = true; }

    void propagateCheckState(QvLBoxEntry* pEntry) override;

private:
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> implGetMetaData() const;
    QvLBoxEntry* implAddEntry(const orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>& xMeta,
                              const rtl::OUString& rTableName, bool bCheckName);
    QvLBoxEntry* implInsert(const rtl::OUString& rText, const Image& rImage, QvLBoxEntry* pParent,
                            TableTreeEntryKind eKind);
    void implAddEmptyFolders(const orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>& xMeta);
    void implUpdateBoldMarks(QvLBoxEntry* pEntry, bool bChecked, bool bDescendants,
                             bool bAncestors);
    QvLBoxEntry* implTopParent() const { return getAllTablesEntry(); }

    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    std::unique_ptr<ImageProvider> m_pImageProvider;
    bool m_bShowAllTablesEntry;
    bool m_bNoEmptyFolders = false;
};

} // namespace dared

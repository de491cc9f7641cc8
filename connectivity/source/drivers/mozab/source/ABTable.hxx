// An address book of the profile as a table: one row per card, one text column per card field.
#pragma once

#include <file/FCatalog.hxx>
#include <file/FTable.hxx>

#include <mozprofile/addressbook.hxx>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace connectivity::mozab
{

class OMozabConnection;

inline std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

/** The card fields every address book table shows, in column order. */
const std::vector<const char16_t*>& cardColumnNames();
/** The size every card field's column declares; the fields themselves are not bounded. */
inline constexpr sal_Int32 CARD_FIELD_SIZE = 256;

/** The names statements use for the card fields: each field under its own name, unless the
    configuration gives it an alias. */
class ColumnAliasMap
{
public:
    static constexpr sal_Int32 NO_ATTRIBUTE = 37;
    /** Applies the (field, alias) pairs in order: the entry of the field moves to the alias (an
        empty alias is the field's own name); a field that is no key any more is skipped. */
    explicit ColumnAliasMap(
        const std::vector<std::pair<rtl::OUString, rtl::OUString>>& rAliases = {});
    /** The field's index; NO_ATTRIBUTE for a name that is no key. */
    sal_Int32 attributeIndex(const rtl::OUString& rAlias) const;
    /** The field's own name; the alias itself for a name that is no key. */
    rtl::OUString programmaticName(const rtl::OUString& rAlias) const;
    /** The name each field is shown under, in field order (its own name when it has no key). */
    std::vector<rtl::OUString> columnNames() const;
    /** Every (alias, field index) pair, in the order of the aliases' code units. */
    std::vector<std::pair<rtl::OUString, sal_Int32>> entries() const;

private:
    struct Entry
    {
        rtl::OUString aName;
        sal_Int32 nIndex;
    };
    std::map<std::u16string, Entry> m_aEntries;
};

class OMozabTable : public file::OFileTable
{
public:
    /** pDirectory: the book or mailing list of the name (null: none, raised when used). */
    OMozabTable(qdbcx::OCollection* pTables, OMozabConnection* pConnection,
                const rtl::OUString& rName, const mozprofile::Directory* pDirectory);
    ~OMozabTable() override;

    // Opens the book; its cards are read before the table's first statement.
    void construct() override;
    // Before each statement runs: the cards when they were not read yet, or again when the book
    // changed since (another program, another connection, or a change made here).
    void refreshHeader() override;

    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    void refreshColumns() override;
    void refreshIndexes() override {}
    sal_Int32 getCurrentLastPos() const override { return sal_Int32(m_aCards.size()); }
    bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) override;
    bool fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                  bool bRetrieveData) override;
    bool InsertRow(OValueRefVector& rRow, bool bFlush,
                   const orv::Reference<container::XIndexAccess>& xCols) override;
    bool UpdateRow(OValueRefVector& rRow, OValueRefRow& rCurrentRow,
                   const orv::Reference<container::XIndexAccess>& xCols) override;
    bool DeleteRow(const OSQLColumns& rCols) override;

    /** The card the table is positioned on; null when it is on none. */
    const mozprofile::Card* positionedCard() const
    {
        return validRow() ? &m_aCards[size_t(m_nFilePos) - 1] : nullptr;
    }
    OMozabConnection& connection() const;
    /** The book of a book's or mailing list's table; null for an LDAP directory. */
    const std::shared_ptr<mozprofile::AddressBook>& book() const { return m_pBook; }
    /** The mailing list's uid; empty for a whole book. */
    const std::string& listUid() const { return m_aListUid; }
    /** A table of its own for one result set, which puts the cards its directory query
        answered in (setDirectoryCards): the rows of other statements on the same table stay
        as they were. */
    rtl::Reference<OMozabTable> directoryAnswerTable();
    /** Makes the rows these cards, for good: the table no longer reads its book. */
    void setDirectoryCards(std::vector<mozprofile::Card> aCards);

protected:
    void disposing() override;

private:
    bool validRow() const { return m_nFilePos >= 1 && m_nFilePos <= sal_Int32(m_aCards.size()); }
    [[noreturn]] void throwBookError();
    [[noreturn]] void throwReadOnly();
    /** Raises when the book cannot be changed: a directory, a mailing list, or a book of a
        locked profile. */
    void checkWritable();
    // Raises unless the name is the LDAP directory's table.
    void checkDirectoryName();
    // The book's cards and the change count they belong to.
    void readCards();

    std::vector<rtl::OUString> m_aColumnNames;        // the alias of each card field
    std::shared_ptr<mozprofile::AddressBook> m_pBook; // null for an LDAP directory
    std::string m_aListUid;                           // the mailing list's; empty for a whole book
    std::vector<mozprofile::Card> m_aCards;
    std::vector<bool> m_aDeleted;
    // The book's change counts when its cards were read.
    std::int64_t m_nBookChanges = -1;
    std::int64_t m_nOwnChanges = -1;
    bool m_bCardsRead = false;  // a table reads its book before its first statement
    bool m_bGivenCards = false; // the rows are cards given to it
};

class OMozabColumns : public file::OColumns
{
public:
    OMozabColumns(OMozabTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
        : OColumns(pTable, rMutex, rNames)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
};

} // namespace connectivity::mozab

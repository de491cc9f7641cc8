// Row changes of a table together with its NDX indexes, so that the files never disagree:
// every unique index is checked and every field encoded before anything is written, the
// record is written before the keys, and a failure on the way takes back what was done.
#pragma once

#include <dbase/dbffile.hxx>
#include <dbase/ndxfile.hxx>

#include <optional>
#include <vector>

namespace connectivity::dbase
{

class IndexedTable
{
public:
    struct Index
    {
        std::size_t field; // the table field the index keys
        NdxFile* file;
    };
    // A row as the caller binds it: one entry per table field, nullopt for "not given"
    // (left blank in a new record, left as it is in an update).
    using Row = std::vector<std::optional<DbfValue>>;

    IndexedTable(DbfTable& table, std::vector<Index> indexes);

    // The key a field value makes in an index: the text for a character index, the number
    // (dates as days since 1899-12-30, NULL as 0) for a numeric one.
    static NdxKey keyOf(const NdxFile& index, const DbfValue& value, sal_uInt32 record);

    // Appends the row and returns its record number. DuplicateKey names the field when a unique
    // index already holds one of the values; then nothing is written.
    sal_uInt32 insert(const Row& row);
    void update(sal_uInt32 record, const Row& row);
    void remove(sal_uInt32 record);

private:
    // Records and index pages kept are dropped when another writer changed the files.
    void refresh();
    [[noreturn]] void duplicate(const Index& index) const;
    bool valueTaken(const Index& index, const DbfValue& value, sal_uInt32 exceptRecord) const;

    DbfTable& m_rTable;
    std::vector<Index> m_aIndexes;
};

} // namespace connectivity::dbase

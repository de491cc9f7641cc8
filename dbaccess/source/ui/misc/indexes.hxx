// The editable copy of a table's indexes the index dialog works on: read from the table's
// indexes container, edited in memory, and written back one entry at a time. Each entry keeps
// the name it is stored under (empty while it is new), so it can be renamed before it is
// written.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace dared
{

struct OIndexColumnEntry
{
    rtl::OUString sFieldName;
    bool bSortAscending = true;
};

struct OIndexEntry
{
    OIndexEntry() = default;
    /** Stored under that name and named so. */
    explicit OIndexEntry(const rtl::OUString& rName) : sOriginalName(rName), sName(rName) {}

    bool isNew() const { return sOriginalName.isEmpty(); }

    rtl::OUString sOriginalName;
    bool bModified = false;
    rtl::OUString sName;
    rtl::OUString sDescription;
    bool bPrimaryKey = false;
    bool bUnique = false;
    std::vector<OIndexColumnEntry> aFields;
};

class OTableIndexSet
{
public:
    using Entries = std::vector<OIndexEntry>;
    using Iterator = Entries::iterator;
    using ConstIterator = Entries::const_iterator;

    OTableIndexSet() = default;
    OTableIndexSet(const OTableIndexSet& r);
    OTableIndexSet& operator=(const OTableIndexSet& r);

    /** Reads every index of the container; SQL errors and malformed properties pass on. */
    void
    attach(const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& xIndexes);
    void detach();

    Iterator begin() { return m_aIndexes.begin(); }
    Iterator end() { return m_aIndexes.end(); }
    ConstIterator begin() const { return m_aIndexes.begin(); }
    ConstIterator end() const { return m_aIndexes.end(); }
    std::size_t size() const { return m_aIndexes.size(); }

    Iterator find(const rtl::OUString& rName);
    ConstIterator find(const rtl::OUString& rName) const;
    Iterator findOriginal(const rtl::OUString& rName);
    ConstIterator findOriginal(const rtl::OUString& rName) const;

    /** Appends a new entry of that name. */
    Iterator insert(const rtl::OUString& rName);
    /** Writes a new entry into the container; it is then stored under its name. SQL errors
        pass on; other failures leave it new. */
    void commitNewIndex(const Iterator& rPos);
    /** Removes the entry, dropping it from the container first when it is stored; false (the
        entry kept) when the container cannot drop it. */
    bool drop(const Iterator& rPos);
    /** Drops a stored entry from the container and keeps it as a new entry. */
    bool dropNoRemove(const Iterator& rPos);
    /** Reads the entry again from the container under its stored name. */
    void resetIndex(const Iterator& rPos);

private:
    void implFillIndexInfo(OIndexEntry& rIndex);
    static void implFillIndexInfo(
        OIndexEntry& rIndex,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xIndex);

    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> m_xIndexes;
    Entries m_aIndexes;
};

} // namespace dared

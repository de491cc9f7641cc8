// The character sets a data source may use, each with the name the user sees: the system's
// character set (encoding 0) first, then those of the database tools' map that have a name in
// the encoding table.

#pragma once

#include <dbcommon/metaconnection.hxx>
#include <rtl/ustring.hxx>
#include <shapekit/txencodingtable.hxx>

#include <vector>

namespace dared
{

struct DisplayCharsetEntry
{
    rtl_TextEncoding eEncoding;
    rtl::OUString sIanaName; ///< empty for the system's character set
    rtl::OUString sDisplayName;
};

class OCharsetDisplay;

/** Stays at the end when moved past it, and at the beginning when moved before it. */
class DisplayCharsetIterator
{
public:
    DisplayCharsetIterator(const OCharsetDisplay* pContainer, std::size_t nPos)
        : m_pContainer(pContainer), m_nPos(nPos)
    {
    }
    DisplayCharsetIterator& operator++();
    DisplayCharsetIterator& operator--();
    bool operator==(const DisplayCharsetIterator& r) const
    {
        return m_pContainer == r.m_pContainer && m_nPos == r.m_nPos;
    }
    const DisplayCharsetEntry& operator*() const;
    const DisplayCharsetEntry* operator->() const { return &**this; }

private:
    const OCharsetDisplay* m_pContainer;
    std::size_t m_nPos;
};

class OCharsetDisplay : protected dbtools::OCharsetMap
{
public:
    OCharsetDisplay();
    virtual ~OCharsetDisplay() = default;

    DisplayCharsetIterator begin() const { return {this, 0}; }
    DisplayCharsetIterator end() const { return {this, m_aEntries.size()}; }
    DisplayCharsetIterator find(rtl_TextEncoding eEncoding) const;
    DisplayCharsetIterator findIanaName(const rtl::OUString& rIanaName) const;
    /** The system's name, and a name the encoding table does not know, find encoding 0. */
    DisplayCharsetIterator findDisplayName(const rtl::OUString& rDisplayName) const;

protected:
    /** Encoding 0, and the encodings the table has a name for. */
    virtual bool approveEncoding(rtl_TextEncoding eEncoding) const;

private:
    friend class DisplayCharsetIterator;
    QvxTextEncodingTable m_aEncodingNames;
    rtl::OUString m_aSystemDisplayName;
    std::vector<DisplayCharsetEntry> m_aEntries;
};

} // namespace dared

// The character sets a data source may use, each with the name the user sees.
#include <misc/charsets.hxx>

#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

namespace dared
{

using rtl::OUString;

// Keeps one list of encodings with their IANA and display names, filled in the constructor and
// only read afterwards. The lookups by IANA name and by display name first turn their argument
// into an encoding and then leave the search to find, which answers end() on a miss. An iterator
// is a position in that list between 0 and its size; dereferencing it at the end throws
// std::out_of_range from at().
DisplayCharsetIterator& DisplayCharsetIterator::operator++()
{
    if (m_nPos < m_pContainer->m_aEntries.size())
        ++m_nPos;
    return *this;
}

DisplayCharsetIterator& DisplayCharsetIterator::operator--()
{
    if (m_nPos > 0)
        --m_nPos;
    return *this;
}

const DisplayCharsetEntry& DisplayCharsetIterator::operator*() const
{
    return m_pContainer->m_aEntries.at(m_nPos);
}

OCharsetDisplay::OCharsetDisplay() : m_aSystemDisplayName(ModuleResString(STR_RSC_CHARSETS_SYSTEM))
{
    // The database tools' map has no entry for the system's character set; the display has.
    m_aEntries.push_back({RTL_TEXTENCODING_DONTKNOW, OUString(), m_aSystemDisplayName});
    // The cast selects the base map's begin and end. A plain *this would walk m_aEntries, the very
    // list the loop appends to.
    for (const CharsetEntry& r : *static_cast<const dbtools::OCharsetMap*>(this))
        if (approveEncoding(r.getEncoding()))
            m_aEntries.push_back({r.getEncoding(), r.getIanaName(),
                                  m_aEncodingNames.GetTextString(r.getEncoding())});
}

// The constructor calls this too, where an override in a derived class does not take part yet.
bool OCharsetDisplay::approveEncoding(rtl_TextEncoding eEncoding) const
{
    return eEncoding == RTL_TEXTENCODING_DONTKNOW ||
           !m_aEncodingNames.GetTextString(eEncoding).isEmpty();
}

DisplayCharsetIterator OCharsetDisplay::find(rtl_TextEncoding eEncoding) const
{
    for (std::size_t i = 0; i < m_aEntries.size(); ++i)
        if (m_aEntries[i].eEncoding == eEncoding)
            return {this, i};
    return end();
}

DisplayCharsetIterator OCharsetDisplay::findIanaName(const OUString& rIanaName) const
{
    const CharsetIterator aBase = dbtools::OCharsetMap::find(rIanaName);
    // A name the base map knows can still give end(), when its encoding was left out for want of a
    // display name.
    return aBase == dbtools::OCharsetMap::end() ? end() : find(aBase->getEncoding());
}

DisplayCharsetIterator OCharsetDisplay::findDisplayName(const OUString& rDisplayName) const
{
    const rtl_TextEncoding eEncoding = rDisplayName == m_aSystemDisplayName
                                           ? RTL_TEXTENCODING_DONTKNOW
                                           : m_aEncodingNames.GetTextEncoding(rDisplayName);
    return find(eEncoding);
}

} // namespace dared

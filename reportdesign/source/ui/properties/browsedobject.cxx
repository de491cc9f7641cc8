// The named parts of what the report inspector shows.
#include <properties/browsedobject.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;

// Answers lookups from the sorted map that put fills, where a second put under a name replaces the
// first value. An unknown name throws, so callers test hasByName for optional parts. Names are
// listed in the map's compareTo order.
orv::Any OInspectedObject::getByName(const rtl::OUString& rName)
{
    auto it = m_aElements.find(rName);
    if (it == m_aElements.end())
        throw com::tav::quor::container::NoSuchElementException(rName, *this);
    return it->second;
}

orv::Sequence<rtl::OUString> OInspectedObject::getElementNames()
{
    std::vector<rtl::OUString> aNames;
    for (const auto& r : m_aElements)
        aNames.push_back(r.first);
    return orv::Sequence<rtl::OUString>(aNames.data(), static_cast<sal_Int32>(aNames.size()));
}

orv::Type OInspectedObject::getElementType()
{
    return orv::TypeOf<orv::Any>::get();
}
} // namespace rptui

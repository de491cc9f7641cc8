// The XML attribute list of the component API: attributes in the order added, read by index or
// name.
#include <odfio/attributelist.hxx>

#include <cppo/tunnel.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace sax = com::tav::quor::xml::sax;
namespace util = com::tav::quor::util;
using rtl::OUString;

QvXMLAttributeList::QvXMLAttributeList(const orv::Reference<sax::XAttributeList>& xList)
{
    // A null xList is accepted and leaves the new list empty.
    AppendAttributeList(xList);
}

// Names are not checked for duplicates, so adding the same name twice keeps both entries. Once
// 32767 entries are held, further ones are dropped without notice to the caller.
void QvXMLAttributeList::AddAttribute(const OUString& rName, const OUString& rValue)
{
    // the interface counts in 16 bits: a longer list could not be read back whole
    if (maItems.size() < 0x7FFF)
        maItems.push_back({rName, rValue});
}

// Removes only the first entry with this name. Later entries move down one index, and an unknown
// name changes nothing.
void QvXMLAttributeList::RemoveAttribute(const OUString& rName)
{
    auto it = std::find_if(maItems.begin(), maItems.end(),
                           [&](const Attribute& r) { return r.aName == rName; });
    if (it != maItems.end())
        maItems.erase(it);
}

void QvXMLAttributeList::AppendAttributeList(const orv::Reference<sax::XAttributeList>& xList)
{
    if (!xList.is())
        return;
    // The count is taken once, before anything is added, so appending a list to itself ends: with
    // 3 entries it reads 0 to 2 and stops at 6.
    const sal_Int16 nCount = xList->getLength();
    for (sal_Int16 i = 0; i < nCount; ++i)
        AddAttribute(xList->getNameByIndex(i), xList->getValueByIndex(i));
}

void QvXMLAttributeList::SetValueByIndex(sal_Int16 i, const OUString& rValue)
{
    // An index out of range is ignored; this call never lengthens the list.
    if (i >= 0 && std::size_t(i) < maItems.size())
        maItems[std::size_t(i)].aValue = rValue;
}

QvXMLAttributeList* QvXMLAttributeList::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QvXMLAttributeList>(x);
}

const orv::Sequence<sal_Int8>& QvXMLAttributeList::getOrvTunnelImplementationId()
{
    // Created on the first call and then shared by all instances, so the id stays the same between
    // calls.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int16 QvXMLAttributeList::getLength()
{
    // The cast cannot overflow because AddAttribute stops at 0x7FFF entries.
    return sal_Int16(maItems.size());
}

OUString QvXMLAttributeList::getNameByIndex(sal_Int16 i)
{
    return i >= 0 && std::size_t(i) < maItems.size() ? maItems[std::size_t(i)].aName : OUString();
}

OUString QvXMLAttributeList::getTypeByIndex(sal_Int16)
{
    return OUString(u"CDATA");
}

OUString QvXMLAttributeList::getTypeByName(const OUString&)
{
    return OUString(u"CDATA");
}

OUString QvXMLAttributeList::getValueByIndex(sal_Int16 i)
{
    return i >= 0 && std::size_t(i) < maItems.size() ? maItems[std::size_t(i)].aValue : OUString();
}

// With duplicate names the earliest entry wins. An empty result can mean a missing name or an
// attribute whose value is empty.
OUString QvXMLAttributeList::getValueByName(const OUString& rName)
{
    for (const Attribute& r : maItems)
        if (r.aName == rName)
            return r.aValue;
    return OUString();
}

orv::Reference<util::XCloneable> QvXMLAttributeList::createClone()
{
    auto* pCopy = new QvXMLAttributeList;
    // The entries are copied whole, with order and duplicates kept, so later changes to either
    // list do not show in the other.
    pCopy->maItems = maItems;
    return pCopy;
}

sal_Int64 QvXMLAttributeList::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// The editable copy of a table's indexes the index dialog works on, written back to the table.
#include <misc/indexes.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{

bool readBool(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    bool bValue = false;
    if (!(xSet->getPropertyValue(OUString(pName)) >>= bValue))
        throw lang::IllegalArgumentException(OUString(pName) + u" is no boolean",
                                             orv::Reference<orv::XInterface>(), 0);
    return bValue;
}

template <class It> It findBy(It first, It last, OUString OIndexEntry::*pMember, const OUString& r)
{
    return std::find_if(first, last, [&](const OIndexEntry& e) { return e.*pMember == r; });
}

} // namespace

OTableIndexSet::OTableIndexSet(const OTableIndexSet& r)
    : m_xIndexes(r.m_xIndexes), m_aIndexes(r.m_aIndexes)
{
}

OTableIndexSet& OTableIndexSet::operator=(const OTableIndexSet& r)
{
    if (this == &r)
        return *this;
    detach();
    m_xIndexes = r.m_xIndexes;
    m_aIndexes = r.m_aIndexes;
    return *this;
}

void OTableIndexSet::attach(const orv::Reference<container::XNameAccess>& xIndexes)
{
    detach();
    m_xIndexes = xIndexes;
    if (!m_xIndexes.is())
        return;
    for (const OUString& sName : m_xIndexes->getElementNames())
    {
        orv::Reference<beans::XPropertySet> xIndex(m_xIndexes->getByName(sName), orv::QUERY);
        if (!xIndex.is())
            continue;
        OIndexEntry aEntry(sName);
        implFillIndexInfo(aEntry, xIndex);
        m_aIndexes.push_back(std::move(aEntry));
    }
}

void OTableIndexSet::detach()
{
    m_xIndexes.clear();
    m_aIndexes.clear();
}

OTableIndexSet::Iterator OTableIndexSet::find(const OUString& rName)
{
    return findBy(m_aIndexes.begin(), m_aIndexes.end(), &OIndexEntry::sName, rName);
}

OTableIndexSet::ConstIterator OTableIndexSet::find(const OUString& rName) const
{
    return findBy(m_aIndexes.begin(), m_aIndexes.end(), &OIndexEntry::sName, rName);
}

OTableIndexSet::Iterator OTableIndexSet::findOriginal(const OUString& rName)
{
    return findBy(m_aIndexes.begin(), m_aIndexes.end(), &OIndexEntry::sOriginalName, rName);
}

OTableIndexSet::ConstIterator OTableIndexSet::findOriginal(const OUString& rName) const
{
    return findBy(m_aIndexes.begin(), m_aIndexes.end(), &OIndexEntry::sOriginalName, rName);
}

OTableIndexSet::Iterator OTableIndexSet::insert(const OUString& rName)
{
    OIndexEntry aEntry;
    aEntry.sName = rName;
    m_aIndexes.push_back(std::move(aEntry));
    return m_aIndexes.end() - 1;
}

void OTableIndexSet::implFillIndexInfo(OIndexEntry& rIndex,
                                       const orv::Reference<beans::XPropertySet>& xIndex)
{
    rIndex.bPrimaryKey = readBool(xIndex, u"IsPrimaryKeyIndex");
    rIndex.bUnique = readBool(xIndex, u"IsUnique");
    xIndex->getPropertyValue(u"Catalog") >>= rIndex.sDescription;

    orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xIndex, orv::QUERY);
    if (!xSupplier.is())
        return;
    orv::Reference<container::XNameAccess> xColumns = xSupplier->getColumns();
    if (!xColumns.is())
        return;
    const orv::Sequence<OUString> aNames = xColumns->getElementNames();
    rIndex.aFields.resize(std::size_t(aNames.getLength()));
    std::size_t nFilled = 0;
    for (const OUString& sName : aNames)
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByName(sName), orv::QUERY);
        if (!xColumn.is())
            continue;
        OIndexColumnEntry& rField = rIndex.aFields[nFilled++];
        rField.sFieldName = sName;
        rField.bSortAscending = readBool(xColumn, u"IsAscending");
    }
    rIndex.aFields.resize(nFilled);
}

void OTableIndexSet::implFillIndexInfo(OIndexEntry& rIndex)
{
    orv::Reference<beans::XPropertySet> xIndex(m_xIndexes->getByName(rIndex.sOriginalName),
                                               orv::QUERY);
    if (xIndex.is())
        implFillIndexInfo(rIndex, xIndex);
}

void OTableIndexSet::commitNewIndex(const Iterator& rPos)
{
    try
    {
        orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(m_xIndexes, orv::QUERY);
        orv::Reference<qdbcx::XAppend> xAppend(m_xIndexes, orv::QUERY);
        if (!xFactory.is() || !xAppend.is())
            return;
        orv::Reference<beans::XPropertySet> xIndex = xFactory->createDataDescriptor();
        orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xIndex, orv::QUERY);
        if (!xSupplier.is())
            return;
        orv::Reference<container::XNameAccess> xColumns = xSupplier->getColumns();
        orv::Reference<qdbcx::XDataDescriptorFactory> xColumnFactory(xColumns, orv::QUERY);
        orv::Reference<qdbcx::XAppend> xColumnAppend(xColumns, orv::QUERY);
        if (!xColumnFactory.is() || !xColumnAppend.is())
            return;
        xIndex->setPropertyValue(u"IsUnique", orv::Any(rPos->bUnique));
        xIndex->setPropertyValue(u"Name", orv::Any(rPos->sName));
        for (const OIndexColumnEntry& rField : rPos->aFields)
        {
            orv::Reference<beans::XPropertySet> xColumn = xColumnFactory->createDataDescriptor();
            if (!xColumn.is())
                continue;
            xColumn->setPropertyValue(u"IsAscending", orv::Any(rField.bSortAscending));
            xColumn->setPropertyValue(u"Name", orv::Any(rField.sFieldName));
            xColumnAppend->appendByDescriptor(xColumn);
        }
        xAppend->appendByDescriptor(xIndex);
        rPos->sOriginalName = rPos->sName;
        rPos->bModified = false;
    }
    catch (const qdbc::SQLException&)
    {
        throw;
    }
    catch (const orv::Exception&)
    {
        // The container refused in another way: the entry stays new, as the dialog shows it.
        cppo::logDroppedException();
    }
}

bool OTableIndexSet::dropNoRemove(const Iterator& rPos)
{
    try
    {
        orv::Reference<qdbcx::XDrop> xDrop(m_xIndexes, orv::QUERY);
        if (!xDrop.is())
            return false;
        const OUString sStored = rPos->sOriginalName;
        xDrop->dropByName(sStored);
        Iterator aDropped = findOriginal(sStored);
        if (aDropped != end())
            aDropped->sOriginalName = OUString();
        return true;
    }
    catch (const qdbc::SQLException&)
    {
        throw;
    }
    catch (const orv::Exception&)
    {
        // The container could not drop it: the entry stays stored.
        return false;
    }
}

bool OTableIndexSet::drop(const Iterator& rPos)
{
    if (!rPos->isNew() && !dropNoRemove(rPos))
        return false;
    m_aIndexes.erase(rPos);
    return true;
}

void OTableIndexSet::resetIndex(const Iterator& rPos)
{
    try
    {
        // Read into a copy, so a failed read leaves the entry as it was.
        OIndexEntry aEntry(*rPos);
        aEntry.sName = aEntry.sOriginalName;
        implFillIndexInfo(aEntry);
        aEntry.bModified = false;
        aEntry.sOriginalName = aEntry.sName;
        *rPos = std::move(aEntry);
    }
    catch (const qdbc::SQLException&)
    {
        throw;
    }
    catch (const orv::Exception&)
    {
        // The stored index cannot be read: the entry keeps what it had.
        cppo::logDroppedException();
    }
}

} // namespace dared

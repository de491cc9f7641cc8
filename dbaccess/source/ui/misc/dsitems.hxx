// Items that carry a property set and a list of strings through the item sets of the data
// source administration dialogs.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <itemstore/poolitem.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

/** Equal to another property set item holding the same object. */
class OPropertySetItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit OPropertySetItem(sal_uInt16 nWhich);
    OPropertySetItem(
        sal_uInt16 nWhich,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xSet);

    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getSet() const
    {
        return m_xSet;
    }

private:
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xSet;
};

/** Equal to another string list item whose strings are the same, position by position. */
class OStringListItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    OStringListItem(sal_uInt16 nWhich, const com::tav::quor::orv::Sequence<rtl::OUString>& rList);

    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

    com::tav::quor::orv::Sequence<rtl::OUString> getList() const { return m_aList; }

private:
    com::tav::quor::orv::Sequence<rtl::OUString> m_aList;
};

} // namespace dared

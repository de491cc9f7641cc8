// Converts the items of an item set to and from component-model values, by a static property
// table (<itemstore/itemprop.hxx>), and gives the table's property set information.

#pragma once

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <itemstore/itemprop.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class QfxItemSet;

/** Member id flag: a length converted between the pool's unit and 1/100 mm. */
inline constexpr sal_uInt8 QVX_MEMBER_METRIC = 64;
/** Member id flag: a font height; the height items give and take points themselves. */
inline constexpr sal_uInt8 QVX_MEMBER_FONTHEIGHT = 128;

class QvxItemPropertySet
{
public:
    /** The table must live as long as this object. */
    explicit QvxItemPropertySet(const QfxItemPropertyMap* pMap);
    QvxItemPropertySet(const QvxItemPropertySet&) = delete;
    QvxItemPropertySet& operator=(const QvxItemPropertySet&) = delete;

    const QfxItemPropertyMap* getPropertyMap() const { return mpMap; }
    /** The entry of that name, or null. */
    const QfxItemPropertyMap* getPropertyMapEntry(const rtl::OUString& rName) const;

    /** The table's properties (handle: position in the table); made once. */
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo();

    /** The value of the entry's item in the set (parents searched), else of the pool's default;
        void when neither exists or the item has no such member. An integer comes in the
        table's integer type. */
    com::tav::quor::orv::Any getPropertyValue(const QfxItemPropertyMap& rEntry,
                                              const QfxItemSet& rSet) const;
    /** Converts the value into a copy of the entry's item (from the set, else the pool's
        default) and puts it into the set. A value the item refuses raises the illegal-argument
        exception and leaves the set as it was. */
    void setPropertyValue(const QfxItemPropertyMap& rEntry, const com::tav::quor::orv::Any& rValue,
                          QfxItemSet& rSet) const;

private:
    const QfxItemPropertyMap* mpMap;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo> mxInfo;
};

// Where a generic control binding keeps the value it shows: here one flag or text item of an
// item set, read and written as a component-model value.

#pragma once

#include <orv/Any.hxx>
#include <sal/types.h>

class QfxItemSet;

namespace dared
{

class PropertyStorage
{
public:
    /** True when the storage handled the value. */
    virtual bool readValue(com::tav::quor::orv::Any& rValue) const = 0;
    virtual bool writeValue(const com::tav::quor::orv::Any& rValue) = 0;
    virtual ~PropertyStorage() = default;
};

/** A flag item or a text item of the set (found in its parents too, else the pool's default);
    other items are not handled. The set is not owned. */
class SetItemPropertyStorage : public PropertyStorage
{
public:
    SetItemPropertyStorage(QfxItemSet& rItemSet, sal_uInt16 nItemId)
        : m_rItemSet(rItemSet), m_nItemId(nItemId)
    {
    }

    bool readValue(com::tav::quor::orv::Any& rValue) const override;
    /** A value of another type keeps the item's own; the item is put again either way. */
    bool writeValue(const com::tav::quor::orv::Any& rValue) override;

private:
    QfxItemSet& m_rItemSet;
    sal_uInt16 m_nItemId;
};

} // namespace dared

// An item that carries any value of the component model, such as an interface reference
// handed along with a medium's arguments (the progress indicator of a load).

#pragma once

#include <orv/Any.hxx>
#include <itemstore/poolitem.hxx>

class QfxUnoAnyItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxUnoAnyItem(sal_uInt16 which = 0,
                           const com::tav::quor::orv::Any& value = com::tav::quor::orv::Any())
        : QfxPoolItem(which), maValue(value)
    {
    }
    const com::tav::quor::orv::Any& GetValue() const { return maValue; }
    void SetValue(const com::tav::quor::orv::Any& value) { maValue = value; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    com::tav::quor::orv::Any maValue;
};

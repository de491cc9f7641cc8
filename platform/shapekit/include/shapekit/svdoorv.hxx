// Control objects: a rectangle that shows a form control, known by its control model's service
// name. No form component library is here, so no control model is made behind it; whoever
// makes one hands it over (SetOrvControlModel).

#pragma once

#include <shapekit/svdotext.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>

#include <rtl/ustring.hxx>

class QdrOrvObj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdrOrvObj(const rtl::OUString& modelServiceName, bool ownsModel = true)
        : maModelServiceName(modelServiceName), mbOwnsModel(ownsModel)
    {
    }

    QdrObject* Clone() const override { return new QdrOrvObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_UNO; }

    const rtl::OUString& GetModelServiceName() const { return maModelServiceName; }
    bool OwnsModel() const { return mbOwnsModel; }

    // The control model's properties; empty while no model is behind the object.
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>&
    GetOrvControlModel() const
    {
        return mxOrvControlModel;
    }
    void
    SetOrvControlModel(const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& x)
    {
        mxOrvControlModel = x;
    }

protected:
    // A copy gets no model: two controls never share one.
    QdrOrvObj(const QdrOrvObj& r)
        : QdrRectObj(r), maModelServiceName(r.maModelServiceName), mbOwnsModel(r.mbOwnsModel)
    {
    }

private:
    rtl::OUString maModelServiceName;
    bool mbOwnsModel;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> mxOrvControlModel;
};

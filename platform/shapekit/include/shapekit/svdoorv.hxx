#pragma once

// Control objects: a rectangle that shows a form control, known by its control model's service
// name. No form component library is here, so no control model is made behind it.

#include <shapekit/svdotext.hxx>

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

protected:
    QdrOrvObj(const QdrOrvObj& r) = default;

private:
    rtl::OUString maModelServiceName;
    bool mbOwnsModel;
};

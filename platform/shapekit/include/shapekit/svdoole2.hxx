#pragma once

// Embedded (OLE) objects: the persist name of the object in the document's storage, its
// program name and aspect, in a frame.

#include <shapekit/svdotext.hxx>

class QdrOle2Obj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdrOle2Obj(bool frameDoNotUse = false);
    QdrOle2Obj(const rtl::OUString& persistName, const Rectangle& rect, bool frameDoNotUse = false);

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_OLE2; }

    void SetPersistName(const rtl::OUString& name) { maPersistName = name; }
    const rtl::OUString& GetPersistName() const { return maPersistName; }
    void SetProgName(const rtl::OUString& name) { maProgName = name; }
    const rtl::OUString& GetProgName() const { return maProgName; }
    void SetAspect(sal_Int64 aspect) { mnAspect = aspect; }
    sal_Int64 GetAspect() const { return mnAspect; }
    bool IsEmpty() const { return maPersistName.isEmpty(); }
    bool IsChart() const;
    bool IsFrame() const { return mbFrame; }
    void SetOrigObjSize(const Size& size) { maOrigSize = size; }
    const Size& GetOrigObjSize() const { return maOrigSize; }

protected:
    QdrOle2Obj(const QdrOle2Obj& r) = default;

private:
    rtl::OUString maPersistName;
    rtl::OUString maProgName;
    sal_Int64 mnAspect = 1;
    bool mbFrame;
    Size maOrigSize;
};

// Embedded (OLE) objects: the embedded object, its persist name in the document's storage
// (through the model's persist, the document's embedded-object container), its program name and
// aspect, in a frame.

#pragma once

#include <shapekit/svdotext.hxx>

#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <orv/Reference.hxx>

#include <functional>
#include <memory>
#include <vector>

class Bitmap;

class QdrOle2Obj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdrOle2Obj(bool frameDoNotUse = false);
    QdrOle2Obj(const rtl::OUString& persistName, const Rectangle& rect, bool frameDoNotUse = false);

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_OLE2; }
    /** Into another model the embedded object goes along: it leaves the old model's container
        and its data is copied into the new one's. */
    void SetModel(QdrModel* model) override;

    void SetPersistName(const rtl::OUString& name);
    const rtl::OUString& GetPersistName() const { return maPersistName; }
    void SetProgName(const rtl::OUString& name) { maProgName = name; }
    const rtl::OUString& GetProgName() const { return maProgName; }
    void SetAspect(sal_Int64 aspect) { mnAspect = aspect; }
    sal_Int64 GetAspect() const { return mnAspect; }
    bool IsEmpty() const { return maPersistName.isEmpty() && !mxObjRef.is(); }

    const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& GetObjRef() const
    {
        return mxObjRef;
    }
    void SetObjRef(const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& x)
    {
        mxObjRef = x;
    }
    /** Puts the object into the container of the model's persist (its data into the document
        storage, the persist name updated when the container chose another); without an object
        but with a persist name, takes the container's object of that name. */
    void Connect();
    /** The container lets go of the object; the object keeps its data for a later Connect. */
    void Disconnect();
    bool IsConnected() const { return mbConnected; }
    bool IsChart() const;
    bool IsFrame() const { return mbFrame; }
    void SetOrigObjSize(const Size& size) { maOrigSize = size; }
    const Size& GetOrigObjSize() const { return maOrigSize; }

    /** The replacement picture as last decoded for painting, with the storage and name it came
        from: a paint reads it again only for another storage or name. */
    struct ReplacementCache
    {
        com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> xStorage;
        rtl::OUString aName;
        std::shared_ptr<const Bitmap> pBitmap;
    };
    ReplacementCache& GetReplacementCache() const { return maReplacementCache; }
    /** The stored replacement picture of the object's name changed: the next paint reads it. */
    void ReplacementChanged() const { maReplacementCache = ReplacementCache(); }

protected:
    // A copy has a copy of the embedded object in the same container (see Clone), not the
    // object itself, and is not connected.
    QdrOle2Obj(const QdrOle2Obj& r);

private:
    rtl::OUString maPersistName;
    rtl::OUString maProgName;
    sal_Int64 mnAspect = 1;
    bool mbFrame;
    Size maOrigSize;
    com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject> mxObjRef;
    bool mbConnected = false;
    mutable ReplacementCache maReplacementCache;
};

/** Every embedded object on the model's pages and master pages, members of groups included. */
void QdrForEachOle2Obj(const QdrModel& rModel, const std::function<void(QdrOle2Obj&)>& rDo);

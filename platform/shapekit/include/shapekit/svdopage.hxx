// Page preview objects: a frame showing another page (held weakly).

#pragma once

#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>

// Points at a page it does not own, so that page may be destroyed while this object lives on.
class QdrPageObj : public QdrObject
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdrPageObj(QdrPage* referencedPage = nullptr);
    QdrPageObj(const Rectangle& rect, QdrPage* referencedPage = nullptr);

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_PAGE; }

    // Null when no page is set or once it has died.
    QdrPage* GetReferencedPage() const { return mxPage.get(); }
    void SetReferencedPage(QdrPage* page);

protected:
    // A copy refers to the same page; the page is not cloned.
    QdrPageObj(const QdrPageObj& r) = default;

private:
    tools::WeakReference<QdrPage> mxPage;
};

// Custom shows and the document's list of them: slides inserted, removed and replaced, and the
// automation object a show hands out.

#include <docmodel/cusshow.hxx>

#include <com/tav/quor/lang/XComponent.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;

// Keeps ordered lists of borrowed page pointers, and a list that owns such shows. Positions past
// the end are tolerated: inserting turns them into an append, removing ignores them. A show refers
// to its automation object weakly, so getOrvCustomShow makes one on demand and the destructor
// disposes one that still lives.
QdCustomShow::QdCustomShow(QdDrawDocument* pDoc) : mpDoc(pDoc) {}

QdCustomShow::QdCustomShow(QdDrawDocument* pDoc, const orv::Reference<orv::XInterface>& xApi)
    : mpDoc(pDoc), mxApiObject(xApi)
{
}

QdCustomShow::QdCustomShow(const QdCustomShow& rOther)
    : maPages(rOther.maPages), maName(rOther.maName), mpDoc(rOther.mpDoc)
{
}

QdCustomShow& QdCustomShow::operator=(const QdCustomShow& rOther) = default;

QdCustomShow::~QdCustomShow()
{
    // The strong reference keeps the object alive until dispose returns; it is empty when no
    // object lives or when the object offers no XComponent.
    orv::Reference<com::tav::quor::lang::XComponent> xComponent(mxApiObject.get(), orv::QUERY);
    mxApiObject = orv::Reference<orv::XInterface>();
    if (xComponent.is())
        xComponent->dispose();
}

orv::Reference<orv::XInterface> QdCustomShow::getOrvCustomShow()
{
    orv::Reference<orv::XInterface> xApi = mxApiObject.get();
    if (!xApi.is())
    {
        // remembered, so that the show's end reaches the object that points at it
        xApi = CreateCustomPresentationObject(this);
        mxApiObject = xApi;
    }
    return xApi;
}

void QdCustomShow::Remove(sal_uInt32 nPos)
{
    if (nPos < maPages.size())
        maPages.erase(maPages.begin() + nPos);
}

void QdCustomShow::Insert(QdPage* pPage, sal_uInt32 nPos)
{
    // The default position, 4294967295, ends up here too: with 3 pages it becomes 3, an append.
    if (nPos > maPages.size())
        nPos = sal_uInt32(maPages.size());
    maPages.insert(maPages.begin() + nPos, pPage);
}

bool QdCustomShow::Contains(const QdPage* pPage) const
{
    return std::find(maPages.begin(), maPages.end(), pPage) != maPages.end();
}

void QdCustomShow::RemovePage(const QdPage* pPage)
{
    std::erase(maPages, pPage);
}

void QdCustomShow::ReplacePage(const QdPage* pOldPage, QdPage* pNewPage)
{
    if (!pNewPage)
    {
        RemovePage(pOldPage);
        return;
    }
    // std::replace deduces one type for both values, hence the cast; the old page is only
    // compared.
    std::replace(maPages.begin(), maPages.end(), const_cast<QdPage*>(pOldPage), pNewPage);
}

void QdCustomShowList::Insert(QdCustomShow* pShow, sal_uInt32 nPos)
{
    if (nPos > maShows.size())
        nPos = sal_uInt32(maShows.size());
    maShows.insert(maShows.begin() + nPos, std::unique_ptr<QdCustomShow>(pShow));
}

QdCustomShow* QdCustomShowList::Remove(sal_uInt32 nPos)
{
    if (nPos >= maShows.size())
        return nullptr;
    // Released before the erase, which would otherwise delete the show the caller is to receive.
    QdCustomShow* pShow = maShows[nPos].release();
    maShows.erase(maShows.begin() + nPos);
    // The current position moves down with its show, or steps back when it falls off the end: at 2
    // of 3 shows, removing 0 or 2 gives 1, while at 0 removing 2 leaves 0.
    if (mnCurPos > nPos || mnCurPos >= maShows.size())
        mnCurPos = mnCurPos > 0 ? mnCurPos - 1 : 0;
    return pShow;
}

bool QdCustomShowList::Seek(sal_uInt32 nPos)
{
    if (nPos >= maShows.size())
        return false;
    mnCurPos = nPos;
    return true;
}

void QdCustomShowList::RemovePage(const QdPage* pPage)
{
    for (auto& rShow : maShows)
        rShow->RemovePage(pPage);
}

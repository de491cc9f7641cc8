#include <docmodel/cusshow.hxx>

#include <unoapi/unocustomshow.hxx>

#include <com/tav/quor/lang/XComponent.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;

QdCustomShow::QdCustomShow(QdDrawDocument* pDoc) : m_pDoc(pDoc) {}

QdCustomShow::QdCustomShow(QdDrawDocument* pDoc, const orv::Reference<orv::XInterface>& xApi)
    : m_pDoc(pDoc), m_xApiObject(xApi)
{
}

QdCustomShow::QdCustomShow(const QdCustomShow& rOther)
    : m_aPages(rOther.m_aPages), m_aName(rOther.m_aName), m_pDoc(rOther.m_pDoc)
{
}

QdCustomShow& QdCustomShow::operator=(const QdCustomShow& rOther) = default;

QdCustomShow::~QdCustomShow()
{
    orv::Reference<com::tav::quor::lang::XComponent> xComponent(m_xApiObject.get(), orv::QUERY);
    m_xApiObject = orv::Reference<orv::XInterface>();
    if (xComponent.is())
        xComponent->dispose();
}

orv::Reference<orv::XInterface> QdCustomShow::getOrvCustomShow()
{
    orv::Reference<orv::XInterface> xApi = m_xApiObject.get();
    if (!xApi.is())
    {
        // remembered, so that the show's end reaches the object that points at it
        xApi = CreateCustomPresentationObject(this);
        m_xApiObject = xApi;
    }
    return xApi;
}

void QdCustomShow::Remove(sal_uInt32 nPos)
{
    if (nPos < m_aPages.size())
        m_aPages.erase(m_aPages.begin() + nPos);
}

void QdCustomShow::Insert(QdPage* pPage, sal_uInt32 nPos)
{
    if (nPos > m_aPages.size())
        nPos = sal_uInt32(m_aPages.size());
    m_aPages.insert(m_aPages.begin() + nPos, pPage);
}

bool QdCustomShow::Contains(const QdPage* pPage) const
{
    return std::find(m_aPages.begin(), m_aPages.end(), pPage) != m_aPages.end();
}

void QdCustomShow::RemovePage(const QdPage* pPage)
{
    std::erase(m_aPages, pPage);
}

void QdCustomShow::ReplacePage(const QdPage* pOldPage, QdPage* pNewPage)
{
    if (!pNewPage)
    {
        RemovePage(pOldPage);
        return;
    }
    std::replace(m_aPages.begin(), m_aPages.end(), const_cast<QdPage*>(pOldPage), pNewPage);
}

void QdCustomShowList::Insert(QdCustomShow* pShow, sal_uInt32 nPos)
{
    if (nPos > m_aShows.size())
        nPos = sal_uInt32(m_aShows.size());
    m_aShows.insert(m_aShows.begin() + nPos, std::unique_ptr<QdCustomShow>(pShow));
}

QdCustomShow* QdCustomShowList::Remove(sal_uInt32 nPos)
{
    if (nPos >= m_aShows.size())
        return nullptr;
    QdCustomShow* pShow = m_aShows[nPos].release();
    m_aShows.erase(m_aShows.begin() + nPos);
    if (m_nCurPos > nPos || m_nCurPos >= m_aShows.size())
        m_nCurPos = m_nCurPos > 0 ? m_nCurPos - 1 : 0;
    return pShow;
}

bool QdCustomShowList::Seek(sal_uInt32 nPos)
{
    if (nPos >= m_aShows.size())
        return false;
    m_nCurPos = nPos;
    return true;
}

void QdCustomShowList::RemovePage(const QdPage* pPage)
{
    for (auto& rShow : m_aShows)
        rShow->RemovePage(pPage);
}

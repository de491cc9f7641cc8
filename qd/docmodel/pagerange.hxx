#pragma once
// Walking the presentation pages of a model's page list or master page list.

#include <pres.hxx>
#include <docmodel/qdpage.hxx>

#include <shapekit/svdmodel.hxx>

#include <iterator>
#include <optional>

namespace qd
{
/** The presentation pages (QdPage) of a model's page list or master page list in list order,
    from a position on: all of them, or those of one kind. Pages of other classes are skipped.
    The list is read again at every step, as a loop over the positions would read it, so a
    walk may insert, move or remove pages behind the page it stands on. */
class PageRange
{
public:
    class Iterator
    {
    public:
        QdPage* operator*() const { return m_pPage; }
        Iterator& operator++()
        {
            Seek(sal_uInt16(m_nPos + 1));
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return m_pPage == nullptr; }

    private:
        friend class PageRange;
        Iterator(const PageRange& rRange, sal_uInt16 nPos)
            : m_pModel(&rRange.m_rModel), m_bMasters(rRange.m_bMasters), m_aKind(rRange.m_aKind)
        {
            Seek(nPos);
        }
        void Seek(sal_uInt16 nPos)
        {
            const sal_uInt16 nCount =
                m_bMasters ? m_pModel->GetMasterPageCount() : m_pModel->GetPageCount();
            for (m_nPos = nPos; m_nPos < nCount; ++m_nPos)
            {
                m_pPage = dynamic_cast<QdPage*>(m_bMasters ? m_pModel->GetMasterPage(m_nPos)
                                                           : m_pModel->GetPage(m_nPos));
                if (m_pPage && (!m_aKind || m_pPage->GetPageKind() == *m_aKind))
                    return;
            }
            m_pPage = nullptr;
        }

        const QdrModel* m_pModel;
        bool m_bMasters;
        std::optional<PageKind> m_aKind;
        sal_uInt16 m_nPos = 0;
        QdPage* m_pPage = nullptr;
    };

    PageRange(const QdrModel& rModel, bool bMasters, std::optional<PageKind> aKind,
              sal_uInt16 nStart)
        : m_rModel(rModel), m_bMasters(bMasters), m_aKind(aKind), m_nStart(nStart)
    {
    }
    Iterator begin() const { return Iterator(*this, m_nStart); }
    std::default_sentinel_t end() const { return {}; }

private:
    const QdrModel& m_rModel;
    bool m_bMasters;
    std::optional<PageKind> m_aKind;
    sal_uInt16 m_nStart;
};

/** Every presentation page of the model's page list. */
inline PageRange pagesOf(const QdrModel& rModel)
{
    return PageRange(rModel, false, std::nullopt, 0);
}

/** The pages of that kind, from the position nStart of the page list on. */
inline PageRange pagesOf(const QdrModel& rModel, PageKind eKind, sal_uInt16 nStart = 0)
{
    return PageRange(rModel, false, eKind, nStart);
}

/** Every presentation page of the model's master page list. */
inline PageRange masterPagesOf(const QdrModel& rModel)
{
    return PageRange(rModel, true, std::nullopt, 0);
}

/** The master pages of that kind, from the position nStart of the master page list on. */
inline PageRange masterPagesOf(const QdrModel& rModel, PageKind eKind, sal_uInt16 nStart = 0)
{
    return PageRange(rModel, true, eKind, nStart);
}
} // namespace qd

// Walking the presentation pages of a model's page list or master page list.
#pragma once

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
        QdPage* operator*() const { return mpPage; }
        Iterator& operator++()
        {
            Seek(sal_uInt16(mnPos + 1));
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return mpPage == nullptr; }

    private:
        friend class PageRange;
        Iterator(const PageRange& rRange, sal_uInt16 nPos)
            : mpModel(&rRange.mrModel), mbMasters(rRange.mbMasters), maKind(rRange.maKind)
        {
            Seek(nPos);
        }
        void Seek(sal_uInt16 nPos)
        {
            const sal_uInt16 nCount =
                mbMasters ? mpModel->GetMasterPageCount() : mpModel->GetPageCount();
            for (mnPos = nPos; mnPos < nCount; ++mnPos)
            {
                mpPage = dynamic_cast<QdPage*>(mbMasters ? mpModel->GetMasterPage(mnPos)
                                                         : mpModel->GetPage(mnPos));
                if (mpPage && (!maKind || mpPage->GetPageKind() == *maKind))
                    return;
            }
            mpPage = nullptr;
        }

        const QdrModel* mpModel;
        bool mbMasters;
        std::optional<PageKind> maKind;
        sal_uInt16 mnPos = 0;
        QdPage* mpPage = nullptr;
    };

    PageRange(const QdrModel& rModel, bool bMasters, std::optional<PageKind> aKind,
              sal_uInt16 nStart)
        : mrModel(rModel), mbMasters(bMasters), maKind(aKind), mnStart(nStart)
    {
    }
    Iterator begin() const { return Iterator(*this, mnStart); }
    std::default_sentinel_t end() const { return {}; }

private:
    const QdrModel& mrModel;
    bool mbMasters;
    std::optional<PageKind> maKind;
    sal_uInt16 mnStart;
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

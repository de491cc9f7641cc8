#include <cusshow.hxx>

#include <algorithm>

QdCustomShow::QdCustomShow(QdDrawDocument* doc) : mpDoc(doc) {}

QdCustomShow::QdCustomShow(const QdCustomShow& other) = default;

QdCustomShow& QdCustomShow::operator=(const QdCustomShow& other) = default;

QdCustomShow::~QdCustomShow() = default;

void QdCustomShow::Insert(QdPage* page, sal_uInt32 pos)
{
    if (pos > maPages.size())
        pos = sal_uInt32(maPages.size());
    maPages.insert(maPages.begin() + pos, page);
}

bool QdCustomShow::Contains(const QdPage* page) const
{
    return std::find(maPages.begin(), maPages.end(), page) != maPages.end();
}

void QdCustomShow::RemovePage(const QdPage* page)
{
    std::erase(maPages, page);
}

void QdCustomShow::ReplacePage(const QdPage* oldPage, QdPage* newPage)
{
    if (!newPage)
    {
        RemovePage(oldPage);
        return;
    }
    std::replace(maPages.begin(), maPages.end(), const_cast<QdPage*>(oldPage), newPage);
}

void QdCustomShowList::Insert(QdCustomShow* show, sal_uInt32 pos)
{
    if (pos > maShows.size())
        pos = sal_uInt32(maShows.size());
    maShows.insert(maShows.begin() + pos, std::unique_ptr<QdCustomShow>(show));
}

QdCustomShow* QdCustomShowList::Remove(sal_uInt32 pos)
{
    if (pos >= maShows.size())
        return nullptr;
    QdCustomShow* show = maShows[pos].release();
    maShows.erase(maShows.begin() + pos);
    if (mnCurPos > pos || mnCurPos >= maShows.size())
        mnCurPos = mnCurPos > 0 ? mnCurPos - 1 : 0;
    return show;
}

bool QdCustomShowList::Seek(sal_uInt32 pos)
{
    if (pos >= maShows.size())
        return false;
    mnCurPos = pos;
    return true;
}

void QdCustomShowList::RemovePage(const QdPage* page)
{
    for (auto& show : maShows)
        show->RemovePage(page);
}

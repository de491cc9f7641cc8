#pragma once
// A custom show: a named, ordered selection of the document's slides (a slide may appear more
// than once); and the document's list of them with the current one.

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class QdDrawDocument;
class QdPage;

class QdCustomShow
{
public:
    explicit QdCustomShow(QdDrawDocument* doc);
    /** The copy is not bound to any automation object. */
    QdCustomShow(const QdCustomShow& other);
    QdCustomShow& operator=(const QdCustomShow& other);
    virtual ~QdCustomShow();

    void SetName(const rtl::OUString& name) { maName = name; }
    const rtl::OUString& GetName() const { return maName; }
    QdDrawDocument* GetDoc() const { return mpDoc; }

    // the page selection; pages are not owned
    sal_uInt32 Count() const { return sal_uInt32(maPages.size()); }
    QdPage* GetObject(sal_uInt32 pos) const
    {
        return pos < maPages.size() ? maPages[pos] : nullptr;
    }
    void Insert(QdPage* page, sal_uInt32 pos = sal_uInt32(-1));
    bool Contains(const QdPage* page) const;

    /** Removes every occurrence of the page. */
    void RemovePage(const QdPage* page);
    /** Replaces every occurrence; with no new page the old one is removed. */
    void ReplacePage(const QdPage* oldPage, QdPage* newPage);

private:
    std::vector<QdPage*> maPages;
    rtl::OUString maName;
    QdDrawDocument* mpDoc;
};

/** Owns its custom shows; the current position names the show the slide show presents. */
class QdCustomShowList
{
public:
    QdCustomShowList() = default;
    QdCustomShowList(const QdCustomShowList&) = delete;
    QdCustomShowList& operator=(const QdCustomShowList&) = delete;

    sal_uInt32 Count() const { return sal_uInt32(maShows.size()); }
    QdCustomShow* GetObject(sal_uInt32 pos) const
    {
        return pos < maShows.size() ? maShows[pos].get() : nullptr;
    }
    /** Takes ownership; appends past the end. */
    void Insert(QdCustomShow* show, sal_uInt32 pos = sal_uInt32(-1));
    /** Takes the show out; the caller owns it. */
    QdCustomShow* Remove(sal_uInt32 pos);

    sal_uInt32 GetCurPos() const { return mnCurPos; }
    /** The show at pos becomes current; false (and no change) past the end. */
    bool Seek(sal_uInt32 pos);
    QdCustomShow* GetCurObject() const { return GetObject(mnCurPos); }

    /** Takes the page out of every show. */
    void RemovePage(const QdPage* page);

private:
    std::vector<std::unique_ptr<QdCustomShow>> maShows;
    sal_uInt32 mnCurPos = 0;
};

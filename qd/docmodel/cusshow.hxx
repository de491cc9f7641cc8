// A custom show: a named, ordered selection of the document's slides (a slide may appear more
// than once); and the document's list of them with the current one.
#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class QdDrawDocument;
class QdPage;

class QdCustomShow
{
public:
    explicit QdCustomShow(QdDrawDocument* pDoc);
    /** A show known to its automation object, which it refers to weakly. */
    QdCustomShow(QdDrawDocument* pDoc,
                 const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xApi);
    /** The copy is not bound to any automation object. */
    QdCustomShow(const QdCustomShow& rOther);
    /** Takes over the other's automation object too. */
    QdCustomShow& operator=(const QdCustomShow& rOther);
    /** Disposes the automation object while it lives. */
    virtual ~QdCustomShow();

    /** The automation object; one is made (and remembered) when none lives. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvCustomShow();

    void SetName(const rtl::OUString& rName) { maName = rName; }
    const rtl::OUString& GetName() const { return maName; }
    QdDrawDocument* GetDoc() const { return mpDoc; }

    // the page selection; pages are not owned
    sal_uInt32 Count() const { return sal_uInt32(maPages.size()); }
    QdPage* GetObject(sal_uInt32 nPos) const
    {
        return nPos < maPages.size() ? maPages[nPos] : nullptr;
    }
    void Insert(QdPage* pPage, sal_uInt32 nPos = sal_uInt32(-1));
    bool Contains(const QdPage* pPage) const;

    /** Removes every occurrence of the page. */
    void RemovePage(const QdPage* pPage);
    /** Removes the entry at that position (nothing past the end). */
    void Remove(sal_uInt32 nPos);
    /** Replaces every occurrence; with no new page the old one is removed. */
    void ReplacePage(const QdPage* pOldPage, QdPage* pNewPage);

private:
    std::vector<QdPage*> maPages;
    rtl::OUString maName;
    QdDrawDocument* mpDoc;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxApiObject;
};

/** The automation object of a show that has none yet; the API layer above defines it. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
CreateCustomPresentationObject(QdCustomShow* pShow);

/** Owns its custom shows; the current position names the show the slide show presents. */
class QdCustomShowList
{
public:
    QdCustomShowList() = default;
    QdCustomShowList(const QdCustomShowList&) = delete;
    QdCustomShowList& operator=(const QdCustomShowList&) = delete;

    sal_uInt32 Count() const { return sal_uInt32(maShows.size()); }
    QdCustomShow* GetObject(sal_uInt32 nPos) const
    {
        return nPos < maShows.size() ? maShows[nPos].get() : nullptr;
    }
    /** Takes ownership; appends past the end. */
    void Insert(QdCustomShow* pShow, sal_uInt32 nPos = sal_uInt32(-1));
    /** Takes the show out; the caller owns it. */
    QdCustomShow* Remove(sal_uInt32 nPos);

    sal_uInt32 GetCurPos() const { return mnCurPos; }
    /** The show at pos becomes current; false (and no change) past the end. */
    bool Seek(sal_uInt32 nPos);
    QdCustomShow* GetCurObject() const { return GetObject(mnCurPos); }
    /** As Seek, but a position at or past the end is kept: then no show is current. */
    void SetCurPos(sal_uInt32 nPos) { mnCurPos = nPos < Count() ? nPos : Count(); }

    /** Takes the page out of every show. */
    void RemovePage(const QdPage* pPage);

private:
    std::vector<std::unique_ptr<QdCustomShow>> maShows;
    sal_uInt32 mnCurPos = 0;
};

// The walk of the search outliner over texts: one text of one object on one page of one page
// kind in one edit mode, moved forwards or backwards through multi-text objects, the objects of
// a page, the pages of a kind and mode, and the kinds and modes of the whole document, or
// through a list of objects only (those selected when a run began).
#pragma once

#include <viewshell/drawshellaccess.hxx>
#include <pres.hxx>

#include <basetools/weakbase.hxx>
#include <shapekit/svdobj.hxx>

#include <memory>
#include <vector>

class QdDrawDocument;
class QdPage;
class QdrObjListIter;

namespace qd
{
class Outliner;
class ViewShell;

namespace outliner
{
/** Where an iterator stands; the object reads as none once it is deleted. */
class ObjectPosition
{
public:
    ObjectPosition() = default;
    ObjectPosition(QdrObject* pObject, sal_Int32 nText, sal_Int32 nPageIndex, PageKind ePageKind,
                   EditMode eEditMode);
    bool operator==(const ObjectPosition& r) const;
    bool operator!=(const ObjectPosition& r) const { return !(*this == r); }

    ::tools::WeakReference<QdrObject> mxObject;
    sal_Int32 mnText = 0;
    /** -1 or the number of pages before the first or after the last page. */
    sal_Int32 mnPageIndex = -1;
    PageKind mePageKind = PK_STANDARD;
    EditMode meEditMode = EM_PAGE;
};

enum class IteratorKind : sal_Int32
{
    Selection = 0
};

class IteratorImplBase
{
public:
    IteratorImplBase(QdDrawDocument* pDocument, const std::weak_ptr<ViewShell>& rpViewShell,
                     bool bDirectionIsForward);
    IteratorImplBase(QdDrawDocument* pDocument, const std::weak_ptr<ViewShell>& rpViewShell,
                     bool bDirectionIsForward, PageKind ePageKind, EditMode eEditMode);
    virtual ~IteratorImplBase() = default;
    IteratorImplBase(const IteratorImplBase&) = delete;
    IteratorImplBase& operator=(const IteratorImplBase&) = delete;

    virtual void Advance() = 0;
    virtual const ObjectPosition& GetPosition() { return maPosition; }
    /** Copies position, document, view shell and direction into the target, if any; the
        target. */
    virtual IteratorImplBase* Clone(IteratorImplBase* pTarget = nullptr) const;
    virtual bool operator==(const IteratorImplBase& rOther) const;
    virtual bool EqualsOfKind(const IteratorImplBase& rOther, IteratorKind eKind) const;
    virtual void Reverse() { mbDirectionIsForward = !mbDirectionIsForward; }

protected:
    ObjectPosition maPosition;
    QdDrawDocument* mpDocument;
    std::weak_ptr<ViewShell> mpViewShellWeak;
    bool mbDirectionIsForward;
};

/** Over a list of objects (not owned). */
class SelectionIteratorImpl : public IteratorImplBase
{
public:
    SelectionIteratorImpl(const std::vector<::tools::WeakReference<QdrObject>>& rObjectList,
                          sal_Int32 nObjectIndex, QdDrawDocument* pDocument,
                          const std::weak_ptr<ViewShell>& rpViewShell, bool bDirectionIsForward);

    void Advance() override;
    const ObjectPosition& GetPosition() override;
    IteratorImplBase* Clone(IteratorImplBase* pTarget = nullptr) const override;
    bool operator==(const IteratorImplBase& rOther) const override;
    bool EqualsOfKind(const IteratorImplBase& rOther, IteratorKind eKind) const override;

private:
    const std::vector<::tools::WeakReference<QdrObject>>& mrObjectList;
    sal_Int32 mnObjectIndex;
};

/** Over the objects of one page, and on to the next page of its kind and mode. */
class ViewIteratorImpl : public IteratorImplBase
{
public:
    ViewIteratorImpl(sal_Int32 nPageIndex, QdDrawDocument* pDocument,
                     const std::weak_ptr<ViewShell>& rpViewShell, bool bDirectionIsForward,
                     PageKind ePageKind, EditMode eEditMode);
    ~ViewIteratorImpl() override;

    void Advance() override;
    IteratorImplBase* Clone(IteratorImplBase* pTarget = nullptr) const override;
    void Reverse() override;
    /** Stands on the first object of the page (none out of range). */
    void GoToPage(sal_Int32 nPageIndex);

protected:
    bool mbPageChangeOccurred = false;

private:
    void setTextIndexForObject();
    /** A new list iterator over the page in the direction, taken up to the object. */
    void takeObjectsUpTo(const QdrObject* pObject);

    QdPage* mpPage = nullptr;
    std::unique_ptr<QdrObjListIter> mpObjectIterator;
};

/** Over the pages of every kind and edit mode of the document. */
class DocumentIteratorImpl : public ViewIteratorImpl
{
public:
    DocumentIteratorImpl(sal_Int32 nPageIndex, PageKind ePageKind, EditMode eEditMode,
                         QdDrawDocument* pDocument, const std::weak_ptr<ViewShell>& rpViewShell,
                         bool bDirectionIsForward);

    void Advance() override;
    IteratorImplBase* Clone(IteratorImplBase* pTarget = nullptr) const override;

private:
    sal_Int32 pageCount() const;

    sal_Int32 mnPageCount;
};

/** A value holding an iterator implementation, or none (the null iterator). */
class ObjectIterator
{
public:
    ObjectIterator() = default;
    explicit ObjectIterator(IteratorImplBase* pObject) : mpIterator(pObject) {}
    ObjectIterator(const ObjectIterator& rIterator);
    ObjectIterator& operator=(const ObjectIterator& rIterator);

    const ObjectPosition& operator*() const;
    ObjectIterator& operator++();
    bool operator==(const ObjectIterator& rIterator) const;
    bool operator!=(const ObjectIterator& rIterator) const { return !(*this == rIterator); }
    void Reverse();
    bool IsNull() const { return !mpIterator; }

private:
    std::unique_ptr<IteratorImplBase> mpIterator;
};

/** Makes the iterators of a run at the begin, end or current place of the outliner's walk. */
class IteratorFactory
{
public:
    explicit IteratorFactory(Outliner* pOutliner) : mpOutliner(pOutliner) {}
    ObjectIterator begin();
    ObjectIterator end();
    ObjectIterator current();

private:
    enum class Location
    {
        Begin = 0,
        End = 1,
        Current = 2
    };
    ObjectIterator createIterator(Location eLocation);
    ObjectIterator createSelectionIterator(Location eLocation);
    ObjectIterator createDocumentIterator(Location eLocation);
    sal_Int32 pageIndex(PageKind ePageKind, EditMode eEditMode, Location eLocation) const;

    Outliner* mpOutliner;
};

} // namespace outliner
} // namespace qd

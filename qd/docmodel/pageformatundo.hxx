// The undo actions of a page's format: its size, borders and paper settings together, one
// pair of its borders, and its own background object.
#pragma once

#include <docmodel/qdundo.hxx>

#include <basetools/gen.hxx>
#include <basetools/weakbase.hxx>

#include <memory>

class QdPage;
class QdrObject;
class QdrPage;

/** The comment of a page format change and of a change of a page's own background object. */
inline constexpr sal_uInt16 STR_UNDO_CHANGE_PAGEFORMAT = 20283;

/** The values of a page's format that a page format change sets. */
struct QdPageFormat
{
    Size maSize;
    sal_Int32 mnLeft = 0;
    sal_Int32 mnRight = 0;
    sal_Int32 mnUpper = 0;
    sal_Int32 mnLower = 0;
    bool mbScaleObjects = false;
    sal_uInt16 mnOrientation = 0;
    sal_uInt16 mnPaperBin = 0;
    bool mbBackgroundFullSize = false;

    /** The page's current values. */
    static QdPageFormat Of(const QdPage& rPage);
};

class QdPageFormatUndoAction : public QdUndoAction
{
public:
    QdPageFormatUndoAction(QdDrawDocument* pDoc, QdPage* pPage, const QdPageFormat& rOld,
                           const QdPageFormat& rNew);
    void Undo() override;
    void Redo() override;

private:
    void apply(const QdPageFormat& rFormat);

    tools::WeakReference<QdrPage> mxPage;
    QdPageFormat maOld;
    QdPageFormat maNew;
};

/** One pair of a page's borders: left and right, or upper and lower. */
class QdPageBorderPairUndoAction : public QdUndoAction
{
public:
    void Undo() override;
    void Redo() override;

protected:
    enum class Pair
    {
        LeftRight,
        UpperLower
    };
    QdPageBorderPairUndoAction(QdDrawDocument* pDoc, QdPage* pPage, Pair ePair, sal_Int32 nOldFirst,
                               sal_Int32 nOldSecond, sal_Int32 nNewFirst, sal_Int32 nNewSecond);

private:
    void apply(sal_Int32 nFirst, sal_Int32 nSecond);

    tools::WeakReference<QdrPage> mxPage;
    Pair mePair;
    sal_Int32 mnOldFirst;
    sal_Int32 mnOldSecond;
    sal_Int32 mnNewFirst;
    sal_Int32 mnNewSecond;
};

class QdPageLRUndoAction : public QdPageBorderPairUndoAction
{
public:
    QdPageLRUndoAction(QdDrawDocument* pDoc, QdPage* pPage, sal_Int32 nOldLeft, sal_Int32 nOldRight,
                       sal_Int32 nNewLeft, sal_Int32 nNewRight)
        : QdPageBorderPairUndoAction(pDoc, pPage, Pair::LeftRight, nOldLeft, nOldRight, nNewLeft,
                                     nNewRight)
    {
    }
};

class QdPageULUndoAction : public QdPageBorderPairUndoAction
{
public:
    QdPageULUndoAction(QdDrawDocument* pDoc, QdPage* pPage, sal_Int32 nOldUpper,
                       sal_Int32 nOldLower, sal_Int32 nNewUpper, sal_Int32 nNewLower)
        : QdPageBorderPairUndoAction(pDoc, pPage, Pair::UpperLower, nOldUpper, nOldLower, nNewUpper,
                                     nNewLower)
    {
    }
};

/** A page's own background object: undo and redo both exchange the page's current one (or
    none) with the kept one, so each call turns back to the other state. */
class QdBackgroundObjUndoAction : public QdUndoAction
{
public:
    /** Keeps a copy of pBackground (none for null). */
    QdBackgroundObjUndoAction(QdDrawDocument* pDoc, QdPage* pPage, const QdrObject* pBackground);
    ~QdBackgroundObjUndoAction() override;
    void Undo() override;
    void Redo() override;
    QdUndoAction* Clone() const override;

private:
    void exchange();

    tools::WeakReference<QdrPage> mxPage;
    std::unique_ptr<QdrObject> mpBackground;
};

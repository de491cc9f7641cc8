#pragma once

// The undo action of one page's size, borders and paper settings.

#include <docmodel/qdundo.hxx>

#include <basetools/gen.hxx>
#include <basetools/weakbase.hxx>

class QdPage;
class QdrPage;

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

#pragma once

// The presentation document's style sheet pool: graphic and cell styles, fourteen layout
// sheets per master page and the pseudo sheets.

#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/style.hxx>

#include <vector>

class QdStyleSheet;

/** What the pool asks of its document. The document model implements it; tests hand in
    their own. */
class QdStyleSheetPoolDocument
{
public:
    virtual ~QdStyleSheetPoolDocument();
    /** The layout name of the page the user works on, else of the first slide ("Name" or
        "Name~LT~..."); empty when there is neither. */
    virtual rtl::OUString GetCurrentLayoutName() const = 0;
};

/** Heights and spacing of the default outline levels (hundredths of a millimetre). */
struct QdOutlineLevelDefaults
{
    sal_uInt16 nPoints;
    sal_uInt32 nHeight;
    sal_uInt16 nUpper;
};

class QdStyleSheetPool : public QfxStyleSheetPool, public QfxListener
{
public:
    TYPEINFO_OVERRIDE();

    using SheetVector = std::vector<rtl::Reference<QdStyleSheet>>;

    QdStyleSheetPool(QfxItemPool& pool, QdStyleSheetPoolDocument* doc);

    QdStyleSheetPoolDocument* GetDocument() const { return mpDoc; }
    void SetDocument(QdStyleSheetPoolDocument* doc) { mpDoc = doc; }

    QfxStyleSheetBase* GetActualStyleSheet() const { return mpActualStyleSheet; }
    void SetActualStyleSheet(QfxStyleSheetBase* sheet) { mpActualStyleSheet = sheet; }

    QfxStyleSheetBase* FindTitleSheet(const rtl::OUString& layoutName);
    /** Nine entries, outline levels 1 to 9; null where a level is missing. */
    std::vector<QfxStyleSheetBase*> CollectOutlineSheets(const rtl::OUString& layoutName);
    /** The fourteen names of a layout's sheets: outline 1-9, title, subtitle, notes, background
        objects, background. */
    std::vector<rtl::OUString> MakeLayoutSheetNames(const rtl::OUString& layoutName) const;
    void CollectLayoutSheets(const rtl::OUString& layoutName, SheetVector& sheets);

    /** Makes the layout's missing sheets; the outline chain is set again when one was made. */
    void CreateLayoutSheets(const rtl::OUString& layoutName, bool check = false);
    /** Copies the layout's sheets this pool lacks from source; made sheets go to created. */
    void CopyLayoutSheetsFrom(const rtl::OUString& layoutName, QdStyleSheetPool& source, SheetVector& created);
    void CopyGraphicStyles(QdStyleSheetPool& source);
    void CopyCellStyles(QdStyleSheetPool& source);
    void CopySheetsOfFamily(QdStyleSheetPool& source, QfxStyleFamily family);

    void EnsurePseudoSheets();
    void LocalizeStandardNames();

    static const QdOutlineLevelDefaults& GetOutlineLevelDefaults(sal_uInt16 level);
    /** (points × 2540) ÷ 72, truncated. */
    static constexpr sal_uInt32 PointsToHeight(sal_uInt32 points) { return points * 2540 / 72; }

protected:
    QfxStyleSheetBase* Create(const rtl::OUString& name, QfxStyleFamily family, sal_uInt16 mask) override;
    QfxStyleSheetBase* Create(const QfxStyleSheet& source) override;
    QfxStyleSheetBase* Create(const QfxStyleSheetBase& source) override;

private:
    ~QdStyleSheetPool() override;

    QfxStyleSheetBase* mpActualStyleSheet = nullptr;
    QdStyleSheetPoolDocument* mpDoc;
};

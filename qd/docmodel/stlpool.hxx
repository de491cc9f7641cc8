// The presentation document's style sheet pool: graphic and cell styles, fourteen layout
// sheets per master page and the pseudo sheets.
#pragma once

#include <basetools/weakbase.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <guikit/font.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/style.hxx>

#include <map>
#include <memory>
#include <set>
#include <vector>

class QdStyleSheet;
class QvxNumRule;
class QdStyleSheetPool;
class QdrModel;
class QdrPage;
namespace qdr::table
{
class QdrTableObj;
}

/** What the pool asks of its document. The document model implements it; tests hand in
    their own. */
class QdStyleSheetPoolDocument
{
public:
    virtual ~QdStyleSheetPoolDocument();
    /** The layout name of the page the user works on, else of the first slide ("Name" or
        "Name~LT~..."); empty when there is neither. */
    virtual rtl::OUString GetCurrentLayoutName() const = 0;
    /** The document's default fonts for Latin, Asian and complex text; here fonts of no name
        and unknown family. */
    virtual void GetDefaultFonts(Font& rLatin, Font& rAsian, Font& rComplex) const;
    /** The height of complex-script text for a Latin height; here the height itself. */
    virtual sal_uInt32 ScaleComplexFontHeight(sal_uInt32 nHeight) const;
};

/** Heights and spacing of the default outline levels (hundredths of a millimetre). */
struct QdOutlineLevelDefaults
{
    sal_uInt16 mnPoints;
    sal_uInt32 mnHeight;
    sal_uInt16 mnUpper;
};

/** The automation container of one style family ("com.tav.quor.style.StyleFamily"): the
    graphic styles (2), the cell styles (4) or the layout styles of one master page (8), by
    automation name and by index. It holds no sheets of its own: it looks through the pool,
    for a layout family through a map of the master's sheets that follows the master's layout
    name. The pool disposes its families before it goes; a disposed family answers the
    disposed exception. */
class QdStyleFamily
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          com::tav::quor::container::XNameContainer, com::tav::quor::container::XIndexAccess,
          com::tav::quor::container::XNamed, com::tav::quor::lang::XSingleServiceFactory,
          com::tav::quor::lang::XServiceInfo, com::tav::quor::lang::XComponent,
          com::tav::quor::beans::XPropertySet>>
{
public:
    QdStyleFamily(QdStyleSheetPool& rPool, QfxStyleFamily eFamily);
    QdStyleFamily(QdStyleSheetPool& rPool, QdrPage& rMasterPage);

    QfxStyleFamily GetFamily() const { return mnFamily; }
    /** The sheet of that automation name (no-such-element when there is none). */
    QdStyleSheet& FindSheetByApiName(const rtl::OUString& rName);

    // XNamed: "graphics", "cell", or the master's layout name before "~LT~"; renaming does nothing
    rtl::OUString getName() override;
    void setName(const rtl::OUString& rName) override;
    // XElementAccess, XNameAccess, XIndexAccess (elements are the sheets' XStyle)
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    // XNameReplace, XNameContainer: user styles come and go; see FindSheetByApiName and
    // SheetFromElement for what is refused
    void replaceByName(const rtl::OUString& rName,
                       const com::tav::quor::orv::Any& rElement) override;
    void insertByName(const rtl::OUString& rName,
                      const com::tav::quor::orv::Any& rElement) override;
    /** Only user-defined sheets can be removed (else a wrapped-target exception). */
    void removeByName(const rtl::OUString& rName) override;
    // XSingleServiceFactory: a new user style, not yet in the pool (not for layout families)
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstance() override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstanceWithArguments(
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>&) override;
    // XPropertySet: "DisplayName" only
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString&, const com::tav::quor::orv::Any&) override {}
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XComponent: lets go of the pool; no listener is told
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }

private:
    void ThrowIfDisposed();
    /** A sheet of this module, of this family and pool, whose name the pool does not hold yet;
        else the illegal-argument exception. */
    QdStyleSheet& SheetFromElement(const com::tav::quor::orv::Any& rElement);
    /** The layout family's sheets by automation name, rebuilt when the layout name changed. */
    std::map<rtl::OUString, rtl::Reference<QdStyleSheet>>& UpdateLayoutMap();
    std::vector<QdStyleSheet*> FamilySheets() const;

    QfxStyleFamily mnFamily;
    QdStyleSheetPool* mpPool; // null: disposed
    bool mbLayout = false;
    tools::WeakReference<QdrPage> mxMasterPage;
    rtl::OUString maCachedLayoutName;
    std::map<rtl::OUString, rtl::Reference<QdStyleSheet>> maLayoutMap;
};

/** Besides the platform pool, the pool is the document's style families container
    ("com.tav.quor.style.StyleFamilies"): graphic family, cell family, table design family,
    then one layout family per master page in the order of the master pages' identities. */
class QdStyleSheetPool
    : public QfxStyleSheetPool,
      public QfxListener,
      public cppo::ImplHelper<
          com::tav::quor::lang::XServiceInfo, com::tav::quor::container::XIndexAccess,
          com::tav::quor::container::XNameAccess, com::tav::quor::lang::XComponent>
{
public:
    TYPEINFO_OVERRIDE();

    using SheetVector = std::vector<rtl::Reference<QdStyleSheet>>;

    QdStyleSheetPool(QfxItemPool& rPool, QdStyleSheetPoolDocument* pDoc);

    QdStyleSheetPoolDocument* GetDocument() const { return mpDoc; }
    void SetDocument(QdStyleSheetPoolDocument* pDoc) { mpDoc = pDoc; }

    QfxStyleSheetBase* GetActualStyleSheet() const { return mpActualStyleSheet; }
    void SetActualStyleSheet(QfxStyleSheetBase* pSheet) { mpActualStyleSheet = pSheet; }

    QfxStyleSheetBase* FindTitleSheet(const rtl::OUString& rLayoutName);
    /** Nine entries, outline levels 1 to 9; null where a level is missing. */
    std::vector<QfxStyleSheetBase*> CollectOutlineSheets(const rtl::OUString& rLayoutName);
    /** The fourteen names of a layout's sheets: outline 1-9, title, subtitle, notes, background
        objects, background. */
    std::vector<rtl::OUString> MakeLayoutSheetNames(const rtl::OUString& rLayoutName) const;
    void CollectLayoutSheets(const rtl::OUString& rLayoutName, SheetVector& rSheets);

    /** Makes the layout's missing sheets; the outline chain is set again when one was made. */
    void CreateLayoutSheets(const rtl::OUString& rLayoutName, bool bCheck = false);
    /** Copies the layout's sheets this pool lacks from rSource; made sheets go to rCreated. */
    void CopyLayoutSheetsFrom(const rtl::OUString& rLayoutName, QdStyleSheetPool& rSource,
                              SheetVector& rCreated);
    void CopyGraphicStyles(QdStyleSheetPool& rSource);
    void CopyCellStyles(QdStyleSheetPool& rSource);
    void CopySheetsOfFamily(QdStyleSheetPool& rSource, QfxStyleFamily eFamily);
    /** New designs for the source's, each area naming this pool's cell style of the source
        cell style's name (or keeping the new design's default); a design of a name this pool
        has replaces it. */
    void CopyTableDesigns(QdStyleSheetPool& rSource);

    void EnsurePseudoSheets();
    void LocalizeStandardNames();

    /** Puts the default numbering (3994) into the sheet when it is the standard graphic style,
        the title, the subtitle or outline level 1, and broadcasts a data-changed hint; other
        sheets stay unchanged. For outline level 1 the font's height becomes 846. */
    static void SetDefaultNumbering(QfxStyleSheetBase& rSheet, Font& rBulletFont);
    /** "QuorSymbol", height 1000, Unicode, normal weight, no decoration, automatic colour,
        transparent. */
    static Font MakeBulletFont();
    /** Ten levels of U+25CF at 45 % in that font, indented by 1200 + 600 per level below the
        first. */
    static std::unique_ptr<QvxNumRule> CreateStandardBulletRule(Font& rBulletFont);

    /** Makes the layout family of a master page (replacing, not disposing, an earlier one). */
    void AddLayoutFamily(QdrPage& rMasterPage);
    /** Removes and disposes the master page's layout family. */
    void RemoveLayoutFamily(QdrPage& rMasterPage);

    // XInterface: the automation interfaces first, then the platform pool's
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XElementAccess, XIndexAccess, XNameAccess over the families (disposed exception once
    // disposed, except getByIndex and hasElements)
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    // XComponent: disposes the families and forgets the document
    void dispose() override;
    /** The document's end: disposes every sheet, which lets go of the pool (breaking the
        sheets' hold on it), and drops their attributes before the item pool goes. A sheet
        held beyond answers the disposed exception. */
    void DisposeSheets();
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    // XTypeProvider
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;
    com::tav::quor::orv::Sequence<sal_Int8> getImplementationId() override;

    void ThrowIfDisposed();

    static const QdOutlineLevelDefaults& GetOutlineLevelDefaults(sal_uInt16 nLevel);
    /** (points × 2540) ÷ 72, truncated. */
    static constexpr sal_uInt32 PointsToHeight(sal_uInt32 nPoints) { return nPoints * 2540 / 72; }

protected:
    QfxStyleSheetBase* Create(const rtl::OUString& rName, QfxStyleFamily eFamily,
                              sal_uInt16 nMask) override;
    QfxStyleSheetBase* Create(const QfxStyleSheet& rSource) override;
    QfxStyleSheetBase* Create(const QfxStyleSheetBase& rSource) override;

private:
    ~QdStyleSheetPool() override;

    /** The families in container order, with their names. */
    std::vector<std::pair<rtl::OUString,
                          com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>>>
    families();

    friend class QdStyleSheet;
    /** Every undisposed sheet made for this pool, in the pool or not (a new user style). */
    std::set<QdStyleSheet*> maTiedSheets;

    QfxStyleSheetBase* mpActualStyleSheet = nullptr;
    QdStyleSheetPoolDocument* mpDoc;
    rtl::Reference<QdStyleFamily> mxGraphicFamily;
    rtl::Reference<QdStyleFamily> mxCellFamily;
    std::map<const QdrPage*, rtl::Reference<QdStyleFamily>> maLayoutFamilies;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> mxTableFamily;
    rtl::OUString maTableFamilyName;
};

namespace qd
{
/** Gives a new table the design rStyleName ("default" when empty) of the model's table design
    family. A table whose model has no such family or design keeps the design it had; either
    pointer may be null. */
void ApplyTableStyle(QdrModel* pModel, qdr::table::QdrTableObj* pTable,
                     const rtl::OUString& rStyleName);
} // namespace qd

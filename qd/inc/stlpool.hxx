#pragma once

// The presentation document's style sheet pool: graphic and cell styles, fourteen layout
// sheets per master page and the pseudo sheets.

#include <basetools/weakbase.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <guikit/font.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/style.hxx>

#include <map>
#include <vector>

class QdStyleSheet;
class QdStyleSheetPool;
class QdrPage;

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
    virtual void GetDefaultFonts(Font& latin, Font& asian, Font& complex) const;
    /** The height of complex-script text for a Latin height; here the height itself. */
    virtual sal_uInt32 ScaleComplexFontHeight(sal_uInt32 height) const;
};

/** Heights and spacing of the default outline levels (hundredths of a millimetre). */
struct QdOutlineLevelDefaults
{
    sal_uInt16 nPoints;
    sal_uInt32 nHeight;
    sal_uInt16 nUpper;
};

/** The automation container of one style family ("com.tav.quor.style.StyleFamily"): the
    graphic styles (2), the cell styles (4) or the layout styles of one master page (8), by
    automation name and by index. It holds no sheets of its own: it looks through the pool,
    for a layout family through a map of the master's sheets that follows the master's layout
    name. The pool disposes its families before it goes; a disposed family answers the
    disposed exception. */
class QdStyleFamily
    : public cppo::WeakImplHelper<
          com::tav::quor::container::XNameAccess, com::tav::quor::container::XIndexAccess,
          com::tav::quor::container::XNamed, com::tav::quor::lang::XServiceInfo,
          com::tav::quor::lang::XComponent>
{
public:
    QdStyleFamily(QdStyleSheetPool& pool, QfxStyleFamily family);
    QdStyleFamily(QdStyleSheetPool& pool, QdrPage& masterPage);

    QfxStyleFamily GetFamily() const { return mnFamily; }
    /** The sheet of that automation name (no-such-element when there is none). */
    QdStyleSheet& FindSheetByApiName(const rtl::OUString& name);

    // XNamed: "graphics", "cell", or the master's layout name before "~LT~"; renaming does nothing
    rtl::OUString getName() override;
    void setName(const rtl::OUString& name) override;
    // XElementAccess, XNameAccess, XIndexAccess (elements are the sheets' XStyle)
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    com::tav::quor::orv::Any getByName(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& name) override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 index) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& name) override;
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
    void throwIfDisposed();
    /** The layout family's sheets by automation name, rebuilt when the layout name changed. */
    std::map<rtl::OUString, rtl::Reference<QdStyleSheet>>& updateLayoutMap();
    std::vector<QdStyleSheet*> familySheets() const;

    QfxStyleFamily mnFamily;
    QdStyleSheetPool* mpPool; // null: disposed
    bool mbLayout = false;
    tools::WeakReference<QdrPage> mxMasterPage;
    rtl::OUString maCachedLayoutName;
    std::map<rtl::OUString, rtl::Reference<QdStyleSheet>> maLayoutMap;
};

/** Besides the platform pool, the pool is the document's style families container
    ("com.tav.quor.style.StyleFamilies"): graphic family, cell family, table family (none yet),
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
    void CopyLayoutSheetsFrom(const rtl::OUString& layoutName, QdStyleSheetPool& source,
                              SheetVector& created);
    void CopyGraphicStyles(QdStyleSheetPool& source);
    void CopyCellStyles(QdStyleSheetPool& source);
    void CopySheetsOfFamily(QdStyleSheetPool& source, QfxStyleFamily family);

    void EnsurePseudoSheets();
    void LocalizeStandardNames();

    /** Puts the default numbering (3994) into the sheet when it is the standard graphic style,
        the title, the subtitle or outline level 1, and broadcasts a data-changed hint; other
        sheets stay unchanged. For outline level 1 the font's height becomes 846. */
    static void SetDefaultNumbering(QfxStyleSheetBase& sheet, Font& bulletFont);
    /** "QuorSymbol", height 1000, Unicode, normal weight, no decoration, automatic colour,
        transparent. */
    static Font MakeBulletFont();

    /** Makes the layout family of a master page (replacing, not disposing, an earlier one). */
    void AddLayoutFamily(QdrPage& masterPage);
    /** Removes and disposes the master page's layout family. */
    void RemoveLayoutFamily(QdrPage& masterPage);

    // XInterface: the automation interfaces first, then the platform pool's
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& type) override;
    void acquire() noexcept override;
    void release() noexcept override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XElementAccess, XIndexAccess, XNameAccess over the families (disposed exception once
    // disposed, except getByIndex and hasElements)
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 index) override;
    com::tav::quor::orv::Any getByName(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& name) override;
    // XComponent: disposes the families and forgets the document
    void dispose() override;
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

    static const QdOutlineLevelDefaults& GetOutlineLevelDefaults(sal_uInt16 level);
    /** (points × 2540) ÷ 72, truncated. */
    static constexpr sal_uInt32 PointsToHeight(sal_uInt32 points) { return points * 2540 / 72; }

protected:
    QfxStyleSheetBase* Create(const rtl::OUString& name, QfxStyleFamily family,
                              sal_uInt16 mask) override;
    QfxStyleSheetBase* Create(const QfxStyleSheet& source) override;
    QfxStyleSheetBase* Create(const QfxStyleSheetBase& source) override;

private:
    ~QdStyleSheetPool() override;

    /** The families in container order, with their names. */
    std::vector<std::pair<rtl::OUString,
                          com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>>>
    families();

    QfxStyleSheetBase* mpActualStyleSheet = nullptr;
    QdStyleSheetPoolDocument* mpDoc;
    rtl::Reference<QdStyleFamily> mxGraphicFamily;
    rtl::Reference<QdStyleFamily> mxCellFamily;
    std::map<const QdrPage*, rtl::Reference<QdStyleFamily>> maLayoutFamilies;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> mxTableFamily;
    rtl::OUString maTableFamilyName;
};

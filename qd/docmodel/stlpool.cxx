// The presentation style sheet pool: the layout sheets of a master page made with the module's
// defaults, the graphic and cell styles, and the families it hands out.

#include <docmodel/stlpool.hxx>

#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

#include "sheetitems.hxx"

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalAccessException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdpage.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/tabledesign.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <memory>
#include <utility>

using namespace qd::sheetitems;
using namespace com::tav::quor;

namespace
{
// Resource ids of the family titles that QdStyleFamily::getPropertyValue answers for DisplayName.
// They are separate from the programmatic name given by getName, which callers use for lookups.
constexpr sal_uInt16 STR_GRAPHICS_STYLE_FAMILY = 20715;
constexpr sal_uInt16 STR_CELL_STYLE_FAMILY = 20717;

rtl::OUString stlPoolResString(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// Every sheet of a layout carries this prefix. Since it ends with the separator, a search for
// layout "Blue" does not pick up sheets of a layout called "Blue 2".
rtl::OUString stlPoolLayoutPrefix(const rtl::OUString& rLayoutName)
{
    return rLayoutName + rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
}

// Joins the resource text and the level with one blank, so level 3 gives the text followed by "
// 3". Creating, finding and renaming outline sheets all go through here; a different spelling in
// one place would make lookups miss existing sheets.
rtl::OUString levelName(sal_uInt16 nResId, sal_uInt16 nLevel)
{
    return stlPoolResString(nResId) + " " + rtl::OUString::number(nLevel);
}

// Five rows serve nine outline levels: GetOutlineLevelDefaults gives the last row to levels 5 to
// 9. The last number of a row is the space above a paragraph, which CreateLayoutSheets puts into
// the sheet.
const QdOutlineLevelDefaults OUTLINE_LEVELS[] = {
    {32, QdStyleSheetPool::PointsToHeight(32), 500},
    {28, QdStyleSheetPool::PointsToHeight(28), 400},
    {24, QdStyleSheetPool::PointsToHeight(24), 300},
    {20, QdStyleSheetPool::PointsToHeight(20), 200},
    {20, QdStyleSheetPool::PointsToHeight(20), 100},
};

// Ties the resource of a sheet's name to its help id. The name depends on the resources loaded,
// while the help id is a plain number by which SetDefaultNumbering and LocalizeStandardNames
// recognise a sheet.
struct LayoutSheetRole
{
    sal_uInt16 mnNameRes;
    sal_uInt32 mnHelpId;
};

// After the outline levels, in creation order.
const LayoutSheetRole LAYOUT_ROLES[] = {
    {STR_LAYOUT_TITLE, HID_PSEUDOSHEET_TITLE},
    {STR_LAYOUT_SUBTITLE, HID_PSEUDOSHEET_SUBTITLE},
    {STR_LAYOUT_NOTES, HID_PSEUDOSHEET_NOTES},
    {STR_LAYOUT_BACKGROUNDOBJECTS, HID_PSEUDOSHEET_BACKGROUNDOBJECTS},
    {STR_LAYOUT_BACKGROUND, HID_PSEUDOSHEET_BACKGROUND},
};

// The pseudo sheets that stand outside the outline levels. Their names have no layout prefix.
// These help ids also occur in STANDARD_NAMES, so LocalizeStandardNames can find a name for them.
const LayoutSheetRole PSEUDO_ROLES[] = {
    {STR_PSEUDOSHEET_TITLE, 59853},
    {STR_PSEUDOSHEET_SUBTITLE, 59869},
    {STR_PSEUDOSHEET_BACKGROUNDOBJECTS, 59864},
    {STR_PSEUDOSHEET_BACKGROUND, 59865},
    {STR_PSEUDOSHEET_NOTES, 59866},
};

// Maps the help id of a built-in sheet to the resource holding its name. Two help ids may share
// one resource: 59838 and 59962 both lead to 20796.
struct HelpIdResource
{
    sal_uInt32 mnHelpId;
    sal_uInt16 mnRes;
};

// Searched from the front by localizedName. The outline ids 59855 to 59863 are left out, because
// their names need a level number and are computed instead.
const HelpIdResource STANDARD_NAMES[] = {
    {59838, 20796}, {59839, 20805}, {59840, 20806}, {59841, 20807}, {59842, 20808}, {59843, 20809},
    {59844, 20810}, {59845, 20811}, {59846, 20812}, {59847, 20813}, {59848, 20814}, {59849, 20815},
    {59850, 20816}, {59851, 20817}, {59852, 20818}, {59853, 20830}, {59864, 20832}, {59865, 20833},
    {59866, 20834}, {59869, 20835}, {59962, 20796}, {59963, 20820}, {59964, 20821}, {59965, 20822},
    {59966, 20823}, {59967, 20824},
};

// The part shared by the standard and the outline bullets. Font, character, relative size and
// indents are left to the callers, which reuse one format object and change it from level to
// level.
QvxNumberFormat bulletFormat()
{
    QvxNumberFormat aFormat(QVX_NUM_CHAR_SPECIAL, QVX_NUM_LABEL_WIDTH_AND_POSITION);
    aFormat.SetBulletColor(Color(COL_AUTO));
    aFormat.SetStart(1);
    aFormat.SetNumAdjust(QVX_ADJUST_LEFT);
    return aFormat;
}

// Bullets of the outline's first level, per level: character, size, first-line offset.
struct OutlineBullet
{
    sal_Unicode mcBullet;
    sal_uInt16 mnSize;
    short mnFirstLineOffset;
};

// Indexed by the zero-based numbering level. The array is sized by QVX_MAX_NUM, the bound of the
// loop in SetDefaultNumbering; if that limit grew without new rows here, the extra levels would
// get a zero character and zero size.
const OutlineBullet OUTLINE_BULLETS[QVX_MAX_NUM] = {
    {0x25CF, 45, -900}, {0x2013, 75, -900}, {0x25CF, 45, -800}, {0x2013, 75, -600},
    {0x00BB, 75, -600}, {0x25CF, 45, -600}, {0x25CF, 45, -600}, {0x25CF, 45, -600},
    {0x25CF, 45, -600}, {0x25CF, 45, -600},
};

// Gives the name a built-in sheet should have with the resources now loaded, or an empty string
// for an unknown help id. LocalizeStandardNames takes the empty string as "leave this sheet
// alone".
rtl::OUString localizedName(sal_uInt32 nHelpId)
{
    // The nine outline ids are consecutive, so the level is the distance from
    // HID_PSEUDOSHEET_OUTLINE, the reverse of the sum with which EnsurePseudoSheets and
    // CreateLayoutSheets set them.
    if (nHelpId >= 59855 && nHelpId <= 59863)
        return levelName(STR_PSEUDOSHEET_OUTLINE, sal_uInt16(nHelpId - HID_PSEUDOSHEET_OUTLINE));
    for (const HelpIdResource& rEntry : STANDARD_NAMES)
        if (rEntry.mnHelpId == nHelpId)
            return stlPoolResString(rEntry.mnRes);
    return rtl::OUString();
}
} // namespace

namespace qd::sheetitems
{

// Sets font, posture and weight once for each script group: Latin, Asian and complex. Each group
// has its own item id, so an item left out here would leave text of that script on an inherited or
// default value. Heights are set apart, by putHeights.
void putCharacterSet(QfxItemSet& rSet, const LayoutFonts& rFonts)
{
    rSet.Put(rFonts.maLatin);
    rSet.Put(rFonts.maAsian);
    rSet.Put(rFonts.maComplex);
    rSet.Put(QvxPostureItem(ITALIC_NONE, EE_CHAR_ITALIC));
    rSet.Put(QvxPostureItem(ITALIC_NONE, EE_CHAR_ITALIC_CJK));
    rSet.Put(QvxPostureItem(ITALIC_NONE, EE_CHAR_ITALIC_CTL));
    rSet.Put(QvxWeightItem(WEIGHT_NORMAL, EE_CHAR_WEIGHT));
    rSet.Put(QvxWeightItem(WEIGHT_NORMAL, EE_CHAR_WEIGHT_CJK));
    rSet.Put(QvxWeightItem(WEIGHT_NORMAL, EE_CHAR_WEIGHT_CTL));
}

// Puts explicit "off" values rather than leaving the items unset, so that the sheet itself decides
// and nothing comes in from a parent or a pool default.
void putDecorationSet(QfxItemSet& rSet)
{
    rSet.Put(QvxUnderlineItem(UNDERLINE_NONE, EE_CHAR_UNDERLINE));
    rSet.Put(QvxOverlineItem(UNDERLINE_NONE, EE_CHAR_OVERLINE));
    rSet.Put(QvxCrossedOutItem(STRIKEOUT_NONE, EE_CHAR_STRIKEOUT));
    rSet.Put(QvxShadowedItem(false, EE_CHAR_SHADOW));
    rSet.Put(QvxContourItem(false, EE_CHAR_OUTLINE));
    rSet.Put(QvxEmphasisMarkItem(EMPHASISMARK_NONE, EE_CHAR_EMPHASISMARK));
    rSet.Put(QvxCharReliefItem(RELIEF_NONE, EE_CHAR_RELIEF));
    rSet.Put(QvxColorItem(Color(COL_AUTO), EE_CHAR_COLOR));
}

// Latin and Asian text share one height. Complex script text takes its own, which the document may
// scale through ScaleComplexFontHeight.
void putHeights(QfxItemSet& rSet, sal_uInt32 nHeight, sal_uInt32 nComplexHeight)
{
    rSet.Put(QvxFontHeightItem(nHeight, 100, EE_CHAR_FONTHEIGHT));
    rSet.Put(QvxFontHeightItem(nHeight, 100, EE_CHAR_FONTHEIGHT_CJK));
    rSet.Put(QvxFontHeightItem(nComplexHeight, 100, EE_CHAR_FONTHEIGHT_CTL));
}

void putNoLineNoFill(QfxItemSet& rSet)
{
    rSet.Put(XLineStyleItem(XLINE_NONE));
    rSet.Put(XFillStyleItem(XFILL_NONE));
}

} // namespace qd::sheetitems

QdStyleSheetPoolDocument::~QdStyleSheetPoolDocument() = default;

// Resets all three arguments to default-constructed fonts, whatever they held before.
void QdStyleSheetPoolDocument::GetDefaultFonts(Font& rLatin, Font& rAsian, Font& rComplex) const
{
    rLatin = Font();
    rAsian = Font();
    rComplex = Font();
}

sal_uInt32 QdStyleSheetPoolDocument::ScaleComplexFontHeight(sal_uInt32 nHeight) const
{
    return nHeight;
}

TYPEINIT1(QdStyleSheetPool, QfxStyleSheetPool)

QdStyleSheetPool::QdStyleSheetPool(QfxItemPool& rPool, QdStyleSheetPoolDocument* pDoc)
    : QfxStyleSheetPool(rPool), mpDoc(pDoc)
{
    // Without a document no families are made, and ThrowIfDisposed then treats the pool as
    // disposed from the start. The sheet methods still work, since they test mpDoc before they use
    // it.
    if (mpDoc)
    {
        mxGraphicFamily = new QdStyleFamily(*this, QFX_STYLE_FAMILY_PARA);
        mxCellFamily = new QdStyleFamily(*this, QFX_STYLE_FAMILY_FRAME);
        mxTableFamily = qdr::table::CreateTableDesignFamily();
        // The table family comes from outside and may lack XNamed, in which case the name stays as
        // it was. It is read once here, and families() then lists the family under this stored
        // name.
        if (orv::Reference<container::XNamed> xNamed{mxTableFamily, orv::QUERY}; xNamed.is())
            maTableFamilyName = xNamed->getName();
    }
}

// The families point back at the pool without counting it (a count would keep both alive
// for ever): whoever still holds one finds it disposed.
QdStyleSheetPool::~QdStyleSheetPool()
{
    // When dispose() has run before, this map and the two references below are already empty and
    // nothing is left to do here.
    for (auto& [page, family] : maLayoutFamilies)
        family->dispose();
    maLayoutFamilies.clear();
    if (mxCellFamily.is())
        mxCellFamily->dispose();
    if (mxGraphicFamily.is())
        mxGraphicFamily->dispose();
}

// Makes the pool's own sheets QdStyleSheet objects. That matters because the families and the copy
// methods pick sheets with a dynamic_cast to that type and pass over others.
QfxStyleSheetBase* QdStyleSheetPool::Create(const rtl::OUString& rName, QfxStyleFamily eFamily,
                                            sal_uInt16 nMask)
{
    return new QdStyleSheet(rName, *this, eFamily, nMask);
}

QfxStyleSheetBase* QdStyleSheetPool::Create(const QfxStyleSheet& rSource)
{
    // A QdStyleSheet is copied by its own copy constructor, so the copy keeps the derived type;
    // other sheets go to the base class.
    if (auto* pQdSource = dynamic_cast<const QdStyleSheet*>(&rSource))
        return new QdStyleSheet(*pQdSource);
    return QfxStyleSheetPool::Create(rSource);
}

QfxStyleSheetBase* QdStyleSheetPool::Create(const QfxStyleSheetBase& rSource)
{
    if (auto* pQdSource = dynamic_cast<const QdStyleSheet*>(&rSource))
        return new QdStyleSheet(*pQdSource);
    return QfxStyleSheetPool::Create(rSource);
}

// Accepts any number and clamps it to the table: 0 is treated as level 1, and 7 becomes min(7, 5)
// - 1 = 4, the last row.
const QdOutlineLevelDefaults& QdStyleSheetPool::GetOutlineLevelDefaults(sal_uInt16 nLevel)
{
    if (nLevel < 1)
        nLevel = 1;
    return OUTLINE_LEVELS[std::min<sal_uInt16>(nLevel, 5) - 1];
}

// Returns null when the layout has no title sheet.
QfxStyleSheetBase* QdStyleSheetPool::FindTitleSheet(const rtl::OUString& rLayoutName)
{
    return Find(stlPoolLayoutPrefix(rLayoutName) + stlPoolResString(STR_LAYOUT_TITLE),
                QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
}

// The result has nine entries in level order, with a null for each level that is missing. So entry
// i stands for level i + 1: without level 4, entry 3 is null and level 5 is still at entry 4.
// Callers must test every pointer.
std::vector<QfxStyleSheetBase*>
QdStyleSheetPool::CollectOutlineSheets(const rtl::OUString& rLayoutName)
{
    std::vector<QfxStyleSheetBase*> aSheets;
    aSheets.reserve(9);
    const rtl::OUString aPrefix = stlPoolLayoutPrefix(rLayoutName);
    for (sal_uInt16 n = 1; n <= 9; ++n)
        aSheets.push_back(Find(aPrefix + levelName(STR_LAYOUT_OUTLINE, n), QFX_STYLE_FAMILY_PAGE,
                               QFXSTYLEBIT_ALL));
    return aSheets;
}

// Lists the names CreateLayoutSheets would use, in the same order: nine outline levels and the
// five entries of LAYOUT_ROLES, 14 in all. It builds names only and does not look whether the
// sheets exist. A new layout sheet has to be added in both places.
std::vector<rtl::OUString>
QdStyleSheetPool::MakeLayoutSheetNames(const rtl::OUString& rLayoutName) const
{
    std::vector<rtl::OUString> aNames;
    aNames.reserve(14);
    const rtl::OUString aPrefix = stlPoolLayoutPrefix(rLayoutName);
    for (sal_uInt16 n = 1; n <= 9; ++n)
        aNames.push_back(aPrefix + levelName(STR_LAYOUT_OUTLINE, n));
    for (const LayoutSheetRole& rRole : LAYOUT_ROLES)
        aNames.push_back(aPrefix + stlPoolResString(rRole.mnNameRes));
    return aNames;
}

// Finds sheets by prefix instead of by the fixed list of names, so it also returns page sheets of
// the layout that have other names. Matches are appended; what rSheets held before stays.
void QdStyleSheetPool::CollectLayoutSheets(const rtl::OUString& rLayoutName, SheetVector& rSheets)
{
    const rtl::OUString aPrefix = stlPoolLayoutPrefix(rLayoutName);
    for (const auto& rSheet : GetStyles())
    {
        if (rSheet->GetFamily() != QFX_STYLE_FAMILY_PAGE)
            continue;
        const rtl::OUString& rName = rSheet->GetName();
        // The length test leaves out a sheet whose name is the bare prefix with nothing after it.
        if (rName.getLength() > aPrefix.getLength() && rName.startsWith(aPrefix))
            if (auto* pQdSheet = dynamic_cast<QdStyleSheet*>(rSheet.get()))
                rSheets.emplace_back(pQdSheet);
    }
}

void QdStyleSheetPool::CreateLayoutSheets(const rtl::OUString& rLayoutName, bool)
{
    // Makes, with the module's defaults, each sheet of the layout that the pool lacks: outline
    // levels 1 .. 9 (chained again to their parents when one was made), title, subtitle, notes,
    // background objects and background. Existing sheets are left as they are.
    const rtl::OUString aPrefix = stlPoolLayoutPrefix(rLayoutName);

    LayoutFonts aFonts;
    {
        // These fonts stay default-constructed when the pool has no document.
        Font aLatin, aAsian, aComplex;
        if (mpDoc)
            mpDoc->GetDefaultFonts(aLatin, aAsian, aComplex);
        aFonts.maLatin = QvxFontItem(aLatin, EE_CHAR_FONTINFO);
        aFonts.maAsian = QvxFontItem(aAsian, EE_CHAR_FONTINFO_CJK);
        aFonts.maComplex = QvxFontItem(aComplex, EE_CHAR_FONTINFO_CTL);
    }
    aFonts.maBullet = MakeBulletFont();
    // Without a document the complex script height equals the Latin one.
    auto complexHeight = [this](sal_uInt32 nHeight)
    { return mpDoc ? mpDoc->ScaleComplexFontHeight(nHeight) : nHeight; };
    // The help id has to be set before the sheet goes to SetDefaultNumbering, which chooses the
    // numbering by it. The parent starts empty; outline levels get theirs after the loop.
    auto makeSheet = [this](const rtl::OUString& rName, sal_uInt32 nHelpId) -> QfxStyleSheetBase&
    {
        QfxStyleSheetBase& rSheet = Make(rName, QFX_STYLE_FAMILY_PAGE, QD_LAYOUTSHEET_MASK);
        rSheet.SetHelpId(rtl::OUString(), nHelpId);
        rSheet.SetParent(rtl::OUString());
        return rSheet;
    };

    QvxULSpaceItem aUlSpace(EE_PARA_ULSPACE);
    bool bCreated = false;
    for (sal_uInt16 n = 1; n <= 9; ++n)
    {
        const rtl::OUString aName = aPrefix + levelName(STR_LAYOUT_OUTLINE, n);
        if (Find(aName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase& rSheet = makeSheet(aName, HID_PSEUDOSHEET_OUTLINE + n);
        QfxItemSet& rSet = rSheet.GetItemSet();
        // Only level 1 carries fonts, decoration, line, fill and bullets. Levels 2 to 9 store just
        // their heights and spacing and inherit the rest through the parent chain set further
        // down, so without that chain they would fall back to pool defaults.
        if (n == 1)
        {
            putCharacterSet(rSet, aFonts);
            putDecorationSet(rSet);
            putNoLineNoFill(rSet);
            rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
            SetDefaultNumbering(rSheet, aFonts.maBullet);
        }
        const QdOutlineLevelDefaults& rLevel = GetOutlineLevelDefaults(n);
        putHeights(rSet, rLevel.mnHeight, complexHeight(rLevel.mnHeight));
        // One item object is reused for all levels, so both values are set on each pass. The space
        // above falls from 500 at level 1 to 100 from level 5 on.
        aUlSpace.SetUpper(rLevel.mnUpper);
        aUlSpace.SetLower(0);
        rSet.Put(aUlSpace);
        bCreated = true;
    }

    // Runs over the whole outline, not only over the new sheets: a level added in the middle must
    // become the parent of the existing level below it. When nothing was made, the parents stay
    // untouched.
    if (bCreated)
    {
        // Level n inherits from the nearest existing level above it.
        QfxStyleSheetBase* pPrevious = nullptr;
        for (QfxStyleSheetBase* pSheet : CollectOutlineSheets(rLayoutName))
        {
            if (!pSheet)
                continue;
            if (pPrevious)
                pSheet->SetParent(pPrevious->GetName());
            pPrevious = pSheet;
        }
    }

    // Tests one role of the layout at a time, so a layout that has some of these sheets gets only
    // the others.
    auto missing = [&](sal_uInt16 nNameRes)
    { return !Find(aPrefix + stlPoolResString(nNameRes), QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL); };

    // title and subtitle differ in their heights, vertical adjustment and the subtitle's indents
    auto makeTitle = [&](sal_uInt16 nNameRes, sal_uInt32 nHelpId, sal_uInt32 nHeight,
                         QdrTextVertAdjust eAdjust, bool bIndents)
    {
        QfxStyleSheetBase& rSheet = makeSheet(aPrefix + stlPoolResString(nNameRes), nHelpId);
        QfxItemSet& rSet = rSheet.GetItemSet();
        putNoLineNoFill(rSet);
        putCharacterSet(rSet, aFonts);
        putHeights(rSet, nHeight, complexHeight(nHeight));
        putDecorationSet(rSet);
        rSet.Put(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
        rSet.Put(QdrTextVertAdjustItem(eAdjust));
        rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
        if (bIndents)
            rSet.Put(QvxLRSpaceItem(0, 0, 0, 0, EE_PARA_LRSPACE));
        // The bullet font is shared by all sheets made in this call, and the numbering for outline
        // level 1 sets its height to 846. Setting it again before each use gives the title 1552
        // and the subtitle 1129, whether or not outline sheets were made first.
        aFonts.maBullet.SetHeight(long(nHeight));
        SetDefaultNumbering(rSheet, aFonts.maBullet);
    };
    if (missing(STR_LAYOUT_TITLE))
        makeTitle(STR_LAYOUT_TITLE, HID_PSEUDOSHEET_TITLE, 1552, QDRTEXTVERTADJUST_CENTER, false);
    if (missing(STR_LAYOUT_SUBTITLE))
        makeTitle(STR_LAYOUT_SUBTITLE, HID_PSEUDOSHEET_SUBTITLE, 1129, QDRTEXTVERTADJUST_TOP, true);

    // Notes get no numbering: SetDefaultNumbering is not called, and it has no case for their help
    // id.
    if (missing(STR_LAYOUT_NOTES))
    {
        QfxItemSet& rSet =
            makeSheet(aPrefix + stlPoolResString(STR_LAYOUT_NOTES), HID_PSEUDOSHEET_NOTES)
                .GetItemSet();
        putNoLineNoFill(rSet);
        putCharacterSet(rSet, aFonts);
        putHeights(rSet, 705, complexHeight(705));
        putDecorationSet(rSet);
        // The indent of 600 and the first-line offset of -600 cancel out on the first line, which
        // gives a hanging indent.
        rSet.Put(QvxLRSpaceItem(0, 0, 600, -600, EE_PARA_LRSPACE));
        rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
    }

    if (missing(STR_LAYOUT_BACKGROUNDOBJECTS))
    {
        QfxItemSet& rSet = makeSheet(aPrefix + stlPoolResString(STR_LAYOUT_BACKGROUNDOBJECTS),
                                     HID_PSEUDOSHEET_BACKGROUNDOBJECTS)
                               .GetItemSet();
        // The shadow is off, but its colour and distances are stored all the same. An object that
        // only switches the shadow on then gets a grey one, offset by 300 in both directions.
        rSet.Put(QdrShadowItem(false));
        rSet.Put(QdrShadowColorItem(rtl::OUString(), Color(RGB_COLORDATA(0x80, 0x80, 0x80))));
        rSet.Put(QdrShadowXDistItem(300));
        rSet.Put(QdrShadowYDistItem(300));
        rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
    }

    if (missing(STR_LAYOUT_BACKGROUND))
    {
        QfxItemSet& rSet =
            makeSheet(aPrefix + stlPoolResString(STR_LAYOUT_BACKGROUND), HID_PSEUDOSHEET_BACKGROUND)
                .GetItemSet();
        putNoLineNoFill(rSet);
        rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
    }
}

// Starts with height 1000, which the outline, title and subtitle cases replace with the height of
// their own text. The font is returned by value, so callers may change it freely.
Font QdStyleSheetPool::MakeBulletFont()
{
    Font aFont(rtl::OUString(u"QuorSymbol"), Size(0, 1000));
    // Bullets are given as Unicode code points such as 0x25CF, so the font must be addressed as
    // Unicode and not through a symbol encoding.
    aFont.SetCharSet(RTL_TEXTENCODING_UNICODE);
    aFont.SetWeight(WEIGHT_NORMAL);
    aFont.SetUnderline(UNDERLINE_NONE);
    aFont.SetStrikeout(STRIKEOUT_NONE);
    aFont.SetItalic(ITALIC_NONE);
    aFont.SetOutline(false);
    aFont.SetShadow(false);
    aFont.SetColor(Color(COL_AUTO));
    aFont.SetTransparent(true);
    return aFont;
}

// Builds a rule with the same bullet on every level, where only the indents differ. The caller
// owns the returned rule.
std::unique_ptr<QvxNumRule> QdStyleSheetPool::CreateStandardBulletRule(Font& rBulletFont)
{
    QvxNumberFormat aFormat = bulletFormat();
    aFormat.SetBulletFont(&rBulletFont);
    aFormat.SetBulletChar(0x25CF);
    aFormat.SetBulletRelSize(45);
    auto pRule = std::make_unique<QvxNumRule>(0x1A, QVX_MAX_NUM, false);
    for (sal_uInt16 nLevel = 0; nLevel < QVX_MAX_NUM; ++nLevel)
    {
        // Level 0 sits at the margin with no offset. Level 1 starts at 1200 and each further level
        // adds 600, so level 3 is at 1200 + 600 * 2 = 2400. From level 1 on, the offset of -600
        // puts the bullet 600 to the left of the text.
        const short nSpace = nLevel == 0 ? 0 : short(1200 + 600 * (nLevel - 1));
        aFormat.SetFirstLineOffset(nLevel == 0 ? 0 : -600);
        aFormat.SetAbsLSpace(nSpace);
        aFormat.SetLSpace(nSpace);
        pRule->SetLevel(nLevel, aFormat);
    }
    return pRule;
}

void QdStyleSheetPool::SetDefaultNumbering(QfxStyleSheetBase& rSheet, Font& rBulletFont)
{
    // One case per sheet that has a default numbering, told by its help id; see the header.
    rtl::OUString aHelpFile;
    // The call needs a string for the help file name, but only the number matters here.
    const sal_uInt32 nHelpId = rSheet.GetHelpId(aHelpFile);
    std::unique_ptr<QvxNumRule> pRule;

    switch (nHelpId)
    {
    case HID_STANDARD_STYLESHEET_NAME:
        pRule = CreateStandardBulletRule(rBulletFont);
        break;
    case HID_PSEUDOSHEET_TITLE:
    case HID_PSEUDOSHEET_SUBTITLE:
    {
        // the text attribute pool's default rule gives the indents and colours
        QfxItemPool& rItemPool = rSheet.GetPool().GetPool();
        // Text attributes may live in a secondary pool chained to the item pool; when there is
        // none, the item pool itself is asked for the default.
        QfxItemPool* pTextPool =
            rItemPool.GetSecondaryPool() ? rItemPool.GetSecondaryPool() : &rItemPool;
        const auto* pDefaultItem =
            PTR_CAST(QvxNumBulletItem, &pTextPool->GetDefaultItem(EE_PARA_NUMBULLET));
        // Without a default bullet item there is no rule to start from, so the sheet keeps the
        // numbering it has and nothing is broadcast.
        if (!pDefaultItem)
            return;
        const QvxNumRule& rDefaultRule = pDefaultItem->GetNumRule();
        pRule = std::make_unique<QvxNumRule>(rDefaultRule.GetFeatureFlags(), QVX_MAX_NUM, false);
        for (sal_uInt16 nLevel = 0; nLevel < QVX_MAX_NUM; ++nLevel)
        {
            // Starts from a copy of the default level, so whatever is not overwritten below keeps
            // the default's value. Type, start, relative size, character and font are replaced.
            QvxNumberFormat aFormat(rDefaultRule.GetLevel(nLevel));
            aFormat.SetNumberingType(QVX_NUM_CHAR_SPECIAL);
            aFormat.SetStart(1);
            aFormat.SetBulletRelSize(45);
            aFormat.SetBulletChar(0x25CF);
            aFormat.SetBulletFont(&rBulletFont);
            pRule->SetLevel(nLevel, aFormat);
        }
        break;
    }
    // Only level 1 has a case. Deeper outline sheets inherit its rule, which already describes
    // every numbering level.
    case HID_PSEUDOSHEET_OUTLINE + 1:
    {
        QvxNumberFormat aFormat = bulletFormat();
        // Changes the caller's font, not a copy. Code that goes on using the same font must set
        // its own height again, as CreateLayoutSheets does for title and subtitle.
        rBulletFont.SetHeight(846);
        aFormat.SetBulletFont(&rBulletFont);
        pRule = std::make_unique<QvxNumRule>(0x5A, QVX_MAX_NUM, false);
        for (sal_uInt16 nLevel = 0; nLevel < QVX_MAX_NUM; ++nLevel)
        {
            // Each level moves the text 1200 further in: level 0 at 1200, level 2 at 3600. With
            // the offsets from OUTLINE_BULLETS, the bullet of level 0 stands at 1200 - 900 = 300
            // and that of level 2 at 3600 - 800 = 2800.
            const short nSpace = short(1200 * (nLevel + 1));
            aFormat.SetAbsLSpace(nSpace);
            aFormat.SetLSpace(nSpace);
            aFormat.SetBulletChar(OUTLINE_BULLETS[nLevel].mcBullet);
            aFormat.SetBulletRelSize(OUTLINE_BULLETS[nLevel].mnSize);
            aFormat.SetFirstLineOffset(OUTLINE_BULLETS[nLevel].mnFirstLineOffset);
            pRule->SetLevel(nLevel, aFormat);
        }
        break;
    }
    // Sheets with other help ids have no default numbering and are left unchanged, without a
    // broadcast.
    default:
        return;
    }

    rSheet.GetItemSet().Put(QvxNumBulletItem(*pRule, EE_PARA_NUMBULLET));
    // Tells listeners that the sheet's data changed, as they may hold values taken from the old
    // numbering. It must follow the Put, so that they read the new rule.
    if (auto* pBroadcaster = dynamic_cast<QfxBroadcaster*>(&rSheet))
        pBroadcaster->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
}

// Copies the layout's known sheets that this pool lacks and appends them to rCreated. Sheets
// already here win over those of the source, and names missing in the source are skipped.
void QdStyleSheetPool::CopyLayoutSheetsFrom(const rtl::OUString& rLayoutName,
                                            QdStyleSheetPool& rSource, SheetVector& rCreated)
{
    for (const rtl::OUString& rName : MakeLayoutSheetNames(rLayoutName))
    {
        if (Find(rName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase* pSourceSheet =
            rSource.Find(rName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
        if (!pSourceSheet)
            continue;
        QfxStyleSheetBase& rSheet = Make(rName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
        rtl::OUString aHelpFile;
        const sal_uInt32 nHelpId = pSourceSheet->GetHelpId(aHelpFile);
        // The help id goes along with the items, because later calls recognise the sheet by it and
        // not by its name.
        rSheet.SetHelpId(aHelpFile, nHelpId);
        rSheet.GetItemSet().Put(pSourceSheet->GetItemSet());
        if (auto* pQdSheet = dynamic_cast<QdStyleSheet*>(&rSheet))
            rCreated.emplace_back(pQdSheet);
    }

    // Parents are set in a second pass, when all levels that could be copied are present. Only
    // sheets without a parent get one, so existing links are kept. The pass stops at the first
    // missing level.
    std::vector<QfxStyleSheetBase*> aOutline = CollectOutlineSheets(rLayoutName);
    for (std::size_t i = 1; i < aOutline.size(); ++i)
    {
        if (!aOutline[i - 1] || !aOutline[i])
            break;
        if (aOutline[i]->GetParent().isEmpty())
            aOutline[i]->SetParent(aOutline[i - 1]->GetName());
    }
}

void QdStyleSheetPool::CopyGraphicStyles(QdStyleSheetPool& rSource)
{
    CopySheetsOfFamily(rSource, QFX_STYLE_FAMILY_PARA);
}

void QdStyleSheetPool::CopyCellStyles(QdStyleSheetPool& rSource)
{
    CopySheetsOfFamily(rSource, QFX_STYLE_FAMILY_FRAME);
}

// Rebuilds the source's designs in this pool's table family. Each area of a new design is linked
// to this document's cell style of the same name, so CopyCellStyles should run first; otherwise
// the styles are not found and those areas keep their defaults.
void QdStyleSheetPool::CopyTableDesigns(QdStyleSheetPool& rSource)
{
    orv::Reference<container::XIndexAccess> xSource(rSource.mxTableFamily, orv::QUERY);
    orv::Reference<container::XNameContainer> xTarget(mxTableFamily, orv::QUERY);
    orv::Reference<lang::XSingleServiceFactory> xFactory(mxTableFamily, orv::QUERY);
    // All three interfaces are needed: indexed reading from the source, and inserting by name and
    // creating designs on the target. If one is missing, nothing is copied.
    if (!xSource.is() || !xTarget.is() || !xFactory.is())
        return;
    orv::Reference<container::XNameAccess> xCells(mxCellFamily.get());
    for (sal_Int32 nIndex = 0; nIndex < xSource->getCount(); ++nIndex)
    {
        try
        {
            orv::Reference<style::XStyle> xSourceDesign(xSource->getByIndex(nIndex), orv::QUERY);
            if (!xSourceDesign.is())
                continue;
            orv::Reference<style::XStyle> xNewDesign(xFactory->createInstance(), orv::QUERY);
            if (xNewDesign.is())
            {
                orv::Reference<container::XNameAccess> xSourceCells(xSourceDesign, orv::QUERY);
                orv::Reference<container::XNameReplace> xNewCells(xNewDesign, orv::QUERY);
                if (xSourceCells.is() && xNewCells.is())
                    for (const rtl::OUString& rArea : xSourceCells->getElementNames())
                    {
                        orv::Reference<style::XStyle> xSourceCell(xSourceCells->getByName(rArea),
                                                                  orv::QUERY);
                        if (!xSourceCell.is())
                            continue;
                        orv::Reference<style::XStyle> xCell;
                        // This inner try limits a missing cell style to its one area; the outer
                        // one would give up the whole design.
                        try
                        {
                            if (xCells.is())
                                xCell.set(xCells->getByName(xSourceCell->getName()), orv::QUERY);
                        }
                        catch (const container::NoSuchElementException&)
                        {
                            // this document lacks that cell style: the design keeps its default
                            cppo::logDroppedException();
                        }
                        // Stores this pool's cell style, not the source's, so the copied design
                        // does not refer to sheets of the other document.
                        if (xCell.is())
                            xNewCells->replaceByName(rArea, orv::makeAny(xCell));
                    }
            }
            const rtl::OUString aName = xSourceDesign->getName();
            // Unlike sheets, a design of the same name is overwritten by the one from the source.
            if (xTarget->hasByName(aName))
                xTarget->replaceByName(aName, orv::makeAny(xNewDesign));
            else
                xTarget->insertByName(aName, orv::makeAny(xNewDesign));
        }
        catch (const orv::Exception&)
        {
            // a design that cannot be copied is left out; the others still come
            cppo::logDroppedException();
        }
    }
}

// Copies every sheet of one family whose name is not taken here. If the source is this very pool,
// each name is found at once and nothing is made.
void QdStyleSheetPool::CopySheetsOfFamily(QdStyleSheetPool& rSource, QfxStyleFamily eFamily)
{
    // Holds the new sheets with the parent names to give them later. Sheets that already existed
    // are not listed, so their parents stay as they are.
    std::vector<std::pair<rtl::Reference<QfxStyleSheetBase>, rtl::OUString>> aParents;
    // Copy the list: Make on this pool never touches the source, but the source may be this.
    const std::vector<rtl::Reference<QfxStyleSheetBase>> aSourceSheets(rSource.GetStyles());
    for (const auto& rSourceSheet : aSourceSheets)
    {
        if (rSourceSheet->GetFamily() != eFamily)
            continue;
        const rtl::OUString& rName = rSourceSheet->GetName();
        if (Find(rName, eFamily, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase& rSheet = Make(rName, eFamily, QFXSTYLEBIT_ALL);
        // The sheet is made with the full mask, then takes over the source's, so that properties
        // such as being user-defined survive the copy.
        rSheet.SetMask(rSourceSheet->GetMask());
        rtl::OUString aHelpFile;
        const sal_uInt32 nHelpId = rSourceSheet->GetHelpId(aHelpFile);
        rSheet.SetHelpId(aHelpFile, nHelpId);
        rSheet.GetItemSet().Put(rSourceSheet->GetItemSet());
        if (!rSourceSheet->GetParent().isEmpty())
            aParents.emplace_back(&rSheet, rSourceSheet->GetParent());
    }
    // Parents may come later in the source than their children.
    for (auto& [sheet, parent] : aParents)
        sheet->SetParent(parent);
}

// Makes the pseudo sheets that are missing and sets the help ids on all of them, old and new. It
// may be called again at any time: existing sheets are neither replaced nor doubled.
void QdStyleSheetPool::EnsurePseudoSheets()
{
    for (const LayoutSheetRole& rRole : PSEUDO_ROLES)
    {
        const rtl::OUString aName = stlPoolResString(rRole.mnNameRes);
        QfxStyleSheetBase* pSheet = Find(aName, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL);
        if (!pSheet)
        {
            pSheet = &Make(aName, QFX_STYLE_FAMILY_PSEUDO, QD_PSEUDOSHEET_MASK);
            pSheet->SetParent(rtl::OUString());
            // A new pseudo sheet listens to the pool itself to receive its broadcasts. This is
            // done only on creation, so repeated calls do not register a sheet twice.
            if (auto* pListener = dynamic_cast<QfxListener*>(pSheet))
                pListener->StartListening(*this);
        }
        pSheet->SetHelpId(rtl::OUString(), rRole.mnHelpId);
    }

    SetSearchMask(QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL);

    // The last outline sheet made in this call. On a pool without these sheets the levels thus
    // form a chain: level 1 has no parent, level 2 inherits from level 1, and so on up to level 9.
    QfxStyleSheetBase* pLatest = nullptr;
    for (sal_uInt16 n = 1; n <= 9; ++n)
    {
        const rtl::OUString aName = levelName(STR_PSEUDOSHEET_OUTLINE, n);
        QfxStyleSheetBase* pSheet = Find(aName, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL);
        if (!pSheet)
        {
            pSheet = &Make(aName, QFX_STYLE_FAMILY_PSEUDO, QD_PSEUDOSHEET_MASK);
            if (pLatest)
                pSheet->SetParent(pLatest->GetName());
            pLatest = pSheet;
            if (auto* pListener = dynamic_cast<QfxListener*>(pSheet))
                pListener->StartListening(*this);
        }
        // Set for existing sheets too, since localizedName works out the level from this number.
        pSheet->SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_OUTLINE + n);
    }
}

// Renames built-in sheets to the names in the loaded resources. A sheet is recognised by its help
// id, so it does not matter in which language its present name is.
void QdStyleSheetPool::LocalizeStandardNames()
{
    std::vector<rtl::Reference<QfxStyleSheetBase>> aRemove;
    // Works on a copy of the list, because renaming and removing change the pool while the loop
    // runs. The counted references also keep the sheets alive until the end.
    const std::vector<rtl::Reference<QfxStyleSheetBase>> aSheets(GetStyles());
    for (const auto& rSheet : aSheets)
    {
        if (rSheet->IsUserDefined())
            continue;
        rtl::OUString aHelpFile;
        const rtl::OUString aNewName = localizedName(rSheet->GetHelpId(aHelpFile));
        if (aNewName.isEmpty() || aNewName == rSheet->GetName())
            continue;
        // Another sheet of the family already has the wanted name, so this one would be its
        // double. It is only noted here and removed after the loop.
        if (Find(aNewName, rSheet->GetFamily(), QFXSTYLEBIT_ALL))
            aRemove.push_back(rSheet);
        else
            rSheet->SetName(aNewName);
    }
    for (const auto& rSheet : aRemove)
        Remove(rSheet.get());
}

// -------------------------------------------------------------- the families container

namespace
{
// The context is passed as a plain interface pointer, so the pool and the family can share this
// helper.
void throwDisposed(orv::XInterface* pContext)
{
    throw lang::DisposedException(rtl::OUString(), orv::Reference<orv::XInterface>(pContext));
}
} // namespace

// Keyed by the address of the page, so RemoveLayoutFamily has to be called before the page goes
// away. getName throws for a family whose page is gone, and families() asks every layout family
// for its name, so one stale entry would break all lookups by name.
void QdStyleSheetPool::AddLayoutFamily(QdrPage& rMasterPage)
{
    maLayoutFamilies[&rMasterPage] = new QdStyleFamily(*this, rMasterPage);
}

void QdStyleSheetPool::RemoveLayoutFamily(QdrPage& rMasterPage)
{
    auto it = maLayoutFamilies.find(&rMasterPage);
    if (it == maLayoutFamilies.end())
        return;
    // This reference keeps the family alive through erase, which drops the map's own, until it has
    // been disposed.
    rtl::Reference<QdStyleFamily> xFamily = it->second;
    maLayoutFamilies.erase(it);
    try
    {
        xFamily->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // The family has left the map already; a failed disposal leaves nothing to undo.
        cppo::logDroppedException();
    }
}

// The helper's interfaces are tried first; whatever it does not know goes to the base pool.
orv::Any QdStyleSheetPool::queryInterface(const orv::Type& rType)
{
    orv::Any aResult = ImplHelper::queryInterface(rType);
    if (aResult.hasValue())
        return aResult;
    return QfxStyleSheetPool::queryInterface(rType);
}

// Forwarded to the base pool, so that references taken through either base class share one count.
void QdStyleSheetPool::acquire() noexcept
{
    QfxStyleSheetPool::acquire();
}
void QdStyleSheetPool::release() noexcept
{
    QfxStyleSheetPool::release();
}

rtl::OUString QdStyleSheetPool::getImplementationName()
{
    return u"QdStyleSheetPool";
}

bool QdStyleSheetPool::supportsService(const rtl::OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<rtl::OUString> QdStyleSheetPool::getSupportedServiceNames()
{
    orv::Sequence<rtl::OUString> aNames(1);
    aNames.getArray()[0] = u"com.tav.quor.style.StyleFamilies";
    return aNames;
}

// A null mpDoc is the mark of a disposed pool. The cast to XNameAccess picks one of the several
// XInterface bases, which would otherwise be ambiguous.
void QdStyleSheetPool::ThrowIfDisposed()
{
    if (!mpDoc)
        throwDisposed(static_cast<container::XNameAccess*>(this));
}

// Builds the list of names and families anew on each call. Layout names come from the master pages
// at that moment, so a renamed layout is found under its new name at once.
std::vector<std::pair<rtl::OUString, orv::Reference<container::XNameAccess>>>
QdStyleSheetPool::families()
{
    std::vector<std::pair<rtl::OUString, orv::Reference<container::XNameAccess>>> aOut;
    aOut.emplace_back(mxGraphicFamily.is() ? mxGraphicFamily->getName() : rtl::OUString(),
                      orv::Reference<container::XNameAccess>(mxGraphicFamily.get()));
    aOut.emplace_back(mxCellFamily.is() ? mxCellFamily->getName() : rtl::OUString(),
                      orv::Reference<container::XNameAccess>(mxCellFamily.get()));
    aOut.emplace_back(maTableFamilyName, mxTableFamily);
    for (const auto& [page, family] : maLayoutFamilies)
        aOut.emplace_back(family->getName(), orv::Reference<container::XNameAccess>(family.get()));
    // a family the pool lacks has no name to be found by
    std::erase_if(aOut, [](const auto& rEntry) { return !rEntry.second.is(); });
    return aOut;
}

orv::Type QdStyleSheetPool::getElementType()
{
    ThrowIfDisposed();
    return cppo::detail::typeOf<container::XNameAccess>();
}

bool QdStyleSheetPool::hasElements()
{
    return true;
}

// Graphic, cell and table families count as three, and each master page adds one: with two master
// pages the result is 5.
sal_Int32 QdStyleSheetPool::getCount()
{
    ThrowIfDisposed();
    return sal_Int32(maLayoutFamilies.size()) + 3;
}

// Order: graphic, cell, table, then the layouts. Index 4 is entry 4 - 3 = 1 of the layout map, the
// second one. That map is ordered by page address, so these indexes do not follow the order of the
// master pages.
orv::Any QdStyleSheetPool::getByIndex(sal_Int32 nIndex)
{
    switch (nIndex)
    {
    case 0:
        return orv::makeAny(orv::Reference<container::XNameAccess>(mxGraphicFamily.get()));
    case 1:
        return orv::makeAny(orv::Reference<container::XNameAccess>(mxCellFamily.get()));
    case 2:
        return orv::makeAny(mxTableFamily);
    default:
        if (nIndex > 2 && std::size_t(nIndex - 3) < maLayoutFamilies.size())
        {
            auto it = maLayoutFamilies.begin();
            std::advance(it, nIndex - 3);
            return orv::makeAny(orv::Reference<container::XNameAccess>(it->second.get()));
        }
        throw lang::IndexOutOfBoundsException(rtl::OUString(), orv::Reference<orv::XInterface>());
    }
}

orv::Sequence<rtl::OUString> QdStyleSheetPool::getElementNames()
{
    ThrowIfDisposed();
    const auto aAll = families();
    orv::Sequence<rtl::OUString> aNames(sal_Int32(aAll.size()));
    for (std::size_t i = 0; i < aAll.size(); ++i)
        aNames.getArray()[i] = aAll[i].first;
    return aNames;
}

bool QdStyleSheetPool::hasByName(const rtl::OUString& rName)
{
    ThrowIfDisposed();
    for (const auto& [familyName, family] : families())
        if (familyName == rName)
            return true;
    return false;
}

// The first match counts, and the fixed families come before the layouts. A layout that has the
// same name as one of them is therefore reached by index only.
orv::Any QdStyleSheetPool::getByName(const rtl::OUString& rName)
{
    ThrowIfDisposed();
    for (const auto& [familyName, family] : families())
        if (familyName == rName)
            return orv::makeAny(family);
    throw container::NoSuchElementException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

void QdStyleSheetPool::DisposeSheets()
{
    // Disposing the sheets may drop the last outside reference to the pool; this one keeps it
    // alive until the method ends.
    const rtl::Reference<QdStyleSheetPool> xKeep(this);
    // A counted copy, so that the loop is not disturbed if maTiedSheets changes while sheets are
    // disposed, and so that the sheets still exist for the second loop.
    const std::vector<rtl::Reference<QdStyleSheet>> aSheets(maTiedSheets.begin(),
                                                            maTiedSheets.end());
    for (const auto& xSheet : aSheets)
    {
        try
        {
            xSheet->dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // a listener's failure must not keep the other sheets tied to the pool
            cppo::logDroppedException();
        }
    }
    // Item sets are released only after dispose has been called on every sheet, so none is taken
    // away while other sheets are still being disposed.
    for (const auto& xSheet : aSheets)
        xSheet->ReleaseItemSet();
}

void QdStyleSheetPool::dispose()
{
    // A second call, or a call on a pool made without a document, does nothing.
    if (!mpDoc)
        return;
    if (mxGraphicFamily.is())
        mxGraphicFamily->dispose();
    mxGraphicFamily.clear();
    if (mxCellFamily.is())
        mxCellFamily->dispose();
    mxCellFamily.clear();
    orv::Reference<lang::XComponent> xTable(mxTableFamily, orv::QUERY);
    if (xTable.is())
        xTable->dispose();
    mxTableFamily.clear();
    std::map<const QdrPage*, rtl::Reference<QdStyleFamily>> aLayouts;
    // The member map is emptied before the first family is disposed, so code called back meanwhile
    // finds no half-disposed layouts in the pool.
    aLayouts.swap(maLayoutFamilies);
    for (auto& [page, family] : aLayouts)
    {
        try
        {
            family->dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // The pool is going: one family's failure must not keep the others undisposed.
            cppo::logDroppedException();
        }
    }
    // Cleared last: until here ThrowIfDisposed lets calls through, and from here on it refuses
    // them.
    mpDoc = nullptr;
}

orv::Sequence<orv::Type> QdStyleSheetPool::getTypes()
{
    return ImplHelper::getTypes();
}

orv::Sequence<sal_Int8> QdStyleSheetPool::getImplementationId()
{
    return ImplHelper::getImplementationId();
}

// ------------------------------------------------------------------------ a style family

QdStyleFamily::QdStyleFamily(QdStyleSheetPool& rPool, QfxStyleFamily eFamily)
    : mnFamily(eFamily), mpPool(&rPool)
{
}

// A layout family covers the sheets of one master page instead of the whole page family. mbLayout
// makes the other methods work on the map of that layout rather than on all sheets of the family.
QdStyleFamily::QdStyleFamily(QdStyleSheetPool& rPool, QdrPage& rMasterPage)
    : mnFamily(QFX_STYLE_FAMILY_PAGE), mpPool(&rPool), mbLayout(true), mxMasterPage(&rMasterPage)
{
}

// dispose() clears the pool pointer. FamilySheets, SheetFromElement and the layout map use it
// unchecked, so public methods have to call this before they reach them.
void QdStyleFamily::ThrowIfDisposed()
{
    if (!mpPool)
        throwDisposed(static_cast<container::XNameAccess*>(this));
}

// Returns the sheets in pool order as plain pointers, without references. The list is meant for
// immediate use, before the pool changes.
std::vector<QdStyleSheet*> QdStyleFamily::FamilySheets() const
{
    std::vector<QdStyleSheet*> aSheets;
    for (const auto& rSheet : mpPool->GetStyles())
        if (rSheet->GetFamily() == mnFamily)
            if (auto* pQdSheet = dynamic_cast<QdStyleSheet*>(rSheet.get()))
                aSheets.push_back(pQdSheet);
    return aSheets;
}

std::map<rtl::OUString, rtl::Reference<QdStyleSheet>>& QdStyleFamily::UpdateLayoutMap()
{
    QdrPage* pPage = mxMasterPage.get();
    if (!pPage)
        return maLayoutMap;
    const rtl::OUString aLayoutName = pPage->GetLayoutName();
    if (aLayoutName == maCachedLayoutName && !maLayoutMap.empty())
        return maLayoutMap;
    maCachedLayoutName = aLayoutName;
    const rtl::OUString aSeparator = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    const sal_Int32 nSep = aLayoutName.indexOf(aSeparator);
    // The page's layout name may carry a sheet name after the separator. Only the part up to and
    // including the separator is kept; a name without one gets it appended. "Blue", separator,
    // "Title" and plain "Blue" thus give the same prefix.
    const rtl::OUString aPrefix =
        nSep >= 0 ? aLayoutName.copy(0, nSep + aSeparator.getLength()) : aLayoutName + aSeparator;
    if (!maLayoutMap.empty() && maLayoutMap.begin()->second->GetName().startsWith(aPrefix))
        return maLayoutMap;
    maLayoutMap.clear();
    // Keyed by API name, which is how callers address sheets. The map is sorted, so layout
    // families list their sheets by name, while the other families keep pool order.
    for (QdStyleSheet* pSheet : FamilySheets())
        if (pSheet->GetName().startsWith(aPrefix))
            maLayoutMap[pSheet->GetApiName()] = pSheet;
    return maLayoutMap;
}

// Looks up by API name, not by the sheet's own name, which for layout sheets includes the prefix.
// An empty name is never found. The exception is the only sign of failure, so callers use the
// result without a test.
QdStyleSheet& QdStyleFamily::FindSheetByApiName(const rtl::OUString& rName)
{
    if (!rName.isEmpty())
    {
        if (mbLayout)
        {
            auto& rMap = UpdateLayoutMap();
            auto it = rMap.find(rName);
            if (it != rMap.end())
                return *it->second;
        }
        else
        {
            for (QdStyleSheet* pSheet : FamilySheets())
                if (pSheet->GetApiName() == rName)
                    return *pSheet;
        }
    }
    throw container::NoSuchElementException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

// Accepts only a sheet of this family that belongs to this pool and whose name the pool does not
// hold yet. Sheets of another document, foreign XStyle objects and sheets already inserted are
// refused.
QdStyleSheet& QdStyleFamily::SheetFromElement(const orv::Any& rElement)
{
    orv::Reference<style::XStyle> xStyle;
    // If the element holds no style, the reference stays empty, the cast gives null and the test
    // below throws.
    rElement >>= xStyle;
    auto* pSheet = dynamic_cast<QdStyleSheet*>(xStyle.get());
    if (!pSheet || pSheet->GetFamily() != mnFamily ||
        &pSheet->GetPool() != static_cast<QfxStyleSheetBasePool*>(mpPool) ||
        mpPool->Find(pSheet->GetName(), mnFamily, QFXSTYLEBIT_ALL))
        throw lang::IllegalArgumentException(rtl::OUString(), orv::Reference<orv::XInterface>(), 0);
    return *pSheet;
}

void QdStyleFamily::replaceByName(const rtl::OUString& rName, const orv::Any& rElement)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // Both sheets are looked up and checked before anything changes, so a wrong name or element
    // throws with the pool untouched.
    QdStyleSheet& rOld = FindSheetByApiName(rName);
    QdStyleSheet& rNew = SheetFromElement(rElement);
    // Keeps the old sheet alive while the pool lets go of it.
    const rtl::Reference<QdStyleSheet> xKeepOld(&rOld);
    mpPool->Remove(&rOld);
    mpPool->Insert(&rNew);
}

void QdStyleFamily::insertByName(const rtl::OUString& rName, const orv::Any& rElement)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    if (rName.isEmpty())
        throw lang::IllegalArgumentException(rtl::OUString(), orv::Reference<orv::XInterface>(), 0);
    QdStyleSheet& rSheet = SheetFromElement(rElement);
    // SetName refuses a name that cannot be taken, which is reported as an existing element. The
    // API name is set only after that, and the sheet enters the pool last.
    if (!rSheet.SetName(rName))
        throw container::ElementExistException(rtl::OUString(), orv::Reference<orv::XInterface>());
    rSheet.SetApiName(rName);
    mpPool->Insert(&rSheet);
}

void QdStyleFamily::removeByName(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    QdStyleSheet& rSheet = FindSheetByApiName(rName);
    // Built-in sheets cannot be removed, as the pool relies on finding them by name and help id.
    if (!rSheet.IsUserDefined())
        throw lang::WrappedTargetException(rtl::OUString(), orv::Reference<orv::XInterface>(),
                                           orv::Any());
    mpPool->Remove(&rSheet);
}

orv::Reference<orv::XInterface> QdStyleFamily::createInstance()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // Layout families have a fixed set of sheets, so new styles can be made only in the graphic
    // and cell families.
    if (mbLayout)
        throw lang::IllegalAccessException(rtl::OUString(), orv::Reference<orv::XInterface>());
    const rtl::Reference<QdStyleSheet> xSheet = QdStyleSheet::CreateUserStyle(*mpPool, mnFamily);
    return orv::Reference<orv::XInterface>(static_cast<style::XStyle*>(xSheet.get()));
}

// The arguments are ignored.
orv::Reference<orv::XInterface>
QdStyleFamily::createInstanceWithArguments(const orv::Sequence<orv::Any>&)
{
    return createInstance();
}

// Gives an empty reference, so callers must test it before use.
orv::Reference<beans::XPropertySetInfo> QdStyleFamily::getPropertySetInfo()
{
    return orv::Reference<beans::XPropertySetInfo>();
}

// DisplayName is the only property known. Layouts show their own name; the graphic and cell
// families show a text from the resources, which may differ from getName.
orv::Any QdStyleFamily::getPropertyValue(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    if (rName != u"DisplayName")
        throw beans::UnknownPropertyException(
            "unknown property: " + rName,
            orv::Reference<orv::XInterface>(static_cast<container::XNameAccess*>(this)));
    if (mbLayout)
        return orv::makeAny(getName());
    return orv::makeAny(stlPoolResString(
        mnFamily == QFX_STYLE_FAMILY_FRAME ? STR_CELL_STYLE_FAMILY : STR_GRAPHICS_STYLE_FAMILY));
}

// For a layout the name is read from the master page on each call and cut at the separator, so
// "Blue", separator, "Title" gives "Blue". When the page is gone there is no name to give, and the
// family counts as disposed.
rtl::OUString QdStyleFamily::getName()
{
    if (!mbLayout)
        return QdStyleSheet::GetFamilyString(mnFamily);
    QdrPage* pPage = mxMasterPage.get();
    if (!pPage)
        throwDisposed(static_cast<container::XNameAccess*>(this));
    rtl::OUString aName = pPage->GetLayoutName();
    const sal_Int32 nSep = aName.indexOf(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return nSep >= 0 ? aName.copy(0, nSep) : aName;
}

// Ignored: the name follows from the family or from the master page's layout name.
void QdStyleFamily::setName(const rtl::OUString&) {}

orv::Type QdStyleFamily::getElementType()
{
    return cppo::detail::typeOf<style::XStyle>();
}

bool QdStyleFamily::hasElements()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // A layout family answers true without looking at its sheets.
    return mbLayout || !FamilySheets().empty();
}

orv::Any QdStyleFamily::getByName(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    return orv::makeAny(orv::Reference<style::XStyle>(&FindSheetByApiName(rName)));
}

orv::Sequence<rtl::OUString> QdStyleFamily::getElementNames()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    std::vector<rtl::OUString> aNames;
    if (mbLayout)
        for (const auto& [apiName, sheet] : UpdateLayoutMap())
            aNames.push_back(sheet->GetApiName());
    else
        for (QdStyleSheet* pSheet : FamilySheets())
            aNames.push_back(pSheet->GetApiName());
    orv::Sequence<rtl::OUString> aOut(sal_Int32(aNames.size()));
    for (std::size_t i = 0; i < aNames.size(); ++i)
        aOut.getArray()[i] = aNames[i];
    return aOut;
}

bool QdStyleFamily::hasByName(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // Matches FindSheetByApiName, which refuses an empty name as well.
    if (rName.isEmpty())
        return false;
    if (mbLayout)
        return UpdateLayoutMap().count(rName) != 0;
    for (QdStyleSheet* pSheet : FamilySheets())
        if (pSheet->GetApiName() == rName)
            return true;
    return false;
}

sal_Int32 QdStyleFamily::getCount()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    return sal_Int32(mbLayout ? UpdateLayoutMap().size() : FamilySheets().size());
}

orv::Any QdStyleFamily::getByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // Negative indexes are ruled out before the casts to an unsigned type below; they end in the
    // exception, like those that are too large.
    if (nIndex >= 0)
    {
        if (mbLayout)
        {
            auto& rMap = UpdateLayoutMap();
            if (std::size_t(nIndex) < rMap.size())
            {
                auto it = rMap.begin();
                // Steps through the sorted map, so an index matches the position in
                // getElementNames as long as the sheets stay the same.
                std::advance(it, nIndex);
                return orv::makeAny(orv::Reference<style::XStyle>(it->second.get()));
            }
        }
        else
        {
            const std::vector<QdStyleSheet*> aSheets = FamilySheets();
            if (std::size_t(nIndex) < aSheets.size())
                return orv::makeAny(orv::Reference<style::XStyle>(aSheets[nIndex]));
        }
    }
    throw lang::IndexOutOfBoundsException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

rtl::OUString QdStyleFamily::getImplementationName()
{
    return u"QdStyleFamily";
}

bool QdStyleFamily::supportsService(const rtl::OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<rtl::OUString> QdStyleFamily::getSupportedServiceNames()
{
    orv::Sequence<rtl::OUString> aNames(1);
    aNames.getArray()[0] = u"com.tav.quor.style.StyleFamily";
    return aNames;
}

// Cuts the link to the pool and lets go of the sheets held by the map. May be called more than
// once.
void QdStyleFamily::dispose()
{
    mpPool = nullptr;
    maLayoutMap.clear();
}

namespace qd
{
// Gives a table the named design, or the one called "default" for an empty name. Nothing happens
// without a model, a table or a pool of this type, and an unknown name leaves the table unchanged.
void ApplyTableStyle(QdrModel* pModel, qdr::table::QdrTableObj* pTable,
                     const rtl::OUString& rStyleName)
{
    if (!pModel || !pTable)
        return;
    auto* pPool = dynamic_cast<QdStyleSheetPool*>(pModel->GetStyleSheetPool());
    if (!pPool)
        return;
    const rtl::OUString aName = rStyleName.isEmpty() ? rtl::OUString(u"default") : rStyleName;
    try
    {
        // QUERY_THROW turns an empty family reference into an exception, so it ends in the same
        // handler as a missing family or a disposed pool.
        const orv::Reference<container::XNameAccess> xFamily(pPool->getByName(u"table"),
                                                             orv::QUERY_THROW);
        // no such design: the table keeps the one it has
        if (xFamily->hasByName(aName))
            pTable->SetDesignName(aName);
    }
    catch (const orv::Exception&)
    {
        // a pool without table designs: the table keeps its design
        cppo::logDroppedException();
    }
}
} // namespace qd

#include <stlpool.hxx>

#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlsheet.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <shapekit/svdpage.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <memory>
#include <utility>

namespace
{
rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

rtl::OUString layoutPrefix(const rtl::OUString& layoutName)
{
    return layoutName + rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
}

rtl::OUString levelName(sal_uInt16 resId, sal_uInt16 level)
{
    return res(resId) + " " + rtl::OUString::number(level);
}

const QdOutlineLevelDefaults aOutlineLevels[] = {
    {32, QdStyleSheetPool::PointsToHeight(32), 500},
    {28, QdStyleSheetPool::PointsToHeight(28), 400},
    {24, QdStyleSheetPool::PointsToHeight(24), 300},
    {20, QdStyleSheetPool::PointsToHeight(20), 200},
    {20, QdStyleSheetPool::PointsToHeight(20), 100},
};

struct LayoutSheetRole
{
    sal_uInt16 nNameRes;
    sal_uInt32 nHelpId;
};

// After the outline levels, in creation order.
const LayoutSheetRole aLayoutRoles[] = {
    {STR_LAYOUT_TITLE, HID_PSEUDOSHEET_TITLE},
    {STR_LAYOUT_SUBTITLE, HID_PSEUDOSHEET_SUBTITLE},
    {STR_LAYOUT_NOTES, HID_PSEUDOSHEET_NOTES},
    {STR_LAYOUT_BACKGROUNDOBJECTS, HID_PSEUDOSHEET_BACKGROUNDOBJECTS},
    {STR_LAYOUT_BACKGROUND, HID_PSEUDOSHEET_BACKGROUND},
};

const LayoutSheetRole aPseudoRoles[] = {
    {STR_PSEUDOSHEET_TITLE, 59853},
    {STR_PSEUDOSHEET_SUBTITLE, 59869},
    {STR_PSEUDOSHEET_BACKGROUNDOBJECTS, 59864},
    {STR_PSEUDOSHEET_BACKGROUND, 59865},
    {STR_PSEUDOSHEET_NOTES, 59866},
};

struct HelpIdResource
{
    sal_uInt32 nHelpId;
    sal_uInt16 nRes;
};

const HelpIdResource aStandardNames[] = {
    {59838, 20796}, {59839, 20805}, {59840, 20806}, {59841, 20807}, {59842, 20808}, {59843, 20809},
    {59844, 20810}, {59845, 20811}, {59846, 20812}, {59847, 20813}, {59848, 20814}, {59849, 20815},
    {59850, 20816}, {59851, 20817}, {59852, 20818}, {59853, 20830}, {59864, 20832}, {59865, 20833},
    {59866, 20834}, {59869, 20835}, {59962, 20796}, {59963, 20820}, {59964, 20821}, {59965, 20822},
    {59966, 20823}, {59967, 20824},
};

// The fonts and bullet font that the new sheets of one layout share.
struct LayoutFonts
{
    QvxFontItem aLatin{EE_CHAR_FONTINFO};
    QvxFontItem aAsian{EE_CHAR_FONTINFO_CJK};
    QvxFontItem aComplex{EE_CHAR_FONTINFO_CTL};
    Font aBullet;
};

void putCharacterSet(QfxItemSet& set, const LayoutFonts& fonts)
{
    set.Put(fonts.aLatin);
    set.Put(fonts.aAsian);
    set.Put(fonts.aComplex);
    set.Put(QvxPostureItem(ITALIC_NONE, EE_CHAR_ITALIC));
    set.Put(QvxPostureItem(ITALIC_NONE, EE_CHAR_ITALIC_CJK));
    set.Put(QvxPostureItem(ITALIC_NONE, EE_CHAR_ITALIC_CTL));
    set.Put(QvxWeightItem(WEIGHT_NORMAL, EE_CHAR_WEIGHT));
    set.Put(QvxWeightItem(WEIGHT_NORMAL, EE_CHAR_WEIGHT_CJK));
    set.Put(QvxWeightItem(WEIGHT_NORMAL, EE_CHAR_WEIGHT_CTL));
}

void putDecorationSet(QfxItemSet& set)
{
    set.Put(QvxUnderlineItem(UNDERLINE_NONE, EE_CHAR_UNDERLINE));
    set.Put(QvxOverlineItem(UNDERLINE_NONE, EE_CHAR_OVERLINE));
    set.Put(QvxCrossedOutItem(STRIKEOUT_NONE, EE_CHAR_STRIKEOUT));
    set.Put(QvxShadowedItem(false, EE_CHAR_SHADOW));
    set.Put(QvxContourItem(false, EE_CHAR_OUTLINE));
    set.Put(QvxEmphasisMarkItem(EMPHASISMARK_NONE, EE_CHAR_EMPHASISMARK));
    set.Put(QvxCharReliefItem(RELIEF_NONE, EE_CHAR_RELIEF));
    set.Put(QvxColorItem(Color(COL_AUTO), EE_CHAR_COLOR));
}

void putHeights(QfxItemSet& set, sal_uInt32 height, sal_uInt32 complexHeight)
{
    set.Put(QvxFontHeightItem(height, 100, EE_CHAR_FONTHEIGHT));
    set.Put(QvxFontHeightItem(height, 100, EE_CHAR_FONTHEIGHT_CJK));
    set.Put(QvxFontHeightItem(complexHeight, 100, EE_CHAR_FONTHEIGHT_CTL));
}

void putNoLineNoFill(QfxItemSet& set)
{
    set.Put(XLineStyleItem(XLINE_NONE));
    set.Put(XFillStyleItem(XFILL_NONE));
}

QvxNumberFormat bulletFormat()
{
    QvxNumberFormat format(QVX_NUM_CHAR_SPECIAL, QVX_NUM_LABEL_WIDTH_AND_POSITION);
    format.SetBulletColor(Color(COL_AUTO));
    format.SetStart(1);
    format.SetNumAdjust(QVX_ADJUST_LEFT);
    return format;
}

// Bullets of the outline's first level, per level: character, size, first-line offset.
struct OutlineBullet
{
    sal_Unicode cBullet;
    sal_uInt16 nSize;
    short nFirstLineOffset;
};

const OutlineBullet aOutlineBullets[QVX_MAX_NUM] = {
    {0x25CF, 45, -900}, {0x2013, 75, -900}, {0x25CF, 45, -800}, {0x2013, 75, -600},
    {0x00BB, 75, -600}, {0x25CF, 45, -600}, {0x25CF, 45, -600}, {0x25CF, 45, -600},
    {0x25CF, 45, -600}, {0x25CF, 45, -600},
};

rtl::OUString localizedName(sal_uInt32 helpId)
{
    if (helpId >= 59855 && helpId <= 59863)
        return levelName(STR_PSEUDOSHEET_OUTLINE, sal_uInt16(helpId - HID_PSEUDOSHEET_OUTLINE));
    for (const HelpIdResource& entry : aStandardNames)
        if (entry.nHelpId == helpId)
            return res(entry.nRes);
    return rtl::OUString();
}
} // namespace

QdStyleSheetPoolDocument::~QdStyleSheetPoolDocument() = default;

void QdStyleSheetPoolDocument::GetDefaultFonts(Font& latin, Font& asian, Font& complex) const
{
    latin = Font();
    asian = Font();
    complex = Font();
}

sal_uInt32 QdStyleSheetPoolDocument::ScaleComplexFontHeight(sal_uInt32 height) const
{
    return height;
}

TYPEINIT1(QdStyleSheetPool, QfxStyleSheetPool)

QdStyleSheetPool::QdStyleSheetPool(QfxItemPool& pool, QdStyleSheetPoolDocument* doc)
    : QfxStyleSheetPool(pool), mpDoc(doc)
{
    if (mpDoc)
    {
        mxGraphicFamily = new QdStyleFamily(*this, QFX_STYLE_FAMILY_PARA);
        mxCellFamily = new QdStyleFamily(*this, QFX_STYLE_FAMILY_FRAME);
    }
}

// The families point back at the pool without counting it (a count would keep both alive
// for ever): whoever still holds one finds it disposed.
QdStyleSheetPool::~QdStyleSheetPool()
{
    for (auto& [page, family] : maLayoutFamilies)
        family->dispose();
    maLayoutFamilies.clear();
    if (mxCellFamily.is())
        mxCellFamily->dispose();
    if (mxGraphicFamily.is())
        mxGraphicFamily->dispose();
}

QfxStyleSheetBase* QdStyleSheetPool::Create(const rtl::OUString& name, QfxStyleFamily family,
                                            sal_uInt16 mask)
{
    return new QdStyleSheet(name, *this, family, mask);
}

QfxStyleSheetBase* QdStyleSheetPool::Create(const QfxStyleSheet& source)
{
    if (auto* qdSource = dynamic_cast<const QdStyleSheet*>(&source))
        return new QdStyleSheet(*qdSource);
    return QfxStyleSheetPool::Create(source);
}

QfxStyleSheetBase* QdStyleSheetPool::Create(const QfxStyleSheetBase& source)
{
    if (auto* qdSource = dynamic_cast<const QdStyleSheet*>(&source))
        return new QdStyleSheet(*qdSource);
    return QfxStyleSheetPool::Create(source);
}

const QdOutlineLevelDefaults& QdStyleSheetPool::GetOutlineLevelDefaults(sal_uInt16 level)
{
    if (level < 1)
        level = 1;
    return aOutlineLevels[std::min<sal_uInt16>(level, 5) - 1];
}

QfxStyleSheetBase* QdStyleSheetPool::FindTitleSheet(const rtl::OUString& layoutName)
{
    return Find(layoutPrefix(layoutName) + res(STR_LAYOUT_TITLE), QFX_STYLE_FAMILY_PAGE,
                QFXSTYLEBIT_ALL);
}

std::vector<QfxStyleSheetBase*>
QdStyleSheetPool::CollectOutlineSheets(const rtl::OUString& layoutName)
{
    std::vector<QfxStyleSheetBase*> sheets;
    sheets.reserve(9);
    const rtl::OUString prefix = layoutPrefix(layoutName);
    for (sal_uInt16 n = 1; n <= 9; ++n)
        sheets.push_back(Find(prefix + levelName(STR_LAYOUT_OUTLINE, n), QFX_STYLE_FAMILY_PAGE,
                              QFXSTYLEBIT_ALL));
    return sheets;
}

std::vector<rtl::OUString>
QdStyleSheetPool::MakeLayoutSheetNames(const rtl::OUString& layoutName) const
{
    std::vector<rtl::OUString> names;
    names.reserve(14);
    const rtl::OUString prefix = layoutPrefix(layoutName);
    for (sal_uInt16 n = 1; n <= 9; ++n)
        names.push_back(prefix + levelName(STR_LAYOUT_OUTLINE, n));
    for (const LayoutSheetRole& role : aLayoutRoles)
        names.push_back(prefix + res(role.nNameRes));
    return names;
}

void QdStyleSheetPool::CollectLayoutSheets(const rtl::OUString& layoutName, SheetVector& sheets)
{
    const rtl::OUString prefix = layoutPrefix(layoutName);
    for (const auto& sheet : GetStyles())
    {
        if (sheet->GetFamily() != QFX_STYLE_FAMILY_PAGE)
            continue;
        const rtl::OUString& name = sheet->GetName();
        if (name.getLength() > prefix.getLength() && name.startsWith(prefix))
            if (auto* qdSheet = dynamic_cast<QdStyleSheet*>(sheet.get()))
                sheets.emplace_back(qdSheet);
    }
}

void QdStyleSheetPool::CreateLayoutSheets(const rtl::OUString& layoutName, bool)
{
    const rtl::OUString prefix = layoutPrefix(layoutName);

    LayoutFonts fonts;
    {
        Font latin, asian, complex;
        if (mpDoc)
            mpDoc->GetDefaultFonts(latin, asian, complex);
        fonts.aLatin = QvxFontItem(latin, EE_CHAR_FONTINFO);
        fonts.aAsian = QvxFontItem(asian, EE_CHAR_FONTINFO_CJK);
        fonts.aComplex = QvxFontItem(complex, EE_CHAR_FONTINFO_CTL);
    }
    fonts.aBullet = MakeBulletFont();
    auto complexHeight = [this](sal_uInt32 height)
    { return mpDoc ? mpDoc->ScaleComplexFontHeight(height) : height; };
    auto makeSheet = [this](const rtl::OUString& name, sal_uInt32 helpId) -> QfxStyleSheetBase&
    {
        QfxStyleSheetBase& sheet = Make(name, QFX_STYLE_FAMILY_PAGE, QD_LAYOUTSHEET_MASK);
        sheet.SetHelpId(rtl::OUString(), helpId);
        sheet.SetParent(rtl::OUString());
        return sheet;
    };

    QvxULSpaceItem ulSpace(EE_PARA_ULSPACE);
    bool created = false;
    for (sal_uInt16 n = 1; n <= 9; ++n)
    {
        const rtl::OUString name = prefix + levelName(STR_LAYOUT_OUTLINE, n);
        if (Find(name, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase& sheet = makeSheet(name, HID_PSEUDOSHEET_OUTLINE + n);
        QfxItemSet& set = sheet.GetItemSet();
        if (n == 1)
        {
            putCharacterSet(set, fonts);
            putDecorationSet(set);
            putNoLineNoFill(set);
            set.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
            SetDefaultNumbering(sheet, fonts.aBullet);
        }
        const QdOutlineLevelDefaults& level = GetOutlineLevelDefaults(n);
        putHeights(set, level.nHeight, complexHeight(level.nHeight));
        ulSpace.SetUpper(level.nUpper);
        ulSpace.SetLower(0);
        set.Put(ulSpace);
        created = true;
    }

    if (created)
    {
        // Level n inherits from the nearest existing level above it.
        QfxStyleSheetBase* previous = nullptr;
        for (QfxStyleSheetBase* sheet : CollectOutlineSheets(layoutName))
        {
            if (!sheet)
                continue;
            if (previous)
                sheet->SetParent(previous->GetName());
            previous = sheet;
        }
    }

    auto missing = [&](sal_uInt16 nameRes)
    { return !Find(prefix + res(nameRes), QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL); };

    // title and subtitle differ in their heights, vertical adjustment and the subtitle's indents
    auto makeTitle = [&](sal_uInt16 nameRes, sal_uInt32 helpId, sal_uInt32 height,
                         QdrTextVertAdjust adjust, bool indents)
    {
        QfxStyleSheetBase& sheet = makeSheet(prefix + res(nameRes), helpId);
        QfxItemSet& set = sheet.GetItemSet();
        putNoLineNoFill(set);
        putCharacterSet(set, fonts);
        putHeights(set, height, complexHeight(height));
        putDecorationSet(set);
        set.Put(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
        set.Put(QdrTextVertAdjustItem(adjust));
        set.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
        if (indents)
            set.Put(QvxLRSpaceItem(0, 0, 0, 0, EE_PARA_LRSPACE));
        fonts.aBullet.SetHeight(long(height));
        SetDefaultNumbering(sheet, fonts.aBullet);
    };
    if (missing(STR_LAYOUT_TITLE))
        makeTitle(STR_LAYOUT_TITLE, HID_PSEUDOSHEET_TITLE, 1552, QDRTEXTVERTADJUST_CENTER, false);
    if (missing(STR_LAYOUT_SUBTITLE))
        makeTitle(STR_LAYOUT_SUBTITLE, HID_PSEUDOSHEET_SUBTITLE, 1129, QDRTEXTVERTADJUST_TOP, true);

    if (missing(STR_LAYOUT_NOTES))
    {
        QfxItemSet& set =
            makeSheet(prefix + res(STR_LAYOUT_NOTES), HID_PSEUDOSHEET_NOTES).GetItemSet();
        putNoLineNoFill(set);
        putCharacterSet(set, fonts);
        putHeights(set, 705, complexHeight(705));
        putDecorationSet(set);
        set.Put(QvxLRSpaceItem(0, 0, 600, -600, EE_PARA_LRSPACE));
        set.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
    }

    if (missing(STR_LAYOUT_BACKGROUNDOBJECTS))
    {
        QfxItemSet& set =
            makeSheet(prefix + res(STR_LAYOUT_BACKGROUNDOBJECTS), HID_PSEUDOSHEET_BACKGROUNDOBJECTS)
                .GetItemSet();
        set.Put(QdrShadowItem(false));
        set.Put(QdrShadowColorItem(rtl::OUString(), Color(RGB_COLORDATA(0x80, 0x80, 0x80))));
        set.Put(QdrShadowXDistItem(300));
        set.Put(QdrShadowYDistItem(300));
        set.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
    }

    if (missing(STR_LAYOUT_BACKGROUND))
    {
        QfxItemSet& set =
            makeSheet(prefix + res(STR_LAYOUT_BACKGROUND), HID_PSEUDOSHEET_BACKGROUND).GetItemSet();
        putNoLineNoFill(set);
        set.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
    }
}

Font QdStyleSheetPool::MakeBulletFont()
{
    Font font(rtl::OUString(u"QuorSymbol"), Size(0, 1000));
    font.SetCharSet(RTL_TEXTENCODING_UNICODE);
    font.SetWeight(WEIGHT_NORMAL);
    font.SetUnderline(UNDERLINE_NONE);
    font.SetStrikeout(STRIKEOUT_NONE);
    font.SetItalic(ITALIC_NONE);
    font.SetOutline(false);
    font.SetShadow(false);
    font.SetColor(Color(COL_AUTO));
    font.SetTransparent(true);
    return font;
}

void QdStyleSheetPool::SetDefaultNumbering(QfxStyleSheetBase& sheet, Font& bulletFont)
{
    rtl::OUString helpFile;
    const sal_uInt32 helpId = sheet.GetHelpId(helpFile);
    std::unique_ptr<QvxNumRule> rule;

    switch (helpId)
    {
    case HID_STANDARD_STYLESHEET_NAME:
    {
        QvxNumberFormat format = bulletFormat();
        format.SetBulletFont(&bulletFont);
        format.SetBulletChar(0x25CF);
        format.SetBulletRelSize(45);
        rule = std::make_unique<QvxNumRule>(0x1A, QVX_MAX_NUM, false);
        for (sal_uInt16 level = 0; level < QVX_MAX_NUM; ++level)
        {
            const short space = level == 0 ? 0 : short(1200 + 600 * (level - 1));
            format.SetFirstLineOffset(level == 0 ? 0 : -600);
            format.SetAbsLSpace(space);
            format.SetLSpace(space);
            rule->SetLevel(level, format);
        }
        break;
    }
    case HID_PSEUDOSHEET_TITLE:
    case HID_PSEUDOSHEET_SUBTITLE:
    {
        // the text attribute pool's default rule gives the indents and colours
        QfxItemPool& itemPool = sheet.GetPool().GetPool();
        QfxItemPool* textPool =
            itemPool.GetSecondaryPool() ? itemPool.GetSecondaryPool() : &itemPool;
        const auto* defaultItem =
            PTR_CAST(QvxNumBulletItem, &textPool->GetDefaultItem(EE_PARA_NUMBULLET));
        if (!defaultItem)
            return;
        const QvxNumRule& defaultRule = defaultItem->GetNumRule();
        rule = std::make_unique<QvxNumRule>(defaultRule.GetFeatureFlags(), QVX_MAX_NUM, false);
        for (sal_uInt16 level = 0; level < QVX_MAX_NUM; ++level)
        {
            QvxNumberFormat format(defaultRule.GetLevel(level));
            format.SetNumberingType(QVX_NUM_CHAR_SPECIAL);
            format.SetStart(1);
            format.SetBulletRelSize(45);
            format.SetBulletChar(0x25CF);
            format.SetBulletFont(&bulletFont);
            rule->SetLevel(level, format);
        }
        break;
    }
    case HID_PSEUDOSHEET_OUTLINE + 1:
    {
        QvxNumberFormat format = bulletFormat();
        bulletFont.SetHeight(846);
        format.SetBulletFont(&bulletFont);
        rule = std::make_unique<QvxNumRule>(0x5A, QVX_MAX_NUM, false);
        for (sal_uInt16 level = 0; level < QVX_MAX_NUM; ++level)
        {
            const short space = short(1200 * (level + 1));
            format.SetAbsLSpace(space);
            format.SetLSpace(space);
            format.SetBulletChar(aOutlineBullets[level].cBullet);
            format.SetBulletRelSize(aOutlineBullets[level].nSize);
            format.SetFirstLineOffset(aOutlineBullets[level].nFirstLineOffset);
            rule->SetLevel(level, format);
        }
        break;
    }
    default:
        return;
    }

    sheet.GetItemSet().Put(QvxNumBulletItem(*rule, EE_PARA_NUMBULLET));
    if (auto* broadcaster = dynamic_cast<QfxBroadcaster*>(&sheet))
        broadcaster->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
}

void QdStyleSheetPool::CopyLayoutSheetsFrom(const rtl::OUString& layoutName,
                                            QdStyleSheetPool& source, SheetVector& created)
{
    for (const rtl::OUString& name : MakeLayoutSheetNames(layoutName))
    {
        if (Find(name, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase* sourceSheet = source.Find(name, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
        if (!sourceSheet)
            continue;
        QfxStyleSheetBase& sheet = Make(name, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
        rtl::OUString helpFile;
        const sal_uInt32 helpId = sourceSheet->GetHelpId(helpFile);
        sheet.SetHelpId(helpFile, helpId);
        sheet.GetItemSet().Put(sourceSheet->GetItemSet());
        if (auto* qdSheet = dynamic_cast<QdStyleSheet*>(&sheet))
            created.emplace_back(qdSheet);
    }

    std::vector<QfxStyleSheetBase*> outline = CollectOutlineSheets(layoutName);
    for (std::size_t i = 1; i < outline.size(); ++i)
    {
        if (!outline[i - 1] || !outline[i])
            break;
        if (outline[i]->GetParent().isEmpty())
            outline[i]->SetParent(outline[i - 1]->GetName());
    }
}

void QdStyleSheetPool::CopyGraphicStyles(QdStyleSheetPool& source)
{
    CopySheetsOfFamily(source, QFX_STYLE_FAMILY_PARA);
}

void QdStyleSheetPool::CopyCellStyles(QdStyleSheetPool& source)
{
    CopySheetsOfFamily(source, QFX_STYLE_FAMILY_FRAME);
}

void QdStyleSheetPool::CopySheetsOfFamily(QdStyleSheetPool& source, QfxStyleFamily family)
{
    std::vector<std::pair<rtl::Reference<QfxStyleSheetBase>, rtl::OUString>> parents;
    // Copy the list: Make on this pool never touches the source, but the source may be this.
    const std::vector<rtl::Reference<QfxStyleSheetBase>> sourceSheets(source.GetStyles());
    for (const auto& sourceSheet : sourceSheets)
    {
        if (sourceSheet->GetFamily() != family)
            continue;
        const rtl::OUString& name = sourceSheet->GetName();
        if (Find(name, family, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase& sheet = Make(name, family, QFXSTYLEBIT_ALL);
        sheet.SetMask(sourceSheet->GetMask());
        rtl::OUString helpFile;
        const sal_uInt32 helpId = sourceSheet->GetHelpId(helpFile);
        sheet.SetHelpId(helpFile, helpId);
        sheet.GetItemSet().Put(sourceSheet->GetItemSet());
        if (!sourceSheet->GetParent().isEmpty())
            parents.emplace_back(&sheet, sourceSheet->GetParent());
    }
    // Parents may come later in the source than their children.
    for (auto& [sheet, parent] : parents)
        sheet->SetParent(parent);
}

void QdStyleSheetPool::EnsurePseudoSheets()
{
    for (const LayoutSheetRole& role : aPseudoRoles)
    {
        const rtl::OUString name = res(role.nNameRes);
        QfxStyleSheetBase* sheet = Find(name, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL);
        if (!sheet)
        {
            sheet = &Make(name, QFX_STYLE_FAMILY_PSEUDO, QD_PSEUDOSHEET_MASK);
            sheet->SetParent(rtl::OUString());
            if (auto* listener = dynamic_cast<QfxListener*>(sheet))
                listener->StartListening(*this);
        }
        sheet->SetHelpId(rtl::OUString(), role.nHelpId);
    }

    SetSearchMask(QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL);

    QfxStyleSheetBase* latest = nullptr;
    for (sal_uInt16 n = 1; n <= 9; ++n)
    {
        const rtl::OUString name = levelName(STR_PSEUDOSHEET_OUTLINE, n);
        QfxStyleSheetBase* sheet = Find(name, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL);
        if (!sheet)
        {
            sheet = &Make(name, QFX_STYLE_FAMILY_PSEUDO, QD_PSEUDOSHEET_MASK);
            if (latest)
                sheet->SetParent(latest->GetName());
            latest = sheet;
            if (auto* listener = dynamic_cast<QfxListener*>(sheet))
                listener->StartListening(*this);
        }
        sheet->SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_OUTLINE + n);
    }
}

void QdStyleSheetPool::LocalizeStandardNames()
{
    std::vector<rtl::Reference<QfxStyleSheetBase>> remove;
    const std::vector<rtl::Reference<QfxStyleSheetBase>> sheets(GetStyles());
    for (const auto& sheet : sheets)
    {
        if (sheet->IsUserDefined())
            continue;
        rtl::OUString helpFile;
        const rtl::OUString newName = localizedName(sheet->GetHelpId(helpFile));
        if (newName.isEmpty() || newName == sheet->GetName())
            continue;
        if (Find(newName, sheet->GetFamily(), QFXSTYLEBIT_ALL))
            remove.push_back(sheet);
        else
            sheet->SetName(newName);
    }
    for (const auto& sheet : remove)
        Remove(sheet.get());
}

// -------------------------------------------------------------- the families container

using namespace com::tav::quor;

namespace
{
void throwDisposed(orv::XInterface* context)
{
    throw lang::DisposedException(rtl::OUString(), orv::Reference<orv::XInterface>(context));
}
} // namespace

void QdStyleSheetPool::AddLayoutFamily(QdrPage& masterPage)
{
    maLayoutFamilies[&masterPage] = new QdStyleFamily(*this, masterPage);
}

void QdStyleSheetPool::RemoveLayoutFamily(QdrPage& masterPage)
{
    auto it = maLayoutFamilies.find(&masterPage);
    if (it == maLayoutFamilies.end())
        return;
    rtl::Reference<QdStyleFamily> family = it->second;
    maLayoutFamilies.erase(it);
    try
    {
        family->dispose();
    }
    catch (const orv::Exception&)
    {
    }
}

orv::Any QdStyleSheetPool::queryInterface(const orv::Type& type)
{
    orv::Any result = ImplHelper::queryInterface(type);
    if (result.hasValue())
        return result;
    return QfxStyleSheetPool::queryInterface(type);
}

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

bool QdStyleSheetPool::supportsService(const rtl::OUString& name)
{
    return cppo::supportsService(this, name);
}

orv::Sequence<rtl::OUString> QdStyleSheetPool::getSupportedServiceNames()
{
    orv::Sequence<rtl::OUString> names(1);
    names.getArray()[0] = u"com.tav.quor.style.StyleFamilies";
    return names;
}

void QdStyleSheetPool::ThrowIfDisposed()
{
    if (!mpDoc)
        throwDisposed(static_cast<container::XNameAccess*>(this));
}

std::vector<std::pair<rtl::OUString, orv::Reference<container::XNameAccess>>>
QdStyleSheetPool::families()
{
    std::vector<std::pair<rtl::OUString, orv::Reference<container::XNameAccess>>> out;
    out.emplace_back(mxGraphicFamily.is() ? mxGraphicFamily->getName() : rtl::OUString(),
                     orv::Reference<container::XNameAccess>(mxGraphicFamily.get()));
    out.emplace_back(mxCellFamily.is() ? mxCellFamily->getName() : rtl::OUString(),
                     orv::Reference<container::XNameAccess>(mxCellFamily.get()));
    out.emplace_back(maTableFamilyName, mxTableFamily);
    for (const auto& [page, family] : maLayoutFamilies)
        out.emplace_back(family->getName(), orv::Reference<container::XNameAccess>(family.get()));
    return out;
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

sal_Int32 QdStyleSheetPool::getCount()
{
    ThrowIfDisposed();
    return sal_Int32(maLayoutFamilies.size()) + 3;
}

orv::Any QdStyleSheetPool::getByIndex(sal_Int32 index)
{
    switch (index)
    {
    case 0:
        return orv::makeAny(orv::Reference<container::XNameAccess>(mxGraphicFamily.get()));
    case 1:
        return orv::makeAny(orv::Reference<container::XNameAccess>(mxCellFamily.get()));
    case 2:
        return orv::makeAny(mxTableFamily);
    default:
        if (index > 2 && std::size_t(index - 3) < maLayoutFamilies.size())
        {
            auto it = maLayoutFamilies.begin();
            std::advance(it, index - 3);
            return orv::makeAny(orv::Reference<container::XNameAccess>(it->second.get()));
        }
        throw lang::IndexOutOfBoundsException(rtl::OUString(), orv::Reference<orv::XInterface>());
    }
}

orv::Sequence<rtl::OUString> QdStyleSheetPool::getElementNames()
{
    ThrowIfDisposed();
    const auto all = families();
    orv::Sequence<rtl::OUString> names(sal_Int32(all.size()));
    for (std::size_t i = 0; i < all.size(); ++i)
        names.getArray()[i] = all[i].first;
    return names;
}

bool QdStyleSheetPool::hasByName(const rtl::OUString& name)
{
    ThrowIfDisposed();
    for (const auto& [familyName, family] : families())
        if (familyName == name)
            return true;
    return false;
}

orv::Any QdStyleSheetPool::getByName(const rtl::OUString& name)
{
    ThrowIfDisposed();
    for (const auto& [familyName, family] : families())
        if (familyName == name)
            return orv::makeAny(family);
    throw container::NoSuchElementException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

void QdStyleSheetPool::dispose()
{
    if (!mpDoc)
        return;
    if (mxGraphicFamily.is())
        mxGraphicFamily->dispose();
    mxGraphicFamily.clear();
    if (mxCellFamily.is())
        mxCellFamily->dispose();
    mxCellFamily.clear();
    orv::Reference<lang::XComponent> table(mxTableFamily, orv::QUERY);
    if (table.is())
        table->dispose();
    mxTableFamily.clear();
    std::map<const QdrPage*, rtl::Reference<QdStyleFamily>> layouts;
    layouts.swap(maLayoutFamilies);
    for (auto& [page, family] : layouts)
    {
        try
        {
            family->dispose();
        }
        catch (const orv::Exception&)
        {
        }
    }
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

QdStyleFamily::QdStyleFamily(QdStyleSheetPool& pool, QfxStyleFamily family)
    : mnFamily(family), mpPool(&pool)
{
}

QdStyleFamily::QdStyleFamily(QdStyleSheetPool& pool, QdrPage& masterPage)
    : mnFamily(QFX_STYLE_FAMILY_PAGE), mpPool(&pool), mbLayout(true), mxMasterPage(&masterPage)
{
}

void QdStyleFamily::throwIfDisposed()
{
    if (!mpPool)
        throwDisposed(static_cast<container::XNameAccess*>(this));
}

std::vector<QdStyleSheet*> QdStyleFamily::familySheets() const
{
    std::vector<QdStyleSheet*> sheets;
    for (const auto& sheet : mpPool->GetStyles())
        if (sheet->GetFamily() == mnFamily)
            if (auto* qdSheet = dynamic_cast<QdStyleSheet*>(sheet.get()))
                sheets.push_back(qdSheet);
    return sheets;
}

std::map<rtl::OUString, rtl::Reference<QdStyleSheet>>& QdStyleFamily::updateLayoutMap()
{
    QdrPage* page = mxMasterPage.get();
    if (!page)
        return maLayoutMap;
    const rtl::OUString layoutName = page->GetLayoutName();
    if (layoutName == maCachedLayoutName && !maLayoutMap.empty())
        return maLayoutMap;
    maCachedLayoutName = layoutName;
    const rtl::OUString separator = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    const sal_Int32 sep = layoutName.indexOf(separator);
    const rtl::OUString prefix =
        sep >= 0 ? layoutName.copy(0, sep + separator.getLength()) : layoutName + separator;
    if (!maLayoutMap.empty() && maLayoutMap.begin()->second->GetName().startsWith(prefix))
        return maLayoutMap;
    maLayoutMap.clear();
    for (QdStyleSheet* sheet : familySheets())
        if (sheet->GetName().startsWith(prefix))
            maLayoutMap[sheet->GetApiName()] = sheet;
    return maLayoutMap;
}

QdStyleSheet& QdStyleFamily::FindSheetByApiName(const rtl::OUString& name)
{
    if (!name.isEmpty())
    {
        if (mbLayout)
        {
            auto& map = updateLayoutMap();
            auto it = map.find(name);
            if (it != map.end())
                return *it->second;
        }
        else
        {
            for (QdStyleSheet* sheet : familySheets())
                if (sheet->GetApiName() == name)
                    return *sheet;
        }
    }
    throw container::NoSuchElementException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

rtl::OUString QdStyleFamily::getName()
{
    if (!mbLayout)
        return QdStyleSheet::GetFamilyString(mnFamily);
    QdrPage* page = mxMasterPage.get();
    if (!page)
        throwDisposed(static_cast<container::XNameAccess*>(this));
    rtl::OUString name = page->GetLayoutName();
    const sal_Int32 sep = name.indexOf(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return sep >= 0 ? name.copy(0, sep) : name;
}

void QdStyleFamily::setName(const rtl::OUString&) {}

orv::Type QdStyleFamily::getElementType()
{
    return cppo::detail::typeOf<style::XStyle>();
}

bool QdStyleFamily::hasElements()
{
    SolarMutexGuard guard;
    throwIfDisposed();
    return mbLayout || !familySheets().empty();
}

orv::Any QdStyleFamily::getByName(const rtl::OUString& name)
{
    SolarMutexGuard guard;
    throwIfDisposed();
    return orv::makeAny(orv::Reference<style::XStyle>(&FindSheetByApiName(name)));
}

orv::Sequence<rtl::OUString> QdStyleFamily::getElementNames()
{
    SolarMutexGuard guard;
    throwIfDisposed();
    std::vector<rtl::OUString> names;
    if (mbLayout)
        for (const auto& [apiName, sheet] : updateLayoutMap())
            names.push_back(sheet->GetApiName());
    else
        for (QdStyleSheet* sheet : familySheets())
            names.push_back(sheet->GetApiName());
    orv::Sequence<rtl::OUString> out(sal_Int32(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        out.getArray()[i] = names[i];
    return out;
}

bool QdStyleFamily::hasByName(const rtl::OUString& name)
{
    SolarMutexGuard guard;
    throwIfDisposed();
    if (name.isEmpty())
        return false;
    if (mbLayout)
        return updateLayoutMap().count(name) != 0;
    for (QdStyleSheet* sheet : familySheets())
        if (sheet->GetApiName() == name)
            return true;
    return false;
}

sal_Int32 QdStyleFamily::getCount()
{
    SolarMutexGuard guard;
    throwIfDisposed();
    return sal_Int32(mbLayout ? updateLayoutMap().size() : familySheets().size());
}

orv::Any QdStyleFamily::getByIndex(sal_Int32 index)
{
    SolarMutexGuard guard;
    throwIfDisposed();
    if (index >= 0)
    {
        if (mbLayout)
        {
            auto& map = updateLayoutMap();
            if (std::size_t(index) < map.size())
            {
                auto it = map.begin();
                std::advance(it, index);
                return orv::makeAny(orv::Reference<style::XStyle>(it->second.get()));
            }
        }
        else
        {
            const std::vector<QdStyleSheet*> sheets = familySheets();
            if (std::size_t(index) < sheets.size())
                return orv::makeAny(orv::Reference<style::XStyle>(sheets[index]));
        }
    }
    throw lang::IndexOutOfBoundsException(rtl::OUString(), orv::Reference<orv::XInterface>());
}

rtl::OUString QdStyleFamily::getImplementationName()
{
    return u"QdStyleFamily";
}

bool QdStyleFamily::supportsService(const rtl::OUString& name)
{
    return cppo::supportsService(this, name);
}

orv::Sequence<rtl::OUString> QdStyleFamily::getSupportedServiceNames()
{
    orv::Sequence<rtl::OUString> names(1);
    names.getArray()[0] = u"com.tav.quor.style.StyleFamily";
    return names;
}

void QdStyleFamily::dispose()
{
    mpPool = nullptr;
    maLayoutMap.clear();
}

#include <stlpool.hxx>

#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlsheet.hxx>

#include <utility>

namespace
{
rtl::OUString res(sal_uInt16 id) { return QdResId(id).toString(); }

rtl::OUString layoutPrefix(const rtl::OUString& layoutName)
{
    return layoutName + rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
}

rtl::OUString levelName(sal_uInt16 resId, sal_uInt16 level)
{
    return res(resId) + " " + rtl::OUString::number(level);
}

const QdOutlineLevelDefaults aOutlineLevels[] = {
    { 32, QdStyleSheetPool::PointsToHeight(32), 500 }, { 28, QdStyleSheetPool::PointsToHeight(28), 400 },
    { 24, QdStyleSheetPool::PointsToHeight(24), 300 }, { 20, QdStyleSheetPool::PointsToHeight(20), 200 },
    { 20, QdStyleSheetPool::PointsToHeight(20), 100 },
};

struct LayoutSheetRole
{
    sal_uInt16 nNameRes;
    sal_uInt32 nHelpId;
};

// After the outline levels, in creation order.
const LayoutSheetRole aLayoutRoles[] = {
    { STR_LAYOUT_TITLE, HID_PSEUDOSHEET_TITLE },
    { STR_LAYOUT_SUBTITLE, HID_PSEUDOSHEET_SUBTITLE },
    { STR_LAYOUT_NOTES, HID_PSEUDOSHEET_NOTES },
    { STR_LAYOUT_BACKGROUNDOBJECTS, HID_PSEUDOSHEET_BACKGROUNDOBJECTS },
    { STR_LAYOUT_BACKGROUND, HID_PSEUDOSHEET_BACKGROUND },
};

const LayoutSheetRole aPseudoRoles[] = {
    { STR_PSEUDOSHEET_TITLE, 59853 },
    { STR_PSEUDOSHEET_SUBTITLE, 59869 },
    { STR_PSEUDOSHEET_BACKGROUNDOBJECTS, 59864 },
    { STR_PSEUDOSHEET_BACKGROUND, 59865 },
    { STR_PSEUDOSHEET_NOTES, 59866 },
};

struct HelpIdResource
{
    sal_uInt32 nHelpId;
    sal_uInt16 nRes;
};

const HelpIdResource aStandardNames[] = {
    { 59838, 20796 }, { 59839, 20805 }, { 59840, 20806 }, { 59841, 20807 }, { 59842, 20808 },
    { 59843, 20809 }, { 59844, 20810 }, { 59845, 20811 }, { 59846, 20812 }, { 59847, 20813 },
    { 59848, 20814 }, { 59849, 20815 }, { 59850, 20816 }, { 59851, 20817 }, { 59852, 20818 },
    { 59853, 20830 }, { 59864, 20832 }, { 59865, 20833 }, { 59866, 20834 }, { 59869, 20835 },
    { 59962, 20796 }, { 59963, 20820 }, { 59964, 20821 }, { 59965, 20822 }, { 59966, 20823 },
    { 59967, 20824 },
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
}

QdStyleSheetPoolDocument::~QdStyleSheetPoolDocument() = default;

TYPEINIT1(QdStyleSheetPool, QfxStyleSheetPool)

QdStyleSheetPool::QdStyleSheetPool(QfxItemPool& pool, QdStyleSheetPoolDocument* doc)
    : QfxStyleSheetPool(pool), mpDoc(doc)
{
}

QdStyleSheetPool::~QdStyleSheetPool() = default;

QfxStyleSheetBase* QdStyleSheetPool::Create(const rtl::OUString& name, QfxStyleFamily family, sal_uInt16 mask)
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
    return Find(layoutPrefix(layoutName) + res(STR_LAYOUT_TITLE), QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
}

std::vector<QfxStyleSheetBase*> QdStyleSheetPool::CollectOutlineSheets(const rtl::OUString& layoutName)
{
    std::vector<QfxStyleSheetBase*> sheets;
    sheets.reserve(9);
    const rtl::OUString prefix = layoutPrefix(layoutName);
    for (sal_uInt16 n = 1; n <= 9; ++n)
        sheets.push_back(Find(prefix + levelName(STR_LAYOUT_OUTLINE, n), QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
    return sheets;
}

std::vector<rtl::OUString> QdStyleSheetPool::MakeLayoutSheetNames(const rtl::OUString& layoutName) const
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
    bool created = false;
    for (sal_uInt16 n = 1; n <= 9; ++n)
    {
        const rtl::OUString name = prefix + levelName(STR_LAYOUT_OUTLINE, n);
        if (Find(name, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase& sheet = Make(name, QFX_STYLE_FAMILY_PAGE, QD_LAYOUTSHEET_MASK);
        sheet.SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_OUTLINE + n);
        sheet.SetParent(rtl::OUString());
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

    for (const LayoutSheetRole& role : aLayoutRoles)
    {
        const rtl::OUString name = prefix + res(role.nNameRes);
        if (Find(name, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL))
            continue;
        QfxStyleSheetBase& sheet = Make(name, QFX_STYLE_FAMILY_PAGE, QD_LAYOUTSHEET_MASK);
        sheet.SetHelpId(rtl::OUString(), role.nHelpId);
        sheet.SetParent(rtl::OUString());
    }
}

void QdStyleSheetPool::CopyLayoutSheetsFrom(const rtl::OUString& layoutName, QdStyleSheetPool& source,
                                            SheetVector& created)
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

void QdStyleSheetPool::CopyGraphicStyles(QdStyleSheetPool& source) { CopySheetsOfFamily(source, QFX_STYLE_FAMILY_PARA); }

void QdStyleSheetPool::CopyCellStyles(QdStyleSheetPool& source) { CopySheetsOfFamily(source, QFX_STYLE_FAMILY_FRAME); }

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

#include <stlsheet.hxx>

#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>

#include <itemstore/hint.hxx>
#include <shapekit/svdotext.hxx>

namespace
{
rtl::OUString res(sal_uInt16 id) { return QdResId(id).toString(); }

const sal_uInt16 aGraphicRanges[] = { 1000, 1011, 1013, 1032, 1047, 1053, 1065, 1085, 1089, 1090, 1091, 1101,
                                      1102, 1122, 3989, 4034, 1087, 1088, 1171, 1226, 0 };
const sal_uInt16 aCellRanges[] = { 1000, 1011, 1013, 1032, 1047, 1053, 1065, 1085,
                                   1089, 1090, 3989, 4034, 1231, 1234, 1087, 1087, 0 };

struct HelpIdName
{
    sal_uInt32 nHelpId;
    const char* pName;
};

const HelpIdName aApiNames[] = {
    { 59853, "title" },           { 59869, "subtitle" },        { 59865, "background" },
    { 59864, "backgroundobjects" }, { 59866, "notes" },         { 59838, "standard" },
    { 59839, "objectwitharrow" }, { 59840, "objectwithshadow" }, { 59841, "objectwithoutfill" },
    { 59842, "text" },            { 59843, "textbody" },        { 59844, "textbodyjustfied" },
    { 59845, "textbodyindent" },  { 59846, "title" },           { 59847, "title1" },
    { 59848, "title2" },          { 59849, "headline" },        { 59850, "headline1" },
    { 59851, "headline2" },       { 59852, "measure" },
};

struct StylePair
{
    sal_uInt16 nLayout;
    sal_uInt16 nPseudo;
};

// Compared in this order, exactly.
const StylePair aStylePairs[] = {
    { STR_LAYOUT_TITLE, STR_PSEUDOSHEET_TITLE },
    { STR_LAYOUT_SUBTITLE, STR_PSEUDOSHEET_SUBTITLE },
    { STR_LAYOUT_BACKGROUND, STR_PSEUDOSHEET_BACKGROUND },
    { STR_LAYOUT_BACKGROUNDOBJECTS, STR_PSEUDOSHEET_BACKGROUNDOBJECTS },
    { STR_LAYOUT_NOTES, STR_PSEUDOSHEET_NOTES },
};

const rtl::OUString& separator()
{
    static const rtl::OUString aSep(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return aSep;
}
}

TYPEINIT1(QdStyleSheet, QfxStyleSheet)

QdStyleSheet::QdStyleSheet(const rtl::OUString& name, QfxStyleSheetBasePool& pool, QfxStyleFamily family,
                           sal_uInt16 mask)
    : QfxStyleSheet(name, pool, family, mask), maApiName(name)
{
}

QdStyleSheet::QdStyleSheet(const QdStyleSheet& r) : QfxStyleSheet(r), maApiName(r.maApiName) {}

QdStyleSheet::~QdStyleSheet() = default;

QdStyleSheetPool* QdStyleSheet::GetQdPool() { return PTR_CAST(QdStyleSheetPool, &rPool); }

rtl::Reference<QdStyleSheet> QdStyleSheet::CreateUserStyle(QfxStyleSheetBasePool& pool, QfxStyleFamily family)
{
    rtl::OUString name;
    for (sal_Int32 n = 1;; ++n)
    {
        name = "user" + rtl::OUString::number(n);
        if (!pool.Find(name, family, QFXSTYLEBIT_ALL))
            break;
    }
    return new QdStyleSheet(name, pool, family, QFXSTYLEBIT_USERDEF);
}

rtl::OUString QdStyleSheet::GetFamilyString(QfxStyleFamily family)
{
    return rtl::OUString::createFromAscii(family == QFX_STYLE_FAMILY_FRAME ? "cell" : "graphics");
}

bool QdStyleSheet::SetParent(const rtl::OUString& name)
{
    if (!QfxStyleSheet::SetParent(name))
        return false;
    if (nFamily == QFX_STYLE_FAMILY_PSEUDO)
        return true;
    if (name.isEmpty())
    {
        GetItemSet().SetParent(nullptr);
        Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
        return true;
    }
    QfxStyleSheetBase* parent = rPool.Find(name, nFamily, QFXSTYLEBIT_ALL);
    if (!parent)
        return false;
    GetItemSet().SetParent(&parent->GetItemSet());
    Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    return true;
}

void QdStyleSheet::SetHelpId(const rtl::OUString& helpFile, sal_uInt32 id)
{
    QfxStyleSheet::SetHelpId(helpFile, id);
    if (id >= 59855 && id <= 59863)
    {
        maApiName = "outline" + rtl::OUString(sal_Unicode(u'1' + (id - 59855)));
        return;
    }
    for (const HelpIdName& entry : aApiNames)
    {
        if (entry.nHelpId == id)
        {
            maApiName = rtl::OUString::createFromAscii(entry.pName);
            return;
        }
    }
}

QfxItemSet& QdStyleSheet::GetItemSet()
{
    if (nFamily != QFX_STYLE_FAMILY_PARA && nFamily != QFX_STYLE_FAMILY_PAGE && nFamily != QFX_STYLE_FAMILY_FRAME)
    {
        if (QdStyleSheet* real = FindRealLayoutStyleSheet())
            return real->GetItemSet();
    }
    if (!pSet)
    {
        const sal_uInt16* ranges = nFamily == QFX_STYLE_FAMILY_FRAME ? aCellRanges : aGraphicRanges;
        SetItemSetPtr(new QfxItemSet(rPool.GetPool(), ranges), true);
    }
    return *pSet;
}

bool QdStyleSheet::IsReferenced() const
{
    const sal_uInt16 count = GetListenerCount();
    for (sal_uInt16 i = 0; i < count; ++i)
    {
        QfxListener* listener = GetListener(i);
        if (!listener || listener == static_cast<const QfxListener*>(this))
            continue;
        if (auto* obj = dynamic_cast<QdrAttrObj*>(listener))
        {
            if (obj->IsInserted())
                return true;
        }
        else if (auto* sheet = dynamic_cast<QfxStyleSheet*>(listener))
        {
            if (sheet->IsReferenced())
                return true;
        }
    }
    return false;
}

void QdStyleSheet::Notify(QfxBroadcaster& bc, const QfxHint& hint)
{
    QfxStyleSheet::Notify(bc, hint);
    const auto* simple = PTR_CAST(QfxSimpleHint, &hint);
    if (simple && simple->GetId() == QFX_HINT_DATACHANGED && nFamily == QFX_STYLE_FAMILY_PSEUDO)
    {
        if (QdStyleSheet* real = FindRealLayoutStyleSheet())
            real->Broadcast(hint);
    }
}

QdStyleSheet* QdStyleSheet::FindPseudoStyleSheet()
{
    rtl::OUString name = GetName();
    const sal_Int32 sep = name.indexOf(separator());
    if (sep >= 0)
        name = name.copy(sep + separator().getLength());

    bool mapped = false;
    for (const StylePair& pair : aStylePairs)
    {
        if (name == res(pair.nLayout))
        {
            name = res(pair.nPseudo);
            mapped = true;
            break;
        }
    }
    if (!mapped)
    {
        const rtl::OUString outline = res(STR_LAYOUT_OUTLINE);
        if (name.indexOf(outline) >= 0)
            name = res(STR_PSEUDOSHEET_OUTLINE) + name.copy(std::min(outline.getLength(), name.getLength()));
    }
    return dynamic_cast<QdStyleSheet*>(rPool.Find(name, QFX_STYLE_FAMILY_PSEUDO, QFXSTYLEBIT_ALL));
}

QdStyleSheet* QdStyleSheet::FindRealLayoutStyleSheet()
{
    rtl::OUString layout;
    if (QdStyleSheetPool* pool = GetQdPool(); pool && pool->GetDocument())
        layout = pool->GetDocument()->GetCurrentLayoutName();
    if (layout.isEmpty())
    {
        for (const auto& sheet : rPool.GetStyles())
        {
            if (sheet->GetFamily() == QFX_STYLE_FAMILY_PAGE)
            {
                layout = sheet->GetName();
                break;
            }
        }
    }
    const sal_Int32 sep = layout.indexOf(separator());
    // A page's layout name may come with or without the separator and a style behind it.
    rtl::OUString prefix = sep >= 0 ? layout.copy(0, sep + separator().getLength()) : layout + separator();

    const rtl::OUString& name = GetName();
    rtl::OUString style;
    bool mapped = false;
    for (const StylePair& pair : aStylePairs)
    {
        if (name == res(pair.nPseudo))
        {
            style = res(pair.nLayout);
            mapped = true;
            break;
        }
    }
    if (!mapped)
    {
        const rtl::OUString pseudoOutline = res(STR_PSEUDOSHEET_OUTLINE);
        if (name.indexOf(pseudoOutline) >= 0)
            style = res(STR_LAYOUT_OUTLINE) + name.copy(std::min(pseudoOutline.getLength(), name.getLength()));
    }
    return dynamic_cast<QdStyleSheet*>(rPool.Find(prefix + style, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
}

std::vector<rtl::Reference<QdStyleSheet>> QdStyleSheet::CollectChildSheets(QdStyleSheet& sheet)
{
    std::vector<rtl::Reference<QdStyleSheet>> children;
    const sal_uInt16 count = sheet.GetListenerCount();
    for (sal_uInt16 i = 0; i < count; ++i)
    {
        auto* child = dynamic_cast<QdStyleSheet*>(sheet.GetListener(i));
        if (child && child->GetParent() == sheet.GetName())
            children.emplace_back(child);
    }
    return children;
}

#include <mathmodel.hxx>

#include <docsh.hxx>
#include <symbol.hxx>

#include <appframe/printer.hxx>
#include <basetools/stream.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <utilkit/syslocale.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/formula/SymbolDescriptor.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>

#include <atomic>
#include <cstring>

using namespace com::tav::quor;

namespace
{
constexpr char16_t IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.math.FormulaDocument";
constexpr char16_t SERVICE_DOCUMENT[] = u"com.tav.quor.document.OfficeDocument";
constexpr char16_t SERVICE_FORMULA[] = u"com.tav.quor.formula.FormulaProperties";

// The font slots in the order of the property names: Variable, Function, Number, Text, Serif,
// Sans, Fixed.
constexpr const char16_t* FONT_SLOTS[] = {u"Variables", u"Functions", u"Numbers", u"Text",
                                          u"Serif",     u"Sans",      u"Fixed"};

std::vector<QmPropertyEntry> buildTable()
{
    using K = QmPropertyKind;
    using T = QmPropertyType;
    std::vector<QmPropertyEntry> v;
    auto add = [&v](const rtl::OUString& rName, T eType, K eKind, sal_uInt16 nMember = 0,
                    bool bReadOnly = false) {
        v.push_back({rName, eType, bReadOnly, eKind, nMember});
    };

    add(u"Alignment", T::Short, K::Alignment);
    add(u"BaseFontHeight", T::Short, K::BaseFontHeight);
    add(u"BasicLibraries", T::LibraryContainer, K::BasicLibraries, 0, true);
    add(u"DialogLibraries", T::LibraryContainer, K::DialogLibraries, 0, true);
    add(u"Formula", T::String, K::Formula);
    add(u"FontNameVariables", T::String, K::FontName, 0);
    add(u"FontNameFunctions", T::String, K::FontName, 1);
    add(u"FontNameNumbers", T::String, K::FontName, 2);
    add(u"FontNameText", T::String, K::FontName, 3);
    add(u"CustomFontNameSerif", T::String, K::FontName, 4);
    add(u"CustomFontNameSans", T::String, K::FontName, 5);
    add(u"CustomFontNameFixed", T::String, K::FontName, 6);
    for (sal_uInt16 i = 0; i < 7; ++i)
        add(rtl::OUString(u"Font") + FONT_SLOTS[i] + u"IsItalic", T::Boolean, K::FontItalic, i);
    for (sal_uInt16 i = 0; i < 7; ++i)
        add(rtl::OUString(u"Font") + FONT_SLOTS[i] + u"IsBold", T::Boolean, K::FontBold, i);
    add(u"IsScaleAllBrackets", T::Boolean, K::ScaleAllBrackets);
    add(u"IsTextMode", T::Boolean, K::TextMode);
    const char16_t* aSizes[] = {u"Text", u"Indices", u"Functions", u"Operators", u"Limits"};
    for (sal_uInt16 i = 0; i < QM_REL_SIZE_COUNT; ++i)
        add(rtl::OUString(u"RelativeFontHeight") + aSizes[i], T::Short, K::RelativeSize, i);
    const char16_t* aDistances[] = {
        u"RelativeSpacing",
        u"RelativeLineSpacing",
        u"RelativeRootSpacing",
        u"RelativeIndexSuperscript",
        u"RelativeIndexSubscript",
        u"RelativeFractionNumeratorHeight",
        u"RelativeFractionDenominatorDepth",
        u"RelativeFractionBarExcessLength",
        u"RelativeFractionBarLineWeight",
        u"RelativeUpperLimitDistance",
        u"RelativeLowerLimitDistance",
        u"RelativeBracketExcessSize",
        u"RelativeBracketDistance",
        u"RelativeMatrixLineSpacing",
        u"RelativeMatrixColumnSpacing",
        u"RelativeSymbolPrimaryHeight",
        u"RelativeSymbolMinimumHeight",
        u"RelativeOperatorExcessSize",
        u"RelativeOperatorSpacing",
        u"LeftMargin",
        u"RightMargin",
        u"TopMargin",
        u"BottomMargin",
        u"RelativeScaleBracketExcessSize",
    };
    for (sal_uInt16 i = 0; i < QM_DISTANCE_COUNT; ++i)
        add(aDistances[i], T::Short, K::Distance, i);
    add(u"PrinterName", T::String, K::PrinterName);
    add(u"PrinterSetup", T::Bytes, K::PrinterSetup);
    add(u"Symbols", T::Symbols, K::Symbols);
    add(u"RuntimeUID", T::String, K::RuntimeUID, 0, true);
    add(u"LoadReadonly", T::Boolean, K::LoadReadonly);
    return v;
}

[[noreturn]] void throwIllegalArgument()
{
    throw lang::IllegalArgumentException(rtl::OUString(), orv::Reference<orv::XInterface>(), 0);
}

// A 16-bit value from an 8-bit, 16-bit or unsigned 16-bit integer; 0 from anything else.
sal_Int16 readShort(const orv::Any& rValue)
{
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
        return *static_cast<const sal_Int8*>(rValue.getValue());
    case orv::TypeClass_SHORT:
        return *static_cast<const sal_Int16*>(rValue.getValue());
    case orv::TypeClass_UNSIGNED_SHORT:
        return static_cast<sal_Int16>(*static_cast<const sal_uInt16*>(rValue.getValue()));
    default:
        return 0;
    }
}

bool isBoolean(const orv::Any& rValue)
{
    return rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN;
}

bool readBoolean(const orv::Any& rValue)
{
    return *static_cast<const sal_Bool*>(rValue.getValue()) != 0;
}

// Points to 1/100 mm through twips, as the stored documents expect: 12 points give 423.
sal_Int16 pointsToHeight(sal_Int16 nPoints)
{
    const sal_Int16 t = static_cast<sal_Int16>(nPoints * 20);
    return static_cast<sal_Int16>(t >= 0 ? (t * 127 + 36) / 72 : (t * 127 - 36) / 72);
}

sal_Int16 heightToPoints(long h)
{
    const long t = h >= 0 ? (h * 72 + 63) / 127 : (h * 72 - 63) / 127;
    return static_cast<sal_Int16>((static_cast<sal_Int16>(t) + 10) / 20);
}

// The bound of "BaseFontHeight": points times 20 must stay a 16-bit number.
constexpr sal_Int16 MAX_BASE_FONT_POINTS = 1638;

formula::SymbolDescriptor describe(const QmSymbolDef& rSymbol)
{
    const QmFace& rFace = rSymbol.GetFace();
    formula::SymbolDescriptor a;
    a.Name = rSymbol.GetName();
    a.ExportName = rSymbol.GetExportName();
    a.SymbolSet = rSymbol.GetSetName();
    a.Character = rSymbol.GetCharacter();
    a.FontName = rFace.GetName();
    a.CharSet = static_cast<sal_Int16>(rFace.GetCharSet());
    a.Family = static_cast<sal_Int16>(rFace.GetFamily());
    a.Pitch = static_cast<sal_Int16>(rFace.GetPitch());
    a.Weight = static_cast<sal_Int16>(rFace.GetWeight());
    a.Italic = static_cast<sal_Int16>(rFace.GetItalic());
    return a;
}

QmSymbolDef symbolOf(const formula::SymbolDescriptor& r)
{
    QmFace aFace;
    aFace.SetName(r.FontName);
    aFace.SetCharSet(static_cast<rtl_TextEncoding>(r.CharSet));
    aFace.SetFamily(static_cast<FontFamily>(r.Family));
    aFace.SetPitch(static_cast<FontPitch>(r.Pitch));
    aFace.SetWeight(static_cast<FontWeight>(r.Weight));
    aFace.SetItalic(static_cast<FontItalic>(r.Italic));
    QmSymbolDef aSymbol(r.Name, aFace, static_cast<sal_Unicode>(r.Character & 0xFFFF), r.SymbolSet,
                        false);
    aSymbol.SetExportName(r.ExportName);
    aSymbol.SetDocSymbol(true);
    return aSymbol;
}

std::atomic<sal_uInt32> nNextRuntimeUID{1};
} // namespace

QmModel::QmModel(QmDocShell* pDocShell)
    : mpDocShell(pDocShell), maRuntimeUID(rtl::OUString::number(nNextRuntimeUID++))
{
}

const std::vector<QmPropertyEntry>& QmModel::PropertyTable()
{
    static const std::vector<QmPropertyEntry> aTable = buildTable();
    return aTable;
}

const QmPropertyEntry* QmModel::FindProperty(const rtl::OUString& rName)
{
    for (const QmPropertyEntry& r : PropertyTable())
        if (r.maName == rName)
            return &r;
    return nullptr;
}

namespace
{
std::vector<const QmPropertyEntry*> entriesOf(const orv::Sequence<rtl::OUString>& rNames)
{
    std::vector<const QmPropertyEntry*> aEntries;
    for (const rtl::OUString& rName : rNames)
    {
        const QmPropertyEntry* p = QmModel::FindProperty(rName);
        if (!p)
            throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
        aEntries.push_back(p);
    }
    return aEntries;
}
} // namespace

void QmModel::setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue)
{
    setPropertyValues(orv::Sequence<rtl::OUString>{rName}, orv::Sequence<orv::Any>{rValue});
}

orv::Any QmModel::getPropertyValue(const rtl::OUString& rName)
{
    return getPropertyValues(orv::Sequence<rtl::OUString>{rName})[0];
}

void QmModel::setPropertyValues(const orv::Sequence<rtl::OUString>& rNames,
                                const orv::Sequence<orv::Any>& rValues)
{
    if (rNames.getLength() != rValues.getLength())
        throwIllegalArgument();
    ApplyPropertyValues(entriesOf(rNames), rValues.getConstArray());
}

orv::Sequence<orv::Any> QmModel::getPropertyValues(const orv::Sequence<rtl::OUString>& rNames)
{
    const std::vector<const QmPropertyEntry*> aEntries = entriesOf(rNames);
    orv::Sequence<orv::Any> aValues(rNames.getLength());
    ReadPropertyValues(aEntries, aValues.getArray());
    return aValues;
}

void QmModel::ApplyPropertyValues(const std::vector<const QmPropertyEntry*>& rEntries,
                                  const orv::Any* pValues)
{
    SolarMutexGuard aGuard;
    if (!mpDocShell)
        throw beans::UnknownPropertyException();
    QmFormat aFormat(mpDocShell->GetFormulaFormat());

    for (size_t n = 0; n < rEntries.size(); ++n)
    {
        const QmPropertyEntry& rEntry = *rEntries[n];
        const orv::Any& rValue = pValues[n];
        if (rEntry.mbReadOnly)
            throw beans::PropertyVetoException();
        const sal_uInt16 nMember = rEntry.mnMember;
        switch (rEntry.meKind)
        {
        case QmPropertyKind::Formula:
        {
            rtl::OUString aText;
            rValue >>= aText;
            mpDocShell->SetFormulaText(aText);
            break;
        }
        case QmPropertyKind::FontName:
        {
            rtl::OUString aName;
            if (!(rValue >>= aName) || aName.isEmpty())
                throwIllegalArgument();
            const QmFace& rOld = aFormat.GetFont(nMember);
            if (aName != rOld.GetName())
            {
                QmFace aFace;
                aFace.SetName(aName);
                aFace.SetSize(rOld.GetSize());
                aFace.SetBorderWidth(rOld.GetBorderWidth());
                aFace.SetAlign(ALIGN_BASELINE);
                aFormat.SetFont(nMember, aFace, false);
            }
            break;
        }
        case QmPropertyKind::FontItalic:
        case QmPropertyKind::FontBold:
        {
            if (!isBoolean(rValue))
                throwIllegalArgument();
            const bool b = readBoolean(rValue);
            QmFace aFace(aFormat.GetFont(nMember));
            if (rEntry.meKind == QmPropertyKind::FontItalic)
                aFace.SetItalic(b ? ITALIC_NORMAL : ITALIC_NONE);
            else
                aFace.SetWeight(b ? WEIGHT_BOLD : WEIGHT_NORMAL);
            aFormat.SetFont(nMember, aFace, false);
            break;
        }
        case QmPropertyKind::BaseFontHeight:
        {
            sal_Int16 nPoints = readShort(rValue);
            double f = 0;
            if ((rValue.getValueTypeClass() == orv::TypeClass_DOUBLE ||
                 rValue.getValueTypeClass() == orv::TypeClass_FLOAT) &&
                (rValue >>= f))
            {
                if (f < 1 || f >= MAX_BASE_FONT_POINTS + 1)
                    throwIllegalArgument();
                nPoints = static_cast<sal_Int16>(f);
            }
            if (nPoints < 1 || nPoints > MAX_BASE_FONT_POINTS)
                throwIllegalArgument();
            const Size aSize(aFormat.GetBaseSize().Width(), pointsToHeight(nPoints));
            aFormat.SetBaseSize(aSize);
            for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
            {
                QmFace aFace(aFormat.GetFont(i));
                aFace.SetSize(aSize);
                aFormat.SetFont(i, aFace, aFormat.IsDefaultFont(i));
            }
            break;
        }
        case QmPropertyKind::RelativeSize:
        {
            const sal_Int16 nVal = readShort(rValue);
            if (nVal <= 0)
                throwIllegalArgument();
            aFormat.SetRelSize(nMember, static_cast<sal_uInt16>(nVal));
            break;
        }
        case QmPropertyKind::Distance:
        {
            const sal_Int16 nVal = readShort(rValue);
            if (nVal < 0)
                throwIllegalArgument();
            aFormat.SetDistance(nMember, static_cast<sal_uInt16>(nVal));
            break;
        }
        case QmPropertyKind::TextMode:
            if (isBoolean(rValue))
                aFormat.SetTextmode(readBoolean(rValue));
            break;
        case QmPropertyKind::ScaleAllBrackets:
            if (isBoolean(rValue))
                aFormat.SetScaleNormalBrackets(readBoolean(rValue));
            break;
        case QmPropertyKind::Alignment:
        {
            const sal_Int16 nVal = readShort(rValue);
            if (nVal < 0 || nVal > 2)
                throwIllegalArgument();
            aFormat.SetHorAlign(static_cast<QmRectHorAlign>(nVal));
            break;
        }
        case QmPropertyKind::PrinterName:
        {
            if (mpDocShell->IsEmbedded())
                break;
            QfxPrinter* pPrinter = mpDocShell->GetFormattingPrinter();
            if (!pPrinter)
                break;
            rtl::OUString aName;
            if (!(rValue >>= aName))
                throwIllegalArgument();
            if (aName.isEmpty())
                break;
            std::unique_ptr<QfxItemSet> pOptions(pPrinter->GetOptions().Clone());
            auto pNew = std::make_unique<QfxPrinter>(std::move(pOptions), aName);
            // The toolkit knows every printer that has a name; the unnamed one only formats.
            if (!pNew->IsDisplayPrinter())
                mpDocShell->AdoptPrinter(std::move(pNew));
            break;
        }
        case QmPropertyKind::PrinterSetup:
        {
            orv::Sequence<sal_Int8> aBytes;
            if (rValue.getValueTypeClass() != orv::TypeClass_SEQUENCE || !(rValue >>= aBytes))
                throwIllegalArgument();
            QvMemoryStream aStream(aBytes.getConstArray(), aBytes.getLength());
            aStream.Seek(0);
            auto pOptions = std::make_unique<QfxAllItemSet>(mpDocShell->GetItemPool());
            // Damaged setup data gives no printer: the document keeps its own.
            if (auto pNew = QfxPrinter::Create(aStream, std::move(pOptions)))
                mpDocShell->AdoptPrinter(std::move(pNew));
            break;
        }
        case QmPropertyKind::Symbols:
        {
            orv::Sequence<formula::SymbolDescriptor> aSymbols;
            if (!(rValue >>= aSymbols))
                throwIllegalArgument();
            for (const formula::SymbolDescriptor& r : aSymbols)
                mpDocShell->GetSymbols().AddReplaceSymbol(symbolOf(r));
            break;
        }
        case QmPropertyKind::LoadReadonly:
            if (!isBoolean(rValue))
                throwIllegalArgument();
            mpDocShell->SetLoadReadonly(readBoolean(rValue));
            break;
        case QmPropertyKind::BasicLibraries:
        case QmPropertyKind::DialogLibraries:
        case QmPropertyKind::RuntimeUID:
            break; // read-only, refused above
        }
    }

    mpDocShell->ApplyFormat(aFormat);
    mpDocShell->SetVisArea(Rectangle(Point(0, 0), mpDocShell->GetFormulaSize()));
}

void QmModel::ReadPropertyValues(const std::vector<const QmPropertyEntry*>& rEntries,
                                 orv::Any* pValues)
{
    if (!mpDocShell)
        throw beans::UnknownPropertyException();
    const QmFormat& rFormat = mpDocShell->GetFormulaFormat();

    for (size_t n = 0; n < rEntries.size(); ++n)
    {
        const QmPropertyEntry& rEntry = *rEntries[n];
        orv::Any& rValue = pValues[n];
        const sal_uInt16 nMember = rEntry.mnMember;
        switch (rEntry.meKind)
        {
        case QmPropertyKind::Formula:
            rValue <<= mpDocShell->GetFormulaText();
            break;
        case QmPropertyKind::FontName:
            rValue <<= rFormat.GetFont(nMember).GetName();
            break;
        case QmPropertyKind::FontItalic:
            rValue <<= IsItalic(rFormat.GetFont(nMember));
            break;
        case QmPropertyKind::FontBold:
            rValue <<= IsBold(rFormat.GetFont(nMember));
            break;
        case QmPropertyKind::BaseFontHeight:
            rValue <<= heightToPoints(rFormat.GetBaseSize().Height());
            break;
        case QmPropertyKind::RelativeSize:
            rValue <<= static_cast<sal_Int16>(rFormat.GetRelSize(nMember));
            break;
        case QmPropertyKind::Distance:
            rValue <<= static_cast<sal_Int16>(rFormat.GetDistance(nMember));
            break;
        case QmPropertyKind::TextMode:
            rValue <<= rFormat.IsTextmode();
            break;
        case QmPropertyKind::ScaleAllBrackets:
            rValue <<= rFormat.IsScaleNormalBrackets();
            break;
        case QmPropertyKind::Alignment:
            rValue <<= static_cast<sal_Int16>(rFormat.GetHorAlign());
            break;
        case QmPropertyKind::PrinterName:
        {
            QfxPrinter* pPrinter = mpDocShell->GetFormattingPrinter();
            rValue <<= pPrinter ? pPrinter->GetName() : rtl::OUString();
            break;
        }
        case QmPropertyKind::PrinterSetup:
            if (QfxPrinter* pPrinter = mpDocShell->GetFormattingPrinter())
            {
                QvMemoryStream aStream(512, 64);
                pPrinter->Store(aStream);
                const sal_Size nLen = aStream.Tell();
                orv::Sequence<sal_Int8> aBytes(static_cast<sal_Int32>(nLen));
                std::memcpy(aBytes.getArray(), aStream.GetData(), nLen);
                rValue <<= aBytes;
            }
            break;
        case QmPropertyKind::Symbols:
        {
            const QmSymSetManager& rSymbols = mpDocShell->GetSymbols();
            std::vector<formula::SymbolDescriptor> aList;
            for (sal_uInt16 i = 0; i < rSymbols.SymbolCount(); ++i)
            {
                const QmSymbolDef* p = rSymbols.SymbolByPosition(i);
                if (p && !p->IsPredefined())
                    aList.push_back(describe(*p));
            }
            rValue <<= orv::Sequence<formula::SymbolDescriptor>(
                aList.data(), static_cast<sal_Int32>(aList.size()));
            break;
        }
        case QmPropertyKind::BasicLibraries:
        case QmPropertyKind::DialogLibraries:
            break; // the document has no macro library containers
        case QmPropertyKind::RuntimeUID:
            rValue <<= maRuntimeUID;
            break;
        case QmPropertyKind::LoadReadonly:
            rValue <<= mpDocShell->IsLoadReadonly();
            break;
        }
    }
}

rtl::OUString QmModel::getImplementationName()
{
    return IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> QmModel::getSupportedServiceNames()
{
    return {SERVICE_DOCUMENT, SERVICE_FORMULA};
}

bool QmModel::supportsService(const rtl::OUString& rName)
{
    return rName == SERVICE_DOCUMENT || rName == SERVICE_FORMULA;
}

const orv::Sequence<sal_Int8>& QmModel::ModelTunnelId()
{
    static const orv::Sequence<sal_Int8> aId = cppo::createTunnelId();
    return aId;
}

sal_Int64 QmModel::getSomething(const orv::Sequence<sal_Int8>& rId) const
{
    return cppo::isTunnelId(rId, ModelTunnelId()) ? reinterpret_cast<sal_Int64>(this) : 0;
}

Size QmModel::GuessPaperSize()
{
    // Countries that do not measure in metric units use Letter paper.
    const rtl::OUString aCountry = QvtSysLocale().GetLocale().Country;
    const bool bMetric = aCountry != "US" && aCountry != "LR" && aCountry != "MM";
    const Size aTwips = bMetric ? Size(11905, 16837) : Size(12240, 15840);
    return OutputDevice::LogicToLogic(aTwips, MapMode(MAP_TWIP), MapMode(MAP_100TH_MM));
}

Size QmModel::GetRendererPageSize(sal_Int32 nRenderer)
{
    SolarMutexGuard aGuard;
    if (nRenderer != 0)
        throwIllegalArgument();
    if (!mpDocShell)
        throw orv::RuntimeException();
    Size aSize;
    if (QfxPrinter* pPrinter = mpDocShell->GetFormattingPrinter())
    {
        if (!mpDocShell->IsEmbedded())
            pPrinter->SetMapMode(MapMode(MAP_100TH_MM));
        aSize = pPrinter->PixelToLogic(pPrinter->GetPaperSizePixel());
    }
    if (aSize.Width() == 0 || aSize.Height() == 0)
        aSize = GuessPaperSize();
    return aSize;
}

// The formula document model's property table: text, format and symbols read and written as
// properties.
#include <mathmodel.hxx>

#include <inplaceview.hxx>

#include <awtbridge/inplaceview.hxx>

#include <docsh.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>
#include <view.hxx>

#include <appframe/viewfrm.hxx>
#include <awtbridge/device.hxx>
#include <cppo/typeprovider.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/frame/XModel.hxx>

#include <appframe/printer.hxx>
#include <basetools/stream.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <utilkit/syslocale.hxx>
#include <osl/file.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/formula/SymbolDescriptor.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>

#include <atomic>
#include <optional>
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

// Builds the rows that drive both directions: ApplyPropertyValues and ReadPropertyValues pick a
// case by kind and use the member number to say which font, size or distance is meant. A row's
// position also becomes its property handle in propertyMap, so rows may be added or moved only as
// long as both lists are built from this one order.
std::vector<QmPropertyEntry> buildTable()
{
    using K = QmPropertyKind;
    using T = QmPropertyType;
    std::vector<QmPropertyEntry> v;
    // Takes the read-only flag last and the member number before it, so a read-only row without a
    // member has to spell out the 0.
    auto add = [&v](const rtl::OUString& rName, T eType, K eKind, sal_uInt16 nMember = 0,
                    bool bReadOnly = false) {
        v.push_back({rName, eType, bReadOnly, eKind, nMember});
    };

    add(u"Alignment", T::Short, K::Alignment);
    add(u"BaseFontHeight", T::Short, K::BaseFontHeight);
    add(u"BasicLibraries", T::LibraryContainer, K::BasicLibraries, 0, true);
    add(u"DialogLibraries", T::LibraryContainer, K::DialogLibraries, 0, true);
    add(u"Formula", T::String, K::Formula);
    // The seven font names use members 0 to 6 in the order of FONT_SLOTS. The italic and bold rows
    // below count through the same numbers, so member 4 has to mean the serif font in all three
    // groups.
    add(u"FontNameVariables", T::String, K::FontName, 0);
    add(u"FontNameFunctions", T::String, K::FontName, 1);
    add(u"FontNameNumbers", T::String, K::FontName, 2);
    add(u"FontNameText", T::String, K::FontName, 3);
    add(u"CustomFontNameSerif", T::String, K::FontName, 4);
    add(u"CustomFontNameSans", T::String, K::FontName, 5);
    add(u"CustomFontNameFixed", T::String, K::FontName, 6);
    // The name is pasted together from the slot: i = 1 gives "FontFunctionsIsItalic" with member
    // 1, the same font that "FontNameFunctions" reaches.
    for (sal_uInt16 i = 0; i < 7; ++i)
        add(rtl::OUString(u"Font") + FONT_SLOTS[i] + u"IsItalic", T::Boolean, K::FontItalic, i);
    for (sal_uInt16 i = 0; i < 7; ++i)
        add(rtl::OUString(u"Font") + FONT_SLOTS[i] + u"IsBold", T::Boolean, K::FontBold, i);
    add(u"IsScaleAllBrackets", T::Boolean, K::ScaleAllBrackets);
    add(u"IsTextMode", T::Boolean, K::TextMode);
    const char16_t* aSizes[] = {u"Text", u"Indices", u"Functions", u"Operators", u"Limits"};
    // The array position is the index given to GetRelSize and SetRelSize, so the names must stay
    // in the format's own order and number at least QM_REL_SIZE_COUNT.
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
    // The position in the list is the index given to GetDistance and SetDistance; "LeftMargin",
    // for instance, is member 19. A distance added to the format needs its name at the matching
    // place, since the loop reads QM_DISTANCE_COUNT names from the array.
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
        // Values above 32767 turn negative, 40000 becoming -25536, and the range tests in
        // ApplyPropertyValues then refuse them.
        return static_cast<sal_Int16>(*static_cast<const sal_uInt16*>(rValue.getValue()));
    default:
        return 0;
    }
}

// Has to be asked before readBoolean, which looks at the raw value without testing its type.
bool isBoolean(const orv::Any& rValue)
{
    return rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN;
}

// Precondition: the value holds a boolean. The pointer is read as a sal_Bool whatever the Any
// contains, so callers go through isBoolean first.
bool readBoolean(const orv::Any& rValue)
{
    return *static_cast<const sal_Bool*>(rValue.getValue()) != 0;
}

// Points to 1/100 mm through twips, as the stored documents expect: 12 points give 423.
sal_Int16 pointsToHeight(sal_Int16 nPoints)
{
    const sal_Int16 t = static_cast<sal_Int16>(nPoints * 20);
    // Adding half the divisor before dividing rounds to nearest, and the negative branch mirrors
    // it because integer division cuts towards zero. For 12 points, t is 240 and (240 * 127 + 36)
    // / 72 is 30516 / 72, which gives 423.
    return static_cast<sal_Int16>(t >= 0 ? (t * 127 + 36) / 72 : (t * 127 - 36) / 72);
}

// The way back from pointsToHeight, used when "BaseFontHeight" is read. It also goes through
// twips, so that a whole number of points comes back as it was set.
sal_Int16 heightToPoints(long h)
{
    // For 423 this is (30456 + 63) / 127, which gives 240 twips.
    const long t = h >= 0 ? (h * 72 + 63) / 127 : (h * 72 - 63) / 127;
    // Rounds to whole points by adding half of the 20 twips in a point: (240 + 10) / 20 gives 12.
    return static_cast<sal_Int16>((static_cast<sal_Int16>(t) + 10) / 20);
}

// The bound of "BaseFontHeight": points times 20 must stay a 16-bit number.
constexpr sal_Int16 MAX_BASE_FONT_POINTS = 1638;

// Flattens a symbol and its font into the plain structure that the "Symbols" property hands out.
// symbolOf is the reverse, so a field added to one needs its partner in the other or it is lost
// when symbols are read and set again.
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

// Rebuilds a symbol from a descriptor. The font attributes arrive as plain 16-bit numbers and are
// cast to their enums without a range test.
QmSymbolDef symbolOf(const formula::SymbolDescriptor& r)
{
    QmFace aFace;
    aFace.SetName(r.FontName);
    aFace.SetCharSet(static_cast<rtl_TextEncoding>(r.CharSet));
    aFace.SetFamily(static_cast<FontFamily>(r.Family));
    aFace.SetPitch(static_cast<FontPitch>(r.Pitch));
    aFace.SetWeight(static_cast<FontWeight>(r.Weight));
    aFace.SetItalic(static_cast<FontItalic>(r.Italic));
    // The descriptor's character field is wider than a sal_Unicode, so only its low 16 bits go
    // into the symbol.
    QmSymbolDef aSymbol(r.Name, aFace, static_cast<sal_Unicode>(r.Character & 0xFFFF), r.SymbolSet,
                        false);
    aSymbol.SetExportName(r.ExportName);
    // Marks the symbol as belonging to the document, whatever the caller put into the descriptor,
    // which has no field for this.
    aSymbol.SetDocSymbol(true);
    return aSymbol;
}

// The type announced for a property has to agree with what ReadPropertyValues puts into the Any
// and what ApplyPropertyValues extracts from it.
orv::Type typeOf(QmPropertyType eType)
{
    switch (eType)
    {
    case QmPropertyType::Short:
        return orv::TypeOf<sal_Int16>::get();
    case QmPropertyType::Boolean:
        return orv::TypeOf<bool>::get();
    case QmPropertyType::String:
        return orv::TypeOf<rtl::OUString>::get();
    case QmPropertyType::Bytes:
        return orv::TypeOf<orv::Sequence<sal_Int8>>::get();
    case QmPropertyType::Symbols:
        return orv::TypeOf<orv::Sequence<formula::SymbolDescriptor>>::get();
    case QmPropertyType::LibraryContainer:
        break;
    }
    // The macro library containers are not built: the property is any interface.
    return orv::TypeOf<orv::XInterface>::get();
}

// The property set's view of the table: the handle is the entry's position.
const std::vector<comphelper::PropertyMapEntry>& propertyMap()
{
    // Built once and kept for the life of the process, so the data pointer that the constructor
    // passes to the PropertySetInfo stays valid for every model.
    static const std::vector<comphelper::PropertyMapEntry> s_aMap = []
    {
        std::vector<comphelper::PropertyMapEntry> v;
        sal_Int32 nHandle = 0;
        // Handles count up from 0 along with the rows, which is what lets tableEntryOf use a
        // handle as an index.
        for (const QmPropertyEntry& r : QmModel::PropertyTable())
            v.push_back({r.maName, nHandle++, typeOf(r.meType),
                         r.mbReadOnly ? beans::PropertyAttribute::READONLY : sal_Int16(0),
                         r.mnMember});
        return v;
    }();
    return s_aMap;
}

// Turns the property set's entry back into the full table row, which carries the kind. It works
// only for entries that come from propertyMap, as the handle is used as an index without a bounds
// test.
const QmPropertyEntry& tableEntryOf(const comphelper::PropertyMapEntry* p)
{
    return QmModel::PropertyTable()[static_cast<size_t>(p->m_nHandle)];
}
} // namespace

QmModel::QmModel(QmDocShell* pDocShell)
    : QfxBaseModel(pDocShell),
      PropertySetHelper(new comphelper::PropertySetInfo(propertyMap().data(), propertyMap().size()))
{
}

QmModel::~QmModel() = default;

// The cast is unchecked and relies on the constructor taking a QmDocShell. The result can be null,
// and each user in this file tests for that before going on.
QmDocShell* QmModel::GetDocShell() const
{
    return static_cast<QmDocShell*>(GetObjectShell());
}

// The table is the same for all models and is filled on the first call; initialisation of a
// function's static runs once even when several threads arrive together.
const std::vector<QmPropertyEntry>& QmModel::PropertyTable()
{
    static const std::vector<QmPropertyEntry> aTable = buildTable();
    return aTable;
}

// Searches row by row for an exact, case-sensitive match and gives null for an unknown name. The
// pointer leads into the static table, so it stays valid and must not be deleted.
const QmPropertyEntry* QmModel::FindProperty(const rtl::OUString& rName)
{
    for (const QmPropertyEntry& r : PropertyTable())
        if (r.maName == rName)
            return &r;
    return nullptr;
}

// Offers this class's own interfaces first and asks the base model only when none fits, so the
// implementations here win over those of the base for an interface that both have.
orv::Any QmModel::queryInterface(const orv::Type& rType)
{
    // XInterface is reached through XWeak because the class inherits it along several paths and a
    // direct cast would be ambiguous. Using one fixed path also gives the same pointer on every
    // query, on which the comparison of object identity depends.
    orv::Any aRet = cppo::queryInterface(
        rType, static_cast<orv::XInterface*>(static_cast<orv::XWeak*>(this)),
        static_cast<orv::XWeak*>(this), static_cast<beans::XPropertySet*>(this),
        static_cast<beans::XMultiPropertySet*>(this), static_cast<lang::XServiceInfo*>(this),
        static_cast<view::XRenderable*>(this), static_cast<frame::XLoadable*>(this),
        static_cast<document::XStorageBasedDocument*>(this),
        static_cast<embed::XVisualObject*>(this), static_cast<embed::XInplaceDocument*>(this));
    return aRet.hasValue() ? aRet : QfxBaseModel::queryInterface(rType);
}

orv::Sequence<orv::Type> QmModel::getTypes()
{
    SolarMutexGuard aGuard;
    // Loading and the embedding are the framework model's part: they go with the base model's
    // types.
    return cppo::OTypeCollection(
               QfxBaseModel::getTypes(), orv::TypeOf<frame::XLoadable>::get(),
               orv::TypeOf<document::XStorageBasedDocument>::get(),
               orv::TypeOf<embed::XVisualObject>::get(),
               orv::TypeOf<embed::XInplaceDocument>::get(), orv::TypeOf<lang::XServiceInfo>::get(),
               orv::TypeOf<beans::XPropertySet>::get(),
               orv::TypeOf<beans::XMultiPropertySet>::get(), orv::TypeOf<view::XRenderable>::get())
        .getTypes();
}

// Only confirms that there is still a shell to work with; nothing in the document is changed.
void QmModel::initNew()
{
    SolarMutexGuard aGuard;
    if (!GetDocShell())
        throw io::IOException(u"the formula document is closed", GetSelf());
}

namespace
{
// The media descriptor's progress indicator is the shell's while one call runs.
class IndicatorScope
{
public:
    // Finds the indicator in the arguments and gives it to the shell. Without a usable entry an
    // empty reference is set, which clears one left from before; with several entries the last one
    // that extracts counts.
    IndicatorScope(QmDocShell& rShell, const orv::Sequence<beans::PropertyValue>& rArgs)
        : mrShell(rShell)
    {
        orv::Reference<task::XStatusIndicator> xIndicator;
        for (const beans::PropertyValue& r : rArgs)
            if (r.Name == u"StatusIndicator")
                r.Value >>= xIndicator;
        mrShell.SetStatusIndicator(xIndicator);
    }
    // Runs on a normal return and on an exception alike, so the shell does not hold on to the
    // caller's indicator after the call. It clears the indicator and does not bring back an
    // earlier one.
    ~IndicatorScope() { mrShell.SetStatusIndicator({}); }
    // A copy would clear the indicator when it ends, while the first scope is still running.
    IndicatorScope(const IndicatorScope&) = delete;
    IndicatorScope& operator=(const IndicatorScope&) = delete;

private:
    QmDocShell& mrShell;
};
} // namespace

// The base model does the storing; this override only wraps it so that the shell can show progress
// while the document is written.
void QmModel::storeAsURL(const rtl::OUString& rURL,
                         const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    // Optional because the scope needs a shell: with none the call still goes to the base model,
    // just without progress. It is declared after the mutex guard and so ends before it, which
    // keeps the clearing under the lock.
    std::optional<IndicatorScope> oIndicator;
    if (QmDocShell* pShell = GetDocShell())
        oIndicator.emplace(*pShell, rArgs);
    QfxBaseModel::storeAsURL(rURL, rArgs);
}

// Same wrapping as storeAsURL, around the base model's other way of storing.
void QmModel::storeToURL(const rtl::OUString& rURL,
                         const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    std::optional<IndicatorScope> oIndicator;
    if (QmDocShell* pShell = GetDocShell())
        oIndicator.emplace(*pShell, rArgs);
    QfxBaseModel::storeToURL(rURL, rArgs);
}

// Checks all arguments before touching the shell, then reads the file, and only after success ties
// the model to the URL. A wrong argument gives an IllegalArgumentException, a closed document or a
// failed read an IOException.
void QmModel::load(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    QmDocShell* pShell = GetDocShell();
    if (!pShell)
        throw io::IOException(u"the formula document is closed", GetSelf());
    rtl::OUString aURL, aFilter;
    for (const beans::PropertyValue& r : rArgs)
    {
        // The extraction is tried only for the entry with this name, and a value of another type
        // is refused at once. If the name occurs twice, the later value stays.
        if (r.Name == u"URL" && !(r.Value >>= aURL))
            throw lang::IllegalArgumentException(u"the URL is not a string", GetSelf(), 0);
        if (r.Name == u"FilterName" && !(r.Value >>= aFilter))
            throw lang::IllegalArgumentException(u"the filter name is not a string", GetSelf(), 0);
    }
    rtl::OUString aPath;
    if (!aURL.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(aURL, aPath) != osl::FileBase::E_None)
        throw lang::IllegalArgumentException(u"not a local file URL: " + aURL, GetSelf(), 0);
    // A missing filter name counts as the document's own format and goes to Load; any other name
    // goes to ConvertFrom, which is told the filter.
    const bool bOwn = aFilter.isEmpty() || aFilter == u"QuorOffice XML (Math)";
    // Lives until the end of the method, so the indicator is also taken back when the read below
    // throws.
    const IndicatorScope aIndicator(*pShell, rArgs);
    // The shell's own message is preferred for the exception; the fixed text stands in when the
    // shell left none.
    if (!(bOwn ? pShell->Load(aPath) : pShell->ConvertFrom(aPath, aFilter)))
        throw io::IOException(pShell->GetIoMessage().isEmpty()
                                  ? rtl::OUString(u"the formula cannot be read")
                                  : pShell->GetIoMessage(),
                              GetSelf());
    // Comes after the read, so a failed load does not leave the model claiming the URL.
    attachResource(aURL, rArgs);
    // Has to be the last step: filling the document may mark it as changed, and a freshly loaded
    // one should not ask to be saved.
    pShell->SetModified(false);
}

// One id for all models of this class, made on the first call. It is separate from ModelTunnelId,
// so getSomething does not recognise it as the model's own.
orv::Sequence<sal_Int8> QmModel::getImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

// Sets a batch of properties, where pValues[n] belongs to rEntries[n]. Format changes gather in a
// copy that reaches the shell after the loop, so an exception on the way leaves the shell's format
// as it was. Text, printer, symbols and the read-only flag go to the shell directly and take
// effect in the order of the entries.
void QmModel::ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                                  const orv::Any* pValues)
{
    SolarMutexGuard aGuard;
    QmDocShell* mpDocShell = GetDocShell();
    if (!mpDocShell)
        throw beans::UnknownPropertyException();
    // A copy, so that several format properties in one call lead to a single ApplyFormat instead
    // of one for each value.
    QmFormat aFormat(mpDocShell->GetFormulaFormat());

    for (size_t n = 0; n < rEntries.size(); ++n)
    {
        const QmPropertyEntry& rEntry = tableEntryOf(rEntries[n]);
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
            // An empty name is refused like a wrong type, while "PrinterName" below simply ignores
            // one.
            if (!(rValue >>= aName) || aName.isEmpty())
                throwIllegalArgument();
            const QmFace& rOld = aFormat.GetFont(nMember);
            // Setting the name a font already has leaves it alone, including its bold and italic
            // state and its default mark.
            if (aName != rOld.GetName())
            {
                // The new face starts from scratch and takes over only size and border width.
                // Weight and italic of the old font are not copied, so a caller that sets name and
                // bold in one call has to put the name first.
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
            // Starts from a copy of the current face, so italic and bold can be set one after the
            // other without undoing each other.
            QmFace aFace(aFormat.GetFont(nMember));
            if (rEntry.meKind == QmPropertyKind::FontItalic)
                aFace.SetItalic(b ? ITALIC_NORMAL : ITALIC_NONE);
            else
                aFace.SetWeight(b ? WEIGHT_BOLD : WEIGHT_NORMAL);
            // The last argument marks whether the font is still a default one; after an explicit
            // change it no longer is.
            aFormat.SetFont(nMember, aFace, false);
            break;
        }
        case QmPropertyKind::BaseFontHeight:
        {
            // Gives 0 for a floating-point value, which the branch below then replaces; for other
            // unfit types the 0 remains and is refused by the range test.
            sal_Int16 nPoints = readShort(rValue);
            double f = 0;
            if ((rValue.getValueTypeClass() == orv::TypeClass_DOUBLE ||
                 rValue.getValueTypeClass() == orv::TypeClass_FLOAT) &&
                (rValue >>= f))
            {
                // Tested as a double, before the cast, because a value outside the target's range
                // has no defined result there. The upper test allows fractions: 1638.9 passes and
                // is cut to 1638, and 12.7 becomes 12.
                if (f < 1 || f >= MAX_BASE_FONT_POINTS + 1)
                    throwIllegalArgument();
                nPoints = static_cast<sal_Int16>(f);
            }
            if (nPoints < 1 || nPoints > MAX_BASE_FONT_POINTS)
                throwIllegalArgument();
            // Only the height follows the points; the width of the base size is carried over.
            const Size aSize(aFormat.GetBaseSize().Width(), pointsToHeight(nPoints));
            aFormat.SetBaseSize(aSize);
            // Each font stores its own copy of the size, so all of them have to be updated
            // together with the base size.
            for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
            {
                QmFace aFace(aFormat.GetFont(i));
                aFace.SetSize(aSize);
                // Passes on the existing default mark: a new size alone does not turn a default
                // font into a chosen one.
                aFormat.SetFont(i, aFace, aFormat.IsDefaultFont(i));
            }
            break;
        }
        case QmPropertyKind::RelativeSize:
        {
            const sal_Int16 nVal = readShort(rValue);
            // A relative size of 0 is refused, and so is a value that readShort cannot read, since
            // that comes back as 0.
            if (nVal <= 0)
                throwIllegalArgument();
            aFormat.SetRelSize(nMember, static_cast<sal_uInt16>(nVal));
            break;
        }
        case QmPropertyKind::Distance:
        {
            const sal_Int16 nVal = readShort(rValue);
            // Unlike the relative sizes, a distance may be 0, for example for a margin that is
            // switched off.
            if (nVal < 0)
                throwIllegalArgument();
            aFormat.SetDistance(nMember, static_cast<sal_uInt16>(nVal));
            break;
        }
        // A value that is not a boolean is skipped without an exception here and for the brackets,
        // whereas the bold, italic and read-only flags refuse it.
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
            // The range covers the three alignments and has to be tested before the cast, which
            // would accept any number.
            if (nVal < 0 || nVal > 2)
                throwIllegalArgument();
            aFormat.SetHorAlign(static_cast<QmRectHorAlign>(nVal));
            break;
        }
        case QmPropertyKind::PrinterName:
        {
            // An embedded formula leaves its printer alone, as setParent may have lent it the
            // container's. The test comes before the value is extracted, so even a wrong type
            // passes silently in that case.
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
            // The new printer gets a copy of the current one's options, so changing the name keeps
            // the print settings.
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
            // The type class is tested first, so only a sequence reaches the extraction into
            // bytes.
            if (rValue.getValueTypeClass() != orv::TypeClass_SEQUENCE || !(rValue >>= aBytes))
                throwIllegalArgument();
            // The stream reads directly from the sequence's memory. The sequence is declared
            // before it and therefore outlives it.
            QvMemoryStream aStream(aBytes.getConstArray(), aBytes.getLength());
            aStream.Seek(0);
            // The print options start as the module's configuration has them.
            auto pOptions = std::make_unique<QfxItemSet>(mpDocShell->GetItemPool(),
                                                         QM_PRINT_ITEM_FIRST, QM_PRINT_ITEM_LAST);
            if (QmModule* pModule = QmModule::Get())
                pModule->Configuration().FillOptionItems(*pOptions);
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
            // Symbols are added or replaced one at a time. Those already in the document but
            // absent from the sequence stay, so an empty sequence changes nothing.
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

    // Runs for each call that gets through the loop, even if only the text or a symbol was set.
    mpDocShell->ApplyFormat(aFormat);
    // Must follow ApplyFormat, because the size of the formula depends on fonts and distances. The
    // visible area starts at the origin and is exactly as large as the formula.
    mpDocShell->SetVisArea(Rectangle(Point(0, 0), mpDocShell->GetFormulaSize()));
}

// The counterpart of ApplyPropertyValues: fills pValues[n] for rEntries[n] through the same kinds
// and member numbers. A case that has nothing to give leaves its value as the caller passed it.
void QmModel::ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries, orv::Any* pValues)
{
    QmDocShell* mpDocShell = GetDocShell();
    if (!mpDocShell)
        throw beans::UnknownPropertyException();
    // A reference is enough here, since the loop only reads the format.
    const QmFormat& rFormat = mpDocShell->GetFormulaFormat();

    for (size_t n = 0; n < rEntries.size(); ++n)
    {
        const QmPropertyEntry& rEntry = tableEntryOf(rEntries[n]);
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
            // Stored in 1/100 mm but handed out in whole points, so a stored height of 423 is
            // reported as 12.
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
            // Without a printer the answer is an empty string, which ApplyPropertyValues ignores
            // when it is set again.
            rValue <<= pPrinter ? pPrinter->GetName() : rtl::OUString();
            break;
        }
        case QmPropertyKind::PrinterSetup:
            // Without a printer the value stays untouched. The bytes written here are the form
            // that QfxPrinter::Create reads back when the property is set.
            if (QfxPrinter* pPrinter = mpDocShell->GetFormattingPrinter())
            {
                QvMemoryStream aStream(512, 64);
                pPrinter->Store(aStream);
                // The position after storing is the number of bytes written. The stream's buffer
                // can be larger, so its capacity would be the wrong length for the sequence.
                const sal_Size nLen = aStream.Tell();
                orv::Sequence<sal_Int8> aBytes(static_cast<sal_Int32>(nLen));
                // Copies the bytes out because the buffer belongs to the stream and goes away at
                // the end of this block.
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
                // Predefined symbols are left out, so the property lists only what the document or
                // the user added. A position without a symbol is passed over.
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
            rValue <<= getRuntimeUID();
            break;
        case QmPropertyKind::LoadReadonly:
            rValue <<= mpDocShell->IsLoadReadonly();
            break;
        }
    }
}

rtl::OUString QmModel::ImplementationName()
{
    return IMPLEMENTATION_NAME;
}

// supportsService compares with the same two constants on its own, so a service added here has to
// be added there as well.
orv::Sequence<rtl::OUString> QmModel::ServiceNames()
{
    return {SERVICE_DOCUMENT, SERVICE_FORMULA};
}

rtl::OUString QmModel::getImplementationName()
{
    return ImplementationName();
}

orv::Sequence<rtl::OUString> QmModel::getSupportedServiceNames()
{
    SolarMutexGuard aGuard;
    return ServiceNames();
}

bool QmModel::supportsService(const rtl::OUString& rName)
{
    return rName == SERVICE_DOCUMENT || rName == SERVICE_FORMULA;
}

const orv::Sequence<sal_Int8>& QmModel::ModelTunnelId()
{
    // Made on first use under the static's own lock, then kept for the process.
    static const orv::Sequence<sal_Int8> aId = cppo::createTunnelId();
    return aId;
}

// Lets code in the same process get from an interface to the C++ object: a caller that presents
// ModelTunnelId receives the address of this QmModel as an integer and casts it back. Any other id
// is left to the base model. The address carries no reference, so the caller has to keep the model
// alive.
sal_Int64 QmModel::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (cppo::isTunnelId(rId, ModelTunnelId()))
        return reinterpret_cast<sal_Int64>(this);
    return QfxBaseModel::getSomething(rId);
}

// Besides recording the parent, lets an embedded formula be formatted for the printer of the
// document that contains it. A parent that has no object shell or no printer leaves the formula
// with the printer it had.
void QmModel::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    SolarMutexGuard aGuard;
    // Done before the shell is looked at, so the parent is recorded even for a model that has no
    // shell.
    QfxBaseModel::setParent(xParent);
    QmDocShell* pDocShell = GetDocShell();
    if (!pDocShell)
        return;
    // The container's shell, reached through its tunnel, lends its printer.
    if (QfxObjectShell* pParentShell = QfxBaseModel::ObjectShellOf(xParent))
        if (QfxPrinter* pPrinter = pParentShell->GetDocumentPrinter())
            pDocShell->LendPrinter(pPrinter);
}

Size QmModel::GuessPaperSize()
{
    // Countries that do not measure in metric units use Letter paper.
    const rtl::OUString aCountry = QvtSysLocale().GetLocale().Country;
    // An unknown or empty country matches none of the three codes and so counts as metric.
    const bool bMetric = aCountry != "US" && aCountry != "LR" && aCountry != "MM";
    const Size aTwips = bMetric ? Size(11905, 16837) : Size(12240, 15840);
    // A twip is 1/1440 inch, so Letter's 12240 by 15840 twips are 8.5 by 11 inches and come out as
    // 21590 by 27940.
    return OutputDevice::LogicToLogic(aTwips, MapMode(MAP_TWIP), MapMode(MAP_100TH_MM));
}

namespace
{
// The printer of the document with its map mode pushed; a document of its own prints in
// 1/100 mm. Popped again when the access ends.
class PrinterAccess
{
public:
    // A missing printer is allowed: nothing is pushed then, Get returns null and the destructor
    // has nothing to pop.
    explicit PrinterAccess(QmDocShell& rDoc) : mpPrinter(rDoc.GetFormattingPrinter())
    {
        if (!mpPrinter)
            return;
        // Saves the map mode before it may be changed, because the printer is shared with the rest
        // of the document and its formatting.
        mpPrinter->Push(PUSH_MAPMODE);
        // An embedded document keeps the map mode the printer already has, so sizes read through
        // this access follow that unit.
        if (!rDoc.IsEmbedded() && mpPrinter->GetMapMode().GetMapUnit() != MAP_100TH_MM)
            mpPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    }
    // Every push needs exactly one pop, and the destructor provides it on an exception too.
    ~PrinterAccess()
    {
        if (mpPrinter)
            mpPrinter->Pop();
    }
    // A copy would pop a second time and take away a state that someone else pushed.
    PrinterAccess(const PrinterAccess&) = delete;
    PrinterAccess& operator=(const PrinterAccess&) = delete;

    QfxPrinter* Get() const { return mpPrinter; }

private:
    QfxPrinter* mpPrinter;
};

// Picks the target device out of the render options. Entries that are empty or of another type are
// passed over, the last usable one counts, and with none the reference is empty.
orv::Reference<awt::XDevice> renderDevice(const orv::Sequence<beans::PropertyValue>& rOptions)
{
    orv::Reference<awt::XDevice> xDevice;
    for (const beans::PropertyValue& r : rOptions)
    {
        orv::Reference<awt::XDevice> x;
        if (r.Name == "RenderDevice" && (r.Value >>= x) && x.is())
            xDevice = x;
    }
    return xDevice;
}
} // namespace

// The shared entry check of the render methods. A formula is one page, so 0 is the only valid
// number and anything else is an illegal argument; the reference it returns is never to a missing
// shell.
QmDocShell& QmModel::RendererShell(sal_Int32 nRenderer) const
{
    if (nRenderer != 0)
        throwIllegalArgument();
    QmDocShell* pDocShell = GetDocShell();
    if (!pDocShell)
        throw orv::RuntimeException();
    return *pDocShell;
}

Size QmModel::GetRendererPageSize(sal_Int32 nRenderer)
{
    SolarMutexGuard aGuard;
    QmDocShell* pDocShell = &RendererShell(nRenderer);
    Size aSize;
    // Has to exist before the paper size is converted, since PixelToLogic calculates with the map
    // mode that is set at that moment.
    PrinterAccess aAccess(*pDocShell);
    if (QfxPrinter* pPrinter = aAccess.Get())
        aSize = pPrinter->PixelToLogic(pPrinter->GetPaperSizePixel());
    // Catches both a missing printer, where the size was never filled, and a printer that reports
    // no paper.
    if (aSize.Width() == 0 || aSize.Height() == 0)
        aSize = GuessPaperSize();
    return aSize;
}

// Must agree with RendererShell, which accepts only page 0. Selection and options make no
// difference.
sal_Int32 QmModel::countRenderPages(const orv::Any&, const orv::Sequence<beans::PropertyValue>&)
{
    return 1;
}

orv::Sequence<beans::PropertyValue>
QmModel::describeRenderPage(sal_Int32 nRenderer, const orv::Any&,
                            const orv::Sequence<beans::PropertyValue>&)
{
    SolarMutexGuard aGuard;
    // Takes the mutex a second time, which is fine because the SolarMutex may be locked again by
    // the thread that holds it. A wrong page number throws from in here.
    const Size aSize = GetRendererPageSize(nRenderer);
    beans::PropertyValue aPageSize;
    aPageSize.Name = u"PageSize";
    aPageSize.Value <<= awt::Size(aSize.Width(), aSize.Height());
    return {aPageSize};
}

// Draws the formula page on the device named in the options. The steps run from the cheapest test
// to the drawing: page number, device, selection, view, then the page geometry. A missing device,
// a foreign selection or a missing view ends the call quietly, with nothing drawn.
void QmModel::renderToDevice(sal_Int32 nRenderer, const orv::Any& rSelection,
                             const orv::Sequence<beans::PropertyValue>& rOptions)
{
    SolarMutexGuard aGuard;
    QmDocShell* pDocShell = &RendererShell(nRenderer);
    const orv::Reference<awt::XDevice> xDevice = renderDevice(rOptions);
    if (!xDevice.is())
        return;
    OutputDevice* pDev = ZAVXDevice::GetOutputDevice(xDevice);
    // A device was named but has no output device behind it, which is an error, unlike the case
    // where none was given.
    if (!pDev)
        throw orv::RuntimeException();
    // The page rectangle worked out below is in 1/100 mm, so the target has to use the same unit
    // before anything is drawn.
    pDev->SetMapMode(MapMode(MAP_100TH_MM));

    orv::Reference<frame::XModel> xSelection;
    rSelection >>= xSelection;
    // Only the whole document can be rendered: the selection has to be this very model. A value of
    // another type leaves the reference empty and ends here as well.
    if (xSelection.get() != static_cast<frame::XModel*>(this))
        return;
    QmViewShell* pView = nullptr;
    // The drawing is done by a view, so the frames of this document are searched for the first one
    // that holds a formula view. The cast gives null for views of other kinds and the search goes
    // on.
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(pDocShell, false); pFrame && !pView;
         pFrame = QfxViewFrame::GetNext(*pFrame, pDocShell, false))
        pView = dynamic_cast<QmViewShell*>(pFrame->GetViewShell());
    if (!pView)
        return;

    // Kept to the end of the method, so the printer's map mode is restored only after the page has
    // been drawn.
    PrinterAccess aAccess(*pDocShell);
    QfxPrinter* pPrinter = aAccess.Get();
    Size aPaper, aOutput;
    Point aOffset;
    if (pPrinter)
    {
        aPaper = pPrinter->PixelToLogic(pPrinter->GetPaperSizePixel());
        aOutput = pPrinter->PixelToLogic(pPrinter->GetOutputSizePixel());
        aOffset = pPrinter->PixelToLogic(pPrinter->GetPageOffsetPixel());
    }
    // Paper, printable area and offset are replaced together, since values from a printer would
    // not fit a guessed page.
    if (aPaper.Width() == 0 || aPaper.Height() == 0)
    {
        aPaper = GuessPaperSize();
        // With no printer to ask, the printable area is a fixed share of the page. Letter, 21590
        // by 27940, gives 20316 by 26850 at offset 539, 597, so the area ends at 20855 and 27447,
        // inside the paper on all sides.
        aOutput = Size(static_cast<long>(aPaper.Width() * 0.941),
                       static_cast<long>(aPaper.Height() * 0.961));
        aOffset = Point(static_cast<long>(aPaper.Width() * 0.025),
                        static_cast<long>(aPaper.Height() * 0.0214));
    }

    // the page at the size the user chose for printing, as the view's own print does
    QmModule* pMod = QmModule::Get();
    // The three measures are combined into the rectangle the formula may fill. Without the module
    // there is no configuration to read, and 0 is passed as the print size.
    pView->PrintInto(*pDev, pMod ? pMod->Configuration().GetPrintSize() : 0,
                     QmPageOutputRect(aPaper, aOutput, aOffset), Point(0, 0));
}

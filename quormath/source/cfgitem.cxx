// Reads and writes the formula editor's settings, fonts and symbols in the configuration.
#include <cfgitem.hxx>

#include <symbolnames.hxx>

#include <guikit/outdev.hxx>
#include <i18npool/mslangid.hxx>

#include <com/tav/quor/beans/PropertyState.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using orv::Any;
using orv::Sequence;
using rtl::OUString;

namespace
{
// The order is fixed: ReadGeneralSettings and WriteGeneralSettings pair each name with a value by
// position, so index 3 must stay Print/Size and index 8 View/FormulaCursor. Adding a name also
// means changing the length check of 9 and the value list in the writer.
const char* const aGeneralNames[] = {
    "Print/Title",         "Print/FormulaText", "Print/Frame",
    "Print/Size",          "Print/ZoomFactor",  "Misc/IgnoreSpacesRight",
    "View/ToolboxVisible", "View/AutoRedraw",   "View/FormulaCursor"};
// Positions carry the meaning here too: 0 to 3 are single settings, 4 to 8 relative sizes, 9 to 32
// distances and 33 to 39 font IDs. ReadStandardFormat and WriteStandardFormat add their loop index
// to 4, 9 and 33, so inserting a name shifts whatever follows it and changes the total of 40.
const char* const aFormatNames[] = {"StandardFormat/Textmode",
                                    "StandardFormat/ScaleNormalBracket",
                                    "StandardFormat/HorizontalAlignment",
                                    "StandardFormat/BaseSize",
                                    "StandardFormat/TextSize",
                                    "StandardFormat/IndexSize",
                                    "StandardFormat/FunctionSize",
                                    "StandardFormat/OperatorSize",
                                    "StandardFormat/LimitsSize",
                                    "StandardFormat/Distance/Horizontal",
                                    "StandardFormat/Distance/Vertical",
                                    "StandardFormat/Distance/Root",
                                    "StandardFormat/Distance/SuperScript",
                                    "StandardFormat/Distance/SubScript",
                                    "StandardFormat/Distance/Numerator",
                                    "StandardFormat/Distance/Denominator",
                                    "StandardFormat/Distance/Fraction",
                                    "StandardFormat/Distance/StrokeWidth",
                                    "StandardFormat/Distance/UpperLimit",
                                    "StandardFormat/Distance/LowerLimit",
                                    "StandardFormat/Distance/BracketSize",
                                    "StandardFormat/Distance/BracketSpace",
                                    "StandardFormat/Distance/MatrixRow",
                                    "StandardFormat/Distance/MatrixColumn",
                                    "StandardFormat/Distance/OrnamentSize",
                                    "StandardFormat/Distance/OrnamentSpace",
                                    "StandardFormat/Distance/OperatorSize",
                                    "StandardFormat/Distance/OperatorSpace",
                                    "StandardFormat/Distance/LeftSpace",
                                    "StandardFormat/Distance/RightSpace",
                                    "StandardFormat/Distance/TopSpace",
                                    "StandardFormat/Distance/BottomSpace",
                                    "StandardFormat/Distance/NormalBracketSize",
                                    "StandardFormat/VariableFont",
                                    "StandardFormat/FunctionFont",
                                    "StandardFormat/NumberFont",
                                    "StandardFormat/TextFont",
                                    "StandardFormat/SerifFont",
                                    "StandardFormat/SansFont",
                                    "StandardFormat/FixedFont"};
const char* const aFontFormatNames[] = {"Name", "CharSet", "Family", "Pitch", "Weight", "Italic"};
const char* const aSymbolNames[] = {"Char", "Set", "Predefined", "FontFormatId"};

// Takes the table by reference so that N is deduced and the sequence length follows the table. The
// prefix is put in front as it stands, so callers addressing a set entry must end it with a slash:
// prefix "FontFormatList/Id1/" gives "FontFormatList/Id1/Name".
template <size_t N>
Sequence<OUString> names(const char* const (&rNames)[N], const OUString& rPrefix = OUString())
{
    Sequence<OUString> aSeq(static_cast<sal_Int32>(N));
    for (size_t i = 0; i < N; ++i)
        aSeq[sal_Int32(i)] = rPrefix + OUString::createFromAscii(rNames[i]);
    return aSeq;
}

bool getBool(const Any& r, bool& b)
{
    return r >>= b;
}
// Accepts a signed short, an unsigned short or a byte, and leaves n untouched when none of them
// fits, so callers can keep their default. An unsigned value above 32767 keeps its bits but turns
// negative: 40000 becomes -25536, and a caller that casts back to sal_uInt16 gets 40000 again.
bool getShort(const Any& r, sal_Int16& n)
{
    sal_Int16 s;
    sal_uInt16 u;
    sal_Int8 c;
    if (r >>= s)
        n = s;
    else if (r >>= u)
        n = sal_Int16(u);
    else if (r >>= c)
        n = c;
    else
        return false;
    return true;
}
// Tries the 32-bit types first and then falls back to getShort, so a number stored in a narrower
// type is still read. As there, n changes only on success.
bool getLong(const Any& r, sal_Int32& n)
{
    sal_Int16 s;
    sal_Int32 l;
    sal_uInt32 ul;
    if (r >>= l)
        n = l;
    else if (r >>= ul)
        n = sal_Int32(ul);
    else if (getShort(r, s))
        n = s;
    else
        return false;
    return true;
}

beans::PropertyValue propertyValue(const OUString& rName, const Any& rValue)
{
    return beans::PropertyValue(rName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}
} // namespace

// Keeps the attributes as sal_Int16, the type in which they are stored in the configuration. The
// font's size is not recorded, so whoever rebuilds a font from this has to set the size itself, as
// ReadStandardFormat does.
QmFontFormat::QmFontFormat(const Font& rFont)
    : aName(rFont.GetName()), nCharSet(sal_Int16(rFont.GetCharSet())),
      nFamily(sal_Int16(rFont.GetFamily())), nPitch(sal_Int16(rFont.GetPitch())),
      nWeight(sal_Int16(rFont.GetWeight())), nItalic(sal_Int16(rFont.GetItalic()))
{
}

Font QmFontFormat::GetFont() const
{
    Font aFont;
    aFont.SetName(aName);
    // The cast through sal_uInt16 undoes the sign change made when the encoding was stored as a
    // signed short: 0xFFFF is held as -1 and comes back as 0xFFFF.
    aFont.SetCharSet(rtl_TextEncoding(sal_uInt16(nCharSet)));
    aFont.SetFamily(FontFamily(nFamily));
    aFont.SetPitch(FontPitch(nPitch));
    aFont.SetWeight(FontWeight(nWeight));
    aFont.SetItalic(FontItalic(nItalic));
    return aFont;
}

void QmFontFormatList::Clear()
{
    // Clearing an empty list is no change, so the modified flag stays as it was and no needless
    // write follows.
    if (!maEntries.empty())
    {
        maEntries.clear();
        mbModified = true;
    }
}

void QmFontFormatList::Add(const OUString& rId, const QmFontFormat& rFormat)
{
    // An ID already present keeps its first format; the new one is ignored. The size limit keeps
    // positions within sal_uInt16, the index type of FormatAt and IdAt.
    if (Find(rId) || maEntries.size() >= 0xFFFF)
        return;
    maEntries.emplace_back(rId, rFormat);
    mbModified = true;
}

void QmFontFormatList::Remove(const OUString& rId)
{
    for (auto it = maEntries.begin(); it != maEntries.end(); ++it)
        if (it->first == rId)
        {
            maEntries.erase(it);
            mbModified = true;
            // Leaves at once because erase invalidates the iterator. One removal is enough, since
            // Add keeps IDs unique. An unknown ID changes nothing and does not set the flag.
            return;
        }
}

// The result points into the vector's storage, so it must not be kept across a call to Add, Remove
// or Clear. Null means the ID is unknown.
const QmFontFormat* QmFontFormatList::Find(const OUString& rId) const
{
    for (const auto& r : maEntries)
        if (r.first == rId)
            return &r.second;
    return nullptr;
}

const QmFontFormat* QmFontFormatList::FormatAt(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? &maEntries[nPos].second : nullptr;
}

OUString QmFontFormatList::IdAt(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? maEntries[nPos].first : OUString();
}

// Searches by content rather than by ID and returns the first match. An empty string means that no
// entry has this format, which IdForOrAdd uses as its cue to create one.
OUString QmFontFormatList::IdFor(const QmFontFormat& rFormat) const
{
    for (const auto& r : maEntries)
        if (r.second == rFormat)
            return r.first;
    return OUString();
}

// Lets equal formats share one entry: the list grows only when no stored format matches. With bAdd
// false this is a plain lookup that may return an empty ID.
OUString QmFontFormatList::IdForOrAdd(const QmFontFormat& rFormat, bool bAdd)
{
    OUString aId = IdFor(rFormat);
    if (aId.isEmpty() && bAdd)
    {
        aId = MakeNewId();
        Add(aId, rFormat);
    }
    return aId;
}

OUString QmFontFormatList::MakeNewId() const
{
    // With n entries, n + 1 candidates are tried, so at least one must be free and the return
    // after the loop is not reached. Gaps are reused: if Id1 and Id3 exist, i = 1 is taken and Id2
    // is returned.
    for (size_t i = 1; i <= maEntries.size() + 1; ++i)
    {
        OUString aId = OUString(u"Id") + OUString::number(sal_Int64(i));
        if (!Find(aId))
            return aId;
    }
    return OUString();
}

QmMathConfig::QmMathConfig()
    : utl::ConfigItem(OUString(u"Office.Math"), utl::CONFIG_MODE_DELAYED_UPDATE)
{
}

// Last chance to store pending changes. Groups that were not loaded or not modified write nothing.
// Symbols are not covered by WriteAll; they are stored through SaveSymbols.
QmMathConfig::~QmMathConfig()
{
    WriteAll();
}

// Loads on first use. ReadGeneralSettings creates the object before it asks the configuration, so
// the dereference is valid even when the read yields nothing usable.
QmGeneralSettings& QmMathConfig::General()
{
    if (!mpGeneral)
        ReadGeneralSettings();
    return *mpGeneral;
}

// Common path of the setters below. Going through General() first loads the stored values;
// otherwise a later write, which stores all nine settings together, would replace the other eight
// with defaults. Setting the current value again does not mark the group as modified.
template <class T> void QmMathConfig::SetGeneral(T QmGeneralSettings::*pField, T aValue)
{
    QmGeneralSettings& r = General();
    if (r.*pField != aValue)
    {
        r.*pField = aValue;
        mbGeneralModified = true;
    }
}

// The getters are not const because the first call may have to read the configuration.
sal_Int32 QmMathConfig::GetPrintSize()
{
    return General().nPrintSize;
}
void QmMathConfig::SetPrintSize(sal_Int32 n)
{
    SetGeneral(&QmGeneralSettings::nPrintSize, n);
}
sal_uInt16 QmMathConfig::GetPrintZoomFactor()
{
    return General().nPrintZoomFactor;
}
void QmMathConfig::SetPrintZoomFactor(sal_uInt16 n)
{
    SetGeneral(&QmGeneralSettings::nPrintZoomFactor, n);
}
bool QmMathConfig::GetPrintTitle()
{
    return General().bPrintTitle;
}
void QmMathConfig::SetPrintTitle(bool b)
{
    SetGeneral(&QmGeneralSettings::bPrintTitle, b);
}
bool QmMathConfig::GetPrintFormulaText()
{
    return General().bPrintFormulaText;
}
void QmMathConfig::SetPrintFormulaText(bool b)
{
    SetGeneral(&QmGeneralSettings::bPrintFormulaText, b);
}
bool QmMathConfig::GetPrintFrame()
{
    return General().bPrintFrame;
}
void QmMathConfig::SetPrintFrame(bool b)
{
    SetGeneral(&QmGeneralSettings::bPrintFrame, b);
}
bool QmMathConfig::GetIgnoreSpacesRight()
{
    return General().bIgnoreSpacesRight;
}
void QmMathConfig::SetIgnoreSpacesRight(bool b)
{
    SetGeneral(&QmGeneralSettings::bIgnoreSpacesRight, b);
}
bool QmMathConfig::GetToolboxVisible()
{
    return General().bToolboxVisible;
}
void QmMathConfig::SetToolboxVisible(bool b)
{
    SetGeneral(&QmGeneralSettings::bToolboxVisible, b);
}
bool QmMathConfig::GetAutoRedraw()
{
    return General().bAutoRedraw;
}
void QmMathConfig::SetAutoRedraw(bool b)
{
    SetGeneral(&QmGeneralSettings::bAutoRedraw, b);
}
bool QmMathConfig::GetFormulaCursor()
{
    return General().bFormulaCursor;
}
void QmMathConfig::SetFormulaCursor(bool b)
{
    SetGeneral(&QmGeneralSettings::bFormulaCursor, b);
}

void QmMathConfig::ReadGeneralSettings()
{
    if (!mpGeneral)
        mpGeneral = std::make_unique<QmGeneralSettings>();
    const Sequence<Any> aValues = GetProperties(names(aGeneralNames));
    // A result of another length cannot be matched to the names by position, so the defaults of
    // QmGeneralSettings stay in force.
    if (aValues.getLength() != 9)
        return;
    QmGeneralSettings& r = *mpGeneral;
    getBool(aValues[0], r.bPrintTitle);
    getBool(aValues[1], r.bPrintFormulaText);
    getBool(aValues[2], r.bPrintFrame);
    sal_Int16 n;
    // n has no value until getShort succeeds, so it may be used only inside these conditions. A
    // failed read keeps the field's default.
    if (getShort(aValues[3], n))
        r.nPrintSize = n;
    if (getShort(aValues[4], n))
        r.nPrintZoomFactor = sal_uInt16(n);
    getBool(aValues[5], r.bIgnoreSpacesRight);
    getBool(aValues[6], r.bToolboxVisible);
    getBool(aValues[7], r.bAutoRedraw);
    getBool(aValues[8], r.bFormulaCursor);
    mbGeneralModified = false;
}

void QmMathConfig::WriteGeneralSettings()
{
    if (!mpGeneral || !mbGeneralModified)
        return;
    const QmGeneralSettings& r = *mpGeneral;
    // The order must match aGeneralNames. Print size and zoom factor are stored as shorts, the
    // type ReadGeneralSettings extracts. A print size comes back unchanged if it lies between
    // -32768 and 32767; a zoom factor above 32767 is stored as negative and restored by the cast
    // on reading.
    Sequence<Any> aValues{Any(r.bPrintTitle),
                          Any(r.bPrintFormulaText),
                          Any(r.bPrintFrame),
                          Any(sal_Int16(r.nPrintSize & 0xFFFF)),
                          Any(sal_Int16(r.nPrintZoomFactor)),
                          Any(r.bIgnoreSpacesRight),
                          Any(r.bToolboxVisible),
                          Any(r.bAutoRedraw),
                          Any(r.bFormulaCursor)};
    PutProperties(names(aGeneralNames), aValues);
    CommitChanges();
    mbGeneralModified = false;
}

// Hands out a const reference, so changes go through ChangeStandardFormat, which compares, marks
// and writes them.
const QmFormat& QmMathConfig::StandardFormat()
{
    if (!mpFormat)
        ReadStandardFormat();
    return *mpFormat;
}

void QmMathConfig::ReadStandardFormat()
{
    if (!mpFormat)
        mpFormat = std::make_unique<QmFormat>();
    const Sequence<Any> aValues = GetProperties(names(aFormatNames));
    if (aValues.getLength() != 40)
        return;
    QmFormat& r = *mpFormat;
    bool b;
    if (getBool(aValues[0], b))
        r.SetTextmode(b);
    if (getBool(aValues[1], b))
        r.SetScaleNormalBrackets(b);
    sal_Int16 n;
    // The range is checked before the cast so that a stray number in the configuration cannot
    // become an alignment outside the enum; the format's own alignment is kept instead.
    if (getShort(aValues[2], n) && n >= 0 && n <= 2)
        r.SetHorAlign(QmRectHorAlign(n));
    // The configuration holds points while the format uses hundredths of a millimetre, so 12
    // points become about 423. This has to come before the font loop, which gives each font the
    // base size.
    if (getShort(aValues[3], n))
        r.SetBaseSize(Size(0, QmPtsTo100thMm(n)));
    for (sal_uInt16 i = 0; i < QM_REL_SIZE_COUNT; ++i)
        if (getShort(aValues[4 + i], n))
            r.SetRelSize(i, sal_uInt16(n));
    for (sal_uInt16 i = 0; i < QM_DISTANCE_COUNT; ++i)
        if (getShort(aValues[9 + i], n))
            r.SetDistance(i, sal_uInt16(n));
    const sal_uInt16 nLang = MsLangId::getSystemUILanguage();
    for (sal_uInt16 i = 0; i < FNT_MATH; ++i)
    {
        Font aFont;
        bool bDefault = true;
        OUString aId;
        // An empty ID marks a default font and so does a value that is not a string, because aId
        // then stays empty and bDefault true.
        if (aValues[33 + i] >>= aId)
            bDefault = aId.isEmpty();
        if (aId.isEmpty())
        {
            // A default font keeps the attributes the format already has and takes just its name
            // from the system UI language. Since no name is stored for it, it follows a change of
            // that language at the next read.
            aFont = r.GetFont(i);
            aFont.SetName(QmFormat::DefaultFontName(nLang, i));
        }
        else if (const QmFontFormat* pFormat = FontFormatList().Find(aId))
            aFont = pFormat->GetFont();
        aFont.SetSize(r.GetBaseSize());
        r.SetFont(i, QmFace(aFont), bDefault);
    }
    // The setters above only copied stored values, so there is nothing to write back.
    mbFormatModified = false;
}

void QmMathConfig::WriteStandardFormat()
{
    if (!mpFormat || !mbFormatModified)
        return;
    const QmFormat& r = *mpFormat;
    Sequence<Any> aValues(40);
    aValues[0] = Any(r.IsTextmode());
    aValues[1] = Any(r.IsScaleNormalBrackets());
    aValues[2] = Any(sal_Int16(r.GetHorAlign()));
    // Converts back to points, the counterpart of the conversion in ReadStandardFormat.
    aValues[3] = Any(sal_Int16(Qm100thMmToPts(r.GetBaseSize().Height())));
    for (sal_uInt16 i = 0; i < QM_REL_SIZE_COUNT; ++i)
        aValues[4 + i] = Any(sal_Int16(r.GetRelSize(i)));
    for (sal_uInt16 i = 0; i < QM_DISTANCE_COUNT; ++i)
        aValues[9 + i] = Any(sal_Int16(r.GetDistance(i)));
    QmFontFormatList& rList = FontFormatList();
    for (sal_uInt16 i = 0; i < FNT_MATH; ++i)
    {
        OUString aId;
        // A default font is written as an empty ID, which the reader turns back into the default
        // for the language. Other fonts are stored by ID, and looking one up may add an entry to
        // the font format list; that list must then be written too, or the ID would not resolve at
        // the next read.
        if (!r.IsDefaultFont(i))
            aId = rList.IdForOrAdd(QmFontFormat(r.GetFont(i)), true);
        aValues[33 + i] = Any(aId);
    }
    PutProperties(names(aFormatNames), aValues);
    CommitChanges();
    mbFormatModified = false;
}

void QmMathConfig::ChangeStandardFormat(const QmFormat& rFormat, bool bSaveFontFormatList)
{
    // Called for its side effect: it makes sure mpFormat exists before it is compared and
    // assigned. If the new format equals the current one, nothing is written, not even the font
    // format list.
    StandardFormat();
    if (rFormat == *mpFormat)
        return;
    *mpFormat = rFormat;
    mbFormatModified = true;
    WriteStandardFormat();
    if (bSaveFontFormatList)
    {
        // Comes after WriteStandardFormat because that call may have added fonts to the list.
        // Without bSaveFontFormatList, such additions stay in memory, marked as modified, until
        // the list is next written, at the latest by WriteAll.
        MarkFontFormatListModified(true);
        WriteFontFormatList();
    }
}

QmFontFormatList& QmMathConfig::FontFormatList()
{
    if (!mpFontFormatList)
        ReadFontFormatList();
    return *mpFontFormatList;
}

// Fills rFormat field by field; a value that cannot be extracted leaves that field as the caller
// passed it. The result is false only when the number of values does not match the six names.
bool QmMathConfig::ReadFontFormatEntry(const OUString& rNode, QmFontFormat& rFormat)
{
    const Sequence<Any> aValues =
        GetProperties(names(aFontFormatNames, OUString(u"FontFormatList/") + rNode + u"/"));
    if (aValues.getLength() != 6)
        return false;
    OUString aName;
    if (aValues[0] >>= aName)
        rFormat.aName = aName;
    // The order has to follow aFontFormatNames from index 1 on; index 0 is the name, which is a
    // string and is handled above.
    sal_Int16* aFields[] = {&rFormat.nCharSet, &rFormat.nFamily, &rFormat.nPitch, &rFormat.nWeight,
                            &rFormat.nItalic};
    for (int i = 0; i < 5; ++i)
        getShort(aValues[1 + i], *aFields[i]);
    return true;
}

void QmMathConfig::ReadFontFormatList()
{
    if (!mpFontFormatList)
        mpFontFormatList = std::make_unique<QmFontFormatList>();
    else
        mpFontFormatList->Clear();
    const Sequence<OUString> aNodes = GetNodeNames(OUString(u"FontFormatList"));
    for (sal_Int32 i = 0; i < aNodes.getLength(); ++i)
    {
        QmFontFormat aFormat;
        ReadFontFormatEntry(aNodes[i], aFormat);
        if (!mpFontFormatList->Find(aNodes[i]))
            mpFontFormatList->Add(aNodes[i], aFormat);
    }
    // Clear and Add have set the flag, but the list now mirrors the configuration, so it is reset
    // to avoid a pointless write.
    mpFontFormatList->SetModified(false);
}

void QmMathConfig::WriteFontFormatList()
{
    if (!mpFontFormatList || !mpFontFormatList->IsModified())
        return;
    std::vector<beans::PropertyValue> aValues;
    // Passes all entries, not just changed ones, because ReplaceSetProperties replaces the whole
    // set. This is also how removed entries disappear from the configuration.
    for (sal_uInt16 i = 0; i < mpFontFormatList->GetCount(); ++i)
    {
        const OUString aPrefix = OUString(u"FontFormatList/") + mpFontFormatList->IdAt(i) + u"/";
        const QmFontFormat& r = *mpFontFormatList->FormatAt(i);
        aValues.push_back(propertyValue(aPrefix + u"Name", Any(r.aName)));
        aValues.push_back(propertyValue(aPrefix + u"CharSet", Any(r.nCharSet)));
        aValues.push_back(propertyValue(aPrefix + u"Family", Any(r.nFamily)));
        aValues.push_back(propertyValue(aPrefix + u"Pitch", Any(r.nPitch)));
        aValues.push_back(propertyValue(aPrefix + u"Weight", Any(r.nWeight)));
        aValues.push_back(propertyValue(aPrefix + u"Italic", Any(r.nItalic)));
    }
    ReplaceSetProperties(OUString(u"FontFormatList"),
                         Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size())));
    CommitChanges();
    mpFontFormatList->SetModified(false);
}

// Creates the manager and loads the symbols on first use; later calls return the same object
// without reading again.
QmSymSetManager& QmMathConfig::SymbolSetManager()
{
    if (!mpSymbols)
    {
        mpSymbols = std::make_unique<QmSymSetManager>(137);
        std::vector<QmSymbolDef> aSymbols;
        ReadSymbolList(aSymbols);
        mpSymbols->Load(aSymbols);
    }
    return *mpSymbols;
}

void QmMathConfig::LoadSymbols()
{
    QmSymSetManager& rSymbols = SymbolSetManager();
    std::vector<QmSymbolDef> aSymbols;
    ReadSymbolList(aSymbols);
    // The list is read in full before the old contents go. Assigning into the existing object,
    // rather than creating another, keeps references obtained earlier from SymbolSetManager()
    // valid.
    rSymbols = QmSymSetManager(137);
    rSymbols.Load(aSymbols);
    rSymbols.SetModified(false);
}

void QmMathConfig::SaveSymbols()
{
    QmSymSetManager& rSymbols = SymbolSetManager();
    WriteSymbolList(rSymbols.SymbolsToSave());
    rSymbols.SetModified(false);
}

void QmMathConfig::ReadSymbolList(std::vector<QmSymbolDef>& rSymbols)
{
    const Sequence<OUString> aNodes = GetNodeNames(OUString(u"SymbolList"));
    // Sized in advance so that slot i belongs to node i. A node that is skipped below leaves its
    // slot default-constructed.
    rSymbols.resize(size_t(aNodes.getLength()));
    for (sal_Int32 i = 0; i < aNodes.getLength(); ++i)
    {
        const OUString& rNode = aNodes[i];
        const Sequence<Any> aValues =
            GetProperties(names(aSymbolNames, OUString(u"SymbolList/") + rNode + u"/"));
        if (aValues.getLength() != 4)
            continue;
        sal_Int32 nChar = 0;
        OUString aSet, aFontId;
        bool bPredefined = false;
        // All four values are required; the chain stops at the first one that cannot be extracted,
        // and the node is then skipped.
        const bool bComplete = getLong(aValues[0], nChar) && (aValues[1] >>= aSet) &&
                               (aValues[2] >>= bPredefined) && (aValues[3] >>= aFontId);
        if (!bComplete)
            continue;
        Font aFont;
        if (const QmFontFormat* pFormat = FontFormatList().Find(aFontId))
            aFont = pFormat->GetFont();
        OUString aUiName = rNode, aUiSet = aSet;
        // Predefined symbols are stored under export names and shown under UI names. Where no UI
        // name is found, the stored name is used, so the symbol stays reachable. User-defined
        // names are taken as they are.
        if (bPredefined)
        {
            const OUString aName = QmSymbolNames::UiName(rNode);
            if (!aName.isEmpty())
                aUiName = aName;
            const OUString aSetName = QmSymbolNames::UiSetName(aSet);
            if (!aSetName.isEmpty())
                aUiSet = aSetName;
        }
        QmSymbolDef aSymbol(aUiName, aFont, sal_Unicode(nChar), aUiSet, bPredefined);
        // Remembers the node name when the shown name differs, so that WriteSymbolList stores the
        // symbol under the same node again whatever the UI language.
        if (aUiName != rNode)
            aSymbol.SetExportName(rNode);
        rSymbols[size_t(i)] = aSymbol;
    }
}

void QmMathConfig::WriteSymbolList(const std::vector<QmSymbolDef>& rSymbols)
{
    std::vector<beans::PropertyValue> aValues;
    QmFontFormatList& rList = FontFormatList();
    for (const QmSymbolDef& r : rSymbols)
    {
        const OUString aPrefix = OUString(u"SymbolList/") + r.GetExportName() + u"/";
        // A set name without an export form (the resources lack it) is stored as it stands
        // rather than as an empty name that would lose the symbol's set.
        OUString aSet = r.GetSetName();
        if (r.IsPredefined())
        {
            const OUString aExport = QmSymbolNames::ExportSetName(aSet);
            if (!aExport.isEmpty())
                aSet = aExport;
        }
        aValues.push_back(propertyValue(aPrefix + u"Char", Any(sal_Int32(r.GetCharacter()))));
        aValues.push_back(propertyValue(aPrefix + u"Set", Any(aSet)));
        aValues.push_back(propertyValue(aPrefix + u"Predefined", Any(r.IsPredefined())));
        // Symbols whose faces have equal formats share one ID. A new format is added to the list
        // here and reaches the configuration with WriteFontFormatList at the end.
        aValues.push_back(propertyValue(aPrefix + u"FontFormatId",
                                        Any(rList.IdForOrAdd(QmFontFormat(r.GetFace()), true))));
    }
    ReplaceSetProperties(OUString(u"SymbolList"),
                         Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size())));
    CommitChanges();
    // Pruning has to wait until the loop has assigned the IDs, and it must precede the write so
    // that the stored list holds the formats still in use and no others.
    PruneFontFormatList(rSymbols);
    WriteFontFormatList();
}

void QmMathConfig::PruneFontFormatList(const std::vector<QmSymbolDef>& rSymbols)
{
    // A scratch list used as a set of formats. Its IDs are numbered on their own and need not
    // agree with those in the real list, which is why the comparison below goes by format and not
    // by ID.
    QmFontFormatList aUsed;
    for (const QmSymbolDef& r : rSymbols)
        aUsed.IdForOrAdd(QmFontFormat(r.GetFace()), true);
    // Fonts of the standard format count as used as well; otherwise saving symbols could drop an
    // entry that a stored format still refers to by ID.
    const QmFormat& rFormat = StandardFormat();
    for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
        aUsed.IdForOrAdd(QmFontFormat(rFormat.GetFont(i)), true);
    QmFontFormatList& rList = FontFormatList();
    // Works on a copy because Remove shifts the later entries down; removing while counting up
    // through the list itself would skip the entry after each removed one.
    std::vector<std::pair<OUString, QmFontFormat>> aSnapshot;
    for (sal_uInt16 i = 0; i < rList.GetCount(); ++i)
        aSnapshot.emplace_back(rList.IdAt(i), *rList.FormatAt(i));
    for (const auto& [rId, rFormatEntry] : aSnapshot)
        if (aUsed.IdFor(rFormatEntry).isEmpty())
            rList.Remove(rId);
}

void QmMathConfig::WriteAll()
{
    WriteGeneralSettings();
    // Must run before WriteFontFormatList, since storing the format's fonts can add entries to
    // that list. Each of the three calls returns early when its group has no changes.
    WriteStandardFormat();
    WriteFontFormatList();
}

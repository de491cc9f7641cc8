// The service factory of the XML services, the info property set and length conversion.

#include <odfio/services.hxx>

#include "oldvocabulary.hxx"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace odfio
{

// Keeps ordered name and value lists, converts lengths between text and 1/100 mm, stores the info
// properties passed to import and export services, and creates those services by name. A request
// to the factory goes through findService, which searches SERVICES for the name and direction; the
// row found supplies the stream kind and drawing flag for the service. A row of the older
// vocabulary sends the importer on through ReadOlderVocabulary. Unknown service names give null,
// whereas unknown info property names throw. The process-wide factory is reached through
// g_pFactory, which starts at the built-in one and can be replaced at run time.
const std::string* PropertyList::Find(std::string_view aName) const
{
    // The pointer handed back leads into the list itself, so don't keep it across a later Set or
    // Remove.
    for (const auto& r : maItems)
        if (r.first == aName)
            return &r.second;
    return nullptr;
}

// A missing name and a stored empty value both come back as an empty string; use Find to tell them
// apart.
std::string PropertyList::Get(std::string_view aName) const
{
    const std::string* p = Find(aName);
    return p ? *p : std::string();
}

// An existing name keeps its place in the list and just changes its value; a new one goes to the
// end. Names therefore stay unique as long as entries come in through here.
void PropertyList::Set(std::string_view aName, std::string aValue)
{
    for (auto& r : maItems)
        if (r.first == aName)
        {
            r.second = std::move(aValue);
            return;
        }
    maItems.emplace_back(std::string(aName), std::move(aValue));
}

void PropertyList::Remove(std::string_view aName)
{
    maItems.erase(std::remove_if(maItems.begin(), maItems.end(),
                                 [&](const auto& r) { return r.first == aName; }),
                  maItems.end());
}

// Leading spaces are skipped, but the unit must follow the number directly and end the text:
// "1.5cm" gives 1500, while "1.5 cm", "1.5cm " and a bare "1.5" fail. rOut is written on success
// alone, so a caller's default survives a failure.
bool ParseLength(std::string_view aText, std::int32_t& rOut)
{
    while (!aText.empty() && aText.front() == ' ')
        aText.remove_prefix(1);
    double f = 0;
    const char* pEnd = aText.data() + aText.size();
    auto [p, ec] = std::from_chars(aText.data(), pEnd, f);
    // from_chars also accepts "inf" and "nan", which have no length, hence the second test.
    if (ec != std::errc() || !std::isfinite(f))
        return false;
    const std::string_view aUnit(p, std::size_t(pEnd - p));
    double fFactor = 0; // to 1/100 mm
    if (aUnit == "cm")
        fFactor = 1000;
    else if (aUnit == "mm")
        fFactor = 100;
    else if (aUnit == "in" || aUnit == "inch")
        fFactor = 2540;
    else if (aUnit == "pt")
        fFactor = 2540.0 / 72;
    else if (aUnit == "pc")
        fFactor = 2540.0 / 6;
    else if (aUnit == "px")
        fFactor = 2540.0 / 96;
    else
        return false;
    // Rounds to the nearest 1/100 mm: "1pt" is 35.28 and becomes 35. The range is tested while the
    // value is still a double, because converting one that doesn't fit into the integer is
    // undefined.
    const double fValue = std::round(f * fFactor);
    if (fValue > 2147483647.0 || fValue < -2147483648.0)
        return false;
    rOut = std::int32_t(fValue);
    return true;
}

// Writes centimetres with exactly three decimals, which is 1/100 mm: 2540 becomes "2.540cm" and -5
// becomes "-0.005cm". ParseLength reads the same number back.
std::string FormatLength(std::int32_t n)
{
    // Every length of every shape and style goes through here: no printf.
    char aBuf[32];
    char* p = aBuf;
    // Widened before negating, since the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const long long nAbs = n < 0 ? -static_cast<long long>(n) : n;
    if (n < 0)
        *p++ = '-';
    // The sign is already written, because the whole part of a small negative length is 0 and
    // could not carry it.
    p = std::to_chars(p, aBuf + sizeof aBuf, nAbs / 1000).ptr;
    const int nFraction = int(nAbs % 1000);
    *p++ = '.';
    *p++ = char('0' + nFraction / 100);
    *p++ = char('0' + nFraction / 10 % 10);
    *p++ = char('0' + nFraction % 10);
    *p++ = 'c';
    *p++ = 'm';
    return std::string(aBuf, p);
}

// Fixes the set of names for the object's lifetime: each starts with a default Value, and the
// setter refuses names not listed here. maOrder remembers the order given.
InfoPropertySet::InfoPropertySet(const std::vector<const char*>& rNames)
{
    for (const char* p : rNames)
    {
        maOrder.emplace_back(p);
        maValues.emplace(p, Value());
    }
}

InfoPropertySet InfoPropertySet::ForImport()
{
    return InfoPropertySet({"ProgressRange", "ProgressMax", "ProgressCurrent", "Preview",
                            "PageLayouts", "PrivateData", "BaseURI", "StreamRelPath", "StreamName",
                            "BuildId"});
}

InfoPropertySet InfoPropertySet::ForExport()
{
    return InfoPropertySet({"ProgressRange", "ProgressMax", "ProgressCurrent", "UsePrettyPrinting",
                            "PageLayoutNames", "BaseURI", "StreamRelPath", "StreamName",
                            "StyleNames", "StyleFamilies", "TargetStorage"});
}

// Any type the variant holds is accepted for any known name; a reader finds out the type when it
// gets the value.
void InfoPropertySet::SetPropertyValue(const std::string& rName, Value aValue)
{
    auto it = maValues.find(rName);
    if (it == maValues.end())
        throw UnknownPropertyError(rName);
    it->second = std::move(aValue);
}

const InfoPropertySet::Value& InfoPropertySet::GetPropertyValue(const std::string& rName) const
{
    auto it = maValues.find(rName);
    if (it == maValues.end())
        throw UnknownPropertyError(rName);
    return it->second;
}

// A value that isn't a string reads as empty, but an unknown name still throws.
std::string InfoPropertySet::GetString(const std::string& rName) const
{
    const Value& r = GetPropertyValue(rName);
    const std::string* p = std::get_if<std::string>(&r);
    return p ? *p : std::string();
}

std::vector<std::string> InfoPropertySet::GetNames() const
{
    return maOrder;
}

namespace
{

// One row of the service table. bOlder defaults to false, so just the rows for the older
// vocabulary spell it out.
struct ServiceName
{
    const char* pName;
    StreamKind eKind;
    bool bDrawing;
    bool bImport;
    bool bOlder = false;
};

// The current (OASIS) vocabulary, and the older one's importers. The older vocabulary is not
// written: a filter asking for its exporters gets none and reports a write error.
constexpr ServiceName SERVICES[] = {
    {"com.tav.quor.comp.Brevant.XMLMetaImporter", StreamKind::Meta, false, true, true},
    {"com.tav.quor.comp.Brevant.XMLStylesImporter", StreamKind::Styles, false, true, true},
    {"com.tav.quor.comp.Brevant.XMLContentImporter", StreamKind::Content, false, true, true},
    {"com.tav.quor.comp.Brevant.XMLSettingsImporter", StreamKind::Settings, false, true, true},
    {"com.tav.quor.comp.Draw.XMLMetaImporter", StreamKind::Meta, true, true, true},
    {"com.tav.quor.comp.Draw.XMLStylesImporter", StreamKind::Styles, true, true, true},
    {"com.tav.quor.comp.Draw.XMLContentImporter", StreamKind::Content, true, true, true},
    {"com.tav.quor.comp.Draw.XMLSettingsImporter", StreamKind::Settings, true, true, true},
    {"com.tav.quor.comp.Brevant.XMLOasisMetaExporter", StreamKind::Meta, false, false},
    {"com.tav.quor.comp.Brevant.XMLOasisStylesExporter", StreamKind::Styles, false, false},
    {"com.tav.quor.comp.Brevant.XMLOasisContentExporter", StreamKind::Content, false, false},
    {"com.tav.quor.comp.Brevant.XMLOasisSettingsExporter", StreamKind::Settings, false, false},
    {"com.tav.quor.comp.Draw.XMLOasisMetaExporter", StreamKind::Meta, true, false},
    {"com.tav.quor.comp.Draw.XMLOasisStylesExporter", StreamKind::Styles, true, false},
    {"com.tav.quor.comp.Draw.XMLOasisContentExporter", StreamKind::Content, true, false},
    {"com.tav.quor.comp.Draw.XMLOasisSettingsExporter", StreamKind::Settings, true, false},
    {"com.tav.quor.comp.Brevant.XMLOasisMetaImporter", StreamKind::Meta, false, true},
    {"com.tav.quor.comp.Brevant.XMLOasisStylesImporter", StreamKind::Styles, false, true},
    {"com.tav.quor.comp.Brevant.XMLOasisContentImporter", StreamKind::Content, false, true},
    {"com.tav.quor.comp.Brevant.XMLOasisSettingsImporter", StreamKind::Settings, false, true},
    {"com.tav.quor.comp.Draw.XMLOasisMetaImporter", StreamKind::Meta, true, true},
    {"com.tav.quor.comp.Draw.XMLOasisStylesImporter", StreamKind::Styles, true, true},
    {"com.tav.quor.comp.Draw.XMLOasisContentImporter", StreamKind::Content, true, true},
    {"com.tav.quor.comp.Draw.XMLOasisSettingsImporter", StreamKind::Settings, true, true},
};

// The direction has to match as well as the name, so asking for an importer by an exporter's name
// finds nothing.
const ServiceName* findService(const std::string& rName, bool bImport)
{
    for (const ServiceName& r : SERVICES)
        if (r.bImport == bImport && rName == r.pName)
            return &r;
    return nullptr;
}

ServiceFactory g_aDefaultFactory;
// Never null: it starts at the default factory, and SetProcessServiceFactory puts that back when
// given null.
ServiceFactory* g_pFactory = &g_aDefaultFactory;

} // namespace

std::unique_ptr<SaxParser> ServiceFactory::createParser(const std::string& rName)
{
    if (rName != SAX_PARSER_SERVICE)
        return nullptr;
    return std::make_unique<SaxParser>();
}

std::unique_ptr<SaxWriter> ServiceFactory::createWriter(const std::string& rName, bool bPrettyPrint)
{
    if (rName != SAX_WRITER_SERVICE)
        return nullptr;
    return std::make_unique<SaxWriter>(bPrettyPrint);
}

// The same current-vocabulary importer serves both vocabularies; for an older name
// ReadOlderVocabulary takes ownership of it and returns the service to use in its place.
std::unique_ptr<XmlImportService> ServiceFactory::createImporter(const std::string& rName,
                                                                 InfoPropertySet* pInfo)
{
    const ServiceName* p = findService(rName, true);
    if (!p)
        return nullptr;
    std::unique_ptr<XmlImportService> pImporter = CreateImportService(p->eKind, p->bDrawing, pInfo);
    return p->bOlder ? ReadOlderVocabulary(std::move(pImporter), p->bDrawing)
                     : std::move(pImporter);
}

std::unique_ptr<XmlExportService> ServiceFactory::createExporter(const std::string& rName,
                                                                 InfoPropertySet* pInfo)
{
    const ServiceName* p = findService(rName, false);
    return p ? CreateExportService(p->eKind, p->bDrawing, pInfo) : nullptr;
}

ServiceFactory* GetProcessServiceFactory()
{
    return g_pFactory;
}

// Ownership stays with the caller, who must keep the factory alive until another, or null, is set.
void SetProcessServiceFactory(ServiceFactory* pFactory)
{
    g_pFactory = pFactory ? pFactory : &g_aDefaultFactory;
}

// "Name/680m1$Build-9316" gives "680$9316". The result is empty if either number is missing.
std::string BuildIdFromGenerator(std::string_view aGenerator)
{
    // "Name/680$Build-9316" and "Name/680m1$Build-9316": the digits before "$" that follow the
    // last "/", and the build number after "$Build-".
    const std::size_t nDollar = aGenerator.find("$Build-");
    if (nDollar == std::string_view::npos)
        return {};
    // Searches backwards from the "$", so a slash after the build number has no effect. Without a
    // slash the digits are expected at the very start.
    std::size_t nStart = aGenerator.rfind('/', nDollar);
    nStart = nStart == std::string_view::npos ? 0 : nStart + 1;
    std::size_t nEnd = nStart;
    // Stops at the first character that isn't a digit, which drops a suffix such as "m1".
    while (nEnd < nDollar && aGenerator[nEnd] >= '0' && aGenerator[nEnd] <= '9')
        ++nEnd;
    // 7 is the length of "$Build-".
    std::size_t nBuildEnd = nDollar + 7;
    while (nBuildEnd < aGenerator.size() && aGenerator[nBuildEnd] >= '0' &&
           aGenerator[nBuildEnd] <= '9')
        ++nBuildEnd;
    if (nEnd == nStart || nBuildEnd == nDollar + 7)
        return {};
    return std::string(aGenerator.substr(nStart, nEnd - nStart)) + "$" +
           std::string(aGenerator.substr(nDollar + 7, nBuildEnd - nDollar - 7));
}

} // namespace odfio

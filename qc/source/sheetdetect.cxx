// Deep type detection of spreadsheet documents: packages, Excel workbooks in compound files,
// older and foreign spreadsheet files by their first bytes, and, when asked for, delimited
// text, HTML, RTF and dBASE files by plausibility tests.

#include "detectframe.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <office/componentlibrary.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/htmlparser.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace qc_detect
{
namespace
{
// Used both to recognize the module's own factory URL and, behind the prefix, to look up its
// default filter.
constexpr char16_t FACTORY[] = u"qkolv";
constexpr char16_t SHEET_SERVICE[] = u"com.tav.quor.sheet.SpreadsheetDocument";
constexpr char16_t EXCEL_97[] = u"MS Excel 97";
constexpr char16_t EXCEL_97_TEMPLATE[] = u"MS Excel 97 Vorlage/Template";
constexpr char16_t EXCEL_5[] = u"MS Excel 5.0/95";
constexpr char16_t EXCEL_5_TEMPLATE[] = u"MS Excel 5.0/95 Vorlage/Template";
constexpr char16_t EXCEL_95[] = u"MS Excel 95";
constexpr char16_t EXCEL_95_TEMPLATE[] = u"MS Excel 95 Vorlage/Template";
constexpr char16_t EXCEL_4[] = u"MS Excel 4.0";
constexpr char16_t EXCEL_4_TEMPLATE[] = u"MS Excel 4.0 Vorlage/Template";
// A type name, unlike the filter names around it. It is compared with GetTypeName(), so a
// preselected filter of this type is kept whatever its own name is.
constexpr char16_t EXCEL_4_TYPE[] = u"kolv_MS_Excel_40";
constexpr char16_t TEXT_FILTER[] = u"Text - txt - csv (QuorKolv)";
constexpr char16_t HTML_FILTER[] = u"HTML (QuorKolv)";
constexpr char16_t WEBQUERY_FILTER[] = u"kolv_HTML_WebQuery";
constexpr char16_t RTF_FILTER[] = u"Rich Text Format (QuorKolv)";
constexpr char16_t DBASE_FILTER[] = u"dBase";

// Signature words: below 0x100 a literal byte, 0x100 any byte, 0x200 + n: n alternatives follow,
// 0x8000: the end, a match.
constexpr sal_uInt16 ANY = 0x0100;
// The alternatives take up words but only one byte of the file: ALT + 3, 0x04, 0x06, 0x08 is four
// words and matches one byte that is 4, 6 or 8. The count must equal the number of words that
// follow, or the rest of the pattern is read out of step.
constexpr sal_uInt16 ALT = 0x0200;
constexpr sal_uInt16 END = 0x8000;

struct Signature
{
    // Only refers to its words. For the table at namespace scope they live as long as the table
    // does; a Signature must not be filled from a list that ends earlier.
    std::initializer_list<sal_uInt16> aWords;
    const char16_t* pFilter;
};

// Spreads five characters over five words without the closing zero, so the pattern goes on
// directly behind them.
#define ASCII5(s)                                                                                  \
    sal_uInt16(s[0]), sal_uInt16(s[1]), sal_uInt16(s[2]), sal_uInt16(s[3]), sal_uInt16(s[4])

// Tried from top to bottom, and the first match decides. The two DIF entries differ in the line
// end: two free bytes after TABLE for CR LF, one for a single character. Every entry must close
// with END, as matches() reports success nowhere else.
const Signature SIGNATURES[] = {
    {{0x00, 0x00, 0x02, 0x00, ALT + 2, 0x04, 0x06, 0x04, END}, u"Lotus"},
    {{0x09, ALT + 3, 0x00, 0x02, 0x04, ALT + 3, 0x04, 0x06, 0x08, 0x00, ANY, ANY, ALT + 3, 0x10,
      0x20, 0x40, 0x00, END},
     EXCEL_4},
    {{0x09, 0x04, ALT + 3, 0x04, 0x06, 0x08, 0x00, ANY, ANY, 0x00, 0x01, END}, EXCEL_4},
    {{0x09, 0x08, ALT + 4, 0x04, 0x06, 0x08, 0x10, 0x00, ANY, ANY, ALT + 5, 0x05, 0x06, 0x10, 0x20,
      0x40, 0x00, END},
     EXCEL_4},
    {{'B', 'l', 'a',  'i',  's',  'e', '-',     'T',  'a',  'b',  'e', 'l',
      'l', 'e', 0x0A, 0x0D, 0x00, ANY, ANY,     ANY,  ANY,  ANY,  ANY, ANY,
      ANY, ANY, ANY,  ANY,  ANY,  ANY, ALT + 2, 0x65, 0x66, 0x00, END},
     u"QuorKolv 1.0"},
    {{ASCII5("TABLE"), ANY, ANY, '0', ',', '1', ANY, ANY, 0x22, END}, u"DIF"},
    {{ASCII5("TABLE"), ANY, '0', ',', '1', ANY, 0x22, END}, u"DIF"},
    {{'I', 'D', ';', ALT + 3, 0x50, 0x4E, 0x45, END}, u"SYLK"},
    {{0x00, 0x00, ANY, 0x00, ALT + 3, 0x03, 0x04, 0x05, 0x10, 0x04, 0x00, 0x00, END}, u"Lotus"},
    {{0x00, 0x00, 0x1A, 0x00, ALT + 2, 0x00, 0x02, 0x10, 0x04, 0x00, END}, u"Lotus"},
    {{0x00, 0x00, 0x02, 0x00, ALT + 4, 0x01, 0x02, 0x06, 0x07, 0x10, END}, u"Quattro Pro 6.0"},
};

// Whether the first bytes match: each element is checked only while bytes are left, the end
// too, so the file must go on after the pattern's last byte.
bool matches(const Signature& r, const sal_uInt8* pBytes, sal_Size nBytes)
{
    // Counts bytes of the file, while the iterator counts words; the two drift apart at each group
    // of alternatives.
    sal_Size nPos = 0;
    for (auto it = r.aWords.begin(); it != r.aWords.end(); ++it)
    {
        // Stands before the test for END on purpose. "ID;P" has its four bytes matched, but at END
        // nPos is 4 and nBytes is 4, so it fails; with a line feed behind it nBytes is 5 and it
        // matches.
        if (nPos >= nBytes)
            return false;
        const sal_uInt16 w = *it;
        if (w == END)
            return true;
        const sal_uInt8 b = pBytes[nPos];
        if (w < ANY)
        {
            if (b != w)
                return false;
        }
        else if ((w & 0xFF00) == ALT)
        {
            bool bAny = false;
            // Runs through all the alternatives even after a hit, so that the iterator ends on the
            // last one and the loop goes on with the next part of the pattern.
            for (int n = w & 0xFF; n > 0; --n)
                bAny |= (*++it & 0xFF) == b;
            if (!bAny)
                return false;
        }
        ++nPos;
    }
    return false;
}

// Text: a byte order mark, or zero bytes on one side of the byte pairs only.
bool plausibleText(QvStream& rStream)
{
    sal_uInt8 a[4096];
    rStream.Seek(0);
    const sal_Size n = rStream.Read(a, sizeof a);
    if (n >= 2 && ((a[0] == 0xFF && a[1] == 0xFE) || (a[0] == 0xFE && a[1] == 0xFF)))
        return true;
    bool bZeroFirst = false, bZeroSecond = false;
    // Looks at whole pairs within the first 4096 bytes; a single last byte is ignored. "a\0b\0"
    // has zeros only in second place and passes, as 16-bit text would. An empty file has no pairs
    // and passes too.
    for (sal_Size i = 0; i + 1 < n; i += 2)
    {
        bZeroFirst |= a[i] == 0;
        bZeroSecond |= a[i + 1] == 0;
    }
    return !(bZeroFirst && bZeroSecond);
}

// Accepts a file only if the version byte is listed, the header length fits the file and a 0x0D
// stands at one of the offsets where the list of fields can end.
bool plausibleDbase(QvStream& rStream)
{
    static const sal_uInt8 VERSIONS[] = {0x03, 0x04, 0x05, 0x30, 0x43,
                                         0xB3, 0x83, 0x8B, 0x8E, 0xF5};
    sal_uInt8 nVersion = 0;
    rStream.Seek(0);
    if (rStream.Read(&nVersion, 1) != 1 ||
        std::find(std::begin(VERSIONS), std::end(VERSIONS), nVersion) == std::end(VERSIONS))
        return false;
    const sal_uInt64 nSize = rStream.Seek(STREAM_SEEK_TO_END);
    if (nSize < 65)
        return false;
    sal_uInt8 aLength[2];
    rStream.Seek(8);
    if (rStream.Read(aLength, 2) != 2)
        return false;
    // Stored low byte first: 0x61, 0x00 gives 97.
    const sal_uInt16 nHeader = sal_uInt16(aLength[0] | (aLength[1] << 8));
    if (nHeader < 65 || nHeader > nSize)
        return false;
    // Walks back from the last multiple of 32 inside the header. A length of 97 gives n = 3, then
    // 2, so offsets 96 and 64 are read. The offsets stay below nHeader, which was checked against
    // the file size, and the lower limit of 65 ensures at least one step.
    for (sal_uInt32 n = (nHeader - 1u) / 32; n > 1; --n)
    {
        sal_uInt8 b = 0;
        rStream.Seek(32 * n);
        if (rStream.Read(&b, 1) == 1 && b == 0x0D)
            return true;
    }
    return false;
}

OUString implementationName()
{
    return u"com.tav.quor.comp.kolv.FormatDetector";
}

orv::Sequence<OUString> serviceNames()
{
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    return {OUString(u"com.tav.quor.frame.ExtendedTypeDetection")};
}

bool isOneOf(const OUString& r, std::initializer_list<const char16_t*> aNames)
{
    for (const char16_t* p : aNames)
        if (r == p)
            return true;
    return false;
}

// Takes no filter marked as not installed. The result can be null, which contentFilter allows for
// and detect turns into an empty type.
const QfxFilter* byName(const QfxFilterMatcher& rMatcher, const char16_t* pName)
{
    return rMatcher.GetFilter4FilterName(pName, 0, QFX_FILTER_NOTINSTALLED);
}

// The filter of an Excel workbook in a compound file. Where the preselection names the file's
// own format it is confirmed; one of another module is not.
const QfxFilter* compoundFilter(const QotStorage& rCompound, const QfxFilter* pPreselected,
                                const QfxFilterMatcher& rMatcher)
{
    // Stays empty without a preselection; an empty name equals none of the names compared below,
    // so the defaults apply.
    const OUString aOld = pPreselected ? pPreselected->GetName() : OUString();
    if (pPreselected && pPreselected->GetServiceName() != SHEET_SERVICE)
        return nullptr;
    const bool bExcel97 = rCompound.IsStream(u"Workbook");
    const bool bExcel5 = rCompound.IsStream(u"Book");
    if (bExcel97)
    {
        // A file may hold both streams. An Excel 5 or 95 preselection is then kept because the
        // older stream is there to load; with Workbook alone it gives way to Excel 97.
        if (aOld == EXCEL_97_TEMPLATE ||
            (bExcel5 && isOneOf(aOld, {EXCEL_5, EXCEL_5_TEMPLATE, EXCEL_95, EXCEL_95_TEMPLATE})))
            return pPreselected;
        return byName(rMatcher, EXCEL_97);
    }
    if (bExcel5)
    {
        if (isOneOf(aOld, {EXCEL_95, EXCEL_95_TEMPLATE, EXCEL_5_TEMPLATE}))
            return pPreselected;
        // A preselected Excel 97 template on a file with only the older stream keeps being a
        // template, of the version the file really has.
        return byName(rMatcher, aOld == EXCEL_97_TEMPLATE ? EXCEL_5_TEMPLATE : EXCEL_5);
    }
    // A compound file with neither stream is no workbook, and the signatures are not tried on it
    // either.
    return nullptr;
}

// The filter of a file that is neither package nor compound file: the one its first bytes
// (pStart) name, else the preselection where the contents are plausible for it, HTML or RTF.
const QfxFilter* contentFilter(QvStream& rStream, const sal_uInt8* pStart, sal_Size nStart,
                               const QfxFilter* pPreselected, const QfxFilterMatcher& rMatcher)
{
    const OUString aOld = pPreselected ? pPreselected->GetName() : OUString();
    for (const Signature& r : SIGNATURES)
        if (matches(r, pStart, nStart))
        {
            // The Excel 4 patterns would give the plain filter; a preselected template or a filter
            // of the same type is the more exact answer and is kept.
            if (OUString(r.pFilter) == EXCEL_4 && pPreselected &&
                (aOld == EXCEL_4_TEMPLATE || pPreselected->GetTypeName() == EXCEL_4_TYPE))
                return pPreselected;
            if (const QfxFilter* pFilter = byName(rMatcher, r.pFilter))
                return pFilter;
            break; // a filter that is not there: the tests below may still find one
        }
    // From here on the tests only weigh up a preselection. An RTF or HTML file without one
    // therefore gets no filter.
    if (!pPreselected)
        return nullptr;
    // Must come before the HTML and RTF tests, since pages and RTF files are text as well and
    // would otherwise be taken from a user who asked for text.
    if (aOld == TEXT_FILTER && plausibleText(rStream))
        return pPreselected;
    // One byte more than is read, so the closing zero fits even when all 80 bytes arrive.
    char aHeader[81] = {};
    rStream.Seek(0);
    aHeader[rStream.Read(aHeader, 80)] = 0;
    // A page is recognized under any preselection that gets this far: asked for as dBase it comes
    // back as the web query filter, and only a request for the HTML filter itself is confirmed.
    if (HTMLParser::IsHTMLFormat(aHeader))
        return aOld == HTML_FILTER ? pPreselected : byName(rMatcher, WEBQUERY_FILTER);
    if (std::strncmp(aHeader, "{\\rtf", 5) == 0)
        return byName(rMatcher, RTF_FILTER);
    if (aOld == DBASE_FILTER && plausibleDbase(rStream))
        return pPreselected;
    return nullptr;
}

class QcFilterDetect
    : public cppo::WeakImplHelper2<com::tav::quor::document::XExtendedFilterDetection,
                                   com::tav::quor::lang::XServiceInfo>
{
public:
    OUString SAL_CALL detect(orv::Sequence<beans::PropertyValue>& rDescriptor) override;

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }
};

// Settles factory URLs first, then opens the file and sends it down one of three ways: package,
// compound file or plain contents. Each way ends in writeBack, so the descriptor carries the
// findings whatever type is returned. An empty result means that no filter fits.
OUString QcFilterDetect::detect(orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    detectframe::Scan s = detectframe::scan(rDescriptor);
    // Declared before the medium, so it is still held when the medium is destroyed.
    SolarMutexGuard aGuard;
    const QfxFilter* pFilter = nullptr;
    detectframe::Outcome aOutcome;

    if (detectframe::isFactoryUrl(s.aURL))
    {
        // There is no file to open here. The URL of another module leaves the filter null and
        // gives an empty type.
        if (detectframe::namesFactory(s.aURL, FACTORY))
            pFilter = QfxFilter::GetDefaultFilterFromFactory(s.aURL);
        detectframe::writeBack(rDescriptor, s, aOutcome);
        return pFilter ? pFilter->GetTypeName() : OUString();
    }

    // The spreadsheet's filters, for the preselection by type and every lookup below.
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(OUString(detectframe::FACTORY_PREFIX) + FACTORY);
    const QfxFilterMatcher aMatcher(pDefault ? pDefault->GetServiceName()
                                             : OUString(SHEET_SERVICE));
    // A filter name wins over a type. The name is looked up among all modules' filters, so a
    // foreign one such as MS Word 97 can come out and has to be refused later; the type is looked
    // up among the spreadsheet filters only.
    if (!s.aFilterName.isEmpty())
        pFilter = QfxFilter::GetFilterByName(s.aFilterName);
    else if (!s.aTypeName.isEmpty())
        pFilter = aMatcher.GetFilter4EA(s.aTypeName, QFX_FILTER_IMPORT, QFX_FILTER_NOTINSTALLED);

    QfxMedium aMedium(s.aURL, s.bReadOnlyRequest ? StreamMode(0x0105) : StreamMode(0x0803));
    aMedium.UseInteractionHandler(true);
    QvStream* pStream = aMedium.GetInStream();
    if (!pStream || aMedium.GetError() != ERRCODE_NONE)
    {
        // Not looked into: the preselection stands.
        detectframe::writeBack(rDescriptor, s, aOutcome);
        return pFilter ? pFilter->GetTypeName() : OUString();
    }
    detectframe::takeMedium(aMedium, s, aOutcome);
    // The longest signature covers 32 bytes and needs one more behind it, so 64 are enough. A
    // longer signature would need a larger buffer, or it could never match.
    sal_uInt8 aStart[64] = {};
    pStream->Seek(0);
    const sal_Size nStart = pStream->Read(aStart, sizeof aStart);

    if (detectframe::looksLikePackage(aStart, nStart))
    {
        const detectframe::Package aPackage = detectframe::openPackage(aMedium, s, aOutcome);
        if (aPackage.eState == detectframe::PackageState::Opened ||
            aPackage.eState == detectframe::PackageState::Repaired)
        {
            // The type goes into the scan data too, so that writeBack below sees it. The
            // preselected filter is still needed here, which is why it is replaced only
            // afterwards.
            s.aTypeName = detectframe::packageType(
                aPackage, s, pFilter && (pFilter->GetFilterFlags() & QFX_FILTER_TEMPLATEPATH),
                pFilter);
            // The package's own type decides, also against a preselection.
            pFilter = s.aTypeName.isEmpty() ? nullptr
                                            : aMatcher.GetFilter4EA(s.aTypeName, QFX_FILTER_IMPORT,
                                                                    QFX_FILTER_NOTINSTALLED);
        }
        // A package that cannot be read, or a broken one not repaired, leaves the preselection
        // (whose load then says what is wrong).
        detectframe::writeBack(rDescriptor, s, aOutcome);
        return pFilter ? pFilter->GetTypeName() : OUString();
    }

    // Kept apart because pFilter is overwritten on both ways below, with null where nothing fits;
    // the preselection does not survive by itself as it does for unreadable packages.
    const QfxFilter* pPreselected = pFilter;
    if (std::unique_ptr<QotStorage> pCompound = detectframe::readCompoundFile(*pStream))
        pFilter = compoundFilter(*pCompound, pPreselected, aMatcher);
    else
        pFilter = contentFilter(*pStream, aStart, nStart, pPreselected, aMatcher);
    detectframe::writeBack(rDescriptor, s, aOutcome);
    return pFilter ? pFilter->GetTypeName() : OUString();
}

// The class reaches XInterface through more than one base; the cast picks one of them for the
// returned reference, which then keeps the object alive.
orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new QcFilterDetect);
}

// The row of null pointers marks the end of the table and must stay last.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace qc_detect

OFFICE_COMPONENT_LIBRARY(qc_detect::g_aEntries)

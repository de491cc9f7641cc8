// Slide titles and hyperlinks of the document summary, read through the property set reader.
#include <filter/ppt/docsummary.hxx>

#include <optional>

namespace qd::ppt
{
namespace
{
// Property ids of the document summary section.
constexpr sal_uInt32 PID_SLIDECOUNT = 7;
constexpr sal_uInt32 PID_HEADINGPAIR = 12;
constexpr sal_uInt32 PID_DOCPARTS = 13;
// A vector's type is the vector bit joined with the type of its elements, so the whole value can
// be compared at once.
constexpr sal_uInt32 VECTOR_OF_VARIANTS = VT_VECTOR | VT_VARIANT;
constexpr sal_uInt32 VECTOR_OF_STRINGS = VT_VECTOR | VT_LPSTR;
constexpr sal_uInt32 HYPERLINK_VALUES = 6;   // four numbers, target and sub-address
// Splits the numbers in a sub-address in two: 256 and above are looked up as persist ids, 1 to 255
// are read as slide numbers, and 0 is neither.
constexpr sal_uInt64 FIRST_PERSIST_ID = 256; // smaller numbers are slide numbers

// The count may be stored under either of two integer types, so both are accepted.
bool isNumber(sal_uInt32 nType)
{
    return nType == VT_I4 || nType == VT_I4_OTHER;
}

// A token of digits only, as a number; nothing otherwise.
std::optional<sal_uInt64> digits(const rtl::OUString& rToken)
{
    // Eighteen digits stay below 10^18, which 64 bits hold, so the sum below cannot overflow.
    // Longer tokens are no number at all rather than a wrapped one.
    if (rToken.isEmpty() || rToken.getLength() > 18)
        return std::nullopt;
    sal_uInt64 n = 0;
    for (sal_Int32 i = 0; i < rToken.getLength(); ++i)
    {
        if (rToken[i] < '0' || rToken[i] > '9')
            return std::nullopt;
        n = n * 10 + (rToken[i] - '0');
    }
    return n;
}

// The slide a sub-address names: a persist id of a slide, a slide title, or a slide number.
std::optional<std::size_t> slideOf(const rtl::OUString& rSubAddress,
                                   const std::vector<rtl::OUString>& rTitles,
                                   const std::vector<sal_uInt32>& rSlidePersistIds)
{
    // Up to three tokens are cut at the commas: "256,1,Intro" gives "256", "1" and "Intro". An
    // address without a comma gives a single token, itself.
    std::vector<rtl::OUString> aTokens;
    for (sal_Int32 nFrom = 0; aTokens.size() < 3;)
    {
        const sal_Int32 nComma = rSubAddress.indexOf(u',', nFrom);
        aTokens.push_back(
            rSubAddress.copy(nFrom, (nComma < 0 ? rSubAddress.getLength() : nComma) - nFrom));
        if (nComma < 0)
            break;
        nFrom = nComma + 1;
    }
    // Persist ids are tried first over all tokens, as they identify a slide whatever its title or
    // place. For "257,4,Intro" and the ids 256, 257 the result is index 1, and the 4 is never
    // looked at.
    for (const rtl::OUString& r : aTokens)
        if (const auto n = digits(r); n && *n >= FIRST_PERSIST_ID)
            for (std::size_t i = 0; i < rSlidePersistIds.size(); ++i)
                if (rSlidePersistIds[i] == *n)
                    return i;
    // The break leaves only the inner loop: a token takes the first slide with its title, but a
    // later token that matches replaces the result of an earlier one.
    std::optional<std::size_t> aByTitle;
    for (const rtl::OUString& r : aTokens)
        for (std::size_t i = 0; i < rTitles.size(); ++i)
            if (rTitles[i] == r)
            {
                aByTitle = i;
                break;
            }
    if (aByTitle)
        return aByTitle;
    // As the last resort a number from 1 to 255 is a slide's place, turned into an index: 3 gives
    // 2. The index is not checked against the number of slides, so callers must do that.
    for (const rtl::OUString& r : aTokens)
        if (const auto n = digits(r); n && *n<FIRST_PERSIST_ID&& * n> 0)
            return std::size_t(*n - 1);
    return std::nullopt;
}

// The heading pairs: where the slide titles start among the document parts, and how many.
std::optional<std::pair<sal_uInt32, sal_uInt32>> titlePart(PropItem& rItem,
                                                           const SummaryTexts& rTexts)
{
    // nCount counts names and numbers separately, so 6 values are three pairs. Each pair is a
    // heading followed by how many document parts stand under it.
    sal_uInt32 nType = 0, nCount = 0;
    rItem >> nType >> nCount;
    if (!rItem.good() || nType != VECTOR_OF_VARIANTS || nCount == 1)
        return std::nullopt;
    // Sums the parts of the headings passed so far, which is where the next heading's parts begin.
    // With "Fonts" 2, "Theme" 1 and "Slide Titles" 5 the result is start 3, count 5. The sum has
    // 64 bits and is capped at 32 when it is stored.
    sal_uInt64 nTotal = 0;
    std::optional<std::pair<sal_uInt32, sal_uInt32>> aFound;
    for (sal_uInt32 i = 0; i < nCount / 2; ++i)
    {
        rtl::OUString aName;
        if (!rItem.Read(aName, 0, false))
            return std::nullopt;
        sal_uInt32 nPartType = 0, nParts = 0;
        rItem >> nPartType >> nParts;
        if (!rItem.good() || !isNumber(nPartType))
            return std::nullopt;
        if (aName == u"Slide Titles" || aName == u"Folientitel" || aName == rTexts.aTitlesHeading)
            aFound.emplace(sal_uInt32(std::min<sal_uInt64>(nTotal, SAL_MAX_UINT32)), nParts);
        nTotal += nParts;
    }
    return aFound;
}
} // namespace

// Splits the steps into days and seconds of the day, then computes the date by arithmetic alone.
// For 10000000 that is one second and day -134774, which comes out as 1601-01-01 00:00:01.
std::optional<SummaryTime> SummaryTimeOf(sal_uInt64 nFileTime)
{
    constexpr sal_uInt64 STEPS_PER_SECOND = 10000000;
    constexpr sal_Int64 DAYS_1601_TO_1970 = 134774;
    if (nFileTime == 0)
        return std::nullopt;
    const sal_uInt64 nSeconds = nFileTime / STEPS_PER_SECOND;
    const sal_Int64 nDays = sal_Int64(nSeconds / 86400) - DAYS_1601_TO_1970;
    const sal_uInt64 nRest = nSeconds % 86400;
    // the civil date of a day count from 1970-01-01
    const sal_Int64 z = nDays + 719468;
    // Eras are blocks of 400 years or 146097 days, counted from the first of March of year 0 so
    // that a leap day ends its year. For 1601-01-01 z is 584694, giving era 4 and day 306 of it.
    const sal_Int64 nEra = (z >= 0 ? z : z - 146096) / 146097;
    const sal_Int64 nDayOfEra = z - nEra * 146097;
    const sal_Int64 nYearOfEra =
        (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    const sal_Int64 nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    // Months are counted from March here: index 0 is March, 9 is December, 10 is January. January
    // and February therefore belong to the next calendar year, hence the 1 added to nYear below.
    const sal_Int64 nMonthIndex = (5 * nDayOfYear + 2) / 153;
    const sal_Int64 nMonth = nMonthIndex < 10 ? nMonthIndex + 3 : nMonthIndex - 9;
    const sal_Int64 nYear = nYearOfEra + nEra * 400 + (nMonth <= 2 ? 1 : 0);
    // 64 bits of steps reach far beyond the range of a 16-bit year, so this test must come before
    // the narrowing to sal_Int16.
    if (nYear > 9999)
        return std::nullopt;
    SummaryTime aTime;
    aTime.nYear = sal_Int16(nYear);
    aTime.nMonth = sal_uInt16(nMonth);
    aTime.nDay = sal_uInt16(nDayOfYear - (153 * nMonthIndex + 2) / 5 + 1);
    aTime.nHours = sal_uInt16(nRest / 3600);
    aTime.nMinutes = sal_uInt16(nRest / 60 % 60);
    aTime.nSeconds = sal_uInt16(nRest % 60);
    return aTime;
}

SummaryProperties ReadSummaryProperties(const PropertySetReader& rReader)
{
    // Property ids of the summary information section.
    constexpr sal_uInt32 PID_TITLE = 2, PID_SUBJECT = 3, PID_AUTHOR = 4, PID_KEYWORDS = 5,
                         PID_COMMENTS = 6, PID_LASTAUTHOR = 8, PID_CREATE_DTM = 12,
                         PID_LASTSAVE_DTM = 13;
    SummaryProperties aProps;
    const PropertySection* pSection = rReader.GetSection(FORMAT_SUMMARY);
    if (!pSection)
        return aProps;
    // Gives an empty text when the section lacks the property, so the fields need no test of their
    // own.
    const auto text = [pSection](sal_uInt32 nId)
    {
        PropItem aItem;
        rtl::OUString aText;
        if (pSection->GetProperty(nId, aItem))
            aItem.Read(aText);
        return aText;
    };
    const auto time = [pSection](sal_uInt32 nId) -> std::optional<SummaryTime>
    {
        PropItem aItem;
        sal_uInt32 nType = 0, nLow = 0, nHigh = 0;
        if (!pSection->GetProperty(nId, aItem))
            return std::nullopt;
        aItem >> nType >> nLow >> nHigh;
        if (!aItem.good() || nType != VT_FILETIME)
            return std::nullopt;
        // The time is stored as two 32-bit halves, the low one first. The high half is widened
        // before the shift, as a 32-bit value cannot be shifted by 32.
        return SummaryTimeOf(sal_uInt64(nHigh) << 32 | nLow);
    };
    aProps.aTitle = text(PID_TITLE);
    aProps.aSubject = text(PID_SUBJECT);
    aProps.aAuthor = text(PID_AUTHOR);
    aProps.aKeywords = text(PID_KEYWORDS);
    aProps.aComments = text(PID_COMMENTS);
    aProps.aLastAuthor = text(PID_LASTAUTHOR);
    aProps.oCreated = time(PID_CREATE_DTM);
    aProps.oSaved = time(PID_LASTSAVE_DTM);
    return aProps;
}

std::vector<rtl::OUString> ReadSlideTitles(const PropertySetReader& rReader,
                                           const SummaryTexts& rTexts)
{
    std::vector<rtl::OUString> aTitles;
    const PropertySection* pSection = rReader.GetSection(FORMAT_DOCUMENT_SUMMARY);
    PropItem aItem;
    if (!pSection || !pSection->GetProperty(PID_SLIDECOUNT, aItem))
        return aTitles;
    sal_uInt32 nType = 0, nSlides = 0;
    aItem >> nType >> nSlides;
    if (!aItem.good() || !isNumber(nType) || !pSection->GetProperty(PID_HEADINGPAIR, aItem))
        return aTitles;
    const auto aPart = titlePart(aItem, rTexts);
    // The titles are matched to slides by position alone, so a count that differs from the slide
    // count would shift them; then no title is used.
    if (!aPart || aPart->second != nSlides || !pSection->GetProperty(PID_DOCPARTS, aItem))
        return aTitles;
    const auto [nFirst, nCount] = *aPart;
    sal_uInt32 nParts = 0;
    aItem >> nType >> nParts;
    // The sum is taken in 64 bits, so a large start and count cannot wrap round and pass the test.
    if (!aItem.good() || nType != VECTOR_OF_STRINGS || sal_uInt64(nFirst) + nCount > nParts)
        return aTitles;
    // The strings have no index, so the ones under earlier headings are skipped one by one by
    // their length. The length is checked against what remains before seeking.
    for (sal_uInt32 i = 0; i < nFirst; ++i)
    {
        sal_uInt32 nLength = 0;
        aItem >> nLength;
        if (!aItem.good() || nLength > aItem.remainingSize())
            return aTitles;
        aItem.SeekRel(nLength);
    }
    // Counts from 1, as the number is compared with the one in a default title: for the third
    // slide "Slide 3" is dropped, while "Slide 4" is kept as a real title. A repeated title stays
    // with the first slide that has it.
    for (sal_uInt32 j = 1; j <= nCount; ++j)
    {
        rtl::OUString aTitle;
        if (!aItem.Read(aTitle, VECTOR_OF_STRINGS, false))
            break;
        const rtl::OUString aNumber = u" " + rtl::OUString::number(sal_Int32(j));
        // A default title leaves the slide its generated, numbered name.
        if (aTitle == rTexts.aDefaultSlideName + aNumber || aTitle == u"Slide" + aNumber ||
            aTitle == u"No Slide Title")
            aTitle = rtl::OUString();
        else if (std::find(aTitles.begin(), aTitles.end(), aTitle) != aTitles.end())
            aTitle = rtl::OUString();
        aTitles.push_back(aTitle);
    }
    return aTitles;
}

std::vector<ImportHyperlinkEntry>
ReadHyperlinks(const PropertySetReader& rReader, const std::vector<rtl::OUString>& rTitles,
               const std::vector<sal_uInt32>& rSlidePersistIds, const SummaryTexts& rTexts,
               const std::function<rtl::OUString(sal_uInt16)>& rPageNumber)
{
    std::vector<ImportHyperlinkEntry> aLinks;
    const PropertySection* pSection = rReader.GetSection(FORMAT_USER_DEFINED);
    PropertyDictionary aDict;
    if (!pSection || !pSection->GetDictionary(aDict))
        return aLinks;
    const sal_uInt32 nId = aDict.GetPropertyId(u"_PID_HLINKS");
    PropItem aItem;
    if (nId == 0 || !pSection->GetProperty(nId, aItem))
        return aLinks;
    sal_uInt32 nType = 0, nBlobSize = 0, nValues = 0;
    aItem >> nType >> nBlobSize >> nValues;
    // Each link takes six values, so 12 values are two links. A total that is no multiple of six
    // means another layout, and nothing is read.
    if (!aItem.good() || nType != VT_BLOB || nValues % HYPERLINK_VALUES)
        return aLinks;
    for (sal_uInt32 i = 0; i < nValues / HYPERLINK_VALUES; ++i)
    {
        // An entry joins aLinks only when all its six values were read; a failure in the middle
        // returns the complete entries before it.
        ImportHyperlinkEntry aEntry;
        for (sal_Int32* pNumber :
             {&aEntry.nPrivate1, &aEntry.nPrivate2, &aEntry.nPrivate3, &aEntry.nInfo})
        {
            sal_uInt32 nValueType = 0;
            aItem >> nValueType >> *pNumber;
            if (!aItem.good() || nValueType != VT_I4)
                return aLinks;
        }
        if (!aItem.Read(aEntry.aTarget) || !aItem.Read(aEntry.aSubAddress))
            return aLinks;
        if (!aEntry.aSubAddress.isEmpty())
            if (const auto nSlide = slideOf(aEntry.aSubAddress, rTitles, rSlidePersistIds))
            {
                // The index may come from a plain slide number or a persist id, and the title list
                // may be shorter than the slides, so it is checked before use.
                if (*nSlide < rTitles.size())
                    aEntry.aConvSubString = rTitles[*nSlide];
                // A slide without a title of its own gets a generated name, the slide word and its
                // number from 1 up. The number is capped at 65535 to fit the 16 bits rPageNumber
                // takes.
                if (aEntry.aConvSubString.isEmpty())
                    aEntry.aConvSubString =
                        rTexts.aSlideWord + u" " +
                        rPageNumber(sal_uInt16(std::min<std::size_t>(*nSlide + 1, 0xFFFF)));
            }
        aLinks.push_back(std::move(aEntry));
    }
    return aLinks;
}

} // namespace qd::ppt

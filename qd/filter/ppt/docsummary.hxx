// What the binary presentation keeps in its document summary property set: the slide titles
// and the targets of its hyperlinks. Missing or mistyped data ends that piece of reading with
// what was read so far; nothing here fails the import.
#pragma once

#include <filter/ppt/propread.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>
#include <optional>
#include <vector>

namespace qd::ppt
{
/** The stream's name in the compound file. */
inline constexpr char16_t DOCUMENT_SUMMARY_STREAM[] = u"\x0005"
                                                      u"DocumentSummaryInformation";
/** D5CDD502-2E9C-101B-9397-08002B2CF9AE in the stream's byte order. */
inline constexpr FormatId FORMAT_DOCUMENT_SUMMARY = {
    0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10, 0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
/** D5CDD505-2E9C-101B-9397-08002B2CF9AE: the user-defined properties. */
inline constexpr FormatId FORMAT_USER_DEFINED = {0x05, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                                 0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

/** The stream of the summary information: title, author, dates. */
inline constexpr char16_t SUMMARY_STREAM[] = u"\x0005"
                                             u"SummaryInformation";
/** F29F85E0-4FF9-1068-AB91-08002B27B3D9 in the stream's byte order. */
inline constexpr FormatId FORMAT_SUMMARY = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                            0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};

/** A point in time of the summary, in UTC. */
struct SummaryTime
{
    sal_Int16 nYear = 0;
    sal_uInt16 nMonth = 0, nDay = 0, nHours = 0, nMinutes = 0, nSeconds = 0;
};

/** What the summary information says of the document; empty texts and unset times where it
    says nothing. */
struct SummaryProperties
{
    rtl::OUString aTitle, aSubject, aAuthor, aKeywords, aComments, aLastAuthor;
    std::optional<SummaryTime> oCreated, oSaved;
};

SummaryProperties ReadSummaryProperties(const PropertySetReader& rReader);

/** A file time (100 ns steps since 1601) in UTC; none for 0 or a year past 9999. */
std::optional<SummaryTime> SummaryTimeOf(sal_uInt64 nFileTime);

struct ImportHyperlinkEntry
{
    sal_uInt32 nIndex = 0; // the id the main stream's objects use
    sal_Int32 nPrivate1 = 0, nPrivate2 = 0, nPrivate3 = 0, nInfo = 0;
    rtl::OUString aTarget;
    rtl::OUString aSubAddress;
    sal_Int32 nStartPos = -1, nEndPos = -1;
    rtl::OUString aConvSubString; // the name of the slide the sub-address names
};

/** The module's texts the reading compares with and makes names from. */
struct SummaryTexts
{
    rtl::OUString aTitlesHeading;    // the heading of the slide titles in the user's language
    rtl::OUString aDefaultSlideName; // "Slide" of a default title "Slide 3", in that language
    rtl::OUString aSlideWord;        // the word of generated slide names
};

/** The titles in slide order, empty for a slide without its own; none when the summary's
    title count is not the slide count. */
std::vector<rtl::OUString> ReadSlideTitles(const PropertySetReader& rReader,
                                           const SummaryTexts& rTexts);

/** The hyperlinks of the user-defined "_PID_HLINKS"; slide sub-addresses are resolved by the
    slides' persist ids and titles, rPageNumber formatting a slide number. */
std::vector<ImportHyperlinkEntry>
ReadHyperlinks(const PropertySetReader& rReader, const std::vector<rtl::OUString>& rTitles,
               const std::vector<sal_uInt32>& rSlidePersistIds, const SummaryTexts& rTexts,
               const std::function<rtl::OUString(sal_uInt16)>& rPageNumber);

} // namespace qd::ppt

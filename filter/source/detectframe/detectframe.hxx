// The frame the deep type detectors share: the scan of the media descriptor, the write-back
// into it, factory URLs, the type of a package with the questions about a broken one, and
// compound files read from a medium.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class QfxFilter;
class QfxMedium;
class QotStorage;
class QotZipStorage;
class QvStream;

namespace detectframe
{

inline constexpr char16_t FACTORY_PREFIX[] = u"private:factory/";

// What the descriptor says (names compared exactly; the last occurrence wins, a "FileName"
// only while no URL was seen).
struct Scan
{
    rtl::OUString aURL, aTypeName, aFilterName;
    sal_Int32 nInputStream = -1, nReadOnly = -1, nUCBContent = -1, nAsTemplate = -1,
              nDocumentTitle = -1;
    bool bAsTemplate = false;
    bool bRepairRequested = false;
    // The open command's read-only request.
    bool bReadOnlyRequest = false;
    com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler> xHandler;
};

Scan scan(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor);

// What a detection learnt, for the write-back.
struct Outcome
{
    bool bOpened = false;   // a medium was opened
    bool bReadOnly = false; // the state the medium reported
    com::tav::quor::orv::Reference<com::tav::quor::io::XInputStream> xInputStream;
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent> xContent;
    bool bRepairAllowed = false; // the person agreed to repair a broken package in this call
    rtl::OUString aDocumentTitle;
};

// Takes what an opened medium reports: its read-only state (requested, or a file that cannot
// be written), a stream over its file and its content.
void takeMedium(const QfxMedium& rMedium, const Scan& rScan, Outcome& rOutcome);

// Writes back in this order, each into its entry or appended: "InputStream" and "UCBContent"
// when the descriptor had none and the medium gave one, "ReadOnly" when the reported state
// differs from the request, "RepairPackage" (always appended) and "AsTemplate" when a repair
// was allowed now, "AsTemplate" when asked for, "DocumentTitle" when one was found.
void writeBack(com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor,
               const Scan& rScan, const Outcome& rOutcome);

// Whether the URL names that factory: a "private:factory/" URL longer than the prefix that
// agrees with "private:factory/<factory>" in every position both have.
bool isFactoryUrl(const rtl::OUString& rURL);
bool namesFactory(const rtl::OUString& rURL, const char16_t* pFactory);

// An import lookup of a type among one factory's filters (those of the service of its default
// filter); none for an empty type or an unknown factory.
const QfxFilter* importLookupInFactory(const char16_t* pFactory, const rtl::OUString& rTypeName);

// The system path of a file URL or path, and whether the file can be written.
bool isWritable(const rtl::OUString& rSystemPath);

// Whether the first bytes are a zip's.
bool looksLikePackage(const sal_uInt8* pStart, sal_Size nLength);

// How the package of a medium opened.
enum class PackageState
{
    Opened,    // whole
    NotOpened, // no package can be read at all; the handler was shown the error
    Broken,    // entries are damaged and no repair was allowed (or no type was asked for)
    Repaired   // entries are damaged and the person agreed to open what is intact
};

struct Package
{
    PackageState eState = PackageState::NotOpened;
    std::unique_ptr<QotZipStorage> pStorage; // whole, or what is intact when repaired
};

// Opens the medium's package. One that cannot be read at all is shown to the interaction
// handler as an application error. A broken one (the directory reads, entries are damaged),
// when a type was asked for and a handler given, takes the file's name as the document title,
// and the person is asked whether to repair it unless the descriptor asked for that already;
// without an agreed repair the person is told the package is broken. Exceptions the handler
// raises while it is asked about the broken package pass on.
Package openPackage(const QfxMedium& rMedium, const Scan& rScan, Outcome& rOutcome);
// The type of a package: of the preselected filter when it reads the package's media type,
// else of the first import filter for it (a template one when bTemplate); empty when none.
rtl::OUString typeFromStorage(const QotZipStorage& rStorage, bool bTemplate,
                              const QfxFilter* pPreselected);

// The type of an opened package: as typeFromStorage for a whole one; for a repaired one the
// type asked for (what is left of it may not tell); empty otherwise.
rtl::OUString packageType(const Package& rPackage, const Scan& rScan, bool bTemplate,
                          const QfxFilter* pPreselected);

// The compound file the stream holds (read from its start, at most 256 MiB), or none.
std::unique_ptr<QotStorage> readCompoundFile(QvStream& rStream);

} // namespace detectframe

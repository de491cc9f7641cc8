// The frame the deep type detectors share: the scan of the media descriptor, the write-back
// into it, factory URLs, the type of a package, and compound files read from a medium.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class QfxFilter;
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
};

Scan scan(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor);

// What a detection learnt, for the write-back.
struct Outcome
{
    bool bOpened = false;   // a medium was opened
    bool bReadOnly = false; // the state the medium reported
};

// Writes "ReadOnly" (when the reported state differs from the request) and "AsTemplate" into
// their entries, or appends them.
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
// The package at the path, or none when it is broken or unsafe.
std::unique_ptr<QotZipStorage> openPackage(const rtl::OUString& rSystemPath);
// The type of a package: of the preselected filter when it reads the package's media type,
// else of the first import filter for it (a template one when bTemplate); empty when none.
rtl::OUString typeFromStorage(const QotZipStorage& rStorage, bool bTemplate,
                              const QfxFilter* pPreselected);

// The compound file the stream holds (read from its start, at most 256 MiB), or none.
std::unique_ptr<QotStorage> readCompoundFile(QvStream& rStream);

} // namespace detectframe

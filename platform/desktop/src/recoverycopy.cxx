// The recovery copies of documents: their names and places, and writing them.
#include "recoverycopy.hxx"

#include <appframe/docfilt.hxx>
#include <desktop/desktop.hxx>
#include <office/bootstrap.hxx>
#include <osl/file.hxx>

#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <orv/WeakReference.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include <unistd.h>

namespace desktop::recovery
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
// Fields follow the order of KindFormat: factory, filter, extension, title. The pointers formatOf
// hands out point into this table, so they stay valid for the life of the process.
constexpr KindFormat KIND_FORMATS[] = {
    {u"qbrevant", u"brevant8", u".odp", u"ODF Presentation"},
    {u"qdraw", u"draw8", u".odg", u"ODF Drawing"},
    {u"qmath", u"QuorOffice XML (Math)", u".odf", u"ODF Formula"},
};

std::string utf8(const OUString& s)
{
    // The temporary UTF-8 buffer lives until the end of the full expression, long enough for the
    // returned string to copy it.
    return std::string(s.toUtf8().getStr());
}

// Maps a document's folder to a fixed folder below backup. The name depends on the exact bytes of
// the path, so two spellings of one folder give two backup folders.
std::string backupFolderFor(const std::string& rDocumentFolder)
{
    // The unsigned arithmetic wraps at 32 bits, which the hash relies on.
    std::uint32_t nHash = 2166136261u; // FNV-1a: the same folder gives the same name each run
    for (const unsigned char c : rDocumentFolder)
        nHash = (nHash ^ c) * 16777619u;
    char aName[16];
    // %08x pads with zeros, so the name is eight hex digits and fits the buffer with its
    // terminator; an empty folder, for instance, leaves the start value and gives "811c9dc5".
    std::snprintf(aName, sizeof aName, "%08x", nHash);
    return office::defaultDataDirectory() + "/backup/" + aName;
}

OUString fileUrlOf(const std::string& rPath)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aUrl);
    return aUrl;
}

beans::PropertyValue property(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue aValue;
    aValue.Name = pName;
    aValue.Value = rValue;
    return aValue;
}
} // namespace

OUString argumentOf(const orv::Sequence<beans::PropertyValue>& rArgs, const char16_t* pName)
{
    // Stays empty when no argument has the name, which the callers take as "no filter given". The
    // loop doesn't stop at a match, so of two string arguments with the same name the later one
    // wins.
    OUString aValue;
    for (const beans::PropertyValue& rArg : rArgs)
        if (rArg.Name == pName)
            rArg.Value >>= aValue;
    return aValue;
}

const KindFormat* formatOf(const OUString& rFactory)
{
    for (const KindFormat& r : KIND_FORMATS)
        if (rFactory == r.pFactory)
            return &r;
    return nullptr;
}

std::vector<SaveType> saveTypesOf(const OUString& rFactory)
{
    std::vector<SaveType> aTypes;
    // SaveType takes the title before the extension, the reverse of KindFormat, so the two fields
    // change places here.
    if (const KindFormat* pFormat = formatOf(rFactory))
        aTypes.push_back({pFormat->pFilter, pFormat->pTitle, pFormat->pExtension});
    // Filters are matched by the kind's service, not its factory name. For a factory that
    // documentKinds does not list this stays empty, and the test in the filter loop then adds
    // nothing.
    OUString aService;
    for (const DocumentKind& r : documentKinds())
        if (rFactory == r.pFactory)
            aService = r.pService;
    constexpr QfxFilterFlags HIDDEN = QFX_FILTER_NOTINSTALLED | QFX_FILTER_NOTINFILEDLG;
    // Own formats are skipped, since the kind's own is already in the list. An extension has to
    // look like "*.ppt"; copy(1) drops the star and leaves ".ppt". These filters have no separate
    // title, so their name serves as both.
    for (const auto& p : QfxFilter::GetFilters())
        if (!aService.isEmpty() && p->GetServiceName() == aService && p->CanImport() &&
            p->CanExport() && !p->IsOwnFormat() && !(p->GetFilterFlags() & HIDDEN) &&
            p->GetDefaultExtension().startsWith(u"*."))
            aTypes.push_back(
                {p->GetFilterName(), p->GetFilterName(), p->GetDefaultExtension().copy(1)});
    return aTypes;
}

const QfxFilter* writingFilterOf(const orv::Reference<frame::XModel>& xModel)
{
    const OUString aName = xModel.is() ? argumentOf(xModel->getArgs(), u"FilterName") : OUString();
    return aName.isEmpty() ? nullptr
                           : QfxFilterMatcher().GetFilter4FilterName(aName, QFX_FILTER_EXPORT);
}

// Unlike writingFilterOf, this looks the filter up without asking for export, so a document in a
// format the office can only read counts as foreign too. No model, no filter name or an
// unregistered filter gives false.
bool isForeign(const orv::Reference<frame::XModel>& xModel)
{
    const OUString aName = xModel.is() ? argumentOf(xModel->getArgs(), u"FilterName") : OUString();
    const QfxFilter* pFilter = aName.isEmpty() ? nullptr : QfxFilter::GetFilterByName(aName);
    return pFilter && !pFilter->IsOwnFormat();
}

OUString withExtension(const OUString& rName, const OUString& rExtension)
{
    // A dot counts only after the last slash: "/a.b/talk" has its dot at 2 and its slash at 4, so
    // the extension is appended to the whole. In "talk.pot" the slash is -1 and the dot 4, so
    // "talk" is kept. With neither, both are -1 and the extension is appended.
    const sal_Int32 nSlash = rName.lastIndexOf('/');
    const sal_Int32 nDot = rName.lastIndexOf('.');
    return (nDot > nSlash ? rName.copy(0, nDot) : rName) + rExtension;
}

std::string systemPathOf(const OUString& rUrl)
{
    OUString aPath;
    // A URL that names no system path is returned as it stands, so callers get text that may not
    // be a path.
    if (osl::FileBase::getSystemPathFromFileURL(rUrl, aPath) != osl::FileBase::E_None)
        return utf8(rUrl);
    return utf8(aPath);
}

std::string recoveredName(const std::string& rFileName)
{
    // A dot at position 0 starts a hidden file's name, not an extension: ".notes" becomes
    // ".notes.recovered". Only the last dot splits, so "a.b.odp" becomes "a.b.recovered.odp".
    const size_t nDot = rFileName.rfind('.');
    return nDot != std::string::npos && nDot > 0
               ? rFileName.substr(0, nDot) + ".recovered" + rFileName.substr(nDot)
               : rFileName + ".recovered";
}

std::vector<std::string> recoveryPlaces(const std::string& rFolder, const std::string& rFileName)
{
    // Both storeRecoveryCopy overloads erase the first entry for Places::UsersFolder, so the place
    // beside the document must stay first.
    return {rFolder + "/" + rFileName, backupFolderFor(rFolder) + "/" + rFileName};
}

namespace
{
// Stores the copy at the first of the places that takes it, saying on stderr where (or why
// not); the path written, empty when none took it.
std::string storeAtFirst(const orv::Reference<frame::XStorable>& xStorable,
                         const std::vector<std::string>& rPlaces, const std::string& rName,
                         const OUString& rFilterName, const char* pWhy)
{
    for (const std::string& rPlace : rPlaces)
    {
        std::error_code aError;
        // The error is not looked at: without the folder the store below fails, is logged, and the
        // next place is tried.
        std::filesystem::create_directories(rPlace.substr(0, rPlace.rfind('/')), aError);
        try
        {
            // Overwrite lets a later copy replace the earlier one of the same name.
            xStorable->storeToURL(fileUrlOf(rPlace),
                                  {property(u"FilterName", orv::Any(rFilterName)),
                                   property(u"Overwrite", orv::Any(true))});
            osl::log(osl::LogLevel::Warning, "quoroffice", "%s; %s was saved as %s", pWhy,
                     rName.c_str(), rPlace.c_str());
            return rPlace;
        }
        catch (const orv::Exception& e)
        {
            osl::log(osl::LogLevel::Warning, "quoroffice", "%s; %s could not be saved as %s: %s",
                     pWhy, rName.c_str(), rPlace.c_str(), utf8(e.Message).c_str());
        }
    }
    return {};
}
} // namespace

std::string newDocumentsFolder()
{
    return office::defaultDataDirectory() + "/backup/new";
}

std::vector<std::string> newDocumentCopies()
{
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> aFound;
    std::error_code aError;
    // The error_code forms don't throw: a folder that does not exist yet simply gives an empty
    // list.
    for (std::filesystem::directory_iterator it(newDocumentsFolder(), aError), aEnd;
         !aError && it != aEnd; it.increment(aError))
        if (it->is_regular_file(aError) &&
            it->path().filename().string().find(".recovered.") != std::string::npos)
            aFound.emplace_back(it->last_write_time(aError), it->path().string());
    // The pairs compare by time first and by path for equal times, both descending.
    std::sort(aFound.begin(), aFound.end(), std::greater<>());
    std::vector<std::string> aCopies;
    for (auto& rFound : aFound)
        aCopies.push_back(std::move(rFound.second));
    return aCopies;
}

std::string untitledNameOf(const orv::Reference<frame::XModel>& xModel,
                           const std::string& rExtension)
{
    // One name per document for the process's life, so that each automatic copy replaces the
    // last; the process id keeps two offices' new documents apart.
    static std::mutex aMutex;
    // Weak references, so that this list does not keep closed documents alive; entries of
    // documents that are gone are dropped on each call.
    static std::vector<std::pair<orv::WeakReference<frame::XModel>, std::string>> aNames;
    static unsigned nNext = 0;
    const std::lock_guard aGuard(aMutex);
    std::erase_if(aNames, [](const auto& rEntry) { return !rEntry.first.get().is(); });
    for (const auto& rEntry : aNames)
        if (rEntry.first.get() == xModel)
            return rEntry.second;
    // The counter never goes back, so a closed document's number is not reused: process 4711 gives
    // "untitled-4711-1.odp", then "untitled-4711-2.odp". The extension counts only on a document's
    // first call; later calls return the stored name.
    const std::string aName =
        "untitled-" + std::to_string(getpid()) + "-" + std::to_string(++nNext) + rExtension;
    aNames.emplace_back(xModel, aName);
    return aName;
}

std::string storeRecoveryCopy(const orv::Reference<frame::XModel>& xModel, const OUString& rFactory,
                              Places ePlaces, const char* pWhy)
{
    const orv::Reference<frame::XStorable> xStorable(xModel, orv::QUERY);
    if (!xStorable.is())
        return {};
    const KindFormat* pFormat = formatOf(rFactory);
    const QfxFilter* pWriting = writingFilterOf(xModel);
    OUString aFilterName = pWriting ? pWriting->GetFilterName() : OUString();
    std::string aPath = systemPathOf(xModel->getURL());
    const bool bNew = xModel->getURL().isEmpty();
    // Three cases: a new document gets an untitled name; a loaded one whose filter can't write
    // takes the kind's extension, "/d/talk.pot" becoming "/d/talk.odp"; one whose filter writes
    // keeps its name and format.
    if (bNew)
        aPath = newDocumentsFolder() + "/" +
                untitledNameOf(xModel, pFormat ? utf8(pFormat->pExtension) : std::string(".odp"));
    else if (!pWriting && pFormat)
        aPath = utf8(withExtension(OUString::fromUtf8(aPath), OUString(pFormat->pExtension)));
    if (!pWriting && pFormat)
        aFilterName = pFormat->pFilter;
    const size_t nSlash = aPath.rfind('/');
    const std::string aName = aPath.substr(nSlash + 1);
    // A new document has no folder of its own: its copy goes where the next start finds it.
    std::vector<std::string> aPlaces =
        bNew ? std::vector<std::string>{newDocumentsFolder() + "/" + recoveredName(aName)}
             : recoveryPlaces(aPath.substr(0, nSlash), recoveredName(aName));
    // A new document has just one place, so erasing it would leave nowhere to write.
    if (ePlaces == Places::UsersFolder && !bNew)
        aPlaces.erase(aPlaces.begin());
    return storeAtFirst(xStorable, aPlaces, aName, aFilterName, pWhy);
}

std::string storeRecoveryCopy(const orv::Reference<frame::XStorable>& xStorable, Places ePlaces,
                              const char* pWhy)
{
    if (!xStorable.is() || !xStorable->hasLocation())
        return {};
    const std::string aPath = systemPathOf(xStorable->getLocation());
    const size_t nSlash = aPath.rfind('/');
    // The folder and the name are cut at the last slash, so a location without one gives no copy.
    if (aPath.empty() || nSlash == std::string::npos)
        return {};
    const std::string aName = aPath.substr(nSlash + 1);
    std::vector<std::string> aPlaces =
        recoveryPlaces(aPath.substr(0, nSlash), recoveredName(aName));
    // The list has two places here, so the user's folder remains after the erase.
    if (ePlaces == Places::UsersFolder)
        aPlaces.erase(aPlaces.begin());
    return storeAtFirst(xStorable, aPlaces, aName, OUString(), pWhy);
}
} // namespace desktop::recovery

// The gallery: themes of pictures and sounds read from the user's and the office's theme files, and
// written safely.
#include <shapekit/gallery.hxx>

#include <basetools/stream.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/pathoptions.hxx>
#include <osl/file.hxx>
#include <uitools/filter.hxx>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace
{
// The first line of a theme file. Write puts it there, and Read refuses a file whose first line
// differs in any character.
constexpr std::string_view THEME_MAGIC = "QuorGalleryTheme";
constexpr std::string_view THEME_EXTENSION = ".thm";

std::string systemPath(const rtl::OUString& rURL)
{
    rtl::OUString aPath;
    // An empty string means that the URL has no system path; the callers test for it or let the
    // opening of the file fail.
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        return std::string();
    return std::string(aPath.toUtf8().view());
}

rtl::OUString fileURL(const std::filesystem::path& rPath)
{
    return INetURLObject::GetFileURLFromSystemPath(rtl::OUString::fromUtf8(rPath.string()));
}

// The name of a theme the gallery makes itself.
rtl::OUString defaultThemeName(sal_uInt32 nId)
{
    switch (nId)
    {
    case GALLERY_THEME_SOUNDS:
        return u"Sounds";
    case GALLERY_THEME_USERSOUNDS:
        return u"User sounds";
    default:
        return u"Theme " + rtl::OUString::number(sal_Int64(nId));
    }
}

// A name that stays inside the folder it is put into.
bool isPlainFileName(const rtl::OUString& rName)
{
    if (rName.isEmpty() || rName == u"." || rName == u"..")
        return false;
    // Both kinds of slash are refused on all systems, and so are control characters: "a/b.png"
    // would name a file in another folder. An empty name and the two dot names, which stand for
    // folders, were refused above.
    for (sal_Int32 i = 0; i < rName.getLength(); ++i)
        if (rName[i] == u'/' || rName[i] == u'\\' || rName[i] < 0x20)
            return false;
    return true;
}

bool writeFileAtomically(const std::filesystem::path& rPath, const std::string& rData)
{
    return osl_replaceFileContents(rPath.c_str(), rData.data(), rData.size()) == 0;
}

/** The office gallery's theme of the id, or null. */
const GalleryTheme* officeTheme(sal_uInt32 nThemeId)
{
    Gallery* pGallery = Gallery::GetGalleryInstance();
    return pGallery ? pGallery->FindTheme(nThemeId) : nullptr;
}
} // namespace

GalleryTheme::GalleryTheme(sal_uInt32 nId, const rtl::OUString& rName,
                           const rtl::OUString& rFileURL)
    : mnId(nId), maName(rName), maFileURL(rFileURL)
{
}

void GalleryTheme::InsertObject(const GalleryObject& rObject)
{
    // The URL identifies an object. A second one with the same URL is dropped without notice, even
    // if its format differs, and the first keeps its place.
    if (std::none_of(maObjects.begin(), maObjects.end(),
                     [&rObject](const GalleryObject& r) { return r.aURL == rObject.aURL; }))
        maObjects.push_back(rObject);
}

// Reads lines of a key word and its values, in any order after the first line. Lines with an
// unknown key are passed over. The name is the rest of its line after the five characters "name ",
// so "name My Pictures" keeps its space. A theme without a valid id cannot be found again, so the
// result is then null.
std::unique_ptr<GalleryTheme> GalleryTheme::Read(const rtl::OUString& rFileURL)
{
    std::ifstream aIn(systemPath(rFileURL));
    std::string aLine;
    if (!aIn || !std::getline(aIn, aLine) || aLine != THEME_MAGIC)
        return nullptr;
    std::optional<sal_uInt32> oId;
    rtl::OUString aName;
    std::vector<GalleryObject> aObjects;
    while (std::getline(aIn, aLine))
    {
        std::istringstream aWords(aLine);
        std::string aKey;
        aWords >> aKey;
        if (aKey == "id")
        {
            unsigned long n = 0;
            // unsigned long may have 64 bits, so the range is checked before the value is cut to
            // 32. A number that is too large is ignored like a missing one.
            if (aWords >> n && n <= 0xFFFFFFFFul)
                oId = sal_uInt32(n);
        }
        else if (aKey == "name" && aLine.size() > 5)
            aName = rtl::OUString::fromUtf8(aLine.substr(5));
        else if (aKey == "object")
        {
            unsigned long nFormat = 0;
            std::string aURL;
            // A line counts only if both the format and the URL can be read; a damaged one is left
            // out and the rest of the theme still loads. Reading stops at white space, so the URL
            // must not contain any.
            if (aWords >> nFormat >> aURL && nFormat <= 0xFFFFFFFFul)
                aObjects.push_back({rtl::OUString::fromUtf8(aURL), sal_uInt32(nFormat)});
        }
    }
    if (!oId)
        return nullptr;
    auto pTheme = std::make_unique<GalleryTheme>(*oId, aName, rFileURL);
    // Going through InsertObject drops URLs that occur twice in the file.
    for (const GalleryObject& r : aObjects)
        pTheme->InsertObject(r);
    return pTheme;
}

bool GalleryTheme::Write() const
{
    std::ostringstream aOut;
    // The layout has to stay in step with Read, which expects one space after each key and one
    // entry to a line.
    aOut << THEME_MAGIC << "\nid " << mnId << "\nname " << maName.toUtf8().view() << '\n';
    for (const GalleryObject& r : maObjects)
        aOut << "object " << r.nFormat << ' ' << r.aURL.toUtf8().view() << '\n';
    const std::string aPath = systemPath(maFileURL);
    return !aPath.empty() && writeFileAtomically(aPath, aOut.str());
}

Gallery::Gallery(const rtl::OUString& rPath) : maPath(rPath)
{
    sal_Int32 nIndex = 0;
    do
    {
        const rtl::OUString aFolder = rPath.getToken(0, u';', nIndex).trim();
        // In a do loop, continue jumps to the condition. An empty piece of the list is therefore
        // skipped and the next one is still read.
        if (aFolder.isEmpty())
            continue;
        ReadFolder(aFolder);
        // Each folder overwrites the one before, so the last non-empty entry is the user's folder,
        // the place for new themes and files. For "a;b" that is b, and its themes also replace
        // those of a with the same id.
        maUserFolder = aFolder;
    } while (nIndex >= 0);
}

void Gallery::ReadFolder(const rtl::OUString& rFolder)
{
    const std::string aPath = systemPath(rFolder);
    std::error_code e;
    // A folder that does not exist adds no themes and is no error.
    if (aPath.empty() || !std::filesystem::is_directory(aPath, e))
        return;
    // In name order, so that the same folder gives the same gallery on every system.
    std::vector<std::filesystem::path> aFiles;
    // With the error code given, a folder that cannot be opened makes an empty loop instead of an
    // exception.
    for (const auto& r : std::filesystem::directory_iterator(aPath, e))
        if (r.path().extension() == THEME_EXTENSION)
            aFiles.push_back(r.path());
    std::sort(aFiles.begin(), aFiles.end());
    for (const std::filesystem::path& r : aFiles)
    {
        std::unique_ptr<GalleryTheme> pTheme = GalleryTheme::Read(fileURL(r));
        if (!pTheme)
            continue;
        const auto it =
            std::find_if(maThemes.begin(), maThemes.end(),
                         [&pTheme](const auto& p) { return p->GetId() == pTheme->GetId(); });
        // A theme with a known id takes the place of the earlier one, so ids stay unique and the
        // order holds. If the first folder has themes 1 and 2 and the second has 2, the list is
        // still 1, 2, with the second folder's theme 2.
        if (it != maThemes.end())
            *it = std::move(pTheme);
        else
            maThemes.push_back(std::move(pTheme));
    }
}

Gallery* Gallery::GetGalleryInstance()
{
    static std::mutex s_aMutex;
    static std::unique_ptr<Gallery> s_pGallery;
    const std::lock_guard aGuard(s_aMutex);
    const rtl::OUString aPath = QvtPathOptions().GetGalleryPath();
    // The gallery is built on first use and again when the configured path has changed. A rebuild
    // destroys the old gallery with its themes, so pointers to them must not be kept; callers ask
    // for the instance each time.
    if (!s_pGallery || s_pGallery->maPath != aPath)
        s_pGallery = std::make_unique<Gallery>(aPath);
    // With no folder in the path there is no gallery to offer, and callers get null.
    return s_pGallery->maUserFolder.isEmpty() ? nullptr : s_pGallery.get();
}

GalleryTheme* Gallery::FindTheme(sal_uInt32 nId) const
{
    for (const auto& p : maThemes)
        if (p->GetId() == nId)
            return p.get();
    return nullptr;
}

GalleryTheme* Gallery::FindTheme(const rtl::OUString& rName) const
{
    // Names, unlike ids, may occur more than once; the first theme in the list wins.
    for (const auto& p : maThemes)
        if (p->GetName() == rName)
            return p.get();
    return nullptr;
}

bool Gallery::InsertURL(sal_uInt32 nThemeId, const rtl::OUString& rURL, sal_uInt32 nFormat)
{
    const std::string aFolder = systemPath(maUserFolder);
    std::error_code e;
    if (rURL.isEmpty() || aFolder.empty())
        return false;
    // The result is not looked at: if the folder could not be made, the write below fails and ends
    // the call.
    std::filesystem::create_directories(aFolder, e);
    // The file name follows from the id, so theme 5 always goes to "theme5.thm" and later inserts
    // replace that same file.
    const rtl::OUString aUserFile =
        fileURL(std::filesystem::path(aFolder) /
                ("theme" + std::to_string(nThemeId) + std::string(THEME_EXTENSION)));
    GalleryTheme* pTheme = FindTheme(nThemeId);
    // A theme of another folder gets the user's copy, which counts from now on.
    GalleryTheme aChanged(nThemeId, pTheme ? pTheme->GetName() : defaultThemeName(nThemeId),
                          aUserFile);
    if (pTheme)
        for (const GalleryObject& r : pTheme->GetObjects())
            aChanged.InsertObject(r);
    // A URL the theme already holds changes nothing in the list, but the file is still written and
    // the call succeeds.
    aChanged.InsertObject({rURL, nFormat});
    // The file is written before the theme in memory is touched. If that fails, the gallery stays
    // as it was.
    if (!aChanged.Write())
        return false;
    // The new content is assigned into the existing theme, so pointers to it stay valid. The
    // assignment also brings the user's file URL, which later writes then use.
    if (pTheme)
        *pTheme = aChanged;
    else
        maThemes.push_back(std::make_unique<GalleryTheme>(aChanged));
    return true;
}

rtl::OUString Gallery::WriteNewFile(const rtl::OUString& rName, const std::vector<sal_uInt8>& rData)
{
    const std::string aFolder = systemPath(maUserFolder);
    if (aFolder.empty() || !isPlainFileName(rName))
        return rtl::OUString();
    std::error_code e;
    std::filesystem::create_directories(aFolder, e);
    const std::filesystem::path aName(std::string(rName.toUtf8().view()));
    const std::string aStem = aName.stem().string(), aExtension = aName.extension().string();
    // A file with this extension would be taken for a theme the next time the folder is read.
    if (aExtension == THEME_EXTENSION)
        return rtl::OUString();
    std::filesystem::path aTarget = std::filesystem::path(aFolder) / aName;
    constexpr int MAX_TRIES = 1000;
    // If "pic.png" exists, "pic-2.png" is tried next, then "pic-3.png", and so on. After
    // "pic-1000.png" the search gives up and returns an empty string, so an existing file is not
    // chosen.
    for (int n = 2; std::filesystem::exists(aTarget, e); ++n)
    {
        if (n > MAX_TRIES)
            return rtl::OUString();
        aTarget = std::filesystem::path(aFolder) / (aStem + "-" + std::to_string(n) + aExtension);
    }
    std::ofstream aOut(aTarget, std::ios::binary);
    aOut.write(reinterpret_cast<const char*>(rData.data()), std::streamsize(rData.size()));
    // Closing writes out what is still buffered, so errors such as a full disk may show only now.
    // The stream is therefore tested after the close.
    aOut.close();
    if (!aOut)
    {
        // A file written in part must not stay behind under a name that looks complete.
        std::filesystem::remove(aTarget, e);
        return rtl::OUString();
    }
    return fileURL(aTarget);
}

bool Gallery::SelectObject(sal_uInt32 nThemeId, size_t nPos, bool bAsLink)
{
    const GalleryTheme* pTheme = FindTheme(nThemeId);
    if (!pTheme || nPos >= pTheme->GetObjects().size())
    {
        // A failed choice also drops the earlier one, so that the getters do not answer for an
        // object that is no longer meant.
        moSelected.reset();
        return false;
    }
    // The object is copied, so the selection stays the same when its theme changes later.
    moSelected = pTheme->GetObjects()[nPos];
    mbSelectedAsLink = bAsLink;
    return true;
}

bool Gallery::GetGraphic(Graphic& rGraphic) const
{
    // Sounds and other formats are refused before any file is opened.
    if (!moSelected || moSelected->nFormat != SGA_FORMAT_GRAPHIC)
        return false;
    const std::string aPath = systemPath(moSelected->aURL);
    if (aPath.empty())
        return false;
    const rtl::OUString aSystemPath = rtl::OUString::fromUtf8(aPath);
    QvFileStream aStream(aSystemPath, STREAM_READ);
    if (aStream.GetError() != ERRCODE_NONE)
        return false;
    // The filter gets the path along with the open stream, and only its OK result counts as
    // success.
    return GetGrfFilter()->ImportGraphic(rGraphic, aSystemPath, aStream) == GRFILTER_OK;
}

bool Gallery::IsLinkage() const
{
    // Without a selection the answer is false, even if the flag is still set from an earlier one.
    return moSelected && mbSelectedAsLink;
}

rtl::OUString Gallery::GetURL() const
{
    return moSelected ? moSelected->aURL : rtl::OUString();
}

rtl::OUString Gallery::GetFilterName() const
{
    if (!moSelected)
        return rtl::OUString();
    const GraphicFilter& rFilter = *GetGrfFilter();
    // The filter is chosen by the extension of the URL alone; the file is not opened. An unknown
    // extension gives an empty name.
    const sal_uInt16 nFormat =
        rFilter.GetImportFormatNumberForExtension(INetURLObject(moSelected->aURL).getExtension());
    return nFormat == GRFILTER_FORMAT_NOTFOUND ? rtl::OUString()
                                               : rFilter.GetImportFormatShortName(nFormat);
}

bool GalleryExplorer::FillObjListTitle(sal_uInt32 nThemeId, std::vector<rtl::OUString>& rList)
{
    const GalleryTheme* pTheme = officeTheme(nThemeId);
    if (!pTheme)
        return false;
    // Titles are added to what the list already holds, in the order of the theme. With a list that
    // was empty, index n is also the position for GetObjURL. A theme without objects adds nothing
    // and still gives true.
    for (const GalleryObject& r : pTheme->GetObjects())
        rList.push_back(INetURLObject(r.aURL).getBase(INetURLObject::DECODE_WITH_CHARSET));
    return true;
}

rtl::OUString GalleryExplorer::GetObjURL(sal_uInt32 nThemeId, size_t nPos)
{
    const GalleryTheme* pTheme = officeTheme(nThemeId);
    if (!pTheme || nPos >= pTheme->GetObjects().size())
        return rtl::OUString();
    return pTheme->GetObjects()[nPos].aURL;
}

Gallery* GalleryExplorer::GetGallery()
{
    return Gallery::GetGalleryInstance();
}

bool GalleryExplorer::FillObjList(sal_uInt32 nThemeId, std::vector<rtl::OUString>& rObjList)
{
    const GalleryTheme* pTheme = officeTheme(nThemeId);
    if (!pTheme)
        return false;
    for (const GalleryObject& r : pTheme->GetObjects())
        rObjList.push_back(r.aURL);
    return true;
}

bool GalleryExplorer::FillObjList(const rtl::OUString& rThemeName,
                                  std::vector<rtl::OUString>& rObjList)
{
    Gallery* pGallery = GetGallery();
    const GalleryTheme* pTheme = pGallery ? pGallery->FindTheme(rThemeName) : nullptr;
    // The name is turned into the id, and the overload above does the filling. Ids are unique in
    // the gallery, so it finds the same theme again.
    return pTheme && FillObjList(pTheme->GetId(), rObjList);
}

bool GalleryExplorer::InsertURL(sal_uInt32 nThemeId, const rtl::OUString& rURL,
                                sal_uInt32 nSgaFormat)
{
    Gallery* pGallery = GetGallery();
    return pGallery && pGallery->InsertURL(nThemeId, rURL, nSgaFormat);
}

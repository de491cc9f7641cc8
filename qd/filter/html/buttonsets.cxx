// Button sets: each archive opened read-only once; a member copied byte for byte or decoded
// for the preview.
#include <filter/html/buttonsets.hxx>

#include <cppo/exception.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/pathoptions.hxx>
#include <osl/file.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qd
{
namespace
{
constexpr char16_t BUTTONS_FOLDER[] = u"/wizard/web/buttons";
constexpr long PREVIEW_GAP = 3;

// What is no file URL comes back unchanged, so callers may also pass a plain system path.
rtl::OUString systemPath(const rtl::OUString& rURL)
{
    rtl::OUString aPath;
    return osl::FileBase::getSystemPathFromFileURL(rURL, aPath) == osl::FileBase::E_None ? aPath
                                                                                         : rURL;
}

// The length test comes first because a shorter name would give copy a negative start. Case does
// not matter: "Blue.ZIP" counts as an archive.
bool endsWithZip(const rtl::OUString& rName)
{
    return rName.getLength() >= 4 &&
           rName.copy(rName.getLength() - 4).equalsIgnoreAsciiCase(u".zip");
}
} // namespace

// The shared folder is scanned first, so its sets get the lower numbers and the user's sets follow
// them.
NavigationButtonSets::NavigationButtonSets()
    : NavigationButtonSets({QvtPathOptions().GetConfigPath() + BUTTONS_FOLDER,
                            QvtPathOptions().GetUserConfigPath() + BUTTONS_FOLDER})
{
}

NavigationButtonSets::NavigationButtonSets(const std::vector<rtl::OUString>& rFolderURLs)
{
    for (const rtl::OUString& r : rFolderURLs)
        ScanFolder(r);
}

NavigationButtonSets::~NavigationButtonSets() = default;

void NavigationButtonSets::ScanFolder(const rtl::OUString& rFolderURL)
{
    // In the directory's own order: the sets are numbered as they are found.
    std::error_code aError;
    // A folder that does not exist sets aError instead of throwing; the loop is then skipped and
    // the folder adds no sets. The standard library leaves the order of entries open, so a set's
    // number holds only for this scan.
    std::filesystem::directory_iterator aDir(std::string(systemPath(rFolderURL).toUtf8().view()),
                                             aError);
    for (; !aError && aDir != std::filesystem::directory_iterator(); aDir.increment(aError))
    {
        const rtl::OUString aName = rtl::OUString::fromUtf8(aDir->path().filename().string());
        if (!endsWithZip(aName))
            continue;
        auto pSet = std::make_shared<Buttons>();
        try
        {
            pSet->pStorage = QotZipStorage::OpenFile(rtl::OUString::fromUtf8(aDir->path().string()),
                                                     QotElementMode::READ);
        }
        catch (const QotStorageError&)
        {
            // An archive that cannot be read still counts; its buttons cannot be copied.
            cppo::logDroppedException();
        }
        // Pushed even when opening failed: the position in maSets is the set's number, and leaving
        // one out would shift the numbers of those after it.
        maSets.push_back(std::move(pSet));
    }
}

// Fills rData only on success. No archive, an absent name, a name that is no stream and a damaged
// member all come back as the same false, so callers need no exception handling.
bool NavigationButtonSets::Buttons::OpenMember(const rtl::OUString& rName,
                                               std::vector<sal_uInt8>& rData) const
{
    if (!pStorage)
        return false;
    try
    {
        if (!pStorage->IsStreamElement(rName))
            return false;
        QotZipStream* pStream = pStorage->OpenStreamElement(rName, QotElementMode::READ);
        if (!pStream)
            return false;
        rData = pStream->GetData();
        return true;
    }
    catch (const QotStorageError&)
    {
        return false; // a damaged member is one that cannot be had
    }
}

// The member is read in full before the target is touched; a wrong set number or a missing member
// returns with the old file still in place.
bool NavigationButtonSets::CopyButton(sal_Int32 nSet, const rtl::OUString& rTargetURL,
                                      const rtl::OUString& rName) const
{
    if (nSet < 0 || nSet >= SetCount())
        return false;
    std::vector<sal_uInt8> aData;
    if (!maSets[std::size_t(nSet)]->OpenMember(rName, aData))
        return false;
    const std::string aPath(systemPath(rTargetURL).toUtf8().view());
    std::remove(aPath.c_str());
    std::ofstream aOut(aPath, std::ios::binary | std::ios::trunc);
    aOut.write(reinterpret_cast<const char*>(aData.data()), std::streamsize(aData.size()));
    // Flushing brings out errors of opening, writing and a full disk alike. The file is then
    // closed and removed, so that no half-written button stays behind.
    if (aOut.flush())
        return true;
    aOut.close();
    std::remove(aPath.c_str());
    return false;
}

// Works in two passes: decode every button and add up the size, then draw them onto a device of
// that size. One button that cannot be read or decoded fails the whole preview and leaves rImage
// as it was.
bool NavigationButtonSets::RenderPreview(sal_Int32 nSet, const std::vector<rtl::OUString>& rNames,
                                         Bitmap& rImage) const
{
    if (nSet < 0 || nSet >= SetCount())
        return false;
    std::vector<Bitmap> aButtons;
    long nWidth = 0, nHeight = 0;
    for (const rtl::OUString& rName : rNames)
    {
        std::vector<sal_uInt8> aData;
        Bitmap aButton;
        if (!maSets[std::size_t(nSet)]->OpenMember(rName, aData) ||
            !DecodePNGToBitmap(aData.data(), aData.size(), aButton))
            return false;
        const Size aSize = aButton.GetSizePixel();
        // The gap counts only from the second button on: three buttons 20 pixels wide give 20 + 23
        // + 23 = 66, and the drawing loop places them at 0, 23 and 46.
        nWidth += aSize.Width() + (aButtons.empty() ? 0 : PREVIEW_GAP);
        nHeight = std::max(nHeight, long(aSize.Height()));
        aButtons.push_back(std::move(aButton));
    }
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(nWidth, nHeight));
    long x = 0;
    for (const Bitmap& r : aButtons)
    {
        aDevice.DrawBitmap(Point(x, 0), r);
        x += r.GetSizePixel().Width() + PREVIEW_GAP;
    }
    rImage = aDevice.GetBitmap(Point(0, 0), Size(nWidth, nHeight));
    return true;
}

} // namespace qd

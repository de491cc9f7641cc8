// The navigation button sets of the HTML export: zip archives of PNG buttons under fixed member
// names, found in the office's configuration folders and numbered in the order found.
#pragma once

#include <guikit/bitmap.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QotZipStorage;

namespace qd
{
class NavigationButtonSets
{
public:
    /** The sets in "wizard/web/buttons" of the shared and then the user configuration folder. */
    NavigationButtonSets();
    /** The sets in these folders (file URLs), in this order. */
    explicit NavigationButtonSets(const std::vector<rtl::OUString>& rFolderURLs);
    ~NavigationButtonSets();

    sal_Int32 SetCount() const { return sal_Int32(maSets.size()); }
    /** Copies the member of the set to the target file URL, replacing the file; false (and the
        target gone) when the set or member cannot be read or the file written. */
    bool CopyButton(sal_Int32 nSet, const rtl::OUString& rTargetURL,
                    const rtl::OUString& rName) const;
    /** The named buttons of the set side by side, 3 pixels apart, top aligned. */
    bool RenderPreview(sal_Int32 nSet, const std::vector<rtl::OUString>& rNames,
                       Bitmap& rImage) const;

private:
    void ScanFolder(const rtl::OUString& rFolderURL);

    // One archive; empty when it could not be opened (it still counts as a set).
    struct Buttons
    {
        std::shared_ptr<QotZipStorage> pStorage;
        bool OpenMember(const rtl::OUString& rName, std::vector<sal_uInt8>& rData) const;
    };
    std::vector<std::shared_ptr<Buttons>> maSets;
};
} // namespace qd

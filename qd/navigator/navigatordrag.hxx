// What the navigator hands a drawing view when an entry is dragged out of its tree.
#pragma once

#include <navigator/navigatorwin.hxx>

#include <guikit/treelist.hxx>
#include <uitools/transfer.hxx>

#include <vector>

namespace qd
{
class DrawDocShell;

/** The private format of a navigator drag that may move its entry inside the tree; it
    carries no data. */
sal_uInt32 GetTreeListBoxMoveFormat();

/** A slide or shape of a document as a bookmark (its file's URL, "#" and its name) with the
    drag mode the navigator chose; offered as the bookmark format, the tree list box data format
    (the record of the tree it came from) and the move format. */
class NavigatorTransferable final : public TransferableHelper
{
public:
    NavigatorTransferable(DrawDocShell& rDocShell, const rtl::OUString& rName, bool bPage,
                          NavigatorDragMode eMode, const QvTreeListBox* pSource = nullptr);

    DrawDocShell& GetDocShell() const { return mrDocShell; }
    NavigatorDragMode GetDragType() const { return meMode; }
    const INetBookmark& GetBookmark() const { return maBookmark; }
    const rtl::OUString& GetName() const { return maName; }
    bool IsPage() const { return mbPage; }

    /** The navigator's transferable behind the interface, or null. */
    static NavigatorTransferable*
    Find(const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>& xData);

    /** Makes the drawing views take the navigator's drops: as a hyperlink to the entry, or a
        copy of the slide (after the view's own) or of the shape (at the drop point) - for a
        link mode the slide links to its file. */
    static void RegisterDrop();

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;

private:
    DrawDocShell& mrDocShell;
    rtl::OUString maName;
    bool mbPage;
    NavigatorDragMode meMode;
    INetBookmark maBookmark;
    std::vector<sal_Int8> maTreeRecord;
};
} // namespace qd

// Drags of other programs over the office's windows (with an X display: the XDND protocol).
//
// The display backend finds the window under the pointer and asks the handler the layer above
// sets, which holds the windows' drop targets. Only lists of files come in (text/uri-list);
// the office drags nothing to other programs.

#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/datatransfer/XTransferable.hxx>
#include <rtl/ustring.hxx>

#include <string_view>
#include <vector>

class Window;

namespace guikit
{
/** The MIME type of a list of files (clipboard format 6): URLs one a line, as a string. */
inline constexpr char16_t MIMETYPE_URI_LIST[] = u"text/uri-list";
/** One file (clipboard format 5): its URL as a string. */
inline constexpr char16_t MIMETYPE_FILE_NAME[] = u"application/x-quor-file-name";

/** What another program's drag asks of the window under the pointer. Actions are bits:
    1 copy, 2 move, 4 link; 0 refuses. Positions are pixels of that window. */
class ForeignDropHandler
{
public:
    virtual ~ForeignDropHandler() = default;
    /** The drag is over the window wanting the action, offering the flavors: the action the
        window would take. */
    virtual sal_Int8
    DragOver(Window& rWindow, const Point& rPos, sal_Int8 nAction,
             const std::vector<com::tav::quor::datatransfer::DataFlavor>& rFlavors) = 0;
    /** The drag left the window (or was given up). */
    virtual void DragLeft(Window& rWindow) = 0;
    /** The drag ends over the window: the action taken. */
    virtual sal_Int8
    Drop(Window& rWindow, const Point& rPos, sal_Int8 nAction,
         const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>&
             xData) = 0;
};

/** The handler the display asks (null: other programs' drags are refused). Not owned. */
void SetForeignDropHandler(ForeignDropHandler* pHandler);
ForeignDropHandler* GetForeignDropHandler();

/** The URLs of text/uri-list bytes (lines ended by CR LF or LF, comments left out). */
std::vector<rtl::OUString> ParseUriList(std::string_view aBytes);
/** What a dropped list of files offers: the list (its URLs as one string, a line each) and
    the first file. */
std::vector<com::tav::quor::datatransfer::DataFlavor> FileListFlavors();
com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>
MakeFileListData(std::vector<rtl::OUString> aURLs);
} // namespace guikit

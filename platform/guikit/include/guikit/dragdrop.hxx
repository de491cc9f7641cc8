// Drags of other programs over the office's windows (with an X display: the XDND protocol).
//
// The display backend finds the window under the pointer and asks the handler the layer above
// sets, which holds the windows' drop targets. Lists of files (text/uri-list) and text come
// in; the office drags nothing to other programs.

#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/datatransfer/XTransferable.hxx>
#include <rtl/ustring.hxx>

#include <optional>
#include <string>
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

/** What the office takes of another program's drag, by the names of the targets it offers. */
struct ForeignDragOffer
{
    /** It offers a list of files (text/uri-list). */
    bool bFiles = false;
    /** The target its text is read as, the best one offered; empty when it offers no text. */
    std::string aTextTarget;
    bool TakesAny() const { return bFiles || !aTextTarget.empty(); }
};
/** Text is read as UTF8_STRING, else text/plain;charset=utf-8, else text/plain. */
ForeignDragOffer ChooseForeignDragOffer(const std::vector<std::string>& rTargets);
/** What the drop targets are told a drag of that offer holds: the file list's flavors, the
    toolkit's text (clipboard format 1), or both. */
std::vector<com::tav::quor::datatransfer::DataFlavor>
ForeignDragFlavors(const ForeignDragOffer& rOffer);
/** Dropped bytes of a text target as text: UTF-8, except that bare text/plain which is no
    valid UTF-8 is taken as Latin-1; CR LF and CR end lines as LF does, and the NULs some
    senders end with are cut. */
rtl::OUString DecodeDroppedText(std::string_view aBytes, std::string_view aTarget);
/** A drop of files (none: no file flavors) and text (none: no text flavor), as the toolkit
    hands both on. */
com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>
MakeForeignDropData(std::vector<rtl::OUString> aURLs, std::optional<rtl::OUString> oText);
} // namespace guikit

// One-shot insertions into the shown page: a graphic file (embedded or linked) and the
// clipboard in a format the user picks.
#pragma once

#include <func/fupoor.hxx>

#include <shapekit/editeng.hxx>

#include <optional>
#include <vector>

class QdPage;
class QvStream;
class Window;

namespace qd
{
class OutlineView;
class Outliner;

class FuInsertGraphic : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** The file of the request's "FileName" (with "FilterName" and "AsLink"), else of the
        open-graphic dialog. One marked graphic object takes the graphic; otherwise a new
        object goes to the centre of the window. */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuInsertGraphic(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                    QfxRequest& rReq);
};

class FuInsertClipboard : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** Paste special: the shared paste dialog offers the formats of the clipboard this view
        can take; the chosen one is inserted at the centre of the window. */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuInsertClipboard(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                      QfxRequest& rReq);
};

/** Another file's text (plain, RTF) into the shown page: into the edited text, else as a new
    text frame in the middle of the window; or the slides of a presentation after the current
    slide, in the draw view and in the outline. The file is the request's "FileName" (with
    "FilterName"), else the open-file dialog's. */
class FuInsertFile : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    /** Replaces the list by those of "text/plain", "application/rtf" and "text/html", in this
        order, that an installed import filter reads. */
    static void GetSupportedMimeTypes(std::vector<rtl::OUString>& rMimeTypes);

private:
    FuInsertFile(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                 QfxRequest& rReq);
    /** False when the file could not be read as text. */
    bool insertTextInDrawMode(QvStream& rStream, EETextFormat eFormat);
    /** The file's text (rPlain when it was read as plain text) in the outliner; false when it
        reads as none. */
    bool readInto(qd::Outliner& rOutliner, QvStream& rStream,
                  const std::optional<rtl::OUString>& rPlain, EETextFormat eFormat) const;
    /** The file's paragraphs after the title of the outline's first selected paragraph, at
        their levels with the slide's outline styles; false when it reads as no text. */
    bool insertTextInOutlineMode(OutlineView& rView, QvStream& rStream, EETextFormat eFormat);
    /** The slides of the document the file holds after pTarget (at the end when it is null or
        a master page); false when it is no document (the opening has said so) or nothing was
        inserted. */
    bool insertDocument(const QdPage* pTarget);
    /** As insertDocument after the outline's current slide, with the outline written into the
        slides first and showing them afterwards. */
    bool insertDocumentInOutlineMode(OutlineView& rView);

    rtl::OUString maLayoutName;
    rtl::OUString maFilterName;
    rtl::OUString maFile;
};

/** A movie or sound as a media object in the middle of the window, at the medium's own size
    (5000 x 5000 when it has none). The URL is the request's string under the command's id,
    else the media dialog's; CreateWithUrl's is given. A URL that is no medium inserts nothing
    and shows the format error box, unless the request gave it. */
class FuInsertVIDevur : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    static FunctionReference CreateWithUrl(ViewShell* pViewSh, Window* pWin, View* pView,
                                           QdDrawDocument* pDoc, QfxRequest& rReq,
                                           const rtl::OUString& rURL);
    void DoExecute(QfxRequest& rReq) override;
    void DoExecuteUrl(const rtl::OUString& rURL);

private:
    FuInsertVIDevur(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                    QfxRequest& rReq);
    /** False when the URL is no medium. */
    bool insertMedia(const rtl::OUString& rURL);
};

/** The centre of the window's output area in logical coordinates. */
Point WindowCentre(const ::Window& rWindow);
} // namespace qd

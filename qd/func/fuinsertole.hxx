// Embedded objects inserted into the shown page: a new chart, spreadsheet or formula, or
// another document or program's object from a file.
#pragma once

#include <func/fupoor.hxx>

#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <orv/Reference.hxx>

namespace qd
{
// The insert commands the function runs, and the request's file name argument.
inline constexpr sal_uInt16 SID_INSERT_OBJECT = 5561;       // "InsertObject"
inline constexpr sal_uInt16 SID_INSERT_DIAGRAM = 10140;     // "InsertObjectChart"
inline constexpr sal_uInt16 SID_INSERT_DIAGRAM_QD = 13025;  // "InsertObjectChart_Qd"
inline constexpr sal_uInt16 SID_INSERT_SPREADSHEET = 10217; // "InsertSpreadsheet"
inline constexpr sal_uInt16 SID_INSERT_MATH = 27106;        // "InsertMath"
inline constexpr sal_uInt16 SID_INSERT_OBJECT_FILE_NAME = 5507;
inline constexpr sal_uInt16 SID_INSERT_SOUND_OBJECT = 5676;  // "InsertSound"
inline constexpr sal_uInt16 SID_INSERT_VIDEO_OBJECT = 5677;  // "InsertVideo"
inline constexpr sal_uInt16 SID_INSERT_FLOATINGFRAME = 5563; // "InsertObjectFloatingFrame"
inline constexpr sal_uInt16 SID_INSERT_APPLET = 5673;        // "InsertApplet"
// Its arguments, which the dialog starts from.
inline constexpr sal_uInt16 SID_FRAME_NAME = 21160;      // "Name"
inline constexpr sal_uInt16 SID_FRAME_URL = 21161;       // "URL"
inline constexpr sal_uInt16 SID_FRAME_MARGIN = 21162;    // "Margin"
inline constexpr sal_uInt16 SID_FRAME_SCROLLING = 21163; // "ScrollingMode"
inline constexpr sal_uInt16 SID_FRAME_BORDER = 21164;    // "IsBorder"
// The applet's arguments, which its dialog starts from.
inline constexpr sal_uInt16 SID_APPLET_CLASS = 21160;          // "Class"
inline constexpr sal_uInt16 SID_APPLET_CLASS_LOCATION = 21161; // "ClassLocation"
inline constexpr sal_uInt16 SID_APPLET_COMMANDS = 21162;       // "Commands"

class FuInsertOLE : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    static bool IsInsertObjectCommand(sal_uInt16 nSlot);
    /** A chart, spreadsheet or formula of its class in the middle of the window; for
        "InsertObject" the object of the request's file ("FileName": a package of this
        office's formats becomes its sub-document, a compound file another program's object)
        or, without arguments, of the insert-object dialog, taken by one marked empty object
        placeholder or else centred on the page; for "InsertObjectFloatingFrame" the frame the
        floating frame dialog describes, inserted the same way. An object that cannot be made
        reports the general object error. */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuInsertOLE(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);
    void insertNewOfKind(sal_uInt16 nSlot);
    /** The object of a file: a package of this office's formats, or a compound file. */
    void insertFromFile(const rtl::OUString& rPath);
    /** A new object of the kind the insert-object dialog chooses, or one of its file. */
    void insertFromDialog();
    /** The floating frame the dialog describes, starting from the request's arguments. */
    void insertFloatingFrame(const QfxItemSet* pArgs);
    void insertApplet(const QfxItemSet* pArgs);
    /** A sound or video file of the plug-in file dialog as a media object centred on the
        page; a file that cannot be played shows the plug-in error with its path. */
    void insertSoundOrVideo(sal_uInt16 nSlot);
    /** Where an inserted object comes from: a new one opens for editing once inserted. */
    enum class Origin
    {
        Existing,
        New
    };
    void
    insertObject(const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObj,
                 const rtl::OUString& rName, Origin eOrigin);
    /** The object the storage keeps under that name, inserted. */
    void insertStored(const rtl::OUString& rName, Origin eOrigin);
};
} // namespace qd

// What the view shells and the views ask of the editing functions above them: input,
// activation, the window they work in, scrolling and their end; the point edit mode, a font
// step, and the style and insert file functions run for a request. The functions' layer
// (func/fupoor.cxx) defines these.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <optional>
#include <vector>

class CommandEvent;
class FontList;
class HelpEvent;
class KeyEvent;
class MouseEvent;
class OutlinerView;
class QdDrawDocument;
class QfxRequest;

namespace qd
{
class FuPoor;
class View;
class ViewShell;
class Window;

namespace functioncalls
{
bool KeyInput(FuPoor& rFunction, const KeyEvent& rKEvt);
bool MouseMove(FuPoor& rFunction, const MouseEvent& rMEvt);
bool MouseButtonUp(FuPoor& rFunction, const MouseEvent& rMEvt);
bool MouseButtonDown(FuPoor& rFunction, const MouseEvent& rMEvt);
void Command(FuPoor& rFunction, const CommandEvent& rCEvt);
bool RequestHelp(FuPoor& rFunction, const HelpEvent& rHEvt);
void Activate(FuPoor& rFunction);
void Deactivate(FuPoor& rFunction);
void ScrollStart(FuPoor& rFunction);
void ScrollEnd(FuPoor& rFunction);
void SetWindow(FuPoor& rFunction, Window* pWindow);
/** The function ends before the shell lets it go. */
void Dispose(FuPoor& rFunction);

/** The point edit mode (move or insert points) of a selection or curve function; nothing for
    any other function. */
std::optional<sal_uInt16> GetPointEditMode(const FuPoor* pFunction);
/** Sets that mode; false when the function has none. */
bool SetPointEditMode(FuPoor* pFunction, sal_uInt16 nMode);
/** The text function's font step: see FuText::GrowOrShrinkFont. */
void GrowOrShrinkFont(bool bGrow, OutlinerView* pOLV, const FontList* pFontList, View* pView);
/** The style function runs the request. */
void RunStyleFunction(ViewShell* pViewShell, Window* pWindow, View* pView, QdDrawDocument* pDoc,
                      QfxRequest& rReq);
/** The insert file function runs the request. */
void RunInsertFile(ViewShell* pViewShell, Window* pWindow, View* pView, QdDrawDocument* pDoc,
                   QfxRequest& rReq);
/** The text types the insert file function reads: see FuInsertFile::GetSupportedMimeTypes. */
void GetInsertFileMimeTypes(std::vector<rtl::OUString>& rMimeTypes);
} // namespace functioncalls
} // namespace qd

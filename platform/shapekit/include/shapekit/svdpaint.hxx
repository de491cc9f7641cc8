// Painting a page onto an output device: what previews and the views show of a page. A small
// painter: fills and outlines of rectangles, ellipses and their parts, polygons and paths,
// lines, graphics and the paragraphs of text objects, groups by their members; the other kinds
// are drawn as their outline. Turned objects are drawn by their turned outline. Shapes have
// smooth (antialiased) edges; 3D scenes' faces keep hard ones, so that they meet without seams.
// Text fields show what the model's draw outliner computes for them; where a URL field is drawn,
// a device recording a metafile gets a URL field comment (guikit/urlfieldarea.hxx) with the
// field's area, so that a show can make the field clickable.
#pragma once

#include <basetools/color.hxx>

#include <sal/types.h>

#include <functional>

class EditEngine;
class OutlinerParaObject;
class OutputDevice;
class QdrObject;
class QdrPage;
class Rectangle;
class Size;

struct QdrPaintInfo
{
    /** Master page objects under the page's own, as a slide shows them. */
    bool bWithMasterPage = true;
    /** Empty placeholders are drawn as a thin frame only when set (editing views do). */
    bool bEmptyPresObjFrames = false;
    /** When set, the page's objects (and a group's members) it answers false for are left out:
        printing and export paint only what is on visible and printable layers. */
    std::function<bool(const QdrObject&)> aPaintFilter;
    /** When set, drawn beneath each object of the painted page itself (not its master's, nor
        a group's members): what an editing view marks about the object. */
    std::function<void(OutputDevice&, const QdrObject&)> aDecoration;
    /** The object whose text is being edited shows the edit's text instead of its own. */
    const QdrObject* pTextEditObj = nullptr;
    const OutlinerParaObject* pTextEditText = nullptr;
    /** The edit's engine: where it lays the text out on the painted device in the frame's
        width, its lines are painted as they are, not laid out again. */
    const EditEngine* pTextEditEngine = nullptr;
    /** The page whose fields (page numbers, header, footer) the texts show; the object's own
        page when none is given. QdrPaintPage gives the painted page, so master objects show
        the slide's. */
    const QdrPage* pFieldPage = nullptr;
    /** What the texts stand on: text of automatic colour is white on a dark colour, else black.
        Automatic: the background colour of the field page, or the object's own page. */
    Color aTextBackground{COL_AUTO};
};

/** Paints the page's objects (first its master page's, when asked) into the device, in the
    device's logical coordinates; objects outside the area are skipped. A page with a
    background of its own shows it beneath everything, in place of its master's. */
void QdrPaintPage(OutputDevice& rOut, const QdrPage& rPage, const Rectangle& rArea,
                  const QdrPaintInfo& rInfo = QdrPaintInfo());

/** Paints one object and, for a group, its members. */
void QdrPaintObject(OutputDevice& rOut, const QdrObject& rObj, const QdrPaintInfo& rInfo);

/** The size the painter's layout of the text takes in the object's attributes, in the
    device's logical units: broken into lines of the width, or unbroken for a width of 0.
    Vertical text's lines run down: nWidth is their length, and they stand side by side. */
Size QdrGetTextSize(OutputDevice& rOut, const QdrObject& rObj, const OutlinerParaObject& rText,
                    long nWidth);

/** Where the painter puts the caret before the character of the paragraph when it draws the
    text into the rectangle: a rectangle one logical unit wide, a line high; empty for a
    paragraph the rectangle does not reach. */
Rectangle QdrGetCaretRect(OutputDevice& rOut, const QdrObject& rObj,
                          const OutlinerParaObject& rText, const Rectangle& rRect, sal_uInt16 nPara,
                          sal_uInt16 nPos);

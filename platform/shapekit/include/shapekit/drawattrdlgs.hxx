// The drawing layer's attribute dialogs, as its dialog factory makes them: line, area, text
// frame and dimension line attributes over the marked objects' item set, the character map and
// the symbol dialog that choose characters to insert, and the links dialog of a document.

#pragma once

#include <shapekit/attrfielddlg.hxx>

#include <guikit/font.hxx>

class QdrModel;
class QdrObject;
class QdrView;

namespace qfx2
{
class LinkManager;
}

// The fields of the line and of the area dialog, for dialogs that show them among others.
std::vector<QvxAttrField> QvxLineAttrFields();
std::vector<QvxAttrField> QvxAreaAttrFields();

// Line style, width, colour and transparency. It knows the object it was opened for (the only
// marked one, or none) and whether objects are marked.
class QvxLineTabDialog : public QvxAttrFieldDialog
{
public:
    QvxLineTabDialog(Window* pParent, const QfxItemSet& rInAttrs, const QdrObject* pObj,
                     bool bHasMarked);
    const QdrObject* GetObject() const { return mpObj; }
    bool HasMarked() const { return mbHasMarked; }

private:
    const QdrObject* mpObj;
    bool mbHasMarked;
};

// Fill style, colour and transparency.
class QvxAreaTabDialog : public QvxAttrFieldDialog
{
public:
    // The fill colour offers the palette's colours (the drawing's colour table).
    QvxAreaTabDialog(Window* pParent, const QfxItemSet& rInAttrs,
                     const XColorTable* pPalette = nullptr);
};

// The text frame: growing with the text, fitting the text to the frame, word wrap and the
// distances of the text from the frame.
class QvxTextTabDialog : public QvxAttrFieldDialog
{
public:
    QvxTextTabDialog(Window* pParent, const QfxItemSet& rInAttrs);
};

// A single page: the dimension line page (whether the unit is shown).
class QvxMeasureDialog : public QvxAttrFieldDialog
{
public:
    QvxMeasureDialog(Window* pParent, const QfxItemSet& rInAttrs);
};

// The characters to insert and the font they are in, typed or taken from the preset font.
class QvxCharMapDialog : public ModalDialog
{
public:
    enum : sal_uInt16
    {
        FT_FONT = 1,
        ED_FONT,
        FT_CHARS,
        ED_CHARS,
        BTN_OK,
        BTN_CANCEL
    };
    explicit QvxCharMapDialog(Window* pParent);
    void SetCharFont(const Font& rFont);
    // The preset font with the family name shown in the dialog.
    Font GetCharFont() const;
    rtl::OUString GetCharacters() const;

private:
    Font maFont;
};

// The characters to insert in the text's own font; the mode is the caller's (a table of symbols
// the dialog offers first).
class QvxSymbolDialog : public ModalDialog
{
public:
    enum : sal_uInt16
    {
        FT_CHARS = 1,
        ED_CHARS,
        BTN_OK,
        BTN_CANCEL
    };
    explicit QvxSymbolDialog(Window* pParent);
    void SetMode(sal_uInt16 nMode) { mnMode = nMode; }
    sal_uInt16 GetMode() const { return mnMode; }
    rtl::OUString GetCharacters() const;

private:
    sal_uInt16 mnMode = 0;
};

// The document's links, one entry each ("file (filter)"): a chosen link can be broken (it leaves
// the link manager); Close ends the dialog.
class QvxLinksDialog : public ModalDialog
{
public:
    enum : sal_uInt16
    {
        LB_LINKS = 1,
        BTN_BREAK,
        BTN_CLOSE
    };
    QvxLinksDialog(Window* pParent, qfx2::LinkManager* pManager);

private:
    static long BreakHdl(void* pThis, void*);
    void fillList();

    qfx2::LinkManager* mpManager;
};

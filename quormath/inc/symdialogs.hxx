// The symbol catalogue and its display controls.

#pragma once

#include <symbol.hxx>

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>

#include <memory>

class ComboBox;
class FontList;
class ListBox;
class OutputDevice;
class QvxShowCharSet;
class SubsetMap;
class QfxShell;
class ScrollBar;

constexpr sal_uInt32 RID_SYMBOLDIALOG = 20008;
constexpr sal_uInt32 RID_SYMDEFINEDIALOG = 20009;
// The formula command that inserts a text at the command window's cursor.
constexpr sal_uInt16 SID_INSERTCONFIGNAME = 30360;
constexpr sal_uInt16 QM_NO_SYMBOL = 0xFFFF;

// The names of the four font styles the symbol dialogs offer.
class QmFontStyles
{
public:
    QmFontStyles();
    // 0 regular, 1 italic, 2 bold, 3 bold italic; any other index the empty name.
    const rtl::OUString& GetStyleName(sal_uInt16 nIdx) const;
    const rtl::OUString& GetStyleName(const Font& rFont) const;
    sal_uInt16 GetCount() const { return 4; }

private:
    rtl::OUString maNormal, maBold, maItalic, maBoldItalic, maEmpty;
};

// The shared style names, made on first use.
const QmFontStyles& QmGetFontStyles();
// Sets italic and weight of rFont from a style name; an empty name counts as regular.
void QmApplyStyleName(const rtl::OUString& rStyleName, Font& rFont);

// A grid of the symbols of one set, with a vertical scroll bar.
class QmShowSymbolSet : public Control
{
public:
    explicit QmShowSymbolSet(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    void SetSymbolSet(const QmSymbolSet& rSet);
    void SelectSymbol(sal_uInt16 nSymbol);
    sal_uInt16 GetSelectSymbol() const { return mnSelectSymbol; }
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetDblClickHdl(const Link& rLink) { maDblClickHdl = rLink; }

    sal_uInt16 GetColumns() const { return mnColumns; }
    sal_uInt16 GetRows() const { return mnRows; }
    long GetCellSize() const { return mnLen; }
    ScrollBar& GetScrollBar() const { return *mpScrollBar; }
    // The cell grid from the control's size; called once the control has its size.
    void ImplArrange();

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;

private:
    DECL_LINK(ScrollHdl, void*);
    Rectangle CellRect(sal_uInt16 nSymbol) const;
    void InvalidateCell(sal_uInt16 nSymbol);

    QmSymbolSet maSymbolSet;
    ScrollBar* mpScrollBar;
    Size maGridSize;
    long mnLen = 1;
    sal_uInt16 mnRows = 0;
    sal_uInt16 mnColumns = 0;
    sal_uInt16 mnSelectSymbol = QM_NO_SYMBOL;
    Link maSelectHdl;
    Link maDblClickHdl;
};

// One symbol, large.
class QmShowSymbol : public Control
{
public:
    explicit QmShowSymbol(Window* pParent, WinBits nStyle = WB_BORDER);
    void SetSymbol(const QmSymbolDef* pSymbol);
    void SetDblClickHdl(const Link& rLink) { maDblClickHdl = rLink; }
    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;

private:
    Link maDblClickHdl;
};

// One character in a font.
class QmShowChar : public Control
{
public:
    explicit QmShowChar(Window* pParent, WinBits nStyle = WB_BORDER);
    void SetCharFont(const Font& rFont);
    void SetChar(sal_Unicode cChar);
    void Paint(const Rectangle& rRect) override;
};

// The symbol catalogue: browses the symbol sets, inserts a symbol into the formula text through
// the view shell's dispatcher, and opens the symbol definition dialog.
class QmSymbolDialog : public ModalDialog
{
public:
    QmSymbolDialog(Window* pParent, OutputDevice* pFntListDevice, QmSymSetManager& rManager,
                   QfxShell* pViewShell, bool bFreeRes = true);

    bool SelectSymbolSet(const rtl::OUString& rName);
    void SelectSymbol(sal_uInt16 nSymbol);
    const QmSymbolSet* GetSymbolSet() const { return mpSymSet; }

    ListBox& GetSetBox() const;
    QmShowSymbolSet& GetGrid() const { return *mpGrid; }
    QmShowSymbol& GetSymbolDisplay() const { return *mpShowSymbol; }
    FixedText& GetSymbolName() const;

private:
    DECL_LINK(SymbolSetChangeHdl, ListBox*);
    DECL_LINK(SymbolChangeHdl, void*);
    DECL_LINK(SymbolDblClickHdl, void*);
    DECL_LINK(InsertClickHdl, void*);
    DECL_LINK(CloseClickHdl, void*);
    DECL_LINK(EditClickHdl, void*);
    void FillSymbolSets();
    const QmSymbolDef* GetSymbol() const;

    QmShowSymbolSet* mpGrid;
    QmShowSymbol* mpShowSymbol;
    QfxShell* mpViewShell;
    QmSymSetManager& mrManager;
    const QmSymbolSet* mpSymSet = nullptr;
    OutputDevice* mpFntListDevice;
};

// Adds, changes and deletes symbols and makes symbol sets, on a private copy of the manager
// that reaches the given manager only when the dialog ends with OK.
class QmSymDefineDialog : public ModalDialog
{
public:
    QmSymDefineDialog(Window* pParent, OutputDevice* pFntListDevice, QmSymSetManager& rManager,
                      bool bFreeRes = true);
    ~QmSymDefineDialog() override;

    short Execute() override;

    bool ChooseOldSymbolSet(const rtl::OUString& rName)
    {
        return SelectSymbolSetIn(OldSets(), rName, false);
    }
    bool ChooseSymbolSet(const rtl::OUString& rName)
    {
        return SelectSymbolSetIn(Sets(), rName, false);
    }
    bool ChooseOldSymbol(const rtl::OUString& rName)
    {
        return SelectSymbolIn(OldSymbols(), rName, false);
    }
    bool ChooseSymbol(const rtl::OUString& rName)
    {
        return SelectSymbolIn(Symbols(), rName, false);
    }

    bool SelectFont(const rtl::OUString& rName, bool bApply);
    bool SelectStyle(const rtl::OUString& rName, bool bApply);
    void SelectChar(sal_Unicode cChar);

    ComboBox& OldSymbols() const;
    ComboBox& OldSets() const;
    ComboBox& Symbols() const;
    ComboBox& Sets() const;
    ComboBox& Styles() const;
    ListBox& Fonts() const;
    ListBox& Subsets() const;
    QvxShowCharSet& CharMap() const { return *mpCharMap; }
    QmShowChar& OldSymbolDisplay() const { return *mpOldSymbol; }
    QmShowChar& SymbolDisplay() const { return *mpSymbol; }
    PushButton& AddButton() const;
    PushButton& ChangeButton() const;
    PushButton& DeleteButton() const;
    FixedText& Label(sal_uInt16 nId) const;
    const QmSymSetManager& GetManagerCopy() const { return maSymSetMgrCopy; }

private:
    DECL_LINK(OldSymbolChangeHdl, ComboBox*);
    DECL_LINK(OldSymbolSetChangeHdl, ComboBox*);
    DECL_LINK(ModifyHdl, ComboBox*);
    DECL_LINK(FontChangeHdl, ListBox*);
    DECL_LINK(SubsetChangeHdl, ListBox*);
    DECL_LINK(StyleChangeHdl, ComboBox*);
    DECL_LINK(CharHighlightHdl, void*);
    DECL_LINK(AddClickHdl, void*);
    DECL_LINK(ChangeClickHdl, void*);
    DECL_LINK(DeleteClickHdl, void*);

    void TakeSymbolSetManager(const QmSymSetManager& rManager);
    void FillSymbolSetBox(ComboBox& rBox, bool bDeleteText = true);
    void FillSymbolBox(ComboBox& rBox, bool bDeleteText = true);
    void FillFonts(bool bDeleteText = true);
    void FillStyles(bool bDeleteText = true);
    QmSymbolSet* SymbolSetOf(const ComboBox& rBox) const;
    bool SelectSymbolSetIn(ComboBox& rBox, const rtl::OUString& rName, bool bDeleteText);
    bool SelectSymbolIn(ComboBox& rBox, const rtl::OUString& rName, bool bDeleteText);
    void ShowOldSymbol(const QmSymbolDef* pSymbol, const rtl::OUString& rSetName);
    void SetSymbolFont(const rtl::OUString& rFontName, const rtl::OUString& rStyleName);
    // The set named rName in the copy, made (and the set boxes refilled) when missing.
    QmSymbolSet& SetNamedOrNew(const rtl::OUString& rName);
    void RemoveOldSymbolName(const rtl::OUString& rName);
    bool IsSymbolChanged() const;
    void UpdateButtons();

    QmSymSetManager maSymSetMgrCopy;
    QmSymSetManager& mrSymSetMgr;
    std::unique_ptr<QmSymbolDef> mpOrigSymbol;
    std::unique_ptr<SubsetMap> mpSubsetMap;
    std::unique_ptr<FontList> mpFontList;
    QvxShowCharSet* mpCharMap;
    QmShowChar* mpOldSymbol;
    QmShowChar* mpSymbol;
};

// The bitmap mask ("colour replacer"), a child window of the view frame: up to four source
// colours, each with a tolerance and a replacement colour, replaced in a bitmap graphic. The
// pipette picks a source colour from the view: while it is on, the view tells the window the
// colour under the mouse, and a click takes it into the current row.

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/graphic.hxx>
#include <guikit/window.hxx>
#include <shapekit/xtable.hxx>

#include <array>
#include <optional>

class CheckBox;
class NumericField;
class PushButton;
class QfxBindings;
class QfxModule;

class QvxBmpMask : public Window
{
public:
    static constexpr sal_uInt16 BTN_PIPETTE = 1;
    static constexpr sal_uInt16 BTN_EXEC = 2;
    /** The rows' check boxes and tolerance fields: the first id plus the row. */
    static constexpr sal_uInt16 CBX_FIRST = 10;
    static constexpr sal_uInt16 FLD_TOLERANCE_FIRST = 20;
    static constexpr size_t ROW_COUNT = 4;
    /** The commands the pipette and Replace buttons run; the view answers them. */
    static constexpr sal_uInt16 SID_BMPMASK_PIPETTE = 10351;
    static constexpr sal_uInt16 SID_BMPMASK_EXEC = 10353;

    struct Row
    {
        bool bOn = false;
        Color aSource = Color(COL_BLACK);
        /** In percent of the colour range, per channel. */
        sal_uInt16 nTolerance = 10;
        Color aReplacement = Color(COL_WHITE);
    };

    QvxBmpMask(Window* pParent, QfxBindings* pBindings);
    ~QvxBmpMask() override;

    /** The colour under the pipette, shown beside it. */
    void SetColor(const Color& rColor);
    const Color& GetPipetteColor() const { return maPipetteColor; }
    /** The pipette's colour becomes the current row's source colour and turns the row on;
        the pipette goes off. */
    void PipetteClicked();
    bool IsPipetteOn() const;

    /** The replacement colours are picked from the document's colour table, given once. */
    bool NeedsColorTable() const { return !maColorTable.has_value(); }
    void SetColorTable(const XColorTable& rTable);

    const Row& GetRow(size_t nRow) const { return maRows.at(nRow); }
    void SetRow(size_t nRow, const Row& rRow);
    size_t GetCurrentRow() const { return mnCurrentRow; }
    void SetCurrentRow(size_t nRow);
    /** The bitmap graphic with the colours of the rows that are on replaced (the first row
        whose colour a pixel matches decides); any other graphic as it is. */
    Graphic Mask(const Graphic& rGraphic) const;

    void Paint(const Rectangle& rRect) override;
    /** A click on a row makes it current; on a colour of the table makes it the current
        row's replacement. */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    /** Where the table's colour of the index is shown, in pixels. */
    static Rectangle GetTableColorArea(sal_Int32 nIndex);
    static Rectangle GetRowArea(size_t nRow);

private:
    static long PipetteHdl(void* pThis, void*);
    static long ExecHdl(void* pThis, void*);
    static long RowHdl(void* pThis, void* pControl);
    void dispatch(sal_uInt16 nSlot, bool bValue);
    /** The controls show the rows. */
    void showRows();

    QfxBindings* mpBindings;
    PushButton* mpPipette;
    std::array<CheckBox*, ROW_COUNT> maChecks{};
    std::array<NumericField*, ROW_COUNT> maTolerances{};
    std::array<Row, ROW_COUNT> maRows{};
    size_t mnCurrentRow = 0;
    Color maPipetteColor = Color(COL_WHITE);
    std::optional<XColorTable> maColorTable;
};

class QvxBmpMaskChildWindow : public QfxChildWindow
{
public:
    static constexpr sal_uInt16 ID = 10350;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);

    QvxBmpMaskChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                          QfxChildWinInfo* pInfo);

    QvxBmpMask* GetBmpMask() const { return static_cast<QvxBmpMask*>(GetWindow()); }
};

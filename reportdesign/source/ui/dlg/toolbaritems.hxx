// The report designer's bar item windows: the format tool bar's font name and size boxes and
// its font and background colour buttons with their palettes, each running its command with
// the value chosen and showing the marked control's value, the tool box's custom shape
// families with their palettes, and the status bar's zoom slider.
#pragma once

#include <appframe/layoutmanager.hxx>

#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rptui
{
/** The zoom slider's range (percent). */
constexpr sal_Int16 ZOOM_SLIDER_MIN = 20;
constexpr sal_Int16 ZOOM_SLIDER_MAX = 400;

/** Registers the item windows with the frame's layout manager (once). */
void registerReportToolBarItems();

/** An entry box of the tool bar: Return or a chosen entry runs the command with the text. */
class ReportToolBoxComboBox : public ComboBox
{
public:
    ReportToolBoxComboBox(Window* pParent, std::function<void()> aRun);
    void KeyInput(const KeyEvent& rEvent) override;
    void Select() override;

private:
    std::function<void()> m_aRun;
};

/** A palette below its tool box button: a window of its own that takes the keys while it is
    shown; Escape or a press anywhere else (its button closes it itself) closes it, and the
    keys go back where they were. */
class ReportPalettePopup : public Dialog
{
public:
    ReportPalettePopup(Window* pParent, const rtl::OUString& rTitle);
    ~ReportPalettePopup() override;
    void close();

    /** The entries of the grid and where each stands. */
    virtual sal_uInt16 getCount() const = 0;
    virtual Rectangle getItemRect(sal_uInt16 nPos) const = 0;
    /** The entry under a point; getCount() for none. */
    sal_uInt16 itemAt(const Point& rPos) const;
    sal_uInt16 getHighlight() const { return m_nHighlight; }
    void setHighlight(sal_uInt16 nPos);

protected:
    /** Shown at the point (the parent's pixels) with the keys. */
    void showAt(const Point& rPos);
    /** The tip of an entry, shown while it is highlighted. */
    virtual rtl::OUString getTip(sal_uInt16 nPos) const = 0;

    sal_uInt16 m_nHighlight = 0;

private:
    DECL_LINK(OnPressElsewhere, void*);

    bool m_bListening = false;
    Link m_aPressListener;
    // Where the keys went before the palette opened; not owned, checked before use.
    Window* m_pOldFocus = nullptr;
};

/** The colours' palette of a colour button: a row for automatic or no colour above a grid of
    the designer's colours. A click on a colour, or Return on the highlighted one, chooses it;
    the arrows move in the grid. */
class ReportColourPalette : public ReportPalettePopup
{
public:
    ReportColourPalette(Window* pParent, const rtl::OUString& rNone,
                        std::function<void(sal_Int32)> aChosen);
    /** The grid's columns; entry 0 is the row above it. */
    static constexpr sal_uInt16 COLUMNS = 6;
    sal_uInt16 getCount() const override;
    /** The entry's colour; -1 for entry 0 (automatic or none) and past the end. */
    sal_Int32 getColour(sal_uInt16 nPos) const;
    rtl::OUString getName(sal_uInt16 nPos) const;
    Rectangle getItemRect(sal_uInt16 nPos) const override;
    /** Shown below the point, the entry of the colour highlighted (entry 0 for another). */
    void popup(const Point& rPos, sal_Int32 nColour);

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

protected:
    rtl::OUString getTip(sal_uInt16 nPos) const override { return getName(nPos); }

private:
    void choose(sal_uInt16 nPos);

    rtl::OUString m_aNone;
    std::function<void(sal_Int32)> m_aChosen;
};

/** A colour button of the format tool bar: it shows the colour it applies next (under a
    letter for the font colour, a filled box for the background); a click runs its command
    with that colour, a click on its arrow (or Down) opens the palette, whose choice becomes
    the button's colour and runs. */
class ReportColourButton : public Window
{
public:
    /** With bClickAutomatic a click beside the arrow applies the automatic colour (-1). */
    ReportColourButton(Window* pParent, bool bFont, std::function<void(sal_Int32)> aRun,
                       bool bClickAutomatic = false);
    ~ReportColourButton() override;
    bool isFont() const { return m_bFont; }
    /** The colour it shows, the last chosen (a click applies it unless bClickAutomatic);
        -1 automatic or none. */
    sal_Int32 getColour() const { return m_nColour; }
    /** The marked objects' colour: the palette opens on it. */
    void showState(sal_Int32 nColour) { m_nState = nColour; }
    sal_Int32 getState() const { return m_nState; }
    /** The palette once it was opened (shown or not); null before. */
    ReportColourPalette* getPalette() const { return m_pPalette.get(); }
    /** Opens the palette, or closes it when it is open. */
    void openPalette();
    /** Where a click opens the palette (pixels from the right edge). */
    static constexpr long ARROW_WIDTH = 12;

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

private:
    bool m_bFont;
    bool m_bClickAutomatic;
    std::function<void(sal_Int32)> m_aRun;
    sal_Int32 m_nColour;
    sal_Int32 m_nState = -1;
    std::unique_ptr<ReportColourPalette> m_pPalette;
};

/** A custom shape family's palette: the family's shapes drawn in a grid below its button.
    A click on a shape, or Return on the highlighted one, chooses it. */
class ReportShapePalette : public ReportPalettePopup
{
public:
    ReportShapePalette(Window* pParent, const std::vector<std::string>& rTypes,
                       std::function<void(const rtl::OUString&)> aChosen);
    sal_uInt16 getCount() const override { return sal_uInt16(m_aTypes.size()); }
    rtl::OUString getType(sal_uInt16 nPos) const;
    Rectangle getItemRect(sal_uInt16 nPos) const override;
    /** Shown below the point (the parent's pixels), the shape of the type highlighted. */
    void popup(const Point& rPos, const rtl::OUString& rType);

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

protected:
    rtl::OUString getTip(sal_uInt16 nPos) const override { return getType(nPos); }

private:
    void choose(sal_uInt16 nPos);

    std::vector<std::string> m_aTypes;
    std::function<void(const rtl::OUString&)> m_aChosen;
};

/** The tool box button of a custom shape family: it shows the shape its family inserts next;
    a click runs the family's command with that shape, a click on its arrow (or Down) opens
    the family's palette, whose choice becomes the button's shape and runs. */
class ReportShapeButton : public Window
{
public:
    ReportShapeButton(Window* pParent, std::string aTitle, std::vector<std::string> aTypes,
                      const std::string& rDefault, std::function<void(const rtl::OUString&)> aRun);
    ~ReportShapeButton() override;
    const rtl::OUString& getShape() const { return m_aShape; }
    /** Pressed while one of the family's shapes is inserted; that one becomes the button's. */
    void showState(bool bChecked, const rtl::OUString& rShape);
    bool isChecked() const { return m_bChecked; }
    /** The palette once it was opened (shown or not); null before. */
    ReportShapePalette* getPalette() const { return m_pPalette.get(); }
    /** Opens the palette, or closes it when it is open. */
    void openPalette();
    /** Where a click opens the palette rather than running the command (pixels from the
        right edge). */
    static constexpr long ARROW_WIDTH = 12;

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

private:
    std::vector<std::string> m_aTypes;
    std::function<void(const rtl::OUString&)> m_aRun;
    rtl::OUString m_aShape;
    bool m_bChecked = false;
    std::unique_ptr<ReportShapePalette> m_pPalette;
};

/** The status bar's zoom slider: a click or a drag along it, or the arrow keys (10 % a step),
    set the zoom, run when the button is let go. */
class ReportZoomSlider : public Window
{
public:
    ReportZoomSlider(Window* pParent, std::function<void(sal_Int16)> aRun);
    sal_Int16 getValue() const { return m_nValue; }
    void setValue(sal_Int16 nPercent);
    /** The percentage a pixel across the slider stands for, and back. */
    sal_Int16 valueAt(long nX) const;
    long positionOf(sal_Int16 nPercent) const;

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;
    void MouseButtonUp(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;

private:
    std::function<void(sal_Int16)> m_aRun;
    sal_Int16 m_nValue = 100;
    bool m_bDragging = false;
};
} // namespace rptui

// Controls and the fixed ones: text, line and image.
#ifndef GUIKIT_CTRL_HXX
#define GUIKIT_CTRL_HXX

#include <guikit/image.hxx>
#include <guikit/window.hxx>

// The colours controls paint with (the toolkit's one look).
namespace guikit::look
{
inline constexpr ColorData FACE = RGB_COLORDATA(0xF0, 0xF0, 0xF0);
inline constexpr ColorData SHADOW = RGB_COLORDATA(0xA0, 0xA0, 0xA0);
inline constexpr ColorData FIELD = RGB_COLORDATA(0xFF, 0xFF, 0xFF);
inline constexpr ColorData TEXT = RGB_COLORDATA(0x00, 0x00, 0x00);
inline constexpr ColorData DISABLED_TEXT = RGB_COLORDATA(0x80, 0x80, 0x80);
inline constexpr ColorData HIGHLIGHT = RGB_COLORDATA(0x33, 0x99, 0xFF);
inline constexpr ColorData CHECKED = RGB_COLORDATA(0xC8, 0xDC, 0xF0);
// The thickness of a scroll bar, in pixels.
inline constexpr long SCROLLBAR_SIZE = 16;
} // namespace guikit::look

// The base of every control: a window with the control font and helpers to paint a face,
// a field and text.
class Control : public Window
{
public:
    explicit Control(Window* pParent, WinBits nStyle = 0);

    // The size the control needs for its content, at most nMaxWidth wide (0: unbounded).
    virtual Size GetOptimalSize(long nMaxWidth = 0) const;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Panel; }

protected:
    void ImplDrawFace(const Rectangle& rRect, bool bPressed);
    void ImplDrawField(const Rectangle& rRect);
    // A SYMBOL_* triangle (guikit/button.hxx) centred in the rectangle.
    void ImplDrawSymbol(const Rectangle& rRect, sal_uInt16 nSymbol);
    void ImplDrawText(const Rectangle& rRect, const rtl::OUString& rText, sal_uInt16 nStyle);
    long ImplLineHeight() const;
    void ImplInitFont();
};

class FixedText : public Control
{
public:
    explicit FixedText(Window* pParent, WinBits nStyle = 0);
    void Paint(const Rectangle& rRect) override;
    Size GetOptimalSize(long nMaxWidth = 0) const override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Label; }
};

// A separator line, horizontal unless WB_VERT; it may carry a text.
class FixedLine : public Control
{
public:
    explicit FixedLine(Window* pParent, WinBits nStyle = 0);
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Separator; }
};

// An image centred in the control; one larger than the control is scaled down to fit.
class FixedImage : public Control
{
public:
    explicit FixedImage(Window* pParent, WinBits nStyle = 0);
    void SetImage(const Image& rImage);
    const Image& GetImage() const { return maImage; }
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Label; }

private:
    Image maImage;
};

#endif

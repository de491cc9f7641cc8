#pragma once

// The accessible object of the formula view's graphic window: the formula as one read-only
// text, with character positions taken from the laid-out nodes. It outlives its window while
// a client holds it, and then answers as a defunct object.

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

#include <set>
#include <vector>

class AccessibleWindow;
class QmDocShell;
class QmEditWindow;
class QmGraphicWindow;
class Window;

namespace qmacc
{
// Event ids, state values and the text type served.
constexpr sal_Int16 EVENT_DISPOSING = 0;
constexpr sal_Int16 EVENT_STATE_CHANGED = 4;
constexpr sal_Int16 EVENT_TEXT_CHANGED = 22;
constexpr sal_Int16 STATE_ACTIVE = 1;
constexpr sal_Int16 STATE_DEFUNC = 5;
constexpr sal_Int16 STATE_ENABLED = 7;
constexpr sal_Int16 STATE_FOCUSABLE = 10;
constexpr sal_Int16 STATE_FOCUSED = 11;
constexpr sal_Int16 STATE_OPAQUE = 19;
constexpr sal_Int16 STATE_SHOWING = 25;
constexpr sal_Int16 STATE_VISIBLE = 30;
constexpr sal_Int16 STATE_MULTI_LINE = 17;
constexpr sal_Int16 ROLE_DOCUMENT = 13;
constexpr sal_Int16 ROLE_PANEL = 40;
constexpr sal_Int16 TEXT_TYPE_CHARACTER = 1;

// What a listener hears (as a QmAccessibleEvent*).
struct Event
{
    sal_Int16 nId;
    com::tav::quor::orv::Any aOldValue;
    com::tav::quor::orv::Any aNewValue;
};

struct TextSegment
{
    rtl::OUString aText;
    sal_Int32 nStart = -1;
    sal_Int32 nEnd = -1;
};

// The window rules both accessible objects share: the window's screen extents relative to its
// accessible parent's (all 0 without a window), the top left on the screen, and its index
// among the parent's accessible children (-1 when it has no parent or is not found).
Rectangle WindowBoundsInParent(const Window* pWindow);
Point WindowScreenLocation(const Window* pWindow);
sal_Int32 WindowIndexInParent(const Window* pWindow);
// The window's states (without the text-specific ones).
std::set<sal_Int16> WindowStates(const Window& rWindow);
// The display background's colour; the window colour for a gradient.
sal_Int32 WindowBackground(const Window& rWindow);

// The part of the text that changed from rOld to rNew (the common start and end kept): false
// when nothing did.
bool TextChange(const rtl::OUString& rOld, const rtl::OUString& rNew, rtl::OUString& rDeleted,
                rtl::OUString& rInserted);
} // namespace qmacc

// The window-level answers both accessible objects give: geometry in pixels, focus, colours
// and the index in the parent. Each throws RuntimeException once the window is gone.
class QmAccessibleWindowPart
{
public:
    bool containsPoint(const Point& rPoint) const;
    Rectangle getBounds() const;
    Point getLocation() const;
    Point getLocationOnScreen() const;
    Size getSize() const;
    void grabFocus();
    sal_Int32 getForeground() const;
    sal_Int32 getBackground() const;
    // Never throws: -1 without a window.
    sal_Int32 getAccessibleIndexInParent() const;
    // The accessible object of the accessible parent window, null when there is none.
    AccessibleWindow* getAccessibleParent() const;

protected:
    explicit QmAccessibleWindowPart(Window* pWindow) : mpAnyWindow(pWindow) {}
    ~QmAccessibleWindowPart() = default;
    Window& anyWindow() const; // throws RuntimeException without one
    void forgetWindow() { mpAnyWindow = nullptr; }
    bool hasWindow() const { return mpAnyWindow != nullptr; }

private:
    Window* mpAnyWindow;
};

class QmGraphicAccessible : public QmAccessibleWindowPart
{
public:
    explicit QmGraphicAccessible(QmGraphicWindow* pWindow);

    // The window is going away: listeners hear a disposing notice and are dropped.
    void ClearWindow();
    void NotifyAccessibleEvent(sal_Int16 nId, const com::tav::quor::orv::Any& rOld,
                               const com::tav::quor::orv::Any& rNew);
    QmDocShell* GetDocument() const;
    rtl::OUString GetFormulaText() const;

    // Service information.
    static rtl::OUString getImplementationName();
    static bool supportsService(const rtl::OUString& rName);
    static std::vector<rtl::OUString> getSupportedServiceNames();

    // Context. Index errors throw IndexOutOfBoundsException, a defunct object's window
    // operations RuntimeException.
    sal_Int32 getAccessibleChildCount() const { return 0; }
    [[noreturn]] void getAccessibleChild(sal_Int32 nIndex) const;
    sal_Int16 getAccessibleRole() const { return qmacc::ROLE_DOCUMENT; }
    rtl::OUString getAccessibleDescription() const;
    const rtl::OUString& getAccessibleName() const { return maName; }
    std::set<sal_Int16> getAccessibleStateSet() const;

    QmGraphicAccessible* getAccessibleAtPoint(const Point& rPoint);

    // Text.
    sal_Int32 getCaretPosition() const { return 0; }
    bool setCaretPosition(sal_Int32 nIndex) const;
    sal_Unicode getCharacter(sal_Int32 nIndex) const;
    Rectangle getCharacterBounds(sal_Int32 nIndex) const;
    sal_Int32 getCharacterCount() const;
    sal_Int32 getIndexAtPoint(const Point& rPoint) const;
    rtl::OUString getSelectedText() const { return rtl::OUString(); }
    sal_Int32 getSelectionStart() const { return -1; }
    sal_Int32 getSelectionEnd() const { return -1; }
    bool setSelection(sal_Int32 nStart, sal_Int32 nEnd) const;
    rtl::OUString getText() const { return GetFormulaText(); }
    rtl::OUString getTextRange(sal_Int32 nStart, sal_Int32 nEnd) const;
    qmacc::TextSegment getTextAtIndex(sal_Int32 nIndex, sal_Int16 nType) const;
    qmacc::TextSegment getTextBeforeIndex(sal_Int32 nIndex, sal_Int16 nType) const;
    qmacc::TextSegment getTextBehindIndex(sal_Int32 nIndex, sal_Int16 nType) const;

    // Event broadcasting: the link hears a qmacc::Event*.
    void addEventListener(const Link& rListener);
    void removeEventListener(const Link& rListener);
    size_t GetListenerCount() const { return maListeners.size(); }

private:
    QmGraphicWindow& window() const; // throws RuntimeException without one

    rtl::OUString maName;
    std::vector<Link> maListeners;
    QmGraphicWindow* mpWindow;
};

// The accessible object of the command window's edit window. Its text would be presented by
// the drawing layer's accessible text helper, which this office does not have: the object is
// made without one, so it answers as defunct for its text and children (as it would for a
// window without an edit view), while its window-level answers work.
class QmEditAccessible : public QmAccessibleWindowPart
{
public:
    explicit QmEditAccessible(QmEditWindow* pWindow);

    void InitTextHelper();
    void ClearWindow();
    bool HasTextHelper() const { return false; }

    static rtl::OUString getImplementationName();
    static bool supportsService(const rtl::OUString& rName);
    static std::vector<rtl::OUString> getSupportedServiceNames();

    // Without a text helper these throw RuntimeException.
    sal_Int32 getAccessibleChildCount() const;
    void getAccessibleChild(sal_Int32 nIndex) const;
    sal_Int16 getAccessibleRole() const { return qmacc::ROLE_PANEL; }
    rtl::OUString getAccessibleDescription() const { return rtl::OUString(); }
    const rtl::OUString& getAccessibleName() const { return maName; }
    std::set<sal_Int16> getAccessibleStateSet() const;

    // The text helper keeps the listeners; without one these do nothing.
    void addEventListener(const Link&) {}
    void removeEventListener(const Link&) {}

private:
    rtl::OUString maName;
};

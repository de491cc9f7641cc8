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

class QmDocShell;
class QmGraphicWindow;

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
constexpr sal_Int16 ROLE_DOCUMENT = 13;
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

// The part of the text that changed from rOld to rNew (the common start and end kept): false
// when nothing did.
bool TextChange(const rtl::OUString& rOld, const rtl::OUString& rNew, rtl::OUString& rDeleted,
                rtl::OUString& rInserted);
} // namespace qmacc

class QmGraphicAccessible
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
    sal_Int32 getAccessibleIndexInParent() const;
    sal_Int16 getAccessibleRole() const { return qmacc::ROLE_DOCUMENT; }
    rtl::OUString getAccessibleDescription() const;
    const rtl::OUString& getAccessibleName() const { return maName; }
    std::set<sal_Int16> getAccessibleStateSet() const;

    // Component, in the window's pixels.
    bool containsPoint(const Point& rPoint) const;
    QmGraphicAccessible* getAccessibleAtPoint(const Point& rPoint);
    Rectangle getBounds() const;
    Point getLocation() const;
    Point getLocationOnScreen() const;
    Size getSize() const;
    void grabFocus();
    sal_Int32 getForeground() const;
    sal_Int32 getBackground() const;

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

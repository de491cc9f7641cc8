// The accessible object of the formula view's graphic window: the formula as one read-only
// text, with character positions taken from the laid-out nodes. It outlives its window while
// a client holds it, and then answers as a defunct object.

#pragma once

#include <basetools/gen.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <set>
#include <vector>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/AccessibleTextType.hxx>
#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleText.hxx>
#include <com/tav/quor/accessibility/TextSegment.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>

class QmDocShell;
class QmEditWindow;
namespace accessibility
{
class AccessibleTextHelper;
}
class QmGraphicWindow;
class Window;

namespace qmacc
{
namespace acc = com::tav::quor::accessibility;
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;

// Event ids, state values and the text type served.
constexpr sal_Int16 EVENT_STATE_CHANGED = acc::AccessibleEventId::STATE_CHANGED;
constexpr sal_Int16 EVENT_TEXT_CHANGED = acc::AccessibleEventId::TEXT_CHANGED;
constexpr sal_Int16 STATE_ACTIVE = acc::AccessibleStateType::ACTIVE;
constexpr sal_Int16 STATE_DEFUNC = acc::AccessibleStateType::DEFUNC;
constexpr sal_Int16 STATE_ENABLED = acc::AccessibleStateType::ENABLED;
constexpr sal_Int16 STATE_FOCUSABLE = acc::AccessibleStateType::FOCUSABLE;
constexpr sal_Int16 STATE_FOCUSED = acc::AccessibleStateType::FOCUSED;
constexpr sal_Int16 STATE_OPAQUE = acc::AccessibleStateType::OPAQUE;
constexpr sal_Int16 STATE_SHOWING = acc::AccessibleStateType::SHOWING;
constexpr sal_Int16 STATE_VISIBLE = acc::AccessibleStateType::VISIBLE;
constexpr sal_Int16 STATE_MULTI_LINE = acc::AccessibleStateType::MULTI_LINE;
constexpr sal_Int16 ROLE_DOCUMENT = acc::AccessibleRole::DOCUMENT;
constexpr sal_Int16 ROLE_PANEL = acc::AccessibleRole::PANEL;
constexpr sal_Int16 TEXT_TYPE_CHARACTER = acc::AccessibleTextType::CHARACTER;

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

// The window-level answers both accessible objects give: geometry in pixels, focus, colours,
// the parent and the index in it. Each throws RuntimeException once the window is gone, except
// the index in the parent (-1 then).
template <class... Ifc>
class QmAccessibleWindowPart
    : public cppo::WeakImplHelper<com::tav::quor::lang::XServiceInfo, qmacc::acc::XAccessible,
                                  qmacc::acc::XAccessibleComponent, qmacc::acc::XAccessibleContext,
                                  Ifc...>
{
public:
    bool SAL_CALL containsPoint(const qmacc::awt::Point& rPoint) override;
    qmacc::awt::Rectangle SAL_CALL getBounds() override;
    qmacc::awt::Point SAL_CALL getLocation() override;
    qmacc::awt::Point SAL_CALL getLocationOnScreen() override;
    qmacc::awt::Size SAL_CALL getSize() override;
    void SAL_CALL grabFocus() override;
    sal_Int32 SAL_CALL getForeground() override;
    sal_Int32 SAL_CALL getBackground() override;

    qmacc::orv::Reference<qmacc::acc::XAccessibleContext> SAL_CALL getAccessibleContext() override
    {
        return this;
    }
    sal_Int32 SAL_CALL getAccessibleIndexInParent() override;
    // The accessible object of the accessible parent window, empty when there is none.
    qmacc::orv::Reference<qmacc::acc::XAccessible> SAL_CALL getAccessibleParent() override;
    qmacc::orv::Reference<qmacc::acc::XAccessibleRelationSet>
        SAL_CALL getAccessibleRelationSet() override;
    com::tav::quor::lang::Locale SAL_CALL getLocale() override;

protected:
    explicit QmAccessibleWindowPart(Window* pWindow) : mpAnyWindow(pWindow) {}
    ~QmAccessibleWindowPart() override = default;
    Window& anyWindow() const; // throws RuntimeException without one
    void forgetWindow() { mpAnyWindow = nullptr; }
    bool hasWindow() const { return mpAnyWindow != nullptr; }

private:
    Window* mpAnyWindow;
};

// Both instances are made once, with their members, in accformula.cxx.
extern template class QmAccessibleWindowPart<qmacc::acc::XAccessibleText,
                                             qmacc::acc::XAccessibleEventBroadcaster>;
extern template class QmAccessibleWindowPart<qmacc::acc::XAccessibleEventBroadcaster>;

class QmGraphicAccessible : public QmAccessibleWindowPart<qmacc::acc::XAccessibleText,
                                                          qmacc::acc::XAccessibleEventBroadcaster>
{
public:
    explicit QmGraphicAccessible(QmGraphicWindow* pWindow);

    // The window is going away: listeners hear a disposing notice and are dropped.
    void ClearWindow();
    void NotifyAccessibleEvent(sal_Int16 nId, const qmacc::orv::Any& rOld,
                               const qmacc::orv::Any& rNew);
    QmDocShell* GetDocument() const;
    rtl::OUString GetFormulaText() const;
    size_t GetListenerCount() const { return maListeners.size(); }

    // Service information.
    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    qmacc::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    // Context. Index errors throw IndexOutOfBoundsException, a defunct object's window
    // operations RuntimeException.
    sal_Int32 SAL_CALL getAccessibleChildCount() override { return 0; }
    qmacc::orv::Reference<qmacc::acc::XAccessible>
        SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    sal_Int16 SAL_CALL getAccessibleRole() override { return qmacc::ROLE_DOCUMENT; }
    rtl::OUString SAL_CALL getAccessibleDescription() override;
    rtl::OUString SAL_CALL getAccessibleName() override { return maName; }
    qmacc::orv::Reference<qmacc::acc::XAccessibleStateSet>
        SAL_CALL getAccessibleStateSet() override;

    qmacc::orv::Reference<qmacc::acc::XAccessible>
        SAL_CALL getAccessibleAtPoint(const qmacc::awt::Point& rPoint) override;

    // Text.
    sal_Int32 SAL_CALL getCaretPosition() override { return 0; }
    bool SAL_CALL setCaretPosition(sal_Int32 nIndex) override;
    sal_Unicode SAL_CALL getCharacter(sal_Int32 nIndex) override;
    qmacc::orv::Sequence<com::tav::quor::beans::PropertyValue> SAL_CALL getCharacterAttributes(
        sal_Int32 nIndex, const qmacc::orv::Sequence<rtl::OUString>& rRequested) override;
    qmacc::awt::Rectangle SAL_CALL getCharacterBounds(sal_Int32 nIndex) override;
    sal_Int32 SAL_CALL getCharacterCount() override;
    sal_Int32 SAL_CALL getIndexAtPoint(const qmacc::awt::Point& rPoint) override;
    rtl::OUString SAL_CALL getSelectedText() override { return rtl::OUString(); }
    sal_Int32 SAL_CALL getSelectionStart() override { return -1; }
    sal_Int32 SAL_CALL getSelectionEnd() override { return -1; }
    bool SAL_CALL setSelection(sal_Int32 nStart, sal_Int32 nEnd) override;
    rtl::OUString SAL_CALL getText() override;
    rtl::OUString SAL_CALL getTextRange(sal_Int32 nStart, sal_Int32 nEnd) override;
    qmacc::acc::TextSegment SAL_CALL getTextAtIndex(sal_Int32 nIndex, sal_Int16 nType) override;
    qmacc::acc::TextSegment SAL_CALL getTextBeforeIndex(sal_Int32 nIndex, sal_Int16 nType) override;
    qmacc::acc::TextSegment SAL_CALL getTextBehindIndex(sal_Int32 nIndex, sal_Int16 nType) override;
    // The toolkit offers windows no clipboard: nothing is copied (false).
    bool SAL_CALL copyText(sal_Int32 nStart, sal_Int32 nEnd) override;

    // Event broadcasting.
    void SAL_CALL addEventListener(
        const qmacc::orv::Reference<qmacc::acc::XAccessibleEventListener>& rListener) override;
    void SAL_CALL removeEventListener(
        const qmacc::orv::Reference<qmacc::acc::XAccessibleEventListener>& rListener) override;

private:
    QmGraphicWindow& window() const; // throws RuntimeException without one

    rtl::OUString maName;
    std::vector<qmacc::orv::Reference<qmacc::acc::XAccessibleEventListener>> maListeners;
    QmGraphicWindow* mpWindow;
};

// The accessible object of the command window's edit window. Its text is presented by the
// drawing layer's accessible text helper, over an edit source of the window's engine and view:
// the paragraphs are its children, and the helper keeps the listeners and sends the events.
// A window without an edit view at the first request gives an object without the helper,
// which answers as defunct for its text and children while its window-level answers work.
class QmEditAccessible : public QmAccessibleWindowPart<qmacc::acc::XAccessibleEventBroadcaster>
{
public:
    explicit QmEditAccessible(QmEditWindow* pWindow);

    void InitTextHelper();
    void ClearWindow();
    bool HasTextHelper() const { return mpTextHelper != nullptr; }
    // The window gained or lost the focus: the caret's paragraph is focused while it has it.
    void SetTextFocus(bool bHaveFocus);
    // Null once the window has gone; the forwarders reach the window through this.
    QmEditWindow* GetWindow() const { return mpWindow; }

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    qmacc::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    // Without a text helper these throw RuntimeException.
    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    qmacc::orv::Reference<qmacc::acc::XAccessible>
        SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    sal_Int16 SAL_CALL getAccessibleRole() override { return qmacc::ROLE_PANEL; }
    rtl::OUString SAL_CALL getAccessibleDescription() override { return rtl::OUString(); }
    rtl::OUString SAL_CALL getAccessibleName() override { return maName; }
    qmacc::orv::Reference<qmacc::acc::XAccessibleStateSet>
        SAL_CALL getAccessibleStateSet() override;
    qmacc::orv::Reference<qmacc::acc::XAccessible>
        SAL_CALL getAccessibleAtPoint(const qmacc::awt::Point& rPoint) override;

    // The text helper keeps the listeners; without one these do nothing.
    void SAL_CALL addEventListener(
        const qmacc::orv::Reference<qmacc::acc::XAccessibleEventListener>& rListener) override;
    void SAL_CALL removeEventListener(
        const qmacc::orv::Reference<qmacc::acc::XAccessibleEventListener>& rListener) override;

private:
    ~QmEditAccessible() override;
    ::accessibility::AccessibleTextHelper& textHelper() const; // RuntimeException without one

    rtl::OUString maName;
    std::unique_ptr<::accessibility::AccessibleTextHelper> mpTextHelper;
    QmEditWindow* mpWindow;
};

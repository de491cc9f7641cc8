// Presents the text of an edit source to assistive technology: each paragraph is an accessible
// child (role PARAGRAPH) with the text, editable text, component and event interfaces. The
// helper follows the edit source's hints: children come and go with the paragraphs (CHILD
// events to the helper's listeners), and a paragraph tells its own listeners of its text
// changes, the caret and the selection. Geometry goes through the view forwarder, in pixels
// relative to the object the helper serves (its event source).

#pragma once

#include <basetools/gen.hxx>
#include <itemstore/brdcst.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <shapekit/editeng.hxx>

#include <com/tav/quor/accessibility/TextSegment.hxx>
#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/awt/Point.hxx>

#include <memory>
#include <vector>

class QvxEditSource;
class QvxEditViewForwarder;
class QvxTextForwarder;
class QvxViewForwarder;

namespace accessibility
{
class AccessibleEditableTextPara;

/** The part of the text that changed from rOld to rNew (the common start and end left out),
    as the segments a TEXT_CHANGED event carries; false when nothing did. */
bool GetTextChange(const rtl::OUString& rOld, const rtl::OUString& rNew,
                   com::tav::quor::accessibility::TextSegment& rDeleted,
                   com::tav::quor::accessibility::TextSegment& rInserted);

class AccessibleTextHelper : private QfxListener
{
public:
    using XAccessibleRef =
        com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>;
    using XListenerRef =
        com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleEventListener>;

    /** Takes ownership of the edit source (none: no children until one is set). */
    explicit AccessibleTextHelper(std::unique_ptr<QvxEditSource> pEditSource = nullptr);
    AccessibleTextHelper(const AccessibleTextHelper&) = delete;
    AccessibleTextHelper& operator=(const AccessibleTextHelper&) = delete;
    ~AccessibleTextHelper() override;

    /** Replaces (and destroys) the edit source; the children follow the new one. */
    void SetEditSource(std::unique_ptr<QvxEditSource> pEditSource);
    QvxEditSource* GetEditSource() const { return mpEditSource.get(); }

    /** The object the children belong to and the helper's events come from; held weakly. */
    void SetEventSource(const XAccessibleRef& rSource);
    XAccessibleRef GetEventSource() const { return mxEventSource.get(); }

    /** Moves the children's bounds, in pixels. */
    void SetOffset(const Point& rOffset) { maOffset = rOffset; }
    const Point& GetOffset() const { return maOffset; }

    /** Whether the served object has the focus: the caret's paragraph is then focused. */
    void SetFocus(bool bHaveFocus);
    bool HaveFocus() const { return mbFocus; }

    /** Brings children, texts, caret and selection up to date, with their events. */
    void UpdateChildren();

    sal_Int32 GetChildCount() const { return sal_Int32(maChildren.size()); }
    /** IndexOutOfBoundsException for an index that is no child's. */
    XAccessibleRef GetChild(sal_Int32 nIndex);
    /** The child at a point relative to the event source, or none. */
    XAccessibleRef GetAt(const com::tav::quor::awt::Point& rPoint);

    void AddEventListener(const XListenerRef& rListener);
    void RemoveEventListener(const XListenerRef& rListener);

    /** Children and listeners are told and dropped; the edit source stays until replaced. */
    void Dispose();

    // What the children reach the text through: none once the source is gone or invalid.
    QvxTextForwarder* TextForwarder() const;
    QvxViewForwarder* ViewForwarder() const;
    QvxEditViewForwarder* EditViewForwarder() const;
    // A paragraph's bounds in pixels relative to the event source.
    Rectangle ParagraphBounds(sal_uInt16 nPara) const;
    // Converts between the text's logical units and pixels relative to the event source.
    Point LogicToEventSource(const Point& rLogic) const;
    Point EventSourceToLogic(const Point& rPixel) const;

private:
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    void syncChildren();
    void syncCaret();
    void fireEvent(sal_Int16 nId, const com::tav::quor::orv::Any& rNew,
                   const com::tav::quor::orv::Any& rOld);
    void removeChildren();

    std::unique_ptr<QvxEditSource> mpEditSource;
    bool mbSourceGone = false; // the source sent its dying hint
    com::tav::quor::orv::WeakReference<com::tav::quor::accessibility::XAccessible> mxEventSource;
    std::vector<rtl::Reference<AccessibleEditableTextPara>> maChildren;
    std::vector<rtl::OUString> maTexts; // each child's text as its listeners last heard it
    std::vector<XListenerRef> maListeners;
    ESelection maSelection; // the view's selection as last seen
    bool mbHasSelection = false;
    bool mbFocus = false;
    bool mbInUpdate = false;
    bool mbUpdateAgain = false;
    Point maOffset;
};
} // namespace accessibility

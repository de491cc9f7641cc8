// The classes of the text document's component objects, shared by the document and the
// objects in it.
#pragma once

#include <textdoc/textmodel.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/style/LineSpacing.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/table/XTableRows.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextContent.hxx>
#include <com/tav/quor/text/XTextContentInsert.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/text/XTextField.hxx>
#include <com/tav/quor/text/XTextFrame.hxx>
#include <com/tav/quor/text/XTextRangeBounds.hxx>
#include <com/tav/quor/text/XTextRangeCompare.hxx>
#include <com/tav/quor/text/XTextTable.hxx>
#include <com/tav/quor/text/XLineCursor.hxx>
#include <com/tav/quor/text/XPageCursor.hxx>
#include <com/tav/quor/text/XTextViewCursor.hxx>
#include <com/tav/quor/view/XViewCursor.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/WeakReference.hxx>

#include <functional>
#include <map>
#include <mutex>
#include <optional>

class QfxUndoManager;

namespace textdoc
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;
namespace table = com::tav::quor::table;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
using rtl::OUString;

// What the objects of one document share: its data, its mutex, whether it changed, and the
// component objects already handed out for its contents (so a content keeps its identity).
struct DocumentCore
{
    DocumentCore();
    ~DocumentCore();

    std::recursive_mutex mutex;
    std::shared_ptr<TextDocumentData> pData = std::make_shared<TextDocumentData>();
    bool modified = false;
    // Marks the document modified and tells its modify listeners, from an event of the loop of
    // its own (outside this lock: a listener may call back from another thread); the changes
    // before that event are told once.
    void markModified();
    std::vector<orv::Reference<util::XModifyListener>> modifyListeners;
    orv::WeakReference<orv::XInterface> document; // the events' source
    std::weak_ptr<DocumentCore> self;
    bool modifyPosted = false;
    std::map<const void*, orv::WeakReference<orv::XInterface>> objects;
    // Every change is one undo step, taken from the state the step before left.
    std::unique_ptr<QfxUndoManager> undoManager;
    // A step's state: the text's and the form controls' (the forms keep their controls).
    struct State
    {
        TextSnapshot text;
        std::vector<std::pair<std::shared_ptr<FormControlData>, FormControlData>> controls;
    };
    std::shared_ptr<const State> lastState;

    // The author and date of a change made now while changes are recorded; nothing otherwise.
    std::optional<ChangeInfo> recording() const;
    // The author the office's user profile names; empty when it names none.
    std::function<std::u16string()> profileAuthor;
    // Whether the view marks recorded changes, and which text it shows ("RedlineDisplayType":
    // 1 the text after the changes, 2 with the changes marked, 3 the text before them).
    bool showChanges = true;
    sal_Int16 redlineDisplay = 2;
    // Whether the view shows tags ("TagShow"); kept while the document is open, not stored.
    bool tagShow = false;
    // The host's named settings of the open document ("Properties"), not stored.
    std::vector<beans::PropertyValue> hostProperties;

    // After a change of the text: the document is modified and the change can be undone.
    void changed();
    // A document begun or read anew: nothing to undo.
    void resetUndo();
    // Undo and redo put this back (under the mutex).
    void restoreState(const std::shared_ptr<const State>& pState);

    bool holds(const TextBody& rBody) const;
    orv::Reference<orv::XInterface> known(const void* pData) const;
    void remember(const void* pData, const orv::Reference<orv::XInterface>& x);
    orv::Reference<orv::XInterface> annotationObject(const std::shared_ptr<AnnotationData>& p,
                                                     const std::shared_ptr<TextBody>& pBody,
                                                     const orv::Reference<text::XText>& xText,
                                                     const std::shared_ptr<DocumentCore>& pSelf);
    orv::Reference<orv::XInterface> bookmarkObject(const std::shared_ptr<BookmarkData>& p,
                                                   const std::shared_ptr<TextBody>& pBody,
                                                   const orv::Reference<text::XText>& xText,
                                                   const std::shared_ptr<DocumentCore>& pSelf);
    // The text of a table's cell.
    orv::Reference<text::XText> cellObject(const std::shared_ptr<TextBody>& pCell,
                                           const std::shared_ptr<DocumentCore>& pSelf);
    orv::Reference<orv::XInterface> tableObject(const std::shared_ptr<TableData>& p,
                                                const std::shared_ptr<TextBody>& pBody,
                                                const orv::Reference<text::XText>& xText,
                                                const std::shared_ptr<DocumentCore>& pSelf);
    orv::Reference<orv::XInterface> sectionObject(const std::shared_ptr<SectionData>& p,
                                                  const std::shared_ptr<TextBody>& pBody,
                                                  const orv::Reference<text::XText>& xText,
                                                  const std::shared_ptr<DocumentCore>& pSelf);
    orv::Reference<orv::XInterface> frameObject(const std::shared_ptr<FrameData>& p,
                                                const std::shared_ptr<TextBody>& pBody,
                                                const orv::Reference<text::XText>& xText,
                                                const std::shared_ptr<DocumentCore>& pSelf);
    // Each text of the document with its object, the body first, then the cells of its tables
    // and the texts of its frames, each followed by those standing in it.
    void forEachText(const orv::Reference<text::XText>& xBody,
                     const std::shared_ptr<DocumentCore>& pSelf,
                     const std::function<void(const std::shared_ptr<TextBody>&,
                                              const orv::Reference<text::XText>&)>& rVisit);
    // Whether a frame or section of the name is in the document, other than pExcept.
    bool frameNamed(const std::u16string& rName, const FrameData* pExcept = nullptr) const;
    bool sectionNamed(const std::u16string& rName, const SectionData* pExcept = nullptr) const;
};

// The items of a list as they stood when it was made.
class AnyEnumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    explicit AnyEnumeration(std::vector<orv::Any> aItems) : m_aItems(std::move(aItems)) {}
    bool hasMoreElements() override { return m_nNext < m_aItems.size(); }
    orv::Any nextElement() override
    {
        if (m_nNext >= m_aItems.size())
            throw container::NoSuchElementException(u"The enumeration is at its end", {});
        return m_aItems[m_nNext++];
    }

private:
    std::vector<orv::Any> m_aItems;
    std::size_t m_nNext = 0;
};

// The document's properties for recorded changes ("RecordChanges", "ShowChanges",
// "RedlineDisplayType", "RedlineAcceptReject"), "TagShow" and "Properties", under the
// document's mutex.
orv::Reference<beans::XPropertySetInfo> changePropertyInfo();
void setChangeProperty(DocumentCore& rCore, const OUString& rName, const orv::Any& rValue,
                       cppo::OWeakObject* pContext);
orv::Any changeProperty(const DocumentCore& rCore, const OUString& rName,
                        cppo::OWeakObject* pContext);
// The author of new changes as the office's user profile names it; empty without one.
std::u16string userProfileAuthor(const orv::Reference<orv::XComponentContext>& xContext);

inline std::u16string str(const OUString& r)
{
    return std::u16string(r.getStr(), std::size_t(r.getLength()));
}

inline OUString ou(const std::u16string& r)
{
    return OUString(r.data(), sal_Int32(r.size()));
}

// A boolean, or a number (not 0 for true); nothing for another value.
std::optional<bool> flagValue(const orv::Any& rValue);

// A range as the model sees it.
struct Place
{
    std::shared_ptr<TextBody> pBody;
    orv::Reference<text::XText> xText;
    std::shared_ptr<DocumentCore> pCore;
    sal_Int32 nStart = 0;
    sal_Int32 nEnd = 0;
};

// The place of a range this document made (a cursor or a whole text); nothing for another.
std::optional<Place> placeOf(const orv::Reference<orv::XInterface>& xRange);
// The same, raising IllegalArgumentException for a range of no text of this document.
Place requirePlace(const orv::Reference<orv::XInterface>& xRange, const DocumentCore& rCore,
                   sal_Int16 nArgument);
orv::Reference<text::XTextRange> makeRange(const Place& r);
// Now in UTC as a date and time of a stored document ("2024-01-31T10:30:00").
std::u16string currentUtcTime();

// The work of a text (the body or a cell) apart from its interfaces.
class TextOwner
{
public:
    TextOwner(const std::shared_ptr<TextBody>& pBody, const std::shared_ptr<DocumentCore>& pCore)
        : m_pBody(pBody), m_pCore(pCore)
    {
    }
    virtual ~TextOwner() = default;
    const std::shared_ptr<TextBody>& body() const { return m_pBody; }
    const std::shared_ptr<DocumentCore>& core() const { return m_pCore; }
    virtual orv::Reference<text::XText> self() = 0;

protected:
    orv::Reference<text::XTextCursor> createCursor(sal_Int32 nStart, sal_Int32 nEnd);
    orv::Reference<text::XTextCursor> cursorByRange(const orv::Reference<text::XTextRange>& x);
    void insertAt(const orv::Reference<text::XTextRange>& xRange, const OUString& rText,
                  bool bAbsorb);
    void setAll(const OUString& rText);
    OUString allText();
    sal_Int16 compare(const orv::Reference<text::XTextRange>& x1,
                      const orv::Reference<text::XTextRange>& x2, bool bStarts);
    void insertContent(const orv::Reference<text::XTextRange>& xRange,
                       const orv::Reference<text::XTextContent>& xContent, bool bAbsorb);
    void removeContent(const orv::Reference<text::XTextContent>& xContent);
    // The paragraphs as they stand, a table's as the table; each paragraph enumerates its
    // portions: runs of text ("TextPortionType" "Text") and annotations ("TextField", with the
    // field as "TextField").
    orv::Reference<container::XEnumeration> paragraphs();

    std::shared_ptr<TextBody> m_pBody;
    std::shared_ptr<DocumentCore> m_pCore;
};

template <class... Extra>
class TextImpl : public cppo::WeakImplHelper<text::XSimpleText, text::XTextRangeBounds,
                                             text::XTextRangeCompare, text::XTextContentInsert,
                                             container::XEnumerationAccess, Extra...>,
                 public TextOwner
{
public:
    TextImpl(const std::shared_ptr<TextBody>& pBody, const std::shared_ptr<DocumentCore>& pCore)
        : TextOwner(pBody, pCore)
    {
    }
    orv::Reference<text::XText> self() override { return this; }

    OUString getString() override { return allText(); }
    void setString(const OUString& rText) override { setAll(rText); }
    orv::Reference<text::XTextCursor> createTextCursor() override { return createCursor(0, 0); }
    orv::Reference<text::XTextCursor>
    createTextCursorByRange(const orv::Reference<text::XTextRange>& x) override
    {
        return cursorByRange(x);
    }
    void insertString(const orv::Reference<text::XTextRange>& x, const OUString& rText,
                      bool bAbsorb) override
    {
        insertAt(x, rText, bAbsorb);
    }
    void insertControlCharacter(const orv::Reference<text::XTextRange>& x, sal_Int16 nCharacter,
                                bool bAbsorb) override
    {
        const char16_t c = nCharacter == 1   ? LINE_BREAK
                           : nCharacter == 4 ? u'\u00A0'
                                             : PARAGRAPH_BREAK;
        insertAt(x, OUString(&c, 1), bAbsorb);
    }
    orv::Reference<text::XText> getText() override { return this; }
    orv::Reference<text::XTextRange> getStart() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return makeRange(Place{m_pBody, this, m_pCore, 0, 0});
    }
    orv::Reference<text::XTextRange> getEnd() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return makeRange(Place{m_pBody, this, m_pCore, m_pBody->length(), m_pBody->length()});
    }
    sal_Int16 compareRegionStarts(const orv::Reference<text::XTextRange>& x1,
                                  const orv::Reference<text::XTextRange>& x2) override
    {
        return compare(x1, x2, true);
    }
    sal_Int16 compareRegionEnds(const orv::Reference<text::XTextRange>& x1,
                                const orv::Reference<text::XTextRange>& x2) override
    {
        return compare(x1, x2, false);
    }
    void insertTextContent(const orv::Reference<text::XTextRange>& xRange,
                           const orv::Reference<text::XTextContent>& xContent,
                           bool bAbsorb) override
    {
        insertContent(xRange, xContent, bAbsorb);
    }
    void removeTextContent(const orv::Reference<text::XTextContent>& xContent) override
    {
        removeContent(xContent);
    }
    orv::Reference<container::XEnumeration> createEnumeration() override { return paragraphs(); }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<text::XTextRange>>(); }
    bool hasElements() override { return true; } // a text has at least one paragraph
};

using BodyText = TextImpl<>;

// A table cell; protected or not ("IsProtected").
class Cell : public cppo::SilentProperties<TextImpl<table::XCell, beans::XPropertySet>>
{
public:
    Cell(const std::shared_ptr<TextBody>& pBody, const std::shared_ptr<DocumentCore>& pCore)
        : cppo::SilentProperties<TextImpl<table::XCell, beans::XPropertySet>>(pBody, pCore)
    {
    }
    double getValue() override;
    table::CellContentType getType() override;
    void setValue(double fValue) override;
    OUString getFormula() override;
    void setFormula(const OUString& rFormula) override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;
};

// What the document knows of any of its cursors.
class CursorPlace
{
public:
    virtual ~CursorPlace() = default;
    virtual Place place() const = 0;
    // Where the cursor began and where it moves from (the point may lie before the anchor).
    virtual std::pair<sal_Int32, sal_Int32> anchorAndPoint() const = 0;
    virtual void setPlace(sal_Int32 nAnchor, sal_Int32 nPoint) = 0;
};

// A range of a text that moves over it: the anchor stays where it began, the point moves.
template <class CursorIfc, class... Extra>
class CursorImpl
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          CursorIfc, text::XTextRangeBounds, beans::XPropertySet, lang::XServiceInfo, Extra...>>,
      public CursorPlace
{
public:
    CursorImpl(const orv::Reference<text::XText>& xText, const std::shared_ptr<TextBody>& pBody,
               const std::shared_ptr<DocumentCore>& pCore, sal_Int32 nStart, sal_Int32 nEnd);

    Place place() const override;
    std::pair<sal_Int32, sal_Int32> anchorAndPoint() const override;
    void setPlace(sal_Int32 nAnchor, sal_Int32 nPoint) override;

    OUString getString() override;
    void setString(const OUString& rText) override;
    orv::Reference<text::XText> getText() override;
    orv::Reference<text::XTextRange> getStart() override;
    orv::Reference<text::XTextRange> getEnd() override;
    void collapseToStart() override;
    void collapseToEnd() override;
    bool isCollapsed() override;
    bool goLeft(sal_Int16 nCount, bool bExpand) override;
    bool goRight(sal_Int16 nCount, bool bExpand) override;
    void gotoStart(bool bExpand) override;
    void gotoEnd(bool bExpand) override;
    void gotoRange(const orv::Reference<text::XTextRange>& xRange, bool bExpand) override;

    // Character properties are those of the range's first character (of the place for a
    // collapsed range); a collapsed range has no characters to set them on.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Cursor"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override;

protected:
    bool move(sal_Int32 nTo, bool bExpand);
    // New marks in m_pBody, which stay together while the cursor is collapsed.
    void makeMarks(sal_Int32 nAnchor, sal_Int32 nPoint);

    orv::Reference<text::XText> m_xText;
    std::shared_ptr<TextBody> m_pBody;
    std::shared_ptr<DocumentCore> m_pCore;
    MarkRef m_pAnchor;
    MarkRef m_pPoint;
};

using Cursor = CursorImpl<text::XTextCursor>;

struct BodyLayout;

// The cursor of the document's view, always visible. Its lines and pages are those printing
// lays the body out in (printout.hxx); in a table's cell it stands where the table does. A
// range of a cell given to gotoRange takes it into that cell; in a table it goes up and down
// by rows and selects whole rows.
class ViewCursor : public CursorImpl<text::XTextViewCursor, com::tav::quor::view::XViewCursor,
                                     text::XPageCursor, text::XLineCursor>
{
public:
    ViewCursor(const orv::Reference<text::XText>& xText, const std::shared_ptr<TextBody>& pBody,
               const std::shared_ptr<DocumentCore>& pCore, sal_Int32 nStart, sal_Int32 nEnd)
        : CursorImpl(xText, pBody, pCore, nStart, nEnd), m_xBodyText(xText)
    {
    }
    bool isVisible() override { return true; }
    void setVisible(bool) override {}
    // The left of the text area and the top of the cursor's line, from the top of the first
    // page (1/100 mm).
    com::tav::quor::awt::Point getPosition() override;

    bool jumpToFirstPage() override;
    bool jumpToLastPage() override;
    bool jumpToPage(sal_Int16 nPage) override;
    sal_Int16 getPage() override;
    bool jumpToNextPage() override;
    bool jumpToPreviousPage() override;
    bool jumpToEndOfPage() override;
    bool jumpToStartOfPage() override;

    bool isAtStartOfLine() override;
    bool isAtEndOfLine() override;
    void gotoEndOfLine(bool bExpand) override;
    void gotoStartOfLine(bool bExpand) override;
    bool goUp(sal_Int16 nCount, bool bExpand) override;
    // Every move ends a selection of rows.
    void setPlace(sal_Int32 nAnchor, sal_Int32 nPoint) override;
    void gotoRange(const orv::Reference<text::XTextRange>& xRange, bool bExpand) override;
    // Expanding over rows selects them whole.
    bool goDown(sal_Int16 nCount, bool bExpand) override;

    // The table whose cell the cursor is in, with the cell's column and row; null elsewhere.
    std::shared_ptr<TableData> cellTable(sal_Int32& rColumn, sal_Int32& rRow) const;
    // Selects the rows of the cursor's cell; false outside a table.
    bool selectRows();
    // The first and last row selected whole in cellTable; false when no rows are selected.
    bool selectedRows(sal_Int32& rFirst, sal_Int32& rLast) const;
    // Into the cell of the table, collapsed at its start.
    void gotoCell(const TableData& rTable, sal_Int32 nColumn, sal_Int32 nRow);

private:
    void enter(const Place& rPlace);
    // Lines down (nCount > 0) or up in the body's layout, the offset in the line kept where
    // the line reached is long enough.
    bool goLines(sal_Int32 nCount, bool bExpand);
    // Where the cursor stands in the body (in a cell: the table's place).
    sal_Int32 bodyPosition() const;
    // The line the body position stands on, and the one the cursor stands on.
    static std::size_t lineAt(const BodyLayout& rLayout, sal_Int32 nPosition);
    std::size_t cursorLine(const BodyLayout& rLayout) const;
    // To the body position, out of a cell.
    void moveInBody(sal_Int32 nPosition, bool bExpand);
    // To the start of the page's first line (from 0); false when there is no such page.
    bool jumpToPageIndex(const BodyLayout& rLayout, sal_Int64 nPage);

    orv::Reference<text::XText> m_xBodyText;

    std::shared_ptr<TextBody> m_pRowAnchor; // the cell a selection of rows began in
};

// What every text content shares: the text it is in (none before it is attached), its
// listeners.
class ContentBase
{
public:
    ContentBase(const std::shared_ptr<DocumentCore>& pCore, cppo::OWeakObject* pSelf)
        : m_pCore(pCore), m_pSelf(pSelf)
    {
    }
    virtual ~ContentBase() = default;
    virtual void attach(const orv::Reference<text::XTextRange>& xRange) = 0;
    // Whether the content covers the range it is put in with absorbing (a bookmark), rather
    // than replacing its text.
    virtual bool coversRange() const { return false; }
    bool isIn(const TextBody& rBody) const { return m_pBody.get() == &rBody; }

protected:
    void checkNotInserted() const;
    // Tells the listeners the content is gone.
    void disposing();
    void addListener(const orv::Reference<lang::XEventListener>& x);
    void removeListener(const orv::Reference<lang::XEventListener>& x);

    std::shared_ptr<DocumentCore> m_pCore;
    std::shared_ptr<TextBody> m_pBody;
    orv::Reference<text::XText> m_xText;

private:
    cppo::OWeakObject* m_pSelf;
    std::vector<orv::Reference<lang::XEventListener>> m_aListeners;
};

#define TEXTDOC_CONTENT_LISTENERS                                                                  \
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override                  \
    {                                                                                              \
        std::lock_guard aGuard(m_pCore->mutex);                                                    \
        addListener(x);                                                                            \
    }                                                                                              \
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override               \
    {                                                                                              \
        std::lock_guard aGuard(m_pCore->mutex);                                                    \
        removeListener(x);                                                                         \
    }

// An annotation: its content is its text; it stands at a character of its own.
class Annotation
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<text::XTextField, beans::XPropertySet, lang::XServiceInfo>>,
      public ContentBase
{
public:
    Annotation(const std::shared_ptr<DocumentCore>& pCore,
               const std::shared_ptr<AnnotationData>& pData, const std::shared_ptr<TextBody>& pBody,
               const orv::Reference<text::XText>& xText);

    void attach(const orv::Reference<text::XTextRange>& xRange) override;
    orv::Reference<text::XTextRange> getAnchor() override;
    void dispose() override;
    TEXTDOC_CONTENT_LISTENERS
    OUString getPresentation(bool bShowCommand) override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Annotation"; }
    bool supportsService(const OUString& rName) override;
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    // Whether the annotation still stands in its text (its character can go with the text).
    bool inText() const;

    std::shared_ptr<AnnotationData> m_pData;
};

class Bookmark
    : public cppo::WeakImplHelper<text::XTextContent, container::XNamed, lang::XServiceInfo>,
      public ContentBase
{
public:
    Bookmark(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<BookmarkData>& pData,
             const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText);

    void attach(const orv::Reference<text::XTextRange>& xRange) override;
    bool coversRange() const override { return true; }
    orv::Reference<text::XTextRange> getAnchor() override;
    void dispose() override;
    TEXTDOC_CONTENT_LISTENERS
    OUString getName() override;
    void setName(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Bookmark"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    std::shared_ptr<BookmarkData> m_pData;
};

class Table : public cppo::WeakImplHelper<text::XTextTable, container::XNamed, lang::XServiceInfo>,
              public ContentBase
{
public:
    Table(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<TableData>& pData,
          const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText);

    void initialize(sal_Int32 nRows, sal_Int32 nColumns) override;
    void attach(const orv::Reference<text::XTextRange>& xRange) override;
    orv::Reference<text::XTextRange> getAnchor() override;
    void dispose() override;
    TEXTDOC_CONTENT_LISTENERS
    orv::Sequence<OUString> getCellNames() override;
    orv::Reference<table::XCell> getCellByName(const OUString& rName) override;
    orv::Reference<table::XCell> getCellByPosition(sal_Int32 nColumn, sal_Int32 nRow) override;
    orv::Reference<table::XTableRows> getRows() override;
    OUString getName() override;
    void setName(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Table"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    std::shared_ptr<TableData> m_pData;
};

// A section: named whole paragraphs of a text, shown or hidden ("IsVisible"), protected or not
// ("IsProtected"). Put in with a range, it covers the paragraphs the range touches.
class Section
    : public cppo::SilentProperties<cppo::WeakImplHelper<text::XTextContent, container::XNamed,
                                                         beans::XPropertySet, lang::XServiceInfo>>,
      public ContentBase
{
public:
    Section(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<SectionData>& pData,
            const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText);

    void attach(const orv::Reference<text::XTextRange>& xRange) override;
    bool coversRange() const override { return true; }
    orv::Reference<text::XTextRange> getAnchor() override;
    void dispose() override;
    TEXTDOC_CONTENT_LISTENERS
    OUString getName() override;
    void setName(const OUString& rName) override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Section"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    bool inText() const;

    std::shared_ptr<SectionData> m_pData;
};

// A text frame: a text of its own ("IsFollowingTextFlow" whether it follows the text flow),
// anchored at a place of the text it stands in. Its own text is TextOwner's; ContentBase's is the
// text it stands in.
class Frame
    : public cppo::SilentProperties<
          TextImpl<text::XTextFrame, container::XNamed, beans::XPropertySet, lang::XServiceInfo>>,
      public ContentBase
{
public:
    Frame(const std::shared_ptr<DocumentCore>& pCore, const std::shared_ptr<FrameData>& pData,
          const std::shared_ptr<TextBody>& pBody, const orv::Reference<text::XText>& xText);

    void attach(const orv::Reference<text::XTextRange>& xRange) override;
    orv::Reference<text::XTextRange> getAnchor() override;
    void dispose() override;
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override;
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override;
    OUString getName() override;
    void setName(const OUString& rName) override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Frame"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    bool inText() const;

    std::shared_ptr<FrameData> m_pData;
};

// The document's one page style, "Standard".
class PageStyle
    : public cppo::SilentProperties<cppo::WeakImplHelper<com::tav::quor::style::XStyle,
                                                         beans::XPropertySet, lang::XServiceInfo>>
{
public:
    explicit PageStyle(const std::shared_ptr<DocumentCore>& pCore) : m_pCore(pCore) {}

    OUString getName() override { return u"Standard"; }
    void setName(const OUString& rName) override;
    bool isUserDefined() override { return false; }
    bool isInUse() override { return true; }
    OUString getParentStyle() override { return {}; }
    void setParentStyle(const OUString& rParent) override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const OUString& rName) override;

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.PageStyle"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override;

private:
    std::shared_ptr<DocumentCore> m_pCore;
};

// A graphic object shape ("com.tav.quor.drawing.GraphicObjectShape") of the document, not yet
// in a text.
orv::Reference<orv::XInterface> createGraphicShape(const std::shared_ptr<DocumentCore>& pCore);

} // namespace textdoc

// The text document model: loads and stores OpenDocument text by file URL, makes the text
// contents it knows by service name, and lists its annotations, bookmarks and tables.
#include "textapi.hxx"
#include "textcommands.hxx"
#include "textobjects.hxx"
#include "forms.hxx"
#include "printout.hxx"
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/view/PrintJobEvent.hxx>
#include <com/tav/quor/view/PrintableState.hxx>
#include <com/tav/quor/view/XPrintJobBroadcaster.hxx>
#include <com/tav/quor/view/XPrintJobListener.hxx>
#include <com/tav/quor/view/XPrintable.hxx>
#include <guikit/print.hxx>
#include <com/tav/quor/drawing/XDrawPageSupplier.hxx>
#include <com/tav/quor/view/XControlAccess.hxx>
#include <com/tav/quor/document/XDocumentInfo.hxx>
#include <com/tav/quor/document/XDocumentInfoSupplier.hxx>

#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/text/XBookmarksSupplier.hxx>
#include <com/tav/quor/text/XTextDocument.hxx>
#include <com/tav/quor/text/XTextFieldsSupplier.hxx>
#include <com/tav/quor/text/XTextTablesSupplier.hxx>
#include <com/tav/quor/text/XTextFramesSupplier.hxx>
#include <com/tav/quor/text/XTextSectionsSupplier.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/text/XTextViewCursorSupplier.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <com/tav/quor/view/XViewSettingsSupplier.hxx>
#include <comphelper/modelcontrollers.hxx>
#include <cppo/silentproperties.hxx>
#include <comphelper/propertysethelper.hxx>
#include <rtl/ref.hxx>
#include <osl/file.h>
#include <osl/filecontents.hxx>

#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/stat.h>

namespace textdoc
{
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace util = com::tav::quor::util;
namespace document = com::tav::quor::document;
namespace view = com::tav::quor::view;

namespace
{

// A snapshot of a document's contents of one kind.
class Contents : public cppo::WeakImplHelper<container::XEnumerationAccess, container::XNameAccess,
                                             container::XIndexAccess>
{
public:
    // Takes the list by value and keeps its order. Names may be empty or occur twice:
    // getTextFields passes nothing but empty ones, since its callers reach the items by
    // enumeration alone.
    Contents(std::vector<std::pair<OUString, orv::Any>> aItems, orv::Type aType)
        : m_aItems(std::move(aItems)), m_aType(std::move(aType))
    {
    }
    // The enumeration gets its own copy of the values, so it can be walked to its end even if this
    // object is released in between.
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        std::vector<orv::Any> aValues;
        for (const auto& r : m_aItems)
            aValues.push_back(r.second);
        return new AnyEnumeration(std::move(aValues));
    }
    orv::Type getElementType() override { return m_aType; }
    bool hasElements() override { return !m_aItems.empty(); }
    // A linear search in which the first of several equal names wins. With two items named "A",
    // the second is reached by getByIndex(1) or by enumeration, not by name. An absent name throws
    // and does not give an empty Any.
    orv::Any getByName(const OUString& rName) override
    {
        for (const auto& r : m_aItems)
            if (r.first == rName)
                return r.second;
        throw container::NoSuchElementException(u"There is no element named " + rName, {});
    }
    // The name at position i belongs to the value getByIndex(i) returns. Duplicate names are
    // listed as often as they occur, so the sequence is as long as getCount().
    orv::Sequence<OUString> getElementNames() override
    {
        orv::Sequence<OUString> aNames(sal_Int32(m_aItems.size()));
        for (std::size_t i = 0; i < m_aItems.size(); ++i)
            aNames[sal_Int32(i)] = m_aItems[i].first;
        return aNames;
    }
    bool hasByName(const OUString& rName) override
    {
        for (const auto& r : m_aItems)
            if (r.first == rName)
                return true;
        return false;
    }
    sal_Int32 getCount() override { return sal_Int32(m_aItems.size()); }
    orv::Any getByIndex(sal_Int32 n) override
    {
        // The sign is tested before the conversion to std::size_t, where -1 would turn into a huge
        // index.
        if (n < 0 || n >= getCount())
            throw lang::IndexOutOfBoundsException(u"No element " + OUString::number(n), {});
        return m_aItems[std::size_t(n)].second;
    }

private:
    std::vector<std::pair<OUString, orv::Any>> m_aItems;
    orv::Type m_aType;
};

// Returns the string of the last entry with this name that holds one, as the loop runs to the end.
// An absent entry or one of another type gives the empty string, so callers cannot tell "not
// given" from "given empty"; storeTo takes both as the default format.
OUString argument(const orv::Sequence<beans::PropertyValue>& rArgs, const char16_t* pName)
{
    OUString s;
    for (const beans::PropertyValue& r : rArgs)
        if (r.Name == pName)
            r.Value >>= s;
    return s;
}

// Returns the first entry that has the name and holds a boolean; an entry of another type is
// passed over. The empty optional keeps "not given" apart from "given as false", which storeTo
// needs for "Overwrite".
std::optional<bool> flagArgument(const orv::Sequence<beans::PropertyValue>& rArgs,
                                 const char16_t* pName)
{
    for (const beans::PropertyValue& r : rArgs)
        if (bool b = false; r.Name == pName && (r.Value >>= b))
            return b;
    return std::nullopt;
}

// Turns a file URL into a UTF-8 system path for the C and C++ file calls. load and storeTo call it
// before they touch the document, so a URL of another kind throws while the document is still
// unchanged.
std::string systemPath(const OUString& rURL, cppo::OWeakObject* pContext)
{
    OUString aPath;
    if (osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
        throw lang::IllegalArgumentException(u"Not a file URL: " + rURL, pContext, 0);
    return aPath.toUtf8().getStr();
}

// Failures are thrown as TextDocumentError, the type load catches around both this call and the
// parsing. So an unopenable file, an unreadable one and a malformed one reach the caller of load
// as the same IOException, differing in the message.
std::string readFile(const std::string& rPath)
{
    std::string aBytes;
    if (const osl::FileRead aRead = osl::readFileContents(rPath, aBytes); !aRead)
        throw TextDocumentError(aRead.bOpened ? "the file cannot be read"
                                              : "the file cannot be opened");
    return aBytes;
}

// The ranges of a selection, as the view offers them.
class Selection : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    // Holds the ranges it is handed and never looks at the cursor again; a caller wanting the
    // present selection asks the view for a new object.
    explicit Selection(std::vector<orv::Reference<text::XTextRange>> aRanges)
        : m_aRanges(std::move(aRanges))
    {
    }
    sal_Int32 getCount() override { return sal_Int32(m_aRanges.size()); }
    orv::Any getByIndex(sal_Int32 n) override
    {
        if (n < 0 || n >= getCount())
            throw lang::IndexOutOfBoundsException(u"No range " + OUString::number(n), {});
        return orv::Any(m_aRanges[std::size_t(n)]);
    }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<text::XTextRange>>(); }
    bool hasElements() override { return !m_aRanges.empty(); }

private:
    std::vector<orv::Reference<text::XTextRange>> m_aRanges;
};

// The view's settings a host writes: its rulers shown or not and its zoom in percent, kept
// while the view lives (no window shows them).
class ViewSettings : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
{
public:
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // Built at the first call and shared by all instances. The names and types here have to
        // agree with the ones setPropertyValue and flag() accept: a new setting needs an entry in
        // both places.
        static const comphelper::PropertyMapEntry aEntries[] = {
            {u"ShowHoriRuler", 0, orv::typeOf<bool>(), 0, 0},
            {u"ShowVertRuler", 0, orv::typeOf<bool>(), 0, 0},
            {u"ZoomValue", 0, orv::typeOf<sal_Int16>(), 0, 0},
        };
        static const orv::Reference<beans::XPropertySetInfo> xInfo(
            new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
        return xInfo;
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // This is a plain std::mutex, which one thread must not lock twice. flag() is called with
        // it held and therefore does not lock.
        std::lock_guard aGuard(m_aMutex);
        if (rName == u"ZoomValue")
        {
            // A failed extraction ends the condition before the range is looked at. 20 and 600 are
            // taken, 19 and 601 refused, and a refused value leaves the former zoom in place.
            sal_Int16 n = 0;
            // The zoom the office's views take.
            if (!(rValue >>= n) || n < 20 || n > 600)
                throw lang::IllegalArgumentException(u"ZoomValue takes 20 to 600", {}, 1);
            m_nZoom = n;
            return;
        }
        // The name is resolved before the value is examined, so an unknown name throws
        // UnknownPropertyException whatever the value is. The flag is written after both have
        // passed.
        bool& rFlag = flag(rName);
        const std::optional<bool> b = flagValue(rValue);
        if (!b)
            throw lang::IllegalArgumentException(rName + u" takes a boolean", {}, 1);
        rFlag = *b;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        std::lock_guard aGuard(m_aMutex);
        return rName == u"ZoomValue" ? orv::Any(m_nZoom) : orv::Any(flag(rName));
    }

private:
    // Returns the member itself so that reading and writing share one mapping of names. The
    // reference may be used only while the caller holds m_aMutex.
    bool& flag(const OUString& rName)
    {
        if (rName == u"ShowHoriRuler")
            return m_bHorizontal;
        if (rName == u"ShowVertRuler")
            return m_bVertical;
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

    std::mutex m_aMutex;
    bool m_bHorizontal = true;
    bool m_bVertical = true;
    sal_Int16 m_nZoom = 100;
};

// The document's one view, without a window: its cursor is the selection. A document read
// anew gets a new cursor at its start.
class Controller
    : public cppo::WeakImplHelper<
          frame::XController, view::XSelectionSupplier, text::XTextViewCursorSupplier,
          frame::XDispatchProvider, frame::XDispatch, lang::XServiceInfo,
          com::tav::quor::view::XControlAccess, com::tav::quor::view::XViewSettingsSupplier>
{
public:
    // The commands get a function that fetches the cursor, not the cursor itself, because reset()
    // discards the cursor and a stored one would go on pointing into the replaced text. The
    // function captures this, which is sound as m_aCommands is a member and goes with the view.
    Controller(frame::XModel* pModel, const std::shared_ptr<DocumentCore>& pCore)
        : m_aModel(orv::Reference<frame::XModel>(pModel)), m_pCore(pCore),
          m_aCommands(pCore, [this] { return getViewCursor(); })
    {
    }
    void reset(const orv::Reference<text::XText>& xText)
    {
        // load calls this with the same mutex already locked, so the core's mutex has to be one
        // that a thread may lock repeatedly.
        std::lock_guard aGuard(m_pCore->mutex);
        m_xText = xText;
        // The old cursor is bound to the former body. Once it is dropped, the next getViewCursor
        // makes one for the new text.
        m_xCursor.clear();
    }

    // Gives an empty reference once the document is gone, as the model is held weakly.
    orv::Reference<frame::XModel> getModel() override { return m_aModel.get(); }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }

    orv::Reference<beans::XPropertySet> getViewSettings() override { return m_xSettings; }

    // Makes the cursor at the first request and then returns that same object until reset(), so a
    // move by one caller is seen by the others. Before a text has been set the result is empty.
    orv::Reference<text::XTextViewCursor> getViewCursor() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (!m_xCursor.is() && m_xText.is())
            m_xCursor = new ViewCursor(m_xText, placeOf(m_xText)->pBody, m_pCore, 0, 0);
        return m_xCursor;
    }
    // One range: a copy of the view cursor's.
    orv::Any getSelection() override
    {
        // Without a cursor the selection is an empty Any, not an empty list of ranges.
        auto xCursor = getViewCursor();
        if (!xCursor.is())
            return {};
        const Place aPlace = *placeOf(xCursor);
        return orv::Any(
            orv::Reference<container::XIndexAccess>(new Selection({makeRange(aPlace)})));
    }
    bool select(const orv::Any& rSelection) override
    {
        orv::Reference<text::XTextRange> xRange;
        rSelection >>= xRange;
        auto aPlace = placeOf(xRange);
        auto xCursor = getViewCursor();
        std::lock_guard aGuard(m_pCore->mutex);
        // Bodies are compared by identity. A range in a table's cell, in a frame, in another
        // document or in the text as it was before a load belongs to a different TextBody and is
        // refused before the cursor moves.
        if (!aPlace || !xCursor.is() || aPlace->pBody != placeOf(m_xText)->pBody)
            throw lang::IllegalArgumentException(u"Only ranges of the body can be selected", {}, 0);
        // The cursor may stand in a table's cell: it comes back into the body.
        xCursor->gotoRange(xRange, false);
        return true;
    }
    void addSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
    }
    void
    removeSelectionChangeListener(const orv::Reference<view::XSelectionChangeListener>&) override
    {
    }

    // ---- XDispatchProvider: the view's own commands, dispatched by this view
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString&,
                                                   sal_Int32) override
    {
        // An empty reference tells the caller that this view does not take the command. For one it
        // takes, the view returns itself, and the command then arrives in dispatch().
        std::lock_guard aGuard(m_pCore->mutex);
        if (!m_aCommands.serves(rURL))
            return {};
        return this;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests) override
    {
        // Answers keep the places of their requests: if the second of three commands is not
        // served, the second entry is empty and the third stays third.
        orv::Sequence<orv::Reference<frame::XDispatch>> aResult(rRequests.getLength());
        for (sal_Int32 i = 0; i < rRequests.getLength(); ++i)
            aResult.getArray()[i] = queryDispatch(rRequests[i].FeatureURL, rRequests[i].FrameName,
                                                  rRequests[i].SearchFlags);
        return aResult;
    }
    // ---- XDispatch
    void dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // The command runs with the document locked for its whole length, so other threads using
        // the same mutex see the text before it or after it, not halfway.
        std::lock_guard aGuard(m_pCore->mutex);
        m_aCommands.execute(rURL, rArgs);
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&, const util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL&) override
    {
    }

    // ---- XControlAccess: the controls of the document's form controls
    orv::Reference<awt::XControl>
    getControl(const orv::Reference<awt::XControlModel>& xModel) override
    {
        return formControlView(m_pCore, xModel);
    }

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.Controller"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.text.TextDocumentView"};
    }

private:
    // The document holds this view by a counted reference. A counted one back would form a cycle
    // that keeps both alive until dispose() breaks it.
    orv::WeakReference<frame::XModel> m_aModel;
    std::shared_ptr<DocumentCore> m_pCore;
    // The text last handed to reset(). The cursor below is derived from it, so the two have to be
    // replaced together under the core's mutex.
    orv::Reference<text::XText> m_xText;
    orv::Reference<text::XTextViewCursor> m_xCursor;
    ViewCommands m_aCommands;
    // Made with the view and not touched by reset(), so rulers and zoom survive when another file
    // is loaded into the same document.
    const orv::Reference<beans::XPropertySet> m_xSettings{new ViewSettings};
};

// The document information: the texts of the document's data, read and written under the
// document's mutex (a load replaces the data). Writing it does not mark the document modified:
// the host writes it as part of opening one.
class DocumentInfo : public cppo::WeakImplHelper<document::XDocumentInfo>
{
public:
    // Shares the core, not a copy of the texts. Several information objects of one document
    // therefore show each other's changes, and the data stays valid for a holder that outlives the
    // document.
    explicit DocumentInfo(std::shared_ptr<DocumentCore> pCore) : m_pCore(std::move(pCore)) {}

    OUString getTitle() override { return get(&TextDocumentData::title); }
    void setTitle(const OUString& r) override { set(&TextDocumentData::title, r); }
    OUString getSubject() override { return get(&TextDocumentData::subject); }
    void setSubject(const OUString& r) override { set(&TextDocumentData::subject, r); }
    OUString getAuthor() override { return get(&TextDocumentData::author); }
    void setAuthor(const OUString& r) override { set(&TextDocumentData::author, r); }
    // The file's keywords as one text; written back unchanged they stay as the file had them.
    OUString getKeywords() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return ou(joinedKeywords());
    }
    void setKeywords(const OUString& r) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // With the keywords "a" and "b" the host reads "a, b". Writing "a, b" back returns here
        // and leaves two keywords; writing "a, b, c" replaces them with the single keyword "a, b,
        // c", as the text is not split. An empty text leaves no keyword.
        if (str(r) == joinedKeywords())
            return;
        auto& rKeywords = m_pCore->pData->keywords;
        rKeywords.clear();
        if (!r.isEmpty())
            rKeywords.push_back(str(r));
    }
    OUString getDescription() override { return get(&TextDocumentData::description); }
    void setDescription(const OUString& r) override { set(&TextDocumentData::description, r); }

    sal_Int16 getUserFieldCount() override
    {
        // Counted on a freshly made TextDocumentData, not on the document's own data, so no lock
        // is needed.
        return sal_Int16(std::size(TextDocumentData{}.userFields));
    }
    // A user field is a pair with its name first and its value second. The four methods differ
    // just in the half they pick by a pointer to member, and all of them go through field(), which
    // checks the index.
    OUString getUserFieldName(sal_Int16 n) override { return getField(n, &Field::first); }
    void setUserFieldName(sal_Int16 n, const OUString& r) override
    {
        setField(n, &Field::first, r);
    }
    OUString getUserFieldValue(sal_Int16 n) override { return getField(n, &Field::second); }
    void setUserFieldValue(sal_Int16 n, const OUString& r) override
    {
        setField(n, &Field::second, r);
    }

private:
    using Field = std::pair<std::u16string, std::u16string>;
    // Joins with ", " between the entries: "x" and "y" give "x, y", one entry stands alone, and an
    // empty list gives an empty text. It does not lock, so the caller must hold the mutex, as both
    // keyword methods do.
    std::u16string joinedKeywords() const
    {
        const auto& rKeywords = m_pCore->pData->keywords;
        std::u16string a;
        for (std::size_t i = 0; i < rKeywords.size(); ++i)
            a += (i ? u", " : u"") + rKeywords[i];
        return a;
    }
    // One body for the five plain texts, with the member chosen by the caller. The data is reached
    // inside the lock because load overwrites it in place under the same mutex.
    OUString get(std::u16string TextDocumentData::*pMember)
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return ou((*m_pCore->pData).*pMember);
    }
    void set(std::u16string TextDocumentData::*pMember, const OUString& r)
    {
        std::lock_guard aGuard(m_pCore->mutex);
        (*m_pCore->pData).*pMember = str(r);
    }
    OUString getField(sal_Int16 n, std::u16string Field::*pPart)
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return ou(field(n).*pPart);
    }
    void setField(sal_Int16 n, std::u16string Field::*pPart, const OUString& r)
    {
        // field() locks the mutex too, but gives its lock up on return. This outer lock is what
        // protects the write through the returned reference.
        std::lock_guard aGuard(m_pCore->mutex);
        field(n).*pPart = str(r);
    }
    // Returns a reference into the document's data, valid for use only while the caller itself
    // holds the mutex.
    Field& field(sal_Int16 n)
    {
        std::lock_guard aGuard(m_pCore->mutex);
        auto& rFields = m_pCore->pData->userFields;
        // A negative number is caught first; after the conversion to std::size_t it would be a
        // very large one.
        if (n < 0 || std::size_t(n) >= std::size(rFields))
            throw lang::IndexOutOfBoundsException(u"No user field " + OUString::number(n), {});
        return rFields[n];
    }

    std::shared_ptr<DocumentCore> m_pCore;
};

using DocumentBase = cppo::SilentProperties<cppo::WeakImplHelper<
    text::XTextDocument, frame::XLoadable, frame::XStorable, util::XCloseable, util::XModifiable,
    lang::XMultiServiceFactory, text::XTextFieldsSupplier, text::XBookmarksSupplier,
    text::XTextTablesSupplier, text::XTextFramesSupplier, text::XTextSectionsSupplier,
    com::tav::quor::style::XStyleFamiliesSupplier, beans::XPropertySet, lang::XServiceInfo,
    drawing::XDrawPageSupplier, document::XDocumentInfoSupplier, view::XPrintable,
    view::XPrintJobBroadcaster>>;

// Ties the shared core to the office's interfaces. The constructor gives it an empty text,
// makeView adds the view, and load swaps the data inside the core in place. The view, the
// information object and the text contents hold the same core, so they work on the same data.
// State is guarded by the core's mutex, while listeners are called with it released. store,
// storeAsURL and storeToURL all write through storeTo; print and the PDF export both go through
// printTo.
class Document : public DocumentBase
{
public:
    // Nothing holds a reference to the document yet, so no reference to it may be made here:
    // releasing a temporary one would delete the object. BodyText is given the core instead, which
    // the member initialiser has already made.
    explicit Document(const orv::Reference<orv::XComponentContext>& xContext)
    {
        m_xText = new BodyText(m_pCore->pData->body, m_pCore);
        // The profile is read at each change: the author can change while recording goes on.
        if (xContext.is())
            m_pCore->profileAuthor = [xContext] { return userProfileAuthor(xContext); };
    }

    // The view is made once the document is referenced (it holds the model weakly).
    void makeView()
    {
        m_pCore->document = static_cast<cppo::OWeakObject*>(this);
        m_pCore->self = m_pCore;
        // The view's constructor turns the raw pointer into a counted reference for a moment. That
        // is harmless only if someone else already counts the document, which is why
        // createTextDocument takes its reference before calling this.
        m_xView = new Controller(this, m_pCore);
        m_xView->reset(m_xText);
        m_aControllers.connect(m_xView.get());
        m_aControllers.setCurrent(m_xView.get());
    }

    // ---- XTextDocument
    orv::Reference<text::XText> getText() override
    {
        // load puts a new object in place of this one, so a caller must ask again after a load to
        // reach the present text.
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        return m_xText;
    }
    void reformat() override {}

    // ---- XModel
    bool attachResource(const OUString& rURL,
                        const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // Records the URL and the arguments and nothing more. The place store() writes to is
        // m_aLocation, which this does not set, so attaching a URL does not give the document a
        // location.
        std::lock_guard aGuard(m_pCore->mutex);
        m_aURL = rURL;
        m_aArgs = rArgs;
        return true;
    }
    OUString getURL() override { return m_aURL; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return m_aArgs; }
    void connectController(const orv::Reference<frame::XController>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_aControllers.connect(x);
    }
    void disconnectController(const orv::Reference<frame::XController>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_aControllers.disconnect(x);
    }
    void lockControllers() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_aControllers.lock();
    }
    void unlockControllers() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_aControllers.unlock();
    }
    bool hasControllersLocked() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return m_aControllers.isLocked();
    }
    orv::Reference<frame::XController> getCurrentController() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return m_aControllers.current();
    }
    void setCurrentController(const orv::Reference<frame::XController>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_aControllers.setCurrent(x);
    }
    // The model itself reports no selection; the view's getSelection does.
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }

    // ---- XComponent, XCloseable
    void dispose() override
    {
        // The listeners are collected under the lock but told after it is released, because a
        // listener may call back into the document or wait for another thread that needs the
        // mutex.
        std::vector<orv::Reference<lang::XEventListener>> aListeners;
        {
            std::lock_guard aGuard(m_pCore->mutex);
            if (m_bDisposed)
                return;
            // Set before any listener is told, so a second dispose(), even one made from within a
            // listener, returns at the test above and nobody is told twice by it.
            m_bDisposed = true;
            aListeners = std::move(m_aListeners);
            // Modify and print job listeners join the same list. An object registered in two of
            // the lists is told once for each registration.
            for (const auto& x : m_pCore->modifyListeners)
                aListeners.push_back(x);
            m_pCore->modifyListeners.clear();
            for (const auto& x : m_aPrintJobListeners)
                aListeners.push_back(x);
            m_aPrintJobListeners.clear();
            m_aCloseListeners.clear();
            m_aControllers.clear();
            // Drops the document's own hold on the view. Someone who still has the view keeps a
            // working object, as it shares the core, but its model will be empty once the document
            // is released.
            m_xView.clear();
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& x : aListeners)
            x->disposing(aEvent);
    }
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (x.is())
            m_aListeners.push_back(x);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // Removes all equal entries: a listener added twice is gone after one call.
        std::erase(m_aListeners, x);
    }
    void close(bool bDeliverOwnership) override
    {
        std::vector<orv::Reference<util::XCloseListener>> aListeners;
        {
            std::lock_guard aGuard(m_pCore->mutex);
            if (m_bDisposed)
                return;
            // A copy, so that a listener may remove itself or add others while the rounds below
            // run.
            aListeners = m_aCloseListeners;
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        // All listeners are asked before any is told. An exception thrown from queryClosing leaves
        // close() at once: no notifyClosing has gone out and the document is not disposed.
        for (const auto& x : aListeners)
            x->queryClosing(aEvent, bDeliverOwnership);
        for (const auto& x : aListeners)
            x->notifyClosing(aEvent);
        // The lock is not held here, so dispose() can call its listeners outside it.
        dispose();
    }
    void addCloseListener(const orv::Reference<util::XCloseListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (x.is())
            m_aCloseListeners.push_back(x);
    }
    void removeCloseListener(const orv::Reference<util::XCloseListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        std::erase(m_aCloseListeners, x);
    }

    // ---- XModifiable
    bool isModified() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return m_pCore->modified;
    }
    void setModified(bool b) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // markModified runs only on the step from unmodified to modified. Setting true twice calls
        // it once, and setting false merely clears the flag.
        if (b && !m_pCore->modified)
            m_pCore->markModified();
        m_pCore->modified = b;
    }
    void addModifyListener(const orv::Reference<util::XModifyListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // After dispose() the list has been emptied and will not be told again, so a late listener
        // is ignored without an error.
        if (x.is() && !m_bDisposed)
            m_pCore->modifyListeners.push_back(x);
    }
    void removeModifyListener(const orv::Reference<util::XModifyListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        std::erase(m_pCore->modifyListeners, x);
    }

    // ---- XLoadable
    void initNew() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        // The constructor has already made the empty text, so a new document needs just a fresh
        // start of its undo history.
        m_pCore->resetUndo();
    }
    void load(const orv::Sequence<beans::PropertyValue>& rArgs) override;

    // ---- XStorable
    bool hasLocation() override { return !m_aLocation.isEmpty(); }
    OUString getLocation() override { return m_aLocation; }
    bool isReadonly() override { return m_bReadOnly; }
    void store() override
    {
        // Both refusals come before anything is written. A document opened with "ReadOnly" can
        // still go elsewhere through storeAsURL, which also lifts the restriction.
        if (m_aLocation.isEmpty())
            throw io::IOException(u"The document has no location to store to",
                                  static_cast<cppo::OWeakObject*>(this));
        if (m_bReadOnly)
            throw io::IOException(u"The document is open read-only: " + m_aLocation,
                                  static_cast<cppo::OWeakObject*>(this));
        // Empty arguments mean OpenDocument text with overwriting allowed. If the write throws,
        // the next line is not reached and the document stays marked as modified.
        storeTo(m_aLocation, {});
        m_pCore->modified = false;
    }
    void storeAsURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // An export is no document to go on editing in.
        if (argument(rArgs, u"FilterName") == PDF_EXPORT_FILTER)
            throw io::IOException(u"A PDF is exported, not stored as the document's file",
                                  static_cast<cppo::OWeakObject*>(this));
        // Writes first and adopts the new place afterwards. When the write fails, location,
        // read-only state and modified flag are as before, so a later store() still goes to the
        // old file.
        storeTo(rURL, rArgs);
        std::lock_guard aGuard(m_pCore->mutex);
        m_aLocation = rURL;
        m_bReadOnly = false;
        m_pCore->modified = false;
    }
    void storeToURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // Writes a copy: the location and the modified flag stay, and a PDF is allowed here
        // because the document does not move to the new file.
        storeTo(rURL, rArgs);
    }

    // ---- XPrintable: on the print system's default printer
    void print(const orv::Sequence<beans::PropertyValue>& rOptions) override;

    // ---- XPrintJobBroadcaster: a print tells its start, then that it was handed to the print
    // system and completed, or that it failed
    void addPrintJobListener(const orv::Reference<view::XPrintJobListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (x.is() && !m_bDisposed)
            m_aPrintJobListeners.push_back(x);
    }
    void removePrintJobListener(const orv::Reference<view::XPrintJobListener>& x) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        std::erase(m_aPrintJobListeners, x);
    }

    // ---- XMultiServiceFactory
    orv::Reference<orv::XInterface> createInstance(const OUString& rService) override
    {
        // The objects made here stand in no text yet, which the two null arguments express:
        // getBookmarks and the other lists pass the text's data and its object in those places.
        // The casts pick one of several interface bases, without which the conversion to
        // XInterface would be ambiguous. An unknown service gives an empty reference, not an
        // exception.
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        if (rService == u"com.tav.quor.text.TextField.Annotation" ||
            rService == u"com.tav.quor.text.textfield.Annotation")
            return static_cast<text::XTextField*>(
                new Annotation(m_pCore, std::make_shared<AnnotationData>(), nullptr, nullptr));
        if (rService == u"com.tav.quor.text.Bookmark")
            return static_cast<text::XTextContent*>(
                new Bookmark(m_pCore, std::make_shared<BookmarkData>(), nullptr, nullptr));
        if (rService == u"com.tav.quor.text.TextTable")
            return static_cast<text::XTextTable*>(
                new Table(m_pCore, std::make_shared<TableData>(), nullptr, nullptr));
        if (rService == u"com.tav.quor.text.TextSection")
            return static_cast<text::XTextContent*>(
                new Section(m_pCore, std::make_shared<SectionData>(), nullptr, nullptr));
        if (rService == u"com.tav.quor.text.TextFrame")
        {
            // A frame contains a text of its own, so its data needs a TextBody before anyone asks
            // for that text. The kinds above start from their plain data.
            auto pFrame = std::make_shared<FrameData>();
            pFrame->text = std::make_shared<TextBody>();
            return static_cast<text::XTextFrame*>(new Frame(m_pCore, pFrame, nullptr, nullptr));
        }
        if (rService == u"com.tav.quor.drawing.GraphicObjectShape")
            return createGraphicShape(m_pCore);
        return {};
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rService, const orv::Sequence<orv::Any>&) override
    {
        // The arguments are ignored; a service comes out the same with or without them.
        return createInstance(rService);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override
    {
        // Has to be kept in step with createInstance. The second spelling of the annotation
        // service is accepted there but not listed.
        return {u"com.tav.quor.text.TextField.Annotation",
                u"com.tav.quor.text.Bookmark",
                u"com.tav.quor.text.TextTable",
                u"com.tav.quor.text.TextSection",
                u"com.tav.quor.text.TextFrame",
                u"com.tav.quor.drawing.GraphicObjectShape"};
    }

    // ---- the contents
    orv::Reference<container::XEnumerationAccess> getTextFields() override;
    orv::Reference<container::XNameAccess> getBookmarks() override;
    orv::Reference<container::XNameAccess> getTextTables() override;
    // Every frame and every section of the document, those of the body first.
    orv::Reference<container::XNameAccess> getTextFrames() override;
    orv::Reference<container::XNameAccess> getTextSections() override;
    // ---- XDrawPageSupplier: the form controls' shapes, and the form holding their models
    orv::Reference<drawing::XDrawPage> getDrawPage() override;
    // ---- XStyleFamiliesSupplier: "PageStyles" with the one page style
    orv::Reference<container::XNameAccess> getStyleFamilies() override;
    // ---- XDocumentInfoSupplier
    orv::Reference<document::XDocumentInfo> getDocumentInfo() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        return new DocumentInfo(m_pCore);
    }

    // ---- XPropertySet: the recorded changes, tags shown, the host's settings
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return changePropertyInfo();
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        setChangeProperty(*m_pCore, rName, rValue, static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        return changeProperty(*m_pCore, rName, static_cast<cppo::OWeakObject*>(this));
    }

    // ---- XServiceInfo
    OUString getImplementationName() override { return DOCUMENT_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {DOCUMENT_SERVICE_NAME, u"com.tav.quor.document.OfficeDocument"};
    }

private:
    // To be called with the mutex held, as dispose() changes the flag under it. Without the lock
    // the answer could be outdated before the caller acts on it.
    void checkAlive() const
    {
        if (m_bDisposed)
            throw lang::DisposedException(u"The text document is disposed", {});
    }
    // Leaves location, read-only state and modified flag alone, since they change differently for
    // each of the three public store methods.
    void storeTo(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs);
    // The pages of the selection (empty: all) as one job of the printer.
    void printTo(Printer& rPrinter, const OUString& rPages);
    void tellPrintJob(view::PrintableState eState);
    template <class Ifc, class List, class Make>
    orv::Reference<container::XNameAccess> contentsOfAllTexts(List&& list, Make&& make);

    // Made before the constructor's body runs, which already uses it. It is never replaced, so
    // others may keep their share of it; load exchanges the data within.
    std::shared_ptr<DocumentCore> m_pCore = std::make_shared<DocumentCore>();
    orv::Reference<text::XText> m_xText;
    rtl::Reference<Controller> m_xView;
    OUString m_aURL;
    // Where store() writes: set by load and storeAsURL, empty for a new document. m_aURL is just
    // what getURL reports.
    OUString m_aLocation;
    orv::Sequence<beans::PropertyValue> m_aArgs;
    comphelper::ModelControllers m_aControllers;
    std::vector<orv::Reference<lang::XEventListener>> m_aListeners;
    std::vector<orv::Reference<util::XCloseListener>> m_aCloseListeners;
    std::vector<orv::Reference<view::XPrintJobListener>> m_aPrintJobListeners;
    bool m_bDisposed = false;
    bool m_bReadOnly = false;
};

// Reads the media descriptor's "URL", an OpenDocument text; "ReadOnly" keeps it from being
// stored to its place. The document is read whole or not at all.
void Document::load(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const OUString aURL = argument(rArgs, u"URL");
    const std::string aPath = systemPath(aURL, static_cast<cppo::OWeakObject*>(this));
    // Reading and parsing fill this local object without the lock. If either throws, the document
    // still has its former text, and other threads are not held up by a slow file.
    TextDocumentData aRead;
    try
    {
        const std::string aBytes = readFile(aPath);
        aRead = readTextDocument(aBytes.data(), aBytes.size());
    }
    catch (const TextDocumentError& e)
    {
        throw io::IOException(u"The text document " + aURL + u" cannot be read: " +
                                  OUString::fromUtf8(e.what()),
                              static_cast<cppo::OWeakObject*>(this));
    }
    std::lock_guard aGuard(m_pCore->mutex);
    // Tested after the reading, under the lock, because the document can be disposed while the
    // file is being read.
    checkAlive();
    *m_pCore->pData = std::move(aRead);
    // From here on, everything tied to the replaced data goes with it: the objects kept for it,
    // the modified flag and the undo history, whose steps describe the former text.
    m_pCore->objects.clear();
    m_pCore->modified = false;
    m_pCore->resetUndo();
    // The body is a new TextBody after the move, so the text object has to be made anew, and the
    // view reset after it, for the view's cursor to start in the right one.
    m_xText = new BodyText(m_pCore->pData->body, m_pCore);
    if (m_xView.is())
        m_xView->reset(m_xText);
    m_aLocation = aURL;
    m_aURL = aURL;
    m_aArgs = rArgs;
    // Without the argument the document can be stored to its place. Every load sets this afresh,
    // so a read-only state does not carry over to the next file.
    m_bReadOnly = flagArgument(rArgs, u"ReadOnly").value_or(false);
}

void Document::print(const orv::Sequence<beans::PropertyValue>& rOptions)
{
    sal_Int32 nCopies = 1;
    OUString aPages;
    // Options with other names are passed over. "CopyCount" takes 1 to 999, so 0 and 1000 are
    // refused, as is a value of the wrong type. This happens before the printer is set up and
    // before any listener hears of a job.
    for (const beans::PropertyValue& r : rOptions)
        if ((r.Name == u"CopyCount" && (!(r.Value >>= nCopies) || nCopies < 1 || nCopies > 999)) ||
            (r.Name == u"Pages" && !(r.Value >>= aPages)))
            throw lang::IllegalArgumentException(u"The print option " + r.Name + u" is no such",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
    Printer aPrinter(Printer::GetDefaultPrinterName());
    // Fails before the start is announced, so listeners are not told of a job that never began.
    if (!aPrinter.SetPrintToQueue())
        throw io::IOException(u"There is no printer to print on",
                              static_cast<cppo::OWeakObject*>(this));
    // The range check above guarantees that the number fits sal_uInt16.
    aPrinter.SetCopyCount(sal_uInt16(nCopies), true);
    // A listener sees the start followed either by the failure or by spooled and completed, in
    // that order. printTo therefore has to stay inside the try block, or a failure would leave a
    // started job without an end.
    tellPrintJob(view::PrintableState_JOB_STARTED);
    try
    {
        printTo(aPrinter, aPages);
    }
    catch (const orv::Exception&)
    {
        tellPrintJob(view::PrintableState_JOB_FAILED);
        // Rethrows the caught exception itself, so the caller gets the IOException or
        // DisposedException of printTo with its own type and message.
        throw;
    }
    tellPrintJob(view::PrintableState_JOB_SPOOLED);
    tellPrintJob(view::PrintableState_JOB_COMPLETED);
}

// Outside the lock: a listener may call back.
void Document::tellPrintJob(view::PrintableState eState)
{
    std::vector<orv::Reference<view::XPrintJobListener>> aListeners;
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // The copy lets listeners add or remove themselves while being told; the change takes
        // effect with the next event.
        aListeners = m_aPrintJobListeners;
    }
    view::PrintJobEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.State = eState;
    for (const auto& x : aListeners)
        x->printJobEvent(aEvent);
}

// Copies the paragraphs, the page format and the title under the lock and prints from the copies
// without it. Edits made during a long job neither wait for it nor get into it.
void Document::printTo(Printer& rPrinter, const OUString& rPages)
{
    std::vector<std::u16string> aParagraphs;
    PageFormat aPage;
    OUString aTitle;
    {
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        aParagraphs = printedParagraphs(*m_pCore->pData);
        aPage = m_pCore->pData->page;
        aTitle = m_aLocation.isEmpty() ? OUString(u"Untitled")
                                       : m_aLocation.copy(m_aLocation.lastIndexOf(u'/') + 1);
    }
    OUString aError;
    // Failure comes back as false with the reason in aError and is turned into an exception here,
    // which print and storeTo pass on to their callers.
    if (!printParagraphs(aParagraphs, aPage,
                         std::u16string_view(rPages.getStr(), std::size_t(rPages.getLength())),
                         rPrinter, aTitle, aError))
        throw io::IOException(aError, static_cast<cppo::OWeakObject*>(this));
}

// Stores as OpenDocument text, the one format this document writes, or exports every page as
// PDF; "Overwrite" false keeps a file that exists.
void Document::storeTo(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const OUString aFilter = argument(rArgs, u"FilterName");
    // An empty name stands for OpenDocument text. The filter, the URL and the existing file are
    // checked in turn before the date is set or anything is written.
    if (!aFilter.isEmpty() && aFilter != TEXT_TYPE_NAME && aFilter != PDF_EXPORT_FILTER)
        throw io::IOException(u"The text document cannot be stored with the filter " + aFilter,
                              static_cast<cppo::OWeakObject*>(this));
    const std::string aPath = systemPath(rURL, static_cast<cppo::OWeakObject*>(this));
    struct stat aStat;
    // The comparison holds only for a flag that is given and false: an empty optional is not equal
    // to false, so without the argument an existing file is replaced. Testing with "!" instead
    // would ask whether the flag is missing. The file is looked up just when the flag forbids
    // overwriting, and only its existence counts.
    if (flagArgument(rArgs, u"Overwrite") == false && ::stat(aPath.c_str(), &aStat) == 0)
        throw io::IOException(u"The file " + rURL + u" exists and is not to be overwritten",
                              static_cast<cppo::OWeakObject*>(this));
    // The export is a print job with a file as its target, so it takes the same way as print(). It
    // is not announced to print job listeners and does not change the document's date.
    if (aFilter == PDF_EXPORT_FILTER)
    {
        Printer aPdf;
        aPdf.SetPrintFile(OUString::fromUtf8(aPath.c_str()));
        printTo(aPdf, OUString());
        return;
    }
    std::vector<sal_uInt8> aBytes;
    {
        // The lock covers setting the date and building the bytes, so the package shows one state
        // of the document. The file is written after it is released.
        std::lock_guard aGuard(m_pCore->mutex);
        checkAlive();
        // A saved document carries the date it was saved.
        m_pCore->pData->date = currentUtcTime();
        aBytes = writeTextDocument(*m_pCore->pData);
    }
    try
    {
        // A failure of the storage is turned into an IOException, the type callers also get for a
        // refused filter or a file not to be overwritten.
        QotWriteFileSafely(aPath, aBytes);
    }
    catch (const QotStorageError& e)
    {
        throw io::IOException(OUString::fromUtf8(e.what()), static_cast<cppo::OWeakObject*>(this));
    }
}

orv::Reference<container::XEnumerationAccess> Document::getTextFields()
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkAlive();
    // In the order of the text: a table's, cell by cell, where the table stands.
    std::vector<std::pair<sal_Int32, orv::Any>> aPlaced;
    const auto& pBody = m_pCore->pData->body;
    // A negative position means the text is the body, whose annotations sort by their own anchors.
    // Positions in a cell count within that cell and cannot be compared with the body's, so a
    // cell's annotations all take the position of their table.
    auto add = [&](sal_Int32 nPos, const std::shared_ptr<TextBody>& pText,
                   const orv::Reference<text::XText>& xText)
    {
        for (const auto& p : pText->annotationsInTextOrder())
            aPlaced.emplace_back(
                nPos < 0 ? p->anchor->pos : nPos,
                orv::Any(orv::Reference<text::XTextField>(
                    m_pCore->annotationObject(p, pText, xText, m_pCore), orv::QUERY)));
    };
    add(-1, pBody, m_xText);
    for (const auto& pTable : pBody->tables)
        for (const auto& pCell : pTable->cells)
            add(pTable->anchor->pos, pCell, m_pCore->cellObject(pCell, m_pCore));
    // Annotations of the body at 5 and 20 and two in cells of a table at 12 arrive as 5, 20, 12,
    // 12 and leave as 5, 12, 12, 20. The sort must be stable: the two with 12 are equal to it, and
    // their order by cell would otherwise be lost.
    std::stable_sort(aPlaced.begin(), aPlaced.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<OUString, orv::Any>> aItems;
    for (auto& r : aPlaced)
        aItems.emplace_back(OUString(), std::move(r.second));
    return new Contents(std::move(aItems), orv::typeOf<orv::Reference<text::XTextField>>());
}

orv::Reference<container::XNameAccess> Document::getBookmarks()
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkAlive();
    // The result is a snapshot. A bookmark inserted or renamed later shows up when the caller asks
    // again, not in a list already handed out.
    std::vector<std::pair<OUString, orv::Any>> aItems;
    const auto& pBody = m_pCore->pData->body;
    for (const auto& p : pBody->bookmarks)
        aItems.emplace_back(ou(p->name),
                            orv::Any(orv::Reference<text::XTextContent>(
                                m_pCore->bookmarkObject(p, pBody, m_xText, m_pCore), orv::QUERY)));
    return new Contents(std::move(aItems), orv::typeOf<orv::Reference<text::XTextContent>>());
}

orv::Reference<container::XNameAccess> Document::getTextTables()
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkAlive();
    std::vector<std::pair<OUString, orv::Any>> aItems;
    const auto& pBody = m_pCore->pData->body;
    // Covers the tables standing in the body itself, in the order the body keeps them.
    for (const auto& p : pBody->tables)
        aItems.emplace_back(ou(p->name),
                            orv::Any(orv::Reference<text::XTextTable>(
                                m_pCore->tableObject(p, pBody, m_xText, m_pCore), orv::QUERY)));
    return new Contents(std::move(aItems), orv::typeOf<orv::Reference<text::XTextTable>>());
}

// The contents of one kind in every text of the document by name, as the text lists them.
template <class Ifc, class List, class Make>
orv::Reference<container::XNameAccess> Document::contentsOfAllTexts(List&& list, Make&& make)
{
    // The lock is held while every text is visited, so list and make run under it and need none of
    // their own. list picks the contents of one text; make turns each into its object, given the
    // text's data and the text's object it belongs to.
    std::lock_guard aGuard(m_pCore->mutex);
    checkAlive();
    std::vector<std::pair<OUString, orv::Any>> aItems;
    m_pCore->forEachText(
        m_xText, m_pCore,
        [&](const std::shared_ptr<TextBody>& pText, const orv::Reference<text::XText>& xText)
        {
            // list returns its result by value, and the loop keeps that copy alive to its end, so
            // making the objects cannot disturb the vector being walked.
            for (const auto& p : list(*pText))
                aItems.emplace_back(
                    ou(p->name), orv::Any(orv::Reference<Ifc>(make(p, pText, xText), orv::QUERY)));
        });
    return new Contents(std::move(aItems), orv::typeOf<orv::Reference<Ifc>>());
}

orv::Reference<container::XNameAccess> Document::getTextFrames()
{
    // The type in angle brackets is the interface each frame is handed out as, and also the
    // element type the list reports.
    return contentsOfAllTexts<text::XTextFrame>(
        [](const TextBody& r) { return r.frames; },
        [&](const auto& p, const auto& pText, const auto& xText)
        { return m_pCore->frameObject(p, pText, xText, m_pCore); });
}

orv::Reference<container::XNameAccess> Document::getTextSections()
{
    // Sections are asked for in the order of the text, while frames come in the order their vector
    // has.
    return contentsOfAllTexts<text::XTextContent>(
        [](const TextBody& r) { return r.sectionsInTextOrder(); },
        [&](const auto& p, const auto& pText, const auto& xText)
        { return m_pCore->sectionObject(p, pText, xText, m_pCore); });
}

orv::Reference<container::XNameAccess> Document::getStyleFamilies()
{
    std::lock_guard aGuard(m_pCore->mutex);
    checkAlive();
    const auto aStyleType = orv::typeOf<orv::Reference<com::tav::quor::style::XStyle>>();
    // Two levels of lists: getByName("PageStyles") gives the family, and "Standard" in it gives
    // the style. Both lists and the style object are new at each call, but the style works on the
    // shared core, so two callers change the same page.
    orv::Reference<container::XNameAccess> xPageStyles(new Contents(
        {{u"Standard",
          orv::Any(orv::Reference<com::tav::quor::style::XStyle>(new PageStyle(m_pCore)))}},
        aStyleType));
    return new Contents({{u"PageStyles", orv::Any(xPageStyles)}},
                        orv::typeOf<orv::Reference<container::XNameAccess>>());
}

// Names OpenDocument text packages by their mimetype entry.
class TypeDetection
    : public cppo::WeakImplHelper<document::XExtendedFilterDetection, lang::XServiceInfo>
{
public:
    OUString detect(orv::Sequence<beans::PropertyValue>& rDescriptor) override
    {
        const OUString aURL = argument(rDescriptor, u"URL");
        OUString aPath;
        // Detection answers "not this type" with an empty string. A URL that is no file, a missing
        // file and a file of another kind all end that way and do not throw.
        if (osl_getSystemPathFromFileURL(aURL.pData, &aPath.pData) != osl_File_E_None)
            return {};
        std::ifstream aFile(aPath.toUtf8().getStr(), std::ios::binary);
        // Room for 77 bytes: the first 38 are the ZIP entry's fixed header of 30 and the name
        // "mimetype" of 8, the other 39 the type's text. A file too short to fill it is refused
        // before any byte is compared.
        char aHead[38 + 39] = {};
        aFile.read(aHead, sizeof aHead);
        // A package's first entry is "mimetype", stored, so its content stands at offset 38.
        static constexpr char MIME[] = "application/vnd.oasis.opendocument.text";
        if (aFile.gcount() < std::streamsize(sizeof aHead) ||
            std::string(aHead, 4) != std::string("PK\x03\x04", 4) ||
            std::string(aHead + 30, 8) != "mimetype" || std::string(aHead + 38, 39) != MIME)
            return {};
        // The same name storeTo accepts as "FilterName", so a detected type can be given back when
        // storing.
        return TEXT_TYPE_NAME;
    }
    OUString getImplementationName() override { return DETECTION_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {DETECTION_SERVICE_NAME}; }
};

} // namespace

orv::Reference<orv::XInterface>
createTextDocument(const orv::Reference<orv::XComponentContext>& xContext)
{
    // This reference must exist before makeView, which makes and releases references to the
    // document. The returned one is taken before this one ends, so the count does not fall to zero
    // in between.
    rtl::Reference<Document> xDoc = new Document(xContext);
    xDoc->makeView();
    return static_cast<cppo::OWeakObject*>(xDoc.get());
}

orv::Reference<orv::XInterface> createTypeDetection()
{
    return static_cast<cppo::OWeakObject*>(new TypeDetection());
}

// The forms: each of the document's forms with its controls' models in their order.
orv::Reference<drawing::XDrawPage> Document::getDrawPage()
{
    // The function below captures the core and not the document, so a page that outlives the
    // document can still list the forms.
    const std::shared_ptr<DocumentCore> pCore = m_pCore;
    return makeDrawPage(
        pCore,
        [pCore]
        {
            // The function locks for itself, because it may run long after getDrawPage has
            // returned.
            std::lock_guard aGuard(pCore->mutex);
            std::vector<std::pair<OUString, orv::Any>> aForms;
            // Builds a list of forms by name in which each element is again a list, that of the
            // form's control models. For a form "F" with the controls "a" and "b", getByName("F")
            // gives a list whose index 0 is the model of "a".
            for (const FormData& rForm : pCore->pData->forms)
            {
                std::vector<std::pair<OUString, orv::Any>> aModels;
                for (const auto& p : rForm.controls)
                    aModels.emplace_back(ou(p->name), orv::Any(formControlModel(pCore, p)));
                aForms.emplace_back(
                    ou(rForm.name),
                    orv::Any(orv::Reference<container::XNameAccess>(new Contents(
                        std::move(aModels), orv::typeOf<orv::Reference<awt::XControlModel>>()))));
            }
            return orv::Reference<container::XNameAccess>(new Contents(
                std::move(aForms), orv::typeOf<orv::Reference<container::XNameAccess>>()));
        });
}

} // namespace textdoc

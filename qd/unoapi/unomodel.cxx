// The document's automation model: its registration with the document, services by name, pages and
// masters, properties, style families and custom shows.

#include <unoapi/unomodel.hxx>
#include <unoapi/unolayer.hxx>
#include <unoapi/unorender.hxx>

#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <unoapi/unocustomshow.hxx>
#include <unoapi/unodrawpage.hxx>
#include <unoapi/unolinktargets.hxx>
#include <slideshow/slideshow.hxx>

#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <osl/interlck.h>
#include <itemstore/hint.hxx>
#include <shapekit/drawevent.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/unonumrules.hxx>
#include <shapekit/unoxtable.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <cppo/typeprovider.hxx>
#include <comphelper/propertysethelper.hxx>
#include <i18npool/mslangid.hxx>

#include <iterator>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace style = com::tav::quor::style;
namespace ucb = com::tav::quor::ucb;
namespace view = com::tav::quor::view;
using rtl::OUString;

// The shell is the base model's object shell and the document comes from it, so a null shell gives
// a model without a document. mbImpressDoc is worked out from mpDoc, so mpDoc has to stay declared
// before it in the class: members are initialised in declaration order, whatever the order written
// here.
QdXBrevantDocument::QdXBrevantDocument(qd::DrawDocShell* pShell, bool bClipboard)
    : QfxBaseModel(pShell), mpDoc(pShell ? pShell->GetDoc() : nullptr),
      mbImpressDoc(mpDoc && mpDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS),
      mbClipboard(bClipboard)
{
    Register();
}

// This form is for a document that has no shell. GetDocShell() then has no shell to give from the
// base, so code that needs one has to test for null, as initializeDocument() and Notify() do.
QdXBrevantDocument::QdXBrevantDocument(QdDrawDocument* pDoc, bool bClipboard)
    : QfxBaseModel(nullptr), mpDoc(pDoc),
      mbImpressDoc(mpDoc && mpDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS),
      mbClipboard(bClipboard)
{
    Register();
}

// Ties model and document together in both directions: the model hears the document's hints
// through Notify(), and the document can name its model, which GetDocumentObjectOfModel() depends
// on. dispose() undoes both ties.
void QdXBrevantDocument::Register()
{
    if (!mpDoc)
        return;
    StartListening(*mpDoc);
    // the weak reference needs a counted object: hold this one through it
    osl_atomic_increment(&m_refCount);
    mpDoc->setOrvModel(static_cast<cppo::OWeakObject&>(*this));
    // A plain decrement, not release(): during construction the count goes from 1 back to 0, and
    // release() would take that for the last reference, dispose the model and delete it before its
    // constructor has returned.
    osl_atomic_decrement(&m_refCount);
}

QdXBrevantDocument::~QdXBrevantDocument() = default;

qd::DrawDocShell* QdXBrevantDocument::GetDocShell() const
{
    // The unchecked cast holds because the constructors hand the base either a DrawDocShell or
    // null. A new constructor has to keep to that.
    return static_cast<qd::DrawDocShell*>(GetObjectShell());
}

// Disposes the model when the last reference goes, while that reference still counts. The
// reference that dispose() takes on the object raises the count from 1 to 2, and giving it back
// finds 2 here, so the branch isn't entered a second time. Only then does the base drop the count
// to 0.
void QdXBrevantDocument::release() noexcept
{
    if (m_refCount == 1 && !mbDisposed)
    {
        try
        {
            dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // the object ends anyway; a listener failing in its disposing changes nothing
            cppo::logDroppedException();
        }
    }
    QfxBaseModel::release();
}

const orv::Sequence<sal_Int8>& QdXBrevantDocument::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

// Finds the C++ object behind an interface through getSomething(), which answers to the id of
// getOrvTunnelImplementationId(). An object of another class gives null, so callers have to test
// the result.
QdXBrevantDocument* QdXBrevantDocument::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdXBrevantDocument>(x);
}

rtl::Reference<QdXBrevantDocument>
QdXBrevantDocument::GetDocumentObjectOfModel(const QdDrawDocument& rDoc)
{
    const orv::Reference<orv::XInterface> xModel = rDoc.getOrvModel();
    QdXBrevantDocument* pModel = getImplementation(xModel);
    // A document can still name a model that has moved on: when Notify() takes the shell's new
    // document, the old one keeps its pointer to this model. Comparing both directions keeps
    // events of the old document from going out through a model that now shows another.
    if (pModel && pModel->GetDoc() != &rDoc)
        pModel = nullptr;
    return pModel;
}

// The gate for API methods that need the document. mpDoc is null after dispose(), after the
// document reported itself cleared, or when the model was made without one; each case becomes a
// DisposedException instead of a null access. Some callers use it for that exception alone and
// ignore the result.
QdDrawDocument& QdXBrevantDocument::CheckedDoc() const
{
    if (!mpDoc)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdXBrevantDocument*>(this)));
    return *mpDoc;
}

// Does nothing without a document, so it can be called late in an operation without another check.
void QdXBrevantDocument::SetModified()
{
    if (mpDoc)
        mpDoc->SetChanged(true);
}

// Gives an empty document its first pages the first time somebody asks for pages or the handout
// master. Once pages exist, later calls change nothing, so each getter may call it freely. It
// returns quietly without a document, which is why callers run CheckedDoc() first.
void QdXBrevantDocument::initializeDocument()
{
    if (mbClipboard || !mpDoc)
        return;
    switch (mpDoc->GetPageCount())
    {
    case 0:
        // a document made by service name and never loaded starts as a new one: its default
        // styles come first, so that the first pages and later saving find them
        if (!mpDoc->IsNewOrLoadCompleted() && GetDocShell())
            GetDocShell()->InitNew();
        mpDoc->CreateFirstPages();
        mpDoc->StopWorkStartupDelay();
        break;
    case 1:
        // A document with exactly one page lacks the handout, slide and notes pages of a full one.
        // Marking it as clipboard makes every later call return at the first test, so it isn't
        // filled up with standard pages afterwards.
        mbClipboard = true;
        break;
    default:
        break;
    }
}

namespace
{

/** The layer ids of the background and background objects layers, which a new slide shows of
    its master as its reference slide does. */
void backgroundLayers(const QdDrawDocument& rDoc, QdrLayerID& rBackground, QdrLayerID& rObjects)
{
    // The layers are found by their names from the resources. A layer that doesn't exist comes
    // back as QDRLAYER_NOTFOUND, and InsertStandardPage() tests for that before it uses the id as
    // a bit position.
    const QdrLayerAdmin& rAdmin = rDoc.GetLayerAdmin();
    rBackground = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString(), false);
    rObjects = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
}

// Copies size, borders and orientation and empties the name. The last matters for clones, which
// would otherwise carry the name of the page they were copied from.
void takeGeometry(QdPage& rPage, const QdPage& rFrom)
{
    rPage.SetSize(rFrom.GetSize());
    rPage.SetBorder(rFrom.GetLftBorder(), rFrom.GetUppBorder(), rFrom.GetRgtBorder(),
                    rFrom.GetLwrBorder());
    rPage.SetOrientation(rFrom.GetOrientation());
    rPage.SetName(OUString());
}

} // namespace

// Inserts a slide with its notes page behind slide nIndex, or behind the last slide if nIndex is
// too large, and returns the slide. With bDuplicate the two pages are clones of the reference
// pages; otherwise they are empty pages that take over master, layout name and geometry. The
// document owns the pages once they are inserted.
QdPage* QdXBrevantDocument::InsertStandardPage(sal_uInt16 nIndex, bool bDuplicate)
{
    QdDrawDocument& rDoc = CheckedDoc();
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    if (nCount == 0 && rDoc.GetPageCount() <= 1)
    {
        // the first slide comes with the handout page before it and its notes page after it,
        // so that slide i stays at position 2i + 1
        rDoc.CreateFirstPages();
        if (QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD))
        {
            SetModified();
            return pSlide;
        }
    }
    // Reached when there were no slides and either other pages exist or CreateFirstPages() brought
    // no slide; nCount is still the value read at the start. A single page of 21000 by 29700, 21
    // by 29.7 cm in the document's hundredths of a millimetre, is then put at the front, without a
    // notes page.
    if (nCount == 0)
    {
        auto* pPage = static_cast<QdPage*>(rDoc.AllocPage(false));
        pPage->SetSize(Size(21000, 29700));
        rDoc.InsertPage(pPage, 0);
        SetModified();
        return pPage;
    }
    // The clamp keeps the reference on an existing slide: with 3 slides, nIndex 7 becomes 2.
    // nCount is at least 1 here, so nCount - 1 can't wrap.
    QdPage* pRef = rDoc.GetQdPage(std::min<sal_uInt16>(nIndex, nCount - 1), PK_STANDARD);
    const sal_uInt16 nPos = pRef->GetPageNum();
    // The notes page belonging to a slide is the page right after it. The kind is checked further
    // down, before the page is used as one.
    auto* pRefNotes = dynamic_cast<QdPage*>(rDoc.GetPage(nPos + 1));
    QdrLayerID nBackground, nObjects;
    backgroundLayers(rDoc, nBackground, nObjects);
    SetOfByte aVisible = pRef->TRG_GetMasterPageVisibleLayers();
    rDoc.StopWorkStartupDelay();

    auto* pSlide = static_cast<QdPage*>(bDuplicate ? pRef->Clone() : rDoc.AllocPage(false));
    takeGeometry(*pSlide, *pRef);
    // Skips the reference slide and its notes page. With the reference slide 1 at position 3 and
    // its notes at 4, the new slide goes to 5 and its notes to 6, and whatever followed moves up
    // by two.
    rDoc.InsertPage(pSlide, nPos + 2);
    if (!bDuplicate)
    {
        // A clone brings its master and layout along; an empty page has to be given them. The
        // master is asked for only after TRG_HasMasterPage(), as a page may have none.
        if (pRef->TRG_HasMasterPage())
            pSlide->TRG_SetMasterPage(pRef->TRG_GetMasterPage());
        pSlide->SetLayoutName(pRef->GetLayoutName());
        pSlide->SetAutoLayout(AUTOLAYOUT_NONE, true, false);
    }
    if (nBackground != QDRLAYER_NOTFOUND)
        aVisible.Set(nBackground, pRef->TRG_GetMasterPageVisibleLayers().IsSet(nBackground));
    if (nObjects != QDRLAYER_NOTFOUND)
        aVisible.Set(nObjects, pRef->TRG_GetMasterPageVisibleLayers().IsSet(nObjects));
    // Set for clones and new pages alike, and after the master was assigned above, so the new
    // slide shows the same master layers as its reference.
    pSlide->TRG_SetMasterPageVisibleLayers(aVisible);

    // Notes are added only if the reference slide really has a notes page behind it. The kind is
    // set before the page goes in at nPos + 3, directly behind the new slide, which keeps slides
    // and notes alternating.
    if (pRefNotes && pRefNotes->GetPageKind() == PK_NOTES)
    {
        auto* pNotes =
            static_cast<QdPage*>(bDuplicate ? pRefNotes->Clone() : rDoc.AllocPage(false));
        takeGeometry(*pNotes, *pRefNotes);
        pNotes->SetPageKind(PK_NOTES);
        rDoc.InsertPage(pNotes, nPos + 3);
        if (!bDuplicate)
        {
            if (pRefNotes->TRG_HasMasterPage())
                pNotes->TRG_SetMasterPage(pRefNotes->TRG_GetMasterPage());
            pNotes->SetLayoutName(pRefNotes->GetLayoutName());
            pNotes->SetAutoLayout(AUTOLAYOUT_NOTES, true, false);
        }
    }
    SetModified();
    return pSlide;
}

// Asks this class's interfaces in groups and the base model last. The custom show and presentation
// suppliers are offered only for presentations, so a client can tell the two document kinds apart
// by querying. An interface added here belongs in getTypes() too.
orv::Any QdXBrevantDocument::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XServiceInfo*>(this),
                                         static_cast<beans::XPropertySet*>(this),
                                         static_cast<lang::XMultiServiceFactory*>(this),
                                         static_cast<drawing::XDrawPageDuplicator*>(this),
                                         static_cast<drawing::XMasterPagesSupplier*>(this),
                                         static_cast<drawing::XDrawPagesSupplier*>(this),
                                         static_cast<presentation::XHandoutMasterSupplier*>(this),
                                         static_cast<document::XLinkTargetSupplier*>(this),
                                         static_cast<style::XStyleFamiliesSupplier*>(this));
    if (!aRet.hasValue())
        aRet = cppo::queryInterface(rType, static_cast<drawing::XLayerSupplier*>(this),
                                    static_cast<view::XRenderable*>(this),
                                    static_cast<frame::XLoadable*>(this),
                                    static_cast<document::XViewDataSupplier*>(this),
                                    static_cast<ucb::XAnyCompareFactory*>(this));
    if (!aRet.hasValue() && mbImpressDoc)
        aRet = cppo::queryInterface(rType,
                                    static_cast<presentation::XCustomPresentationSupplier*>(this),
                                    static_cast<presentation::XPresentationSupplier*>(this));
    return aRet.hasValue() ? aRet : QfxBaseModel::queryInterface(rType);
}

// The name argument is ignored: the one comparison offered is the one for numbering rules.
orv::Reference<ucb::XAnyCompare> QdXBrevantDocument::createAnyCompare(const OUString&)
{
    return QvxCreateNumRuleCompare();
}

// Lists the types that queryInterface() answers, with the base model's types added. The list
// depends on mbImpressDoc and therefore must not be cached in a static shared by all models.
orv::Sequence<orv::Type> QdXBrevantDocument::getTypes()
{
    SolarMutexGuard aGuard;
    // the handout master supplier answers in drawings too, but is listed for presentations
    cppo::OTypeCollection aOwn(
        orv::typeOf<beans::XPropertySet>(), orv::typeOf<lang::XServiceInfo>(),
        orv::typeOf<lang::XMultiServiceFactory>(), orv::typeOf<drawing::XDrawPageDuplicator>(),
        orv::typeOf<drawing::XMasterPagesSupplier>(), orv::typeOf<drawing::XDrawPagesSupplier>(),
        orv::typeOf<document::XLinkTargetSupplier>(), orv::typeOf<style::XStyleFamiliesSupplier>(),
        orv::typeOf<drawing::XLayerSupplier>(), orv::typeOf<view::XRenderable>(),
        orv::typeOf<frame::XLoadable>(), orv::typeOf<document::XViewDataSupplier>(),
        orv::typeOf<ucb::XAnyCompareFactory>());
    if (mbImpressDoc)
        return cppo::OTypeCollection(
                   aOwn.getTypes(), orv::typeOf<presentation::XPresentationSupplier>(),
                   orv::typeOf<presentation::XCustomPresentationSupplier>(),
                   orv::typeOf<presentation::XHandoutMasterSupplier>(), QfxBaseModel::getTypes())
            .getTypes();
    return cppo::OTypeCollection(aOwn.getTypes(), QfxBaseModel::getTypes()).getTypes();
}

orv::Sequence<sal_Int8> QdXBrevantDocument::getImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

// Cuts the model off from its document, lets the base tell its listeners, then disposes the helper
// objects handed out earlier. A second call returns at once. From here on CheckedDoc() throws, and
// the page collections throw as well.
void QdXBrevantDocument::dispose()
{
    SolarMutexGuard aGuard;
    if (mbDisposed)
        return;
    // whoever is told may let go of the document object: it lives to the end of this call
    orv::Reference<orv::XInterface> xKeep(static_cast<cppo::OWeakObject&>(*this));
    if (mpDoc)
    {
        EndListening(*mpDoc);
        // The document's pointer is cleared only if it still names this model; if another model
        // has registered with the document since, that registration stays.
        if (mpDoc->getOrvModel() == xKeep)
            mpDoc->setOrvModel(nullptr);
    }
    // Cleared before the base tells its listeners, so one that calls back into the model gets a
    // DisposedException and can't reach the document any more.
    mpDoc = nullptr;
    QfxBaseModel::dispose();
    mbDisposed = true;
    // An empty reference, or an object without XComponent, fails the query and is passed over, so
    // helpers that were never asked for need no check of their own.
    const auto disposeIfAlive = [](const orv::Reference<orv::XInterface>& x)
    {
        orv::Reference<lang::XComponent> xComponent(x, orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    };
    disposeIfAlive(mxLinks);
    mxLinks.clear();
    // The collections keep a plain pointer to this model. Disposing them here clears it through
    // their disposing(), so a client that still holds one gets an exception, not a pointer to a
    // deleted model.
    disposeIfAlive(mxLayerManager.get());
    disposeIfAlive(mxDrawPagesAccess.get());
    disposeIfAlive(mxMasterPagesAccess.get());
    disposeIfAlive(mxCustomPresentationAccess.get());
    for (auto* pTable : {&mxDashTable, &mxGradientTable, &mxHatchTable, &mxBitmapTable,
                         &mxTransGradientTable, &mxMarkerTable, &mxDrawingPool})
        pTable->clear();
}

void QdXBrevantDocument::lockControllers()
{
    SolarMutexGuard aGuard;
    CheckedDoc().setLock(true);
}

void QdXBrevantDocument::unlockControllers()
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    // An unlock without a lock before it does nothing.
    if (rDoc.isLocked())
        rDoc.setLock(false);
}

bool QdXBrevantDocument::hasControllersLocked()
{
    SolarMutexGuard aGuard;
    return CheckedDoc().isLocked();
}

// Tries this class's own tunnel id first and leaves other ids to the base, so both kinds of lookup
// work on the same object.
sal_Int64 QdXBrevantDocument::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QfxBaseModel::getSomething(rId);
}

// Hands out the slide collection. On a document without pages this call also creates the first
// pages, so merely asking for the collection can change the document. CheckedDoc() has to come
// first, because initializeDocument() would pass over a missing document in silence.
orv::Reference<drawing::XDrawPages> QdXBrevantDocument::getPageCollection()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    initializeDocument();
    // An existing collection is reused, and a new one is made only if none is there. The local
    // reference keeps a new object alive while it is stored in the member.
    orv::Reference<drawing::XDrawPages> xPages = mxDrawPagesAccess.get();
    if (!xPages.is())
    {
        xPages = new QdDrawPagesAccess(this);
        mxDrawPagesAccess = xPages;
    }
    return xPages;
}

orv::Reference<drawing::XDrawPages> QdXBrevantDocument::getMasterPageCollection()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    initializeDocument();
    orv::Reference<drawing::XDrawPages> xPages = mxMasterPagesAccess.get();
    if (!xPages.is())
    {
        xPages = new QdMasterPagesAccess(this);
        mxMasterPagesAccess = xPages;
    }
    return xPages;
}

// Unlike the page collections, this doesn't call initializeDocument(): asking for the custom shows
// leaves an empty document empty.
orv::Reference<container::XNameContainer> QdXBrevantDocument::getCustomShows()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    orv::Reference<container::XNameContainer> xShows = mxCustomPresentationAccess.get();
    if (!xShows.is())
    {
        xShows = new QdXCustomPresentationAccess(*this);
        mxCustomPresentationAccess = xShows;
    }
    return xShows;
}

orv::Reference<presentation::XPresentation2> QdXBrevantDocument::getSlideShow()
{
    SolarMutexGuard aGuard;
    return qd::SlideShow::GetSlideShowOfDocument(&CheckedDoc()).get();
}

// The handout master is one of the pages that initializeDocument() may have to create, so that
// runs before the lookup. If there is still none, the result is an empty reference, not an
// exception.
orv::Reference<drawing::XDrawPage> QdXBrevantDocument::getHandoutMaster()
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    initializeDocument();
    QdPage* pMaster = rDoc.GetMasterQdPage(0, PK_HANDOUT);
    if (!pMaster)
        return {};
    return orv::Reference<drawing::XDrawPage>(pMaster->getOrvPage(), orv::QUERY);
}

// Copies a slide together with its notes and puts the copy right behind the original. Master
// pages, notes, handouts, pages of other documents and foreign objects give an empty reference.
orv::Reference<drawing::XDrawPage>
QdXBrevantDocument::duplicate(const orv::Reference<drawing::XDrawPage>& x)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    QdGenericDrawPage* pObject = QdGenericDrawPage::getImplementation(x);
    QdPage* pPage = pObject ? pObject->GetPage() : nullptr;
    // only a slide of this document has a place to be copied to
    if (!pPage || pPage->GetModel() != &rDoc || pPage->IsMasterPage() ||
        pPage->GetPageKind() != PK_STANDARD)
        return {};
    // Turns the page position back into a slide index, the reverse of 2i + 1: a slide at position
    // 5 gives (5 - 1) / 2 = 2. InsertStandardPage() then takes that same slide as its reference,
    // and the copy lands at 7.
    QdPage* pCopy = InsertStandardPage(sal_uInt16((pPage->GetPageNum() - 1) / 2), true);
    return orv::Reference<drawing::XDrawPage>(pCopy->getOrvPage(), orv::QUERY);
}

orv::Reference<container::XNameAccess> QdXBrevantDocument::getLinks()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    // Created on first use and kept until dispose(), which disposes and clears it.
    if (!mxLinks.is())
        mxLinks = new QdDocLinkTargets(*this);
    return mxLinks;
}

orv::Reference<container::XNameAccess> QdXBrevantDocument::getStyleFamilies()
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    QdStyleSheetPool* pPool = rDoc.GetQdStyleSheetPool();
    if (!pPool)
        return {};
    // The style sheet pool is itself the container of the families, so no wrapper is made. A
    // document without a pool gives an empty reference.
    return static_cast<container::XNameAccess*>(pPool);
}

namespace
{
// The handles connect the names in modelPropertyInfo() with the cases in setPropertyValue() and
// getPropertyValue(). A new property needs an entry in all of these; a handle without a case ends
// in UnknownPropertyException although the name is listed.
enum ModelProperty : sal_Int32
{
    MODEL_CHAR_LOCALE = 1,
    MODEL_TAB_STOP = 2,
    MODEL_VISIBLE_AREA = 3,
    MODEL_MAP_UNIT = 4,
    MODEL_FORBIDDEN_CHARACTERS = 5,
    MODEL_AUTO_CONTROL_FOCUS = 6,
    MODEL_APPLY_FORM_DESIGN_MODE = 7,
    MODEL_BASIC_LIBRARIES = 8,
    MODEL_RUNTIME_UID = 9,
    MODEL_BUILD_ID = 10,
    MODEL_HAS_VALID_SIGNATURES = 11,
    MODEL_DIALOG_LIBRARIES = 12,
};

// The getter and the setter of CharLocale both use this id and have to stay on the same one, or a
// locale that was set would not be the one read back.
constexpr sal_uInt16 WHICH_LANGUAGE = 4019;
// the visible area as the shell keeps it, not a thumbnail's or a print's
constexpr sal_uInt16 ASPECT_CONTENT = 1;
// This attribute only informs clients through the property set info. The refusal itself comes from
// the cases in setPropertyValue(), so marking an entry READONLY is not enough to protect it.
constexpr sal_Int16 READONLY = beans::PropertyAttribute::READONLY;

// Built on the first call and shared by all models, as nothing in the table depends on a single
// document. Presentations and drawings therefore list the same properties.
const rtl::Reference<comphelper::PropertySetInfo>& modelPropertyInfo()
{
    static const comphelper::PropertyMapEntry s_aMap[] = {
        {u"BuildId", MODEL_BUILD_ID, orv::typeOf<OUString>(), 0, 0},
        {u"CharLocale", MODEL_CHAR_LOCALE, orv::typeOf<lang::Locale>(), 0, 0},
        {u"TabStop", MODEL_TAB_STOP, orv::typeOf<sal_Int32>(), 0, 0},
        {u"VisibleArea", MODEL_VISIBLE_AREA, orv::typeOf<awt::Rectangle>(), 0, 0},
        {u"MapUnit", MODEL_MAP_UNIT, orv::typeOf<sal_Int16>(), READONLY, 0},
        {u"ForbiddenCharacters", MODEL_FORBIDDEN_CHARACTERS, orv::typeOf<orv::XInterface>(),
         READONLY, 0},
        {u"AutomaticControlFocus", MODEL_AUTO_CONTROL_FOCUS, orv::typeOf<bool>(), 0, 0},
        {u"ApplyFormDesignMode", MODEL_APPLY_FORM_DESIGN_MODE, orv::typeOf<bool>(), 0, 0},
        {u"BasicLibraries", MODEL_BASIC_LIBRARIES, orv::typeOf<orv::XInterface>(), READONLY, 0},
        {u"DialogLibraries", MODEL_DIALOG_LIBRARIES, orv::typeOf<orv::XInterface>(), READONLY, 0},
        {u"RuntimeUID", MODEL_RUNTIME_UID, orv::typeOf<OUString>(), READONLY, 0},
        {u"HasValidSignatures", MODEL_HAS_VALID_SIGNATURES, orv::typeOf<bool>(), READONLY, 0},
    };
    static const rtl::Reference<comphelper::PropertySetInfo> s_xInfo(
        new comphelper::PropertySetInfo(s_aMap, std::size(s_aMap)));
    return s_xInfo;
}

/** The handle of a name; an unknown name raises UnknownPropertyException. */
sal_Int32 modelHandle(const OUString& rName, cppo::OWeakObject* pContext)
{
    const comphelper::PropertyMapEntry* pEntry = modelPropertyInfo()->find(rName);
    if (!pEntry)
        throw beans::UnknownPropertyException(rName, pContext);
    return pEntry->m_nHandle;
}

// Takes a value of type T out of the Any or throws. Callers run it before they touch the document,
// so a value of the wrong type leaves the property as it was.
template <class T> T extracted(const orv::Any& rValue, cppo::OWeakObject* pContext)
{
    T aValue{};
    if (!(rValue >>= aValue))
        throw lang::IllegalArgumentException(OUString(), pContext, 0);
    return aValue;
}
} // namespace

orv::Reference<beans::XPropertySetInfo> QdXBrevantDocument::getPropertySetInfo()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    return modelPropertyInfo().get();
}

/** Checks the value of one property of the document and stores it. Wrong types or ranges
    raise IllegalArgumentException, read-only properties PropertyVetoException, the
    forbidden characters and the signature flag UnknownPropertyException, each before anything
    changes. Every stored value but the build id marks the document changed. */
void QdXBrevantDocument::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    switch (modelHandle(rName, pThis))
    {
    case MODEL_CHAR_LOCALE:
    {
        const auto aLocale = extracted<lang::Locale>(rValue, pThis);
        rDoc.SetScriptLanguage(MsLangId::convertLocaleToLanguage(aLocale), WHICH_LANGUAGE);
        break;
    }
    case MODEL_TAB_STOP:
    {
        const auto nTab = extracted<sal_Int32>(rValue, pThis);
        // Checked before the narrowing cast, which would otherwise turn 65536 into 0 and -1 into
        // 65535 without any error.
        if (nTab < 0 || nTab > 0xFFFF)
            throw lang::IllegalArgumentException(OUString(), pThis, 0);
        rDoc.SetDefaultTabulator(sal_uInt16(nTab));
        break;
    }
    case MODEL_VISIBLE_AREA:
    {
        const auto aArea = extracted<awt::Rectangle>(rValue, pThis);
        if (aArea.Width < 0 || aArea.Height < 0)
            throw lang::IllegalArgumentException(OUString(), pThis, 0);
        if (qd::DrawDocShell* pShell = rDoc.GetDocSh())
            pShell->SetVisArea(
                Rectangle(aArea.X, aArea.Y, aArea.X + aArea.Width - 1, aArea.Y + aArea.Height - 1));
        break;
    }
    case MODEL_AUTO_CONTROL_FOCUS:
        rDoc.SetAutoControlFocus(extracted<bool>(rValue, pThis));
        break;
    case MODEL_APPLY_FORM_DESIGN_MODE:
        rDoc.SetOpenInDesignMode(extracted<bool>(rValue, pThis));
        break;
    case MODEL_BUILD_ID:
        // another type is passed over: the id is informational only
        rValue >>= maBuildId;
        // Returns instead of breaking, so SetModified() below isn't reached and storing the build
        // id leaves the document's changed state alone.
        return;
    case MODEL_MAP_UNIT:
    case MODEL_BASIC_LIBRARIES:
    case MODEL_RUNTIME_UID:
    case MODEL_DIALOG_LIBRARIES:
        throw beans::PropertyVetoException(OUString(), pThis);
    // ForbiddenCharacters and HasValidSignatures end up here: their names are known, so
    // modelHandle() lets them through, but they have no case of their own.
    default:
        throw beans::UnknownPropertyException(OUString(), pThis);
    }
    SetModified();
}

// Reads one property. An unknown name already throws in modelHandle(). VisibleArea and MapUnit
// need a shell and give an empty Any without one, so callers can't count on a value of the listed
// type.
orv::Any QdXBrevantDocument::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    qd::DrawDocShell* pShell = rDoc.GetDocSh();
    switch (modelHandle(rName, pThis))
    {
    case MODEL_CHAR_LOCALE:
        return orv::Any(MsLangId::convertLanguageToLocale(rDoc.GetScriptLanguage(WHICH_LANGUAGE)));
    case MODEL_TAB_STOP:
        return orv::Any(sal_Int32(rDoc.GetDefaultTabulator()));
    case MODEL_VISIBLE_AREA:
    {
        if (!pShell)
            return {};
        const Rectangle aArea = pShell->GetVisArea(ASPECT_CONTENT);
        return orv::Any(awt::Rectangle(aArea.Left(), aArea.Top(), aArea.Right() - aArea.Left(),
                                       aArea.Bottom() - aArea.Top()));
    }
    case MODEL_MAP_UNIT:
        // the document measures in hundredths of a millimetre: the measure unit MM_100TH, 0
        return pShell ? orv::Any(sal_Int16(0)) : orv::Any();
    case MODEL_AUTO_CONTROL_FOCUS:
        return orv::Any(rDoc.GetAutoControlFocus());
    case MODEL_APPLY_FORM_DESIGN_MODE:
        return orv::Any(rDoc.GetOpenInDesignMode());
    case MODEL_RUNTIME_UID:
        return orv::Any(getRuntimeUID());
    case MODEL_HAS_VALID_SIGNATURES:
        return orv::Any(false);
    case MODEL_BUILD_ID:
        return orv::Any(maBuildId);
    case MODEL_FORBIDDEN_CHARACTERS:
    case MODEL_BASIC_LIBRARIES:
    case MODEL_DIALOG_LIBRARIES:
        // the document keeps no forbidden characters table and no library containers
        return {};
    default:
        throw beans::UnknownPropertyException(rName, pThis);
    }
}

OUString QdXBrevantDocument::getImplementationName()
{
    return u"QdXBrevantDocument";
}

bool QdXBrevantDocument::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

// The first three names hold for both document kinds; the last one tells a presentation from a
// drawing. supportsService() goes by this list, so a name added here is supported at once.
orv::Sequence<OUString> QdXBrevantDocument::getSupportedServiceNames()
{
    return {u"com.tav.quor.document.OfficeDocument", u"com.tav.quor.drawing.GenericDrawingDocument",
            u"com.tav.quor.drawing.DrawingDocumentFactory",
            mbImpressDoc ? OUString(u"com.tav.quor.presentation.PresentationDocument")
                         : OUString(u"com.tav.quor.drawing.DrawingDocument")};
}

// Sends a named event to the listeners of the document's model. Without a model, or with one that
// has moved on to another document, nothing is sent. The counted reference keeps the model alive
// even if a listener drops the last other one during the broadcast.
void QdXBrevantDocument::NotifyDocumentEvent(const QdDrawDocument& rDoc, const OUString& rEventName)
{
    if (const rtl::Reference<QdXBrevantDocument> xModel = GetDocumentObjectOfModel(rDoc))
        xModel->BroadcastDocumentEvent(rEventName);
}

// Receives hints from the document and the shell. The order matters: events go out while mpDoc is
// still set, then a cleared document is let go, and only then is a new document taken from the
// shell.
void QdXBrevantDocument::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    // The event is built only if somebody listens, which spares the work for the many drawing
    // hints of normal editing. Hints that QvxCreateDrawEvent() can't translate are dropped.
    if (mpDoc && pHint && HasDocumentEventListeners())
    {
        document::EventObject aEvent;
        if (QvxCreateDrawEvent(*pHint, aEvent))
            BroadcastDocumentEvent(aEvent.EventName, aEvent.Source);
    }
    if (mpDoc && pHint && pHint->GetKind() == HINT_MODELCLEARED)
    {
        // The document is going away, so the pointer must not outlive this hint. The model itself
        // isn't disposed: its methods throw through CheckedDoc() until the shell brings another
        // document.
        EndListening(*mpDoc);
        mpDoc = nullptr;
    }
    // a shell that took another document (a reload) brings it to its model
    constexpr sal_uInt32 HINT_DOCUMENT_CHANGED = 1;
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    qd::DrawDocShell* pShell = GetDocShell();
    // The test on mbDisposed keeps a late hint from giving a disposed model a document again. If
    // the shell still has the same document there is nothing to do, and listening to it twice is
    // avoided.
    if (pSimple && pSimple->GetId() == HINT_DOCUMENT_CHANGED && pShell && !mbDisposed &&
        pShell->GetDoc() != mpDoc)
    {
        // mpDoc may already be null here, when the old document reported itself cleared before the
        // shell announced the new one.
        if (mpDoc)
            EndListening(*mpDoc);
        mpDoc = pShell->GetDoc();
        if (mpDoc)
            StartListening(*mpDoc);
    }
    QfxListener::Notify(rBC, rHint);
}

// ---------------------------------------------------------------------------------------------
// the page collections

QdPagesAccessBase::QdPagesAccessBase(QdXBrevantDocument* pModel)
    : WeakComponentImplHelper(m_aMutex), mpModel(pModel)
{
}

// Runs when the collection is disposed, by the model's dispose() among others. The model is held
// by plain pointer, so this is what keeps the collection from using it after its end.
void QdPagesAccessBase::disposing()
{
    mpModel = nullptr;
}

// Checks two things: that the collection isn't disposed, and that the model has a document. The
// second can fail alone, after the document was cleared while the model lives on. Callers may
// therefore use GetDoc() on the result without a null test.
QdXBrevantDocument& QdPagesAccessBase::CheckedModel() const
{
    if (!mpModel || !mpModel->GetDoc())
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdPagesAccessBase*>(this)));
    return *mpModel;
}

orv::Type QdPagesAccessBase::getElementType()
{
    return orv::typeOf<drawing::XDrawPage>();
}

bool QdPagesAccessBase::hasElements()
{
    return getCount() > 0;
}

bool QdPagesAccessBase::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

namespace
{

orv::Reference<drawing::XDrawPage> pageObject(QdPage* pPage)
{
    if (!pPage)
        return {};
    return orv::Reference<drawing::XDrawPage>(pPage->getOrvPage(), orv::QUERY);
}

// Turns a failed lookup into the exception that index access promises. The range check of both
// getByIndex() methods consists of index16() and this null test.
orv::Any pageAt(QdPage* pPage, cppo::OWeakObject* pContext)
{
    if (!pPage)
        throw lang::IndexOutOfBoundsException(OUString(), pContext);
    return orv::Any(pageObject(pPage));
}

// Maps every index that doesn't fit to 0xFFFF, which the page lookup is expected not to find. A
// bare cast would wrap: 65536 would become 0 and return the first page instead of raising an
// error.
sal_uInt16 index16(sal_Int32 nIndex)
{
    return nIndex < 0 || nIndex > 0xFFFE ? 0xFFFF : sal_uInt16(nIndex);
}

} // namespace

sal_Int32 QdDrawPagesAccess::getCount()
{
    SolarMutexGuard aGuard;
    return CheckedModel().GetDoc()->GetQdPageCount(PK_STANDARD);
}

orv::Any QdDrawPagesAccess::getByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = *CheckedModel().GetDoc();
    return pageAt(rDoc.GetQdPage(index16(nIndex), PK_STANDARD), this);
}

// The new slide goes behind slide nIndex, not before it: with 0 it becomes slide 1. Negative
// values count as 0, and large ones are cut to 65535 and then brought down to the last slide by
// InsertStandardPage().
orv::Reference<drawing::XDrawPage> QdDrawPagesAccess::insertNewPageAt(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdXBrevantDocument& rModel = CheckedModel();
    const sal_uInt16 nSlide = nIndex < 0 ? 0 : sal_uInt16(std::min<sal_Int32>(nIndex, 0xFFFF));
    return pageObject(rModel.InsertStandardPage(nSlide, false));
}

void QdDrawPagesAccess::remove(const orv::Reference<drawing::XDrawPage>& x)
{
    SolarMutexGuard aGuard;
    QdXBrevantDocument& rModel = CheckedModel();
    QdDrawDocument& rDoc = *rModel.GetDoc();
    QdGenericDrawPage* pObject = QdGenericDrawPage::getImplementation(x);
    QdPage* pPage = pObject ? pObject->GetPage() : nullptr;
    // At least two slides are needed, so the last slide of a document can't be removed. Masters,
    // notes and pages of another document are left alone without an exception.
    if (rDoc.GetQdPageCount(PK_STANDARD) >= 2 && pPage && pPage->GetPageKind() == PK_STANDARD &&
        !pPage->IsMasterPage() && pPage->GetModel() == &rDoc)
    {
        const sal_uInt16 nPos = pPage->GetPageNum();
        // Both calls use the same position on purpose. With the slide at 3 and its notes at 4,
        // removing the slide moves the notes down to 3, where the second call finds them.
        // RemovePage() takes the page out of the document, and deleting it is left to this method.
        delete rDoc.RemovePage(nPos);
        delete rDoc.RemovePage(nPos);
    }
    rModel.SetModified();
}

OUString QdDrawPagesAccess::getImplementationName()
{
    return u"QdDrawPagesAccess";
}

orv::Sequence<OUString> QdDrawPagesAccess::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.DrawPages"};
}

// Adds access by name to what the base offers. getTypes() below names the same interface, and the
// two have to stay in step.
orv::Any QdDrawPagesAccess::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(rType, static_cast<container::XNameAccess*>(this));
    return aRet.hasValue() ? aRet : QdPagesAccessBase::queryInterface(rType);
}

orv::Sequence<orv::Type> QdDrawPagesAccess::getTypes()
{
    return cppo::OTypeCollection(QdPagesAccessBase::getTypes(),
                                 orv::typeOf<container::XNameAccess>())
        .getTypes();
}

namespace
{
/** The first slide of that API name, or null. */
QdPage* slideNamed(const QdDrawDocument& rDoc, const OUString& rName)
{
    // An empty name never matches, so getByName() raises NoSuchElementException for it and
    // hasByName() answers false.
    if (rName.isEmpty())
        return nullptr;
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        QdPage* pPage = rDoc.GetQdPage(i, PK_STANDARD);
        // Compares the API name, the same one getElementNames() reports, so a name taken from that
        // list finds a slide again. If two slides share a name, only the first can be reached this
        // way.
        if (pPage && QdGenericDrawPage::GetPageApiName(pPage) == rName)
            return pPage;
    }
    return nullptr;
}
} // namespace

orv::Any QdDrawPagesAccess::getByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdPage* pPage = slideNamed(*CheckedModel().GetDoc(), rName);
    if (!pPage)
        throw container::NoSuchElementException(OUString(), static_cast<cppo::OWeakObject*>(this));
    return orv::Any(pageObject(pPage));
}

orv::Sequence<OUString> QdDrawPagesAccess::getElementNames()
{
    SolarMutexGuard aGuard;
    const QdDrawDocument& rDoc = *CheckedModel().GetDoc();
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    orv::Sequence<OUString> aNames(nCount);
    for (sal_uInt16 i = 0; i < nCount; ++i)
        aNames.getArray()[i] = QdGenericDrawPage::GetPageApiName(rDoc.GetQdPage(i, PK_STANDARD));
    return aNames;
}

bool QdDrawPagesAccess::hasByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    return slideNamed(*CheckedModel().GetDoc(), rName) != nullptr;
}

// Counts only the masters of slides; the handout master and the notes masters are stored in the
// same list but left out here.
sal_Int32 QdMasterPagesAccess::getCount()
{
    SolarMutexGuard aGuard;
    return CheckedModel().GetDoc()->GetMasterQdPageCount(PK_STANDARD);
}

orv::Any QdMasterPagesAccess::getByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = *CheckedModel().GetDoc();
    return pageAt(rDoc.GetMasterQdPage(index16(nIndex), PK_STANDARD), this);
}

// Creates a master for slides together with its notes master and a set of layout styles under a
// name not yet used, and returns the slide master. Size and borders come from the first slide and
// its notes, so the new masters fit the existing pages.
orv::Reference<drawing::XDrawPage> QdMasterPagesAccess::insertNewPageAt(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdXBrevantDocument& rModel = CheckedModel();
    QdDrawDocument& rDoc = *rModel.GetDoc();
    const sal_uInt16 nMasters = rDoc.GetMasterPageCount();
    // The handout master is at 0 and the pairs of slide and notes master follow, so pair i starts
    // at 2i + 1. With one pair there are 3 masters: index 0 gives 1, before the existing pair, and
    // index 1 gives 3, the end. Index 5 gives 11 and index -1 gives -1; both are brought to the
    // end.
    sal_Int32 nInsertPos = 2 * nIndex + 1;
    if (nInsertPos < 0 || nInsertPos > nMasters)
        nInsertPos = nMasters;

    // the default master name, numbered while a master already bears it
    const OUString aDefault = QdResId(STR_LAYOUT_DEFAULT_NAME).toString();
    OUString aName = aDefault;
    // Tries the plain default name first, then the name with 1, 2 and so on. If the plain name and
    // the one with 1 are taken, the third pass finds the one with 2 free. The search starts at
    // master 1, past the handout master, and ends because the number of masters is finite.
    for (sal_Int32 nCounter = 1;; ++nCounter)
    {
        bool bTaken = false;
        for (sal_uInt16 i = 1; i < nMasters && !bTaken; ++i)
            bTaken = static_cast<QdPage*>(rDoc.GetMasterPage(i))->GetName() == aName;
        if (!bTaken)
            break;
        aName = aDefault + " " + OUString::number(nCounter);
    }
    // The style sheets are created under the bare name, while the pages carry the name with
    // separator and outline suffix. Both masters get the same layout name and so belong to the
    // same set of styles.
    const OUString aLayoutName = aName + QD_LT_SEPARATOR + QdResId(STR_LAYOUT_OUTLINE).toString();
    rDoc.GetQdStyleSheetPool()->CreateLayoutSheets(aName);

    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pNotes = rDoc.GetQdPage(0, PK_NOTES);
    auto* pMaster = static_cast<QdPage*>(rDoc.AllocPage(true));
    if (pSlide)
    {
        pMaster->SetSize(pSlide->GetSize());
        pMaster->SetBorder(pSlide->GetLftBorder(), pSlide->GetUppBorder(), pSlide->GetRgtBorder(),
                           pSlide->GetLwrBorder());
    }
    pMaster->SetLayoutName(aLayoutName);
    rDoc.InsertMasterPage(pMaster, sal_uInt16(nInsertPos));
    const Size aSize = pMaster->GetSize();
    const Point aTopLeft(pMaster->GetLftBorder(), pMaster->GetUppBorder());
    // The area inside the borders, counting both edges: a width of 28000 with borders of 1000 left
    // and right gives 28000 - 1000 - 1000 + 1 = 26001.
    const Size aArea(aSize.Width() - pMaster->GetLftBorder() - pMaster->GetRgtBorder() + 1,
                     aSize.Height() - pMaster->GetUppBorder() - pMaster->GetLwrBorder() + 1);
    pMaster->CreatePresObj(PRESOBJ_BACKGROUND, false, Rectangle(aTopLeft, aArea), true);

    auto* pNotesMaster = static_cast<QdPage*>(rDoc.AllocPage(true));
    if (pNotes)
    {
        pNotesMaster->SetSize(pNotes->GetSize());
        pNotesMaster->SetBorder(pNotes->GetLftBorder(), pNotes->GetUppBorder(),
                                pNotes->GetRgtBorder(), pNotes->GetLwrBorder());
    }
    // The kind is set before the page is inserted and before the notes layout is applied, so the
    // page is already a notes master when both happen.
    pNotesMaster->SetPageKind(PK_NOTES);
    pNotesMaster->SetLayoutName(aLayoutName);
    // Directly behind its slide master. remove() relies on this neighbourhood when it deletes the
    // pair.
    rDoc.InsertMasterPage(pNotesMaster, sal_uInt16(nInsertPos + 1));
    pNotesMaster->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);

    rModel.SetModified();
    return pageObject(pMaster);
}

void QdMasterPagesAccess::remove(const orv::Reference<drawing::XDrawPage>& x)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = *CheckedModel().GetDoc();
    QdMasterPage* pObject = QdMasterPage::getImplementation(x);
    QdPage* pPage = pObject ? pObject->GetPage() : nullptr;
    // A master still used by any page stays, since those pages would lose their background. This
    // case, like a page that is no slide master of this document, is passed over without an
    // exception.
    if (!pPage || !pPage->IsMasterPage() || pPage->GetPageKind() != PK_STANDARD ||
        pPage->GetModel() != &rDoc || rDoc.CountMasterPageUse(*pPage) != 0)
        return;
    const sal_uInt16 nPos = pPage->GetPageNum();
    // As with slides, the second call uses the same position because the notes master has moved
    // down into it. Both pages are deleted here, so pPage must not be used afterwards.
    delete rDoc.RemoveMasterPage(nPos);
    delete rDoc.RemoveMasterPage(nPos);
}

OUString QdMasterPagesAccess::getImplementationName()
{
    return u"QdMasterPagesAccess";
}

orv::Sequence<OUString> QdMasterPagesAccess::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.MasterPages"};
}

// ---------------------------------------------------------------------------------------------
// layers and rendering: the page helper's objects

orv::Reference<container::XNameAccess> QdXBrevantDocument::getLayerManager()
{
    // Follows the pattern of the page collections, but doesn't create first pages: layers can be
    // asked for in a document that has no pages yet.
    SolarMutexGuard aGuard;
    CheckedDoc();
    orv::Reference<container::XNameAccess> xLayers = mxLayerManager.get();
    if (!xLayers.is())
    {
        xLayers = new QdLayerManager(*this);
        mxLayerManager = xLayers;
    }
    return xLayers;
}

// The three rendering methods only pass the model and their arguments on to qd::render. A caller
// counts first and then uses renderer numbers below that count, with the same selection and
// options, as these decide which pages are counted.
sal_Int32 QdXBrevantDocument::countRenderPages(const orv::Any& rSelection,
                                               const orv::Sequence<beans::PropertyValue>& rOptions)
{
    return qd::render::countRenderPages(*this, rSelection, rOptions);
}

orv::Sequence<beans::PropertyValue>
QdXBrevantDocument::describeRenderPage(sal_Int32 nRenderer, const orv::Any& rSelection,
                                       const orv::Sequence<beans::PropertyValue>& rOptions)
{
    return qd::render::describeRenderPage(*this, nRenderer, rSelection, rOptions);
}

void QdXBrevantDocument::renderToDevice(sal_Int32 nRenderer, const orv::Any& rSelection,
                                        const orv::Sequence<beans::PropertyValue>& rOptions)
{
    qd::render::renderToDevice(*this, nRenderer, rSelection, rOptions);
}

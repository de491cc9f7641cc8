#include <unoapi/unomodel.hxx>

#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <unoapi/unocustomshow.hxx>
#include <unoapi/unodrawpage.hxx>

#include <guikit/svapp.hxx>
#include <osl/interlck.h>
#include <shapekit/svdhint.hxx>
#include <shapekit/unoxtable.hxx>

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <cppo/typeprovider.hxx>

#include <iterator>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
using rtl::OUString;

QdXBrevantDocument::QdXBrevantDocument(qd::DrawDocShell* pShell, bool bClipboard)
    : QfxBaseModel(pShell), mpDoc(pShell ? pShell->GetDoc() : nullptr),
      mbImpressDoc(mpDoc && mpDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS),
      mbClipboard(bClipboard)
{
    Register();
}

QdXBrevantDocument::QdXBrevantDocument(QdDrawDocument* pDoc, bool bClipboard)
    : QfxBaseModel(nullptr), mpDoc(pDoc),
      mbImpressDoc(mpDoc && mpDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS),
      mbClipboard(bClipboard)
{
    Register();
}

void QdXBrevantDocument::Register()
{
    if (!mpDoc)
        return;
    StartListening(*mpDoc);
    // the weak reference needs a counted object: hold this one through it
    osl_atomic_increment(&m_refCount);
    mpDoc->setOrvModel(static_cast<cppo::OWeakObject&>(*this));
    osl_atomic_decrement(&m_refCount);
}

QdXBrevantDocument::~QdXBrevantDocument() = default;

qd::DrawDocShell* QdXBrevantDocument::GetDocShell() const
{
    return static_cast<qd::DrawDocShell*>(GetObjectShell());
}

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
        }
    }
    QfxBaseModel::release();
}

const orv::Sequence<sal_Int8>& QdXBrevantDocument::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdXBrevantDocument* QdXBrevantDocument::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdXBrevantDocument>(x);
}

rtl::Reference<QdXBrevantDocument>
QdXBrevantDocument::GetDocumentObjectOfModel(const QdDrawDocument& rDoc)
{
    const orv::Reference<orv::XInterface> xModel = rDoc.getOrvModel();
    QdXBrevantDocument* pModel = getImplementation(xModel);
    if (pModel && pModel->GetDoc() != &rDoc)
        pModel = nullptr;
    return pModel;
}

QdDrawDocument& QdXBrevantDocument::CheckedDoc() const
{
    if (!mpDoc)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdXBrevantDocument*>(this)));
    return *mpDoc;
}

void QdXBrevantDocument::SetModified()
{
    if (mpDoc)
        mpDoc->SetChanged(true);
}

void QdXBrevantDocument::initializeDocument()
{
    if (mbClipboard || !mpDoc)
        return;
    switch (mpDoc->GetPageCount())
    {
    case 0:
        mpDoc->CreateFirstPages();
        mpDoc->StopWorkStartupDelay();
        break;
    case 1:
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
    const QdrLayerAdmin& rAdmin = rDoc.GetLayerAdmin();
    rBackground = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString(), false);
    rObjects = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
}

void takeGeometry(QdPage& rPage, const QdPage& rFrom)
{
    rPage.SetSize(rFrom.GetSize());
    rPage.SetBorder(rFrom.GetLftBorder(), rFrom.GetUppBorder(), rFrom.GetRgtBorder(),
                    rFrom.GetLwrBorder());
    rPage.SetOrientation(rFrom.GetOrientation());
    rPage.SetName(OUString());
}

} // namespace

QdPage* QdXBrevantDocument::InsertStandardPage(sal_uInt16 nIndex, bool bDuplicate)
{
    QdDrawDocument& rDoc = CheckedDoc();
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    if (nCount == 0)
    {
        auto* pPage = static_cast<QdPage*>(rDoc.AllocPage(false));
        pPage->SetSize(Size(21000, 29700));
        rDoc.InsertPage(pPage, 0);
        SetModified();
        return pPage;
    }
    QdPage* pRef = rDoc.GetQdPage(std::min<sal_uInt16>(nIndex, nCount - 1), PK_STANDARD);
    const sal_uInt16 nPos = pRef->GetPageNum();
    auto* pRefNotes = dynamic_cast<QdPage*>(rDoc.GetPage(nPos + 1));
    QdrLayerID nBackground, nObjects;
    backgroundLayers(rDoc, nBackground, nObjects);
    SetOfByte aVisible = pRef->TRG_GetMasterPageVisibleLayers();
    rDoc.StopWorkStartupDelay();

    auto* pSlide = static_cast<QdPage*>(bDuplicate ? pRef->Clone() : rDoc.AllocPage(false));
    takeGeometry(*pSlide, *pRef);
    rDoc.InsertPage(pSlide, nPos + 2);
    if (!bDuplicate)
    {
        if (pRef->TRG_HasMasterPage())
            pSlide->TRG_SetMasterPage(pRef->TRG_GetMasterPage());
        pSlide->SetLayoutName(pRef->GetLayoutName());
        pSlide->SetAutoLayout(AUTOLAYOUT_NONE, true, false);
    }
    if (nBackground != QDRLAYER_NOTFOUND)
        aVisible.Set(nBackground, pRef->TRG_GetMasterPageVisibleLayers().IsSet(nBackground));
    if (nObjects != QDRLAYER_NOTFOUND)
        aVisible.Set(nObjects, pRef->TRG_GetMasterPageVisibleLayers().IsSet(nObjects));
    pSlide->TRG_SetMasterPageVisibleLayers(aVisible);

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

orv::Any QdXBrevantDocument::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XServiceInfo*>(this),
                                         static_cast<drawing::XMasterPagesSupplier*>(this),
                                         static_cast<drawing::XDrawPagesSupplier*>(this),
                                         static_cast<lang::XMultiServiceFactory*>(this));
    if (!aRet.hasValue() && mbImpressDoc)
        aRet = cppo::queryInterface(rType,
                                    static_cast<presentation::XCustomPresentationSupplier*>(this));
    return aRet.hasValue() ? aRet : QfxBaseModel::queryInterface(rType);
}

orv::Sequence<orv::Type> QdXBrevantDocument::getTypes()
{
    SolarMutexGuard aGuard;
    cppo::OTypeCollection aOwn(
        orv::typeOf<lang::XServiceInfo>(), orv::typeOf<drawing::XMasterPagesSupplier>(),
        orv::typeOf<drawing::XDrawPagesSupplier>(), orv::typeOf<lang::XMultiServiceFactory>());
    if (mbImpressDoc)
        return cppo::OTypeCollection(aOwn.getTypes(),
                                     orv::typeOf<presentation::XCustomPresentationSupplier>(),
                                     QfxBaseModel::getTypes())
            .getTypes();
    return cppo::OTypeCollection(aOwn.getTypes(), QfxBaseModel::getTypes()).getTypes();
}

orv::Sequence<sal_Int8> QdXBrevantDocument::getImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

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
        if (mpDoc->getOrvModel() == xKeep)
            mpDoc->setOrvModel(nullptr);
    }
    mpDoc = nullptr;
    QfxBaseModel::dispose();
    mbDisposed = true;
    const auto disposeIfAlive = [](const orv::Reference<orv::XInterface>& x)
    {
        orv::Reference<lang::XComponent> xComponent(x, orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    };
    disposeIfAlive(mxDrawPagesAccess.get());
    disposeIfAlive(mxMasterPagesAccess.get());
    disposeIfAlive(mxCustomPresentationAccess.get());
    for (auto* pTable : {&mxDashTable, &mxGradientTable, &mxHatchTable, &mxBitmapTable,
                         &mxTransGradientTable, &mxMarkerTable})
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
    if (rDoc.isLocked())
        rDoc.setLock(false);
}

bool QdXBrevantDocument::hasControllersLocked()
{
    SolarMutexGuard aGuard;
    return CheckedDoc().isLocked();
}

sal_Int64 QdXBrevantDocument::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return QfxBaseModel::getSomething(rId);
}

orv::Reference<drawing::XDrawPages> QdXBrevantDocument::getPageCollection()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    initializeDocument();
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

namespace
{

// The named tables' services, in the order the factory lists them.
constexpr const char16_t* TABLE_SERVICES[] = {u"com.tav.quor.drawing.DashTable",
                                              u"com.tav.quor.drawing.GradientTable",
                                              u"com.tav.quor.drawing.HatchTable",
                                              u"com.tav.quor.drawing.BitmapTable",
                                              u"com.tav.quor.drawing.TransparencyGradientTable",
                                              u"com.tav.quor.drawing.MarkerTable"};

using TableMaker = orv::Reference<orv::XInterface> (*)(QdrModel*);

struct NamedTable
{
    orv::Reference<orv::XInterface> QdXBrevantDocument::*pMember;
    TableMaker pMake;
};

} // namespace

orv::Reference<orv::XInterface> QdXBrevantDocument::createInstance(const OUString& rServiceName)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    static const NamedTable TABLES[] = {
        {&QdXBrevantDocument::mxDashTable, &QvxOrvDashTable_createInstance},
        {&QdXBrevantDocument::mxGradientTable, &QvxOrvGradientTable_createInstance},
        {&QdXBrevantDocument::mxHatchTable, &QvxOrvHatchTable_createInstance},
        {&QdXBrevantDocument::mxBitmapTable, &QvxOrvBitmapTable_createInstance},
        {&QdXBrevantDocument::mxTransGradientTable, &QvxOrvTransGradientTable_createInstance},
        {&QdXBrevantDocument::mxMarkerTable, &QvxOrvMarkerTable_createInstance},
    };
    static_assert(std::size(TABLES) == std::size(TABLE_SERVICES));
    for (std::size_t i = 0; i < std::size(TABLES); ++i)
    {
        if (rServiceName != TABLE_SERVICES[i])
            continue;
        orv::Reference<orv::XInterface>& rTable = this->*TABLES[i].pMember;
        if (!rTable.is())
            rTable = TABLES[i].pMake(&rDoc);
        return rTable;
    }
    if (rServiceName.startsWith(u"com.tav.quor.presentation."))
        throw lang::ServiceNotRegisteredException(OUString(),
                                                  static_cast<cppo::OWeakObject*>(this));
    return {};
}

orv::Reference<orv::XInterface>
QdXBrevantDocument::createInstanceWithArguments(const OUString&, const orv::Sequence<orv::Any>&)
{
    // the drawing layer's factory takes no arguments
    throw lang::NoSupportException(OUString(), static_cast<cppo::OWeakObject*>(this));
}

orv::Sequence<OUString> QdXBrevantDocument::getAvailableServiceNames()
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    orv::Sequence<OUString> aNames(sal_Int32(std::size(TABLE_SERVICES)));
    for (std::size_t i = 0; i < std::size(TABLE_SERVICES); ++i)
        aNames.getArray()[i] = TABLE_SERVICES[i];
    return aNames;
}

OUString QdXBrevantDocument::getImplementationName()
{
    return u"QdXBrevantDocument";
}

bool QdXBrevantDocument::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdXBrevantDocument::getSupportedServiceNames()
{
    return {u"com.tav.quor.document.OfficeDocument", u"com.tav.quor.drawing.GenericDrawingDocument",
            u"com.tav.quor.drawing.DrawingDocumentFactory",
            mbImpressDoc ? OUString(u"com.tav.quor.presentation.PresentationDocument")
                         : OUString(u"com.tav.quor.drawing.DrawingDocument")};
}

void QdXBrevantDocument::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    if (mpDoc && pHint && pHint->GetKind() == HINT_MODELCLEARED)
    {
        EndListening(*mpDoc);
        mpDoc = nullptr;
    }
    QfxListener::Notify(rBC, rHint);
}

// ---------------------------------------------------------------------------------------------
// the page collections

QdPagesAccessBase::QdPagesAccessBase(QdXBrevantDocument* pModel)
    : WeakComponentImplHelper(m_aMutex), mpModel(pModel)
{
}

void QdPagesAccessBase::disposing()
{
    mpModel = nullptr;
}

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

orv::Any pageAt(QdPage* pPage, cppo::OWeakObject* pContext)
{
    if (!pPage)
        throw lang::IndexOutOfBoundsException(OUString(), pContext);
    return orv::Any(pageObject(pPage));
}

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
    if (rDoc.GetQdPageCount(PK_STANDARD) >= 2 && pPage && pPage->GetPageKind() == PK_STANDARD &&
        !pPage->IsMasterPage() && pPage->GetModel() == &rDoc)
    {
        const sal_uInt16 nPos = pPage->GetPageNum();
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

orv::Reference<drawing::XDrawPage> QdMasterPagesAccess::insertNewPageAt(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdXBrevantDocument& rModel = CheckedModel();
    QdDrawDocument& rDoc = *rModel.GetDoc();
    const sal_uInt16 nMasters = rDoc.GetMasterPageCount();
    sal_Int32 nInsertPos = 2 * nIndex + 1;
    if (nInsertPos < 0 || nInsertPos > nMasters)
        nInsertPos = nMasters;

    // the default master name, numbered while a master already bears it
    const OUString aDefault = QdResId(STR_LAYOUT_DEFAULT_NAME).toString();
    OUString aName = aDefault;
    for (sal_Int32 nCounter = 1;; ++nCounter)
    {
        bool bTaken = false;
        for (sal_uInt16 i = 1; i < nMasters && !bTaken; ++i)
            bTaken = static_cast<QdPage*>(rDoc.GetMasterPage(i))->GetName() == aName;
        if (!bTaken)
            break;
        aName = aDefault + " " + OUString::number(nCounter);
    }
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
    pNotesMaster->SetPageKind(PK_NOTES);
    pNotesMaster->SetLayoutName(aLayoutName);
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
    if (!pPage || !pPage->IsMasterPage() || pPage->GetPageKind() != PK_STANDARD ||
        pPage->GetModel() != &rDoc || rDoc.CountMasterPageUse(*pPage) != 0)
        return;
    const sal_uInt16 nPos = pPage->GetPageNum();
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

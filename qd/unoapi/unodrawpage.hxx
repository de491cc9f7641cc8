// The automation objects of the document's pages: QdDrawPage for slides, notes pages, the
// handout page and drawing pages, QdMasterPage for master pages. Both show the page's objects
// as shapes (the drawing layer's page object), its name and its properties (size, borders,
// orientation, layout, transition, header and footer ...) by the property map of its kind;
// a draw page also names the master page it shows.
#pragma once

#include <shapekit/unopage.hxx>

#include <com/tav/quor/animations/XAnimationNodeSupplier.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/document/XLinkTargetSupplier.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/presentation/XPresentationPage.hxx>
#include <com/tav/quor/util/XSearchHyperlink_MR4V.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

class QdPage;
class QdXBrevantDocument;

namespace qd::pageprops
{
struct Entry;
}

// the page sends no change events
class QdGenericDrawPage
    : public cppo::SilentProperties<cppo::ImplInheritanceHelper<
          QvxDrawPage, com::tav::quor::container::XNamed, com::tav::quor::beans::XPropertySet,
          com::tav::quor::beans::XMultiPropertySet, com::tav::quor::document::XLinkTargetSupplier,
          com::tav::quor::animations::XAnimationNodeSupplier,
          com::tav::quor::util::XSearchHyperlink_MR4V>>
{
public:
    QdGenericDrawPage(QdXBrevantDocument& rModel, QdPage* pPage);

    QdPage* GetPage() const;
    /** The document's automation model as the page's drawing model names it; null when gone. */
    rtl::Reference<QdXBrevantDocument> GetModel() const;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdGenericDrawPage*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);
    /** The page's own name, else "page" and its slide number ("page0": the handout page). */
    static rtl::OUString GetPageApiName(const QdPage* pPage);
    /** "page" and digits become the slide word, a space and the digits; others stay. */
    static rtl::OUString ApiNameToUiName(const rtl::OUString& rName);
    /** The slide word and a space become "page"; others stay. */
    static rtl::OUString UiNameToApiName(const rtl::OUString& rName);

    /** The animation node interface only for slides and slide masters of presentations. */
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;

    /** A presentation placeholder shape ("com.tav.quor.presentation.TitleTextShape" ...) is
        moved into its area and becomes the page's placeholder of that kind; other shapes are
        the drawing layer's. */
    QdrObject* _CreateQdrObject(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    /** The drawing layer's shape, typed by the object's placeholder kind, with the
        presentation properties attached. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
    _CreateShape(QdrObject* pObj) override;

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    // XMultiPropertySet: unknown names are skipped (writing) or read as void
    void setPropertyValues(
        const com::tav::quor::orv::Sequence<rtl::OUString>& rNames,
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rValues) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>
    getPropertyValues(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void addPropertiesChangeListener(
        const com::tav::quor::orv::Sequence<rtl::OUString>&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertiesChangeListener>&)
        override
    {
    }
    void removePropertiesChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertiesChangeListener>&)
        override
    {
    }
    void firePropertiesChangeEvent(
        const com::tav::quor::orv::Sequence<rtl::OUString>&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertiesChangeListener>&)
        override
    {
    }

    // XLinkTargetSupplier: the page's named shapes, a new access on every call
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> getLinks() override;

    // XAnimationNodeSupplier
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
    getAnimationNode() override;

    // XSearchHyperlink_MR4V: of the document's slide of that index, whichever page is asked
    // (IndexOutOfBoundsException for no such slide)
    rtl::OUString GetHyperlinkList(sal_Int32 nSlide) override;
    void RelocateHyperlinks(sal_Int32 nSlide, const rtl::OUString& rNewBase) override;
    rtl::OUString GetMediaUrlList(sal_Int32 nSlide) override;
    void RelocateMediaUrls(sal_Int32 nSlide, const rtl::OUString& rNewBase) override;
    /** A URL field into the text the document's draw view shell edits, showing the text, else
        the text selected there, else the URL; without a text being edited nothing happens. */
    void InsertHyperlink(const rtl::OUString& rURL, const rtl::OUString& rText) override;
    rtl::OUString GetGraphicBookmarkList(sal_Int32 nSlide) override;
    void RelocateGraphicBookmarks(sal_Int32 nSlide, const rtl::OUString& rNewBase) override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** DisposedException unless page, drawing model and document model are there. */
    QdPage& CheckPageNotDisposed() const;
    const qd::pageprops::Entry* FindProperty(const rtl::OUString& rName) const;
    /** The "Background" property; the kinds of page keep theirs in their own ways. */
    virtual void SetBackground(const com::tav::quor::orv::Any&) {}
    virtual com::tav::quor::orv::Any GetBackground() { return {}; }
    void ShapesCombined() override;
    /** The page as its preview draws it, over white: a Windows metafile, or a thumbnail of at
        most 160 pixels along its longer edge as a device-independent bitmap without file
        header; void without a document shell. */
    com::tav::quor::orv::Any GetPreview(QdPage& rPage, bool bBitmap);

private:
    /** The document's slide of that index. */
    QdPage& Slide(sal_Int32 nSlide) const;
    void SetBorderOrSize(QdPage& rPage, sal_Int32 nHandle, sal_Int32 nValue);
    void SetOrientation(QdPage& rPage, bool bLandscape);
    void SetNavigationOrder(QdPage& rPage, const com::tav::quor::orv::Any& rValue);
    const sal_Int32* mpHandles;
    std::size_t mnHandles;
    // the foreign XML attributes a filter keeps with the page
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameContainer> mxUserAttributes;
};

class QdDrawPage
    : public cppo::ImplInheritanceHelper<QdGenericDrawPage,
                                         com::tav::quor::drawing::XMasterPageTarget,
                                         com::tav::quor::presentation::XPresentationPage>
{
public:
    QdDrawPage(QdXBrevantDocument& rModel, QdPage* pPage);

    /** XPresentationPage only for slides and notes pages of presentations. */
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;

    // XPresentationPage: the slide's notes page (a notes page is its own)
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getNotesPage() override;
    // the page's shapes, as the drawing layer's page gives them
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    void
    add(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();

    // XNamed
    rtl::OUString getName() override;
    /** A slide's default name ("page" and its own number, or the slide word and a number) clears
        its name; its notes page is named alike. Notes pages cannot be renamed. */
    void setName(const rtl::OUString& rName) override;

    // XMasterPageTarget
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getMasterPage() override;
    /** Anything but a master page object of the module is ignored. */
    void setMasterPage(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& x) override;

    /** A placeholder leaves the page's placeholder list before its shape goes. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** The page's own background object takes the fill of the property set: made when the
        page has none, removed when the set holds no fill (or is empty). */
    void SetBackground(const com::tav::quor::orv::Any& rValue) override;
    /** The fill of the page's own background object; void when it shows its master's. */
    com::tav::quor::orv::Any GetBackground() override;
};

class QdMasterPage
    : public cppo::ImplInheritanceHelper<QdGenericDrawPage,
                                         com::tav::quor::presentation::XPresentationPage>
{
public:
    QdMasterPage(QdXBrevantDocument& rModel, QdPage* pPage);

    /** XPresentationPage only for the slide and notes masters of presentations. */
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;

    // XPresentationPage: the notes master beside this slide master
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getNotesPage() override;
    com::tav::quor::orv::Type getElementType() override;
    void
    add(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdMasterPage*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    // XNamed: the layout's name
    rtl::OUString getName() override;
    /** Renames the layout; notes masters cannot be renamed. */
    void setName(const rtl::OUString& rName) override;

    /** A placeholder leaves the page's placeholder list before its shape goes. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    // XIndexAccess, XElementAccess: a slide master's background object, its first object,
    // is no shape of it
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    bool hasElements() override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** The layout's background style takes the fill of the property set; a drawing without
        that style fills the master's background object. */
    void SetBackground(const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any GetBackground() override;

private:
    /** 1 when the first object is the slide master's background object, else 0. */
    sal_Int32 HiddenObjects() const;
};

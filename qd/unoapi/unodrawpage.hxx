#pragma once
// The automation objects of the document's pages: QdDrawPage for slides, notes pages, the
// handout page and drawing pages, QdMasterPage for master pages. Both show the page's objects
// as shapes (the drawing layer's page object), its name, and its header and footer settings as
// properties; a draw page also names the master page it shows.

#include <shapekit/unopage.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

class QdPage;
class QdXBrevantDocument;

/** The page's automation object, made for a page whose document has its automation model;
    empty otherwise. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreatePageApiObject(QdPage* pPage);

// the page sends no change events
class QdGenericDrawPage
    : public cppo::SilentProperties<cppo::ImplInheritanceHelper<
          QvxDrawPage, com::tav::quor::container::XNamed, com::tav::quor::beans::XPropertySet>>
{
public:
    /** The page's properties: which of the header and footer settings its kind offers. */
    struct Property
    {
        const char16_t* pName;
        sal_Int32 nHandle;
        bool bString; // else boolean, a 32-bit integer for handle 34, a double for 39
    };

    QdGenericDrawPage(QdXBrevantDocument& rModel, QdPage* pPage);

    QdPage* GetPage() const;
    /** The document's automation model as the page's drawing model names it; null when gone. */
    rtl::Reference<QdXBrevantDocument> GetModel() const;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdGenericDrawPage*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);
    /** The page's own name, else "page" and its slide number ("page0": the handout page). */
    static rtl::OUString GetPageApiName(const QdPage* pPage);

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** DisposedException unless page, drawing model and document model are there. */
    QdPage& CheckPageNotDisposed() const;
    const Property* FindProperty(const rtl::OUString& rName) const;

private:
    const Property* mpProperties;
    std::size_t mnProperties;
};

class QdDrawPage : public cppo::ImplInheritanceHelper<QdGenericDrawPage,
                                                      com::tav::quor::drawing::XMasterPageTarget>
{
public:
    QdDrawPage(QdXBrevantDocument& rModel, QdPage* pPage);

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

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

class QdMasterPage : public QdGenericDrawPage
{
public:
    QdMasterPage(QdXBrevantDocument& rModel, QdPage* pPage);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdMasterPage*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    // XNamed: the layout's name
    rtl::OUString getName() override;
    /** Renames the layout; notes masters cannot be renamed. */
    void setName(const rtl::OUString& rName) override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

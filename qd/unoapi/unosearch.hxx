// Finding and replacing text in the shapes of a page (groups included) or of one shape: the
// search descriptor with its options, the found ranges, and the search over the drawing
// objects' texts. A page offers it as XReplaceable.
#pragma once

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <com/tav/quor/util/XReplaceable.hxx>
#include <com/tav/quor/util/XReplaceDescriptor.hxx>
#include <cppo/implbase.hxx>
#include <basetools/weakbase.hxx>

#include <vector>

class QdrObject;

/** The search string, the replace string and the options "SearchBackwards" (kept and
    reported; the search runs forward), "SearchCaseSensitive" (off: ASCII letters match either
    case) and "SearchWords" (a match must neither follow nor precede a character above
    U+0020). */
class QdOrvSearchReplaceDescriptor
    : public cppo::WeakImplHelper<com::tav::quor::util::XReplaceDescriptor,
                                  com::tav::quor::lang::XOrvTunnel>
{
public:
    QdOrvSearchReplaceDescriptor() = default;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    /** The descriptor behind an interface; null for descriptors of others. */
    static QdOrvSearchReplaceDescriptor*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    bool IsBackwards() const { return mbBackwards; }
    bool IsCaseSensitive() const { return mbCaseSensitive; }
    bool IsWords() const { return mbWords; }

    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    // XSearchDescriptor, XReplaceDescriptor
    rtl::OUString getSearchString() override { return maSearch; }
    void setSearchString(const rtl::OUString& rString) override { maSearch = rString; }
    rtl::OUString getReplaceString() override { return maReplace; }
    void setReplaceString(const rtl::OUString& rString) override { maReplace = rString; }
    // XPropertySet: the three options
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    void addVetoableChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>& x)
        override;
    void removeVetoableChangeListener(
        const rtl::OUString& rName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>& x)
        override;

private:
    bool* FindFlag(const rtl::OUString& rName);

    bool mbBackwards = false;
    bool mbCaseSensitive = false;
    bool mbWords = false;
    rtl::OUString maSearch;
    rtl::OUString maReplace;
};

/** A found piece of a drawing object's text: paragraph, start and end (exclusive). It reads
    the text as it is now, and nothing once its object is gone. */
class QdOrvFoundRange : public cppo::WeakImplHelper<com::tav::quor::text::XTextRange,
                                                    com::tav::quor::lang::XOrvTunnel>
{
public:
    QdOrvFoundRange(QdrObject& rObject, sal_uInt16 nPara, sal_Int32 nStart, sal_Int32 nEnd);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdOrvFoundRange*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    QdrObject* GetObject() const { return mxObject.get(); }
    sal_uInt16 GetParagraph() const { return mnPara; }
    sal_Int32 GetStart() const { return mnStart; }
    sal_Int32 GetEnd() const { return mnEnd; }

    // XTextRange
    rtl::OUString getString() override;
    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

private:
    tools::WeakReference<QdrObject> mxObject;
    sal_uInt16 mnPara;
    sal_Int32 mnStart;
    sal_Int32 mnEnd;
};

/** The search of one page or of one shape, which it refers to without counting: the page
    object that owns this search, or the shape its caller holds. */
class QdOrvSearchReplaceShape
{
public:
    explicit QdOrvSearchReplaceShape(com::tav::quor::drawing::XDrawPage* pPage);
    explicit QdOrvSearchReplaceShape(com::tav::quor::drawing::XShape* pShape);
    virtual ~QdOrvSearchReplaceShape();

    com::tav::quor::orv::Reference<com::tav::quor::util::XSearchDescriptor>
    createSearchDescriptor();
    com::tav::quor::orv::Reference<com::tav::quor::util::XReplaceDescriptor>
    createReplaceDescriptor();
    /** Every match, shape after shape in the page's order with a group's shapes in its
        place; empty for a descriptor that is none of this module's. */
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>
    findAll(const com::tav::quor::orv::Reference<com::tav::quor::util::XSearchDescriptor>& xDesc);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    findFirst(const com::tav::quor::orv::Reference<com::tav::quor::util::XSearchDescriptor>& xDesc);
    /** The next match after a found range, or from the start of a shape of the page. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    findNext(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xStartAt,
             const com::tav::quor::orv::Reference<com::tav::quor::util::XSearchDescriptor>& xDesc);
    /** Replaces every match by the replace string; the number of replacements. */
    sal_Int32 replaceAll(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XSearchDescriptor>& xDesc);

private:
    /** The drawing objects to search, in order: depth first, a group before its members. */
    std::vector<QdrObject*> Objects() const;

    com::tav::quor::drawing::XDrawPage* mpPage = nullptr;
    com::tav::quor::drawing::XShape* mpShape = nullptr;
};

/** The search of a page as an object of its own, for a page object that answers XReplaceable
    by handing the calls on. It holds the page. */
com::tav::quor::orv::Reference<com::tav::quor::util::XReplaceable>
CreatePageSearch(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage);

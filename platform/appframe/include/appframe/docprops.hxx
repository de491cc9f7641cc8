// The office's document properties: the descriptive data of one document (title, authors,
// dates, template, keywords, user-defined properties), as a document model hands them out and
// its meta stream stores them.

#pragma once

#include <com/tav/quor/beans/XPropertyContainer.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

namespace com::tav::quor::orv
{
// Named below only inside a Reference parameter, so this declaration is enough here.
class XComponentContext;
}

/** The properties of one document. Every value starts empty; a user-defined property set is
    made with the object and kept. Calls are serialised on the object's own mutex. */
class QfxDocumentProperties
    : public cppo::WeakImplHelper<com::tav::quor::document::XDocumentProperties,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    QfxDocumentProperties();
    // The helper base counts references and deletes the object on the last release, so keep it on
    // the heap and in a Reference, not on the stack.
    ~QfxDocumentProperties() override;

    // Static, so the names can be asked for before an object exists.
    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    // The result is a bare XInterface; a caller has to query it for XDocumentProperties before
    // using the properties.
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);

    rtl::OUString getAuthor() override;
    void setAuthor(const rtl::OUString& s) override;
    rtl::OUString getGenerator() override;
    void setGenerator(const rtl::OUString& s) override;
    com::tav::quor::util::DateTime getCreationDate() override;
    void setCreationDate(const com::tav::quor::util::DateTime& r) override;
    rtl::OUString getTitle() override;
    void setTitle(const rtl::OUString& s) override;
    rtl::OUString getSubject() override;
    void setSubject(const rtl::OUString& s) override;
    rtl::OUString getDescription() override;
    void setDescription(const rtl::OUString& s) override;
    // Sequences are copy-on-write: editing the returned one leaves the document's keywords alone
    // until it goes back through setKeywords.
    com::tav::quor::orv::Sequence<rtl::OUString> getKeywords() override;
    void setKeywords(const com::tav::quor::orv::Sequence<rtl::OUString>& r) override;
    rtl::OUString getModifiedBy() override;
    void setModifiedBy(const rtl::OUString& s) override;
    com::tav::quor::util::DateTime getModificationDate() override;
    void setModificationDate(const com::tav::quor::util::DateTime& r) override;
    rtl::OUString getPrintedBy() override;
    void setPrintedBy(const rtl::OUString& s) override;
    com::tav::quor::util::DateTime getPrintDate() override;
    void setPrintDate(const com::tav::quor::util::DateTime& r) override;
    rtl::OUString getTemplateName() override;
    void setTemplateName(const rtl::OUString& s) override;
    rtl::OUString getTemplateURL() override;
    void setTemplateURL(const rtl::OUString& s) override;
    com::tav::quor::util::DateTime getTemplateDate() override;
    void setTemplateDate(const com::tav::quor::util::DateTime& r) override;
    sal_Int16 getEditingCycles() override;
    /** A negative count is refused with IllegalArgumentException. */
    void setEditingCycles(sal_Int16 n) override;
    sal_Int32 getEditingDuration() override;
    /** A negative duration is refused with IllegalArgumentException. */
    void setEditingDuration(sal_Int32 n) override;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyContainer>
    getUserDefinedProperties() override;
    void resetUserData(const rtl::OUString& rAuthor) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    // Takes the member by reference, so that it is read only once the lock is held, and returns it
    // by value: the copy is complete before the guard releases the mutex. Returning a reference
    // would let callers read unlocked.
    template <class T> T get(const T& rMember)
    {
        osl::MutexGuard aGuard(maMutex);
        return rMember;
    }
    // Stores whatever it is given, so a range check has to come before the call. Both parameters
    // deduce the same T, so a plain int for a sal_Int16 member does not compile.
    template <class T> void set(T& rMember, const T& rValue)
    {
        osl::MutexGuard aGuard(maMutex);
        rMember = rValue;
    }

    // Each get or set locks for itself, so two calls in a row are no snapshot: another thread may
    // write in between.
    osl::Mutex maMutex;
    rtl::OUString maAuthor, maGenerator, maTitle, maSubject, maDescription, maModifiedBy,
        maPrintedBy, maTemplateName, maTemplateURL;
    // Default-constructed dates have every field zero; month 0 and day 0 mean "not set", not a
    // calendar day.
    com::tav::quor::util::DateTime maCreationDate, maModificationDate, maPrintDate, maTemplateDate;
    com::tav::quor::orv::Sequence<rtl::OUString> maKeywords;
    // Tops out at 32767; one more, cut back to sal_Int16, is -32768, which the setter refuses.
    sal_Int16 mnEditingCycles = 0;
    sal_Int32 mnEditingDuration = 0;
    // Copies of this reference name the same container, so properties a caller adds through one
    // show up here without a setter call.
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyContainer> mxUserDefined;
};

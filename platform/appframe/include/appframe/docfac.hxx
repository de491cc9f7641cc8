// The factory of one kind of document: its short name and the view factories through which its
// documents are shown, in the order they were registered.

#pragma once

#include <basetools/globname.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QfxModule;
class QfxViewFactory;

class QfxObjectFactory
{
public:
    explicit QfxObjectFactory(const rtl::OUString& rShortName);
    /** A factory of embeddable documents, known by their class id, with the factory flags. */
    QfxObjectFactory(const QvGlobalName& rClassId, sal_uInt32 nFlags,
                     const rtl::OUString& rShortName);
    QfxObjectFactory(const QfxObjectFactory&) = delete;
    QfxObjectFactory& operator=(const QfxObjectFactory&) = delete;

    const rtl::OUString& GetShortName() const { return maShortName; }
    const QvGlobalName& GetClassId() const { return maClassId; }
    sal_uInt32 GetFlags() const { return mnFlags; }
    /** The service name the documents of this factory are created by; empty until set. */
    void SetDocumentServiceName(const rtl::OUString& rName) { maServiceName = rName; }
    const rtl::OUString& GetDocumentServiceName() const { return maServiceName; }

    /** The template new documents of the document service start from, as the office's setup
        configuration names it (Office/Factories/SERVICE/ooSetupFactoryTemplateFile); empty
        when none is set or there is no configuration. */
    static rtl::OUString GetStandardTemplate(const rtl::OUString& rServiceName);

    /** The module whose commands every frame of these documents offers below the views';
        null when none is set. Not owned: the module clears it when it ends. */
    void SetModule(QfxModule* pModule) { mpModule = pModule; }
    QfxModule* GetModule() const { return mpModule; }

    /** Not owned: view factories live as long as the process. A factory already registered is
        not registered again. */
    void RegisterViewFactory(QfxViewFactory& rFactory);
    sal_uInt16 GetViewFactoryCount() const { return sal_uInt16(maViewFactories.size()); }
    QfxViewFactory& GetViewFactory(sal_uInt16 i) const;
    /** The factory of the view number, or null. */
    QfxViewFactory* GetViewFactoryByOrdinal(sal_uInt16 nOrdinal) const;

private:
    rtl::OUString maShortName;
    rtl::OUString maServiceName;
    QvGlobalName maClassId;
    sal_uInt32 mnFlags = 0;
    std::vector<QfxViewFactory*> maViewFactories;
    QfxModule* mpModule = nullptr;
};

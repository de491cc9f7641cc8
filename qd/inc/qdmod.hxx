#pragma once

// The presentation module object, reached through application data slot 46.

#include <appframe/module.hxx>
#include <itemstore/brdcst.hxx>

#include <memory>

namespace qd
{
class QdGlobalResourceContainer;
}
class QdOptions;

/** The one module object of the presentation and drawing module. */
class QdModule : public QfxModule, public QfxListener
{
public:
    TYPEINFO_OVERRIDE();

    /** Takes over the module's resource manager. */
    explicit QdModule(ResMgr* pResMgr);
    ~QdModule() override;

    /** The module object of slot 46, or null before the module is initialised. */
    static QdModule* Get();

    /** The options of document type 0 (presentation) or 1 (drawing), made on first request;
        null for any other type. */
    QdOptions* GetOptionsOfDocType(sal_Int32 nDocType);
    /** The application's shut-down hint (0x40) deletes both options objects. */
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    // Made when the module starts and destroyed with it, releasing what it holds then.
    std::unique_ptr<qd::QdGlobalResourceContainer> mpResourceContainer;
    std::unique_ptr<QdOptions> mpImpressOptions;
    std::unique_ptr<QdOptions> mpDrawOptions;
};

constexpr sal_uInt16 QD_APPDATA_SLOT = 46;

namespace qd
{
/** Creates the module object (resource prefix "qd") and puts it in slot 46, unless one is there. */
QdModule* InitModuleObject();
/** Deletes the module object and clears the slot. */
void ExitModuleObject();
} // namespace qd

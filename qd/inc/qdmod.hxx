#pragma once

// The presentation module object, reached through application data slot 46.

#include <appframe/module.hxx>
#include <itemstore/brdcst.hxx>

#include <optstorage.hxx>

#include <memory>

namespace qd
{
class QdGlobalResourceContainer;
}
class QdOptions;
class QotStorage;
class QotStorageStream;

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

    /** A named stream of the user's option storage ("drawing.cfg" in the user configuration
        folder), for the current document's type; mode 1 creates it when missing, any other
        mode opens only an existing one. Null without a current document shell, or when the
        storage cannot be read (see GetOptionStorageError; the file is then left alone). */
    QotStorageStream* GetOptionStream(const rtl::OUString& rOptionName, sal_Int32 nMode);
    /** Writes the option storage back when a stream was opened for writing; the old file stays
        when that fails. Also done when the module ends. */
    bool StoreOptionStorage();
    sal_uInt32 GetOptionStorageError() const { return mnOptionStorageError; }

private:
    // Made when the module starts and destroyed with it, releasing what it holds then.
    std::unique_ptr<qd::QdGlobalResourceContainer> mpResourceContainer;
    std::unique_ptr<QdOptions> mpImpressOptions;
    std::unique_ptr<QdOptions> mpDrawOptions;
    std::unique_ptr<QotStorage> mpOptionStorage;
    rtl::OUString maOptionStoragePath;
    sal_uInt32 mnOptionStorageError = 0;
    bool mbOptionStorageWritten = false;
};

constexpr sal_uInt16 QD_APPDATA_SLOT = 46;
/** The module's measure unit, an unsigned 16-bit item. */
constexpr sal_uInt16 QD_SID_ATTR_METRIC = 12008;

namespace qd
{
/** Creates the module object (resource prefix "qd") and puts it in slot 46, unless one is there. */
QdModule* InitModuleObject();
/** Deletes the module object and clears the slot. */
void ExitModuleObject();
} // namespace qd

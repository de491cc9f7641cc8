#pragma once

#include <appframe/module.hxx>
#include <basetools/resid.hxx>

#include <memory>

class QmConfig;
class QmSymSetManager;
class VirtualDevice;

// The formula editor's module: one per process, in application data slot 34. It owns what
// all formula documents share, each part made on first use.
class QmModule : public QfxModule
{
public:
    QmModule();
    ~QmModule() override;

    // The module in slot 34, or null before the library start.
    static QmModule* Get();
    // Creates the module in slot 34 once per process (later calls do nothing) and returns it.
    static QmModule& Start();

    QmConfig& Configuration();
    // The configuration's symbol sets, loaded on first request.
    QmSymSetManager& SymbolSets();
    // The reference device of last resort for layout, in 1/100 mm.
    VirtualDevice& ScratchDevice();

private:
    std::unique_ptr<QmConfig> mpConfig;
    std::unique_ptr<VirtualDevice> mpScratchDevice;
};

// The application data slot of the formula module.
constexpr sal_uInt16 QM_APP_DATA_SLOT = 34;

// A resource of the formula module ("qm"); the module is started when it was not.
ResId QmResId(sal_uInt32 nId);

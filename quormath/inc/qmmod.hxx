// The formula editor's module: what all formula documents share, each part made on first use.
#pragma once

#include <appframe/commonslots.hxx>
#include <appframe/module.hxx>
#include <basetools/resid.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/itempool.hxx>

#include <memory>

class QfxInterface;
class QfxItemSet;
class QfxTabPage;
class QmConfig;
class QmSymSetManager;
class StatusBar;
class VirtualDevice;
class Window;
namespace qvtools
{
class ColorConfig;
}

// The item set id of the formula options and the id of their options page.
constexpr sal_uInt16 QM_OPTIONS_SET_ID = 10436;
constexpr sal_uInt16 QM_OPTIONS_PAGE_ID = 10448;
// The slots of the module's status bar and its controls, besides the view's text status and
// zoom.
constexpr sal_uInt16 QM_SID_MODIFYSTATUS = 30366;
constexpr sal_uInt16 QM_SID_SIGNATURE = 6643;
constexpr sal_uInt16 QM_SID_UNDO = SID_UNDO;
constexpr sal_uInt16 QM_SID_REDO = SID_REDO;
constexpr sal_uInt16 QM_SID_LOADEVENTS = 5926;

// The formula editor's module: one per process, in application data slot 34. It owns what
// all formula documents share, each part made on first use.
class QmModule : public QfxModule, public QfxListener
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
    // The office's colours, listened to from the first call on; the views take them then.
    qvtools::ColorConfig& ColourConfiguration();

    // The formula options (id 10436): the print options of the configuration; null for other ids.
    std::unique_ptr<QfxItemSet> CreateItemSet(sal_uInt16 nId);
    void ApplyItemSet(sal_uInt16 nId, const QfxItemSet& rSet);
    // The print options page (id 10448) over the set; null for other ids.
    QfxTabPage* MakeOptionsPage(sal_uInt16 nId, Window* pParent, const QfxItemSet& rSet);
    // Appends the text status, zoom, modification and signature fields.
    void BuildStatusBar(StatusBar& rBar);
    // The module's commands: "LoadEvents" (5926), always disabled; the status bar 20816.
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    void GetState(QfxItemSet& rSet);

    // Every visible formula view takes the document colour and its command window the text
    // colour.
    static void RecolourViews();

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    std::unique_ptr<QmConfig> mpConfig;
    std::unique_ptr<VirtualDevice> mpScratchDevice;
    std::unique_ptr<qvtools::ColorConfig> mpColourConfig;
    QfxItemPool maItemPool;
};

// The application data slot of the formula module.
constexpr sal_uInt16 QM_APP_DATA_SLOT = 34;

// A resource of the formula module ("qm"); the module is started when it was not.
ResId QmResId(sal_uInt32 nId);

// The formula module's configuration object: settings, change broadcasts and recently used fonts.
#pragma once

#include <cfgitem.hxx>
#include <picklist.hxx>

#include <itemstore/brdcst.hxx>

class QfxItemSet;

// The item ids of the general settings in the option and print dialogs' item sets.
constexpr sal_uInt16 QM_ITEM_PRINTTITLE = 30368;
constexpr sal_uInt16 QM_ITEM_PRINTTEXT = 30369;
constexpr sal_uInt16 QM_ITEM_PRINTFRAME = 30370;
constexpr sal_uInt16 QM_ITEM_PRINTSIZE = 30371;
constexpr sal_uInt16 QM_ITEM_PRINTZOOM = 30372;
constexpr sal_uInt16 QM_ITEM_AUTOREDRAW = 30375;
constexpr sal_uInt16 QM_ITEM_NOSPACESRIGHT = 30380;

// The print sizes of the general settings.
enum QmPrintSize : sal_uInt16
{
    PRINT_SIZE_NORMAL = 0,
    PRINT_SIZE_SCALED = 1,
    PRINT_SIZE_ZOOMED = 2
};

constexpr sal_uInt16 QM_RECENT_FONT_SLOTS = 7;

// The formula module's one configuration object: the settings, a broadcaster that tells the
// documents of changes, and the recently used fonts of each font slot (kept in memory only).
class QmConfig : public QmMathConfig, public QfxBroadcaster
{
public:
    QmConfig();
    ~QmConfig() override;

    // nSlot is 0 to 6.
    QmFontPickList& RecentFontList(sal_uInt16 nSlot) { return maRecentFonts[nSlot]; }

    // Takes the general settings the set holds and writes them when any changed; a changed
    // ignore-spaces-right setting is broadcast as a format change first.
    void ApplyOptionItems(const QfxItemSet& rSet);
    // Puts all seven general settings into the set.
    void FillOptionItems(QfxItemSet& rSet);

private:
    QmFontPickList maRecentFonts[QM_RECENT_FONT_SLOTS];
};

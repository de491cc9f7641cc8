// The status bar field of a document's digital signature state.
//
// Simulated: documents here are never signed; the field keeps the state number it was given
// and draws nothing (its item is user drawn).

#pragma once

#include <appframe/stbctrl.hxx>

class XmlSecStatusBarControl : public QfxStatusBarControl
{
public:
    XmlSecStatusBarControl(sal_uInt16 nSlotId, sal_uInt16 nId, StatusBar& rBar);
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    // The width the field needs in the status bar's font.
    static long GetDefItemWidth(const StatusBar& rBar);

    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    // The last signature state, 0 without one.
    sal_uInt16 GetSignatureState() const { return mnState; }

private:
    sal_uInt16 mnState = 0;
};

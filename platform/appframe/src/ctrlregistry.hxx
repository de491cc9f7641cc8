// The factories of tool box, status bar and menu controls, each list registered per module
// (null: for the application). A frame's control is made by the factory for its slot, else by
// one for its slot's item type; a module's own factory wins over the application's.

#pragma once

#include <itemstore/poolitem.hxx>
#include <sal/types.h>

#include <algorithm>
#include <vector>

class QfxModule;

template <class Factory> class QfxControlRegistry
{
public:
    void Register(const QfxModule* pModule, const Factory& rFact)
    {
        maEntries.push_back(Entry{rFact, pModule});
    }

    /** Without a module every registration counts, the first one first. */
    const Factory* Find(sal_uInt16 nSlotId, TypeId nType, const QfxModule* pModule) const
    {
        if (const Factory* p =
                FindBy(pModule, [nSlotId](const Factory& r) { return r.nSlotId == nSlotId; }))
            return p;
        if (!nType)
            return nullptr;
        return FindBy(pModule,
                      [nType](const Factory& r) { return r.nSlotId == 0 && r.nTypeId == nType; });
    }

    /** A module that ends takes its factories with it. */
    void Forget(const QfxModule* pModule)
    {
        std::erase_if(maEntries, [pModule](const Entry& r) { return r.pModule == pModule; });
    }

private:
    struct Entry
    {
        Factory aFact;
        const QfxModule* pModule;
    };

    template <class Match> const Factory* FindBy(const QfxModule* pModule, Match aMatch) const
    {
        const Entry* pApp = nullptr;
        for (const Entry& r : maEntries)
        {
            if (!r.aFact.pCtor || !aMatch(r.aFact))
                continue;
            if (!pModule || r.pModule == pModule)
                return &r.aFact;
            if (!r.pModule && !pApp)
                pApp = &r;
        }
        return pApp ? &pApp->aFact : nullptr;
    }

    std::vector<Entry> maEntries;
};

struct QfxTbxCtrlFactory;
struct QfxStbCtrlFactory;
struct QfxMenuCtrlFactory;

QfxControlRegistry<QfxTbxCtrlFactory>& QfxToolBoxControlRegistry();
QfxControlRegistry<QfxStbCtrlFactory>& QfxStatusBarControlRegistry();
QfxControlRegistry<QfxMenuCtrlFactory>& QfxMenuControlRegistry();
/** Called by the module's destructor: its controls and child windows are no longer made, and
    the interfaces registered with it no longer name it. */
void QfxForgetModuleRegistrations(const QfxModule* pModule);
void QfxForgetModuleChildWindows(const QfxModule* pModule);

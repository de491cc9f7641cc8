// The live objects of one kind of process-wide setting (colours, source-view font, ...): each
// is a broadcaster, and every one is told of a change. Main thread only.

#pragma once

#include <itemstore/hint.hxx>

#include <algorithm>
#include <vector>

template <class T> class QfxSettingBroadcasters
{
public:
    static void Add(T* p) { live().push_back(p); }
    static void Remove(T* p)
    {
        auto& rAll = live();
        rAll.erase(std::remove(rAll.begin(), rAll.end(), p), rAll.end());
    }
    /** Every live object broadcasts a QfxSimpleHint of that id; one that a listener deletes
        meanwhile is passed over. */
    static void BroadcastAll(sal_uInt32 nHintId)
    {
        const std::vector<T*> aAll = live();
        for (T* p : aAll)
            if (std::find(live().begin(), live().end(), p) != live().end())
                p->Broadcast(QfxSimpleHint(nHintId));
    }

private:
    static std::vector<T*>& live()
    {
        static std::vector<T*> s_aLive;
        return s_aLive;
    }
};

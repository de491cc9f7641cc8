// Turns an environment compcore has just created into a purpose environment around an
// enterable: compcore enters the environment through it, and every operation of the
// environment's object registry runs inside the environment.
#pragma once

#include <cppo/Enterable.hxx>
#include <orv/environment.h>

namespace cppo::helper::purpenv
{
// The enterable passes into the wrapper's ownership; the wrapper lives as long as the
// environment's hard references and removes itself with the last one.
SAL_DLLPUBLIC void Environment_initWithEnterable(orv_Environment* pEnvironment,
                                                 cppo::Enterable* pEnterable);
} // namespace cppo::helper::purpenv

// Callbacks between objects: a Link holds an object and a plain stub function that calls a
// member of that object. Links compare equal when both parts are equal, so listener lists can
// find and remove them.
//
//   class Dialog {
//       DECL_LINK(OkHdl, Button*);          // long OkHdl(Button*); static long
//       LinkStubOkHdl(void*, void*)
//   };
//   IMPL_LINK(Dialog, OkHdl, Button*, pButton) { ...; return 1; }
//   aButton.SetClickHdl(LINK(this, Dialog, OkHdl));
//
// The stub converts the caller argument back with static_cast from void*, so the argument type
// of DECL_LINK/IMPL_LINK must be a pointer type (or the argument is unused: IMPL_LINK_NOARG).

#pragma once

#include <sal/types.h>

typedef long (*PSTUB)(void* instance, void* caller);

class Link
{
public:
    Link() = default;
    Link(void* instance, PSTUB function) : pInst(instance), pFunc(function) {}

    long Call(void* caller) const { return pFunc ? pFunc(pInst, caller) : 0; }

    bool IsSet() const { return pFunc != nullptr; }
    bool operator!() const { return !IsSet(); }

    void* GetInstance() const { return pInst; }
    PSTUB GetFunction() const { return pFunc; }

    bool operator==(const Link& r) const { return pInst == r.pInst && pFunc == r.pFunc; }
    bool operator!=(const Link& r) const { return !(*this == r); }
    /** An order for sorted containers of links. */
    bool operator<(const Link& r) const
    {
        if (pInst != r.pInst)
            return reinterpret_cast<sal_uIntPtr>(pInst) < reinterpret_cast<sal_uIntPtr>(r.pInst);
        return reinterpret_cast<sal_uIntPtr>(pFunc) < reinterpret_cast<sal_uIntPtr>(r.pFunc);
    }

private:
    void* pInst = nullptr;
    PSTUB pFunc = nullptr;
};

#define DECL_LINK(Method, ArgType)                                                                 \
    long Method(ArgType);                                                                          \
    static long LinkStub##Method(void* pThis, void* pCaller)

#define DECL_STATIC_LINK(Class, Method, ArgType)                                                   \
    static long Method(Class*, ArgType);                                                           \
    static long LinkStub##Method(void* pThis, void* pCaller)

#define IMPL_LINK(Class, Method, ArgType, ArgName)                                                 \
    long Class::LinkStub##Method(void* pThis, void* pCaller)                                       \
    {                                                                                              \
        return static_cast<Class*>(pThis)->Method(static_cast<ArgType>(pCaller));                  \
    }                                                                                              \
    long Class::Method(ArgType ArgName)

#define IMPL_LINK_NOARG(Class, Method)                                                             \
    long Class::LinkStub##Method(void* pThis, void* pCaller)                                       \
    {                                                                                              \
        return static_cast<Class*>(pThis)->Method(pCaller);                                        \
    }                                                                                              \
    long Class::Method(void*)

#define IMPL_STATIC_LINK(Class, Method, ArgType, ArgName)                                          \
    long Class::LinkStub##Method(void* pThis, void* pCaller)                                       \
    {                                                                                              \
        return Method(static_cast<Class*>(pThis), static_cast<ArgType>(pCaller));                  \
    }                                                                                              \
    long Class::Method(Class* pThis, ArgType ArgName)

#define IMPL_STATIC_LINK_NOINSTANCE(Class, Method, ArgType, ArgName)                               \
    long Class::LinkStub##Method(void* pThis, void* pCaller)                                       \
    {                                                                                              \
        return Method(static_cast<Class*>(pThis), static_cast<ArgType>(pCaller));                  \
    }                                                                                              \
    long Class::Method(Class*, ArgType ArgName)

#define LINK(Instance, Class, Method) Link(static_cast<Class*>(Instance), &Class::LinkStub##Method)
#define STATIC_LINK(Instance, Class, Method) LINK(Instance, Class, Method)

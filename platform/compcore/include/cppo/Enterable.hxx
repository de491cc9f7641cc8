// C++ base of enterable environments: the five C slots call the virtual functions.
#pragma once

#include <orv/enterable.h>
#include <rtl/ustring.hxx>

namespace cppo
{
// Lets C and C++ callers reach the same virtual functions. The constructor fills the function
// pointers inherited from orv_Enterable with static functions, which turn their void pointer back
// into the object and call the v_ function of the derived class. The public methods skip those
// pointers and call the virtuals directly.
class Enterable : public orv_Enterable
{
public:
    virtual void v_enter() = 0;
    virtual void v_leave() = 0;
    virtual void v_callInto_v(orv_EnvCallee pCallee, va_list* pParam) = 0;
    virtual void v_callOut_v(orv_EnvCallee pCallee, va_list* pParam) = 0;
    virtual bool v_isValid(rtl::OUString* pReason) = 0;
    virtual ~Enterable() = default;

    Enterable()
    {
        m_enter = &s_enter;
        m_leave = &s_leave;
        m_callInto_v = &s_callInto_v;
        m_callOut_v = &s_callOut_v;
        m_isValid = &s_isValid;
    }

    void enter() { v_enter(); }
    void leave() { v_leave(); }
    void callInto_v(orv_EnvCallee pCallee, va_list* pParam) { v_callInto_v(pCallee, pParam); }
    void callOut_v(orv_EnvCallee pCallee, va_list* pParam) { v_callOut_v(pCallee, pParam); }
    bool isValid(rtl::OUString* pReason) { return v_isValid(pReason); }

private:
    static Enterable* self(void* p)
    {
        // The slots receive the address of the orv_Enterable base, which need not be that of the
        // whole object with its virtual table; casting through the base applies the offset.
        return static_cast<Enterable*>(static_cast<orv_Enterable*>(p));
    }
    static void SAL_CALL s_enter(void* p) { self(p)->v_enter(); }
    static void SAL_CALL s_leave(void* p) { self(p)->v_leave(); }
    static void SAL_CALL s_callInto_v(void* p, orv_EnvCallee pCallee, va_list* pParam)
    {
        self(p)->v_callInto_v(pCallee, pParam);
    }
    static void SAL_CALL s_callOut_v(void* p, orv_EnvCallee pCallee, va_list* pParam)
    {
        self(p)->v_callOut_v(pCallee, pParam);
    }
    static int SAL_CALL s_isValid(void* p, rtl_uString** pReason)
    {
        rtl::OUString aReason;
        // v_isValid gets a string to fill here even when the C caller passed null, whereas isValid
        // hands on its caller's pointer as it is.
        bool bValid = self(p)->v_isValid(&aReason);
        if (pReason)
            rtl_uString_assign(pReason, aReason.pData);
        return bValid ? 1 : 0;
    }
};
} // namespace cppo

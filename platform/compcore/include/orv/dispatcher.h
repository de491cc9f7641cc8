/* The binary interface record of the environment "orv".
 *
 * dispatch(interface, member, return buffer, arguments, exception slot):
 * - every argument points at its value; out-only arguments point at uninitialised memory
 *   that the callee constructs; the return buffer is constructed by the callee on success;
 * - on entry *ppException points at a caller-provided buffer for one any value. On success
 *   the callee sets *ppException to null; on failure it constructs an any holding the
 *   exception in that buffer and leaves the slot pointing at it. Nothing is thrown across.
 * - position 0 is queryInterface: the first argument points at a type reference, the return
 *   buffer receives an any (void when the interface is not offered); 1 and 2 are acquire
 *   and release. Implementations may append fields after the three slots. */
#ifndef ORV_DISPATCHER_H
#define ORV_DISPATCHER_H

#include <orv/any.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct _orv_Interface;

    typedef void(SAL_CALL* orv_DispatchMethod)(struct _orv_Interface* pOrvI,
                                               const struct _typelib_TypeDescription* pMemberType,
                                               void* pReturn, void* pArgs[], orv_Any** ppException);

    typedef struct _orv_Interface
    {
        void(SAL_CALL* acquire)(struct _orv_Interface* pInterface);
        void(SAL_CALL* release)(struct _orv_Interface* pInterface);
        orv_DispatchMethod pDispatcher;
    } orv_Interface;

#ifdef __cplusplus
}
#endif

#endif

// Run-time type identity of the office's class hierarchies (items, hints, shells, objects).
//
// Each class declares TYPEINFO() and defines TYPEINIT0/1/2 in one source file. Its type token
// is the address of its CreateType function (StaticType); IsOf accepts the class's own token
// and every token its bases accept, and the virtual IsA asks IsOf of the object's real class.

#pragma once

typedef void* (*TypeId)();

#define TYPEINFO()                                                                                 \
    static void* CreateType();                                                                     \
    static TypeId StaticType();                                                                    \
    static bool IsOf(TypeId aSameOrSuperType);                                                     \
    virtual TypeId Type() const;                                                                   \
    virtual bool IsA(TypeId aSameOrSuperType) const

#define TYPEINFO_OVERRIDE()                                                                        \
    static void* CreateType();                                                                     \
    static TypeId StaticType();                                                                    \
    static bool IsOf(TypeId aSameOrSuperType);                                                     \
    TypeId Type() const override;                                                                  \
    bool IsA(TypeId aSameOrSuperType) const override

// The function body holds a static of its own, so no two classes' CreateType can be folded
// into one function by the optimiser or the linker.
#define TYPEINIT_COMMON(sType)                                                                     \
    void* sType::CreateType()                                                                      \
    {                                                                                              \
        static char tag;                                                                           \
        return &tag;                                                                               \
    }                                                                                              \
    TypeId sType::StaticType()                                                                     \
    {                                                                                              \
        return &sType::CreateType;                                                                 \
    }                                                                                              \
    TypeId sType::Type() const                                                                     \
    {                                                                                              \
        return &sType::CreateType;                                                                 \
    }                                                                                              \
    bool sType::IsA(TypeId aType) const                                                            \
    {                                                                                              \
        return IsOf(aType);                                                                        \
    }

#define TYPEINIT0(sType)                                                                           \
    TYPEINIT_COMMON(sType)                                                                         \
    bool sType::IsOf(TypeId aType)                                                                 \
    {                                                                                              \
        return aType == StaticType();                                                              \
    }

#define TYPEINIT1(sType, sSuper)                                                                   \
    TYPEINIT_COMMON(sType)                                                                         \
    bool sType::IsOf(TypeId aType)                                                                 \
    {                                                                                              \
        return aType == StaticType() || sSuper::IsOf(aType);                                       \
    }

#define TYPEINIT2(sType, sSuper1, sSuper2)                                                         \
    TYPEINIT_COMMON(sType)                                                                         \
    bool sType::IsOf(TypeId aType)                                                                 \
    {                                                                                              \
        return aType == StaticType() || sSuper1::IsOf(aType) || sSuper2::IsOf(aType);              \
    }

#define TYPEINIT3(sType, sSuper1, sSuper2, sSuper3)                                                \
    TYPEINIT_COMMON(sType)                                                                         \
    bool sType::IsOf(TypeId aType)                                                                 \
    {                                                                                              \
        return aType == StaticType() || sSuper1::IsOf(aType) || sSuper2::IsOf(aType) ||            \
               sSuper3::IsOf(aType);                                                               \
    }

#define TYPE(sType) (sType::StaticType())
#define ISA(sType) IsA(sType::StaticType())
#define ISOF(sType) IsOf(sType::StaticType())
#define IS_TYPE(sType, pObj) ((pObj) && (pObj)->Type() == TYPE(sType))

/** The object as T when its type accepts T's token, else null. */
template <class T, class P> T* PtrCast(P* p)
{
    return p && p->IsA(T::StaticType()) ? static_cast<T*>(p) : nullptr;
}
template <class T, class P> const T* PtrCast(const P* p)
{
    return p && p->IsA(T::StaticType()) ? static_cast<const T*>(p) : nullptr;
}
#define PTR_CAST(sType, pObj) PtrCast<sType>(pObj)

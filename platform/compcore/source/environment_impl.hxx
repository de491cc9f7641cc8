// Internal view of environments.
#pragma once

#include "typelib_impl.hxx"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <orv/environment.h>
#include <orv/mapping.h>

namespace com::tav::quor::orv::impl
{
struct EnvImpl : orv_ExtEnvironment
{
    // An interface of the object under one type; one pointer may serve several types.
    struct Entry
    {
        void* pInterface;
        typelib_InterfaceTypeDescription* pType;
    };
    struct Object
    {
        std::vector<Entry> aEntries;
    };
    // One registered pointer. Revoking names only the pointer, so its registrations under all
    // its types are counted together, and all its entries go with the last.
    struct Pointer
    {
        std::u16string aOId;
        orv_freeProxyFunc freeProxy = nullptr; // of its owner; null: registered, not owned
        sal_Int32 nCount = 0;                  // registrations not yet revoked
    };

    EnvImpl(const std::string& rTypeName, void* pContext, bool bShared);
    ~EnvImpl();
    static EnvImpl* get(orv_Environment* pEnv);

    std::string m_aTypeName;
    std::string m_aKey;
    bool m_bShared;
    bool m_bCpp = false;
    std::atomic<bool> m_bDisposed{false};
    std::atomic<sal_Int32> m_nRef{1};
    std::atomic<sal_Int32> m_nWeak{1}; // the strong references together hold one weak one
    void* m_pPurposeMapping = nullptr; // orv_ext_getMappingFunc of a purpose library
    // "orv:p" of a C++ purpose environment "msci:p" (held): its enterable rules both.
    orv_Environment* m_pBinaryPeer = nullptr;

    // Recursive: acquiring a proxy found in the registry may register it again.
    std::recursive_mutex m_aMutex;
    std::unordered_map<std::u16string, Object> m_aObjects;
    std::unordered_map<void*, Pointer> m_aByPointer;
};

// The shared environment of (name, context), acquired; null when it cannot be made.
orv_Environment* getEnvironment(const std::string& rTypeName, void* pContext);
// "msci" or "orv" without context, not acquired (they live as long as the process).
orv_Environment* builtinEnvironment(bool bCpp);
} // namespace com::tav::quor::orv::impl

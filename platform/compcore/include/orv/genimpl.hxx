// The interface between generated .cxx files and the runtime: type tables, dispatchers and
// proxies. Only generated code includes this.
#pragma once

#include <typeinfo>

#include <orv/dispatcher.h>
#include <orv/genbase.hxx>
#include <osl/interlck.h>

namespace com::tav::quor::orv::gen
{
struct ParamEntry
{
    const char* name;
    const char* type;
    bool in;
    bool out;
};

struct MemberEntry
{
    const char* name;
    sal_Int32 typeClass; // INTERFACE_METHOD or INTERFACE_ATTRIBUTE
    const char* type;    // return or attribute type
    bool flag;           // oneway or read-only
    sal_Int32 nParams;
    const ParamEntry* params;
    sal_Int32 nExceptions;
    const char* const* exceptions;
    sal_Int32 attributeFlags;
};

struct ConstantEntry
{
    const char* name;
    sal_Int32 typeClass;
    sal_Int64 value;
    double fvalue;
    const char16_t* str;
};

struct ServiceExport
{
    const char* name;
    sal_Int32 typeClass;
    bool optional;
};

struct PropertyEntry
{
    const char* name;
    const char* type;
    sal_Int32 flags;
};

struct ExceptionInfo
{
    const std::type_info* cxxType;
    void (*raise)(const void* pValue);
    // Copy-constructs the exception being handled into pBuffer.
    void (*caught)(void* pBuffer);
};

class StubCall;
struct ProxyInit;

struct BridgeInfo
{
    void (*dispatch)(XInterface* pObject, sal_Int32 nPosition, StubCall& rCall);
    XInterface* (*createProxy)(const ProxyInit& rInit);
    void (*deleteProxy)(XInterface* pProxy);
    XInterface* (*fromVoid)(void* pInterface);
};

struct TypeEntry
{
    const char* name;
    sal_Int32 typeClass;
    const char* base; // base type, typedef target, single-interface of a service
    sal_Int32 n;
    const char* const* memberNames;
    const char* const* memberTypes;
    const sal_Int32* memberOffsets;
    sal_Int32 size;
    sal_Int32 alignment;
    const MemberEntry* members;
    const char* const* enumNames;
    const sal_Int32* enumValues;
    sal_Int32 enumDefault;
    const ConstantEntry* constants;
    const ServiceExport* exports;
    sal_Int32 nProperties;
    const PropertyEntry* properties;
    const ExceptionInfo* exception;
    const BridgeInfo* bridge;
};

struct TypeTable
{
    sal_Int32 n;
    const TypeEntry* entries;
};

// Adds the types of a table that is not part of the runtime library (tests, plug-ins).
bool registerTable(const TypeTable* pTable);

// One incoming binary call on a C++ object: C++ values of the arguments and a buffer for
// the C++ return value (null for an attribute write).
class StubCall
{
public:
    void* arg(sal_Int32 nIndex) const { return m_ppArgs[nIndex]; }
    void* ret() const { return m_pReturn; }
    [[noreturn]] void unknownMember();

    void** m_ppArgs = nullptr;
    void* m_pReturn = nullptr;
};

// The state of a C++ proxy over a binary interface record.
class ProxyCore
{
public:
    ProxyCore(const ProxyInit& rInit, XInterface* pSelf);
    ~ProxyCore();
    ProxyCore(const ProxyCore&) = delete;
    ProxyCore& operator=(const ProxyCore&) = delete;

    Any queryInterface(const Type& rType);
    void acquire() noexcept;
    void release() noexcept;
    // Calls member nPosition of the target: pReturn and ppArgs hold C++ values.
    void call(sal_Int32 nPosition, void* pReturn, void** ppArgs);

    oslInterlockedCount m_nRef;
    XInterface* m_pSelf;
    struct Bridge* m_pBridge;
    orv_Interface* m_pTarget;
    typelib_InterfaceTypeDescription* m_pTypeDescr;
    rtl_uString* m_pOId;
};

} // namespace com::tav::quor::orv::gen

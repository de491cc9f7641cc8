// Python classes of struct, exception and interface types, component exceptions raised in
// Python, and the wrapper classes of the module "orv" (Char, Enum, Type, ByteSequence, Any).

#include "pyorv_impl.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <cppo/exception.hxx>
#include <orv/TypeDescription.hxx>

namespace pyorv
{
using rtl::OUString;

namespace
{
PyRef lookupOrvModuleEntry(const Runtime& rRuntime, const char* pName)
{
    PyRef aDict = rRuntime.getImpl()->cargo->getOrvModule();
    return PyDict_GetItemString(aDict.get(), pName);
}

PyRef callOrvModuleClass(const Runtime& rRuntime, const char* pClass, PyObject* pArgs)
{
    PyRef aClass = lookupOrvModuleEntry(rRuntime, pClass);
    if (!aClass.is())
    {
        PyErr_SetString(PyExc_RuntimeError, (std::string("couldn't access orv.") + pClass).c_str());
        return {};
    }
    return PyRef(PyObject_CallObject(aClass.get(), pArgs), SAL_NO_ACQUIRE);
}

// The Python base of a type's class: its base type's class; Exception for an exception without
// a base; none otherwise.
PyRef baseClassOf(const orv::TypeDescription& rTD, const Runtime& rRuntime)
{
    typelib_TypeDescription* pBase = nullptr;
    if (rTD->eTypeClass == typelib_TypeClass_INTERFACE)
    {
        if (auto* p = rTD.as<typelib_InterfaceTypeDescription>()->pBaseTypeDescription)
            pBase = &p->aBase;
    }
    else if (auto* p = rTD.as<typelib_CompoundTypeDescription>()->pBaseTypeDescription)
        pBase = &p->aBase;
    if (pBase)
        return getClass(OUString(pBase->pTypeName), rRuntime);
    if (rTD->eTypeClass == typelib_TypeClass_EXCEPTION)
        return PyExc_Exception;
    return {};
}

// A struct or exception class keeps its value in a bridge object; the functions of the module
// "orv" reach its members there.
void fillStructClassDict(PyObject* pDict, const PyRef& rTypeName, const Runtime& rRuntime)
{
    static const char* const s_aFunctions[] = {"_orv_struct__init__", "_orv_struct__setattr__",
                                               "_orv_struct__getattr__", "_orv_struct__repr__",
                                               "_orv_struct__eq__"};
    PyRef aFunctions[5];
    for (int i = 0; i < 5; ++i)
        aFunctions[i] = getObjectFromOrvModule(rRuntime, s_aFunctions[i]);
    PyDict_SetItemString(pDict, "__pyorvstruct__", rTypeName.get());
    PyDict_SetItemString(pDict, "typeName", rTypeName.get());
    PyDict_SetItemString(pDict, "__init__", aFunctions[0].get());
    PyDict_SetItemString(pDict, "__setattr__", aFunctions[1].get());
    PyDict_SetItemString(pDict, "__getattr__", aFunctions[2].get());
    PyDict_SetItemString(pDict, "__repr__", aFunctions[3].get());
    PyDict_SetItemString(pDict, "__str__", aFunctions[3].get());
    PyDict_SetItemString(pDict, "__eq__", aFunctions[4].get());
    // A class with __eq__ of its own needs a hash to stay usable in sets.
    PyDict_SetItemString(pDict, "__hash__", Py_None);
}

PyRef buildTypeClass(const OUString& rName, const Runtime& rRuntime)
{
    orv::TypeDescription aTD(rName);
    if (!aTD.is())
        throwRuntime(u"pyorv.getClass: orv exception " + rName + u" is unknown");
    typelib_TypeClass e = aTD->eTypeClass;
    if (e != typelib_TypeClass_STRUCT && e != typelib_TypeClass_EXCEPTION &&
        e != typelib_TypeClass_INTERFACE)
        throwRuntime(u"pyorv.getClass: " + rName + u"is a " +
                     OUString::createFromAscii(typeClassToString(e)) +
                     u", expected EXCEPTION, STRUCT or INTERFACE");
    PyRef aBase = baseClassOf(aTD, rRuntime);
    PyRef aBases(aBase.is() ? PyTuple_Pack(1, aBase.get()) : PyTuple_New(0), SAL_NO_ACQUIRE);
    PyRef aDict(PyDict_New(), SAL_NO_ACQUIRE);
    PyRef aTypeName = ustring2PyString(rName);
    if (e == typelib_TypeClass_INTERFACE)
        PyDict_SetItemString(aDict.get(), "__pyorvinterface__", aTypeName.get());
    else
        fillStructClassDict(aDict.get(), aTypeName, rRuntime);
    // The class statement's machinery: type(name, bases, dict).
    PyRef aClass(PyObject_CallFunction(reinterpret_cast<PyObject*>(&PyType_Type), "OOO",
                                       aTypeName.get(), aBases.get(), aDict.get()),
                 SAL_NO_ACQUIRE);
    if (!aClass.is())
    {
        PyErr_Clear();
        throwRuntime(u"pyorv.getClass: cannot create the class of " + rName);
    }
    return aClass;
}

std::string stringAttribute(PyObject* pObject, const char* pName, bool& rOk)
{
    PyRef aValue(PyObject_GetAttrString(pObject, pName), SAL_NO_ACQUIRE);
    if (!aValue.is() || !PyUnicode_Check(aValue.get()))
    {
        PyErr_Clear();
        rOk = false;
        return {};
    }
    const char* p = PyUnicode_AsUTF8(aValue.get());
    if (!p)
    {
        PyErr_Clear();
        rOk = false;
        return {};
    }
    return p;
}
} // namespace

const char* typeClassToString(typelib_TypeClass e)
{
    static const char* const s_aNames[] = {"VOID",
                                           "CHAR",
                                           "BOOLEAN",
                                           "BYTE",
                                           "SHORT",
                                           "UNSIGNED_SHORT",
                                           "LONG",
                                           "UNSIGNED_LONG",
                                           "HYPER",
                                           "UNSIGNED_HYPER",
                                           "FLOAT",
                                           "DOUBLE",
                                           "STRING",
                                           "TYPE",
                                           "ANY",
                                           "ENUM",
                                           "TYPEDEF",
                                           "STRUCT",
                                           "UNION",
                                           "EXCEPTION",
                                           "SEQUENCE",
                                           "ARRAY",
                                           "INTERFACE",
                                           "SERVICE",
                                           "MODULE",
                                           "INTERFACE_METHOD",
                                           "INTERFACE_ATTRIBUTE"};
    auto n = static_cast<std::size_t>(e);
    return n < sizeof(s_aNames) / sizeof(s_aNames[0]) ? s_aNames[n] : "UNKNOWN";
}

PyRef getClass(const OUString& rName, const Runtime& rRuntime)
{
    RuntimeCargo* pCargo = rRuntime.getImpl()->cargo;
    auto it = pCargo->classesByName.find(rName);
    if (it != pCargo->classesByName.end())
        return it->second;
    PyRef aClass = buildTypeClass(rName, rRuntime);
    pCargo->classesByName[rName] = aClass;
    if (PyObject_HasAttrString(aClass.get(), "__pyorvinterface__"))
        pCargo->interfaceClasses.insert(aClass);
    PyObject_SetAttrString(aClass.get(), "__pyorvinterface__", ustring2PyString(rName).get());
    PyErr_Clear();
    return aClass;
}

bool isInstanceOfStructOrException(PyObject* pObject)
{
    PyRef aClass(PyObject_GetAttrString(pObject, "__class__"), SAL_NO_ACQUIRE);
    bool b = aClass.is() && PyObject_HasAttrString(aClass.get(), "__pyorvstruct__");
    PyErr_Clear();
    return b;
}

bool isInterfaceClass(const Runtime& rRuntime, PyObject* pObject)
{
    const ClassSet& rSet = rRuntime.getImpl()->cargo->interfaceClasses;
    return rSet.find(PyRef(pObject)) != rSet.end();
}

PyRef getTypeClass(const Runtime& r)
{
    return lookupOrvModuleEntry(r, "Type");
}
PyRef getEnumClass(const Runtime& r)
{
    return lookupOrvModuleEntry(r, "Enum");
}
PyRef getCharClass(const Runtime& r)
{
    return lookupOrvModuleEntry(r, "Char");
}
PyRef getByteSequenceClass(const Runtime& r)
{
    return lookupOrvModuleEntry(r, "ByteSequence");
}
PyRef getAnyClass(const Runtime& r)
{
    return lookupOrvModuleEntry(r, "Any");
}

PyRef getObjectFromOrvModule(const Runtime& rRuntime, const char* pName)
{
    PyRef aEntry = lookupOrvModuleEntry(rRuntime, pName);
    if (!aEntry.is())
        throwRuntime(u"couldn't find core function " + OUString::createFromAscii(pName));
    return aEntry;
}

void raisePyExceptionWithAny(const orv::Any& rException)
{
    try
    {
        Runtime aRuntime;
        PyRef aObject = aRuntime.any2PyObject(rException);
        if (aObject.is() && aObject.get() != Py_None)
        {
            PyRef aClass = getClass(rException.getValueTypeName(), aRuntime);
            PyErr_SetObject(aClass.get(), aObject.get());
            return;
        }
        OUString aMessage;
        if (rException.getValueTypeClass() == orv::TypeClass_EXCEPTION)
            aMessage = static_cast<const orv::Exception*>(rException.getValue())->Message;
        PyErr_SetString(PyExc_SystemError,
                        toUtf8(u"Couldn't convert orv exception to a python exception (" +
                               rException.getValueTypeName() + u": " + aMessage + u")")
                            .c_str());
    }
    catch (const orv::Exception& e)
    {
        PyErr_SetString(PyExc_SystemError, toUtf8(e.Message).c_str());
    }
}

PyRef PyORV_Enum_new(const char* pEnumBase, const char* pEnumValue, const Runtime& rRuntime)
{
    PyRef aArgs(Py_BuildValue("(ss)", pEnumBase, pEnumValue), SAL_NO_ACQUIRE);
    return callOrvModuleClass(rRuntime, "Enum", aArgs.get());
}

PyRef PyORV_Type_new(const char* pTypeName, typelib_TypeClass eTypeClass, const Runtime& rRuntime)
{
    PyRef aClass =
        PyORV_Enum_new("com.tav.quor.orv.TypeClass", typeClassToString(eTypeClass), rRuntime);
    if (!aClass.is())
        return {};
    PyRef aArgs(Py_BuildValue("(sO)", pTypeName, aClass.get()), SAL_NO_ACQUIRE);
    return callOrvModuleClass(rRuntime, "Type", aArgs.get());
}

PyRef PyORV_char_new(sal_Unicode c, const Runtime& rRuntime)
{
    PyRef aChar = ustring2PyUnicode(OUString(&c, 1));
    PyRef aArgs(PyTuple_Pack(1, aChar.get()), SAL_NO_ACQUIRE);
    return callOrvModuleClass(rRuntime, "Char", aArgs.get());
}

PyRef PyORV_ByteSequence_new(const orv::Sequence<sal_Int8>& rBytes, const Runtime& rRuntime)
{
    PyRef aBytes(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(rBytes.getConstArray()),
                                           rBytes.getLength()),
                 SAL_NO_ACQUIRE);
    PyRef aArgs(PyTuple_Pack(1, aBytes.get()), SAL_NO_ACQUIRE);
    return callOrvModuleClass(rRuntime, "ByteSequence", aArgs.get());
}

sal_Unicode PyChar2Unicode(PyObject* pObject)
{
    PyRef aValue(PyObject_GetAttrString(pObject, "value"), SAL_NO_ACQUIRE);
    if (!aValue.is() || !PyUnicode_Check(aValue.get()))
    {
        PyErr_Clear();
        throwRuntime(u"attribute value of orv.Char is not a unicode string");
    }
    if (PyUnicode_GetLength(aValue.get()) == 0)
        throwRuntime(u"orv.Char contains an empty unicode string");
    Py_UCS4 c = PyUnicode_ReadChar(aValue.get(), 0);
    // One 16-bit unit holds the character: taking half of a pair would lose it silently.
    if (c > 0xFFFF)
        throwRuntime(u"orv.Char holds a character outside the 16-bit range");
    return static_cast<sal_Unicode>(c);
}

orv::Any PyEnum2Enum(PyObject* pObject)
{
    bool bOk = true;
    std::string aTypeName = stringAttribute(pObject, "typeName", bOk);
    std::string aValue = stringAttribute(pObject, "value", bOk);
    if (!bOk)
        throwRuntime(u"attributes typeName and/or value of orv.Enum are not strings");
    OUString aName = OUString::fromUtf8(aTypeName.c_str());
    orv::TypeDescription aTD(aName);
    if (!aTD.is())
        throwRuntime(u"enum " + aName + u" is unknown");
    if (aTD->eTypeClass != typelib_TypeClass_ENUM)
        throwRuntime(u"pyorv.checkEnum: " + aName + u"is a " +
                     OUString::createFromAscii(typeClassToString(aTD->eTypeClass)) +
                     u", expected ENUM");
    auto* pEnum = aTD.as<typelib_EnumTypeDescription>();
    OUString aValueName = OUString::fromUtf8(aValue.c_str());
    for (sal_Int32 i = 0; i < pEnum->nEnumValues; ++i)
        if (OUString(pEnum->ppEnumNames[i]) == aValueName)
            return orv::Any(&pEnum->pEnumValues[i], orv::Type(aTD->pWeakRef));
    throwRuntime(u"value " + aValueName + u"is unknown in enum " + aName);
}

orv::Type PyType2Type(PyObject* pObject)
{
    bool bOk = true;
    std::string aTypeName = stringAttribute(pObject, "typeName", bOk);
    if (!bOk)
        throwRuntime(u"type object does not have typeName property");
    PyRef aClass(PyObject_GetAttrString(pObject, "typeClass"), SAL_NO_ACQUIRE);
    PyErr_Clear();
    orv::Any aClassValue = PyEnum2Enum(aClass.is() ? aClass.get() : Py_None);
    auto eGiven =
        static_cast<typelib_TypeClass>(*static_cast<const sal_Int32*>(aClassValue.getValue()));
    OUString aName = OUString::fromUtf8(aTypeName.c_str());
    orv::TypeDescription aTD(aName);
    if (!aTD.is())
        throwRuntime(u"type " + aName + u" is unknown");
    if (aTD->eTypeClass != eGiven)
        throwRuntime(u"pyorv.checkType: " + aName + u" is a " +
                     OUString::createFromAscii(typeClassToString(aTD->eTypeClass)) +
                     u", but type got construct with typeclass " +
                     OUString::createFromAscii(typeClassToString(eGiven)));
    return orv::Type(aTD->pWeakRef);
}

namespace
{
// Imports a described type: its Type into the target's module "orvtypes" (made when missing);
// an enum's values and a struct's or exception's class into the target itself.
PyObject* importType(const orv::TypeDescription& rTD, const OUString& rName, PyObject* pTarget,
                     PyObject* pTargetName, const Runtime& rRuntime)
{
    std::string aAsciiName = toUtf8(rName);
    PyObject* pModule = PyDict_GetItemString(pTarget, "orvtypes");
    PyRef aModule(pModule);
    if (!pModule || !PyModule_Check(pModule))
    {
        aModule = PyRef(PyModule_New("orvtypes"), SAL_NO_ACQUIRE);
        PyDict_SetItemString(pTarget, "orvtypes", aModule.get());
    }
    PyRef aType = PyORV_Type_new(aAsciiName.c_str(), rTD->eTypeClass, rRuntime);
    if (!aType.is())
        return nullptr;
    PyObject_SetAttr(aModule.get(), pTargetName, aType.get());
    if (rTD->eTypeClass == typelib_TypeClass_ENUM)
    {
        auto* pEnum = rTD.as<typelib_EnumTypeDescription>();
        for (sal_Int32 i = 0; i < pEnum->nEnumValues; ++i)
        {
            std::string aValue = toUtf8(OUString(pEnum->ppEnumNames[i]));
            PyRef aEnum = PyORV_Enum_new(aAsciiName.c_str(), aValue.c_str(), rRuntime);
            if (!aEnum.is())
                return nullptr;
            PyDict_SetItemString(pTarget, aValue.c_str(), aEnum.get());
        }
    }
    else if (rTD->eTypeClass == typelib_TypeClass_STRUCT ||
             rTD->eTypeClass == typelib_TypeClass_EXCEPTION)
        PyDict_SetItem(pTarget, pTargetName, getClass(rName, rRuntime).get());
    Py_RETURN_NONE;
}
} // namespace

PyObject* importToGlobal(PyObject* pName, PyObject* pTarget, PyObject* pTargetName)
{
    try
    {
        Runtime aRuntime;
        OUString aName = pyString2ustring(pName);
        orv::TypeDescription aTD(aName);
        if (aTD.is())
            return importType(aTD, aName, pTarget, pTargetName, aRuntime);
        std::string aAsciiName = toUtf8(aName);
        orv::Any aValue = aRuntime.getImpl()->cargo->typeManager->getByHierarchicalName(aName);
        if (!aValue.hasValue())
        {
            PyErr_SetString(PyExc_RuntimeError, ("pyorv.imp unknown type " + aAsciiName).c_str());
            return nullptr;
        }
        PyRef aObject = aRuntime.any2PyObject(aValue);
        if (!aObject.is())
        {
            PyErr_SetString(PyExc_RuntimeError, ("constant " + aAsciiName + " unknown").c_str());
            return nullptr;
        }
        PyDict_SetItem(pTarget, pTargetName, aObject.get());
        return aObject.getAcquired();
    }
    catch (const com::tav::quor::container::NoSuchElementException&)
    {
        PyRef aText(PyObject_Str(pName), SAL_NO_ACQUIRE);
        const char* p = aText.is() ? PyUnicode_AsUTF8(aText.get()) : "";
        PyErr_SetString(PyExc_RuntimeError,
                        (std::string("pyorv.imp unknown type ") + (p ? p : "")).c_str());
    }
    catch (const orv::Exception&)
    {
        raisePyExceptionWithAny(cppo::getCaughtException());
    }
    return nullptr;
}

} // namespace pyorv

"""The Python side of the bridge to the component model.

``import orv`` makes the component world usable from Python:

- ``orv.getComponentContext()`` gives the component context of this process (bootstrapped on
  first use); ``orv.connect(url)`` gives the object a running office offers under a component
  URL such as ``orv:socket,host=localhost,port=2002;vrp;QuorOffice.ComponentContext``.
- Types are imported by their full names: ``from com.tav.quor.lang import XEventListener``
  gives the interface's class, ``from com.tav.quor.orv import RuntimeException`` an exception
  class (component exceptions are Python exceptions with the component model's hierarchy),
  ``from com.tav.quor.reflection.ParamMode import OUT`` an enum value and
  ``from com.tav.quor.beans.MethodConcept import ALL`` a constant.
- The wrappers Char, Enum, Type, ByteSequence and Any stand for values Python has no form for.
- ``Base`` is the base class of Python objects handed to components.
"""

import importlib.abc
import importlib.machinery
import sys
import traceback

import pyorv

__all__ = [
    "Any", "Base", "ByteSequence", "Char", "Enum", "Type",
    "absolutize", "connect", "createOrvStruct", "fileUrlToSystemPath", "generateUuid",
    "getClass", "getComponentContext", "getConstantByName", "getCurrentContext",
    "getTypeByName", "invoke", "isInterface", "setCurrentContext", "systemPathToFileUrl",
]

getComponentContext = pyorv.getComponentContext
getConstantByName = pyorv.getConstantByName
getTypeByName = pyorv.getTypeByName
getClass = pyorv.getClass
isInterface = pyorv.isInterface
generateUuid = pyorv.generateUuid
systemPathToFileUrl = pyorv.systemPathToFileUrl
fileUrlToSystemPath = pyorv.fileUrlToSystemPath
absolutize = pyorv.absolutize
invoke = pyorv.invoke
setCurrentContext = pyorv.setCurrentContext
getCurrentContext = pyorv.getCurrentContext


class Enum:
    """An enum value: the enum's type name and the value's name."""

    def __init__(self, typeName, value):
        self.typeName = typeName
        self.value = value
        pyorv.checkEnum(self)

    def __repr__(self):
        return "<orv.Enum %s (%r)>" % (self.typeName, self.value)

    def __eq__(self, other):
        return (isinstance(other, Enum) and self.typeName == other.typeName
                and self.value == other.value)

    def __hash__(self):
        return hash((self.typeName, self.value))


class Type:
    """A type: its full name and its type class (an Enum of com.tav.quor.orv.TypeClass)."""

    def __init__(self, typeName, typeClass):
        self.typeName = typeName
        self.typeClass = typeClass
        pyorv.checkType(self)

    def __repr__(self):
        return "<orv.Type instance %s (%r)>" % (self.typeName, self.typeClass)

    def __eq__(self, other):
        return (isinstance(other, Type) and self.typeClass == other.typeClass
                and self.typeName == other.typeName)

    def __hash__(self):
        return hash(self.typeName)


class Char:
    """A 16-bit character: a str of length 1."""

    def __init__(self, value):
        if not isinstance(value, str) or len(value) != 1:
            raise TypeError("orv.Char takes a str of length 1, got %r" % (value,))
        self.value = value

    def __repr__(self):
        return "<orv.Char instance %r>" % (self.value,)

    def __eq__(self, other):
        if isinstance(other, str):
            return self.value == other
        return isinstance(other, Char) and self.value == other.value

    def __hash__(self):
        return hash(self.value)


class ByteSequence:
    """A sequence of bytes; ``value`` is a bytes object."""

    def __init__(self, value):
        if isinstance(value, ByteSequence):
            value = value.value
        if not isinstance(value, (bytes, bytearray)):
            raise TypeError("orv.ByteSequence takes bytes, got %r" % (value,))
        self.value = bytes(value)

    def __repr__(self):
        return "<orv.ByteSequence instance %r>" % (self.value,)

    def __eq__(self, other):
        if isinstance(other, ByteSequence):
            return self.value == other.value
        if isinstance(other, (bytes, bytearray)):
            return self.value == bytes(other)
        return False

    def __hash__(self):
        return hash(self.value)

    def __len__(self):
        return len(self.value)

    def __getitem__(self, index):
        return self.value[index]

    def __iter__(self):
        return iter(self.value)

    def __add__(self, other):
        return ByteSequence(self.value + ByteSequence(other).value)


class Any:
    """A value with an explicit type, for calls through ``orv.invoke``."""

    def __init__(self, type, value):
        if isinstance(type, str):
            type = getTypeByName(type)
        self.type = type
        self.value = value

    def __repr__(self):
        return "<orv.Any instance %r %r>" % (self.type, self.value)


def createOrvStruct(typeName, *args):
    """A new struct or exception value of the type, its members from args (base first)."""
    return getClass(typeName)(*args)


def connect(url, context=None):
    """The object a running office offers under the component URL."""
    context = context or getComponentContext()
    resolver = context.ServiceManager.createInstanceWithContext(
        "com.tav.quor.bridge.OrvUrlResolver", context)
    return resolver.resolve(url)


class Base:
    """Base of Python objects handed to components: tells the interfaces the object's class
    derives from (and XTypeProvider, which the bridge needs to find out-parameters)."""

    def getTypes(self):
        types = []
        seen = set()
        for cls in type(self).__mro__:
            name = cls.__dict__.get("__pyorvinterface__")
            if name and name not in seen and isInterface(cls):
                seen.add(name)
                types.append(getTypeByName(name))
        if "com.tav.quor.lang.XTypeProvider" not in seen:
            types.append(getTypeByName("com.tav.quor.lang.XTypeProvider"))
        return tuple(types)

    def getImplementationId(self):
        return ByteSequence(b"")


# -- what the bridge calls by name

_LOCAL_ATTRIBUTES = ("value", "args", "__traceback__", "__cause__", "__context__",
                     "__suppress_context__", "__notes__")


def _orv_struct__init__(self, *args):
    if len(args) == 1 and type(args[0]).__name__ == "pyorv" \
            and args[0].__class__ is self.__class__:
        # the bridge's own object holding a value of this type
        self.__dict__["value"] = args[0]
    else:
        self.__dict__["value"] = pyorv._createOrvStructHelper(self.typeName, args)


def _orv_struct__getattr__(self, name):
    value = self.__dict__.get("value")
    if value is None:
        raise AttributeError(name)
    return getattr(value, name)


def _orv_struct__setattr__(self, name, value):
    if name in _LOCAL_ATTRIBUTES:
        base = BaseException if isinstance(self, BaseException) else object
        return base.__setattr__(self, name, value)
    return setattr(self.__dict__["value"], name, value)


def _orv_struct__repr__(self):
    return str(self.__dict__.get("value"))


def _orv_struct__eq__(self, other):
    if not hasattr(other, "__pyorvstruct__") or "value" not in getattr(other, "__dict__", {}):
        return False
    return self.__dict__["value"] == other.__dict__["value"]


def _orv_extract_printable_stacktrace(trace):
    return "".join(traceback.format_tb(trace))


# -- types by their full names: "com.tav.quor.<module>[.<enum or constants group>]"

_ROOT = "com.tav.quor"

_NO_RUNTIME = ("the component runtime of this process is not initialised yet; call "
               "orv.getComponentContext() (or orv.connect(url)) before importing types")


def _requireRuntime(name):
    """Raises ImportError with the cause when there is no runtime to ask for the name: the
    look-ups below take any failure for an unknown name."""
    try:
        getTypeByName("com.tav.quor.orv.XInterface")  # described whenever a runtime runs
    except SystemError as e:
        raise ImportError("cannot import %s: %s (%s)" % (name, _NO_RUNTIME, e),
                          name=name) from None


def _typeClassName(name):
    try:
        return getTypeByName(name).typeClass.value
    except Exception:  # unknown, or a kind the type classes do not name (constants groups)
        return None


def _isConstantsGroup(name):
    try:
        getConstantByName(name)
        return False
    except Exception as e:  # a described name that is no constant is a type or a group
        return getattr(e, "Message", "").endswith("is not a constant") \
            and _typeClassName(name) is None


def _lookup(moduleName, name):
    full = moduleName + "." + name
    _requireRuntime(full)
    kind = _typeClassName(moduleName) if moduleName.count(".") > 2 else None
    if kind == "ENUM":
        return Enum(moduleName, name)
    try:
        return getConstantByName(full)
    except Exception:
        pass
    try:
        return getClass(full)
    except Exception:
        pass
    if _typeClassName(full) is not None:
        return getTypeByName(full)
    raise AttributeError("%s has no type, enum value or constant %s" % (moduleName, name))


class _TypeModule(type(sys)):
    def __getattr__(self, name):
        if name.startswith("__"):
            raise AttributeError(name)
        value = _lookup(self.__name__, name)
        setattr(self, name, value)
        return value


class _TypeFinder(importlib.abc.MetaPathFinder, importlib.abc.Loader):
    def find_spec(self, fullname, path=None, target=None):
        if not (_ROOT.startswith(fullname) and _ROOT.split(".")[:fullname.count(".") + 1]
                == fullname.split(".")) and not fullname.startswith(_ROOT + "."):
            return None
        last = fullname.rsplit(".", 1)[-1]
        # IDL modules are lower case; an upper-case name is a module only as an enum or a
        # constants group, whose members are then its attributes.
        if last[:1].isupper():
            _requireRuntime(fullname)
            if _typeClassName(fullname) != "ENUM" and not _isConstantsGroup(fullname):
                return None
        return importlib.machinery.ModuleSpec(fullname, self, is_package=True)

    def create_module(self, spec):
        return _TypeModule(spec.name)

    def exec_module(self, module):
        module.__path__ = []


sys.meta_path.append(_TypeFinder())

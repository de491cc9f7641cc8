"""The Python side of the Python component loader (service "com.tav.quor.loader.Python").

The office's loader library starts the interpreter, imports this module and makes one
``Loader`` per loader instance. A Python component is a module file; the loader takes it by
file URL, and the module names its implementations in a list ``IMPLEMENTATIONS`` of
``(class, implementation name, service names)``. An instance is made with the component context
as the only argument (``cls(context)``).
"""

import importlib.util
import os
import sys
import threading

import orv

from com.tav.quor.lang import XServiceInfo, XSingleComponentFactory
from com.tav.quor.loader import CannotActivateFactoryException, XImplementationLoader
from com.tav.quor.registry import CannotRegisterImplementationException

IMPLEMENTATION_NAME = "org.lumivex.comp.pyorv.Loader"
SERVICE_NAME = "com.tav.quor.loader.Python"

_modules = {}  # system path -> loaded component module
_modules_lock = threading.Lock()


def _load_component_module(location_url):
    """The module of a component file, loaded once per process under a name of its own."""
    if not location_url.startswith("file:"):
        raise ValueError("a Python component is a local file: %s" % location_url)
    path = orv.fileUrlToSystemPath(location_url)
    with _modules_lock:
        module = _modules.get(path)
        if module is None:
            name = "pycomponent_%d_%s" % (len(_modules),
                                          os.path.splitext(os.path.basename(path))[0])
            spec = importlib.util.spec_from_file_location(name, path)
            if spec is None:
                raise ValueError("not a Python module: %s" % path)
            module = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(module)
            _modules[path] = module
        return module


def _implementations(module):
    entries = getattr(module, "IMPLEMENTATIONS", None)
    if not entries:
        raise ValueError("the component %s names no IMPLEMENTATIONS" % module.__file__)
    return entries


class _Factory(orv.Base, XSingleComponentFactory, XServiceInfo):
    """Makes instances of one implementation of a component module."""

    def __init__(self, cls, implementation_name, service_names):
        self._cls = cls
        self._implementation_name = implementation_name
        self._service_names = tuple(service_names)

    def createInstanceWithContext(self, context):
        return self._cls(context)

    def createInstanceWithArgumentsAndContext(self, arguments, context):
        instance = self._cls(context)
        if arguments and hasattr(instance, "initialize"):
            instance.initialize(arguments)
        return instance

    def getImplementationName(self):
        return self._implementation_name

    def supportsService(self, name):
        return name in self._service_names

    def getSupportedServiceNames(self):
        return self._service_names


class Loader(orv.Base, XImplementationLoader, XServiceInfo):
    def __init__(self, context):
        self.context = context

    def activate(self, implementation_name, loader_url, location_url, registry_key):
        try:
            module = _load_component_module(location_url)
            for cls, name, services in _implementations(module):
                if name == implementation_name:
                    return _Factory(cls, name, services)
        except CannotActivateFactoryException:
            raise
        except Exception as e:
            raise CannotActivateFactoryException(
                "python-loader: cannot load %s: %s: %s" % (location_url, type(e).__name__, e),
                self)
        raise CannotActivateFactoryException(
            "python-loader: %s has no implementation %s" % (location_url, implementation_name),
            self)

    def writeRegistryInfo(self, registry_key, loader_url, location_url):
        try:
            module = _load_component_module(location_url)
            for _, name, services in _implementations(module):
                key = registry_key.createKey("/" + name + "/ORV/SERVICES")
                for service in services:
                    key.createKey(service)
        except Exception as e:
            raise CannotRegisterImplementationException(
                "python-loader: cannot register %s: %s: %s"
                % (location_url, type(e).__name__, e), self)
        return True

    def getImplementationName(self):
        return IMPLEMENTATION_NAME

    def supportsService(self, name):
        return name == SERVICE_NAME

    def getSupportedServiceNames(self):
        return (SERVICE_NAME,)

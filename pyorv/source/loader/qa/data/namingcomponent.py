# A component written in Python: a naming service that keeps its objects in a dictionary.
import orv

from com.tav.quor.container import NoSuchElementException
from com.tav.quor.lang import XServiceInfo
from com.tav.quor.orv import XNamingService

IMPLEMENTATION_NAME = "org.example.comp.PythonNamingService"
SERVICE_NAME = "org.example.NamingService"


class PythonNamingService(orv.Base, XNamingService, XServiceInfo):
    def __init__(self, context):
        self.context = context
        self.objects = {}

    def findObject(self, name):
        if name == "ServiceManager":  # handed back to the caller through the bridge
            return self.context.getServiceManager()
        if name not in self.objects:
            raise NoSuchElementException("no object named " + name, self)
        return self.objects[name]

    def storeObject(self, name, value):
        self.objects[name] = value

    def dropObject(self, name):
        self.objects.pop(name, None)

    def getImplementationName(self):
        return IMPLEMENTATION_NAME

    def supportsService(self, name):
        return name == SERVICE_NAME

    def getSupportedServiceNames(self):
        return (SERVICE_NAME,)


IMPLEMENTATIONS = [(PythonNamingService, IMPLEMENTATION_NAME, (SERVICE_NAME,))]

"""The same calls made in this process and over the remote bridge to a real office process
(started for the module on a free loopback port): both must give the same answers."""

import os
import pathlib
import struct
import tempfile
import unittest

import bridgefixture
import orv
from officeprocess import OfficeProcess

from com.tav.quor.beans import PropertyValue
from com.tav.quor.io import IOException, XInputStream, XOutputStream
from com.tav.quor.lang import XServiceInfo
from com.tav.quor.orv.TypeClass import HYPER, LONG, SHORT, UNSIGNED_LONG
from com.tav.quor.qdbc import SQLException
from com.tav.quor.script import CannotConvertException

office = None
remote = None


def setUpModule():
    global office, remote
    office = OfficeProcess(os.environ["QUOR_PROGRAM_DIR"]).start()
    remote = orv.connect(office.url)


def tearDownModule():
    global remote
    remote = None
    office.stop()


def create(context, service):
    return context.ServiceManager.createInstanceWithContext(service, context)


class Sink(orv.Base, XOutputStream):
    def __init__(self, failure=None):
        self.data = b""
        self.closed = False
        self.failure = failure

    def writeBytes(self, data):
        if self.failure:
            raise IOException(self.failure, self)
        self.data += data.value

    def flush(self):
        pass

    def closeOutput(self):
        self.closed = True


class Source(orv.Base, XInputStream):
    def __init__(self, data):
        self.data = data

    def readBytes(self, _, count):
        chunk, self.data = self.data[:count], self.data[count:]
        return len(chunk), orv.ByteSequence(chunk)

    def readSomeBytes(self, _, count):
        return self.readBytes(_, count)

    def skipBytes(self, count):
        self.data = self.data[count:]

    def available(self):
        return len(self.data)

    def closeInput(self):
        pass


class Thing(orv.Base, XServiceInfo):
    def getImplementationName(self):
        return "py-thing"

    def supportsService(self, name):
        return False

    def getSupportedServiceNames(self):
        return ()


def write_text_to_python_sink(context):
    out = create(context, "com.tav.quor.io.TextOutputStream")
    sink = Sink()
    out.attachSink(sink)
    out.chooseEncoding("UTF-8")
    out.writeText("grüße €\n")
    out.closeOutput()
    return sink.data, sink.closed


def read_lines_from_python_source(context):
    text = create(context, "com.tav.quor.io.TextInputStream")
    text.attachSource(Source("zeile 1\nzwei €\n".encode("utf-8")))
    text.chooseEncoding("UTF-8")
    return text.readTextLine(), text.readTextLine(), text.atTextEnd()


def python_exception_through_the_component(context):
    out = create(context, "com.tav.quor.io.TextOutputStream")
    out.attachSink(Sink(failure="disk full"))
    try:
        out.writeText("x" * 100000)
        out.flush()
    except IOException as e:
        return type(e).__name__, e.Message
    return "no exception"


def python_object_identity(context):
    names = create(context, "com.tav.quor.orv.NamingService")
    thing = Thing()
    names.storeObject("thing", thing)
    found = names.findObject("thing")
    return found is thing, found.getImplementationName()


def component_object_identity(context):
    names = create(context, "com.tav.quor.orv.NamingService")
    other = create(context, "com.tav.quor.orv.NamingService")
    names.storeObject("other", other)
    return names.findObject("other") == other, names.findObject("other") == names


def out_parameters_through_invoke(context):
    invocation = create(context, "com.tav.quor.script.Invocation").createInstanceWithArguments(
        (Source(b"abcdef"),))
    result, indices, values = invocation.invoke("readBytes", (None, 4), (), ())
    return result, indices, tuple(v.value for v in values)


def sql_exception_members(context):
    drivers = create(context, "com.tav.quor.qdbc.DriverManager")
    try:
        drivers.getConnection("qdbc:dbase:file:///no/such/folder")
    except SQLException as e:
        return isinstance(e, orv.getClass("com.tav.quor.orv.Exception")), e.SQLState, \
            e.ErrorCode, e.Message
    return "no exception"


def converter_range(context):
    converter = create(context, "com.tav.quor.script.Converter")
    try:
        converter.convertToSimpleType(70000, SHORT)
    except CannotConvertException as e:
        return converter.convertToSimpleType("42", LONG), e.Message
    return "no exception"


def converter_keeps_integers_whole(context):
    # The core's plain assignment would make -1 an unsigned long of 4294967295 and 2**63 (an
    # unsigned hyper) a negative hyper; the converter refuses both.
    converter = create(context, "com.tav.quor.script.Converter")
    refused = []
    for value, target in ((-1, UNSIGNED_LONG), (2 ** 63, HYPER)):
        try:
            refused.append(converter.convertToSimpleType(value, target))
        except CannotConvertException as e:
            refused.append(e.Message)
    return refused


def unknown_service_name(context):
    # The service manager's answer for a name nothing provides is no object (see README).
    manager = context.ServiceManager
    return (manager.createInstanceWithContext("no.such.Service", context),
            manager.createInstance("no.such.Service"))


def write_dbf(path):
    rows = [("apple", 12), ("pear", 3), ("plum", 7), ("fig", 1)]
    data = struct.pack("<BBBBIHH20x", 0x03, 126, 1, 1, len(rows), 32 + 64 + 1, 1 + 10 + 4)
    data += struct.pack("<11sc4xBB14x", b"NAME", b"C", 10, 0)
    data += struct.pack("<11sc4xBB14x", b"QTY", b"N", 4, 0)
    data += b"\r" + b"".join(b" " + n.ljust(10).encode() + str(q).rjust(4).encode()
                             for n, q in rows)
    path.write_bytes(data + b"\x1a")


def dbase_query_with_struct_arguments(context):
    with tempfile.TemporaryDirectory() as folder:
        write_dbf(pathlib.Path(folder) / "fruit.dbf")
        drivers = create(context, "com.tav.quor.qdbc.DriverManager")
        info = (PropertyValue("CharSet", 0, "UTF-8", orv.Enum(
            "com.tav.quor.beans.PropertyState", "DIRECT_VALUE")),)
        connection = drivers.getConnectionWithInfo(
            "qdbc:dbase:" + pathlib.Path(folder).as_uri(), info)
        try:
            rows = connection.createStatement().executeQuery(
                "SELECT NAME, QTY FROM fruit WHERE QTY > 2 ORDER BY NAME")
            found = []
            while rows.next():
                found.append((rows.getString(1), rows.getInt(2)))
            return found
        finally:
            connection.close()


CASES = [
    (write_text_to_python_sink, (b"gr\xc3\xbc\xc3\x9fe \xe2\x82\xac\n", True)),
    (read_lines_from_python_source, ("zeile 1", "zwei €", True)),
    (python_exception_through_the_component, ("com.tav.quor.io.IOException", "disk full")),
    (python_object_identity, (True, "py-thing")),
    (component_object_identity, (True, False)),
    (out_parameters_through_invoke, (4, (0,), (b"abcd",))),
    (sql_exception_members,
     (True, "S1000", 0, "The connection URL file:///no/such/folder is not valid.")),
    (converter_range, (42, "70000 is out of the range of short")),
    (converter_keeps_integers_whole, ["-1 is out of the range of unsigned long",
                                      "9223372036854775808 is out of the range of hyper"]),
    (unknown_service_name, (None, None)),
    (dbase_query_with_struct_arguments, [("apple", 12), ("pear", 3), ("plum", 7)]),
]


class SameCallsInProcessAndRemote(unittest.TestCase):
    def test_every_call_answers_alike(self):
        for call, expected in CASES:
            for where, context in (("in-process", bridgefixture.context), ("remote", remote)):
                with self.subTest(call=call.__name__, where=where):
                    self.assertEqual(call(context), expected)

    def test_the_remote_context_is_the_office_process(self):
        local = bridgefixture.context.ServiceManager
        self.assertNotEqual(remote.ServiceManager, local)
        self.assertIn("com.tav.quor.frame.ProtocolHandler",
                      remote.ServiceManager.getAvailableServiceNames())


COMPONENT = pathlib.Path(__file__).resolve().parents[1] / "source/loader/qa/data/namingcomponent.py"


class PythonComponentInTheOffice(unittest.TestCase):
    """A Python component registered in the office process through its Python loader, which
    starts an interpreter there; the office's C++ service manager makes it."""

    def test_office_runs_a_python_component_registered_through_the_loader(self):
        manager = remote.ServiceManager
        registration = create(remote, "com.tav.quor.registry.ImplementationRegistration")
        registration.registerImplementation("com.tav.quor.loader.Python",
                                            orv.systemPathToFileUrl(str(COMPONENT)), None)
        names = create(remote, "org.example.NamingService")
        self.assertEqual(names.getImplementationName(), "org.example.comp.PythonNamingService")
        other = create(remote, "com.tav.quor.orv.NamingService")
        names.storeObject("other", other)
        self.assertEqual(names.findObject("other"), other)
        self.assertEqual(names.findObject("ServiceManager"), manager)
        from com.tav.quor.container import NoSuchElementException
        with self.assertRaises(NoSuchElementException) as caught:
            names.findObject("nothing")
        self.assertEqual(caught.exception.Message, "no object named nothing")


if __name__ == "__main__":
    unittest.main()

"""The functions of the module pyorv and the helpers of orv."""

import os
import subprocess
import sys
import unittest
import uuid

from bridgefixture import context, converter, orv

import pyorv

from com.tav.quor.orv import RuntimeException


class Bootstrap(unittest.TestCase):
    def test_second_call_returns_the_same_context(self):
        self.assertEqual(orv.getComponentContext(), context)

    def test_library_directory_is_a_bootstrap_variable(self):
        # the directory of pyorv.so, as a file URL
        url = pyorv.systemPathToFileUrl(os.environ["QUOR_PROGRAM_DIR"])
        self.assertTrue(url.startswith("file:///"))


class Types(unittest.TestCase):
    def test_type_by_name(self):
        t = orv.getTypeByName("com.tav.quor.lang.XEventListener")
        self.assertEqual(t.typeName, "com.tav.quor.lang.XEventListener")
        self.assertEqual(t.typeClass, orv.Enum("com.tav.quor.orv.TypeClass", "INTERFACE"))
        with self.assertRaises(RuntimeError) as caught:
            orv.getTypeByName("no.such.Type")
        self.assertEqual(str(caught.exception), "Type no.such.Type is unknown")

    def test_constants(self):
        self.assertEqual(orv.getConstantByName("com.tav.quor.qdbc.DataType.VARCHAR"), 12)
        self.assertEqual(orv.getConstantByName("com.tav.quor.beans.MethodConcept.ALL"), -1)
        with self.assertRaises(RuntimeException) as caught:
            orv.getConstantByName("com.tav.quor.lang.XEventListener")
        self.assertEqual(caught.exception.Message,
                         "pyorv.getConstantByName: com.tav.quor.lang.XEventListeneris not a "
                         "constant")
        with self.assertRaises(RuntimeException):
            orv.getConstantByName("com.tav.quor.qdbc.DataType.NO_SUCH")

    def test_classes(self):
        cls = orv.getClass("com.tav.quor.beans.PropertyValue")
        self.assertIs(orv.getClass("com.tav.quor.beans.PropertyValue"), cls)
        self.assertEqual(cls.typeName, "com.tav.quor.beans.PropertyValue")
        cases = [
            ("com.tav.quor.beans.PropertyState",
             "pyorv.getClass: com.tav.quor.beans.PropertyStateis a ENUM, expected EXCEPTION, "
             "STRUCT or INTERFACE"),
            ("no.such.Type", "pyorv.getClass: orv exception no.such.Type is unknown"),
        ]
        for name, message in cases:
            with self.subTest(name=name):
                with self.assertRaises(RuntimeException) as caught:
                    orv.getClass(name)
                self.assertEqual(caught.exception.Message, message)

    def test_enums_and_types_are_checked(self):
        cases = [
            (lambda: orv.Enum("com.tav.quor.beans.PropertyState", "NOPE"),
             "value NOPEis unknown in enum com.tav.quor.beans.PropertyState"),
            (lambda: orv.Enum("com.tav.quor.beans.PropertyValue", "X"),
             "pyorv.checkEnum: com.tav.quor.beans.PropertyValueis a STRUCT, expected ENUM"),
            (lambda: orv.Enum("no.Such", "X"), "enum no.Such is unknown"),
            (lambda: orv.Type("com.tav.quor.orv.XInterface",
                              orv.Enum("com.tav.quor.orv.TypeClass", "STRUCT")),
             "pyorv.checkType: com.tav.quor.orv.XInterface is a INTERFACE, but type got "
             "construct with typeclass STRUCT"),
        ]
        for make, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(RuntimeException) as caught:
                    make()
                self.assertEqual(caught.exception.Message, message)
        with self.assertRaises(RuntimeError) as caught:
            pyorv.checkEnum()
        self.assertEqual(str(caught.exception), "pyorv.checkType : expecting one orv.Type argument")

    def test_empty_char_is_refused(self):
        char = orv.Char("x")
        char.value = ""
        with self.assertRaises(RuntimeException) as caught:
            converter.convertToType(char, orv.getTypeByName("char"))
        self.assertEqual(caught.exception.Message, "orv.Char contains an empty unicode string")

    def test_type_imports(self):
        from com.tav.quor.beans.PropertyState import AMBIGUOUS_VALUE
        from com.tav.quor.qdbc.DataType import INTEGER
        from com.tav.quor.lang import EventObject
        self.assertEqual(AMBIGUOUS_VALUE,
                         orv.Enum("com.tav.quor.beans.PropertyState", "AMBIGUOUS_VALUE"))
        self.assertEqual(INTEGER, 4)
        self.assertIs(EventObject, orv.getClass("com.tav.quor.lang.EventObject"))
        with self.assertRaises(ImportError):
            from com.tav.quor.lang import NoSuchThing  # noqa: F401

    def test_importing_before_the_runtime_names_the_cause_and_the_remedy(self):
        # A process of its own: this one's runtime was initialised by the fixture.
        cases = [
            "from com.tav.quor.lang import EventObject",
            "from com.tav.quor.beans.PropertyState import AMBIGUOUS_VALUE",
            "import com.tav.quor.qdbc.DataType",
        ]
        for statement in cases:
            with self.subTest(statement=statement):
                script = ("import orv\n"
                          "try:\n"
                          "    %s\n"
                          "except ImportError as e:\n"
                          "    print(e)\n"
                          "else:\n"
                          "    print('imported')\n" % statement)
                done = subprocess.run([sys.executable, "-c", script], capture_output=True,
                                      text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("the component runtime of this process is not initialised",
                              done.stdout)
                self.assertIn("call orv.getComponentContext()", done.stdout)

    def test_importing_after_the_runtime_starts_works_in_a_new_process(self):
        script = ("import orv\n"
                  "orv.getComponentContext()\n"
                  "from com.tav.quor.lang import EventObject\n"
                  "print(EventObject.typeName)\n")
        done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.strip(), "com.tav.quor.lang.EventObject")


class Structs(unittest.TestCase):
    def test_members_in_declaration_order_base_first(self):
        from com.tav.quor.lang import IllegalArgumentException
        e = IllegalArgumentException("m", None, 4)
        self.assertEqual((e.Message, e.Context, e.ArgumentPosition), ("m", None, 4))
        self.assertEqual(IllegalArgumentException().Message, "")

    def test_wrong_counts(self):
        cases = [
            (("a", 1, 2, orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE"), 5),
             "pyorv._createOrvStructHelper: wrong number of elements in the initializer list, "
             "expected 4, got 5"),
            (("a",), "pyorv._createOrvStructHelper: too few elements in the initializer tuple,"
                     "expected at least 4, got 1"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                with self.assertRaises(RuntimeException) as caught:
                    orv.createOrvStruct("com.tav.quor.beans.PropertyValue", *args)
                self.assertEqual(caught.exception.Message, message)
        from com.tav.quor.lang import IllegalArgumentException
        with self.assertRaises(RuntimeException) as caught:
            IllegalArgumentException("m")
        # the base's two members run out first
        self.assertIn("expected at least 2, got 1", caught.exception.Message)

    def test_helper_argument_checks(self):
        cases = [
            ((), AttributeError, "1 Arguments: Structure Name"),
            ((5, ()), AttributeError, "createOrvStruct: first argument wasn't a string"),
            (("com.tav.quor.lang.EventObject", [1]), RuntimeError,
             "pyorv._createOrvStructHelper: 2nd argument (initializer sequence) is no tuple"),
            (("no.Such", ()), RuntimeError, "ORV struct no.Such is unkown"),
        ]
        for args, kind, message in cases:
            with self.subTest(args=args):
                with self.assertRaises(kind) as caught:
                    pyorv._createOrvStructHelper(*args)
                self.assertEqual(str(caught.exception), message)


class Helpers(unittest.TestCase):
    def test_uuid(self):
        first, second = orv.generateUuid(), orv.generateUuid()
        self.assertIsInstance(first, orv.ByteSequence)
        self.assertEqual(len(first.value), 16)
        self.assertNotEqual(first, second)
        self.assertEqual(uuid.UUID(bytes=first.value).version, 4)

    def test_file_urls(self):
        self.assertEqual(orv.systemPathToFileUrl("/tmp/a b"), "file:///tmp/a%20b")
        self.assertEqual(orv.fileUrlToSystemPath("file:///tmp/a%20b"), "/tmp/a b")
        with self.assertRaises(RuntimeException) as caught:
            orv.fileUrlToSystemPath("http://host/x")
        self.assertIn("Couldn't convert file url http://host/x to a system path for reason (",
                      caught.exception.Message)
        for function, name in ((orv.systemPathToFileUrl, "pyorv.systemPathToFileUrl"),
                               (orv.fileUrlToSystemPath, "pyorv.fileUrlToSystemPath"),
                               (orv.getClass, "pyorv.getClass")):
            with self.subTest(name=name):
                with self.assertRaises(TypeError) as caught:
                    function(5)
                self.assertEqual(str(caught.exception), name + ": expecting one string argument")
                with self.assertRaises(RuntimeError):
                    function()

    def test_absolutize(self):
        self.assertEqual(orv.absolutize("file:///tmp/a/", "b/../c"), "file:///tmp/a/c")
        with self.assertRaises(SystemError):  # fails without a message of its own
            orv.absolutize("file:///tmp/")

    def test_is_interface(self):
        from com.tav.quor.lang import XEventListener, EventObject
        cases = [((XEventListener,), 1), ((EventObject,), 0), ((5,), 0), ((), 0)]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(orv.isInterface(*args), expected)

    def test_invoke_argument_checks(self):
        cases = [
            ((converter,), "orv.invoke expects object, name, (arg1, arg2, ... )\n"),
            ((converter, 5, ()), "orv.invoke expected a string as 2nd argument, got 5"),
            ((converter, "convertToType", [1]),
             "orv.invoke expects a tuple as 3rd argument, got [1]"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                with self.assertRaises(RuntimeError) as caught:
                    orv.invoke(*args)
                self.assertEqual(str(caught.exception), message)
        with self.assertRaises(RuntimeException) as caught:
            orv.invoke(converter, "noSuchMethod", ())
        self.assertEqual(caught.exception.Message, "Attribute noSuchMethod unknown")

    def test_current_context(self):
        from com.tav.quor.orv import XCurrentContext

        class Current(orv.Base, XCurrentContext):
            def getValueByName(self, name):
                return "value of " + name
        self.assertIsNone(orv.getCurrentContext())
        current = Current()
        self.assertTrue(orv.setCurrentContext(current))
        self.assertIs(orv.getCurrentContext(), current)
        self.assertTrue(orv.setCurrentContext(None))
        self.assertIsNone(orv.getCurrentContext())
        with self.assertRaises(RuntimeError) as caught:
            orv.setCurrentContext(5)
        self.assertEqual(str(caught.exception),
                         "orv.setCurrentContext expects an XComponentContext implementation, got 5")


if __name__ == "__main__":
    unittest.main()

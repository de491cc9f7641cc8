"""Component exceptions in Python and Python exceptions on the component side."""

import unittest

from bridgefixture import converter, invocationOf, orv

from com.tav.quor.lang import IllegalArgumentException, XEventListener, EventObject
from com.tav.quor.orv import Exception as OrvException, RuntimeException
from com.tav.quor.reflection import InvocationTargetException
from com.tav.quor.script import CannotConvertException, XTypeConverter


class ComponentExceptionsInPython(unittest.TestCase):
    def test_caught_by_its_class_and_every_base(self):
        for catcher in (IllegalArgumentException, RuntimeException, OrvException, Exception):
            with self.subTest(catcher=catcher):
                with self.assertRaises(catcher):
                    converter.convertToType(1, orv.getTypeByName("com.tav.quor.lang.EventObject"))

    def test_members_and_args(self):
        with self.assertRaises(IllegalArgumentException) as caught:
            converter.convertToType(1, orv.getTypeByName("com.tav.quor.lang.EventObject"))
        e = caught.exception
        self.assertEqual(e.Message, "no conversion from byte to com.tav.quor.lang.EventObject")
        self.assertEqual(e.ArgumentPosition, 0)
        self.assertIsNone(e.Context)
        self.assertEqual(e.args, (e.Message,))

    def test_cannot_convert_carries_its_reason(self):
        with self.assertRaises(CannotConvertException) as caught:
            converter.convertToType(300, orv.getTypeByName("byte"))
        self.assertEqual(caught.exception.Reason, orv.getConstantByName(
            "com.tav.quor.script.FailReason.OUT_OF_RANGE"))

    def test_classes_are_made_once(self):
        self.assertIs(orv.getClass("com.tav.quor.orv.RuntimeException"), RuntimeException)
        self.assertTrue(issubclass(IllegalArgumentException, RuntimeException))
        self.assertTrue(issubclass(OrvException, Exception))

    def test_python_code_raises_and_constructs_them(self):
        e = IllegalArgumentException("bad", None, 3)
        self.assertEqual((e.Message, e.ArgumentPosition), ("bad", 3))
        with self.assertRaises(RuntimeException):
            raise e


class Raiser(orv.Base, XTypeConverter):
    """A Python object the component side calls; it raises what it is told."""

    def __init__(self, error):
        self.error = error

    def convertToType(self, value, destination):
        raise self.error

    def convertToSimpleType(self, value, destination):
        raise self.error


class PythonExceptionsOnTheComponentSide(unittest.TestCase):
    """Python -> the office's invocation object (C++) -> the adapter object of the invocation
    adapter factory -> the Python method. The invocation object reports what the called method
    raised as the target of an InvocationTargetException."""

    def target(self, error):
        holder = invocationOf(Raiser(error))
        with self.assertRaises(InvocationTargetException) as caught:
            holder.invoke("convertToType", (1, orv.getTypeByName("long")), (), ())
        return caught.exception.TargetException

    def test_component_exception_travels_unchanged(self):
        target = self.target(IllegalArgumentException("from python", None, 2))
        self.assertIsInstance(target, IllegalArgumentException)
        self.assertEqual((target.Message, target.ArgumentPosition), ("from python", 2))

    def test_other_errors_become_runtime_exceptions_with_the_traceback(self):
        target = self.target(ValueError("plain python"))
        self.assertIs(type(target), RuntimeException)
        self.assertTrue(
            target.Message.startswith("<class 'ValueError'>: plain python, traceback follows\n"),
            target.Message)
        self.assertIn("in convertToType", target.Message)

    def test_missing_method_raises_the_attribute_error(self):
        class Silent(orv.Base, XEventListener):
            pass
        with self.assertRaises(InvocationTargetException) as caught:
            invocationOf(Silent()).invoke("disposing", (EventObject(),), (), ())
        target = caught.exception.TargetException
        self.assertIs(type(target), RuntimeException)
        self.assertIn("AttributeError", target.Message)
        self.assertIn("disposing", target.Message)


if __name__ == "__main__":
    unittest.main()

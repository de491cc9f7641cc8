"""Calls with out and in/out parameters, and explicitly typed values through orv.invoke."""

import unittest

from bridgefixture import converter, invocationOf, orv

from com.tav.quor.lang import IllegalArgumentException
from com.tav.quor.orv import RuntimeException
from com.tav.quor.reflection import InvocationTargetException
from com.tav.quor.script import XInvocation
from com.tav.quor.util import URL, XURLTransformer


class OutParametersFromPython(unittest.TestCase):
    """Python calls a C++ method whose last two parameters are out parameters."""

    def test_out_values_follow_the_return_value(self):
        holder = invocationOf(converter)
        result = holder.invoke("convertToType", (5, orv.getTypeByName("string")), (), ())
        # invoke's own return value, then its two out parameters: no positions, no values
        self.assertEqual(result, ("5", (), ()))

    def test_a_method_without_out_parameters_returns_the_plain_value(self):
        self.assertEqual(converter.convertToType(5, orv.getTypeByName("string")), "5")


class Echo(orv.Base, XInvocation):
    """An invocation object written in Python: its invoke has two out parameters."""

    def __init__(self, reply):
        self.reply = reply
        self.calls = []

    def invoke(self, name, args, outIndex, outValues):
        self.calls.append((name, args))
        return self.reply

    def hasMethod(self, name):
        return True

    def hasProperty(self, name):
        return False


class OutParametersFromComponents(unittest.TestCase):
    """The C++ invocation object calls the Python object's invoke (in, in, out, out)."""

    def call(self, reply):
        echo = Echo(reply)
        result = invocationOf(echo).invoke("invoke", ("name", (1, "two"), (), ()), (), ())
        return echo, result

    def test_tuple_of_return_and_out_values(self):
        echo, result = self.call(("done", (0, 1), ("a", 2)))
        self.assertEqual(echo.calls, [("name", (1, "two"))])
        # return value, then the positions (2, 3) of invoke's out parameters, then their values
        self.assertEqual(result, ("done", (2, 3), ((0, 1), ("a", 2))))

    def test_wrong_number_of_out_values_is_reported(self):
        for reply, got in ((("only", ()), 2), (("a", (), (), ()), 4)):
            with self.subTest(reply=reply):
                with self.assertRaises(InvocationTargetException) as caught:
                    self.call(reply)
                target = caught.exception.TargetException
                self.assertIsInstance(target, RuntimeException)
                self.assertEqual(
                    target.Message,
                    "pyorv bridge: expected for method invoke one return value and 2 out "
                    "parameters, got a sequence of %d elements as return value." % got)

    def test_a_non_sequence_result_where_out_values_are_due(self):
        with self.assertRaises(InvocationTargetException):
            self.call(5)

    def test_get_types_is_never_inspected_for_out_values(self):
        # getTypes answers a tuple; were it inspected, its count would not fit
        self.assertEqual(len(Echo(None).getTypes()), 3)
        self.call(("x", (), ()))


class Transformer(orv.Base, XURLTransformer):
    """Implements an interface whose methods take a struct in and out ([inout])."""

    def parseStrict(self, url):
        url.Protocol = url.Complete.split(":", 1)[0] + ":"
        url.Port = 8080
        return (True, url)

    def parseSmart(self, url, protocol):
        return (False, url)

    def assemble(self, url):
        return url  # wrong: a tuple of the return value and the in/out value is due


class InOutParameters(unittest.TestCase):
    """C++ calls a Python method with an in/out struct; the new value travels back."""

    def test_the_in_out_value_comes_back_changed(self):
        url = URL()
        url.Complete = "http://host/x"
        result = invocationOf(Transformer()).invoke("parseStrict", (url,), (), ())
        ok, positions, values = result
        self.assertIs(ok, True)
        self.assertEqual(positions, (0,))
        self.assertIsInstance(values[0], URL)
        self.assertEqual((values[0].Protocol, values[0].Port, values[0].Complete),
                         ("http:", 8080, "http://host/x"))
        self.assertEqual(url.Protocol, "", "the caller's own value is not changed in place")

    def test_a_plain_return_where_an_in_out_value_is_due(self):
        with self.assertRaises(InvocationTargetException) as caught:
            invocationOf(Transformer()).invoke("assemble", (URL(),), (), ())
        # not a sequence, so the bridge hands it on as the return value; the invocation adapter
        # then finds the in/out value missing
        self.assertEqual(caught.exception.TargetException.Message,
                         "out params lengths differ after invocation call!")


class ExplicitTypes(unittest.TestCase):
    def test_any_wrapper_is_refused_in_a_plain_call(self):
        with self.assertRaises(RuntimeException) as caught:
            converter.convertToType(orv.Any("long", 5), orv.getTypeByName("string"))
        self.assertEqual(caught.exception.Message,
                         "orv.Any instance not accepted during method call, use orv.invoke instead")

    def test_any_wrapper_gives_its_type_where_wrappers_are_accepted(self):
        cases = [("long", 5, "(long)0x5"), ("hyper", 1, "(hyper)0x1"),
                 ("unsigned short", 7, "(unsigned short)0x7"), ("float", 2, "(float)2"),
                 ("[]short", (1, 2), "([]short){ (short)0x1, (short)0x2 }")]
        from com.tav.quor.beans import PropertyValue
        for typeName, value, expected in cases:
            with self.subTest(typeName=typeName):
                holder = PropertyValue()
                holder.Value = orv.Any(typeName, value)  # a member write accepts wrappers
                self.assertIn("Value = (any){ %s }" % expected, str(holder))

    def test_invoke_accepts_the_wrapper_and_converts_its_value(self):
        got = orv.invoke(converter, "convertToType",
                         (orv.Any("unsigned short", 7), orv.getTypeByName("string")))
        self.assertEqual(got, "7")

    def test_a_wrapped_value_that_does_not_fit_raises(self):
        with self.assertRaises(RuntimeException) as caught:
            orv.invoke(converter, "convertToType",
                       (orv.Any("byte", 300), orv.getTypeByName("string")))
        self.assertIn("300", caught.exception.Message)

    def test_invoke_on_a_python_object_unwraps_the_any(self):
        class Target:
            def twice(self, x):
                return 2 * x
        self.assertEqual(orv.invoke(Target(), "twice", (orv.Any("long", 21),)), 42)


class ArgumentsOfTheParametersType(unittest.TestCase):
    """The invocation service hands a C++ method its arguments in the parameter's type."""

    def test_a_value_of_another_type_is_converted(self):
        holder = invocationOf(converter)
        # hasMethod takes a string: the integer becomes "5", the names are found as they stand
        self.assertIs(holder.hasMethod(5), False)
        self.assertIs(holder.hasMethod("convertToType"), True)
        for _ in range(3):  # later calls of a method take what its first call kept
            self.assertEqual(converter.convertToType(7, orv.getTypeByName("string")), "7")

    def test_a_value_that_does_not_convert_names_its_position(self):
        holder = invocationOf(converter)
        with self.assertRaises(IllegalArgumentException) as caught:
            holder.hasMethod(orv.getTypeByName("long"))
        self.assertEqual(caught.exception.ArgumentPosition, 0)
        self.assertIs(holder.hasMethod("convertTo"), False, "the object is still usable")


if __name__ == "__main__":
    unittest.main()

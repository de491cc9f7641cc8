"""Python integers where a component expects an integer type: a value within the type's range
arrives as it is, one beyond it is refused, never wrapped into another value, on every way a
Python int reaches a component: a method's arguments (the bridge's short way and the
invocation's, and an orv.Any of the type in an explicit call), interface attributes, a property
set's properties (as attributes, and by setPropertyValue into the shared property container
helper), sequence elements, struct members (by the constructor and by member), and the
results of a Python object called from C++."""

import unittest

from bridgefixture import orv
from test_calls import callee

from com.tav.quor.lang import IllegalArgumentException
from com.tav.quor.orv import RuntimeException
from com.tav.quor.pyorvtest import Numbers, XNumberSource
from com.tav.quor.script import CannotConvertException

# The members of Numbers, the attributes, properties and getters, in the order of the text the
# callee writes.
TYPES = ["byte", "short", "unsigned short", "long", "unsigned long", "hyper", "unsigned hyper"]
NAMES = ["Byte", "Short", "UnsignedShort", "Long", "UnsignedLong", "Hyper", "UnsignedHyper"]

OUT_OF_RANGE = "out of range"  # the type converter's refusal for that type
NO_INTEGER = "no integer type"  # beyond what any integer type holds: the bridge refuses it

# (target type, value, expected: the value as it arrives, or the refusal)
CASES = [
    ("byte", 127, 127),
    ("byte", -128, -128),
    ("byte", 128, OUT_OF_RANGE),
    ("byte", -129, OUT_OF_RANGE),
    ("short", 32767, 32767),
    ("short", -32768, -32768),
    ("short", 32768, OUT_OF_RANGE),
    ("short", -32769, OUT_OF_RANGE),
    ("unsigned short", 0, 0),
    ("unsigned short", 65535, 65535),
    ("unsigned short", -1, OUT_OF_RANGE),
    ("unsigned short", 65536, OUT_OF_RANGE),
    ("long", 2 ** 31 - 1, 2 ** 31 - 1),
    ("long", -2 ** 31, -2 ** 31),
    ("long", 2 ** 31, OUT_OF_RANGE),
    ("long", -2 ** 31 - 1, OUT_OF_RANGE),
    ("unsigned long", 2 ** 32 - 1, 2 ** 32 - 1),
    ("unsigned long", -1, OUT_OF_RANGE),
    ("unsigned long", -2 ** 31, OUT_OF_RANGE),
    ("unsigned long", 2 ** 32, OUT_OF_RANGE),
    ("hyper", 2 ** 63 - 1, 2 ** 63 - 1),
    ("hyper", -2 ** 63, -2 ** 63),
    ("hyper", 2 ** 63, OUT_OF_RANGE),
    ("hyper", 2 ** 64 - 1, OUT_OF_RANGE),
    ("hyper", -2 ** 63 - 1, NO_INTEGER),
    ("unsigned hyper", 2 ** 64 - 1, 2 ** 64 - 1),
    ("unsigned hyper", 2 ** 63, 2 ** 63),
    ("unsigned hyper", -1, OUT_OF_RANGE),
    ("unsigned hyper", -2 ** 63, OUT_OF_RANGE),
    ("unsigned hyper", 2 ** 64, NO_INTEGER),
]


def message(type_name, value, expected):
    if expected == OUT_OF_RANGE:
        return "%d is out of the range of %s" % (value, type_name)
    return "pyorv: the integer %d does not fit any integer type" % value


def zeros_with(type_name, value):
    """Zero for every type, the value for the target type."""
    return [value if t == type_name else 0 for t in TYPES]


def text_with(type_name, value):
    return " ".join(str(v) for v in zeros_with(type_name, value))


# -- the ways a value goes; each gives the callee's text of the seven integers, or raises

def by_call(type_name, value):
    values = zeros_with(type_name, value)
    signed = callee.integers(values[0], values[1], values[3], values[5])
    unsigned = callee.unsigneds(values[2], values[4], values[6])
    a, b, c, d = signed.split()
    us, ul, uh = unsigned.split()
    return " ".join([a, b, us, c, ul, d, uh])


def by_typed_any(type_name, value):
    """The call of by_call through orv.invoke, the target's value an orv.Any of its type: the
    type converter makes the value before the invocation sees it."""
    values = [orv.Any(type_name, v) if t == type_name else v
              for t, v in zip(TYPES, zeros_with(type_name, value))]
    signed = orv.invoke(callee, "integers", (values[0], values[1], values[3], values[5]))
    unsigned = orv.invoke(callee, "unsigneds", (values[2], values[4], values[6]))
    a, b, c, d = signed.split()
    us, ul, uh = unsigned.split()
    return " ".join([a, b, us, c, ul, d, uh])


def by_attribute(type_name, value):
    target = callee.attributes()
    setattr(target, NAMES[TYPES.index(type_name)], value)
    return " ".join(str(getattr(target, name)) for name in NAMES)


def by_property(type_name, value):
    target = callee.properties()
    setattr(target, NAMES[TYPES.index(type_name)], value)
    return " ".join(str(target.getPropertyValue(name)) for name in NAMES)


def by_set_property_value(type_name, value):
    """setPropertyValue itself, into the shared property container helper: the value comes as
    an any of the narrowest type that holds it, and the helper converts it."""
    target = callee.containerProperties()
    target.setPropertyValue(NAMES[TYPES.index(type_name)], value)
    return " ".join(str(target.getPropertyValue(name)) for name in NAMES)


def by_sequence(type_name, value):
    sequences = [(value,) if t == type_name else () for t in TYPES]
    # The callee writes an empty sequence as nothing: the target's element stands alone.
    return callee.sequences(*sequences).split()[0]


def by_struct_constructor(type_name, value):
    return callee.numbers(Numbers(*zeros_with(type_name, value)))


def by_struct_member(type_name, value):
    numbers = Numbers()
    setattr(numbers, NAMES[TYPES.index(type_name)], value)
    return callee.numbers(numbers)


class Source(orv.Base, XNumberSource):
    def __init__(self, type_name, value):
        self.values = dict(zip(NAMES, zeros_with(type_name, value)))

    def getByte(self):
        return self.values["Byte"]

    def getShort(self):
        return self.values["Short"]

    def getUnsignedShort(self):
        return self.values["UnsignedShort"]

    def getLong(self):
        return self.values["Long"]

    def getUnsignedLong(self):
        return self.values["UnsignedLong"]

    def getHyper(self):
        return self.values["Hyper"]

    def getUnsignedHyper(self):
        return self.values["UnsignedHyper"]


def by_result(type_name, value):
    return callee.ask(Source(type_name, value))


class IntegersReachComponentsInRange(unittest.TestCase):
    def check(self, way, refusal, position=None):
        """Each case through the way: the value arrives, or the refusal names it (its class,
        message and, where it has one, the position of the argument)."""
        for type_name, value, expected in CASES:
            with self.subTest(type=type_name, value=value):
                if expected not in (OUT_OF_RANGE, NO_INTEGER):
                    got = way(type_name, value)
                    wanted = str(expected) if way is by_sequence else text_with(type_name,
                                                                                expected)
                    self.assertEqual(got, wanted)
                    continue
                if expected == NO_INTEGER:
                    with self.assertRaises(RuntimeException) as caught:
                        way(type_name, value)
                    self.assertIn(message(type_name, value, expected), caught.exception.Message)
                    continue
                with self.assertRaises(refusal) as caught:
                    way(type_name, value)
                self.assertIn(message(type_name, value, expected), caught.exception.Message)
                if refusal is CannotConvertException and position is not None:
                    self.assertEqual(caught.exception.ArgumentIndex, position(type_name))

    def test_method_arguments(self):
        def position(type_name):
            signed = ["byte", "short", "long", "hyper"]
            if type_name in signed:
                return signed.index(type_name)
            return ["unsigned short", "unsigned long", "unsigned hyper"].index(type_name)
        self.check(by_call, CannotConvertException, position)

    def test_typed_anys_of_an_explicit_call(self):
        # The wrapper's conversion failing is a RuntimeException with the converter's message.
        self.check(by_typed_any, RuntimeException)

    def test_interface_attributes(self):
        self.check(by_attribute, CannotConvertException)

    def test_property_set_properties(self):
        self.check(by_property, CannotConvertException)

    def test_set_property_value_into_the_property_container_helper(self):
        self.check(by_set_property_value, IllegalArgumentException)

    def test_sequence_elements(self):
        self.check(by_sequence, CannotConvertException, TYPES.index)

    def test_struct_members_by_the_constructor(self):
        self.check(by_struct_constructor, CannotConvertException)

    def test_struct_members_one_by_one(self):
        self.check(by_struct_member, CannotConvertException)

    def test_results_of_a_python_object(self):
        # The invocation adapter reports the converter's refusal as a RuntimeException.
        self.check(by_result, RuntimeException)

    def test_a_refused_value_leaves_the_target_as_it_was(self):
        for way, target in (("attribute", callee.attributes()),
                            ("property", callee.properties())):
            with self.subTest(way=way):
                target.Hyper = 5
                target.UnsignedLong = 6
                with self.assertRaises(CannotConvertException):
                    target.Hyper = 2 ** 63
                with self.assertRaises(CannotConvertException):
                    target.UnsignedLong = -1
                self.assertEqual((target.Hyper, target.UnsignedLong), (5, 6))

    def test_a_bound_method_called_again_after_a_refusal_takes_values_in_range(self):
        # The short way's plan is made at the first call; a refusal in between changes nothing.
        integers = callee.integers
        self.assertEqual(integers(1, 2, 3, 4), "1 2 3 4")
        with self.assertRaises(CannotConvertException):
            integers(1, 2, 3, 2 ** 63)
        self.assertEqual(integers(1, 2, 3, 2 ** 63 - 1), "1 2 3 9223372036854775807")


if __name__ == "__main__":
    unittest.main()

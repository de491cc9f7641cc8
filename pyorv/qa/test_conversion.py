"""Values of every type class, from Python to the component side and back."""

import unittest

from bridgefixture import converter, orv, typeText


def t(name):
    return orv.getTypeByName(name)


class PythonToComponent(unittest.TestCase):
    # (Python value, the component value it becomes, as the C++ side writes it)
    CASES = [
        (None, "void"),
        (True, "(boolean)true"),
        (False, "(boolean)false"),
        (1, "(byte)0x1"),
        (-128, "(byte)0x-80"),
        (127, "(byte)0x7f"),
        (128, "(short)0x80"),
        (200, "(short)0xc8"),
        (-32768, "(short)0x-8000"),
        (40000, "(long)0x9c40"),
        (-2147483648, "(long)0x-80000000"),
        (2147483648, "(hyper)0x80000000"),
        (2 ** 40, "(hyper)0x10000000000"),
        (2 ** 63 - 1, "(hyper)0x7fffffffffffffff"),
        (2 ** 64 - 1, "(unsigned hyper)0x-1"),
        (1.5, "(double)1.5"),
        ("a", '(string)"a"'),
        ("\u20ac\U0001F600", '(string)"\u20ac\U0001F600"'),
        ((1, "a", None), '([]any){ (any){ (byte)0x1 }, (any){ (string)"a" }, (any){ void } }'),
        ((), "([]any){}"),
        (b"\x00\x01", "([]byte){ (byte)0x0, (byte)0x1 }"),
        (orv.ByteSequence(b"\xff"), "([]byte){ (byte)0x-1 }"),
        (orv.Char("x"), "(char)'x'"),
        (orv.Enum("com.tav.quor.beans.PropertyState", "AMBIGUOUS_VALUE"),
         "(com.tav.quor.beans.PropertyState)AMBIGUOUS_VALUE"),
        (t("long"), "(type)long"),
        (t("com.tav.quor.lang.EventObject"), "(type)com.tav.quor.lang.EventObject"),
    ]

    def test_values_take_the_narrowest_fitting_kind(self):
        for value, expected in self.CASES:
            with self.subTest(value=value):
                self.assertEqual(typeText(value), expected)

    def test_integer_beyond_every_kind_raises_instead_of_wrapping(self):
        from com.tav.quor.orv import RuntimeException
        for value in (2 ** 64, -2 ** 63 - 1, 10 ** 30):
            with self.subTest(value=value):
                with self.assertRaises(RuntimeException) as caught:
                    typeText(value)
                self.assertIn("does not fit any integer type", caught.exception.Message)

    def test_a_list_is_no_sequence_and_raises(self):
        from com.tav.quor.orv import RuntimeException
        # a list takes the adapter road and has no getTypes: Python's attribute error is raised
        # as the component exception it became
        with self.assertRaises(RuntimeException) as caught:
            typeText([1, 2])
        self.assertIn("AttributeError", caught.exception.Message)
        self.assertIn("getTypes", caught.exception.Message)

    def test_wrappers_that_lost_their_value_raise(self):
        from com.tav.quor.beans import NamedValue
        from com.tav.quor.orv import RuntimeException
        pair = NamedValue("a", 1)
        del pair.__dict__["value"]
        wrapped = orv.Any("long", 1)
        del wrapped.value
        for broken in (pair, wrapped):
            with self.subTest(broken=type(broken)):
                with self.assertRaises(RuntimeException):
                    typeText(broken)  # a member write, where orv.Any is accepted

    def test_char_outside_sixteen_bits_raises(self):
        from com.tav.quor.orv import RuntimeException
        with self.assertRaises(RuntimeException):
            typeText(orv.Char("\U0001F600"))


class ComponentToPython(unittest.TestCase):
    # (value, destination type, expected Python value, expected Python type)
    CASES = [
        (5, "byte", 5, int),
        (-5, "short", -5, int),
        (65535, "unsigned short", 65535, int),
        (-7, "long", -7, int),
        (4000000000, "unsigned long", 4000000000, int),
        (-2 ** 40, "hyper", -2 ** 40, int),
        (2 ** 64 - 1, "unsigned hyper", 2 ** 64 - 1, int),
        (1.5, "float", 1.5, float),
        (2.25, "double", 2.25, float),
        (1, "boolean", True, bool),
        (42, "string", "42", str),
        ("7", "long", 7, int),
    ]

    def test_numbers_strings_and_booleans(self):
        for value, dest, expected, kind in self.CASES:
            with self.subTest(value=value, dest=dest):
                got = converter.convertToType(value, orv.getTypeByName(dest))
                self.assertEqual(got, expected)
                self.assertIs(type(got), kind)

    def test_wrappers_come_back_as_wrappers(self):
        char = converter.convertToType(orv.Char("q"), orv.getTypeByName("char"))
        self.assertIsInstance(char, orv.Char)
        self.assertEqual(char.value, "q")
        state = converter.convertToType(
            orv.Enum("com.tav.quor.beans.PropertyState", "DEFAULT_VALUE"),
            orv.getTypeByName("com.tav.quor.beans.PropertyState"))
        self.assertEqual(state, orv.Enum("com.tav.quor.beans.PropertyState", "DEFAULT_VALUE"))
        kind = converter.convertToType(orv.getTypeByName("long"), orv.getTypeByName("type"))
        self.assertEqual(kind, orv.getTypeByName("long"))

    def test_sequences_become_tuples_and_bytes_byte_sequences(self):
        shorts = converter.convertToType((1, 2, 300), orv.getTypeByName("[]short"))
        self.assertEqual(shorts, (1, 2, 300))
        nested = converter.convertToType(((1, 2), (3,)), orv.getTypeByName("[][]long"))
        self.assertEqual(nested, ((1, 2), (3,)))
        data = converter.convertToType(b"\x00\x80abc", orv.getTypeByName("[]byte"))
        self.assertIsInstance(data, orv.ByteSequence)
        self.assertEqual(data.value, b"\x00\x80abc")

    def test_structs_and_sequences_of_structs(self):
        from com.tav.quor.beans import NamedValue
        pair = NamedValue("a", 5)
        self.assertEqual((pair.Name, pair.Value), ("a", 5))
        many = converter.convertToType((pair, NamedValue("b", (1, "x"))),
                                       orv.getTypeByName("[]com.tav.quor.beans.NamedValue"))
        self.assertEqual(len(many), 2)
        self.assertIsInstance(many[1], NamedValue)
        self.assertEqual(many[1].Value, (1, "x"))
        self.assertEqual(many[0], NamedValue("a", 5))
        self.assertNotEqual(many[0], NamedValue("a", 6))

    def test_nested_anys_keep_their_values(self):
        from com.tav.quor.beans import PropertyValue
        inner = PropertyValue("inner", 0, (1, (2.5, "deep")),
                              orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE"))
        outer = PropertyValue("outer", 1, inner,
                              orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE"))
        self.assertEqual(outer.Value.Value, (1, (2.5, "deep")))
        self.assertEqual(outer.Value.Name, "inner")

    def test_text_round_trips_every_character(self):
        text = "a\u00e9\u20ac\U0001F600\x00z"
        self.assertEqual(converter.convertToType(text, orv.getTypeByName("string")), text)


if __name__ == "__main__":
    unittest.main()

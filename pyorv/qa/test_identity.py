"""Object identity across the bridge, in both directions."""

import unittest

from bridgefixture import context, converter, create, invocationOf, manager, orv

from com.tav.quor.beans import PropertyValue
from com.tav.quor.lang import XEventListener


class Listener(orv.Base, XEventListener):
    def disposing(self, source):
        pass


class PythonObjectsComeBackThemselves(unittest.TestCase):
    def test_an_adapted_object_returns_as_the_same_python_object(self):
        listener = Listener()
        holder = PropertyValue()
        holder.Value = listener
        self.assertIs(holder.Value, listener)
        # and after a trip through a C++ method that hands the value back
        self.assertIs(converter.convertToType(listener, orv.getTypeByName(
            "com.tav.quor.lang.XEventListener")), listener)

    def test_an_object_without_types_is_refused(self):
        from com.tav.quor.orv import RuntimeException

        class NoTypes:
            def getTypes(self):
                return []  # a list, not a tuple
        with self.assertRaises(RuntimeException) as caught:
            PropertyValue().Value = NoTypes()
        self.assertTrue(caught.exception.Message.startswith("Couldn't convert "))
        self.assertTrue(caught.exception.Message.endswith(" to a ORV type"))

    def test_an_object_with_no_interfaces_still_adapts_with_the_tunnel(self):
        class Bare:
            def getTypes(self):
                return ()
        bare = Bare()
        holder = PropertyValue()
        holder.Value = bare
        self.assertIs(holder.Value, bare)


class ComponentObjectsCompareByIdentity(unittest.TestCase):
    def test_two_bridge_objects_of_one_object_are_equal(self):
        self.assertEqual(context.ServiceManager, context.ServiceManager)
        self.assertEqual(manager, context.getServiceManager())
        self.assertNotEqual(manager, converter)

    def test_distinct_instances_differ(self):
        self.assertNotEqual(create("com.tav.quor.script.Converter"),
                            create("com.tav.quor.script.Converter"))

    def test_structs_compare_by_value(self):
        a = PropertyValue("n", 1, 2, orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE"))
        b = PropertyValue("n", 1, 2, orv.Enum("com.tav.quor.beans.PropertyState", "DIRECT_VALUE"))
        self.assertEqual(a, b)
        b.Value = 3
        self.assertNotEqual(a, b)


class BridgeObjectSurface(unittest.TestCase):
    def test_members_dict_and_class(self):
        members = context.__members__
        self.assertIn("getServiceManager", members)
        self.assertIn("getValueByName", members)
        self.assertIsNone(converter.__dict__)
        self.assertIsNone(converter.__methods__)
        self.assertIsNone(converter.__class__)
        self.assertIs(PropertyValue().value.__class__, PropertyValue)

    def test_unknown_attribute_and_writing_a_method(self):
        with self.assertRaises(AttributeError):
            converter.noSuchMember
        with self.assertRaises(AttributeError):
            converter.convertToType = 5

    def test_text_forms(self):
        text = str(converter)
        self.assertTrue(text.startswith("pyorv object (com.tav.quor.orv.XInterface)0x"), text)
        self.assertIn("implementationName=com.tav.quor.comp.office.TypeConverter", text)
        self.assertIn("supportedServices={com.tav.quor.script.Converter}", text)
        self.assertIn("com.tav.quor.script.XTypeConverter", text)
        self.assertEqual(str(PropertyValue("", 0, (),
                                           orv.Enum("com.tav.quor.beans.PropertyState",
                                                    "DIRECT_VALUE"))),
                         '(com.tav.quor.beans.PropertyValue){ Name = (string)"", '
                         'Handle = (long)0x0, Value = (any){ ([]any){} }, '
                         'State = (com.tav.quor.beans.PropertyState)DIRECT_VALUE }')


if __name__ == "__main__":
    unittest.main()

"""A property set's properties read and written as attributes, over the remote bridge to an
office process started for the module: the office's documents and the invocation object the
bridge makes over them."""

import os
import unittest

import bridgefixture  # noqa: F401 (sets up the program directory)
import orv
from officeprocess import OfficeProcess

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


def formula_document():
    return remote.ServiceManager.createInstanceWithContext(
        "com.tav.quor.formula.FormulaProperties", remote)


class PropertiesAsAttributes(unittest.TestCase):
    def test_read_and_written_as_the_property_set_holds_them(self):
        doc = formula_document()
        self.assertEqual(doc.Formula, "")
        doc.Formula = "a^2 + b^2 = c^2"
        self.assertEqual(doc.Formula, "a^2 + b^2 = c^2")
        self.assertEqual(doc.getPropertyValue("Formula"), "a^2 + b^2 = c^2")
        doc.BaseFontHeight = 14
        self.assertEqual(doc.getPropertyValue("BaseFontHeight"), 14)
        self.assertTrue(doc.getPropertySetInfo().hasPropertyByName("Formula"))  # methods stay
        doc.close(True)

    def test_a_value_the_property_refuses_raises_its_exception(self):
        from com.tav.quor.lang import IllegalArgumentException
        doc = formula_document()
        doc.Formula = "x"
        with self.assertRaises(IllegalArgumentException):
            doc.Alignment = 7  # no alignment has that number
        with self.assertRaises(AttributeError):
            doc.NoSuchProperty = 1
        with self.assertRaises(AttributeError):
            doc.NoSuchProperty
        self.assertEqual(doc.Formula, "x")
        doc.close(True)


if __name__ == "__main__":
    unittest.main()

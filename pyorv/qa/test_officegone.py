"""Objects of an office that has gone: their text forms say so instead of ending the interpreter,
and a call raises the component model's exception."""

import os
import unittest

import bridgefixture  # noqa: F401  (the runtime of this process)
import orv
from officeprocess import OfficeProcess

from com.tav.quor.io import IOException, NotConnectedException
from com.tav.quor.lang import DisposedException


def create(context, service):
    return context.ServiceManager.createInstanceWithContext(service, context)


class AfterTheOfficeHasGone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        office = OfficeProcess(os.environ["QUOR_PROGRAM_DIR"]).start()
        try:
            remote = orv.connect(office.url)
            cls.context = remote
            cls.manager = remote.ServiceManager
            cls.names = create(remote, "com.tav.quor.orv.NamingService")
            cls.raised = None
            try:
                create(remote, "com.tav.quor.io.TextOutputStream").writeText("x")
            except NotConnectedException as e:  # its Context is the office's stream
                cls.raised = e
            # An exception made here that carries one of the office's objects.
            cls.carrying = IOException("the office went away", cls.names)
        finally:
            office.stop()

    def test_text_forms_of_its_objects_say_they_are_gone(self):
        for name in ("context", "manager", "names"):
            for form in (repr, str):
                with self.subTest(object=name, form=form.__name__):
                    text = form(getattr(self, name))
                    self.assertIn("the object is gone", text)
                    self.assertTrue(text.startswith("pyorv object (com.tav.quor."), text)

    def test_an_exception_carrying_one_of_its_objects_still_has_a_text(self):
        text = str(self.carrying)
        self.assertIn('Message = (string)"the office went away"', text)
        self.assertIn("Context = (com.tav.quor.orv.XInterface)0x", text)
        self.assertIn("the object is gone", text)
        self.assertIn("the object is gone", repr(self.carrying))

    def test_an_exception_the_office_raised_still_has_a_text(self):
        self.assertIsNotNone(self.raised, "a stream without a sink raised nothing")
        self.assertIn("the object is gone", str(self.raised))

    def test_a_call_raises_the_disposed_exception(self):
        with self.assertRaises(DisposedException):
            self.names.findObject("nothing")


if __name__ == "__main__":
    unittest.main()

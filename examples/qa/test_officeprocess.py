"""Starting and stopping the office host for examples and tests."""

import os
import socket
import tempfile
import unittest

from officeprocess import OfficeError, OfficeProcess

PROGRAM_DIR = os.environ.get("QUOR_PROGRAM_DIR", "")


class OfficeProcessTest(unittest.TestCase):
    def test_office_listens_on_loopback_until_stopped(self):
        office = OfficeProcess(PROGRAM_DIR).start()
        try:
            self.assertRegex(office.address, r"^socket,host=localhost,port=[0-9]+;vrp;$")
            self.assertTrue(office.url.startswith("orv:socket,host=localhost,port="))
            self.assertTrue(office.url.endswith(";vrp;QuorOffice.ComponentContext"))
            port = int(office.address.split("port=")[1].split(";")[0])
            socket.create_connection(("localhost", port)).close()
        finally:
            office.stop()
        with self.assertRaises(OSError):
            socket.create_connection(("localhost", port)).close()
        office.stop()  # a second stop does nothing

    def test_a_pipe_acceptor_is_reached_in_its_pipe_folder(self):
        office = OfficeProcess(PROGRAM_DIR, accept="pipe,name=officetest;vrp;").start()
        try:
            self.assertEqual("pipe,name=officetest;vrp;", office.address)
            # A socket option has no place in a pipe's URL.
            self.assertEqual("orv:pipe,name=officetest;vrp;QuorOffice.ComponentContext",
                             office.url)
            path = os.path.join(office.pipe_dir, "officetest")
            with socket.socket(socket.AF_UNIX) as client:
                client.connect(path)
        finally:
            office.stop()
        self.assertFalse(os.path.exists(path))

    def test_failures_to_start_say_why(self):
        with tempfile.TemporaryDirectory() as empty:
            cases = [
                (OfficeProcess(empty), "build the project first"),
                (OfficeProcess(PROGRAM_DIR, accept="socket,host=localhost,port=notaport;vrp;"),
                 'invalid port "notaport"'),
                (OfficeProcess(PROGRAM_DIR, accept="carrier-pigeon;vrp;"),
                 'knows no connection kind "carrier-pigeon"'),
                (OfficeProcess(PROGRAM_DIR, accept="socket,host=localhost,port=0"),
                 "Invalid accept-string format"),
            ]
            for office, reason in cases:
                with self.subTest(accept=office.accept, program_dir=office.program_dir):
                    with self.assertRaises(OfficeError) as caught:
                        office.start()
                    self.assertIn(reason, str(caught.exception))

    def test_warnings_before_the_address_are_passed_over(self):
        # A host that could not register a component says so before it listens.
        with tempfile.TemporaryDirectory() as folder:
            fake = os.path.join(folder, "quoroffice")
            with open(fake, "w") as f:
                f.write("#!/bin/sh\n"
                        "trap 'exit 0' TERM\n"
                        "echo 'quoroffice: component library libx.so: not registered' >&2\n"
                        "echo 'accepting socket,host=localhost,port=1;vrp;'\n"
                        "while :; do sleep 1; done\n")
            os.chmod(fake, 0o755)
            office = OfficeProcess(folder).start()
            try:
                self.assertEqual("socket,host=localhost,port=1;vrp;", office.address)
            finally:
                office.stop()


if __name__ == "__main__":
    unittest.main()

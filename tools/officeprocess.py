"""Starts the office host headless with an acceptor and stops it again.

As a module: ``OfficeProcess`` (a context manager) for tests and scripts. As a program:

    officeprocess.py PROGRAM_DIR -- COMMAND [ARG...]

starts ``PROGRAM_DIR/quoroffice`` accepting on a free loopback port, runs COMMAND with the
office's component URL as its last argument, stops the office with SIGTERM and exits with
COMMAND's status (or 1 when the office did not start or did not stop cleanly).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

# Without tcpNoDelay a call that follows a one-way message (a release) waits for the peer's
# delayed acknowledgement, about 40 ms on Linux; both ends turn Nagle's algorithm off.
ACCEPT = "socket,host=localhost,port=0,tcpNoDelay=1;vrp;"
STOP_WAIT_SECONDS = 60  # generous: the office normally stops at once


class OfficeError(RuntimeError):
    """The office did not start, or did not stop cleanly; the message holds its output."""


class OfficeProcess:
    """One office process with a user directory of its own (registry, pipes), removed at stop."""

    def __init__(self, program_dir, accept=ACCEPT):
        self.program_dir = os.path.abspath(program_dir)
        self.accept = accept
        self.process = None
        self.address = None  # e.g. "socket,host=localhost,port=40123;vrp;"
        self._user_dir = None

    @property
    def url(self):
        """The component URL of the office's component context."""
        connection, protocol = self.address.rstrip(";").split(";", 1)
        if connection.startswith("socket,"):
            connection += ",tcpNoDelay=1"
        return "orv:%s;%s;QuorOffice.ComponentContext" % (connection, protocol)

    @property
    def pipe_dir(self):
        """The folder of the office's pipes: a client reaches a pipe acceptor with
        QUOR_PIPE_DIR set to it."""
        return os.path.join(self._user_dir, "pipes")

    def start(self):
        program = os.path.join(self.program_dir, "quoroffice")
        if not os.access(program, os.X_OK):
            raise OfficeError("no office host at %s: build the project first" % program)
        self._user_dir = tempfile.mkdtemp(prefix="quoroffice-")
        env = dict(os.environ, QUOR_USER_DIR=self._user_dir,
                   QUOR_PIPE_DIR=self.pipe_dir)
        self.process = subprocess.Popen(
            [program, "--accept=" + self.accept], env=env, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        # The host prints "accepting <where>;<protocol>;" once it listens; warnings about
        # components it could not register may come first.
        earlier = []
        for line in self.process.stdout:
            line = line.rstrip("\n")
            if line.startswith("accepting "):
                self.address = line[len("accepting "):]
                return self
            earlier.append(line)
        self.process.wait()
        self._remove_user_dir()
        raise OfficeError("the office did not start (exit status %s):\n%s"
                          % (self.process.returncode, "\n".join(earlier)))

    def stop(self):
        """Ends the office with SIGTERM; raises OfficeError unless it ends with status 0."""
        if self.process is None:
            return
        process, self.process = self.process, None
        try:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
            try:
                output = process.stdout.read()
                status = process.wait(timeout=STOP_WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
                raise OfficeError("the office did not stop within %d s of SIGTERM"
                                  % STOP_WAIT_SECONDS)
            if status != 0:
                raise OfficeError("the office stopped with status %d:\n%s" % (status, output))
        finally:
            process.stdout.close()
            self._remove_user_dir()

    def _remove_user_dir(self):
        if self._user_dir:
            shutil.rmtree(self._user_dir, ignore_errors=True)
            self._user_dir = None

    def __enter__(self):
        return self.start()

    def __exit__(self, exc_type, exc, tb):
        try:
            self.stop()
        except OfficeError:
            if exc_type is None:
                raise  # only when nothing else failed first


def main(argv):
    if len(argv) < 4 or argv[2] != "--":
        sys.stderr.write(__doc__)
        return 2
    try:
        with OfficeProcess(argv[1]) as office:
            print("office accepting on " + office.address, flush=True)
            status = subprocess.call(argv[3:] + [office.url])
        print("office stopped", flush=True)
    except OfficeError as e:
        sys.stderr.write("officeprocess: %s\n" % e)
        return 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""Many calls leave neither the Python side nor the component side larger (measured)."""

import gc
import os
import sys
import time
import tracemalloc
import unittest

from bridgefixture import converter, orv

from com.tav.quor.beans import PropertyValue
from com.tav.quor.lang import XEventListener

CALLS = 100_000


def residentBytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


class Listener(orv.Base, XEventListener):
    def disposing(self, source):
        pass


class NoGrowth(unittest.TestCase):
    def test_calls_into_a_component(self):
        longType = orv.getTypeByName("long")
        for i in range(CALLS // 5):  # warm caches and allocator pools
            converter.convertToType(i % 100, longType)
        gc.collect()
        refs = (sys.getrefcount(converter), sys.getrefcount(longType))
        objects = len(gc.get_objects())
        tracemalloc.start()
        # after the tracer's start: its own tables are no growth of the calls
        rss = residentBytes()
        before, _ = tracemalloc.get_traced_memory()
        for i in range(CALLS):
            self.assertEqual(converter.convertToType(i % 100, longType), i % 100)
        gc.collect()
        after, _ = tracemalloc.get_traced_memory()
        tracemalloc.stop()
        self.assertEqual((sys.getrefcount(converter), sys.getrefcount(longType)), refs)
        self.assertLessEqual(len(gc.get_objects()) - objects, 10)
        self.assertLess(after - before, 64 * 1024, "Python heap grew")
        # a leak of one value per call would be several MiB here
        limit = int(os.environ.get("PYORV_RSS_LIMIT_MIB", "1"))
        self.assertLess(residentBytes() - rss, limit * 1024 * 1024, "process memory grew")

    def test_python_objects_handed_to_components_are_released(self):
        listener = Listener()
        gc.collect()
        baseline = sys.getrefcount(listener)
        holder = PropertyValue()
        for _ in range(2000):
            holder.Value = listener
            self.assertIs(holder.Value, listener)
            holder.Value = None  # the component side lets go: its adapter dies
        # The release thread drops the references under the interpreter lock; give it the lock
        # until the count is back (a generous deadline, not a measured time).
        deadline = time.monotonic() + 60
        while sys.getrefcount(listener) != baseline and time.monotonic() < deadline:
            time.sleep(0.005)
        self.assertEqual(sys.getrefcount(listener), baseline)


if __name__ == "__main__":
    unittest.main()

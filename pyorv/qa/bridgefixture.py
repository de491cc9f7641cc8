"""What every bridge test starts from: the component context of this process, bootstrapped
through pyorv.ini beside the module, and the services the tests call into."""

import os
import sys

program = os.environ.get("QUOR_PROGRAM_DIR")
if not program or not os.path.exists(os.path.join(program, "pyorv.ini")):
    raise RuntimeError("QUOR_PROGRAM_DIR must name the build's program directory (with pyorv.so, "
                       "orv.py and pyorv.ini); run the tests through ctest")
if program not in sys.path:
    sys.path.insert(0, program)

import orv  # noqa: E402

context = orv.getComponentContext()
manager = context.ServiceManager


def create(service):
    return manager.createInstanceWithContext(service, context)


converter = create("com.tav.quor.script.Converter")
invocations = create("com.tav.quor.script.Invocation")


def invocationOf(value):
    """The office's invocation object over a value: a C++ object that calls it by name."""
    return invocations.createInstanceWithArguments((value,))


def typeText(value):
    """How the component side holds a Python value, in the bridge's text form: the value goes
    into the any member of a struct, whose str() the C++ side writes."""
    from com.tav.quor.beans import PropertyValue
    holder = PropertyValue()
    holder.Value = value
    text = str(holder)
    start = text.index("Value = (any){ ") + len("Value = (any){ ")
    end = text.index(" }, State =")
    return text[start:end]

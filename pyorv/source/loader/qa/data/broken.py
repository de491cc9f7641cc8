this is not Python (

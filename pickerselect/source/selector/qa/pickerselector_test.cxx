// The picker selector.

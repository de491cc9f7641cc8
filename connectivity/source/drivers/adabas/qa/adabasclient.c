/* The test stand-in of the Adabas ODBC client library: every entry point comes from the
   unixODBC driver manager it depends on. */
int quor_adabas_test_client;

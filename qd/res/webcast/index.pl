#!/usr/bin/perl
# The WebCast's start page for viewers.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';
our ($TITLE, $SCRIPT_URL);

print page_header();
print "<body>\n<h1>$TITLE</h1>\n<p><a href=\"" . escaped($SCRIPT_URL)
    . "webcast.pl\">Watch the presentation</a></p>\n</body>\n</html>\n";

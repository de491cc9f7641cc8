#!/usr/bin/perl
# Makes the slide of the query's "pic" the one the viewers see, then back to the presenter's
# page. Only numbers of slides in the list are taken.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';

my $number = requested_picture($ENV{QUERY_STRING});
if (!defined $number) {
    print "Status: 400 Bad Request\nContent-Type: text/plain\n\nThere is no such slide.\n";
    exit 0;
}
if (!set_current_picture($number)) {
    print "Status: 500 Internal Server Error\nContent-Type: text/plain\n\n"
        . "The slide could not be set.\n";
    exit 0;
}
print page_header();
print "<body>\n<p>Slide $number is shown.</p>\n"
    . "<p><a href=\"javascript:history.back()\">Back</a></p>\n</body>\n</html>\n";

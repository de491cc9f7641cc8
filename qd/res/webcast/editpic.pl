#!/usr/bin/perl
# One slide for the presenter to look at before showing it.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';

my %pictures = pictures();
my $number = requested_picture($ENV{QUERY_STRING});
print page_header();
if (defined $number) {
    print "<body>\n" . image($pictures{$number}, "$number") . "\n"
        . "<p><a href=\"savepic.pl?pic=$number\" target=\"_top\">Show this slide</a></p>\n";
} else {
    print "<body>\n<p>There is no such slide.</p>\n";
}
print "</body>\n</html>\n";

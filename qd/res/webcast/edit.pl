#!/usr/bin/perl
# The presenter's page: every slide, each a link that shows it to the viewers.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';
our ($TITLE, $NOTE, $SCRIPT_URL);

my %pictures = pictures();
my $number = current_picture();
print page_header();
print "<body>\n<h1>$TITLE</h1>\n<p>$NOTE</p>\n<ul>\n";
for my $slide (sort { $a <=> $b } keys %pictures) {
    my $mark = $slide == $number ? ' (shown)' : '';
    print "<li><a href=\"savepic.pl?pic=$slide\">$slide</a> "
        . "<a href=\"editpic.pl?pic=$slide\" target=\"preview\">preview</a>$mark</li>\n";
}
print "</ul>\n<p><a href=\"" . escaped($SCRIPT_URL) . "webcast.pl\">The viewers' page</a></p>\n"
    . "</body>\n</html>\n";

#!/usr/bin/perl
# The slide shown now, as large as the export made it.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';

my %pictures = pictures();
my $number = current_picture();
my $url = exists $pictures{$number} ? $pictures{$number} : '';
print page_header();
print "<body>\n<center>" . image($url, "$number") . "</center>\n</body>\n</html>\n";

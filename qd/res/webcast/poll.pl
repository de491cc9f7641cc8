#!/usr/bin/perl
# Asked again every few seconds: when the presenter chose another slide, the show frame
# follows. The query's "pic" is the slide the viewer sees.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';

my $shown = requested_picture($ENV{QUERY_STRING});
my $number = current_picture();
print page_header("5; URL=poll.pl?pic=$number");
print "<body>\n";
if (!defined $shown || $shown != $number) {
    print "<script>parent.frames['show'].location.href = 'show.pl';</script>\n";
}
print "</body>\n</html>\n";

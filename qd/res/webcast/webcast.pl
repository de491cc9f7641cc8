#!/usr/bin/perl
# The viewers' page: the slide shown now, and a small frame that watches for the next one.
use strict;
use warnings;
use FindBin;
chdir($FindBin::Bin) or die "no folder\n";
require './common.pl';


print page_header();
print <<'END';
<frameset rows="*,1" border="0">
  <frame src="show.pl" name="show">
  <frame src="poll.pl" name="poll">
</frameset>
</html>
END

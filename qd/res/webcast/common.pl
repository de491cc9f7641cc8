# The WebCast's shared routines and settings: the list of slide images ("picture.txt", a line
# "number;image URL" each) and the number of the slide shown now ("currpic.txt").
use strict;
use warnings;

# The presentation's title and the note for viewers, as HTML (which holds no "<", so no line
# of theirs can end the texts early).
our $TITLE = <<'<END_OF_TITLE>';
$$1
<END_OF_TITLE>
chomp($TITLE);
our $NOTE = <<'<END_OF_NOTE>';
$$2
<END_OF_NOTE>
chomp($NOTE);
our $SCRIPT_URL = '$$3';
our ($WIDTH, $HEIGHT) = ($$4, $$5);

our $PICTURE_LIST = 'picture.txt';
our $CURRENT_PICTURE = 'currpic.txt';

# The image URLs by slide number (from 1).
sub pictures {
    my %pictures;
    open(my $in, '<', $PICTURE_LIST) or return %pictures;
    while (my $line = <$in>) {
        $line =~ s/[\r\n]+$//;
        my ($number, $url) = split(/;/, $line, 2);
        $pictures{$number} = $url if defined $url && $number =~ /^\d+$/;
    }
    close($in);
    return %pictures;
}

sub current_picture {
    open(my $in, '<', $CURRENT_PICTURE) or return 1;
    my $number = <$in>;
    close($in);
    return defined $number && $number =~ /^(\d+)/ ? $1 : 1;
}

# A slide number from the query string's "pic", or undef unless it names a slide of the list.
sub requested_picture {
    my ($query) = @_;
    my %pictures = pictures();
    return undef unless defined $query && $query =~ /(?:^|&)pic=(\d{1,6})(?:&|$)/;
    return exists $pictures{$1} ? $1 + 0 : undef;
}

# Written beside and renamed over, so that a viewer never reads half a number.
sub set_current_picture {
    my ($number) = @_;
    my $temporary = "$CURRENT_PICTURE.new";
    open(my $out, '>', $temporary) or return 0;
    print $out $number;
    close($out) or return 0;
    return rename($temporary, $CURRENT_PICTURE);
}

sub escaped {
    my ($text) = @_;
    $text =~ s/&/&amp;/g;
    $text =~ s/</&lt;/g;
    $text =~ s/>/&gt;/g;
    $text =~ s/"/&quot;/g;
    return $text;
}

# The CGI header and the page's head; the title is HTML already.
sub page_header {
    my ($refresh) = @_;
    my $meta = defined $refresh ? "<meta http-equiv=\"refresh\" content=\"$refresh\">\n" : '';
    return "Content-Type: text/html; charset=UTF-8\n\n"
        . "<!DOCTYPE html>\n<html>\n<head>\n$meta<title>$TITLE</title>\n</head>\n";
}

sub image {
    my ($url, $alt) = @_;
    return '<img src="' . escaped($url) . "\" width=\"$WIDTH\" height=\"$HEIGHT\" alt=\""
        . escaped($alt) . '">';
}

1;

#!/usr/bin/perl
# Reads the screenshots that table.sh takes with xwd straight from their
# bytes, so that polling a screen costs one short process per look instead
# of an ImageMagick start per pixel (and a PNG written and read back per
# shot). Points and rectangles are in screen pixels.
#   shot.pl colours FILE X Y [X Y ...]
#       each point's colour as ImageMagick prints a pixel of a colour shot,
#       srgb(r,g,b), one a line.
#   shot.pl count FILE X Y W H TEST
#       how many pixels of the rectangle pass TEST, an expression in r, g and
#       b (from 0 to 1) as ImageMagick's -fx takes it: "r > 0.9 && b < 0.3".
#   shot.pl differ FILE FILE [X Y W H]
#       exits 0 when some pixel of the two shots (in the rectangle; else the
#       whole screen) differs, 1 when none does.
#   shot.pl alike FILE X Y X2 Y2 W H
#       exits 0 when the W by H at (X, Y) shows what the W by H at (X2, Y2)
#       does, pixel for pixel, 1 when not.
#   shot.pl picture FILE X Y [X Y ...]
#       as colours, but of a picture of the Data folder (a BMP file, as the
#       generator writes them), at points of the picture.
use strict;
use warnings;

sub read_at {
  my ($shot, $at, $size) = @_;
  my $bytes = '';
  sysseek $shot->{in}, $at, 0 and sysread($shot->{in}, $bytes, $size) == $size
    or die "shot.pl: $shot->{file} is short\n";
  return $bytes;
}

sub load {
  my ($file) = @_;
  my %shot = (file => $file);
  open $shot{in}, '<:raw', $file or die "shot.pl: $file: $!\n";
  my @h = unpack 'N25', read_at(\%shot, 0, 100);
  # 32 bits a pixel as the server keeps a 24-bit screen; xwd packs them into
  # 24 once windows of more than one visual show (Qt makes some).
  die "shot.pl: $file is not a screenshot of 24 or 32 bits a pixel\n"
    unless $h[1] == 7 && $h[2] == 2 && ($h[11] == 24 || $h[11] == 32);
  @shot{qw(width height line start)} = ($h[4], $h[5], $h[12], $h[0] + 12 * $h[19]);
  $shot{size} = $h[11] / 8;
  # xwd keeps the server's byte order.
  $shot{msb} = $h[7];
  $shot{mask} = $h[14] | $h[15] | $h[16];
  for my $channel (14, 15, 16) {
    my ($mask, $shift) = ($h[$channel], 0);
    $shift++ until $mask >> $shift & 1;
    die "shot.pl: $file: a colour channel is not 8 bits\n" unless $mask >> $shift == 255;
    push @{$shot{shifts}}, $shift;
  }
  return \%shot;
}

# The pixels of w by h from (x, y), row by row, as the server's words.
sub words {
  my ($shot, $x, $y, $w, $h) = @_;
  die "shot.pl: ${w}x$h at ($x, $y) is off the screen\n"
    if $x < 0 || $y < 0 || $w < 0 || $h < 0 || $x + $w > $shot->{width} || $y + $h > $shot->{height};
  my $size = $shot->{size};
  my $bytes = join '', map { read_at($shot, $shot->{start} + $_ * $shot->{line} + $size * $x, $size * $w) }
    $y .. $y + $h - 1;
  if ($size == 3) {
    if ($shot->{msb}) { $bytes =~ s/(...)/\0$1/gs } else { $bytes =~ s/(...)/$1\0/gs }
  }
  return unpack $shot->{msb} ? 'N*' : 'V*', $bytes;
}

my $mode = shift // '';
if ($mode eq 'colours') {
  my $shot = load(shift);
  my ($r, $g, $b) = @{$shot->{shifts}};
  while (@ARGV >= 2) {
    my ($v) = words($shot, splice(@ARGV, 0, 2), 1, 1);
    printf "srgb(%d,%d,%d)\n", $v >> $r & 255, $v >> $g & 255, $v >> $b & 255;
  }
} elsif ($mode eq 'count') {
  my ($file, $x, $y, $w, $h, $test) = @ARGV;
  die "shot.pl: not a colour test: $test\n" unless $test =~ m{^[rgb0-9.\s<>=!&|+\-*/()?:]+$};
  (my $expression = $test) =~ s/\b([rgb])\b/\$$1/g;
  my $shot = load($file);
  my ($rs, $gs, $bs) = @{$shot->{shifts}};
  # A channel as -fx sees it in a 16-bit ImageMagick: the 8-bit value
  # scaled up to 16 bits, then by 1/65535, so that a value right on a
  # threshold falls on the same side.
  my @unit = map { (1.0 / 65535.0) * (257 * $_) } 0 .. 255;
  my $counter = eval "sub {
    my \$n = 0;
    for my \$v (\@_) {
      my (\$r, \$g, \$b) = (\$unit[\$v >> $rs & 255], \$unit[\$v >> $gs & 255], \$unit[\$v >> $bs & 255]);
      \$n++ if $expression;
    }
    return \$n;
  }" or die "shot.pl: $test: $@";
  print $counter->(words($shot, $x, $y, $w, $h)), "\n";
} elsif ($mode eq 'differ') {
  my ($one, $two) = (load(shift), load(shift));
  die "shot.pl: the shots differ in size\n"
    if $one->{width} != $two->{width} || $one->{height} != $two->{height};
  my @area = @ARGV ? @ARGV : (0, 0, $one->{width}, $one->{height});
  my @p = words($one, @area);
  my @q = words($two, @area);
  for my $i (0 .. $#p) {
    exit 0 if ($p[$i] & $one->{mask}) != ($q[$i] & $two->{mask});
  }
  exit 1;
} elsif ($mode eq 'alike') {
  my ($file, $x, $y, $x2, $y2, $w, $h) = @ARGV;
  my $shot = load($file);
  my @p = words($shot, $x, $y, $w, $h);
  my @q = words($shot, $x2, $y2, $w, $h);
  for my $i (0 .. $#p) {
    exit 1 if ($p[$i] & $shot->{mask}) != ($q[$i] & $shot->{mask});
  }
  exit 0;
} elsif ($mode eq 'picture') {
  my $file = shift;
  my %bmp = (file => $file);
  open $bmp{in}, '<:raw', $file or die "shot.pl: $file: $!\n";
  my ($magic, $start) = unpack 'a2 x8 V', read_at(\%bmp, 0, 14);
  my ($width, $height, $bits, $packing) = unpack 'x4 l< l< x2 v V', read_at(\%bmp, 14, 20);
  die "shot.pl: $file is not a BMP picture of 24 or 32 bits a pixel\n"
    unless $magic eq 'BM' && ($bits == 24 || $bits == 32) && ($packing == 0 || $packing == 3);
  # Rows are padded to four bytes and stored from the bottom up, unless
  # the height is negative.
  my $line = int(($width * $bits / 8 + 3) / 4) * 4;
  while (@ARGV >= 2) {
    my ($x, $y) = splice(@ARGV, 0, 2);
    die "shot.pl: ($x, $y) is off the picture\n" if $x < 0 || $y < 0 || $x >= $width || $y >= abs $height;
    my $row = $height > 0 ? $height - 1 - $y : $y;
    my ($b, $g, $r) = unpack 'C3', read_at(\%bmp, $start + $row * $line + $x * $bits / 8, 3);
    printf "srgb(%d,%d,%d)\n", $r, $g, $b;
  }
} else {
  die "usage: shot.pl colours|count|differ|alike|picture FILE ...\n";
}

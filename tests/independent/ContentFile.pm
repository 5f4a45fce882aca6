# Reads the JSON description of a database that a write_*.pl script makes.
# Texts arrive as JSON strings whose code points 0 to 255 stand for bytes;
# they are turned back into byte strings so the writers store them unchanged.
package ContentFile;
use strict;
use warnings;
use JSON::PP ();

sub bytes_of {
  my ($value) = @_;
  if (ref $value eq 'HASH') { bytes_of($_) for values %$value; }
  elsif (ref $value eq 'ARRAY') { bytes_of($_) for @$value; }
  elsif (defined $value && !ref $value) {
    utf8::downgrade($_[0]) or die "text with a code point above 255\n";
  }
}

sub load {
  my ($path) = @_;
  open my $in, '<:raw', $path or die "$path: $!\n";
  local $/;
  my $content = JSON::PP->new->decode(<$in>);
  bytes_of($content);
  return $content;
}

# Names categories 1, 2, ... (category 0 is the writer's "Unfiled").
sub add_categories {
  my ($pdb, $names) = @_;
  for my $i (0 .. $#$names) {
    $pdb->addCategory($names->[$i], $i + 1)
      or die "$Palm::StdAppInfo::error\n";
  }
}

# Marks a record deleted the way Palm::PDB sets the delete bit 0x80: a
# deletion without archival ("expunge"). Its deletion with archival sets
# the bits 0x20 and 0x08 instead, which is not the delete mark.
sub mark_deleted {
  my ($pdb, $record, $how) = @_;
  return unless $how;
  $pdb->delete_Record($record, $how eq 'expunge' ? 1 : 0);
}

1;

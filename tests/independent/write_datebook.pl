#!/usr/bin/perl
# write_datebook.pl CONTENT.json OUT.pdb: a Datebook database written by
# Palm::Datebook. CONTENT: {name, records: [{year, month, day, start: [h, m] or
# null (no time of day), end, description, note, alarm: [advance, unit] or
# null, repeat: {...} or null, exceptions: [[d, m, y], ...], deleted}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::Datebook;
use ContentFile;

my ($content_path, $out) = @ARGV;
my $content = ContentFile::load($content_path);
my $pdb = Palm::Datebook->new;
$pdb->{name} = $content->{name};
for my $event (@{ $content->{records} }) {
  my $record = $pdb->append_Record;
  $record->{$_} = $event->{$_} for qw(year month day description);
  my ($start, $end) = ($event->{start}, $event->{end});
  @$record{qw(start_hour start_minute)} = $start ? @$start : (0xFF, 0xFF);
  @$record{qw(end_hour end_minute)} = $end ? @$end : (0xFF, 0xFF);
  $record->{note} = $event->{note} if defined $event->{note};
  if ($event->{alarm}) {
    @{ $record->{alarm} }{qw(advance unit)} = @{ $event->{alarm} };
  } else {
    delete $record->{alarm};
  }
  $record->{repeat} = $event->{repeat} if $event->{repeat};
  $record->{exceptions} = $event->{exceptions} if $event->{exceptions};
  ContentFile::mark_deleted($pdb, $record, $event->{deleted});
}
$pdb->Write($out);

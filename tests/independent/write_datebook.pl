#!/usr/bin/perl
# write_datebook.pl SPEC.json OUT.pdb: a Datebook database written by
# Palm::Datebook. SPEC: {name, records: [{year, month, day, start: [h, m] or
# null (no time of day), end, description, note, alarm: [advance, unit] or
# null, repeat: {...} or null, exceptions: [[d, m, y], ...], deleted}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::Datebook;
use SpecFile;

my ($spec_path, $out) = @ARGV;
my $spec = SpecFile::load($spec_path);
my $pdb = Palm::Datebook->new;
$pdb->{name} = $spec->{name};
for my $event (@{ $spec->{records} }) {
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
  SpecFile::mark_deleted($pdb, $record, $event->{deleted});
}
$pdb->Write($out);

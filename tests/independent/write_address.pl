#!/usr/bin/perl
# write_address.pl SPEC.json OUT.pdb: an Address database written by
# Palm::Address. SPEC: {name, categories: [...], labels: {field name: label},
# records: [{category, fields: {name, firstName, ...}, phoneLabel: {phone1:
# kind, ...}, deleted}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::Address;
use SpecFile;

my ($spec_path, $out) = @ARGV;
my $spec = SpecFile::load($spec_path);
my $pdb = Palm::Address->new;
$pdb->{name} = $spec->{name};
SpecFile::add_categories($pdb, $spec->{categories});
my $labels = $spec->{labels} // {};
$pdb->{appinfo}{fieldLabels}{$_} = $labels->{$_} for keys %$labels;
for my $entry (@{ $spec->{records} }) {
  my $record = $pdb->append_Record;
  $record->{category} = $entry->{category} // 0;
  my $fields = $entry->{fields} // {};
  $record->{fields}{$_} = $fields->{$_} for keys %$fields;
  my $kinds = $entry->{phoneLabel} // {};
  $record->{phoneLabel}{$_} = $kinds->{$_} for keys %$kinds;
  SpecFile::mark_deleted($pdb, $record, $entry->{deleted});
}
$pdb->Write($out);

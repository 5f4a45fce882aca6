#!/usr/bin/perl
# write_address.pl CONTENT.json OUT.pdb: an Address database written by
# Palm::Address. CONTENT: {name, categories: [...], labels: {field name: label},
# records: [{category, fields: {name, firstName, ...}, phoneLabel: {phone1:
# kind, ...}, deleted}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::Address;
use ContentFile;

my ($content_path, $out) = @ARGV;
my $content = ContentFile::load($content_path);
my $pdb = Palm::Address->new;
$pdb->{name} = $content->{name};
ContentFile::add_categories($pdb, $content->{categories});
my $labels = $content->{labels} // {};
$pdb->{appinfo}{fieldLabels}{$_} = $labels->{$_} for keys %$labels;
for my $entry (@{ $content->{records} }) {
  my $record = $pdb->append_Record;
  $record->{category} = $entry->{category} // 0;
  my $fields = $entry->{fields} // {};
  $record->{fields}{$_} = $fields->{$_} for keys %$fields;
  my $kinds = $entry->{phoneLabel} // {};
  $record->{phoneLabel}{$_} = $kinds->{$_} for keys %$kinds;
  ContentFile::mark_deleted($pdb, $record, $entry->{deleted});
}
$pdb->Write($out);

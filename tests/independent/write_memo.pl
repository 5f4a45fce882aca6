#!/usr/bin/perl
# write_memo.pl SPEC.json OUT.pdb: a Memo database written by Palm::Memo.
# SPEC: {name, categories: [names of categories 1...], records: [{text,
# category, deleted: "expunge" | "archive" | absent}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::Memo;
use SpecFile;

my ($spec_path, $out) = @ARGV;
my $spec = SpecFile::load($spec_path);
my $pdb = Palm::Memo->new;
$pdb->{name} = $spec->{name};
SpecFile::add_categories($pdb, $spec->{categories});
for my $memo (@{ $spec->{records} }) {
  my $record = $pdb->append_Record;
  $record->{data} = $memo->{text};
  $record->{category} = $memo->{category} // 0;
  SpecFile::mark_deleted($pdb, $record, $memo->{deleted});
}
$pdb->Write($out);

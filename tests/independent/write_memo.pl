#!/usr/bin/perl
# write_memo.pl CONTENT.json OUT.pdb: a Memo database written by Palm::Memo.
# CONTENT: {name, categories: [names of categories 1...], records: [{text,
# category, deleted: "expunge" | "archive" | absent}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::Memo;
use ContentFile;

my ($content_path, $out) = @ARGV;
my $content = ContentFile::load($content_path);
my $pdb = Palm::Memo->new;
$pdb->{name} = $content->{name};
ContentFile::add_categories($pdb, $content->{categories});
for my $memo (@{ $content->{records} }) {
  my $record = $pdb->append_Record;
  $record->{data} = $memo->{text};
  $record->{category} = $memo->{category} // 0;
  ContentFile::mark_deleted($pdb, $record, $memo->{deleted});
}
$pdb->Write($out);

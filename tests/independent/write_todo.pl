#!/usr/bin/perl
# write_todo.pl CONTENT.json OUT.pdb: a ToDo database written by Palm::ToDo.
# CONTENT: {name, categories: [names of categories 1...], records: [{due:
# [y, m, d] or null, priority, completed, description, note, category,
# deleted}]}
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use Palm::PDB;
use Palm::ToDo;
use ContentFile;

my ($content_path, $out) = @ARGV;
my $content = ContentFile::load($content_path);
my $pdb = Palm::ToDo->new;
$pdb->{name} = $content->{name};
ContentFile::add_categories($pdb, $content->{categories});
for my $item (@{ $content->{records} }) {
  my $record = $pdb->append_Record;
  @$record{qw(due_year due_month due_day)} = @{ $item->{due} } if $item->{due};
  $record->{$_} = $item->{$_} for qw(priority description);
  $record->{completed} = 1 if $item->{completed};
  $record->{note} = $item->{note} // "";
  $record->{category} = $item->{category} // 0;
  ContentFile::mark_deleted($pdb, $record, $item->{deleted});
}
$pdb->Write($out);

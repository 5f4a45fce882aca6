#!/usr/bin/perl
# write_todo.pl CONTENT.json OUT.pdb: a ToDo database written by Palm::ToDo.
# CONTENT: {name, categories: [...], records: [{category, due: [d, m, y] or
# null, priority, completed, description, note, deleted}]}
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
for my $task (@{ $content->{records} }) {
  my $record = $pdb->append_Record;
  $record->{category} = $task->{category} // 0;
  @$record{qw(due_day due_month due_year)} = @{ $task->{due} } if $task->{due};
  $record->{$_} = $task->{$_} for qw(priority completed description);
  $record->{note} = $task->{note} // "";
  ContentFile::mark_deleted($pdb, $record, $task->{deleted});
}
$pdb->Write($out);

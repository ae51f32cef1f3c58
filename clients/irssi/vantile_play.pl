# SPDX-License-Identifier: MIT
# Vantile's /play for irssi, and the FIFO through which Vantile hands irssi its commands.
#
#   /play <file> [delay]   one line of the file every <delay> milliseconds (1000 when left out)
#   /play stop             stops the play that runs and forgets those waiting
#
# Each line is taken as UTF-8 when it is valid UTF-8 and as cp1252 otherwise. A line that ends in a
# blank gets byte 15 (plain) appended, so that the server keeps its blanks; a UTF-8 byte-order mark
# at the file's start is not sent. When a file <file>.progress lies beside the file (Vantile puts
# one there), each row sent replaces it with "<state> <rows sent> <rows>", which Vantile shows.
# Lines go to the server whole; a file with a line too long for the server to pass on whole (it
# would be cut, colour codes and all) is not played: the lines are named.
#
# While loaded, the script reads commands from the FIFO $XDG_RUNTIME_DIR/vantile-irssi.fifo (or
# ~/.vantile-irssi.fifo without a runtime folder), one a line, and runs each in the active window.
use strict;
use warnings;

use Encode ();
use Fcntl qw(O_RDWR O_NONBLOCK);
use POSIX ();
use Irssi;

our $VERSION = '1.0';
our %IRSSI = (
    authors     => 'Vantile',
    name        => 'vantile_play',
    description => 'Play text art files into a channel; take commands from Vantile',
    license     => 'MIT',
);

my $DEFAULT_DELAY = 1000;
# A message with the sender's prefix and CR LF fits in 512 bytes on the way to the others.
my $LINE_LIMIT = 510;
# When our own address is not known yet: the longest user name and host name servers give.
my $UNKNOWN_USERHOST = '~' . ('u' x 9) . '@' . ('h' x 63);
# cp1252's characters for the bytes 0x80-0x9F; the five it leaves undefined stand for themselves.
my @CP1252_HIGH = (
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
);

my @plays;    # waiting and running plays: hashes of server, target, private, lines, delay, next,
              # report
my $timer;

sub fifo_path {
    my $runtime = $ENV{XDG_RUNTIME_DIR};
    return "$runtime/vantile-irssi.fifo" if defined $runtime && $runtime ne '';
    return "$ENV{HOME}/.vantile-irssi.fifo";
}

sub report {
    my ($text) = @_;
    Irssi::print("vantile_play: $text", MSGLEVEL_CLIENTERROR);
}

# A line of the file as UTF-8 bytes for irssi.
sub decode_line {
    my ($raw) = @_;
    my $copy = $raw;
    my $text = eval { Encode::decode('UTF-8', $copy, Encode::FB_CROAK) };
    if (!defined $text) {
        $text = join '', map { my $b = ord; chr($b >= 0x80 && $b < 0xA0 ? $CP1252_HIGH[$b - 0x80] : $b) }
            split //, $raw;
    }
    $text .= "\x0f" if $text =~ /[ \t]\z/;
    return Encode::encode('UTF-8', $text);
}

sub art_lines {
    my ($data) = @_;
    $data =~ s/\A\xEF\xBB\xBF//;    # a byte-order mark is no text
    my @lines = split /\n/, $data, -1;
    pop @lines if @lines && $lines[-1] eq '';
    return map { s/\r\z//r } @lines;
}

sub file_and_delay {
    my ($args) = @_;
    if ($args =~ /\A(.+) (\d+)\z/s && -f $1) {
        return ($1, $2);
    }
    for my $name ($args, $args =~ s/\s+\z//r) {
        return ($name, $DEFAULT_DELAY) if $name ne '' && -f $name;
    }
    return;
}

# Where Vantile hears how far the play of the file has come: the file's name + ".progress", when
# Vantile has put one there; undef otherwise, and nothing is reported.
sub report_file {
    my ($name) = @_;
    my $report = "$name.progress";
    return -f $report ? $report : undef;
}

# One line, "<state> <rows sent> <rows>", replacing the report at once: Vantile reads it while the
# play runs and must never see half of it. state: playing, done, stopped, refused. A report that
# Vantile took away (it ended) stays away.
sub write_report {
    my ($report, $state, $sent, $rows) = @_;
    return if !defined $report || !-f $report;
    my $new = "$report.new";
    my $out;
    return if !open $out, '>', $new;    # the play goes on: Vantile then reckons the rows
    print $out "$state $sent $rows\n";
    close $out and rename $new, $report;
}

sub report_sent {
    my ($play) = @_;
    my ($sent, $rows) = ($play->{next}, scalar @{ $play->{lines} });
    write_report($play->{report}, $sent >= $rows ? 'done' : 'playing', $sent, $rows);
}

# A play not started, for whatever reason: the file is known, so Vantile hears of it.
sub report_refused {
    my ($args) = @_;
    my ($name) = file_and_delay($args);
    write_report(report_file($name), 'refused', 0, 0) if defined $name;
}

sub too_long {
    my ($server, $item, $lines) = @_;
    my $nick = $server->{nick};
    my $userhost;
    if ($item->{type} eq 'CHANNEL') {
        my $me = $item->nick_find($nick);
        $userhost = $me->{host} if $me && $me->{host};
    }
    $userhost //= $UNKNOWN_USERHOST;
    my $room = $LINE_LIMIT - length(":$nick!$userhost PRIVMSG $item->{name} :");
    my @numbers;
    for my $i (0 .. $#$lines) {
        push @numbers, $i + 1 if length($lines->[$i]) > $room;
    }
    return @numbers;
}

sub send_line {
    my ($play) = @_;
    my $text = $play->{lines}[$play->{next}++];
    report_sent($play);
    return if $text eq '';
    my $server = $play->{server};
    # send_message sends the line whole, where /MSG would split it; then it is shown as if typed.
    $server->send_message($play->{target}, $text, $play->{private} ? 1 : 0);
    if ($play->{private}) {
        Irssi::signal_emit('message own_private', $server, $text, $play->{target}, $play->{target});
    } else {
        Irssi::signal_emit('message own_public', $server, $text, $play->{target});
    }
}

sub start_timer {
    my ($delay) = @_;
    $timer = Irssi::timeout_add_once($delay < 10 ? 10 : $delay, \&schedule, undef);
}

# Sends the running play's next line now and waits its delay before the one after.
sub schedule {
    undef $timer;
    while (@plays) {
        my $play = $plays[0];
        if ($play->{next} < @{ $play->{lines} }) {
            send_line($play);
            if ($play->{next} < @{ $play->{lines} }) {
                start_timer($play->{delay});
                return;
            }
        }
        shift @plays;
        if (@plays) {
            start_timer($play->{delay});    # the next play starts one delay later
            return;
        }
    }
}

sub cmd_play {
    my ($args, $server, $item) = @_;
    $args =~ s/\A +//;
    if ($args =~ /\A\s*stop\s*\z/) {
        Irssi::timeout_remove($timer) if defined $timer;
        undef $timer;
        write_report($_->{report}, 'stopped', $_->{next}, scalar @{ $_->{lines} }) for @plays;
        @plays = ();
        return;
    }
    if (!$server || !$item || ($item->{type} ne 'CHANNEL' && $item->{type} ne 'QUERY')) {
        report('play into a channel or a query: this window is neither');
        report_refused($args);
        return;
    }
    my ($name, $delay) = file_and_delay($args);
    if (!defined $name) {
        report("no such file: $args");
        return;
    }
    my $art;
    if (!open $art, '<:raw', $name) {
        report("cannot read $name: $!");
        report_refused($args);
        return;
    }
    my $data = do { local $/; <$art> };
    close $art;
    my @lines = map { decode_line($_) } art_lines($data // '');
    my $report = report_file($name);
    my @long = too_long($server, $item, \@lines);
    if (@long) {
        write_report($report, 'refused', 0, scalar @lines);
        report('not played: the server would cut line ' . join(', ', @long) . " of $name, colours and all");
        return;
    }
    push @plays, {
        server  => $server,
        target  => $item->{name},
        private => $item->{type} eq 'QUERY',
        lines   => \@lines,
        delay   => $delay,
        next    => 0,
        report  => $report,
    };
    schedule() if @plays == 1 && !defined $timer;
}

# --- the FIFO ---

my ($fifo, $fifo_tag, $fifo_inode, $pending) = (undef, undef, undef, '');

sub own_fifo {
    my @info = @_;
    return @info && POSIX::S_ISFIFO($info[2]) && $info[4] == $>;
}

sub read_fifo {
    my $got = sysread($fifo, my $buffer, 4096);
    return if !$got;
    $pending .= $buffer;
    while ($pending =~ s/\A([^\n]*)\n//) {
        my $line = $1 =~ s/\r\z//r;
        next if $line eq '';
        Irssi::active_win()->command($line);
    }
}

sub open_fifo {
    my $path = fifo_path();
    if (-l $path || (-e $path && !own_fifo(lstat $path))) {
        report("$path is in the way and is not a FIFO of yours: Vantile cannot reach irssi");
        return;
    }
    unlink $path if -e $path;    # left behind by an irssi that did not end cleanly
    if (!POSIX::mkfifo($path, 0600)) {
        report("cannot make $path: $!");
        return;
    }
    # Read and write, so that a writer closing its end never reads as the end of the FIFO.
    if (!sysopen($fifo, $path, O_RDWR | O_NONBLOCK) || !own_fifo(stat $fifo)) {
        report("cannot open $path: $!");
        undef $fifo;
        return;
    }
    $fifo_inode = (stat $fifo)[1];
    $fifo_tag = Irssi::input_add(fileno($fifo), Irssi::INPUT_READ, \&read_fifo, undef);
}

sub close_fifo {
    return if !$fifo;
    Irssi::input_remove($fifo_tag) if defined $fifo_tag;
    my $path = fifo_path();
    my @info = lstat $path;
    unlink $path if @info && $info[1] == $fifo_inode;    # only our own, not a later irssi's
    close $fifo;
    undef $fifo;
}

Irssi::command_bind('play', \&cmd_play);
Irssi::signal_add_last('gui exit', \&close_fifo);
open_fifo();

sub UNLOAD { close_fifo(); }

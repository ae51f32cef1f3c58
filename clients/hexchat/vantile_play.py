# SPDX-License-Identifier: MIT
# Vantile's /play for HexChat: plays a text art file line by line into the current channel or query.
#
#   /play <file> [delay]   one line of the file every <delay> milliseconds (1000 when left out)
#   /play stop             stops the play that runs and forgets those waiting
#
# Each line is taken as UTF-8 when it is valid UTF-8 and as cp1252 otherwise. A line that ends in a
# blank gets byte 15 (plain) appended, so that the server keeps its blanks; a UTF-8 byte-order mark
# at the file's start is not sent. When a file <file>.progress lies beside the file (Vantile puts
# one there), each row sent replaces it with "<state> <rows sent> <rows>", which Vantile shows.
# Lines go to the server whole; a file with a line too long for the server to pass on whole (it
# would be cut, colour codes and all) is not played: the lines are named. Vantile reaches this
# command over D-Bus.

import os

import hexchat

__module_name__ = "vantile_play"
__module_version__ = "1.0"
__module_description__ = "Play text art files into a channel"

# A message with the sender's prefix and CR LF fits in 512 bytes on the way to the others.
LINE_LIMIT = 510
# When our own address is not known yet: the longest user name and host name servers give.
UNKNOWN_USERHOST = "~" + "u" * 9 + "@" + "h" * 63

plays = []  # waiting and running plays: dicts with context, target, lines, delay, next, report
timer = None


# --- shared with the WeeChat script: keep identical ---
# Each script is installed and loaded alone, so this part is copied rather than imported;
# tests/clients/client_scripts_test.cpp fails when the two copies drift apart.
DEFAULT_DELAY = 1000
# cp1252's bytes 0x80-0x9F; the five it leaves undefined stand for themselves, as on Windows.
CP1252_HIGH = (
    "\u20ac\x81\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\x8d\u017d\x8f"
    "\x90\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\x9d\u017e\u0178"
)


def decode_line(raw):
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return "".join(CP1252_HIGH[b - 0x80] if 0x80 <= b < 0xA0 else chr(b) for b in raw)


def art_lines(data):
    """The file's lines as text to send, without their line ends."""
    lines = without_mark(data).split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    result = []
    for raw in lines:
        text = decode_line(raw[:-1] if raw.endswith(b"\r") else raw)
        if text.endswith((" ", "\t")):
            text += "\x0f"
        result.append(text)
    return result


def refused_lines(lines, refuses):
    """Numbers (from 1) of the lines that refuses(text) turns away; the client knows what fits."""
    return [number for number, text in enumerate(lines, 1) if refuses(text)]


def play_args(args):
    """The text after /play without its leading blanks, and whether it asks to stop."""
    args = args.lstrip(" ")
    return args, args.strip() == "stop"


def file_and_delay(args):
    """(file, delay) from "<file> [delay]"; the file name may hold blanks."""
    head, _, last = args.rpartition(" ")
    if head and last.isdigit() and os.path.isfile(head):
        return head, int(last)
    for name in (args, args.rstrip()):
        if name and os.path.isfile(name):
            return name, DEFAULT_DELAY
    return None, None


def without_mark(data):
    """The file's bytes without the UTF-8 byte-order mark it may start with, which is no text."""
    return data[3:] if data.startswith(b"\xef\xbb\xbf") else data


def report_file(name):
    """Where Vantile hears how far the play of name has come: the file name + ".progress", when
    Vantile has put one there; None otherwise, and nothing is reported."""
    report = name + ".progress"
    return report if os.path.isfile(report) else None


def write_report(report, state, sent, rows):
    """One line, "<state> <rows sent> <rows>", replacing the report at once: Vantile reads it
    while the play runs and must never see half of it. state: playing, done, stopped, refused.
    A report that Vantile took away (it ended) stays away."""
    if report is None or not os.path.isfile(report):
        return
    try:
        with open(report + ".new", "w") as out:
            out.write("%s %d %d\n" % (state, sent, rows))
        os.replace(report + ".new", report)
    except OSError:
        pass  # the play goes on: Vantile then reckons the rows from the delay


def report_sent(play):
    """After each row: how many have gone, and done with the last."""
    sent, rows = play["next"], len(play["lines"])
    write_report(play["report"], "done" if sent >= rows else "playing", sent, rows)


def report_refused(args):
    """A play not started, for whatever reason: the file is known, so Vantile hears of it."""
    name, _ = file_and_delay(args)
    if name is not None:
        write_report(report_file(name), "refused", 0, 0)


def report_stopped(plays):
    """The running play and those waiting end here, as far as each came."""
    for play in plays:
        write_report(play["report"], "stopped", play["next"], len(play["lines"]))
# --- end of shared block ---


def error(text):
    hexchat.prnt("\x0304vantile_play:\x0f " + text)


def own_userhost(context, nick):
    for user in context.get_list("users") or []:
        if hexchat.nickcmp(user.nick, nick) == 0 and user.host:
            return user.host
    return UNKNOWN_USERHOST


def too_long(context, target, lines):
    """Numbers (from 1) of the lines that the server would cut on their way to the others."""
    nick = context.get_info("nick") or ""
    prefix = ":%s!%s PRIVMSG %s :" % (nick, own_userhost(context, nick), target)
    room = LINE_LIMIT - len(prefix.encode("utf-8"))
    return refused_lines(lines, lambda text: len(text.encode("utf-8")) > room)


def send(play):
    text = play["lines"][play["next"]]
    play["next"] += 1
    report_sent(play)
    if not text:
        return
    context = play["context"]
    # Raw, so that HexChat does not split the line; shown in the tab as if typed.
    context.command("QUOTE PRIVMSG %s :%s" % (play["target"], text))
    context.emit_print("Your Message", context.get_info("nick") or "", text)


def start_timer(delay):
    global timer
    timer = hexchat.hook_timer(max(delay, 1), timer_cb)


def schedule():
    """Sends the running play's next line now and waits its delay before the one after."""
    global timer
    timer = None
    while plays:
        play = plays[0]
        if play["next"] < len(play["lines"]):
            send(play)
            if play["next"] < len(play["lines"]):
                start_timer(play["delay"])
                return
        plays.pop(0)
        if plays:
            start_timer(play["delay"])  # the next play starts one delay later
            return


def timer_cb(userdata):
    schedule()
    return False  # each timer fires once


def play_cb(word, word_eol, userdata):
    global timer
    args, stop = play_args(word_eol[1] if len(word_eol) > 1 else "")
    if stop:
        if timer is not None:
            hexchat.unhook(timer)
            timer = None
        report_stopped(plays)
        del plays[:]
        return hexchat.EAT_ALL
    context = hexchat.get_context()
    kind = None
    for channel in hexchat.get_list("channels"):
        if channel.context == context:
            kind = channel.type
    target = context.get_info("channel")
    if kind not in (2, 3) or not target:  # a channel or a query
        error("play into a channel or a query: this tab is neither")
        report_refused(args)
        return hexchat.EAT_ALL
    name, delay = file_and_delay(args)
    if name is None:
        error("no such file: %s" % args)
        return hexchat.EAT_ALL
    try:
        with open(name, "rb") as art:
            lines = art_lines(art.read())
    except OSError as failure:
        error("cannot read %s: %s" % (name, failure.strerror))
        report_refused(args)
        return hexchat.EAT_ALL
    report = report_file(name)
    long_lines = too_long(context, target, lines)
    if long_lines:
        write_report(report, "refused", 0, len(lines))
        error(
            "not played: the server would cut line %s of %s, colours and all"
            % (", ".join(map(str, long_lines)), name)
        )
        return hexchat.EAT_ALL
    plays.append(
        {"context": context, "target": target, "lines": lines, "delay": delay, "next": 0,
         "report": report}
    )
    if len(plays) == 1 and timer is None:
        schedule()
    return hexchat.EAT_ALL


hexchat.hook_command(
    "play",
    play_cb,
    help="PLAY <file> [<delay>]: play a text art file into this channel or query, one line every "
    "<delay> ms (1000 when left out); PLAY stop: stop playing",
)

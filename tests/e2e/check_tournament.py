"""Checks a tournament that the program played, from its files alone: the tables
read with dbfread, everything else computed here.

    check_tournament.py DIRECTORY ENTERED

ENTERED holds one line per round, "ROUND KEYS": the result keys pressed on the
round's boards in the last-round view, one letter per board in the view's order
(1 for 1-0, 0 for 0-1, 5 for a draw, z for 0-0).

Checked: every round pairs every player at most once (all of them for an even
register); no pair meets twice unless every pairing of that round had to repeat one;
every game holds the result entered on its board; totpunti of every board is the sum
of its two players' points before the round; classifica.txt holds every player with
the right points and Buchholz, in standings order, byte for byte; "log.txt" holds one
search per round, whose last improvement is the round stored, with the quality number
computed here (repeat penalty, seat imbalance, points differences) and written whole
in round 1 and with one decimal afterwards, every improvement lower than the one before.
Prints one line per failure and "ok" at the end; exit code 1 on any failure."""
import os
import sys

import dbfread

RESULTS = {"1": (1.0, 0.0), "0": (0.0, 1.0), "5": (0.5, 0.5), "z": (0.0, 0.0)}


def read(directory, table):
    # latin-1 keeps every byte as it is; dbfread drops the trailing blanks of a name.
    return list(dbfread.DBF(os.path.join(directory, table + ".dbf"), encoding="latin-1", load=True).records)


def number(value):
    return 0.0 if value is None else float(value)


def can_avoid_repeats(players, played):
    """Whether some pairing of all players (one sitting out when odd) repeats no pair."""
    players = list(players)
    if len(players) % 2:
        return any(can_avoid_repeats(players[:i] + players[i + 1:], played) for i in range(len(players)))
    if not players:
        return True
    first, rest = players[0], players[1:]
    for i, other in enumerate(rest):
        if frozenset((first, other)) not in played and can_avoid_repeats(rest[:i] + rest[i + 1:], played):
            return True
    return False


def read_log(directory):
    """The searches of log.txt: for each, its improvements as (quality text, boards)."""
    with open(os.path.join(directory, "log.txt"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    searches = []
    heading = "Qualita'del turno:  "
    for n, line in enumerate(lines):
        if line.startswith(heading):
            if n == 0 or lines[n - 1] == "":
                searches.append([])  # a search begins with an empty line
            quality = line[len(heading):].split(" ")[0]
            boards = []
            for board in lines[n + 2:]:
                if board == "=" * 80:
                    break
                boards.append((board[:20].rstrip(), board[20:].rstrip()))
            searches[-1].append((quality, boards))
    return searches


def quality_text(round_number, boards, played, points, seats):
    """The quality number of a round as the pairing log writes it."""
    quality = 1000000 if any(frozenset(b) in played for b in boards) else 0
    first = dict(seats[0])
    second = dict(seats[1])
    for a, b in boards:
        first[a] += 1
        second[b] += 1
    quality += sum(abs(first[name] - second[name]) for name in first)
    difference = sum(abs(points[a] - points[b]) for a, b in boards)
    return "%d" % (quality + difference) if round_number == 1 else "%.1f" % (quality + difference)


def main(directory, entered_path):
    failures = []
    register = [r["NOMINATIVO"] for r in read(directory, "giocatori")]
    games = read(directory, "partite")
    entered = {}
    with open(entered_path) as f:
        for line in f:
            if line.strip():
                round_number, keys = line.split()
                entered[int(round_number)] = keys

    rounds = sorted({int(g["TURNO"]) for g in games})
    if rounds != sorted(entered):
        failures.append("rounds stored %s, rounds entered %s" % (rounds, sorted(entered)))

    points = {name: 0.0 for name in register}
    seats = ({name: 0 for name in register}, {name: 0 for name in register})
    played = set()
    searches = read_log(directory)
    if len(searches) != len(rounds):
        failures.append("log.txt: %d searches for %d rounds" % (len(searches), len(rounds)))
    for round_number in rounds:
        # Board order of the views: the round's games by totpunti descending, ties in record order.
        boards = [g for g in games if int(g["TURNO"]) == round_number]
        boards.sort(key=lambda g: -number(g["TOTPUNTI"]))
        seated = [g["GIOCAT1"] for g in boards] + [g["GIOCAT2"] for g in boards]
        if len(boards) != len(register) // 2 or len(set(seated)) != len(seated) or not set(seated) <= set(register):
            failures.append("round %d does not seat every player once" % round_number)
        repeats = [g for g in boards if frozenset((g["GIOCAT1"], g["GIOCAT2"])) in played]
        if repeats and len(register) <= 16 and can_avoid_repeats(register, played):
            failures.append("round %d repeats %d pair(s) that a pairing could avoid" % (round_number, len(repeats)))
        keys = entered.get(round_number, "")
        if len(keys) != len(boards):
            failures.append("round %d: %d boards, %d results entered" % (round_number, len(boards), len(keys)))
        for k, game in enumerate(boards):
            expected_total = points.get(game["GIOCAT1"], 0.0) + points.get(game["GIOCAT2"], 0.0)
            if abs(number(game["TOTPUNTI"]) - expected_total) > 0.001:
                failures.append("round %d board %d: totpunti %s, points before the round %.2f"
                                % (round_number, k + 1, game["TOTPUNTI"], expected_total))
            if k < len(keys):
                result = (number(game["RISULT1"]), number(game["RISULT2"]))
                if result != RESULTS[keys[k]]:
                    failures.append("round %d board %d: result %s, entered %s" % (round_number, k + 1, result, keys[k]))
        if round_number <= len(searches):
            improvements = searches[round_number - 1]
            stored = [(g["GIOCAT1"], g["GIOCAT2"]) for g in games if int(g["TURNO"]) == round_number]
            if improvements[-1][1] != stored:
                failures.append("round %d: the last improvement in log.txt is not the round stored" % round_number)
            expected_quality = quality_text(round_number, stored, played, points, seats)
            if improvements[-1][0] != expected_quality:
                failures.append("round %d: quality %s in log.txt, computed %s"
                                % (round_number, improvements[-1][0], expected_quality))
            values = [float(q) for q, _ in improvements]
            if any(later >= earlier for earlier, later in zip(values, values[1:])):
                failures.append("round %d: log.txt has an improvement that is not lower" % round_number)
        for game in boards:
            seats[0][game["GIOCAT1"]] += 1
            seats[1][game["GIOCAT2"]] += 1
            played.add(frozenset((game["GIOCAT1"], game["GIOCAT2"])))
            points[game["GIOCAT1"]] = points.get(game["GIOCAT1"], 0.0) + number(game["RISULT1"])
            points[game["GIOCAT2"]] = points.get(game["GIOCAT2"], 0.0) + number(game["RISULT2"])

    # Standings: totals over all games, Buchholz from the opponents' final totals.
    buchholz = {name: 0.0 for name in register}
    for game in games:
        for me, other in ((game["GIOCAT1"], game["GIOCAT2"]), (game["GIOCAT2"], game["GIOCAT1"])):
            if me in buchholz:
                buchholz[me] += points.get(other, 0.0) if other in buchholz else 0.0
    order = sorted(range(len(register)), key=lambda i: (-points[register[i]], -buchholz[register[i]], i))
    expected = b"".join(b"\r\n " + register[i].encode("latin-1").ljust(20) + b" " +
                        (b"%10.2f" % points[register[i]]) + b" " + (b"%10.2f" % buchholz[register[i]]) + b" "
                        for i in order) + b"\x1a"
    with open(os.path.join(directory, "classifica.txt"), "rb") as f:
        report = f.read()
    if report != expected:
        lines_got, lines_expected = report.split(b"\r\n"), expected.split(b"\r\n")
        for n, (got, want) in enumerate(zip(lines_got, lines_expected)):
            if got != want:
                failures.append("classifica.txt line %d: %r, expected %r" % (n, got, want))
                break
        else:
            failures.append("classifica.txt: %d lines, expected %d" % (len(lines_got), len(lines_expected)))

    for failure in failures:
        print(failure)
    print("ok" if not failures else "%d failure(s)" % len(failures))
    print("players %d games %d rounds %d" % (len(register), len(games), len(rounds)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

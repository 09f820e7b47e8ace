#!/usr/bin/env python3
"""Sets the moves and star scores of level files from the plays of the automated player.

Moves: play copies of the levels with many moves (see --generous), greedy, 100 seeds and no boosters:

    tools/levels/tune.py generous content/levels 60 copies     # copies of the levels with 60 moves
    plumvista-drive play --files copies --seeds 1-100 --jobs 6 > plays.jsonl
    tools/levels/tune.py moves content/levels 60 plays.jsonl

A won play needed 60 less its moves left; the moves given are the fewest with which the share of seeds that won in
that many meets the level's target. Stars: after a run with the tuned moves, `tune.py stars content/levels
plays.jsonl` sets the three scores from the scores of the won plays. Both leave the levels before the fourth alone
unless a first level is given last.
"""
import json
import math
import os
import re
import sys

# Levels that bring in a mechanic; they stay easy, whatever the wave says.
FIRST_OF_A_KIND = {11, 13, 14, 16, 17, 21, 22, 24, 27, 30, 33, 35, 38, 41, 42, 45, 47, 48, 49, 50, 53, 57, 59, 61, 63,
                   64}


def target(level):
    """The share of greedy plays that should win: all but certain at first, then waves of five levels that end in a
    hard one, which slowly grows harder."""
    if level <= 10:
        return 0.95
    step = (level - 11) % 5
    hard = 0.42 - 0.06 * (level - 11) / 94
    wave = [0.82, 0.68, 0.56, 0.48, hard][step]
    return max(wave, 0.76) if level in FIRST_OF_A_KIND else wave


def level_files(folder):
    return sorted(f for f in os.listdir(folder) if re.fullmatch(r'\d{3}\.json', f))


def read_plays(path):
    plays = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            line = line.strip()
            if line.startswith('{'):
                play = json.loads(line)
                plays.setdefault(play.get('file') or '%03d.json' % play['level'], []).append(play)
    return plays


def set_member(path, name, value):
    """Rewrites one top-level member of a level file in place, keeping the rest of its layout."""
    with open(path, encoding='utf-8') as source:
        text = source.read()
    text, count = re.subn(r'("%s":\s*)(\[[^\]]*\]|\d+)' % name, lambda m: m.group(1) + value, text, count=1)
    if count != 1:
        raise SystemExit('%s has no "%s"' % (path, name))
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


def generous(folder, moves, out):
    os.makedirs(out, exist_ok=True)
    for name in level_files(folder):
        with open(os.path.join(folder, name), encoding='utf-8') as source:
            text = source.read()
        with open(os.path.join(out, name), 'w', encoding='utf-8') as copy:
            copy.write(re.sub(r'("moves":\s*)\d+', r'\g<1>%d' % moves, text, count=1))


def tune_moves(folder, moves, plays_path, first):
    plays = read_plays(plays_path)
    for name in level_files(folder):
        level = int(name[:3])
        if level < first or name not in plays:
            continue
        runs = plays[name]
        needed = sorted(moves - p['moves_left'] if p['result'] == 'won' else math.inf for p in runs)
        share = target(level)
        index = min(len(needed) - 1, max(0, math.ceil(share * len(needed)) - 1))
        given = needed[index]
        if math.isinf(given):
            print('%s: only %d of %d plays won with %d moves' % (
                name, sum(1 for n in needed if not math.isinf(n)), len(needed), moves), file=sys.stderr)
            continue
        if given < 1:
            # Chips that give moves paid for the whole level; such a level is tuned by hand.
            print('%s: won with more moves than it started with' % name, file=sys.stderr)
            continue
        set_member(os.path.join(folder, name), 'moves', str(given))
        print('%s: %d moves for %.0f%%' % (name, given, share * 100))


def percentile(values, share):
    return values[min(len(values) - 1, int(share * len(values)))]


def tune_stars(folder, plays_path, first):
    """One star for any win, two for a win better than most, three for one of the best, and apart from each other."""
    plays = read_plays(plays_path)
    for name in level_files(folder):
        scores = sorted(p['score'] for p in plays.get(name, []) if p['result'] == 'won')
        if int(name[:3]) < first or len(scores) < 5:
            continue
        stars = [percentile(scores, 0.0) * 0.5, percentile(scores, 0.4), percentile(scores, 0.8)]
        stars[2] = max(stars[2], stars[1] * 1.2)
        stars = [max(100, int(round(s / 100.0)) * 100) for s in stars]
        stars[1] = max(stars[1], stars[0] + 100)
        stars[2] = max(stars[2], stars[1] + 100)
        set_member(os.path.join(folder, name), 'stars', '[%d, %d, %d]' % tuple(stars))


def main(arguments):
    if len(arguments) >= 3 and arguments[0] == 'generous':
        generous(arguments[1], int(arguments[2]), arguments[3])
    elif len(arguments) >= 4 and arguments[0] == 'moves':
        tune_moves(arguments[1], int(arguments[2]), arguments[3], int(arguments[4]) if len(arguments) > 4 else 4)
    elif len(arguments) >= 3 and arguments[0] == 'stars':
        tune_stars(arguments[1], arguments[2], int(arguments[3]) if len(arguments) > 3 else 4)
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])

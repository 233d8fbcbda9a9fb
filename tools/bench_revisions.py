#!/usr/bin/env python3
"""Runs two builds of tarvolen-cli side by side and prints, figure by figure, the median of
each and their ratio: does a change move any figure?

Usage: bench_revisions.py ROUNDS 'COMMAND A' 'COMMAND B'

COMMAND is how a build is started (e.g. 'build/revisions/a/native/tarvolen-cli' or
'wine build/revisions/a/win32/tarvolen-cli.exe'). Each round runs every test with A and with
B, in the order A B in odd rounds and B A in even ones, so that a machine that slows down or
speeds up during the run weighs on both alike. The figures are the precise rates (and the
scan's latencies), whose medians over the rounds are compared. It reports; it asserts nothing.

A ratio outside ±3 % counts as a difference only where the rounds of A and of B do not
overlap (their middle halves, the interquartile ranges): on a shared machine one process can
be given a slower share of the last-level cache and memory than the next, so that the same
build run twice differs by more than 3 % at the largest sizes.
"""
import json
import shlex
import statistics
import subprocess
import sys

# The tests whose figures are compared: every measurement of the three tests at their defaults
# and at the largest cache sizes, and the scan at one size per doubling.
TESTS = [
    ["sweep"],
    ["cache"],
    ["cache", "--l1", "32", "--l2", "1023"],
    ["width", "--mmx"],
    ["scan", "--from", "16", "--to", "262144", "--steps-per-doubling", "1"],
]
TOLERANCE = 0.03


def figures(command, test):
    """The figures of one run: name -> value."""
    result = subprocess.run(shlex.split(command) + test + ["--format", "json"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=600,
                            check=False)
    if result.returncode != 0:
        raise SystemExit(f"bench_revisions: {command} {' '.join(test)} exited with {result.returncode}")
    report = json.loads(result.stdout.decode("utf-8"))
    name = " ".join(test[:1] + [a for a in test[1:] if a != "--steps-per-doubling"])
    found = {}
    if report["test"] == "scan":
        for point in report["points"]:
            found[f"scan copy {point['size_kb']} KB (MB/s)"] = point["copy_mb_s"]
            found[f"scan latency {point['size_kb']} KB (ns)"] = point["latency_ns"]
    else:
        for index, measurement in enumerate(report["measurements"]):
            found[f"{name} #{index + 1} (MB/s)"] = measurement["precise_median"]
    return found


def middle_half(values):
    """The interquartile range of the rounds (the one value where there was one round)."""
    if len(values) < 2:
        return values[0], values[0]
    quartiles = statistics.quantiles(values, n=4, method="inclusive")
    return quartiles[0], quartiles[2]


def spread(values):
    """The middle half's width as a share of the median."""
    low, high = middle_half(values)
    median = statistics.median(values)
    return (high - low) / median if median else float("nan")


def main():
    if len(sys.argv) != 4 or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1:
        raise SystemExit(__doc__.split("\n\n")[1])
    rounds, command_a, command_b = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    samples = {"A": {}, "B": {}}
    for round_number in range(rounds):
        order = [("A", command_a), ("B", command_b)]
        if round_number % 2:
            order.reverse()
        for test in TESTS:
            for side, command in order:
                for name, value in figures(command, test).items():
                    samples[side].setdefault(name, []).append(value)
        print(f"round {round_number + 1} of {rounds} done", file=sys.stderr, flush=True)

    print(f"| figure | A (median of {rounds}) | B (median of {rounds}) | B/A | spread A, B |")
    print("|---|---:|---:|---:|---:|")
    outside = 0
    overlapping = 0
    for name, values_a in samples["A"].items():
        values_b = samples["B"].get(name)
        if not values_b:
            print(f"| {name} | {statistics.median(values_a):.3f} | missing | | |")
            outside += 1
            continue
        a, b = statistics.median(values_a), statistics.median(values_b)
        ratio = b / a if a else float("nan")
        low_a, high_a = middle_half(values_a)
        low_b, high_b = middle_half(values_b)
        mark = ""
        if abs(ratio - 1) > TOLERANCE:
            if low_a <= high_b and low_b <= high_a:
                mark = " (outside ±3 %, within the rounds' spread)"
                overlapping += 1
            else:
                mark = " (outside ±3 %)"
                outside += 1
        print(f"| {name} | {a:.3f} | {b:.3f} | {ratio:.3f}{mark} | "
              f"{spread(values_a):.1%}, {spread(values_b):.1%} |")
    print(f"\n{outside} of {len(samples['A'])} figures outside ±{TOLERANCE:.0%} beyond the rounds' "
          f"spread; {overlapping} more outside it but with overlapping rounds")


if __name__ == "__main__":
    main()
